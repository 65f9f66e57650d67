// The archery puzzle: the bow and hand stand at the bottom of the screen and a beehive
// hangs in the scene. Holding the mouse in the aiming area draws the bow (the arrow slides
// back, the scene zooms in, the bow sways harder, and at full draw a tension sound swells);
// releasing shoots at the sight, an early release 75 pixels low. Three hits solve it.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/scene/parts/LevelSounds.h"
#include "game/shell/LevelTypes.h"

#include <string>

class CBowMiniGameBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeBow;
  static constexpr int kHitsToWin = 3;
  // Pixels below the sight where an arrow released before full draw lands.
  static constexpr float kEarlyReleaseDrop = 75;
  // Where the mouse draws, aims and shoots: far past the screen's right edge.
  static const Voro::Rect kAimArea;
  static const Voro::Rect kHiveArea;

  explicit CBowMiniGameBoard(const std::string& levelPath);
  ~CBowMiniGameBoard() override;

  void MouseDown(int x, int y, int clicks) override;
  void MouseUp(int x, int y) override;

  Voro::Vector2 Zoom() const { return zoom; }
  Voro::Vector2 Tension() const { return tension; }
  Voro::Vector2 SightPoint() const { return sightPoint; }
  Voro::Vector2 ShotTarget() const { return shotTarget; }
  bool IsArrowFlying() const { return arrowFlying; }
  bool IsFullyDrawn() const { return fullTension; }
  int Hits() const { return hits; }

 protected:
  void ReadLevel() override;
  // The camera follows the board's zoom even while paused.
  void UpdateBeforePause() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;

 private:
  bool IsMouseInAimArea() const;
  void UpdateZoom();
  void AdvanceSway();
  void UpdateAim();
  void UpdateTension(bool aimed);
  void UpdateTensionSound();
  void UpdateArrowFlight();
  void CountHit();
  void Shoot();

  LevelSounds sounds;
  Voro::VoroImage* sightImage = nullptr;
  float swayPhaseX = 0, swayPhaseY = 0;
  Voro::Vector2 bowHome, arrowHome;
  CDrawableObject* bowObject = nullptr;
  CDrawableObject* arrowObject = nullptr;
  CDrawableObject* beehiveObject = nullptr;
  Voro::Vector2 aimPoint;
  float swayAmplitude = 10;
  Voro::Vector2 zoom{1, 1};
  bool bowDrawn = false;
  bool fullTension = false;
  Voro::Vector2 tension;
  bool arrowFlying = false;
  Voro::Vector2 shotTarget;
  Voro::Vector2 sightPoint;
  int hits = 0;
  Voro::Vector2 shotStart;
  float tensionVolume = 1;
  int tensionSound = -1;
};
