// Episode 2's scenes as the game walks between them: the walking hints' routes and the
// scene files the loading screen reads ahead.
#include "game/quest/ep2/Ep2Script.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

namespace {

HintRoutes Routes() {
  // The five walk scenes, in the order that gives every route row's five entries their meaning.
  const std::vector<std::string> walkScenes = {"shipwreck", "suspension_bridge", "entrance_to_cave",
                                               "riverside", "cyclops_cave"};
  // Each row names a destination and, for each walk scene in walkScenes order, the name on that
  // scene that leads toward it. nullptr marks the walk scene that is itself the destination. For
  // example, to reach cyclops_cave from riverside (fourth entry) the route leads through
  // to_entrance_to_cave.
  std::vector<HintRoute> rows = {
      {"shipwreck",
       {nullptr, "to_shipwreck", "suspension_bridge", "to_entrance_to_cave", "to_entrance_to_cave"}},
      {"suspension_bridge",
       {"to_suspension_bridge", nullptr, "suspension_bridge", "to_entrance_to_cave", "to_entrance_to_cave"}},
      {"entrance_to_cave",
       {"to_suspension_bridge", "to_entrance_to_cave", nullptr, "to_entrance_to_cave",
        "to_entrance_to_cave"}},
      {"entrance_to_cave/bush_increase_dialog",
       {"to_suspension_bridge", "to_entrance_to_cave", "to_bush_with_hammer", "to_entrance_to_cave",
        "to_entrance_to_cave"}},
      {"shipwreck/increase_dialog",
       {"to_increase_dialog", "to_shipwreck", "suspension_bridge", "to_entrance_to_cave",
        "to_entrance_to_cave"}},
      {"riverside",
       {"to_suspension_bridge", "to_entrance_to_cave", "to_riverside", nullptr, "to_entrance_to_cave"}},
      {"riverside/increase_dialog",
       {"to_suspension_bridge", "to_entrance_to_cave", "to_riverside", "to_fish_increase",
        "to_entrance_to_cave"}},
      {"cyclops_cave",
       {"to_suspension_bridge", "to_entrance_to_cave", "to_cyclops_cave", "to_entrance_to_cave", nullptr}},
      {"cyclops_cave/increase_dialog",
       {"to_suspension_bridge", "to_entrance_to_cave", "to_cyclops_cave", "to_entrance_to_cave",
        "to_increase_dialog"}},
  };
  // The rows are moved in, keyed under the episode, with walkScenes giving each entry's column.
  return RoutesByKey(kEpisode, walkScenes, std::move(rows));
}

std::vector<std::string> Preloads() {
  // Scene folders are listed alphabetically and include the cut scenes, puzzles and searches, not
  // only the walk scenes.
  return PreloadPaths(kEpisode, {"cyclops_cave", "cyclops_table", "dialog_with_cyclop",
                                 "dialog_with_cyclop_after_fish", "dialog_with_drunk_cyclop", "end_cut_scene",
                                 "entrance_to_cave", "fishing_mini_game", "flute_mini_game", "repair_bridge",
                                 "riverside", "shipwreck", "shipwreck_hos", "suspension_bridge"});
}

}  // namespace

}  // namespace Quest::ep2

namespace Quest {

// Pairs the routes with the preload paths, which are both built fresh on each call.
EpisodeScenes Ep2Scenes() { return {ep2::Routes(), ep2::Preloads()}; }

}  // namespace Quest
