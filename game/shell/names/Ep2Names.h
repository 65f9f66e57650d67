// The names of episode 2 that its scenes, boards, story rows and the data generator share:
// levels, zones, objects, flags, tasks. Saved games keep them as text, so a constant never
// changes its value.
#pragma once

#include <string>

#include "game/shell/names/LevelPath.h"

namespace Ep2 {

inline constexpr int kEpisode = 2;

// "data/levels/ep_2/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPaths::LevelPath(kEpisode, key); }

// Levels.
const std::string kShipwreck = Level("shipwreck");
const std::string kBridge = Level("suspension_bridge");
const std::string kCaveEntrance = Level("entrance_to_cave");
const std::string kRiverside = Level("riverside");
const std::string kSpices = Level("riverside/increase_dialog");
const std::string kCave = Level("cyclops_cave");
const std::string kFishing = Level("fishing_mini_game");
// The folder is the board's; the file name is ours.
const std::string kFlute = Level("flute_mini_game");
const std::string kRepairBridge = Level("repair_bridge");
const std::string kCyclopsAfterFish = Level("dialog_with_cyclop_after_fish");
const std::string kDrunkCyclops = Level("dialog_with_drunk_cyclop");
const std::string kEndCutScene = Level("end_cut_scene");

// Flags.
inline constexpr const char* kRingFalling = "connection_ring_ep2_falling";
inline constexpr const char* kRingPlaced = "connecting_on_right_pace";
inline constexpr const char* kFireSound = "need_fire_sound_ep_2";
inline constexpr const char* kJeroboamPlaced = "jeroboam_ep2_on_right_pace";
inline constexpr const char* kSnoring = "need_cyclop_snoring_ep2";

// Sounds.
inline constexpr const char* kFireLoop = "sounds/ep_2/riverside/fire_fireplace";
inline constexpr const char* kSnoringLoop = "sounds/ep_2/cyclops_cave/snoring";

// The cave's stones: the zones that take one to its place on the table.
inline constexpr int kStoneCount = 5;
inline constexpr const char* kTableZone = "to_inaccessible_table";
// "stone_1_ep2".."stone_5_ep2".
inline std::string StoneZone(int stone) { return "stone_" + std::to_string(stone) + "_ep2"; }
// "stone_1_on_right_place".."stone_5_on_right_place", hidden until a stone lands there.
inline std::string StonePlace(int place) { return "stone_" + std::to_string(place) + "_on_right_place"; }

// Tasks, named after their words in the task list.
inline constexpr int kTaskFindWayIntoCave = 3715;
inline constexpr int kTaskMendSuspensionBridge = 3716;
inline constexpr int kTaskOpenStoneDoor = 3717;
inline constexpr int kTaskFindLeverForDoor = 3718;
inline constexpr int kTaskFeedCyclops = 3719;
inline constexpr int kTaskCatchFish = 3720;
inline constexpr int kTaskLightCampfire = 3721;
inline constexpr int kTaskBakeAndSpiceFish = 3722;
inline constexpr int kTaskMakeCyclopsDrunk = 3723;
inline constexpr int kTaskTakeCyclopsKey = 3724;

}  // namespace Ep2
