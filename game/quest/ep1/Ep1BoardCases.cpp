// Episode 1: the cases of its boards: cut scenes, hidden-object scenes and puzzles made,
// objects opened in hidden-object scenes, switches away from a level and puzzles solved.
#include "game/quest/ep1/Ep1Script.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

Table BoardMadeRows() {
  return {
      Row::On({Level("start_cut_scene")})
          .Do({When(Not(HasTask(kTaskLearnWhatGoddessAskedOfGreeks)),
                    {AddTask(kTaskLearnWhatGoddessAskedOfGreeks), AddTask(kTaskLightFire),
                     AddTask(kTaskPutVatOnFire), AddTask(kTaskPrepareOffering)})}),
      Row::On({kDialogWithAthena})
          .Do({When(FlagIsNot("athena_roll_parts_was_enabled", "yes"),
                    {SetFlag(kRollPartMustFall, "yes"),
                     SetFlag("athena_roll_parts_was_enabled", "yes"),
                     Show(kTroyDay, "athena_roll_part_1", NoFade()),
                     Enable(kTroyDay, "to_take_roll_part_on_troy_day"),
                     Show(kNearTent, "athena_roll_part_2", NoFade()),
                     Show(kCamp, "athena_roll_part_5", NoFade()),
                     Show(kAgamemnon, "athena_roll_part_6", NoFade()),
                     Show(Level("ship/boiler_increase_dialog"), "athena_roll_part_3", NoFade()),
                     Enable(kYard, "use_spoon_ep1"),
                     Enable(kCamp, "use_vine_bottle_with_water_ep1"),
                     Disable(kYard, "soup_text"),
                     RemoveTask(kTaskLearnWhatGoddessAskedOfGreeks), AddTask(kTaskGatherPartsOfAthenaRoll)}),
               Object("athena", {Obj::FadeIn(0.7f, 2.2f, true)}),
               Object("hair_01", {Obj::FadeIn(0.7f, 2.2f, true)})}),
      // The roll's puzzle, entered the first time, opens the woodworker's roll and the way
      // into Agamemnon's ship.
      Row::On({kRollPuzzle})
          .Do({When(
              FlagIsNot("tools_was_enabled", "yes"),
              {SetFlag("tools_was_enabled", "yes"), Disable(kYard, "to_woodworker"),
               Enable(kYard, "to_woodworker_show_roll"), Disable(kAgamemnon, "to_agamemnon_ship_inside_fake"),
               Enable(kAgamemnon, "to_agamemnon_ship_inside"), RemoveTask(kTaskGatherPartsOfAthenaRoll),
               AddTask(kTaskHaveCarpenterBuildHorse), AddTask(kTaskShowRollToAgamemnon)})}),
      Row::On({kBuildHorse})
          .Do({When(HasTask(kTaskHaveCarpenterBuildHorse), {RemoveTask(kTaskHaveCarpenterBuildHorse)})}),
      // The cards, entered the first time, take the roll and open the way back to Agamemnon.
      Row::On({kCards}).Do(
          {When(FlagIsNot(kRingMustBeGiven, "yes"),
                {SetFlag(kRingMustBeGiven, "yes"), Enable(kAgamemnonInside, "to_agamemnon_after_cards"),
                 RemoveItem("athena_roll"), RemoveTask(kTaskFindOutWhatRollMeans)})}),
  };
}

Table ObjectOpenedRows() {
  return {
      Row::On({Level("kelvoras_tent")}).Item({"chest_lid"}, {ShowWhileOpen("bracelet", 3, 0)}),
  };
}

Table LevelLeftRows() { return {}; }

Table PuzzlePassedRows() {
  return {
      Row::On({kShipChest}).Do({EraseHint("pass_ship_chest_puzzle_ep_1")}),
  };
}

}  // namespace Quest::ep1
