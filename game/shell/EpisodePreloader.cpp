/*
 * Loads an episode's images and then its queued mesh animations, one item per LoadOne call, and
 * weighs both into a progress share. The images come from EpisodeImagePaths and the animations
 * from the shared AnimationPreloadQueue.
 */
#include "game/shell/EpisodePreloader.h"

#include "engine/KLog.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/MeshAnimation.h"

#include <algorithm>

namespace {

constexpr int kAnimationsPerImage = 5;

}  // namespace

EpisodePreloader::EpisodePreloader(CGameApp* app, const std::string& episode) : app(app) {
  if (AnimationPreloadQueue.empty()) app->ScanAnimations("data/animations/" + episode, true);
  // Counted after the scan, so Progress weighs every queued animation, including those left by an
  // earlier screen.
  animationCount = int(AnimationPreloadQueue.size());
  auto images = EpisodeImagePaths.find(episode);
  if (images == EpisodeImagePaths.end()) {
    imagesDone = nothingToLoad = true;
    AnimationPreloadQueue.clear();
    return;
  }
  nextImage = images->second.begin();
  endOfImages = images->second.end();
  imageCount = int(images->second.size());
  imagesDone = nextImage == endOfImages;
}

void EpisodePreloader::LoadOne() {
  if (nothingToLoad) return;
  if (imagesDone) {
    if (AnimationPreloadQueue.empty()) return;
    // Made and dropped at once: the cache keeps it, and the compiled twin is written.
    { MeshAnimation animation(AnimationPreloadQueue.back()); }
    // Taken from the back, so the queue is loaded in reverse order.
    AnimationPreloadQueue.pop_back();
    ++animationsLoaded;
    return;
  }
  // A picture that cannot be loaded counts all the same: the placeholder stands in.
  app->GetImage(*nextImage, true, true);
  ++nextImage;
  ++imagesLoaded;
  imagesDone = nextImage == endOfImages;
}

bool EpisodePreloader::IsDone() const { return imagesDone && AnimationPreloadQueue.empty(); }

float EpisodePreloader::Progress() const {
  // Integer division: 12 animations weigh 2 images, and 4 loaded ones weigh none. With 3 images
  // the total is 5; loaded starts at 1 (0.2) and ends at 2 + 4 = 6, which the clamp holds to 1.
  const float loaded = float(animationsLoaded / kAnimationsPerImage + imagesLoaded);
  const float total = float(animationCount / kAnimationsPerImage + imageCount);
  // No images and fewer than five animations give a total of 0, which reads as full instead of
  // being divided by.
  if (total <= 0) return 1;
  return std::clamp(loaded / total, 0.0f, 1.0f);
}

std::string EpisodeLoadDestination(const std::string& target, const std::string& screenPath) {
  if (!target.empty() && !PathsEqual(target, screenPath)) return target;
  engineLog("Episode loading screen without a level to load (\"%s\"): going to the main menu",
            target.c_str());
  return LevelPaths::MainMenu;
}
