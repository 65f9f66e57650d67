// Episode 6: a hidden-object use zone used up, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep6/Ep6Script.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

// Three rows pass UseZoneCompletion a used object, its target and the finished object. The knife
// on the apple instead hides both objects and shows two apple halves on BoardLevel, without fades.
Table UseZoneCompletedRows() {
  return {
      Row::On({"to_use_paper_part_ep6"}).Do(UseZoneCompletion("paper_part1", "paper_part2", "paper")),
      Row::On({"to_use_knife_on_apple_ep6"})
          .Do({Hide(BoardLevel, "knife", NoFade()), Hide(BoardLevel, "apple", NoFade()),
               Show(BoardLevel, "apple_half", NoFade()), Show(BoardLevel, "apple_half2", NoFade())}),
      Row::On({"to_use_spoon_on_mug_ep6"}).Do(UseZoneCompletion("spoon", "mug", "mug_completed")),
      Row::On({"to_use_hammer_on_jug_ep6"}).Do(UseZoneCompletion("hammer2", "jug1", "jug1_completed")),
  };
}

}  // namespace Quest::ep6
