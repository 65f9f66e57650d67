// Episode 2's tables, one per event kind, each in its own file, and its scenes.
//
// The episode scene by scene, in the order its hints walk them; a scene's close-ups,
// searches and cut scenes stand under it. Under each scene, the rows that serve it: by
// table, with the zones or items that key them. UseItem, ClickZone, ItemAdded,
// UseZoneCompleted, LevelEntered and LevelScript rows stand in Ep2<Table>.cpp; BoardMade,
// ObjectOpened, LevelLeft and PuzzlePassed rows in Ep2BoardCases.cpp; the walking hints'
// routes and the files read ahead in Ep2Scenes.cpp. A row or scene added is added here.
//
// shipwreck (walk)
//   UseItem: locked_to_suspension_bridge
//   ClickZone: to_enable_shipwreck_hos
//   LevelEntered
//   shipwreck/increase_dialog (close-up)
//     ItemAdded: salt_ep2, fishhook_ep2
//   shipwreck_hos (search)
//     UseZoneCompleted: to_use_mollet_on_coconut_ep2, to_use_thread_on_beads_ep2
//     shipwreck_hos/shipwreck_hos_rump_wine.xml (search)
//       UseZoneCompleted: to_use_key_on_lock_ep2, to_use_cup_on_cereals_ep2, to_use_mollet_on_walnut_ep2,
//           to_use_cloth_on_jam_ep2
// suspension_bridge (walk)
//   UseItem: support_place_to_use, broken_bridge_with_oar, broken_bridge_without_steps, to_use_wedge,
//       to_use_pitcher_with_water
//   ClickZone: broken_bridge, support_place_to_use
//   LevelEntered
// entrance_to_cave (walk)
//   UseItem: to_use_connecting_ring, to_use_knocker_hammer, to_use_lever
//   ClickZone: to_bird, door_stone_help_text, to_reconstructed_knocker_hammer
//   ItemAdded: woods_1, woods_2, woods_3, woods_4, woods_5, woods_6
//   LevelScript
//   entrance_to_cave/bush_increase_dialog (close-up)
//     ItemAdded: wedge, knocker_hammer
// riverside (walk)
//   UseItem: to_use_machete_on_osier, to_use_fishhook, to_use_fishing_rod, campfire_riverside,
//       campfire_riverside_need_fire, to_use_raw_fish
//   ClickZone: to_use_fishing_rod, to_fish_on_fire
//   LevelEntered
//   riverside/increase_dialog (close-up)
//     UseItem: to_use_flavoring, to_use_pepper_ep2, to_use_salt_ep2, to_use_basil_ep2, to_use_garlic_ep2
//     ItemAdded: baked_fish_ep2
// cyclops_cave (walk)
//   UseItem: open_fire, to_use_fish_on_cyclop, to_use_rump_wine_on_jeroboam,
//       to_use_rump_wine_jeroboam_on_cyclop, to_use_key
//   ClickZone: to_inaccessible_table, stone_1_ep2, stone_2_ep2, stone_3_ep2, stone_4_ep2, stone_5_ep2
//   LevelEntered
//   cyclops_cave/increase_dialog (close-up)
//     ItemAdded: pepper_ep2, torch_ep2
//   cyclops_table (search)
//     cyclops_table/cyclops_table_key.xml (search)
//       ObjectOpened
//     dialog_with_cyclop (cut scene)
//       BoardMade
// Reached by the story's rows:
//   dialog_with_cyclop_after_fish (cut scene)
//     BoardMade
//   dialog_with_drunk_cyclop (cut scene)
//     LevelScript, BoardMade
//   end_cut_scene (cut scene)
//   fishing_mini_game (fishing minigame)
//     LevelEntered, BoardMade
//   flute_mini_game (flute mini game)
//     BoardMade
//   repair_bridge (repair bridge)
//     BoardMade
// ItemAdded rows for items no scene file shows by that name: machete, cyclops_key, rump_wine,
//     food_stocks_ep2
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

// The episode's rows speak its names unqualified.
using namespace ::Ep2;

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

}  // namespace Quest::ep2

namespace Quest {

EpisodeTables Ep2Tables();
EpisodeScenes Ep2Scenes();

}  // namespace Quest
