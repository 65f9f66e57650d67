// Episode 6's tables, one per event kind, each in its own file, and its scenes.
//
// The episode scene by scene, in the order its hints walk them; a scene's close-ups,
// searches and cut scenes stand under it. Under each scene, the rows that serve it: by
// table, with the zones or items that key them. UseItem, ClickZone, ItemAdded,
// UseZoneCompleted, LevelEntered and LevelScript rows stand in Ep6<Table>.cpp; BoardMade,
// ObjectOpened, LevelLeft and PuzzlePassed rows in Ep6BoardCases.cpp; the walking hints'
// routes and the files read ahead in Ep6Scenes.cpp. A row or scene added is added here.
//
// start_cut_scene (cut scene)
//   BoardMade
// distillery (walk)
//   UseItem: to_use_gaff_ep6, to_use_sacking_ep6, to_use_pack_of_dry_grass_ep6
//   ClickZone: barrel_ep6_zone
//   LevelEntered
//   distillery/behind_baskets_increase_dialog (close-up)
//     ItemAdded: lever_for_press_ep6, refrigerant_part2_ep6, feather_ep6
//   distillery/barrel_increase_dialog (close-up)
//     UseItem: use_head_of_axe_ep6
//     ItemAdded: refrigerant_part3_ep6, ax_ep6
// eucalyptus_grove (walk)
//   UseItem: to_use_sickle_ep6, to_use_rope_ep6
//   ItemAdded: sacking_ep6
// vineyard (walk)
//   vineyard/basket_increase_dialog (close-up)
//     ItemAdded: rope_ep6, flower_ep6, head_of_axe_ep6
//   vineyard_hidden/vineyard_hidden_candle.xml (search)
//     UseZoneCompleted: to_use_spoon_on_mug_ep6
//     LevelEntered
//   vineyard_hidden/vineyard_hidden_sickle.xml (search)
//     UseZoneCompleted: to_use_paper_part_ep6, to_use_knife_on_apple_ep6
//     LevelEntered, ObjectOpened
// distillery_inside (walk)
//   UseItem: use_wine_jug_ep6, use_bellows_ep6, use_lever_for_press_ep6, use_juice_jug_ep6, use_candle_ep6
//   ClickZone: use_press_with_lever
//   LevelEntered
//   distillery_hiden/distillery_hiden_fish.xml (search)
//   distillery_hiden/distillery_hiden_refrigerant.xml (search)
//     UseZoneCompleted: to_use_hammer_on_jug_ep6
//     ObjectOpened
//   distillery_inside/plan_increase_dialog (close-up)
// waterfall (walk)
//   ClickZone: to_talk_with_god, to_talk_with_god_2, to_frog
//   LevelEntered
// riverside (walk)
//   UseItem: to_use_ax_ep6, to_use_spear_ep6
// hidding_place (walk)
//   UseItem: to_use_symbols_ep6
//   ItemAdded: cockleshell_ep6
//   LevelEntered
// Reached by the story's rows:
//   cut_scene_after_distillery (cut scene)
//     BoardMade
//   cut_scene_after_extinguish (cut scene)
//     BoardMade
//   cut_scene_after_repair_roof (cut scene)
//     BoardMade
//   distillery_mini_game (distillery mini game)
//     BoardMade
//   end_cut_scene (cut scene)
//   trianglesminigame/triangles_minigame.xml (triangles mini game)
//     BoardMade
// ItemAdded rows for items no scene file shows by that name: sickle_ep6, refrigerant_part1_ep6, fish_ep6,
//     candle_ep6
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

// The episode's rows speak its names unqualified.
using namespace ::Ep6;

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

}  // namespace Quest::ep6

namespace Quest {

EpisodeTables Ep6Tables();
EpisodeScenes Ep6Scenes();

}  // namespace Quest
