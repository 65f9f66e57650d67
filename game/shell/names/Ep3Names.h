// The names of episode 3 that its scenes, boards, story rows and the data generator share:
// levels, zones, objects, flags, tasks. Saved games keep them as text, so a constant never
// changes its value.
#pragma once

#include <string>

#include "game/shell/names/LevelPath.h"

namespace Ep3 {

inline constexpr int kEpisode = 3;

// "data/levels/ep_3/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPaths::LevelPath(kEpisode, key); }

// Levels.
const std::string kSteps = Level("steps_to_temple");
const std::string kBeforeFountain = Level("before_fontain");
const std::string kSunCloseUp = Level("before_fontain/increase_dialog");
const std::string kCamp = Level("camp");
const std::string kTempleEntrance = Level("enter_to_temple");
const std::string kRightTorch = Level("enter_to_temple/torch_right_increase");
const std::string kLeftTorch = Level("enter_to_temple/torch_left_increase");
const std::string kFountain = Level("fountain");
const std::string kAltar = Level("altar");
const std::string kAltarDoors = Level("altar_doors");
const std::string kHeliosKeys = Level("helios_keys_minigame");
const std::string kMirrors = Level("mirrors_minigame");
// Its file name differs from its folder's.
const std::string kOpenDoors = "data/levels/ep_3/open_doors_minigame/open_doors.xml";

// Flags.
inline constexpr const char* kLeavesInSack = "leaves_on_bag_count_ep3";
inline constexpr const char* kRightTorchLit = "torch_right_ep3_enabled";
inline constexpr const char* kLeftTorchLit = "torch_left_ep3_enabled";
inline constexpr const char* kDoorPart1 = "door_puzzle_part_1_installed";
inline constexpr const char* kDoorPart2 = "door_puzzle_part_2_installed";
inline constexpr const char* kFountainDoorPartOpen = "to_fountain_door_part_enabled";
inline constexpr const char* kShieldPlaced = "shield_on_right_pace_ep3";
inline constexpr const char* kBranchCut = "altar_after_brunch_cut_enabled_ep3";
inline constexpr const char* kFrontDirtWiped = "dirt_front_disabled";
inline constexpr const char* kLeftDirtWiped = "dirt_left_disabled";
inline constexpr const char* kMirrorsPlaced = "mirrors_ep6_on_righ_place_count";
inline constexpr const char* kOpenHeliosDoors = "need_open_doors_to_helios";
inline constexpr const char* kOpenAltarDoors = "need_open_heliso_altar_doors";
inline constexpr const char* kSunKeyZoneOpen = "to_sun_key_was_enabled_ep3";

// The mirrors lying before the altar, each zone named after its ground object, in the
// order they are compared.
inline const char* const kGroundMirrors[] = {"mirror_6_from_ground", "mirror_2_from_ground",
                                             "mirror_3_from_ground", "mirror_4_from_ground",
                                             "mirror_5_from_ground"};

// Tasks, named after their words in the task list.
inline constexpr int kTaskReachTempleOfHelios = 3730;
inline constexpr int kTaskClearStepsToTemple = 3731;
inline constexpr int kTaskOpenDoorOfTemple = 3732;
inline constexpr int kTaskFindHeliosLight = 3735;
inline constexpr int kTaskSetMirrorsOnAltar = 3736;

}  // namespace Ep3
