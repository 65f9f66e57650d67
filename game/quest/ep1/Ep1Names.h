// The names episode 1's rows use: its level paths, flags, hints and tasks. Saved games keep
// them as text, so a constant never changes its value.
#pragma once

#include <string>

#include "game/quest/Effects.h"
#include "game/shell/Ep1Names.h"

namespace Quest::ep1 {

constexpr int kEpisode = 1;

// "data/levels/ep_1/" + key + "/" + the key's last part + ".xml".
inline std::string Level(const std::string& key) { return LevelPath(kEpisode, key); }

// Levels.
const std::string kCamp = Level("greeks_camp");
// The camp's canopy close-up, distinct from agamemnon_ship/canopy_increase_dialog, which has no
// constant here.
const std::string kCanopy = Level("greeks_camp/canopy_increase_dialog");
// Taken from the shell's own names rather than built by Level(); the rows use it as a level path
// like the others.
const std::string kNearTent = ::Ep1::NearTentIncreaseDialog;
const std::string kShip = Level("ship");
const std::string kShipChest = Level("ship/chest_increase_dialog");
const std::string kLuggage = Level("ship/to_luggage_increase_dialog");
const std::string kAmfora = Level("ship/amfora_increase_dialog");
const std::string kTroyDay = Level("troy_day");
const std::string kYard = Level("building_yard");
const std::string kAgamemnon = Level("agamemnon_ship");
const std::string kBoxes = Level("agamemnon_ship/boxes_increase_dialog");
const std::string kAgamemnonInside = Level("agamemnon_ship_inside");
const std::string kDialogWithAthena = Level("dialog_with_athena");
const std::string kCards = Level("cards_minigame");
const std::string kRollPuzzle = Level("athena_roll_puzzle");
const std::string kEndDemo = Level("end_demo");

// Flags.
inline constexpr const char* kFirewoodPlaced = "firewood_ep1_on_right_place";
inline constexpr const char* kVatPlaced = "copper_vat_ep1_on_right_place";
inline constexpr const char* kFlintPlaced = "flint_ep1_on_right_place";
inline constexpr const char* kFireSound = "need_fire_sound_ep_1";
inline constexpr const char* kHerbsInVat = "herbs_in_vat_ep1";
inline constexpr const char* kIncenseInVat = "incense_in_vat_ep1";
// Holds a count as text: each opened lid increments it, and ChiselCheck compares it with "3"
// before clearing it.
inline constexpr const char* kLidsOpened = "boxes_ep1_opened_count";
inline constexpr const char* kCarpenterHasNails = "woodwarker_have_nails";
inline constexpr const char* kRollPartMustFall = "need_foll_rool_rart_on_building_yard";
// Set when the cards board is made and cleared when agamemnon_ship_inside is entered, so the ring
// is handed over once.
inline constexpr const char* kRingMustBeGiven = "agamemnon_must_give_ring";
// Set by the first click on the Troy chest close-up's zone; only after that does the carpenter
// speak of the chest and set kChestCanBeOpened.
inline constexpr const char* kChestFound = "chest_ep_1_was_found";
inline constexpr const char* kChestCanBeOpened = "chest_ep_1_can_be_opened";

// Sounds.
inline constexpr const char* kFireLoop = "sounds/ep_1/greeks_camp/fire_fireplace";

}  // namespace Quest::ep1
