// Episode 5: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep5/Ep5Script.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

namespace {

// A close-up closes with the last of the items it holds, in whatever order they came.
Row LastOfCloseUp(std::vector<std::string> items, std::vector<std::string> all, const std::string& level,
                  const std::string& zone) {
  return Row::On(std::move(items)).If(WasFound(std::move(all))).Do({Disable(level, zone), CloseCloseUps()});
}

}  // namespace

Table ItemAddedRows() {
  return {
      Row::On({"ruby"}).Do(
          {NextOnGivenBoard(), Disable(kTemple, "to_aids_temple_hidden_ruby"), EraseHint("take_ruby_ep5")}),
      Row::On({"aid_door_detail3"})
          .Do({Disable(kTemple, "to_fire_bowl"), Hide(kTemple, "detail", NoFade()), CloseCloseUps()}),
      // The coin and the shroud together pay the ferryman; the coin opens his way.
      Row::On({"coin"}).Do({NextOnGivenBoard(), Disable(kTemple, "to_aids_temple_hidden_coin"),
                            Disable(kTemple, "to_aids_temple_doors"), Enable(kTemple, "to_stiks_cutscene"),
                            When(WasFound({"shroud"}), {RemoveTask(kTaskPayFerryman)})}),
      LastOfCloseUp({"chisel", "scissors"}, {"chisel", "scissors"}, kBoat, "to_boat_increase_dialog"),
      LastOfCloseUp({"needle", "aid_door_detail1", "aid_door_detail2"},
                    {"aid_door_detail2", "aid_door_detail1", "needle"}, kTemple, "to_chest_ep5"),
      Row::On({"shroud"})
          .Do({Enable(kTemple, "to_aids_temple_hidden_coin"),
               When(WasFound({"coin"}), {RemoveTask(kTaskPayFerryman)})}),
  };
}

}  // namespace Quest::ep5
