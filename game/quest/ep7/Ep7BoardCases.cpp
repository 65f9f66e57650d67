// Episode 7: the cases of its boards: cut scenes and hidden-object scenes made, objects
// opened in hidden-object scenes, and switches away from a level.
#include "game/quest/ep7/Ep7Names.h"
#include "game/quest/ep7/Ep7Script.h"

namespace Quest::ep7 {

Table BoardMadeRows() {
  return {
      Row::On({"data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml"})
          .Do({When(HasItem("cockleshell_ep6"), {RemoveItem("cockleshell_ep6")}), AddTask(3766),
               AddTaskBefore(3767, 3766), AddTaskBefore(3768, 3766)}),
  };
}

Table ObjectOpenedRows() {
  return {
      Row::On({"data/levels/ep_7/kitchen_hidden/kitchen_hidden_feathers.xml"})
          .Item({"goblet"}, {ShowWhileOpen("ear_ring", 3, 0)}),
  };
}

Table LevelLeftRows() { return {}; }

}  // namespace Quest::ep7
