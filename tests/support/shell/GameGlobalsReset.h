// Empties the game's global containers that images, data files and hints fill, and forgets
// the episode and the tuning's loading of whole episodes, so that one test's game leaves
// nothing to the next. Header-only: only suites that link the game shell
// use it.
#pragma once

#include "game/shell/GameGlobals.h"
#include "game/shell/PassLevelHints.h"

namespace test {

inline void resetGameGlobals() {
  HintReloadFrames.clear();
  ImageHitMasks.clear();
  HintList.clear();
  HintNamesByEpisode.clear();
  EpisodeImagePaths.clear();
  ItemDescriptions.clear();
  DefaultDisabledObjects.clear();
  AnimationPreloadQueue.clear();
  CurrentEpisode.clear();
  LoadAllResources = false;
}

}  // namespace test
