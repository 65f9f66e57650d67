// Episode 6's scenes as the game walks between them: the walking hints' routes and the
// scene files the loading screen reads ahead.
#include "game/quest/ep6/Ep6Script.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

namespace {

// Each row keys a scene or close-up path to seven zone names, one per walkScenes entry and in the
// same order. A walk scene's own column holds nullptr. For example, the "distillery" row has
// nullptr second, matching "distillery" as walkScenes' second entry. Close-up rows have no
// nullptr: their parent scene's column holds the zone that opens the close-up, such as
// "to_barrel_increase" for distillery/barrel_increase_dialog.
HintRoutes Routes() {
  // This order fixes the column order of every row below, so a scene added here needs a new entry,
  // at the same position, in each row's list.
  const std::vector<std::string> walkScenes = {"eucalyptus_grove", "distillery", "distillery_inside",
                                               "vineyard",         "waterfall",  "hidding_place",
                                               "riverside"};
  std::vector<HintRoute> rows = {
      {"eucalyptus_grove",
       {nullptr, "to_eucalyptus_grove", "to_distillery", "to_distillery", "to_vineyard", "to_waterfall",
        "to_vineyard"}},
      {"distillery",
       {"to_distillery", nullptr, "to_distillery", "to_distillery", "to_vineyard", "to_waterfall",
        "to_vineyard"}},
      {"distillery/barrel_increase_dialog",
       {"to_distillery", "to_barrel_increase", "to_distillery", "to_distillery", "to_vineyard",
        "to_waterfall", "to_vineyard"}},
      {"distillery/behind_baskets_increase_dialog",
       {"to_distillery", "to_baskets_increase", "to_distillery", "to_distillery", "to_vineyard",
        "to_waterfall", "to_vineyard"}},
      {"distillery_inside",
       {"to_distillery", kToDistilleryInsideZone, nullptr, "to_distillery", "to_vineyard",
        "to_waterfall", "to_vineyard"}},
      {"vineyard",
       {"to_distillery", "to_vineyard", "to_distillery", nullptr, "to_vineyard", "to_waterfall",
        "to_vineyard"}},
      {"vineyard/basket_increase_dialog",
       {"to_distillery", "to_vineyard", "to_distillery", "to_basket_increase", "to_vineyard", "to_waterfall",
        "to_vineyard"}},
      {"waterfall",
       {"to_distillery", "to_vineyard", "to_distillery", "to_waterfall", nullptr, "to_waterfall",
        "to_vineyard"}},
      {"hidding_place",
       {"to_distillery", "to_vineyard", "to_distillery", "to_waterfall", "to_hidding_place", nullptr,
        "to_vineyard"}},
      {"riverside",
       {"to_distillery", "to_vineyard", "to_distillery", "to_riverside", "to_vineyard", "to_vineyard",
        nullptr}},
  };
  // The rows are handed over by value; the episode key tells RoutesByKey which episode they belong
  // to.
  return RoutesByKey(kEpisode, walkScenes, std::move(rows));
}

// These are the same seven walk scenes as walkScenes, listed alphabetically; close-ups, searches
// and cut scenes are not preloaded here.
std::vector<std::string> Preloads() {
  return PreloadPaths(kEpisode, {"distillery", "distillery_inside", "eucalyptus_grove", "hidding_place",
                                 "riverside", "vineyard", "waterfall"});
}

}  // namespace

}  // namespace Quest::ep6

namespace Quest {

// Bundles the hint routes and the preload list for the episode; both are rebuilt on every call.
EpisodeScenes Ep6Scenes() { return {ep6::Routes(), ep6::Preloads()}; }

}  // namespace Quest
