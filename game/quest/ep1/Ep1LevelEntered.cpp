// Episode 1: a level put on screen, by level path.
#include "game/quest/ep1/Ep1Script.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

Table LevelEnteredRows() {
  return {
      // The fire burns on: its sound starts again on every entry.
      Row::On({kCamp}).If(FlagIs(kFireSound, "yes")).Do({Loop(kFireLoop)}),
      // The roll part the spoon knocked down falls once.
      Row::On({kYard})
          .If(FlagIs(kRollPartMustFall, "yes"))
          .Do({Show(kYard, "athena_roll_part_4", NoFade()), SetFlag(kRollPartMustFall, "no"),
               BlockInput(4),
               Object("falling_roll_part", {Obj::Show(), Obj::SetAlpha(255), Obj::SetHideOnAnimationEnd()}),
               Object("athena_roll_part_4", {Obj::Show(), Obj::FadeIn(3, 3.5f, true)})}),
      // Agamemnon hands over his ring; the flag goes even when the ring is not drawn.
      Row::On({kAgamemnonInside})
          .If(FlagIs(kRingMustBeGiven, "yes"))
          .Do({Object("agamemnon_ring_ep1",
                      {Obj::Show(), Obj::SetAlpha(255), Obj::FlyToInventory(0, true, true),
                       Obj::SetScale(1.0f), Obj::SetUpdateDelay(3.0f),
                       Obj::SetAnimation("data/animations/ep_1/agamemnon_ship_inside/get_agamemnon_ring.anm",
                                         false, true)}),
               // "Agamemnon gives you his ring."
               ClearFlag(kRingMustBeGiven), BlockInput(6), Help(4402, After(1))}),
  };
}

}  // namespace Quest::ep1
