/*
 * Turns an episode's hint routes and preload lists, written with short keys, into the paths the
 * game compares and loads, and looks up one route cell. RoutesByKey passes the scene columns and
 * each row's hint level through LevelPath. HintRouteZone then matches both with PathsEqual, so it
 * expects routes built this way.
 */
#include "game/quest/EpisodeScenes.h"

#include "game/quest/Effects.h"
#include "game/shell/GameLookups.h"

namespace Quest {

HintRoutes RoutesByKey(int episode, const std::vector<std::string>& scenes, std::vector<HintRoute> rows) {
  HintRoutes routes;
  for (const std::string& scene : scenes) routes.scenes.push_back(LevelPath(episode, scene));
  for (HintRoute& row : rows) row.hintLevel = LevelPath(episode, row.hintLevel);
  routes.rows = std::move(rows);
  return routes;
}

std::vector<std::string> PreloadPaths(int episode, const std::vector<std::string>& written) {
  std::vector<std::string> paths;
  // Only a leading "data/" keeps a name as it stands, since rfind with start 0 tests the prefix
  // alone. For example, episode 3 with "cave" gives data/levels/ep_3/cave/cave_background.xml.
  for (const std::string& scene : written)
    paths.push_back(scene.rfind("data/", 0) == 0 ? scene
                                                 : "data/levels/ep_" + std::to_string(episode) + "/" + scene +
                                                       "/" + scene + "_background.xml");
  return paths;
}

std::string HintRouteZone(const HintRoutes& routes, const std::string& hintLevel, const std::string& scene) {
  for (const HintRoute& row : routes.rows) {
    if (!PathsEqual(row.hintLevel, hintLevel)) continue;
    // The loop stops at the shorter of the scene list and the row's zones. A row with fewer zones
    // than scenes therefore has no step for the later scenes, and a null cell also gives an empty
    // zone.
    for (size_t column = 0; column < routes.scenes.size() && column < row.zones.size(); ++column)
      if (PathsEqual(routes.scenes[column], scene)) return row.zones[column] ? row.zones[column] : "";
    // Only the first row whose hint level matches is searched. A later row for the same level is
    // never reached.
    return "";
  }
  return "";
}

}  // namespace Quest
