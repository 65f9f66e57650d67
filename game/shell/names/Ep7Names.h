// The names of episode 7 that its scenes, boards, story rows and the data generator share:
// levels, zones, objects, flags, tasks. Saved games keep them as text, so a constant never
// changes its value.
#pragma once

#include <string>

#include "game/shell/names/LevelPath.h"

namespace Ep7 {

inline constexpr int kEpisode = 7;

// "data/levels/ep_7/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPaths::LevelPath(kEpisode, key); }

// Levels.
const std::string kKitchen = Level("kitchen");
const std::string kKitchenDoor = Level("kitchen/door_increase_dialog");
const std::string kItakaCoast = Level("itaka_coast");
const std::string kBoats = Level("itaka_coast/boats_increase_dialog");
const std::string kGates = Level("itaka_coast/gates_increase_dialog");
const std::string kPenelopesRoom = Level("penelopes_room");
const std::string kHouse = Level("kelvoras_house");
const std::string kTarget = Level("kelvoras_house/target_increase_dialog");
const std::string kBowMinigame = Level("bow_minigame");
// The two keys boards share one file name in two folders.
const std::string kRoomKeys = "data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml";
const std::string kGatesKeys = "data/levels/ep_7/gates_keys_minigame/keys_minigame.xml";
const std::string kEndCutScene = "data/levels/ep_7/end_cut_scene/end_cut_scene_01.xml";
const std::string kStartCutScene = "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml";

// Flags.
inline constexpr const char* kDoorsLocked = "doors_was_locked_ep7";
// Written so in saved games.
inline constexpr const char* kPenelopeDisabled = "peneloper_disabled_ep7";
inline constexpr const char* kTrayHidden = "tray_ho_was_enabled_ep7";
inline constexpr const char* kSackHidden = "to_sack_ho_was_enabled_ep7";
inline constexpr const char* kOpenGatesCloseUp = "need_open_gates_inc_dialog_ep7";
inline constexpr const char* kDropHive = "need_drop_hive_ep7";
inline constexpr const char* kBeeSound = "need_bee_sound_coast_ep7";
// Each keys puzzle's first entry, until both have had theirs.
inline constexpr const char* kRoomKeysEntered = "penelope_keys_minigame_started";
inline constexpr const char* kGatesKeysEntered = "gates_keys_minigame_started";

// Items.
inline constexpr const char* kBowWithArrows = "bow_with_arrows_ep7";

// Sounds.
inline constexpr const char* kBeesLoop = "sounds/ep_7/itaka_coast/bees";

// Tasks, named after their words in the task list.
inline constexpr int kTaskDriveSuitorsOut = 3766;
inline constexpr int kTaskMakeBowAndArrows = 3767;
inline constexpr int kTaskFindArmour = 3768;
inline constexpr int kTaskBringBeesIntoHouse = 3769;
inline constexpr int kTaskSpeakToPenelope = 3770;

}  // namespace Ep7
