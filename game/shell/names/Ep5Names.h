// The names of episode 5 that its scenes, boards, story rows and the data generator share:
// levels, zones, objects, flags, tasks. Saved games keep them as text, so a constant never
// changes its value.
#pragma once

#include <string>

#include "game/shell/names/LevelPath.h"

namespace Ep5 {

inline constexpr int kEpisode = 5;

// "data/levels/ep_5/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPaths::LevelPath(kEpisode, key); }

// Levels.
const std::string kTemple = Level("aids_temple");
const std::string kHimeraCloseUp = Level("aids_temple/himera_increase_dialog");
const std::string kFireBowlCloseUp = Level("aids_temple/fire_bowl_increase_dialog");
const std::string kTempleDoors = Level("aids_temple_doors");
const std::string kBoat = Level("boat");
const std::string kPathToAltar = Level("path_to_altar");
const std::string kAltar = Level("aids_altar");
const std::string kAltarAfterPuzzle = Level("aids_altar_after_minigame");
const std::string kTempleDoorsPuzzle = Level("aids_temple_doors_minigame");
const std::string kUntangle = Level("untangle_minigame");
const std::string kAltarPuzzle = Level("aids_altar_minigame");
const std::string kDialogWithTiresias = Level("dialog_with_tiresiy");
const std::string kDialogAfterRoom = Level("dialog_with_tiresiy_after_minigame");

// Flags.
inline constexpr const char* kDetailsCount = "details_count_aids_temple_doors";
inline constexpr const char* kScissorsOnSail = "scissors_ep5_on_sail_used";
inline constexpr const char* kScissorsOnRope = "scissors_ep5_on_rope_used";
inline constexpr const char* kNeedleOnSail = "needle_on_sail_used";
inline constexpr const char* kThreadOnSail = "thread_on_sail_used";
inline constexpr const char* kLettersCount = "aids_altar_taked_letters_count";
inline constexpr const char* kHimeraShown = "himera_was_shown_ep5";
inline constexpr const char* kGhostsZoneEnabled = "disable_ghosts_zone_enabled";
inline constexpr const char* kItemsGiven = "items_was_added_ep5";
inline constexpr const char* kEnableTiresias = "need_enable_tiresiy";

// Letter zones: "to_take_" and the letter's name.
inline constexpr size_t kLetterZonePrefix = 8;
constexpr int kLetterCount = 12;

// Tasks, named after their words in the task list.
inline constexpr int kTaskOfferSacrificeToDead = 3750;
inline constexpr int kTaskGetPastCerberus = 3751;
inline constexpr int kTaskMendChimeraEye = 3752;
inline constexpr int kTaskPayFerryman = 3753;
inline constexpr int kTaskFindWayToAltar = 3754;
inline constexpr int kTaskOpenAltar = 3755;

}  // namespace Ep5
