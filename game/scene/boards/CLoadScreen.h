// The loading screens: a background scene under a progress bar. `CLoadScreen` (level type 2)
// fills its bar as the image and animation caches grow; `CEpisodeLoadScreen` (level type
// 3) loads the new episode's pictures and animations itself and then opens the level that
// was asked for.
#pragma once

#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/parts/LevelSounds.h"
#include "game/shell/LevelTypes.h"

#include <memory>
#include <string>

class EpisodePreloader;

// What both screens share: no to-menu button and the three pieces of the bar.
class LoadScreenBoard : public CBaseBoard {
 public:
  explicit LoadScreenBoard(const std::string& levelPath);

  void AddedToManager(Voro::WidgetManager* manager) override { LoadScreenAddedToManager(manager); }

 protected:
  void LoadScreenAddedToManager(Voro::WidgetManager* manager);
  // The bar from x with the width the progress (0 to 1) gives of fullWidth.
  void DrawProgressBar(Voro::Graphics* g, int x, int y, float progress, int fullWidth);
  void LoadProgressImages();

  // Read first, right after the level's music: its ambient loops start.
  LevelSounds sounds{levelPath};

 private:
  Voro::VoroImage* progressLeft = nullptr;
  Voro::VoroImage* progressRight = nullptr;
  Voro::VoroImage* progressCenter = nullptr;
};

class CLoadScreen : public LoadScreenBoard {
 public:
  explicit CLoadScreen(const std::string& levelPath);

  void Draw(Voro::Graphics* g) override;
  int GetBoardType() override { return LevelTypeLoadScreen; }

  // How full the bar is: a cached animation weighs six images, 10011 images fill it.
  static float CacheProgress();
};

class CEpisodeLoadScreen : public LoadScreenBoard, public EpisodeLoadTarget {
 public:
  // At most this many loads between two drawn frames, so that the bar keeps moving.
  static constexpr int kMaxLoadsPerFrame = 10;

  explicit CEpisodeLoadScreen(const std::string& levelPath);
  ~CEpisodeLoadScreen() override;

  void SetTargetLevel(const std::string& path) override { target = path; }
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  int GetBoardType() override { return LevelTypeEpisodeLoadScreen; }

  float Progress() const;

 private:
  void LoadOneWhenAllowed();
  void LeaveWhenDone();

  std::string target;
  std::unique_ptr<EpisodePreloader> preloader;
  int loadsThisFrame = 0;
  int startTime = 0;
};
