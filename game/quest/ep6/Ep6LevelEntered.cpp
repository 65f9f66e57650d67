// Episode 6: a level put on screen, by level path.
#include "game/quest/Routines.h"
#include "game/quest/ep6/Ep6Script.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

namespace {

// The roof pulled down lies where it fell, without falling again.
Effects FallenRoof() {
  return {Object("roof_burning", {Obj::SetAnimation(kRoofBurningFalling, false, true), Obj::GoToLastFrame()}),
          Object("roof_fire", {Obj::SetAnimation(kRoofFireFalling, false, true), Obj::GoToLastFrame()})};
}

// The spear dammed the river: the waterfall dries up and the way behind it opens.
Effects StopWaterfall() {
  return {ClearFlag(kStopWaterfall),
          Hide(kWaterfall, "hiding_place_water", Fade(), After(4)),
          Hide(kWaterfall, "hiding_place_water_1", Fade(), After(4)),
          Hide(kWaterfall, "god", Fade(), After(4)),
          Enable(kWaterfall, "to_hidding_place"),
          Enable(kVineyard, "to_vineyard_candle"),
          Enable(kDistilleryInside, "to_distillery_ho_fish"),
          PlayWaterGodTalk(1),
          Help(4552),  // "'The water has gone. Go in, the shell waits behind it.'"
          BlockInput(5),
          EraseHint("move_to_water_good_ep6")};
}

}  // namespace

Table LevelEnteredRows() {
  return {
      Row::On({kDistillery})
          .Do({When(FlagIs(kRoofOnGround, "yes"), FallenRoof()),
               When(FlagIsNot(kFireOut, "yes"), {Loop(kFireLoop)})}),
      // Both fires burn together while the roof still burns and the hearth is lit.
      Row::On({kDistilleryInside})
          .Do({When(FlagIsNot(kFireOut, "yes"), {Loop(kRoofFireLoop)}),
               When(FlagIs(kBellowsUsed, "yes"), {Loop(kRoofFireLoop)}),
               When(FlagIs(kVinesDropSound, "yes"), {Loop(kVinesDropLoop)})}),
      Row::On({kVineyardHiddenCandle, kVineyardHiddenSickle})
          .Do({Object("sparrow", {Obj::SetFrameStartDelay(15)})}),
      Row::On({kWaterfall}).If(FlagIs(kStopWaterfall, "yes")).Do(StopWaterfall()),
      // The doors open once; afterwards they stand open.
      Row::On({kHidingPlace})
          .Do({When(FlagIs(kOpenHidingDoors, "yes"), {ClearFlag(kOpenHidingDoors), OpenHidingPlaceDoors()},
                    {When(FlagIs(kHidingDoorsOpen, "yes"), {SetHidingPlaceDoorsOpened()})})}),
  };
}

}  // namespace Quest::ep6
