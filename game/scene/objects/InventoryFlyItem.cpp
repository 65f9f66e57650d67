// The flights into the inventory, of found hidden objects and of plain pictures.
#include "game/scene/objects/InventoryFlyItem.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/MeshAnimation.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>

namespace {

constexpr const char* kCollectAnimation = "data/animations/collect.anm";
constexpr const char* kWrongUseAnimation = "data/animations/wrong_use.anm";
// A flown object fades to about this share of its alpha at the slot.
constexpr float kArrivalAlpha = 0.3f;
// Found objects grow no larger than this on their way to the list.
constexpr float kFoundItemSize = 50;
// A found object's speed grows by this times FixedUpdateStep each update, so it speeds up steadily
// from rest instead of moving at a fixed rate.
constexpr float kFoundItemAcceleration = 7;
// Taken from alpha once per update after landing: starting from 1, alpha reaches 0 after about 67
// updates.
constexpr float kFoundItemFadeStep = 0.015f;

// The object starts its collect animation: from then on the flight draws it.
void StartCollecting(CDrawableObject* object) {
  // With drawing suppressed, the object is drawn only through DrawDirect in the flight's Draw, and
  // it can no longer be clicked while in flight.
  object->SetAnimation(kCollectAnimation, false, true);
  object->SetClickable(false);
  object->SetDrawSuppressed(true);
}

float Distance(const Voro::Vector2& a, const Voro::Vector2& b) { return (b - a).Length(); }

}  // namespace

// A null animation falls through to the object's own finished flag; only one without frames counts
// as done at once.
bool IsObjectAnimationDone(const CDrawableObject* object) {
  const MeshAnimation* animation = object->GetAnimation();
  if (animation && animation->GetFrameCount() == 0) return true;
  return object->IsAnimationFinished();
}

// ---------------------------------------------------------------------------------------
// InventoryFlyItem

InventoryFlyItem::InventoryFlyItem(CDrawableObject* object, float targetX, float targetY,
                                   float delay, bool hideObject, bool pickUp)
    : hideObject(hideObject),
      pickUp(pickUp),
      target(targetX, targetY),
      startDelay(delay),
      object(object),
      name(object->GetName()) {
  // For an object flight imagePoint only mirrors the start; Move reads and writes the object's own
  // position instead.
  start = imagePoint = object->GetPosition();
  // With a delay, Update starts the collect animation when the delay runs out, and the flight
  // draws nothing until then.
  if (delay <= 0) StartCollectAnimation();
  // Fixed here even if the board later moves the target, so RemainingFraction measures against the
  // length of the first leg.
  distance = Distance(start, target);
  ownerItem = FindItemOfCollectPart(name);
}

InventoryFlyItem::InventoryFlyItem(Voro::VoroImage* image, float fromX, float fromY,
                                   float targetX, float targetY, float delay, bool hideObject,
                                   bool pickUp)
    : hideObject(hideObject),
      pickUp(pickUp),
      start(fromX, fromY),
      target(targetX, targetY),
      phase(1),
      imagePoint(fromX, fromY),
      startDelay(delay),
      image(image),
      name(image ? Voro::GetFileName(Voro::ToNarrow(image->GetFilePath()), true) : "") {
  distance = Distance(start, target);
  // A picked-up icon keeps phase 1 from the initializer and flies at once; only a refused icon
  // waits for its shake animation.
  if (pickUp) return;
  // An icon that is not taken shakes its head first.
  animation = std::make_unique<MeshAnimation>(kWrongUseAnimation);
  animation->SetLooped(false);
  phase = 0;
}

InventoryFlyItem::~InventoryFlyItem() = default;

void InventoryFlyItem::StartCollectAnimation() {
  if (object) StartCollecting(object);
}

bool InventoryFlyItem::Update() {
  if (startDelay > 0) {
    // The update that ends the delay only starts the collect animation; flying begins on the next
    // update.
    startDelay -= FixedUpdateStep;
    if (startDelay <= 0) StartCollectAnimation();
    return false;
  }
  // The phase may turn to 1 in this same update, so Move then runs at once without losing a step.
  if (phase == 0) UpdateStartAnimation();
  return phase == 1 && Move();
}

void InventoryFlyItem::UpdateStartAnimation() {
  if (object) {
    if (!IsObjectAnimationDone(object)) return;
    // The collect animation only shrinks the object away; any other leaves it where it ends.
    const MeshAnimation* running = object->GetAnimation();
    if (running && !PathsEqual(running->GetPath(), kCollectAnimation)) object->BakeAnimation();
    phase = 1;
    return;
  }
  if (animation) {
    animation->Update();
    // As for objects, an animation without frames counts as finished; resetting it makes DrawIcon
    // drop the shake transform.
    if (animation->GetFrameCount() != 0 && !animation->IsFinished()) return;
    animation.reset();
  }
  // With neither object nor animation, for example after ForgetObject, there is nothing to wait
  // for.
  phase = 1;
}

float InventoryFlyItem::RemainingFraction(const Voro::Vector2& from) const {
  // Guards the division. Example: a 200-pixel flight now 50 pixels from the target gives 0.25; a
  // target moved farther away can give more than 1.
  if (distance <= 0) return 0;
  return Distance(from, target) / distance;
}

bool InventoryFlyItem::Move() {
  // Speed grows linearly, by speedStep times FixedUpdateStep each update, so each step covers more
  // ground than the last.
  speed += speedStep * FixedUpdateStep;
  if (object) {
    Voro::Vector2 point = object->GetPosition();
    // Alpha comes from the position before this step's move; near the slot it is about 0.3 × 255 ≈
    // 77.
    object->SetAlpha((RemainingFraction(point) + kArrivalAlpha) * 255);
    // On arrival the object is hidden instead of being set onto the target point.
    if (MovePointTowards(&point, target.x, target.y, speed)) {
      object->HideAfter(0);
      return true;
    }
    object->SetPosition(point.x, point.y);
    return false;
  }
  if (image) {
    // Kept within 0..1 because DrawIcon multiplies by 255; before the first move alpha still holds
    // its initial 255, which DrawIcon's min caps at 1.
    alpha = std::clamp(RemainingFraction(imagePoint) + kArrivalAlpha, 0.0f, 1.0f);
    return MovePointTowards(&imagePoint, target.x, target.y, speed);
  }
  // With neither object nor image, for example after ForgetObject, the flight lands at once so the
  // board can drop it.
  return true;
}

void InventoryFlyItem::Draw(Voro::Graphics* g) {
  // Nothing is drawn during the start delay, because StartCollecting has not yet handed the
  // object's drawing to this flight.
  if (startDelay > 0) return;
  if (object) {
    object->DrawDirect(g);
  } else if (image) {
    DrawIcon(g);
  }
}

void InventoryFlyItem::DrawIcon(Voro::Graphics* g) {
  // The graphics translation is zeroed so imagePoint is used as given, and it is restored
  // afterwards.
  const float savedX = g->transX, savedY = g->transY;
  g->transX = g->transY = 0;
  g->SetSmoothing(true);
  g->SetDrawMode(0);
  g->SetColorizeImages(true);
  // An icon is opaque until it starts to fly.
  g->SetColor(Voro::Color(255, 255, 255, int(std::min(alpha, 1.0f) * 255)));
  Voro::Transform transform;
  Voro::Vector2 at = imagePoint;
  // While the shake runs, its scale and rotation apply about the image origin first, then its
  // offset shifts the point the image is translated to.
  if (animation) {
    const Voro::Vector2 scale = animation->GetScale();
    transform.Scale(scale.x, scale.y);
    transform.RotateDeg(animation->GetRotation());
    at = at + animation->GetPosition();
  }
  transform.Translate(at.x, at.y);
  g->DrawImageTransform(image, transform, 0, 0);
  g->transX = savedX;
  g->transY = savedY;
  g->SetColorizeImages(false);
}

void InventoryFlyItem::ForgetObject(const CDrawableObject* gone) {
  // Only a matching pointer is cleared; another flight's object is left alone.
  if (object == gone) object = nullptr;
}

// ---------------------------------------------------------------------------------------
// FoundItemFly

FoundItemFly::FoundItemFly(CDrawableObject* object, float toX, float toY)
    : target(toX, toY), object(object) {
  Begin(float(object->GetFrameWidth()), float(object->GetFrameHeight()));
}

FoundItemFly::FoundItemFly(Voro::VoroImage* image, float fromX, float fromY, float toX, float toY)
    : target(toX, toY) {
  // The new object is handed to the current board through AddObject; the flight keeps only a
  // pointer to it.
  object = new CDrawableObject(Voro::ToNarrow(image->GetFilePath()));
  object->SetPosition(fromX, fromY);
  CurrentBoard()->AddObject(object);
  Begin(float(image->GetWidth()), float(image->GetHeight()));
}

void FoundItemFly::Begin(float width, float height) {
  position = start = object->GetPosition();
  StartCollecting(object);
  distance = Distance(start, target);
  // Spawned as drawn by its owner, so this flight renders the particles in Draw until Update hands
  // them back to the board.
  emitter = CurrentBoard()->SpawnParticles(position.x, position.y, "ho_particles", true);
  const float size = std::max(width, height);
  // Only large objects shrink: a 100 × 80 image gives size 100 and endScale 0.5, while one of 40 ×
  // 30 keeps 1.
  if (size > kFoundItemSize) endScale = kFoundItemSize / size;
}

bool FoundItemFly::Update() {
  if (state == 0) {
    // A missing object skips the wait.
    if (!object || IsObjectAnimationDone(object)) state = 1;
  } else if (state == 1) {
    if (Move()) {
      state = 2;
      if (emitter) emitter->SetState(2);
    }
  } else if (Fade()) {
    // After the fade the board draws the emitter again, so particles that are still alive outlive
    // this flight.
    if (emitter) CurrentBoard()->SetParticlesDrawnByOwner(emitter, false);
    return true;
  }
  // The emitter follows the position in every state, fading included.
  if (emitter) emitter->Move(MP_Position{position.x, position.y, 0});
  return false;
}

bool FoundItemFly::Move() {
  speed += kFoundItemAcceleration * FixedUpdateStep;
  if (MovePointTowards(&position, target.x, target.y, speed)) return true;
  // Example: with endScale 0.5 and half the way left, fraction is 0.5 and scale is 0.75. The
  // arrival step returns before this, so the scale from the step before stays.
  const float fraction = distance > 0 ? Distance(position, target) / distance : 0;
  scale = endScale + fraction * (1 - endScale);
  if (object) {
    object->SetPosition(position.x, position.y);
    object->SetScale(scale);
  }
  return false;
}

bool FoundItemFly::Fade() {
  // Alpha starts at 1 and drops by kFoundItemFadeStep each update, clamped so it never goes below
  // 0.
  alpha = std::clamp(alpha - kFoundItemFadeStep, 0.0f, 1.0f);
  if (object) object->SetAlpha(alpha * 255);
  if (alpha > 0) return false;
  if (object) object->HideAfter(0);
  return true;
}

void FoundItemFly::Draw(Voro::Graphics* g) {
  if (object) object->DrawDirect(g);
  if (emitter) emitter->Render(1.0f);
}
