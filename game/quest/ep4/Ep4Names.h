// The names episode 4's rows use: its level paths, flags, hints and tasks. Saved games keep
// them as text, so a constant never changes its value.
#pragma once

#include <string>

#include "game/quest/Effects.h"
#include "game/shell/Ep4Names.h"

namespace Quest::ep4 {

constexpr int kEpisode = 4;

// "data/levels/ep_4/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPath(kEpisode, key); }

// Levels.
const std::string kCoast = ::Ep4::Coast;
const std::string kPalmGrove = ::Ep4::PalmGrove;
const std::string kCanyon = Level("canyon");
const std::string kForest = Level("forest");
const std::string kFountainCloseUp = Level("forest/increase_dialog");
const std::string kCircPalace = Level("circ_palace");
const std::string kPalaceInside = Level("palace_inside");
const std::string kCircWall = Level("circ_wall");
const std::string kRepairShip = Level("repair_ship_minigame");
const std::string kRepairFountain = Level("repair_fountain_minigame");
const std::string kCirceDoors = Level("circe_doors_minigame");
const std::string kEndCutScene = Level("end_cut_scene");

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

}  // namespace Quest::ep4
