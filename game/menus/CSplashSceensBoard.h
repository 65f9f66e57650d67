// The splash screens: the first level when the tuning asks for them. The logos
// "logos/logo_1", "logos/logo_2"... (up to the first number missing) show one after
// another, each uncovered from black, kept a while or until a click, and covered again;
// then the main menu comes.
#pragma once

#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/parts/LevelSounds.h"

#include <deque>
#include <string>

class CSplashSceensBoard : public CBaseBoard {
 public:
  explicit CSplashSceensBoard(const std::string& levelPath);

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void MouseDown(int x, int y, int clicks) override;
  int GetBoardType() override;

 private:
  void NextLogo();

  // Read first, right after the level's music: its ambient loops start.
  LevelSounds sounds{levelPath};
  // Not owned: the images belong to the application.
  std::deque<Voro::VoroImage*> logos;
  Voro::VoroImage* currentLogo = nullptr;
  // Opacity of the black cover over the logo, 0 to 1.
  float blackAlpha = 1.0f;
  bool clicked = false;
  // -1 uncovering, 1 covering.
  int direction = -1;
  // Seconds the current logo has been fully visible.
  float shownTime = 0;
};
