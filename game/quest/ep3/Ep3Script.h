// Episode 3's tables, one per event kind, each in its own file, and its scenes.
//
// The episode scene by scene, in the order its hints walk them; a scene's close-ups,
// searches and cut scenes stand under it. Under each scene, the rows that serve it: by
// table, with the zones or items that key them. UseItem, ClickZone, ItemAdded,
// UseZoneCompleted, LevelEntered and LevelScript rows stand in Ep3<Table>.cpp; BoardMade,
// ObjectOpened, LevelLeft and PuzzlePassed rows in Ep3BoardCases.cpp; the walking hints'
// routes and the files read ahead in Ep3Scenes.cpp. A row or scene added is added here.
//
// start_cut_scene (cut scene)
//   BoardMade
// steps_to_temple (walk)
//   UseItem: to_use_tree_no_stones, to_use_stones_ep3, to_use_tree, to_leaves_0_ep3, to_leaves_1_ep3,
//       to_leaves_2_ep3, to_leaves_3_ep3, to_leaves_4_ep3, to_leaves_5_ep3
//   LevelEntered
// camp (walk)
//   UseItem: to_use_branch_on_fire_ep3
//   camp_hos (search)
//     UseZoneCompleted: to_use_scissors_on_rope_ep3, to_use_grindstone_on_axe_ep3
//     camp_hos/camp_hos_shield.xml (search)
//       UseZoneCompleted: to_use_arrows_on_quiver_ep3, to_use_wings_on_pegasus_ep3
// before_fontain (walk)
//   UseItem: to_use_branch_ep3
//   before_fontain/increase_dialog (close-up)
//     UseItem: to_use_sun_key_ep3
// enter_to_temple (walk)
//   UseItem: to_use_door_puzzle, to_use_saucer_with_milk
//   ClickZone: to_use_saucer_with_milk, to_use_door_puzzle
//   ItemAdded: saucer
//   LevelScript
//   enter_to_temple/torch_right_increase (close-up)
//     UseItem: to_use_oiler_ep3, to_use_fire_branch_right_ep3
//   enter_to_temple/torch_left_increase (close-up)
//     UseItem: to_use_torch_ep3, to_use_fire_branch_left_ep3
// fountain (walk)
//   UseItem: to_use_clover, to_use_saucer
//   ClickZone: to_use_goat_with_saucer
//   fountain_ho_door_part (search)
//     UseZoneCompleted: to_use_head_on_cat_ep2, to_use_thread_on_needle_ep3
//   fountain_ho_saucer (search)
//     UseZoneCompleted: to_use_persimmon_on_basket_ep3, to_use_lid_on_saucepan_ep3
// altar (walk)
//   UseItem: to_use_oblation, to_use_shield, to_use_sickle, to_use_duster_1, to_use_duster_2
//   ClickZone: mirror_6_from_ground, mirror_2_from_ground, mirror_3_from_ground, mirror_4_from_ground,
//       mirror_5_from_ground
//   LevelEntered
//   altar_ho_sickle (search)
//   altar_ho_sun_key (search)
// altar_doors (walk)
//   UseItem: to_use_key_ep3
//   LevelEntered
// Reached by the story's rows:
//   end_cut_scene (cut scene)
//   helios_keys_minigame (helios keys mini game)
//     BoardMade
//   mirrors_minigame (mirrors minigame)
//     BoardMade
//   open_doors_minigame/open_doors.xml (open doors minigame)
//     BoardMade
// ItemAdded rows for items no scene file shows by that name: shield, part_1_door_puzzle, sun_key_ep3,
//     ax_ep3, sickle
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

// The episode's rows speak its names unqualified.
using namespace ::Ep3;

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

}  // namespace Quest::ep3

namespace Quest {

EpisodeTables Ep3Tables();
EpisodeScenes Ep3Scenes();

}  // namespace Quest
