/*
 * Builds the pointers the board flies to a hint. The base sets the flight state at the start
 * point. The level-pass pointer wraps a CPassLevelHintController and copies the flight fields from
 * it after a pick and back to it before a highlight. MakeHintController uses the one installed
 * maker, or the level-pass pointer when none is set.
 */
#include "game/scene/hints/HintController.h"

#include "game/shell/GameGlobals.h"

namespace {

// A function-local static, so the setter and the factory share one maker that exists from first
// use.
HintControllerMaker& InstalledMaker() {
  static HintControllerMaker maker;
  return maker;
}

// The flight state both kinds of pointer carry, field by field.
template <typename From, typename To>
void CopyFlight(const From& from, To& to) {
  to.position = from.position;
  to.drawnPosition = from.drawnPosition;
  to.previousDrawnPosition = from.previousDrawnPosition;
  to.direction = from.direction;
  to.side = from.side;
  to.speed = from.speed;
  to.legTime = from.legTime;
  to.legDuration = from.legDuration;
  to.waypoints = from.waypoints;
}

}  // namespace

HintController::HintController(Voro::Vector2 start)
    : position(start), drawnPosition(start), previousDrawnPosition(start),
      speed(HintFlightSpeed()) {}

LevelPassHintPointer::LevelPassHintPointer(Voro::Vector2 start)
    : HintController(start), controller(start.x, start.y) {}

bool LevelPassHintPointer::PickCurrentHint() {
  const bool walkingRoute = controller.PickCurrentHint();
  // The wrapped controller lays out the waypoints, and the board reads them from this object, so
  // they are copied here after the pick.
  CopyFlight(controller, *this);
  return walkingRoute;
}

void LevelPassHintPointer::HighlightTarget() {
  // The board has moved the pointer since the pick, so the wrapped controller gets the current
  // flight state before it highlights.
  CopyFlight(*this, controller);
  controller.HighlightTarget();
}

void SetHintControllerMaker(HintControllerMaker maker) { InstalledMaker() = std::move(maker); }

std::unique_ptr<HintController> MakeHintController(Voro::Vector2 start) {
  if (!InstalledMaker()) return std::make_unique<LevelPassHintPointer>(start);
  return InstalledMaker()(start);
}
