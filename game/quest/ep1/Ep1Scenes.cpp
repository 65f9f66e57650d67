// Episode 1's scenes as the game walks between them: the walking hints' routes and the
// scene files the loading screen reads ahead.
// The first episode's loading screen also reads its cut scenes' and boards' scene files,
// named by their paths.
#include "game/quest/ep1/Ep1Script.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

namespace {

// Builds the walking hints' route table: walkScenes fixes the column order, and every row gives
// one name per walk scene in that order, six in all.
HintRoutes Routes() {
  // The column order of every row below: entry i of a route belongs to walkScenes[i].
  const std::vector<std::string> walkScenes = {
      "greeks_camp", "ship", "troy_day", "agamemnon_ship", "agamemnon_ship_inside", "building_yard"};
  // A walk scene's own row holds nullptr in its own column: ship, at index 1, has nullptr second,
  // and building_yard, at index 5, has it last. Close-up, search and chest minigame rows have no
  // nullptr, since they are none of the six.
  std::vector<HintRoute> rows = {
      {"greeks_camp",
       {nullptr, "to_greeks_camp", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship", "to_greeks_camp"}},
      {"greeks_camp/canopy_increase_dialog",
       {"canopy_increase_dialog", "to_greeks_camp", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
        "to_greeks_camp"}},
      {"greeks_camp/near_tent_increase_dialog",
       {"near_tent_increase_dialog", "to_greeks_camp", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
        "to_greeks_camp"}},
      {"troy_day/increase_dialog",
       {"to_troy_day", "to_greeks_camp", "to_chest_increase_dialog_ep1", "to_troy_day", "to_agamemnon_ship",
        "to_greeks_camp"}},
      {"ship", {"to_ship", nullptr, "to_greeks_camp", "to_troy_day", "to_agamemnon_ship", "to_greeks_camp"}},
      {"troy_day",
       {"to_troy_day", "to_greeks_camp", nullptr, "to_troy_day", "to_agamemnon_ship", "to_greeks_camp"}},
      {"agamemnon_ship",
       {"to_troy_day", "to_greeks_camp", "to_agamemnon_ship", nullptr, "to_agamemnon_ship",
        "to_greeks_camp"}},
      {"agamemnon_ship/boxes_increase_dialog",
       {"to_troy_day", "to_greeks_camp", "to_agamemnon_ship", "to_boxes_increase", "to_agamemnon_ship",
        "to_greeks_camp"}},
      {"agamemnon_ship/canopy_increase_dialog",
       {"to_troy_day", "to_greeks_camp", "to_agamemnon_ship", "to_canopy_increase", "to_agamemnon_ship",
        "to_greeks_camp"}},
      {"agamemnon_ship_inside",
       {"to_troy_day", "to_greeks_camp", "to_agamemnon_ship", "to_agamemnon_ship_inside", nullptr,
        "to_greeks_camp"}},
      {"ship/basket_increase_dialog",
       {"to_ship", "to_basket_increase", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
        "to_greeks_camp"}},
      {"ship/boiler_increase_dialog",
       {"to_ship", "to_boiler", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship", "to_greeks_camp"}},
      {"ship/chest_increase_dialog",
       {"to_ship", "to_ship_chest_ep1", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
        "to_greeks_camp"}},
      {"ship/to_luggage_increase_dialog",
       {"to_ship", "to_lattice", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship", "to_greeks_camp"}},
      {"building_yard",
       {"to_building_yard", "to_greeks_camp", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship", nullptr}},
      {"ship/amfora_increase_dialog",
       {"to_ship", "to_amfoea_with_water_increase", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
        "to_greeks_camp"}},
  };
  // The keys here are in the short form Level() takes, not full paths, and RoutesByKey receives
  // the episode number alongside them.
  return RoutesByKey(kEpisode, walkScenes, std::move(rows));
}

// Lists the scene files the loading screen reads ahead, mixing short keys such as "troy_day" with
// full paths for the cut scenes' backgrounds and with path constants such as kAgamemnonInside and
// kCards.
std::vector<std::string> Preloads() {
  // These are the folders of the start and end cut scenes, whose background files are named by
  // full path rather than by key.
  const std::string start = "data/levels/ep_1/start_cut_scene/";
  const std::string end = "data/levels/ep_1/end_cut_scene/";
  // Lists the named start background first, then the three numbered start backgrounds, the walk
  // scenes, searches and boards, and last the end cut scene's 01 and 03 backgrounds.
  return PreloadPaths(kEpisode, {::Ep1::kStartCutSceneBackground,
                                 start + "start_cut_scene_background_01.xml",
                                 start + "start_cut_scene_background_02.xml",
                                 start + "start_cut_scene_background_03.xml",
                                 "troy_day",
                                 "ship",
                                 "kelvoras_tent",
                                 "luggage_space",
                                 "greeks_camp",
                                 "dialog_with_athena",
                                 "building_yard",
                                 "agamemnon_ship",
                                 kAgamemnonInside,
                                 kBuildHorse,
                                 "canopy_hidden",
                                 kCards,
                                 kRollPuzzle,
                                 end + "end_cut_scene_01_background.xml",
                                 end + "end_cut_scene_03_background.xml"});
}

}  // namespace

}  // namespace Quest::ep1

namespace Quest {

// Pairs the routes with the preloads; TheStory in Story.cpp calls this once, when its
// function-local static story is first built.
EpisodeScenes Ep1Scenes() { return {ep1::Routes(), ep1::Preloads()}; }

}  // namespace Quest
