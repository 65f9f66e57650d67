// Episode 6: the cases of its boards: cut scenes, hidden-object scenes and puzzles made,
// objects opened in hidden-object scenes, switches away from a level and puzzles solved.
#include "game/quest/ep6/Ep6Script.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

Table BoardMadeRows() {
  return {
      Row::On({Level("start_cut_scene")}).Do({AddTask(kTaskPutOutFire)}),
      Row::On({kAfterExtinguish}).Do({AddTask(kTaskMendRoof)}),
      Row::On({kAfterRepairRoof})
          .Do({AddTask(kTaskStartStill),
               When(FlagIsNot("to_distillery_refrigerant_enabled_ep6", "yes"),
                    {Enable(kDistilleryInside, "to_distillery_ho_refrigerant"),
                     SetFlag("to_distillery_refrigerant_enabled_ep6", "yes")})}),
      Row::On({kAfterDistillery})
          .Do({AddTask(kTaskSpeakWithGodOfWaterfall), AddTask(kTaskFindCockleshell)}),
      // The still's pipes, entered the first time, stand in the distillery.
      Row::On({kDistilleryPuzzle})
          .Do({When(FlagIsNot(kPipesPlaced, "yes"),
                    {SetFlag(kPipesPlaced, "yes"), Show(kDistilleryInside, "pipes", NoFade())})}),
      Row::On({kTrianglesPuzzle}).Do({SetFlag(kOpenHidingDoors, "yes")}),
  };
}

Table ObjectOpenedRows() {
  return {
      // The two bunches, and the two grapes, open together.
      Row::On({"data/levels/ep_6/distillery_hiden/distillery_hiden_refrigerant.xml"})
          .Item({"bunch1"}, {Object("bunch2", {Obj::PlayOpenAnimation(true)})})
          .Item({"bunch2"}, {Object("bunch1", {Obj::PlayOpenAnimation(true)})}),
      Row::On({"data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml"})
          .Item({"grape_left"}, {Object("grape_right", {Obj::PlayOpenAnimation(true)})})
          .Item({"grape_right"}, {Object("grape_left", {Obj::PlayOpenAnimation(true)})}),
  };
}

Table LevelLeftRows() { return {}; }

Table PuzzlePassedRows() { return {}; }

}  // namespace Quest::ep6
