// Episode 4: a zone clicked without an item it takes, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

namespace {

// Whichever of the crabs and the coconut comes second opens the way to the ship.
Effect BothEatenOr(const char* otherFlag, int otherwiseText) {
  // Reads only the other food's flag; the row that calls it sets its own flag in the same list.
  // Take the crabs first: the coconut flag is unset, so help 2504 shows. Take the coconut next:
  // the crabs flag is set, so the ax zone and the ship repair zone open, the food task gives way
  // to mending the ship, and help 2513 shows.
  return When(
      FlagIs(otherFlag, "yes"),
      {Enable(kPalmGrove, "to_use_ax_ep4"), Disable(kCoast, "to_repair_ship_dummy"),
       // "Strength is back. Time to mend the ship."
       Enable(kCoast, "to_repair_ship"), RemoveTask(kTaskFindFood), AddTask(kTaskMendShip), Help(2513)},
      {Help(otherwiseText)});
}

// The lion roars, one of two roars by chance, and ducks; it does not roar again until its
// head is back.
Effect LionRoar() {
  const char* roar = "sounds/ep_4/circ_palace/lion";
  const char* otherRoar = "sounds/ep_4/circ_palace/lion_1";
  // Nothing happens unless lion_head is fully opaque. The fade-out, with a fade-in after it, keeps
  // the head below 255 until it is back, so clicks in that time give no roar.
  return When(ObjectIs("lion_head", "opaque", [](QuestObject& head) { return head.GetAlpha() == 255; }),
              {Computed("LionRoar", {SoundName(roar), SoundName(otherRoar)},
                        [=](Context& c) {
                          // Both sound names are also listed to Computed beside the lambda,
                          // because the sound is chosen only at run time: lion_1 when the draw is
                          // 50 or less, the plain roar otherwise.
                          c.world.PlayGameSound(c.world.RandomInt(100) <= 50 ? otherRoar : roar, false,
                                                100, false);
                        }),
               Object("lion_head", {Obj::FadeOut(4.5f, 0, true), Obj::SetFadeInAfterFadeOut(true, 1.5f)})});
}

// First disables its own trigger zone. It then shows the stones after a delay of 6, opens the
// stones' zone, runs the camera animation and the rockfall sound, and erases the hint.
Effects Landslide() {
  Effects effects{Disable(kCanyon, "to_start_landslide"),
                  Show(kCanyon, "landslide_stones", Fade(), After(6)),
                  Enable(kCanyon, "to_landslide_stones"),
                  StartCamera("data/animations/ep_4/canyon/camera.anm"),
                  Sound("sounds/ep_4/canyon/rockfall"),
                  EraseHint("move_to_start_landslide_ep4")};
  // Each of the seven falling rocks is shown the same way.
  for (const char* rock : {"falling_rock", "falling_rock2", "falling_rock3", "falling_rock4",
                           "falling_rock5", "falling_rock6", "falling_rock7"})
    effects.push_back(ShowBoardObject(rock, false, false));
  // Input is blocked, and only then are the ladder and bamboo-sword zones in the canyon enabled,
  // as the list's last effects.
  effects.push_back(BlockInput(7));
  effects.push_back(Enable(kCanyon, "to_use_ladder_ep4"));
  effects.push_back(Enable(kCanyon, "to_use_sword_bamboo"));
  return effects;
}

}  // namespace

// Rows keyed by the clicked zone. The locked doors add the lion task only when it is missing, so
// repeated clicks never add it twice. The table's new position is also saved as the text "365
// 490", the same point that Move sends it to.
Table ClickZoneRows() {
  return {
      Row::On({"to_take_boiled_crabs"})
          .Do({SetFlag(kCrabsEaten, "yes"), Disable(kCoast, "to_take_boiled_crabs"),
               Hide(kCoast, "boiled_crabs", Fade()), BothEatenOr(kCoconutDrunk, 2504),
               EraseHint("take_boiled_crabs_ep4")}),
      Row::On({"to_take_coconut"})
          .Do({SetFlag(kCoconutDrunk, "yes"), Disable(kCoast, "to_take_coconut"),
               Hide(kCoast, "coconut_after_knife", Fade()), BothEatenOr(kCrabsEaten, 2509),
               EraseHint("take_coconut_ep4")}),
      Row::On({"to_start_landslide"}).Do(Landslide()),
      Row::On({"to_locked_doors"})
          .Do({When(Not(HasTask(kTaskGetPastLion)), {AddTask(kTaskGetPastLion)}), LionRoar()}),
      Row::On({"to_use_bone_ep4"}).Do({LionRoar()}),
      Row::On({"to_dialog_before_circ_doors"})
          .Do({Disable(kCircPalace, "to_dialog_before_circ_doors"), Enable(kCircPalace, "to_palace_inside"),
               EraseHint("move_to_circ_dialog_ep4")}),
      Row::On({"to_use_glass_wine_ep4"}).Do({PlayCirceTalk()}),
      Row::On({"to_move_table_ep4"})
          .Do({Disable(kPalaceInside, "to_move_table_ep4"), Enable(kPalaceInside, "to_circle_table_minigame"),
               SetFlag("palace_inside_table_pos", "365 490"),
               Move(kPalaceInside, "table", 365, 490, Speed(1)), EraseHint("move_table_ep4")}),
      Row::On({"to_circ_palace_fake"}).Do({PlayCirceTalk()}),
      Row::On({"to_circ_table"}).Do({Disable(kPalaceInside, "to_circ_table")}),
  };
}

}  // namespace Quest::ep4
