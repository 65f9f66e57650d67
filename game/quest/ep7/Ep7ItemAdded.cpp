// Episode 7: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep7/Ep7Script.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

namespace {

// The second of two things a close-up holds closes it for good.
Row LastOfCloseUp(const std::vector<std::string>& items, Effects effects) {
  effects.push_back(CloseCloseUps());
  return Row::On(items).If(WasFound(items)).Do(std::move(effects));
}

// Bow and arrows, in either order, become the bow with arrows. Its pick-up runs the story's
// pick-up step again inside this one; no row answers it, and the rows read only their own
// copies after it.
Effects StringTheBow(Effects afterwards = {}) {
  Effects effects{
      When(WasFound({"arrows_ep7", "bow_ep7"}), {RemoveItem("bow_ep7"), RemoveItem("arrows_ep7"),
                                                 PickUp(kBowWithArrows), RemoveTask(kTaskMakeBowAndArrows)})};
  effects.insert(effects.end(), afterwards.begin(), afterwards.end());
  return effects;
}

}  // namespace

Table ItemAddedRows() {
  return {
      Row::On({"tray_ep7"}).Do({Disable(kKitchen, "to_hidden_tray"), NextOnScreen()}),
      Row::On({"medalion_ep7"}).Do({HelpOnScreen(5004)}),  // "Penelope's medallion! She will know it."
      Row::On({"kitchen_key_ep7"})
          .Do({Hide(kKitchen, "tray_on_ground", Fade()), Hide(kKitchenDoor, "tray_on_ground", Fade())}),
      Row::On({"pliers_ep7"}).Do({Disable(kItakaCoast, "to_pliers_ho"), NextOnScreen()}),
      LastOfCloseUp({"bone_ep7", "board_lock_ep7"},
                    {Disable(kHouse, "to_basket_increase"), Enable(kHouse, "trash_text_ep7")}),
      Row::On({"armour_ep7"}).Do({Enable(kKitchen, "to_hidden_feathers"), RemoveTask(kTaskFindArmour)}),
      Row::On({"sack_ep7"}).Do({Disable(kItakaCoast, "to_sack_ho"), NextOnScreen()}),
      Row::On({"feathers_ep7"}).Do({Disable(kKitchen, "to_hidden_feathers"), NextOnScreen()}),
      Row::On({"awl_ep7"})
          .Do({Disable(kItakaCoast, "to_boats_increase"), CloseCloseUps(),
               Hide(kItakaCoast, "boat_right_open", NoFade()), Show(kItakaCoast, "boat_right", NoFade())}),
      LastOfCloseUp({"bowstring_ep7", "cupboard_handle_ep7"},
                    {Disable(kPenelopesRoom, "to_increase_dialog")}),
      Row::On({"bow_ep7"}).Do(StringTheBow()),
      // The arrows come from the target's close-up, which they close, bow or no bow.
      Row::On({"arrows_ep7"}).Do(StringTheBow({Disable(kHouse, "to_target_increase"), CloseCloseUps()})),
  };
}

}  // namespace Quest::ep7
