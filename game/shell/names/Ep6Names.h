// The names of episode 6 that its scenes, boards, story rows and the data generator share:
// levels, zones, objects, flags, tasks. Saved games keep them as text, so a constant never
// changes its value.
#pragma once

#include <string>

#include "game/shell/names/LevelPath.h"

namespace Ep6 {

inline constexpr int kEpisode = 6;

// "data/levels/ep_6/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPaths::LevelPath(kEpisode, key); }

// Levels.
const std::string kDistillery = Level("distillery");
const std::string kBarrelCloseUp = Level("distillery/barrel_increase_dialog");
const std::string kDistilleryInside = Level("distillery_inside");
const std::string kGrove = Level("eucalyptus_grove");
const std::string kVineyard = Level("vineyard");
const std::string kRiverside = Level("riverside");
const std::string kWaterfall = Level("waterfall");
const std::string kHidingPlace = Level("hidding_place");
const std::string kAfterExtinguish = Level("cut_scene_after_extinguish");
const std::string kAfterRepairRoof = Level("cut_scene_after_repair_roof");
const std::string kDistilleryPuzzle = Level("distillery_mini_game");
const std::string kAfterDistillery = Level("cut_scene_after_distillery");
const std::string kEndCutScene = Level("end_cut_scene");
// Written as the story names it; the game finds it whatever the letter case.
const std::string kTrianglesPuzzle = "data/levels/ep_6/trianglesMinigame/triangles_minigame.xml";
const std::string kVineyardHiddenCandle = "data/levels/ep_6/vineyard_hidden/vineyard_hidden_candle.xml";
const std::string kVineyardHiddenSickle = "data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml";

// The way into the distillery, which the walking hints take and the barrel stands in for.
inline constexpr const char* kToDistilleryInsideZone = "to_distillery_inside";
// The barrel, and the dry grass under it that the walking hints point at through it.
inline constexpr const char* kBarrelZone = "barrel_ep6_zone";
inline constexpr const char* kDryGrassHint = "use_pack_of_dry_grass_ep6";

// Flags.
inline constexpr const char* kRoofOnGround = "burning_roof_ep6_on_ground";
inline constexpr const char* kFireOut = "fire_not_burning_ep6";
inline constexpr const char* kBarrelMoved = "barrel_ep6_moved";
inline constexpr const char* kRoofRepaired = "roof_ep6_was_repaired";
inline constexpr const char* kJuiceJugPlaced = "juice_jug_ep6_on_right_place";
inline constexpr const char* kBellowsUsed = "bellows_ep6_used";
inline constexpr const char* kPipesPlaced = "pipes_ep6_on_right_place";
inline constexpr const char* kVinesDropSound = "need_vines_drop_sound_ep6";
inline constexpr const char* kStopWaterfall = "need_disable_waterfall_ep_6";
inline constexpr const char* kSymbolCount = "symbols_ep6_on_right_places";
inline constexpr const char* kOpenHidingDoors = "need_open_hidden_doors_ep6";
inline constexpr const char* kHidingDoorsOpen = "need_open_doors_hidden_place_ep6";

// Sounds.
inline constexpr const char* kFireLoop = "sounds/ep_6/distillery/fire";
inline constexpr const char* kRoofFireLoop = "sounds/ep_6/distillery_inside/roof_fire";
inline constexpr const char* kVinesDropLoop = "sounds/ep_6/distillery_inside/vines_drop";

// Animations.
inline constexpr const char* kRoofBurningFalling = "data/animations/ep_6/distillery/roof_burning_falling.anm";
inline constexpr const char* kRoofFireFalling = "data/animations/ep_6/distillery/roof_fire_falling.anm";

// Tasks, named after their words in the task list.
inline constexpr int kTaskPutOutFire = 3760;
inline constexpr int kTaskMendRoof = 3761;
inline constexpr int kTaskStartStill = 3762;
inline constexpr int kTaskDamRiver = 3763;
inline constexpr int kTaskFindCockleshell = 3764;
inline constexpr int kTaskSpeakWithGodOfWaterfall = 3765;

}  // namespace Ep6
