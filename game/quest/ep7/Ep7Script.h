// Episode 7's tables, one per event kind, each in its own file, and its scenes.
//
// The episode scene by scene, in the order its hints walk them; a scene's close-ups,
// searches and cut scenes stand under it. Under each scene, the rows that serve it: by
// table, with the zones or items that key them. UseItem, ClickZone, ItemAdded,
// UseZoneCompleted, LevelEntered and LevelScript rows stand in Ep7<Table>.cpp; BoardMade,
// ObjectOpened, LevelLeft and PuzzlePassed rows in Ep7BoardCases.cpp; the walking hints'
// routes and the files read ahead in Ep7Scenes.cpp. A row or scene added is added here.
//
// start_cut_scene/start_cut_scene_01.xml (cut scene)
//   BoardMade
// kitchen (walk)
//   UseItem: to_use_board_lock_ep7, to_closed_ambry_ep7
//   ClickZone: to_door_increase, to_ambry_ep7
//   kitchen/door_increase_dialog (close-up)
//     UseItem: to_use_tray_ep7, to_use_awl_ep7, to_use_kitchen_key_ep7
//     ClickZone: to_move_tray_ep7, to_click_on_kitchen_key_ep7
//     ItemAdded: kitchen_key_ep7
//   kitchen_hidden/kitchen_hidden_feathers.xml (search)
//     UseZoneCompleted: to_use_salt_on_dough_ep7
//     ObjectOpened
//   kitchen_hidden/kitchen_hidden_tray.xml (search)
//     UseZoneCompleted: to_use_lid_on_teapot_ep7, to_use_pestle_on_mortar_ep7
// itaka_coast (walk)
//   UseItem: to_use_sack_ep7, to_use_bow_with_arrows_ep7
//   ClickZone: to_use_sack_ep7
//   ItemAdded: medalion_ep7
//   LevelEntered
//   itaka_coast/boats_increase_dialog (close-up)
//     UseItem: to_use_poker_ep7
//     ClickZone: to_use_boat_lid_ep7
//     ItemAdded: awl_ep7
//   itaka_coast/gates_increase_dialog (close-up)
//     UseItem: to_gates_lock_ep7
//     ClickZone: to_click_on_gates_key_ep7
//   itaka_coast_hidden/itaka_coast_hidden_pliers.xml (search)
//     UseZoneCompleted: to_use_collar_on_dog_ep7
//   itaka_coast_hidden/itaka_coast_hidden_sack.xml (search)
//     UseZoneCompleted: to_use_parrot_on_cage_ep7
// penelopes_room (walk)
//   UseItem: to_penelope_ep7, to_use_bowstring_ep7, to_rusty_lock_ep7, to_chest_lock_ep7,
//       to_use_pliers_ep7
//   ClickZone: to_chest_cover_ep7, to_penelope_ep7, to_click_on_key_ep7
//   ItemAdded: armour_ep7, bow_ep7
//   LevelEntered
//   penelopes_room/increase_dialog (close-up)
//     ItemAdded: bowstring_ep7, cupboard_handle_ep7
// kelvoras_house (walk)
//   UseItem: to_use_bone_ep7, to_use_bag_with_hive_ep7
//   ClickZone: to_use_bone_ep7, to_house_doors_ep7, to_house_doors_fake_ep7
//   kelvoras_house/target_increase_dialog (close-up)
//     UseItem: to_use_feathers_ep7, to_use_rope_for_arrows_ep7
//     ItemAdded: arrows_ep7
//   kelvoras_house/basket_increase_dialog (close-up)
//     ItemAdded: bone_ep7, board_lock_ep7
// Reached by the story's rows:
//   bow_minigame (bow minigame)
//     PuzzlePassed
//   end_cut_scene/end_cut_scene_01.xml (cut scene)
//   gates_keys_minigame/keys_minigame.xml (keys mini game)
//     BoardMade
//   penelopes_room_keys_minigame/keys_minigame.xml (keys mini game)
//     BoardMade
// ItemAdded rows for items no scene file shows by that name: tray_ep7, pliers_ep7, sack_ep7, feathers_ep7
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

// The episode's rows speak its names unqualified.
using namespace ::Ep7;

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

}  // namespace Quest::ep7

namespace Quest {

EpisodeTables Ep7Tables();
EpisodeScenes Ep7Scenes();

}  // namespace Quest
