// The symbol puzzle of the temple doors: a row of target symbols across the top, to be
// found among the symbols carved on the doors and clicked. Four stages of 5, 7, 7 and 8
// targets, a flame bursting as each later stage starts; wrong clicks count toward the
// wrong-click penalty.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

class MP_Emitter;

class CAidsTempleDoorsBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeTempleDoors;
  static constexpr int kStages = 4;
  // Seconds from the last target of a stage to the next stage.
  static constexpr float kStageDelay = 0.7f;
  static constexpr float kRowY = 124;

  explicit CAidsTempleDoorsBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;

  // The number of targets of a stage (1 to 4).
  static int TargetCount(int stage);
  // The centre x of a row icon.
  static float RowX(int count, int index);

  int Stage() const { return stage; }
  const std::vector<std::string>& TargetNames() const { return targetNames; }
  const std::vector<CDrawableObject*>& TargetIcons() const { return targetIcons; }
  const std::vector<CDrawableObject*>& FoundIcons() const { return foundIcons; }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawOverShade(Voro::Graphics* g) override { DrawPenaltyCursor(g); }

 private:
  void StartNextStage();
  void AddRowIcon(const std::string& name, int count, int index);
  // The clickable door symbol whose rectangle holds the point and whose centre is nearest.
  CDrawableObject* DoorSymbolAt(int x, int y);
  // False when no icon of the row is still sought under that name.
  bool FindTarget(const std::string& name);
  void FlashFoundIcon(CDrawableObject* icon, const std::string& name);

  int stage = 0;
  std::vector<std::string> targetNames;
  std::vector<CDrawableObject*> targetIcons;
  std::vector<CDrawableObject*> foundIcons;
  float stageTimer = -1;
  MP_Emitter* flame = nullptr;
};
