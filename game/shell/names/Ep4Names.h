// The names of episode 4 that its scenes, boards, story rows and the data generator share:
// levels, zones, objects, flags, tasks. Saved games keep them as text, so a constant never
// changes its value.
#pragma once

#include <string>

#include "game/shell/names/LevelPath.h"

namespace Ep4 {

inline constexpr int kEpisode = 4;

// "data/levels/ep_4/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPaths::LevelPath(kEpisode, key); }

// Levels.
inline constexpr const char* kDialogAfterRepairShip =
    "data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml";
const std::string kCoast = Level("coast");
const std::string kPalmGrove = Level("palm_glove");
const std::string kCanyon = Level("canyon");
const std::string kForest = Level("forest");
const std::string kFountainCloseUp = Level("forest/increase_dialog");
const std::string kCircPalace = Level("circ_palace");
const std::string kPalaceInside = Level("palace_inside");
const std::string kCircWall = Level("circ_wall");
const std::string kRepairShip = Level("repair_ship_minigame");
const std::string kRepairFountain = Level("repair_fountain_minigame");
const std::string kCirceDoors = Level("circe_doors_minigame");
const std::string kTiresiasRoom = Level("tiresius_room_minigame");
// The file is named by us.
const std::string kIdentification = Level("identification_minigame");
const std::string kEndCutScene = Level("end_cut_scene");

// Zones that lead from scene to scene: the walking hints take them, the story closes and
// opens them.
inline constexpr const char* kToPalmGroveZone = "to_palm_glove";
inline constexpr const char* kToCanyonZone = "to_canyon";
inline constexpr const char* kToCircPalaceZone = "to_circ_palace";

// Flags.
inline constexpr const char* kPuzzlePartCount = "puzzle_part_ep4_count";
inline constexpr const char* kCrabsEaten = "crabs_was_eated_ep4";
inline constexpr const char* kCoconutDrunk = "coconut_was_drink";
inline constexpr const char* kMonkeyMustThrowBone = "monkey_must_throw_bone";
inline constexpr const char* kMonkeyStoleBone = "monkey_stole_bone";
inline constexpr const char* kFountainSound = "need_work_fountain_sound_ep4";
inline constexpr const char* kBlinkToCircWall = "need_blink_to_circ_wall_zone_ep4";

// Sounds.
inline constexpr const char* kCreekLoop = "sounds/ep_4/forest/creek";

// Tasks, named after their words in the task list.
inline constexpr int kTaskFindFood = 3740;
inline constexpr int kTaskMendShip = 3741;
inline constexpr int kTaskFindSail = 3742;
inline constexpr int kTaskFindMistressOfIsland = 3743;
inline constexpr int kTaskGetPastLion = 3744;
inline constexpr int kTaskLookAtCirceTable = 3745;
inline constexpr int kTaskOpenCircularWall = 3746;
inline constexpr int kTaskSetSail = 3747;
inline constexpr int kTaskPutTiresiasRoomInOrder = 3756;

}  // namespace Ep4
