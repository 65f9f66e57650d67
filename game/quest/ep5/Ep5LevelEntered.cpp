// Episode 5: a level put on screen, by level path.
#include "game/quest/ep5/Ep5Names.h"
#include "game/quest/ep5/Ep5Script.h"

namespace Quest::ep5 {

Table LevelEnteredRows() {
  return {
      // The ram for the sacrifice, and Circe's potion unless it is still in the bag.
      Row::On({kTemple})
          .If(FlagIsNot(kItemsGiven, "yes"))
          .Do({SetFlag(kItemsGiven, "yes"), PickUpOnBoard("ram"),
               When(Not(HasItem("circe_potion")), {PickUpOnBoard("circe_potion")}), AddTask(3750)}),
      Row::On({kAltar})
          .Do({When(HasTask(3754), {RemoveTask(3754)}), AddTaskOnce(3755),
               When(Not(HintErased("move_to_aids_altar_ep5")), {EraseHint("move_to_aids_altar_ep5")})}),
      Row::On({kDialogAfterRoom}).Do({SoundAfter("sounds/ep_5/dialog_with_tiresiy_after_minigame", 0.02f)}),
  };
}

}  // namespace Quest::ep5
