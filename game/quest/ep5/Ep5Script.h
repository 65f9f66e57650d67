// Episode 5's tables, one per event kind, each in its own file, and its scenes.
//
// The episode scene by scene, in the order its hints walk them; a scene's close-ups,
// searches and cut scenes stand under it. Under each scene, the rows that serve it: by
// table, with the zones or items that key them. UseItem, ClickZone, ItemAdded,
// UseZoneCompleted, LevelEntered and LevelScript rows stand in Ep5<Table>.cpp; BoardMade,
// ObjectOpened, LevelLeft and PuzzlePassed rows in Ep5BoardCases.cpp; the walking hints'
// routes and the files read ahead in Ep5Scenes.cpp. A row or scene added is added here.
//
// boat (walk)
//   UseItem: to_use_pitcher_ep5, to_use_scissors, to_use_scissors_on_rope, to_use_needle
//   ClickZone: to_sail
//   ItemAdded: shroud
//   boat/boat_increase_dialog (close-up)
//     ItemAdded: scissors
// aids_temple (walk)
//   ClickZone: to_cerberus, to_stiks_cutscene
//   LevelEntered
//   aids_temple/himera_increase_dialog (close-up)
//     UseItem: to_use_chisel, to_use_ruby
//     ItemAdded: chisel
//   aids_temple/fire_bowl_increase_dialog (close-up)
//     UseItem: to_use_pitcher_with_water_ep5
//     ItemAdded: aid_door_detail3
//   aids_temple/chest_increase_dialog (close-up)
//     ItemAdded: needle, aid_door_detail1, aid_door_detail2
//   aid_temple_hidden/aids_temple_hidden_coin.xml (search)
//     UseZoneCompleted: to_use_lace_on_sack_ep5
//     ObjectOpened
//   aid_temple_hidden/aids_temple_hidden_ruby.xml (search)
//     UseZoneCompleted: to_use_scabbard_on_dagger_ep5
//     ItemAdded: ruby
//     ObjectOpened
//   stiks_cutscene (cut scene)
//     BoardMade
// aids_temple_doors (walk)
//   UseItem: to_use_door_details
// path_to_altar (walk)
//   UseItem: to_use_circe_potion
//   ClickZone: to_aids_altar_dummy
// aids_altar (walk)
//   ClickZone: to_take_letter_01, to_take_letter_02, to_take_letter_03, to_take_letter_04,
//       to_take_letter_05, to_take_letter_06, to_take_letter_07, to_take_letter_08, to_take_letter_09,
//       to_take_letter_10, to_take_letter_11, to_take_letter_12
//   LevelEntered
// aids_altar_after_minigame (walk)
//   UseItem: to_use_ram_on_altar
//   LevelScript
// Reached by the story's rows:
//   aids_altar_minigame (aids altar minigame)
//     BoardMade
//   aids_temple_doors_minigame (aids temple doors minigame)
//     BoardMade
//   dialog_with_tiresiy (cut scene)
//   dialog_with_tiresiy_after_minigame (cut scene)
//     LevelEntered
//   tiresius_room (search)
//     BoardMade
//   untangle_minigame (untangle minigame)
// ItemAdded rows for items no scene file shows by that name: coin
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

// The episode's rows speak its names unqualified.
using namespace ::Ep5;

Table UseItemRows();
Table ClickZoneRows();
Table ItemAddedRows();
Table UseZoneCompletedRows();
Table LevelEnteredRows();
Table LevelScriptRows();
Table BoardMadeRows();
Table ObjectOpenedRows();
Table LevelLeftRows();
Table PuzzlePassedRows();

}  // namespace Quest::ep5

namespace Quest {

EpisodeTables Ep5Tables();
EpisodeScenes Ep5Scenes();

}  // namespace Quest
