// Episode 3: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep3/Ep3Script.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

namespace {

// The item found in a hidden-object scene: the scene moves on and its way in closes.
Row FoundIn(const std::string& item, const std::string& level, const std::string& zone) {
  return Row::On({item}).Do({NextOnGivenBoard(), Disable(level, zone)});
}

}  // namespace

Table ItemAddedRows() {
  return {
      FoundIn("shield", kCamp, "to_camp_ho_shield"),
      FoundIn("saucer", kFountain, "to_saucer_ep3"),
      FoundIn("part_1_door_puzzle", kFountain, "to_door_puzzle_part"),
      FoundIn("sun_key_ep3", kAltar, "to_sun_key_ep3"),
      FoundIn("ax_ep3", kCamp, "to_camp_ho_ax"),
      FoundIn("sickle", kAltar, "to_sickle"),
  };
}

}  // namespace Quest::ep3
