// Episode 4: the cases of its boards: cut scenes, hidden-object scenes and puzzles made,
// objects opened in hidden-object scenes, switches away from a level and puzzles solved.
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

namespace {

// The coast shows the mended ship and the fixed ropes to take.
Effects ShipMended() {
  Effects effects{SetFlag("was_enabled_repaired_ship", "yes")};
  for (const char* broken :
       {"sail", "sail_cut", "ropes", "ship_foreground", "mast_foregrnd", "mast_backgrnd"})
    effects.push_back(Hide(kCoast, broken, NoFade()));
  effects.insert(effects.end(), {Show(kCoast, "ropes_fixed", NoFade()), Ground(kCoast, "ropes_fixed")});
  for (const char* mended : {"ship_foreground_fixed", "mast_foregrnd_fixed", "ship_backgrnd_fixed"})
    effects.push_back(Show(kCoast, mended, NoFade()));
  effects.insert(effects.end(), {RemoveTask(kTaskMendShip), AddTask(kTaskFindSail)});
  return effects;
}

}  // namespace

Table BoardMadeRows() {
  return {
      Row::On({Level("start_cut_scene")}).Do({AddTask(kTaskFindFood)}),
      Row::On({Ep4::kDialogAfterRepairShip}).Do({AddTask(kTaskFindMistressOfIsland)}),
      Row::On({Level("dialog_with_circ_after_identification")})
          .Do({AddTask(kTaskOpenCircularWall), SetFlag(kBlinkToCircWall, "yes"),
               Disable(kPalaceInside, "to_circ_palace"),
               Enable(kPalaceInside, "to_circ_palace_fake")}),
      Row::On({Level("dialog_with_circ_after_puzzle")})
          .Do({When(FlagIsNot("to_palm_glove_disabled_ep4", "yes"),
                    {SetFlag("to_palm_glove_disabled_ep4", "yes"), Disable(Ep4::kCoast, "to_palm_glove"),
                     Enable(Ep4::kCoast, "to_palm_glove_fake"), AddTask(kTaskSetSail)}),
               When(Not(HasItem("circe_potion")), {PickUp("circe_potion")})}),
      Row::On({Level("circ_table")})
          // "Find what lies on Circe's table."
          .Do({HelpWhenFadedIn(4030),
               When(HasTask(kTaskLookAtCirceTable), {RemoveTask(kTaskLookAtCirceTable)}),
               EraseHintOnce("move_to_circ_table_ep4")}),
      // The ship's repair asks for the talk after it on every entry; the first mends the ship
      // on the coast.
      Row::On({kRepairShip})
          .Do({SetFlag("need_dialog_after_repair_ship", "yes"),
               When(FlagIsNot("was_enabled_repaired_ship", "yes"), ShipMended())}),
      Row::On({kCirceDoors}).Do({When(HasTask(kTaskOpenCircularWall), {RemoveTask(kTaskOpenCircularWall)})}),
      // The fountain's repair, entered the first time, sends the monkey to throw the bone.
      Row::On({kRepairFountain})
          .Do({When(FlagIsNot("bone_ep4_added", "yes"),
                    {SetFlag("bone_ep4_added", "yes"), Disable(kForest, "to_monkeys"),
                     AddTask(kTaskLookAtCirceTable), SetFlag(kMonkeyMustThrowBone, "yes")})}),
      // The animal search, entered the first time, opens the way on in the palace.
      Row::On({kIdentification})
          .Do({When(FlagIsNot("to_puzlle_ep4_enabled", "yes"),
                    {SetFlag("to_puzlle_ep4_enabled", "yes"), Enable(kPalaceInside, "to_move_table_ep4"),
                     Ground(kPalaceInside, "sail_ep4"), Ground(kPalaceInside, "puzzle_part_1_ep4"),
                     RemoveTask(kTaskFindMistressOfIsland)})}),
  };
}

Table ObjectOpenedRows() { return {}; }

Table LevelLeftRows() {
  return {
      // The repaired ship is followed by a dialog scene once.
      Row::On({Ep4::kCoast})
          .If(FlagIs("need_dialog_after_repair_ship", "yes"))
          .Do({RedirectSwitch(Ep4::kDialogAfterRepairShip),
               SetFlag("need_dialog_after_repair_ship", "no"),
               Disable(Ep4::kCoast, "to_repaired_ship"),
               Enable(Ep4::kPalmGrove, "to_canyon"),
               Disable(Ep4::kPalmGrove, "to_canyon_dummy"),
               EraseHint("move_to_palm_glove_ep4")}),
  };
}

Table PuzzlePassedRows() {
  return {
      Row::On({Level("circ_table_minigame")})
          .Do({Enable(kPalaceInside, "to_circ_table_puzzle_part"),
               Disable(kPalaceInside, "to_circle_table_minigame"),
               Ground(kPalaceInside, "puzzle_part_2_ep4"),
               Move(kPalaceInside, "door_puzzle", 148, 480, Speed{0.5f}),
               // The episode-3 folder's sound, as the story has it.
               Sound("sounds/ep_3/before_fontain/open_hiding_place"),
               EraseHint("start_table_minigame_ep4")}),
      Row::On({kCirceDoors}).Do({Enable(kCoast, "to_use_sail_ep4")}),
      Row::On({kTiresiasRoom}).Do({RemoveTask(kTaskPutTiresiasRoomInOrder)}),
  };
}

}  // namespace Quest::ep4
