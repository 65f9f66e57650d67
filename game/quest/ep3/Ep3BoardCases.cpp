// Episode 3: the cases of its boards: cut scenes and hidden-object scenes made, objects
// opened in hidden-object scenes, and switches away from a level.
#include "game/quest/ep3/Ep3Names.h"
#include "game/quest/ep3/Ep3Script.h"

namespace Quest::ep3 {

Table BoardMadeRows() {
  return {
      Row::On({Level("start_cut_scene")})
          .Do({When(HasItem("food_stocks_ep2"), {RemoveItem("food_stocks_ep2")}),
               When(Not(WasTaskAdded(3730)), {AddTask(3730), AddTask(3735)})}),
  };
}

Table ObjectOpenedRows() { return {}; }

Table LevelLeftRows() { return {}; }

}  // namespace Quest::ep3
