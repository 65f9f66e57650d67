// The hint pointers that fly from the walk board's hint button to the next step of the
// story. A controller picks the hint and lays out the way there; the board flies the
// pointer along it, reading and writing the flight state below. The board makes its
// pointers through one maker: the level-pass hint controller by default, a scripted
// one in tests.
#pragma once

#include "framework/graphics/Rect.h"

#include "game/scene/hints/CPassLevelHintController.h"

#include <functional>
#include <memory>
#include <vector>

class HintController {
 public:
  // The pointer starts at that point, at the flight speed, on a leg of one second.
  explicit HintController(Voro::Vector2 start);
  virtual ~HintController() = default;
  HintController(const HintController&) = delete;
  HintController& operator=(const HintController&) = delete;

  // Picks the hint to show and lays out the waypoints. True when the hint's level is
  // neither the board's nor the open close-up's: the waypoints then walk the way there.
  virtual bool PickCurrentHint() = 0;
  // The hint being shown; null when none.
  virtual CPassLevelBaseHint* GetCurrentHint() = 0;
  // Whether the current hint is the use hint, whose waypoints pass the item's slot.
  virtual bool IsCurrentHintUseSlot() = 0;
  // The pointer arrived: the target lights up.
  virtual void HighlightTarget() = 0;
  // A take hint's text shown instead of the flight; -1 when none.
  virtual int GetOnLevelOnlyText() = 0;

  Voro::Vector2 position;
  Voro::Vector2 drawnPosition;
  Voro::Vector2 previousDrawnPosition;
  // Unit vector along the current leg.
  Voro::Vector2 direction;
  // +1 or -1: the side the pointer sways to on this leg.
  float side = 1;
  // Pixels per update.
  float speed;
  // Seconds since the current leg started, and how long it is meant to take.
  float legTime = 0;
  float legDuration = 1;
  // Still to visit, the next one first.
  std::vector<Voro::Vector2> waypoints;
};

// The level-pass hint controller as a pointer: its choice, its waypoints and its highlight,
// with the flight state handed over after the choice and back for the highlight.
class LevelPassHintPointer : public HintController {
 public:
  explicit LevelPassHintPointer(Voro::Vector2 start);

  bool PickCurrentHint() override;
  CPassLevelBaseHint* GetCurrentHint() override { return controller.GetCurrentHint(); }
  bool IsCurrentHintUseSlot() override { return controller.IsCurrentHintUseSlot(); }
  void HighlightTarget() override;
  int GetOnLevelOnlyText() override { return controller.GetOnLevelOnlyText(); }

 private:
  CPassLevelHintController controller;
};

using HintControllerMaker = std::function<std::unique_ptr<HintController>(Voro::Vector2 start)>;
// An empty maker brings back the level-pass hint controller.
void SetHintControllerMaker(HintControllerMaker maker);
std::unique_ptr<HintController> MakeHintController(Voro::Vector2 start);
