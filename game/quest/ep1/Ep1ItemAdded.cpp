// Episode 1: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep1/Ep1Script.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

namespace {

// All the items of a close-up found: its zone closes, and so does the close-up.
Row LastOfCloseUp(std::vector<std::string> items, const std::string& level, const std::string& zone) {
  return Row::On(items).If(WasFound(items)).Do({Disable(level, zone), CloseCloseUps()}).OnItsOwn();
}

Row Single(const std::string& item, Effects effects) {
  return Row::On({item}).Do(std::move(effects));
}

// The roll complete opens its puzzle; two of its parts also close their close-ups.
Row RollPart(int part, Effects more = {}) {
  Effects effects{When(ItemComplete("athena_roll"), {GoToLevelOnScreen(kRollPuzzle, 0)})};
  effects.insert(effects.end(), more.begin(), more.end());
  return Single("athena_roll_part_" + std::to_string(part), std::move(effects));
}

}  // namespace

Table ItemAddedRows() {
  return {
      LastOfCloseUp({"firewood", "plane", "vine_bottle_ep1"}, kCamp, "canopy_increase_dialog"),
      LastOfCloseUp({"ax", "oiler_ep1", "incense"}, kTroyDay, "to_chest_increase_dialog_ep1"),
      Single("flint", {Disable(kShip, "to_basket_increase"), CloseCloseUps()}),
      Single("copper_vat", {Disable(kAgamemnon, "to_canopy_ho"), NextOnGivenBoard()}),
      Single("herbs", {Disable(kShip, "to_ship_chest_ep1"), CloseCloseUps()}),
      Single("vine_bottle_with_water_ep1",
             {Disable(kShip, "to_amfoea_with_water_increase"), CloseCloseUps()}),
      Single("chisel_ep1", {NextOnGivenBoard(), Disable(kCamp, "to_kelvoras_tent_chisel")}),
      Single("key_ep1", {NextOnGivenBoard(), Disable(kCamp, "to_kelvoras_tent_key")}),
      Single("puzzle_part_ep1", {NextOnGivenBoard(), Disable(kShip, "to_luggage_space_puzzle_part")}),
      RollPart(1),
      RollPart(2, {Disable(kCamp, "near_tent_increase_dialog"), CloseCloseUps()}),
      RollPart(3, {Disable(kShip, "to_boiler"), CloseCloseUps()}),
      RollPart(4),
      RollPart(5),
      RollPart(6),
      Single("hammer", {NextOnGivenBoard(), Disable(kShip, "to_luggage_space_hammer")}),
      Single("ax", {Hide(kTroyDay, "axe", Fade())}),
      // The chisel's last use: the nails leave the box, and the chisel goes with them.
      Single("box_nail_1_ep1",
             {Hide(kAgamemnon, "nails_box", Fade()), Hide(kAgamemnon, "nails_box_open", Fade()),
              Disable(kAgamemnon, "to_boxes_increase"),
              When(HasItem("chisel_ep1"), {RemoveItem("chisel_ep1")}), CloseCloseUps()}),
      Single("box_nail_2_ep1", {Disable(kAgamemnon, "to_canopy_increase"), CloseCloseUps()}),
  };
}

}  // namespace Quest::ep1
