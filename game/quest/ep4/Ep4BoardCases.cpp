// Episode 4: the cases of its boards: cut scenes and hidden-object scenes made, objects
// opened in hidden-object scenes, and switches away from a level.
#include "game/quest/ep4/Ep4Names.h"
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/Ep4Names.h"

namespace Quest::ep4 {

Table BoardMadeRows() {
  return {
      Row::On({Level("start_cut_scene")}).Do({AddTask(3740)}),
      Row::On({Ep4::DialogAfterRepairShip}).Do({AddTask(3743)}),
      Row::On({Level("dialog_with_circ_after_identification")})
          .Do({AddTask(3746), SetFlag("need_blink_to_circ_wall_zone_ep4", "yes"),
               Disable(Level("palace_inside"), "to_circ_palace"),
               Enable(Level("palace_inside"), "to_circ_palace_fake")}),
      Row::On({Level("dialog_with_circ_after_puzzle")})
          .Do({When(FlagIsNot("to_palm_glove_disabled_ep4", "yes"),
                    {SetFlag("to_palm_glove_disabled_ep4", "yes"),
                     Disable(Ep4::Coast, "to_palm_glove"), Enable(Ep4::Coast, "to_palm_glove_fake"),
                     AddTask(3747)}),
               When(Not(HasItem("circe_potion")), {PickUp("circe_potion")})}),
      Row::On({Level("circ_table")})
          .Do({HelpWhenFadedIn(4030), When(HasTask(3745), {RemoveTask(3745)}),
               EraseHintOnce("move_to_circ_table_ep4")}),
  };
}

Table ObjectOpenedRows() { return {}; }

Table LevelLeftRows() {
  return {
      // The repaired ship is followed by a dialog scene once.
      Row::On({Ep4::Coast})
          .If(FlagIs("need_dialog_after_repair_ship", "yes"))
          .Do({RedirectSwitch(Ep4::DialogAfterRepairShip),
               SetFlag("need_dialog_after_repair_ship", "no"),
               Disable(Ep4::Coast, "to_repaired_ship"),
               Enable(Ep4::PalmGrove, "to_canyon"),
               Disable(Ep4::PalmGrove, "to_canyon_dummy"),
               EraseHint("move_to_palm_glove_ep4")}),
  };
}

}  // namespace Quest::ep4
