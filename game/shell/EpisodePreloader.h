// The work behind the episode loading screen: the new episode's images (with their hit
// masks) and mesh animations loaded one at a time, the progress they make, and where the
// screen goes when it is done.
#pragma once

#include <set>
#include <string>

class CGameApp;

class EpisodePreloader {
 public:
  // Scans the episode's animation folder when no animations are queued (a queue left by
  // an earlier screen is loaded first) and finds the episode's image list. Without one
  // nothing is loaded, not even the queued animations.
  EpisodePreloader(CGameApp* app, const std::string& episode);

  // One load: the next image, or, once every image is loaded, the last queued animation.
  void LoadOne();
  bool IsDone() const;
  bool HasNothingToLoad() const { return nothingToLoad; }
  // 0 to 1. Five animations weigh as much as one image; the image count starts at 1, so
  // the bar never starts empty, and a set with nothing to weigh is full.
  float Progress() const;

 private:
  CGameApp* app;
  std::set<std::string>::const_iterator nextImage, endOfImages;
  bool imagesDone = false;
  bool nothingToLoad = false;
  int imageCount = 0;
  int imagesLoaded = 1;
  int animationCount = 0;
  int animationsLoaded = 0;
};

// The level to open when loading is done. A screen opened by itself (from the level
// picker, or a level typed "episode_load_screen") has no target or itself as target: it
// would load again for ever, so it goes to the main menu instead, with a log line.
std::string EpisodeLoadDestination(const std::string& target, const std::string& screenPath);
