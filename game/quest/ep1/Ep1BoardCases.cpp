// Episode 1: the cases of its boards: cut scenes, hidden-object scenes and puzzles made,
// objects opened in hidden-object scenes, switches away from a level and puzzles solved.
#include "game/quest/ep1/Ep1Names.h"
#include "game/quest/ep1/Ep1Script.h"

namespace Quest::ep1 {

Table BoardMadeRows() {
  return {
      Row::On({Level("start_cut_scene")})
          .Do({When(Not(HasTask(3701)),
                    {AddTask(3701), AddTask(3706), AddTask(3707), AddTask(3708)})}),
      Row::On({Level("dialog_with_athena")})
          .Do({When(FlagIsNot("athena_roll_parts_was_enabled", "yes"),
                    {SetFlag("need_foll_rool_rart_on_building_yard", "yes"),
                     SetFlag("athena_roll_parts_was_enabled", "yes"),
                     Show(Level("troy_day"), "athena_roll_part_1", NoFade()),
                     Enable(Level("troy_day"), "to_take_roll_part_on_troy_day"),
                     Show(Level("greeks_camp/near_tent_increase_dialog"), "athena_roll_part_2", NoFade()),
                     Show(Level("greeks_camp"), "athena_roll_part_5", NoFade()),
                     Show(Level("agamemnon_ship"), "athena_roll_part_6", NoFade()),
                     Show(Level("ship/boiler_increase_dialog"), "athena_roll_part_3", NoFade()),
                     Enable(Level("building_yard"), "use_spoon_ep1"),
                     Enable(Level("greeks_camp"), "use_vine_bottle_with_water_ep1"),
                     Disable(Level("building_yard"), "soup_text"),
                     RemoveTask(3701),
                     AddTask(3702)}),
               Object("athena", {Obj::FadeIn(0.7f, 2.2f, true)}),
               Object("hair_01", {Obj::FadeIn(0.7f, 2.2f, true)})}),
      // The roll's puzzle, entered the first time, opens the woodworker's roll and the way
      // into Agamemnon's ship.
      Row::On({kRollPuzzle})
          .Do({When(FlagIsNot("tools_was_enabled", "yes"),
                    {SetFlag("tools_was_enabled", "yes"), Disable(kYard, "to_woodworker"),
                     Enable(kYard, "to_woodworker_show_roll"), Disable(kAgamemnon, "to_agamemnon_ship_inside_fake"),
                     Enable(kAgamemnon, "to_agamemnon_ship_inside"), RemoveTask(3702), AddTask(3703),
                     AddTask(3711)})}),
      Row::On({Level("build_horse")}).Do({When(HasTask(3703), {RemoveTask(3703)})}),
      // The cards, entered the first time, take the roll and open the way back to Agamemnon.
      Row::On({kCards})
          .Do({When(FlagIsNot(kRingMustBeGiven, "yes"),
                    {SetFlag(kRingMustBeGiven, "yes"), Enable(kAgamemnonInside, "to_agamemnon_after_cards"),
                     RemoveItem("athena_roll"), RemoveTask(3704)})}),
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
