// The names of episode 1 that its scenes, boards, story rows and the data generator share:
// levels, zones, objects, flags, tasks. Saved games keep them as text, so a constant never
// changes its value.
#pragma once

#include <string>

#include "game/shell/names/LevelPath.h"

namespace Ep1 {

inline constexpr int kEpisode = 1;

// "data/levels/ep_1/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPaths::LevelPath(kEpisode, key); }

// Levels.
inline constexpr const char* kStartCutScene = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
inline constexpr const char* kStartCutSceneBackground =
    "data/levels/ep_1/start_cut_scene/start_cut_scene_background.xml";
// The search under Agamemnon's canopy, whose arrows the casual sparkles find off their centre.
inline constexpr const char* kCanopyHidden = "data/levels/ep_1/canopy_hidden/canopy_hidden.xml";
const std::string kCamp = Level("greeks_camp");
const std::string kCanopy = Level("greeks_camp/canopy_increase_dialog");
const std::string kNearTent = Level("greeks_camp/near_tent_increase_dialog");
const std::string kShip = Level("ship");
const std::string kShipChest = Level("ship/chest_increase_dialog");
const std::string kLuggage = Level("ship/to_luggage_increase_dialog");
const std::string kAmfora = Level("ship/amfora_increase_dialog");
const std::string kTroyDay = Level("troy_day");
const std::string kTroyChest = Level("troy_day/increase_dialog");
const std::string kYard = Level("building_yard");
const std::string kAgamemnon = Level("agamemnon_ship");
const std::string kBoxes = Level("agamemnon_ship/boxes_increase_dialog");
const std::string kAgamemnonInside = Level("agamemnon_ship_inside");
const std::string kDialogWithAthena = Level("dialog_with_athena");
const std::string kCards = Level("cards_minigame");
const std::string kBuildHorse = Level("build_horse");
const std::string kRollPuzzle = Level("athena_roll_puzzle");
const std::string kEndDemo = Level("end_demo");

// Flags.
inline constexpr const char* kFirewoodPlaced = "firewood_ep1_on_right_place";
inline constexpr const char* kVatPlaced = "copper_vat_ep1_on_right_place";
inline constexpr const char* kFlintPlaced = "flint_ep1_on_right_place";
inline constexpr const char* kFireSound = "need_fire_sound_ep_1";
inline constexpr const char* kHerbsInVat = "herbs_in_vat_ep1";
inline constexpr const char* kIncenseInVat = "incense_in_vat_ep1";
inline constexpr const char* kLidsOpened = "boxes_ep1_opened_count";
inline constexpr const char* kCarpenterHasNails = "woodwarker_have_nails";
inline constexpr const char* kRollPartMustFall = "need_foll_rool_rart_on_building_yard";
inline constexpr const char* kRingMustBeGiven = "agamemnon_must_give_ring";
inline constexpr const char* kChestFound = "chest_ep_1_was_found";
inline constexpr const char* kChestCanBeOpened = "chest_ep_1_can_be_opened";
// One opening of the chest's lock, two flags a character apart: the lock sets the first once
// solved and finds itself open by it; the opening's story steps set the second. Saved games
// hold both, so both stay.
inline constexpr const char* kChestWasOpened = "chest_ep_1_was_opened";
inline constexpr const char* kChestOpenedForStory = "chest_ep1_was_opened";
// The chips of the ship's chest play once its missing part is put in.
inline constexpr const char* kShipChestEnabled = "ship_chest_minigame_enabled";
// Set once the objects near the tent stay where they are in its close-up.
inline constexpr const char* kKeepTentObjects = "not_move_objects_near_tent_inc_ep1";

// Hints the chest close-up erases itself: once its lock opens, once its lid is lifted.
inline constexpr const char* kChestCodeHint = "click_on_chest_code_ep1";
inline constexpr const char* kChestLidHint = "click_on_chest_lid_ep1";
// The look at the chest's code, which its lock erases as well once open.
inline constexpr const char* kLookAtCodeHint = "look_at_code_ep_1";

// Sounds.
inline constexpr const char* kFireLoop = "sounds/ep_1/greeks_camp/fire_fireplace";

// Tasks, named after their words in the task list.
inline constexpr int kTaskLearnWhatGoddessAskedOfGreeks = 3701;
inline constexpr int kTaskGatherPartsOfAthenaRoll = 3702;
inline constexpr int kTaskHaveCarpenterBuildHorse = 3703;
inline constexpr int kTaskFindOutWhatRollMeans = 3704;
inline constexpr int kTaskReadSymbolsOfChest = 3705;
inline constexpr int kTaskLightFire = 3706;
inline constexpr int kTaskPutVatOnFire = 3707;
inline constexpr int kTaskPrepareOffering = 3708;
inline constexpr int kTaskBringCarpenterHisTools = 3709;
inline constexpr int kTaskBringCarpenterNails = 3710;
inline constexpr int kTaskShowRollToAgamemnon = 3711;

}  // namespace Ep1
