// Episode 5: a level put on screen, by level path.
#include "game/quest/ep5/Ep5Script.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

Table LevelEnteredRows() {
  return {
      // The ram for the sacrifice, and Circe's potion unless it is still in the bag.
      Row::On({kTemple})
          .If(FlagIsNot(kItemsGiven, "yes"))
          .Do({SetFlag(kItemsGiven, "yes"), PickUpOnBoard("ram"),
               When(Not(HasItem("circe_potion")), {PickUpOnBoard("circe_potion")}),
               AddTask(kTaskOfferSacrificeToDead)}),
      Row::On({kAltar}).Do(
          {When(HasTask(kTaskFindWayToAltar), {RemoveTask(kTaskFindWayToAltar)}), AddTaskOnce(kTaskOpenAltar),
           When(Not(HintErased("move_to_aids_altar_ep5")), {EraseHint("move_to_aids_altar_ep5")})}),
      Row::On({kDialogAfterRoom}).Do({SoundAfter("sounds/ep_5/dialog_with_tiresiy_after_minigame", 0.02f)}),
  };
}

}  // namespace Quest::ep5
