// Episode 6: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep6/Ep6Script.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

namespace {

// The item of a hidden-object scene: its way in closes and the scene moves on.
Row LastOfScene(const std::string& item, const std::string& level, const std::string& zone) {
  return Row::On({item}).Do({Disable(level, zone), NextOnScreen()});
}

// The last item found in a close-up closes it for good.
Row LastOfCloseUp(const std::string& item, std::vector<std::string> others, const std::string& level,
                  const std::string& zone) {
  return Row::On({item}).If(WasFound(std::move(others))).Do({Disable(level, zone), CloseCloseUps()});
}

}  // namespace

Table ItemAddedRows() {
  return {
      LastOfScene("sickle_ep6", kVineyard, "to_vineyard_sickle"),
      LastOfScene("refrigerant_part1_ep6", kDistilleryInside, "to_distillery_ho_refrigerant"),
      LastOfCloseUp("refrigerant_part3_ep6", {"ax_ep6"}, kDistillery, "to_barrel_increase"),
      LastOfCloseUp("ax_ep6", {"refrigerant_part3_ep6"}, kDistillery, "to_barrel_increase"),
      LastOfCloseUp("lever_for_press_ep6", {"refrigerant_part2_ep6", "feather_ep6"}, kDistillery,
                    "to_baskets_increase"),
      LastOfCloseUp("refrigerant_part2_ep6", {"lever_for_press_ep6", "feather_ep6"}, kDistillery,
                    "to_baskets_increase"),
      LastOfCloseUp("feather_ep6", {"lever_for_press_ep6", "refrigerant_part2_ep6"}, kDistillery,
                    "to_baskets_increase"),
      LastOfCloseUp("rope_ep6", {"flower_ep6", "head_of_axe_ep6"}, kVineyard, "to_basket_increase"),
      LastOfCloseUp("flower_ep6", {"rope_ep6", "head_of_axe_ep6"}, kVineyard, "to_basket_increase"),
      LastOfCloseUp("head_of_axe_ep6", {"rope_ep6", "flower_ep6"}, kVineyard, "to_basket_increase"),
      Row::On({"sacking_ep6"}).Do({Enable(kDistillery, "to_baskets_increase")}),
      LastOfScene("fish_ep6", kDistilleryInside, "to_distillery_ho_fish"),
      LastOfScene("candle_ep6", kVineyard, "to_vineyard_candle"),
      Row::On({"cockleshell_ep6"})
          .Do({RemoveTask(kTaskFindCockleshell), GoToLevelOnScreen(kEndCutScene, 1),
               ShowFoundItemDialog("cockleshell_ep6", 4606, false)}),
  };
}

}  // namespace Quest::ep6
