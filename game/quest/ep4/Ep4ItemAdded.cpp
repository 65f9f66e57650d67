// Episode 4: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

namespace {

// The coast's close-up holds the axe, the sword and the saw; the last of them closes it.
Row LastOfCoastCloseUp(const std::string& item, std::vector<std::string> others) {
  return Row::On({item}).If(WasFound(std::move(others))).Do(
      {CloseCloseUps(), Disable(kCoast, "to_coast_increase_dialog")});
}

}  // namespace

Table ItemAddedRows() {
  return {
      Row::On({"puzzle_part_3_ep4"})
          .Do({NextOnGivenBoard(), Disable(kPalaceInside, "to_circ_table_puzzle_part")}),
      LastOfCoastCloseUp("ax_ep4", {"saw_ep4", "sword_ep4"}),
      LastOfCoastCloseUp("sword_ep4", {"saw_ep4", "ax_ep4"}),
      Row::On({"saw_ep4"})
          .Do({SetFlag("saw_ep4_was_found", "yes"),
               When(WasFound({"ax_ep4", "sword_ep4"}),
                    {Disable(kCoast, "to_coast_increase_dialog"), CloseCloseUps()})}),
  };
}

}  // namespace Quest::ep4
