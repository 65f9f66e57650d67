// Episode 1's tables, one per event kind, each in its own file, and its scenes.
//
// The episode scene by scene, in the order its hints walk them; a scene's close-ups,
// searches and cut scenes stand under it. Under each scene, the rows that serve it: by
// table, with the zones or items that key them. UseItem, ClickZone, ItemAdded,
// UseZoneCompleted, LevelEntered and LevelScript rows stand in Ep1<Table>.cpp; BoardMade,
// ObjectOpened, LevelLeft and PuzzlePassed rows in Ep1BoardCases.cpp; the walking hints'
// routes and the files read ahead in Ep1Scenes.cpp. A row or scene added is added here.
//
// start_cut_scene (cut scene)
//   BoardMade
// start_cut_scene/start_cut_scene_01.xml (cut scene)
// start_cut_scene/start_cut_scene_02.xml (cut scene)
// start_cut_scene/start_cut_scene_03.xml (cut scene)
// greeks_camp (walk)
//   UseItem: use_fireplace, use_copper_vat_on_fire, use_vine_bottle_with_water_ep1
//   ClickZone: use_fireplace
//   ItemAdded: athena_roll_part_5
//   LevelEntered
//   greeks_camp/near_tent_increase_dialog (close-up)
//     ClickZone: to_code_helper
//     ItemAdded: athena_roll_part_2
//   greeks_camp/canopy_increase_dialog (close-up)
//     UseItem: to_use_ax_on_woods
//     ItemAdded: firewood, vine_bottle_ep1
//   kelvoras_tent (search)
//     ObjectOpened
//   kelvoras_tent_chisel (search)
// troy_day (walk)
//   ClickZone: to_chest_increase_dialog_ep1, to_take_roll_part_on_troy_day
//   ItemAdded: athena_roll_part_1
//   troy_day/increase_dialog (chest minigame)
//     ClickZone: to_chest
//     ItemAdded: oiler_ep1, incense
// building_yard (walk)
//   UseItem: use_spoon_ep1, to_woodworker_show_roll, use_hammer_place, use_saw_place, use_plane_place,
//       use_ax_place, to_woodworker_wait_nails, to_woodworker_wait_instruments
//   ClickZone: to_woodworker_show_roll, to_woodworker_wait_nails, to_woodworker,
//       to_woodworker_wait_instruments
//   ItemAdded: plane, ax, athena_roll_part_4, hammer
//   LevelEntered
// ship (walk)
//   ClickZone: to_lattice, to_basket_lid, use_tent_close
//   ship/basket_increase_dialog (close-up)
//     ItemAdded: flint
//   ship/to_luggage_increase_dialog (close-up)
//     UseItem: to_use_key_ep1, to_use_oiler_ep1
//     ClickZone: to_use_oiler_ep1, to_use_key_after_oiler_ep1
//   ship/chest_increase_dialog (close-up)
//     UseItem: to_use_puzzle_part_ep1
//     ItemAdded: herbs
//     PuzzlePassed
//   ship/boiler_increase_dialog (close-up)
//     ItemAdded: athena_roll_part_3
//   ship/amfora_increase_dialog (close-up)
//     UseItem: to_water_in_amfora
//     ItemAdded: vine_bottle_with_water_ep1
//   luggage_space (search)
//   luggage_space_hammer (search)
// agamemnon_ship (walk)
//   ClickZone: to_open_boxes, to_open_canopy, to_agamemnon_ship_inside_fake
//   ItemAdded: athena_roll_part_6
//   agamemnon_ship/boxes_increase_dialog (close-up)
//     UseItem: to_boxes_lid_1_ep1, to_boxes_lid_2_ep1, to_boxes_lid_3_ep1
//     ItemAdded: box_nail_1_ep1
//   agamemnon_ship/canopy_increase_dialog (close-up)
//     ItemAdded: box_nail_2_ep1
//   agamemnon_ship_tent (search)
//     UseZoneCompleted: to_use_cork_ep1, to_use_knife_on_watermelon_ep1, to_use_sun_part_ep1,
//         to_use_peach_on_basket, to_use_candle_on_fire_ep1
//   canopy_hidden (search)
//     UseZoneCompleted: to_use_arrows_on_target_ep1, to_use_knife_on_sacks_ep1
// agamemnon_ship_inside (walk)
//   UseItem: to_agamemnon_show_roll
//   ClickZone: to_agamemnon_show_roll, to_agamemnon_after_cards
//   LevelEntered
// demo_walk (walk)
//   UseItem: use_key_on_door
//   demo_ho (search)
//     demo_ho/crate_close_up (close-up)
//   demo_walk/planter_close_up (close-up)
// end_demo (walk)
//   LevelScript
// Reached by the story's rows:
//   athena_roll_puzzle (puzzle)
//     BoardMade
//   build_horse (build horse)
//     BoardMade
//   cards_minigame (cards mini game)
//     BoardMade
//   dialog_with_athena (cut scene)
//     LevelScript, BoardMade
//   end_cut_scene/end_cut_scene_01.xml (cut scene)
//   end_cut_scene/end_cut_scene_02.xml (cut scene)
//   end_cut_scene/end_cut_scene_03.xml (cut scene)
// ItemAdded rows for items no scene file shows by that name: copper_vat, chisel_ep1, key_ep1,
//     puzzle_part_ep1
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

// The episode's rows speak its names unqualified.
using namespace ::Ep1;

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

}  // namespace Quest::ep1

namespace Quest {

EpisodeTables Ep1Tables();
EpisodeScenes Ep1Scenes();

}  // namespace Quest
