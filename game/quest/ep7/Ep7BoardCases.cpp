// Episode 7: the cases of its boards: cut scenes, hidden-object scenes and puzzles made,
// objects opened in hidden-object scenes, switches away from a level and puzzles solved.
#include "game/quest/ep7/Ep7Script.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

namespace {

Effect KeysTakenOnceBothEntered() {
  return When(All({FlagIs(kGatesKeysEntered, "yes"), FlagIs(kRoomKeysEntered, "yes")}),
              {ClearFlag(kGatesKeysEntered), ClearFlag(kRoomKeysEntered), RemoveItem("bunch_of_keys_ep7")});
}

}  // namespace

Table BoardMadeRows() {
  return {
      Row::On({"data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml"})
          .Do({When(HasItem("cockleshell_ep6"), {RemoveItem("cockleshell_ep6")}),
               AddTask(kTaskDriveSuitorsOut), AddTaskBefore(kTaskMakeBowAndArrows, kTaskDriveSuitorsOut),
               AddTaskBefore(kTaskFindArmour, kTaskDriveSuitorsOut)}),
      // Each keys puzzle changes its place on its first entry; the entry that finds both
      // entered forgets them both and takes the bunch of keys, so that a later entry changes
      // its place again.
      Row::On({kRoomKeys})
          .Do({When(FlagIsNot(kRoomKeysEntered, "yes"),
                    {Show(kPenelopesRoom, "key", NoFade()), Show(kPenelopesRoom, "key_broken", NoFade()),
                     Enable(kPenelopesRoom, "to_click_on_key_ep7"), SetFlag(kRoomKeysEntered, "yes")}),
               KeysTakenOnceBothEntered()}),
      Row::On({kGatesKeys})
          .Do({When(FlagIsNot(kGatesKeysEntered, "yes"),
                    {Enable(kGates, "to_click_on_gates_key_ep7"), Show(kGates, "house_lock_key", NoFade()),
                     Hide(kGates, "house_lock", NoFade()), SetFlag(kOpenGatesCloseUp, "yes"),
                     SetFlag(kGatesKeysEntered, "yes")}),
               KeysTakenOnceBothEntered()}),
  };
}

Table ObjectOpenedRows() {
  return {
      Row::On({"data/levels/ep_7/kitchen_hidden/kitchen_hidden_feathers.xml"})
          .Item({"goblet"}, {ShowWhileOpen("ear_ring", 3, 0)}),
  };
}

Table LevelLeftRows() { return {}; }

Table PuzzlePassedRows() {
  return {
      Row::On({kBowMinigame}).Do({SetFlag(kDropHive, "yes"), SetFlag(kBeeSound, "no")}),
  };
}

}  // namespace Quest::ep7
