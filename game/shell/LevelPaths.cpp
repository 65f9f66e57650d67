/*
 * Maps an episode name to its first level through a fixed table, where row n - 1 belongs to
 * "ep_n".
 */
#include "game/shell/LevelPaths.h"

#include "game/shell/names/Ep1Names.h"

namespace LevelPaths {

std::string EpisodeFirstLevel(const std::string& episode) {
  static const char* const firstLevels[EpisodeCount] = {
      Ep1::kStartCutScene,
      "data/levels/ep_2/shipwreck/shipwreck.xml",
      "data/levels/ep_3/start_cut_scene/start_cut_scene.xml",
      "data/levels/ep_4/start_cut_scene/start_cut_scene.xml",
      "data/levels/ep_5/boat/boat.xml",
      "data/levels/ep_6/start_cut_scene/start_cut_scene.xml",
      "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml",
  };
  for (int n = 1; n <= EpisodeCount; ++n)
    if (episode == "ep_" + std::to_string(n)) return firstLevels[n - 1];
  return firstLevels[0];
}

}  // namespace LevelPaths
