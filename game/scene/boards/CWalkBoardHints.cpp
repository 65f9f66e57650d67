// CWalkBoard: the hint request, the flight of the two pointers along the controller's
// waypoints, and the casual-mode sparkles.
#include "game/scene/boards/CWalkBoard.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/HintNames.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/PassLevelHints.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/UserProfile.h"
#include "platform/particles/MP_Emitter.h"

#include <cmath>

namespace {

// Start points of the two pointers, given to MakeHintController; the second starts 20 pixels right
// of and 4 below the first, so the two are apart from the first frame.
const Voro::Vector2 kFirstPointerStart(916, 680);
const Voro::Vector2 kSecondPointerStart(936, 684);
// On a new request both trails are moved here, away from where the last flight left them.
const Voro::Vector2 kOffScreen(-100, 900);
// Passed to the close-up's Close when the hint points to a level other than the one the close-up
// shows; the chest closes without it.
constexpr float kCloseForHintTime = 0.3f;
// The panel shows this many slots: a slot's place on screen, its index plus the panel's scroll,
// must stay within 0 to 5.
constexpr int kVisibleSlots = 6;
constexpr float kHintSlotSpeed = 6;
// Each per-pixel step of a trail advances its emitter by this many milliseconds.
constexpr float kTrailUpdateMs = 15;
constexpr const char* kLevelPassAnimation = "data/animations/level_pass_item.anm";

void MoveEmitter(MP_Emitter* emitter, Voro::Vector2 point) {
  if (emitter) emitter->Move(MP_Position{point.x, point.y, 0});
}

// The vector (length, 0) turned by the angle.
Voro::Vector2 Rotated(float length, float radians) {
  // For example, length 10 at π/2 gives about (0, 10).
  return Voro::Vector2(length * std::cos(radians), length * std::sin(radians));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The pointers' trails

void CWalkBoard::DrawHintParticles(Voro::Graphics* g) {
  for (MP_Emitter* emitter : helpEmitters)
    if (emitter) emitter->Render(1.0f);
}

// ---------------------------------------------------------------------------------------
// The request

void CWalkBoard::RequestHint() {
  // With no enabled hint nothing happens: no pointer flies and the button keeps its charge.
  if (!FindFirstEnabledHint()) return;
  for (MP_Emitter* emitter : helpEmitters) MoveEmitter(emitter, kOffScreen);
  // Making both controllers replaces any flight still under way.
  firstHint = MakeHintController(kFirstPointerStart);
  secondHint = MakeHintController(kSecondPointerStart);
  // Only the first controller's PickCurrentHint result decides the charge: on false the recharge
  // is used up, on true the button stays charged.
  const bool walkingRoute = firstHint->PickCurrentHint();
  secondHint->PickCurrentHint();
  CloseCloseUpForHint(firstHint.get());
  if (!walkingRoute) {
    hintRecharge.UseUp(hintButton.get());
  }
  CPassLevelBaseHint* hint = firstHint->GetCurrentHint();
  // A take hint with a text for this level only ends in a help line: both controllers are dropped,
  // so no pointer flies, though the recharge was already used up above.
  if (!hint || hint->type != HintTypeTake) return;
  const int text = firstHint->GetOnLevelOnlyText();
  // -1 means there is no such text, and the pointers fly as usual.
  if (text == -1) return;
  firstHint.reset();
  secondHint.reset();
  ShowHelpLineById(text, 0);
}

void CWalkBoard::CloseCloseUpForHint(HintController* controller) {
  CPassLevelBaseHint* hint = controller ? controller->GetCurrentHint() : nullptr;
  if (!hint) return;
  // A close-up showing the hint's own level stays open; one showing any other level closes.
  if (auto* closeUp = dynamic_cast<CloseUpOnScreen*>(manager->FindDialog(CGameApp::DialogCloseUp)))
    if (!PathsEqual(closeUp->GetLevelPath(), hint->level)) closeUp->Close(kCloseForHintTime);
  if (auto* chest = dynamic_cast<ChestOnScreen*>(manager->FindDialog(CGameApp::DialogChestCloseUp)))
    if (!PathsEqual(chest->GetLevelPath(), hint->level)) chest->Close();
}

bool CWalkBoard::IsUseHint(HintController* controller) {
  CPassLevelBaseHint* hint = controller ? controller->GetCurrentHint() : nullptr;
  return hint && hint->type == HintTypeUse;
}

// ---------------------------------------------------------------------------------------
// The flight

void CWalkBoard::UpdateHintFlight(int which) {
  // This runs before the controller check, so the level-pass animation plays to its end even after
  // both pointers have landed.
  if (levelPassItem) {
    levelPassItem->animation->Update();
    if (levelPassItem->animation->IsFinished()) levelPassItem.reset();
  }
  HintController* controller = Controller(which);
  if (!controller) return;
  // legTime measures time on the current leg; the sway and the wobble are computed from it.
  controller->legTime += FixedUpdateStep;
  // With its waypoints used up the pointer's flight ends here, on the update after its last
  // arrival.
  if (controller->waypoints.empty()) {
    EndHintFlight(which);
    return;
  }
  MP_Emitter* emitter = helpEmitters[which - 1];
  // The trail is switched to state 1 while its pointer flies; EndHintFlight sets state 2.
  if (emitter && emitter->GetState() != 1) emitter->SetState(1);
  // It runs before front() is read because it may rewrite or erase the front waypoint; it only
  // erases when two are left, so one always remains.
  AimAtItemSlot(controller);
  const Voro::Vector2 target = controller->waypoints.front();
  // A true return means the point reached the waypoint, and the next leg begins.
  if (MovePointTowards(&controller->position, target.x, target.y, controller->speed))
    ArriveAtWaypoint(which, controller);
  // The drawn position is taken after the move, and the trail is drawn from the last drawn
  // position to it.
  PlaceDrawnPosition(which, controller);
  DrawTrail(emitter, controller);
}

bool CWalkBoard::AreHintsAtRest() {
  return !firstHint && !secondHint && !levelPassItem &&
         AreStopped({helpEmitters[0], helpEmitters[1]}) && hintRecharge.IsAtRest(hintButton.get());
}

void CWalkBoard::EndHintFlight(int which) {
  MP_Emitter* emitter = helpEmitters[which - 1];
  // Only the first pointer highlights the hint's target before it is dropped; the second just
  // disappears.
  if (emitter) emitter->SetState(2);
  if (which == 1) {
    firstHint->HighlightTarget();
    firstHint.reset();
  } else {
    secondHint.reset();
  }
}

// On the leg to the item's slot the slot is where the panel shows the item, the panel
// scrolled so that the item is in view.
void CWalkBoard::AimAtItemSlot(HintController* controller) {
  // Only for a use-slot hint with exactly two waypoints left: the item's slot, then the zone.
  if (!controller->IsCurrentHintUseSlot() || controller->waypoints.size() != 2 || !profile) return;
  auto* hint = dynamic_cast<CPassLevelUseHint*>(controller->GetCurrentHint());
  if (!hint) return;
  inventory.slotSpeed = kHintSlotSpeed;
  const int index = profile->FindInventoryItem(hint->itemName);
  // An item the player no longer holds has no slot to fly to: the pointer goes straight
  // on to the zone and the panel keeps its scroll.
  if (index < 0) {
    controller->waypoints.erase(controller->waypoints.begin());
    return;
  }
  // The scroll is set so the item's slot lands in view. For index 8 at scroll 0: 8 ≥ 6, so the
  // scroll becomes 6 - 1 - 8 = -3 and the item shows in slot 5; both pointers slow to half speed
  // while the panel scrolls. For index 2 at scroll -4: -2 < 0, so the scroll becomes -2 and the
  // item shows in slot 0.
  if (index + inventory.scrollPosition >= kVisibleSlots) {
    inventory.scrollPosition = kVisibleSlots - 1 - index;
    for (HintController* flying : {firstHint.get(), secondHint.get()})
      if (flying) flying->speed = HintFlightSpeed() * 0.5f;
  } else if (index + inventory.scrollPosition < 0) {
    inventory.scrollPosition = -index;
  }
  // Rewritten on every update, so the pointer follows the slot while the panel scrolls.
  controller->waypoints.front() = InventorySlotPosition(index + inventory.scrollPosition, 0);
}

void CWalkBoard::ArriveAtWaypoint(int which, HintController* controller) {
  // Full speed again, undoing the halving used while the panel scrolled.
  controller->speed = HintFlightSpeed();
  controller->waypoints.erase(controller->waypoints.begin());
  controller->legTime = 0;
  if (!controller->waypoints.empty()) {
    const Voro::Vector2 toNext = controller->waypoints.front() - controller->position;
    // For example, 300 pixels at speed 3 gives a leg duration of 1, in the units legTime counts
    // in.
    controller->legDuration = toNext.Length() / (controller->speed * 100);
    controller->direction = toNext.Normalized();
    // The side flips on each leg, so successive arcs bow to alternate sides.
    controller->side = -controller->side;
  }
  // On each arrival of the first pointer on a use hint, a new level-pass animation starts,
  // replacing any still playing, and a particle ring bursts where the pointer is.
  if (which != 1 || !IsUseHint(controller)) return;
  auto* hint = static_cast<CPassLevelUseHint*>(controller->GetCurrentHint());
  levelPassItem = std::make_unique<LevelPassItem>();
  levelPassItem->itemName = hint->itemName;
  levelPassItem->animation = std::make_unique<MeshAnimation>(kLevelPassAnimation);
  levelPassItem->animation->SetLooped(false);
  SpawnParticles(controller->position.x, controller->position.y, "help_particles_ring", false);
}

// The two pointers sway to opposite sides of the path and wobble at different rates.
void CWalkBoard::PlaceDrawnPosition(int which, HintController* controller) {
  const float angle = ClampedAcos(controller->direction.y);
  // The sign is opposite for the two pointers, so they bow and wobble to opposite sides.
  const float sign = which == 1 ? -1.0f : 1.0f;
  Voro::Vector2 drawn = controller->position;
  // A leg of no length has no sway: the sine would be divided by zero.
  if (controller->legDuration > 0) {
    // The sine runs from 0 at the leg's start to its peak at mid-leg and back near 0 at its end,
    // scaled by the duration so longer legs arc wider: at legDuration 1 and legTime 0.5 it is
    // about 25 pixels.
    const float amplitude = std::sin(controller->legTime * 3.14f / controller->legDuration) *
                            controller->legDuration * 25;
    const Voro::Vector2 sway = Rotated(amplitude * controller->side * sign, angle);
    drawn = drawn + sway;
  }
  const float rate = which == 1 ? 25.0f : 30.0f;
  // A 12-pixel wobble at rate 25 for the first pointer and 30 for the second, with its sign
  // reversed from the sway.
  const Voro::Vector2 wobble = Rotated(std::sin(controller->legTime * rate) * 12 * -sign, angle);
  controller->drawnPosition = drawn + wobble;
}

// The emitter is stepped along every pixel of the way, so the trail has no gaps.
void CWalkBoard::DrawTrail(MP_Emitter* emitter, HintController* controller) {
  const Voro::Vector2 moved = controller->drawnPosition - controller->previousDrawnPosition;
  const float length = moved.Length();
  if (emitter && std::isfinite(length) && length > 0) {
    const Voro::Vector2 unit = moved.Normalized();
    // Positions are laid at whole pixels 1 to steps - 1: a move of 5.7 pixels gives steps 5 and
    // positions 1 to 4, and a move under 2 pixels adds none.
    const int steps = int(length);
    for (int i = 1; i < steps; ++i) {
      const Voro::Vector2 point(controller->previousDrawnPosition.x + unit.x * i,
                                controller->previousDrawnPosition.y + unit.y * i);
      emitter->SetPosition(MP_Position{point.x, point.y, 0});
      emitter->Update(kTrailUpdateMs);
    }
  }
  // Updated even when no emitter exists, so the next trail starts from the current position.
  controller->previousDrawnPosition = controller->drawnPosition;
}

// ---------------------------------------------------------------------------------------
// Casual-mode sparkles

void CWalkBoard::UpdateCasualSparkles() {
  if (!casual) return;
  // The timer stands still while the tutorial is showing or fading.
  if (tutorialAlpha == 0) sparkleTimer -= FixedUpdateStep;
  if (sparkleTimer > 0) return;
  // Reset to the interval, so one helper is shown each time the timer runs out.
  sparkleTimer = ZoneBlinkInterval;
  ShowNextCasualHelper();
}

void CWalkBoard::ShowNextCasualHelper() {
  // An open close-up takes the sparkle first, then an open chest, and only then the scene itself.
  if (auto* closeUp =
          dynamic_cast<CloseUpOnScreen*>(manager->FindDialog(CGameApp::DialogCloseUp))) {
    closeUp->ShowNextCasualHelper();
    return;
  }
  if (auto* chest =
          dynamic_cast<ChestOnScreen*>(manager->FindDialog(CGameApp::DialogChestCloseUp))) {
    chest->ShowNextCasualHelper();
    return;
  }
  if (auto place = scene.NextSparklePlace(sparkleIndex, onGroundItems, false))
    SpawnParticles(place->at.x, place->at.y, HintNames::CasualHelperEmitter, false);
}
