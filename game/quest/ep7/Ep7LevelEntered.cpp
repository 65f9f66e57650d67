// Episode 7: a level put on screen, by level path.
#include "game/quest/Routines.h"
#include "game/quest/ep7/Ep7Script.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

namespace {

// The coast plays what was prepared elsewhere: the gates' close-up once its key turned, the
// hive once the bow puzzle brought it down; the bees hum until then.
Effects ItakaCoastSteps() {
  return {When(FlagIs(kOpenGatesCloseUp, "yes"), {ClearFlag(kOpenGatesCloseUp), OpenCloseUp(kGates, false)}),
          When(FlagIs(kDropHive, "yes"),
               {ClearFlag(kDropHive), Show(BoardLevel, "bag_with_hive_ep7", Fade(), After(1.5f)),
                Hide(BoardLevel, "bag_for_hive", Fade(), After(1.5f)), Hide(BoardLevel, "bees", NoFade()),
                Hide(BoardLevel, "beehive", NoFade(), After(1.5f)), Ground(BoardLevel, "bag_with_hive_ep7"),
                BlockInput(2.5f),
                Object("beehive", {Obj::SetAnimation("data/animations/ep_7/itaka_coast/beehive_falling.anm",
                                                     false, true)})}),
          When(FlagIsNot(kBeeSound, "no"), {Loop(kBeesLoop)})};
}

// Until she has the medallion Penelope turns to the player and speaks; her task comes once.
Effects EnterPenelopesRoom() {
  return {When(FlagIsNot(kPenelopeDisabled, "yes"),
               // "'Who are you, stranger? Leave me to my grief.'"
               {TurnPenelopeToFront(), PlayPenelopeTalk(false), Help(5050, After(2.5f))}),
          When(Not(WasTaskAdded(kTaskSpeakToPenelope)), {AddTask(kTaskSpeakToPenelope), TaskListDelay(6)})};
}

}  // namespace

Table LevelEnteredRows() {
  return {
      Row::On({kItakaCoast}).Do(ItakaCoastSteps()),
      Row::On({kPenelopesRoom}).Do(EnterPenelopesRoom()),
  };
}

}  // namespace Quest::ep7
