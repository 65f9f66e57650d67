// Episode 1: the cases of its boards: cut scenes and hidden-object scenes made, objects
// opened in hidden-object scenes, and switches away from a level.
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
  };
}

Table ObjectOpenedRows() {
  return {
      Row::On({Level("kelvoras_tent")}).Item({"chest_lid"}, {ShowWhileOpen("bracelet", 3, 0)}),
  };
}

Table LevelLeftRows() { return {}; }

}  // namespace Quest::ep1
