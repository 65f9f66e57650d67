// Episode 4's tables, one per event kind, each in its own file, and its scenes.
//
// The episode scene by scene, in the order its hints walk them; a scene's close-ups,
// searches and cut scenes stand under it. Under each scene, the rows that serve it: by
// table, with the zones or items that key them. UseItem, ClickZone, ItemAdded,
// UseZoneCompleted, LevelEntered and LevelScript rows stand in Ep4<Table>.cpp; BoardMade,
// ObjectOpened, LevelLeft and PuzzlePassed rows in Ep4BoardCases.cpp; the walking hints'
// routes and the files read ahead in Ep4Scenes.cpp. A row or scene added is added here.
//
// start_cut_scene (cut scene)
//   BoardMade
// coast (walk)
//   UseItem: to_use_boiler, to_use_crabs, to_use_oar_ep4, to_use_sword_ep4, to_repair_ship,
//       to_use_sail_ep4
//   ClickZone: to_take_boiled_crabs, to_take_coconut
//   LevelLeft
//   coast/increase_dialog (close-up)
//     ItemAdded: ax_ep4, sword_ep4, saw_ep4
//   dialog_after_repair_ship (cut scene)
//     BoardMade
// palm_glove (walk)
//   UseItem: to_use_ax_ep4, to_use_saw_ep4
// canyon (walk)
//   UseItem: to_use_sword_bamboo, to_use_rope_ep_4, to_use_ladder_ep4
//   ClickZone: to_start_landslide
// forest (walk)
//   LevelEntered, LevelScript
//   forest/increase_dialog (close-up)
//     UseItem: to_repair_fountain
// circ_palace (walk)
//   UseItem: to_use_bone_ep4
//   ClickZone: to_locked_doors, to_use_bone_ep4, to_dialog_before_circ_doors
//   LevelScript
// palace_inside (walk)
//   UseItem: to_use_jug_wine_ep4, to_use_glass_wine_ep4
//   ClickZone: to_use_glass_wine_ep4, to_move_table_ep4, to_circ_palace_fake, to_circ_table
//   LevelScript
//   circ_table (search)
//     UseZoneCompleted: to_use_vase2_on_mug_ep3
//     BoardMade
//     circ_table/circ_table_puzzle_part.xml (search)
//     identification_minigame (identification minigame)
//       BoardMade
//       dialog_with_circ_after_identification (cut scene)
//         BoardMade
//   circ_table_minigame (circ table minigame)
//     PuzzlePassed
// circ_wall (walk)
//   UseItem: to_use_puzzle_parts_ep4
// Reached by the story's rows:
//   circe_doors_minigame (circe doors minigame)
//     BoardMade, PuzzlePassed
//   dialog_with_circ_after_puzzle (cut scene)
//     BoardMade
//   end_cut_scene (cut scene)
//   repair_fountain_minigame (repair fountain minigame)
//     BoardMade
//   repair_ship_minigame (repair ship minigame)
//     BoardMade
//   tiresius_room_minigame (tiresius room minigame)
//     PuzzlePassed
// ItemAdded rows for items no scene file shows by that name: puzzle_part_3_ep4
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

// The episode's rows speak its names unqualified.
using namespace ::Ep4;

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

}  // namespace Quest::ep4

namespace Quest {

EpisodeTables Ep4Tables();
EpisodeScenes Ep4Scenes();

}  // namespace Quest
