// Episode 3: the cases of its boards: cut scenes, hidden-object scenes and puzzles made,
// objects opened in hidden-object scenes, switches away from a level and puzzles solved.
#include "game/quest/ep3/Ep3Script.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

Table BoardMadeRows() {
  return {
      Row::On({Level("start_cut_scene")})
          .Do({When(HasItem("food_stocks_ep2"), {RemoveItem("food_stocks_ep2")}),
               When(Not(WasTaskAdded(kTaskReachTempleOfHelios)),
                    {AddTask(kTaskReachTempleOfHelios), AddTask(kTaskFindHeliosLight)})}),
      // Each entry into the last puzzles of the temple asks for what their solving opens.
      Row::On({kOpenDoors}).Do({SetFlag(kOpenHeliosDoors, "yes")}),
      Row::On({kMirrors})
          .Do({SetFlag("need_effects_on_altar", "yes"), RemoveTask(kTaskSetMirrorsOnAltar),
               RemoveTask(kTaskFindHeliosLight)}),
      Row::On({kHeliosKeys}).Do({SetFlag(kOpenAltarDoors, "yes")}),
  };
}

Table ObjectOpenedRows() { return {}; }

Table LevelLeftRows() { return {}; }

Table PuzzlePassedRows() { return {}; }

}  // namespace Quest::ep3
