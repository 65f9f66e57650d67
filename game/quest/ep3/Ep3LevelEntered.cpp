// Episode 3: a level put on screen, by level path.
#include "game/quest/ep3/Ep3Script.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

namespace {

// The altar's doors slide apart, a second late, once the key of Helios has opened them.
Effect OpenAltarDoors() {
  const Effects effects{ClearFlag(kOpenAltarDoors),
                        Move(kAltar, "door_left", 358, 213, Speed(0.5f)),
                        Move(kAltar, "door_right", 670, 213, Speed(0.5f)),
                        Show(kAltar, "light_before_brunch_cut", Fade(), After(3.5f)),
                        Object("door_left", {Obj::SetUpdateDelay(1)}),
                        Object("door_right", {Obj::SetUpdateDelay(1)}),
                        BlockInput(4),
                        SoundAfter("sounds/ep_3/altar/open_doors", 1),
                        Sound("sounds/ep_3/enter_to_temple/open_door")};
  return Computed("OpenAltarDoors", NamesOf(effects), [effects](Context& c) { RunEffects(effects, c); });
}

}  // namespace

Table LevelEnteredRows() {
  return {
      Row::On({kAltar}).Do({When(FlagIs(kOpenAltarDoors, "yes"), {OpenAltarDoors()}),
                            When(HasTask(kTaskReachTempleOfHelios), {RemoveTask(kTaskReachTempleOfHelios)})}),
      Row::On({kAltarDoors})
          .If(FlagIsNot(kSunKeyZoneOpen, "yes"))
          .Do({EraseHint("move_to_altar_doors_ep3"), SetFlag(kSunKeyZoneOpen, "yes"),
               Enable(kAltar, "to_sun_key_ep3")}),
      // "The steps are broken and buried under leaves."
      Row::On({kSteps})
          .If(Not(WasTaskAdded(kTaskClearStepsToTemple)))
          .Do({AddTaskBefore(kTaskClearStepsToTemple, kTaskReachTempleOfHelios), Help(1458, After(1))}),
  };
}

}  // namespace Quest::ep3
