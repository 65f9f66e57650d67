// The hint button's pointer: turns the hint of the moment into a target the player can
// follow. A hint whose step is done on the board or in the open close-up is copied and
// aimed at; a hint for another level becomes a walking hint towards the transfer zone of
// this scene that leads there, as the story's routes say. The walk board flies
// the pointer along the waypoints and, at the end, asks for the target's highlight.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/shell/PassLevelHints.h"

#include <string>
#include <vector>

class CDrawableObject;
class CTransfertZone;

// What the hint controller looks up in an open close-up (dialog 2, or the chest as
// dialog 7). The close-up dialogs implement it; a dialog that does not counts as no
// close-up.
class HintCloseUp {
 public:
  virtual ~HintCloseUp() = default;
  virtual std::string GetLevelPath() = 0;
  virtual CTransfertZone* FindZone(const std::string& name) = 0;
  // Each object once for every entry of the list that names it, in list order.
  virtual std::vector<CDrawableObject*> FindObjectsByNames(
      const std::vector<std::string>& names) = 0;
};

class CPassLevelHintController {
 public:
  static constexpr const char* kGeneratedWalkHintName = "generated_walk_hint";

  CPassLevelHintController(float startX, float startY);
  CPassLevelHintController(const CPassLevelHintController&) = delete;
  CPassLevelHintController& operator=(const CPassLevelHintController&) = delete;

  // Chooses the current hint and lays out the waypoints. True when a walking hint was
  // made; false when there is no hint or its step is here.
  bool PickCurrentHint();
  void GenerateWalkHint(const std::string& hintLevel);
  void ApplyDistilleryCase();
  void ComputeTargetPoint();
  // The flight is over: the target lights up.
  void HighlightTarget();
  // The current take hint's help-line text id; -1 for any other hint or none.
  int GetOnLevelOnlyText();
  CPassLevelBaseHint* GetCurrentHint() { return currentHint; }
  bool IsCurrentHintUseSlot() { return currentHint == &useSlot; }

  // The flight, read and written by the walk board.
  Voro::Vector2 position;
  Voro::Vector2 drawnPosition;
  Voro::Vector2 previousDrawnPosition;
  Voro::Vector2 direction{1, 0};
  float side = 1;
  float speed;
  float legTime = 0;
  float legDuration = 1;
  std::vector<Voro::Vector2> waypoints;

  // Working copies of the hint shown; the list's records are never changed.
  CPassLevelUseHint useSlot;
  CPassLevelMoveHint moveSlot;
  CPassLevelTakeHint takeSlot;

 private:
  // An open close-up with its widget position, the offset of its targets on screen.
  struct CloseUp {
    HintCloseUp* view = nullptr;
    Voro::Vector2 offset;
  };
  // Dialog 2, or with chestToo dialog 7 when dialog 2 is not open.
  static CloseUp FindOpenCloseUp(bool chestToo);
  static std::string BoardLevel();
  static CTransfertZone* FindBoardZone(const std::string& name);
  // The hint's level is the board's or, failing that, the open close-up's.
  static bool IsStepHere(const std::string& hintLevel);
  void CopyIntoSlot(const CPassLevelBaseHint& hint);
  void AddUseWaypoints();
  void AddMoveWaypoints();
  void AddTakeWaypoints();
  // The take hint's objects of those names, on the board or in the open close-up (whose
  // position is then the offset).
  std::vector<CDrawableObject*> FindTakeObjects(const std::vector<std::string>& names,
                                                Voro::Vector2* offset = nullptr);
  void AimAtFirstWaypoint();
  CTransfertZone* FindMoveHintZone();
  CTransfertZone* FindUseHintZone();
  void HighlightTakeTarget();

  CPassLevelBaseHint* currentHint = nullptr;
};

