// Episode 2: the cases of its boards: cut scenes, hidden-object scenes and puzzles made,
// objects opened in hidden-object scenes, switches away from a level and puzzles solved.
#include "game/quest/ep2/Ep2Script.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

namespace {

Effect StandUp(const std::string& object, const std::string& animation) {
  return Object(object, {Obj::RemoveAnimationWhenFinished(),
                         Obj::SetNextAnimation("data/animations/ep_2/cyclops_cave/" + animation + ".anm",
                                               true)});
}

// The cyclops of the cave sleeps: the key of the lock can be used and the table's key taken.
Effects CyclopsFallsAsleep() {
  Effects effects{SetFlag("cyclops_cave_lock_enabled", "yes"), Enable(kCave, "to_use_key"),
                  Disable(kCave, "to_use_key_fake")};
  for (const char* awake : {"polyphem_head_open_mouth", "polyphem_body_without_hands", "polyphem_hand",
                            "polyphem_legs", "polyphem_left_hand"})
    effects.push_back(Hide(kCave, awake, NoFade(), Speed(3)));
  for (const char* asleep :
       {"polyphem_sleeping_body", "polyphem_sleeping_head", "polyphem_sleeping_left_hand",
        "polyphem_sleeping_legs", "polyphem_sleeping_right_hand"})
    effects.push_back(Show(kCave, asleep, NoFade()));
  effects.push_back(Enable(kCave, "to_table_key"));
  effects.push_back(SetFlag(kSnoring, "yes"));
  return effects;
}

// The three fish to catch lie on the riverside to be taken.
Effects FishOnTheRiverside() {
  Effects effects{SetFlag("raw_fish_ep2_enabled", "yes")};
  for (const char* fish : {"raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2"}) {
    effects.push_back(Ground(kRiverside, fish));
    effects.push_back(Show(kRiverside, fish, NoFade()));
  }
  effects.insert(effects.end(),
                 {RemoveTask(kTaskCatchFish), AddTaskBefore(kTaskLightCampfire, kTaskFeedCyclops),
                  AddTaskBefore(kTaskBakeAndSpiceFish, kTaskFeedCyclops)});
  return effects;
}

}  // namespace

Table BoardMadeRows() {
  return {
      Row::On({Level("dialog_with_cyclop")})
          .Do({When(
              FlagIsNot("fishing_ep1_was_enabled", "yes"),
              {SetFlag("fishing_ep1_was_enabled", "yes"),
               Enable(kRiverside, "to_use_machete_on_osier"),
               Enable(kRiverside, "to_use_fishing_rod"), Disable(kRiverside, "to_river_text"),
               Enable(kCave, "to_use_fish_on_cyclop"),
               Enable(kCave, "to_use_key_fake"), AddTask(kTaskFeedCyclops),
               AddTask(kTaskTakeCyclopsKey)})}),
      Row::On({kCyclopsAfterFish})
          .Do({When(FlagIsNot("to_use_wine_zone_enabled", "yes"),
                    {SetFlag("to_use_wine_zone_enabled", "yes"),
                     Enable(kCave, "to_use_rump_wine_jeroboam_on_cyclop"),
                     AddTask(kTaskMakeCyclopsDrunk)}),
               // The cyclops stands up once the scene's own animations end.
               StandUp("polyphem_legs", "stay_polyphem_legs"),
               StandUp("polyphem_hand", "stay_polyphem_right_hand"),
               StandUp("polyphem_head_open_mouth", "stay_polyphem_head"),
               StandUp("polyphem_body_without_hands", "stay_polyphem_body"),
               StandUp("polyphem_left_hand", "stay_polyphem_left_hand")}),
      Row::On({kDrunkCyclops})
          .Do({When(
              FlagIsNot("was_dialog_with_drunj_cyclop_ep2", "yes"),
              {SetFlag("was_dialog_with_drunj_cyclop_ep2", "yes"), RemoveTask(kTaskMakeCyclopsDrunk)})}),
      // The bridge's puzzle, entered the first time, mends the bridge.
      Row::On({kRepairBridge})
          .Do({When(FlagIsNot("bridge_enabled", "yes"),
                    {Hide(kBridge, "bridge_2", NoFade(), Speed(3)), Show(kBridge, "bridge_3", NoFade()),
                     Disable(kBridge, "another_side_text"), RemoveTask(kTaskMendSuspensionBridge),
                     SetFlag("bridge_enabled", "yes")})}),
      // The flute's tune puts the cyclops of the cave to sleep, once.
      Row::On({kFlute})
          .Do({When(FlagIsNot("cyclops_cave_lock_enabled", "yes"), CyclopsFallsAsleep())}),
      // The fishing, entered the first time, lays the three fish on the riverside.
      Row::On({kFishing}).Do({When(FlagIsNot("raw_fish_ep2_enabled", "yes"), FishOnTheRiverside())}),
  };
}

Table ObjectOpenedRows() {
  return {
      Row::On({"data/levels/ep_2/cyclops_table/cyclops_table_key.xml"})
          .Do({ShowWhileOpen("pearl", 3, 0)}),
  };
}

Table LevelLeftRows() { return {}; }

Table PuzzlePassedRows() { return {}; }

}  // namespace Quest::ep2
