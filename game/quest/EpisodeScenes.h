// What an episode's scenes give the game beside the story's rows: the walking hints' way
// between them and the scene files the episode loading screen reads ahead.
#pragma once

#include <string>
#include <vector>

namespace Quest {

// One row of the walking hints' routes: for a level a hint may name, the zone of each walk
// scene to click next on the way there, null where the route has no step.
struct HintRoute {
  std::string hintLevel;
  std::vector<const char*> zones;
};

// A column per walk scene, a row per hint level. Cells are the zone names of the level
// files, misspellings and missing "to_" included.
struct HintRoutes {
  std::vector<std::string> scenes;
  std::vector<HintRoute> rows;
};

struct EpisodeScenes {
  HintRoutes routes;
  // The scene files the loading screen reads ahead, in order.
  std::vector<std::string> preloads;
};

// Routes written with the episode's level keys ("greeks_camp", "ship/chest_increase_dialog"),
// turned into level paths.
HintRoutes RoutesByKey(int episode, const std::vector<std::string>& scenes, std::vector<HintRoute> rows);
// Scene files written as a scene S of the episode for
// "data/levels/ep_N/S/S_background.xml", or as a path from "data/" taken as it stands.
std::vector<std::string> PreloadPaths(int episode, const std::vector<std::string>& written);

// The zone of the scene to click next on the way to the hint level; empty where the
// routes have no cell (an unknown level or scene, or no step).
std::string HintRouteZone(const HintRoutes& routes, const std::string& hintLevel, const std::string& scene);

}  // namespace Quest
