// CHOBoard: the search hint (what to point at, the two pointers' flight and what shows on
// arrival) and the casual-mode sparkles over zones and usable objects.
#include "game/scene/boards/CHOBoard.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/MersenneTwister.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/objects/InventoryFlyItem.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/HintNames.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/names/Ep1Names.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>

namespace {

// Start points of pointer 1 and pointer 2 (see RequestHint); each pointer's flight and sway begin
// from its own point.
const Voro::Vector2 kFirstPointerStart(916, 680);
const Voro::Vector2 kSecondPointerStart(936, 684);
// RequestHint moves both trail emitters here before a new flight; it lies outside the 1024×768
// area the boards lay their buttons out in.
const Voro::Vector2 kParkedEmitter(-100, 900);
// States this file gives the trail emitters: running while a pointer flies, and interrupted once
// it arrives. An interrupted emitter is only stepped, so its particles die out.
constexpr int kEmitterRunning = 1;
constexpr int kEmitterInterrupted = 2;

// A null emitter is accepted, so a board without trail emitters still flies its pointers. The z
// coordinate is always 0.
void MoveEmitter(MP_Emitter* emitter, const Voro::Vector2& point) {
  if (emitter) emitter->Move(MP_Position{point.x, point.y, 0});
}

// The vector (length, 0) turned by the angle (radians).
Voro::Vector2 Rotated(float length, float angle) {
  return Voro::Vector2(length * std::cos(angle), length * std::sin(angle));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Targets and pointers

Voro::Vector2 SearchHintTarget::GetPoint() const {
  // The first of object, zone and point that is set wins: an object's position, then a zone's help
  // position, then the raw point.
  if (object) return object->GetPosition();
  if (zone) return zone->GetHelpPos();
  return point;
}

// Empty means no object, no zone and the point at the origin. RequestHint then does nothing, and
// the hint is not used up.
bool SearchHintTarget::IsEmpty() const {
  return !object && !zone && !(point != Voro::Vector2(0, 0));
}

// Both pointers copy the same target and differ only in start and number. For a two-object hint
// the leg covers start→first object plus first→second object, e.g. 300 + 200 = 500. With a speed
// of 5 the duration is 500 / (5 × 100) = 1. It is measured against legTime, which grows by
// FixedUpdateStep per update.
SearchHintPointer::SearchHintPointer(const SearchHintTarget& target, const Voro::Vector2& start,
                                     int which)
    : SearchHintTarget(target),
      which(which),
      position(start),
      drawnPosition(start),
      previousDrawnPosition(start),
      aim(target.GetPoint()),
      speed(HintFlightSpeed()) {
  float length = (start - aim).Length();
  if (object && secondObject) {
    aim = object->GetPosition();
    length = (start - aim).Length() + (aim - secondObject->GetPosition()).Length();
  }
  legDuration = length / (speed * 100);
}

// Runs every update but acts only once the pointer sits exactly on the first object and still aims
// there. It then retargets the second object. Only pointer 1 pulses the first object, so the pulse
// plays once.
void SearchHintPointer::AdvanceToSecondObject() {
  if (!object || !secondObject) return;
  const Voro::Vector2 first = object->GetPosition();
  if (position != first || aim != first) return;
  aim = secondObject->GetPosition();
  if (which == 1) object->PlayAnimation(HintNames::PulseAnimation, false, true, false);
}

// ---------------------------------------------------------------------------------------
// Choosing what to point at

SearchHintTarget CHOBoard::ChooseSearchHintTarget() {
  // The default target is empty; it is returned when there is nothing to point at.
  SearchHintTarget chosen;
  // An open close-up takes precedence: the hint points at a spot the close-up names, and no board
  // item is considered.
  if (auto* closeUp = dynamic_cast<CloseUpOnScreen*>(
          manager ? manager->FindDialog(CGameApp::DialogCloseUp) : nullptr)) {
    chosen.point = closeUp->GetHintTargetPos();
    return chosen;
  }
  std::vector<SearchHintTarget> candidates;
  // One candidate per part still missing from each unfinished item.
  for (const HOItem& item : items) {
    if (item.complete) continue;
    for (const std::string& part : item.needParts)
      if (item.foundParts.count(part) == 0) GatherCandidates(item, part, candidates);
  }
  // The last candidate is never drawn: kept as the game has always chosen.
  if (candidates.size() >= 2) return candidates[Voro::RandomInt(int(candidates.size()) - 1)];
  if (candidates.size() == 1) return candidates.front();
  // With no candidates the target is empty, and RequestHint ignores it.
  return chosen;
}

void CHOBoard::GatherCandidates(const HOItem& item, const std::string& part,
                                std::vector<SearchHintTarget>& candidates) {
  SearchHintTarget target;
  // A part kept in a container zone points at that zone. If the zone can't be found, the part
  // gives no candidate.
  auto container = containerZones.find(part);
  if (container != containerZones.end()) {
    target.zone = FindZone(container->second);
    if (target.zone) candidates.push_back(target);
    return;
  }
  CDrawableObject* partObject = FindObject(part);
  // A part already flying to the list needs no hint.
  if (!partObject || IsFlyingToList(partObject)) return;
  target.object = partObject;
  if (!item.useObjects.empty()) {
    // A hidden part of an item with use objects points at the first use object instead, and also
    // at the second when there are exactly two. With more than two, the part gives no candidate.
    if (!partObject->IsVisible()) {
      if (item.useObjects.size() > 2) return;
      target.object = FindObject(item.useObjects.front());
      if (item.useObjects.size() == 2) target.secondObject = FindObject(item.useObjects[1]);
      if (!target.object) return;
    }
  } else if (CDrawableObject* cover = item.coverName.empty() ? nullptr : FindObject(item.coverName)) {
    // A part under a closed cover points at the cover with the cover flag set, which makes
    // ShowHintTarget blink it. An opened cover leaves the part itself as the target.
    if (!cover->IsOpened()) {
      target.object = cover;
      target.cover = true;
    }
  }
  candidates.push_back(target);
}

// ---------------------------------------------------------------------------------------
// The request and the flight

void CHOBoard::RequestHint() {
  const SearchHintTarget target = ChooseSearchHintTarget();
  if (target.IsEmpty()) return;
  // Any flight in progress is dropped. The recharge is used up only now that a target exists.
  hintPointers.clear();
  hintRecharge.UseUp(hintButton.get());
  // Pointer 1 shows the target on arrival; pointer 2 only flies.
  hintPointers.emplace_back(target, kFirstPointerStart, 1);
  hintPointers.emplace_back(target, kSecondPointerStart, 2);
  for (MP_Emitter* emitter : helpEmitters) MoveEmitter(emitter, kParkedEmitter);
}

void CHOBoard::UpdateSearchHintPointer(int which) {
  // which is 1 or 2 and indexes the emitter array directly, so it must stay within that array.
  MP_Emitter* emitter = helpEmitters[which - 1];
  auto pointer = std::find_if(hintPointers.begin(), hintPointers.end(),
                              [&](const SearchHintPointer& p) { return p.which == which; });
  if (pointer == hintPointers.end()) {
    // Its last particles run out.
    if (emitter && emitter->GetState() == kEmitterInterrupted) emitter->Update(HintFlightSpeed() * 15);
    return;
  }
  // Restarts an emitter left interrupted by an earlier flight.
  if (emitter && emitter->GetState() != kEmitterRunning) emitter->SetState(kEmitterRunning);
  pointer->legTime += FixedUpdateStep;
  MovePointTowards(&pointer->position, pointer->aim.x, pointer->aim.y, pointer->speed);
  pointer->AdvanceToSecondObject();
  pointer->previousDrawnPosition = pointer->drawnPosition;
  pointer->drawnPosition = pointer->position;
  // Arrival is decided by elapsed time, not distance: once legTime reaches legDuration, the
  // pointer stops wherever its straight motion has taken it.
  if (pointer->legTime < pointer->legDuration) {
    SwayPointer(*pointer);
    DrawTrail(emitter, *pointer);
    return;
  }
  // The emitter is interrupted rather than stopped, so the branch above for a missing pointer
  // keeps stepping its leftover particles.
  if (emitter) emitter->SetState(kEmitterInterrupted);
  if (which == 1) ShowHintTarget(*pointer);
  // Erasing invalidates the iterator, so nothing after this line may use pointer.
  hintPointers.erase(pointer);
}

// The two pointers swing out to either side of the straight path and back, wobbling.
void CHOBoard::SwayPointer(SearchHintPointer& pointer) {
  // s runs 0→1→0 over the leg. The swing is s times the smaller of duration×25×s and 100. With a
  // duration of 2 at mid-leg, s ≈ 1 and the swing is 50; with a duration of 8 it caps at 100. Only
  // drawnPosition is offset, so the real position keeps its straight path.
  const float s = std::sin(pointer.legTime * 3.14f / pointer.legDuration);
  const float sway = std::min(pointer.legDuration * 25 * s, 100.0f) * s;
  Voro::Vector2 direction = pointer.aim - pointer.position;
  const float length = direction.Length();
  if (length > 0) direction = Voro::Vector2(direction.x / length, direction.y / length);
  // The angle comes from the direction's y component alone. Both offsets are then (length·cos,
  // length·sin) of that angle.
  const float angle = ClampedAcos(direction.y);
  // Opposite signs put the two pointers on opposite sides. The different wobble rates keep their
  // 12-pixel wobbles out of step.
  const float side = pointer.which == 1 ? -1.0f : 1.0f;
  const float wobbleRate = pointer.which == 1 ? 25.0f : 30.0f;
  const Voro::Vector2 swing = Rotated(sway, angle);
  const Voro::Vector2 wobble = Rotated(std::sin(pointer.legTime * wobbleRate) * 12, angle);
  pointer.drawnPosition.x += side * swing.x - side * wobble.x;
  pointer.drawnPosition.y += side * swing.y - side * wobble.y;
}

// The emitter is stepped along the way the pointer moved, so the trail has no gaps.
void CHOBoard::DrawTrail(MP_Emitter* emitter, const SearchHintPointer& pointer) {
  if (!emitter) return;
  Voro::Vector2 step = pointer.drawnPosition - pointer.previousDrawnPosition;
  const float length = step.Length();
  // One emitter step per whole pixel. A 4.6-pixel move gives count 4: three in-between steps at 1,
  // 2 and 3 pixels, then the final move. Moves under 2 pixels have no in-between steps.
  const int count = int(length);
  if (length > 0) step = Voro::Vector2(step.x / length, step.y / length);
  for (int i = 1; i < count; ++i) {
    MoveEmitter(emitter, Voro::Vector2(pointer.previousDrawnPosition.x + step.x * i,
                                       pointer.previousDrawnPosition.y + step.y * i));
    emitter->Update(15);
  }
  MoveEmitter(emitter, pointer.drawnPosition);
}

void CHOBoard::ShowHintTarget(const SearchHintPointer& pointer) {
  // An object already on its way to the list gets no effect.
  if (pointer.object && IsFlyingToList(pointer.object)) return;
  // Two-object hints pulse the second object, since pointer 1 pulsed the first on the way. Cover
  // targets blink twice instead of pulsing.
  if (pointer.secondObject) {
    pointer.secondObject->PlayAnimation(HintNames::PulseAnimation, false, true, false);
  } else if (pointer.object) {
    if (pointer.cover)
      pointer.object->StartBlink(nullptr, 2);
    else
      pointer.object->PlayAnimation(HintNames::PulseAnimation, false, true, false);
  } else if (pointer.zone) {
    pointer.zone->StartHintBlink();
  } else if (pointer.point != Voro::Vector2(0, 0)) {
    if (auto* closeUp =
            dynamic_cast<CloseUpOnScreen*>(manager->FindDialog(CGameApp::DialogCloseUp)))
      closeUp->ShowHint();
  }
}

bool CHOBoard::HintAimsIntoCloseUp() {
  // Both pointers carry the same target, so the front one answers for the whole flight.
  return IsDialogOpen(CGameApp::DialogCloseUp) && !hintPointers.empty() &&
         hintPointers.front().point != Voro::Vector2(0, 0);
}

void CHOBoard::RenderHintEmitters() {
  for (MP_Emitter* emitter : helpEmitters)
    if (emitter) emitter->Render();
}

void CHOBoard::DrawSearchHintParticles(Voro::Graphics* g) {
  // Once both pointers are erased, nothing is rendered here, even while interrupted emitters are
  // still being stepped.
  if (!hintPointers.empty()) RenderHintEmitters();
}

// ---------------------------------------------------------------------------------------
// Casual-mode sparkles

void CHOBoard::UpdateSparkles() {
  // Sparkles run only in casual mode.
  if (!casual) return;
  sparkleTimer -= FixedUpdateStep;
  if (sparkleTimer > 0) return;
  // The timer restarts at the full interval rather than carrying over the overshoot.
  sparkleTimer = ZoneBlinkInterval;
  ShowNextCasualHelper();
}

void CHOBoard::ShowNextCasualHelper() {
  auto place = scene.NextSparklePlace(sparkleIndex, usableNames, false);
  // With no place to sparkle, this round is skipped and the timer has still restarted.
  if (!place) return;
  Voro::Vector2 at = place->at;
  // The arrows of the canopy lie mostly outside their picture's centre.
  const bool canopyArrows = place->name && *place->name == "arrows" &&
                            PathsEqual(levelPath, Ep1::kCanopyHidden);
  if (canopyArrows) at = Voro::Vector2(245, 370);
  SpawnParticles(at.x, at.y, HintNames::CasualHelperEmitter, false);
}
