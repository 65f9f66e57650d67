// The door rings: each ring ("circle_" in its name) stands turned out of true; the player
// turns it about its centre with the held mouse, and a ring let go close to upright clicks
// into place. With every ring upright the door shows, and 4.5 s later the level is passed.
// While "circle_01" is held or out of true, the light is off.
#pragma once

#include "game/minigames/BoardGeometry.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/minigames/InsertionSet.h"
#include "game/shell/LevelTypes.h"

#include <string>

class COpenDoorsBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeOpenDoors;
  static constexpr float kDefaultDeviation = 3.5f;

  explicit COpenDoorsBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

  void MouseDown(int x, int y, int clicks) override;
  void MouseDrag(int x, int y) override;
  void MouseUp(int x, int y) override;
  // Once solved no button does anything, the menu's included.
  void ButtonDepress(int id) override;

  const InsertionSet<CDrawableObject>& Rings() const { return rings; }
  CDrawableObject* DraggedRing() const { return draggedRing; }
  float Deviation() const { return deviation; }
  float LightLevel() const { return lightLevel; }
  float PressScale() const { return pressScale; }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void AutoSolve() override;
  void SolveByDeveloperKey() override;

 private:
  void HideListedObjects(const std::string& names);
  bool AreRingsAligned() const;
  void ShowDoorObjects();
  void UpdateLight();
  void UpdatePress();

  InsertionSet<CDrawableObject> rings;
  float deviation = kDefaultDeviation;
  CDrawableObject* draggedRing = nullptr;
  RingDrag drag;
  float lightLevel = 0;
  float pressScale = 1;
};
