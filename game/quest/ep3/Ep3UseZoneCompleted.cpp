// Episode 3: a hidden-object use zone used up, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep3/Ep3Script.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

namespace {

// Builds a row keyed by one zone name. Its effect list holds a single UseZoneCompletion, which is
// given the two used objects and then the completed object, in the order passed.
Row Completion(const std::string& zone, const std::string& first, const std::string& second,
               const std::string& completed) {
  return Row::On({zone}).Do(UseZoneCompletion(first, second, completed));
}

}  // namespace

Table UseZoneCompletedRows() {
  // The rope row is written out by hand. It hides rope and scissors and shows both piece_of_rope
  // and rope_completed, all without a fade. The three-name helper has no slot for a second shown
  // object.
  return {
      // The zone keeps the name it was given in episode 2's scenes.
      Completion("to_use_head_on_cat_ep2", "cat", "head_of_cat", "cat_completed"),
      Row::On({"to_use_scissors_on_rope_ep3"})
          .Do({Hide(BoardLevel, "rope", NoFade()), Hide(BoardLevel, "scissors", NoFade()),
               Show(BoardLevel, "piece_of_rope", NoFade()), Show(BoardLevel, "rope_completed", NoFade())}),
      Completion("to_use_thread_on_needle_ep3", "thread", "needle", "needle_completed"),
      Completion("to_use_arrows_on_quiver_ep3", "arrows", "quiver", "quiver_completed"),
      Completion("to_use_wings_on_pegasus_ep3", "wings", "pegasus", "pegasus_completed"),
      Completion("to_use_grindstone_on_axe_ep3", "grindstone", "axe", "axe_completed"),
      Completion("to_use_persimmon_on_basket_ep3", "basket", "persimmon", "basket_completed"),
      Completion("to_use_lid_on_saucepan_ep3", "lid", "saucepan", "saucepan_completed"),
  };
}

}  // namespace Quest::ep3
