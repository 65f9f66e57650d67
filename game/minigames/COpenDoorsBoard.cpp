/*
 * Runs the door-ring puzzle. ReadLevel collects the scene objects with "circle_" in their names,
 * gives each a random start angle and hides the door. The mouse handlers turn one held ring at a
 * time. MouseUp snaps the ring to 0 when it is near upright, and once every ring is at exactly 0
 * it marks the board solved and shows the door. Each update drives the light from "circle_01", and
 * after solving it also shrinks the rings.
 */
#include "game/minigames/COpenDoorsBoard.h"

#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/GameTexts.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <vector>

namespace {

constexpr const char* kDoorObject = "helios_door_puzzle";
constexpr const char* kLightRing = "circle_01";
constexpr const char* kLight = "light_01";
constexpr const char* kSnapSound = "sounds/ep_3/open_doors_minigame/shelchok";
constexpr const char* kCompleteSound = "sounds/ep_3/open_doors_minigame/complete";
// The light switches fully within one update.
constexpr float kLightSpeed = 300;
constexpr float kPressDelay = 1.5f, kPressedScale = 0.96f, kPressSpeed = 0.15f;

// Degrees either side of upright in which a released ring snaps.
constexpr Voro::FloatField kDeviation{"deviation", 0, 360, COpenDoorsBoard::kDefaultDeviation};

bool IsRingName(const std::string& name) { return name.find("circle_") != std::string::npos; }

}  // namespace

void COpenDoorsBoard::ReadLevel() {
  if (std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath)) {
    if (const XmlAttribute* background = root->FindAttribute("background")) LoadSceneObjects(background->value);
    if (const XmlAttribute* next = root->FindAttribute("next_level")) nextLevel = next->value;
    ReadNumber(*root, kDeviation, deviation);
    if (const XmlAttribute* names = root->FindAttribute("objects_to_disable")) HideListedObjects(names->value);
  }
  for (CDrawableObject* object : scene.objects) {
    if (!IsRingName(object->GetName())) continue;
    object->SetAngle(RandomRingStartAngle());
    rings.insert(object);
  }
  // The door stays hidden until ShowDoorObjects, which also restores its alpha.
  for (CDrawableObject* door : FindObjectsByName(kDoorObject)) door->HideAfter(0);
}

void COpenDoorsBoard::HideListedObjects(const std::string& names) {
  std::vector<std::string> words;
  SplitBySpaces(names, words);
  for (const std::string& name : words)
    for (CDrawableObject* object : FindObjectsByName(name)) object->HideAfter(0);
}

bool COpenDoorsBoard::AreRingsAligned() const {
  for (CDrawableObject* ring : rings)
    if (ring->GetAngle() != 0) return false;
  return true;
}

void COpenDoorsBoard::ShowDoorObjects() {
  for (CDrawableObject* door : FindObjectsByName(kDoorObject)) {
    door->Show();
    door->SetAlpha(255);
  }
}

// ---------------------------------------------------------------------------------------
// The mouse

void COpenDoorsBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  CDrawableObject* object = ObjectAt(x, y, false);
  if (!object || !rings.contains(object)) return;
  draggedRing = object;
  // The unit vector from the ring's centre to the grab point and the angle at the grab are the
  // references TurnRingObject turns from.
  drag.direction = (Voro::Vector2(float(x), float(y)) - object->GetPosition()).Normalized();
  drag.lastSoundAngle = object->GetAngle();
}

void COpenDoorsBoard::MouseDrag(int x, int y) {
  if (!solved && draggedRing) TurnRingObject(draggedRing, drag, x, y);
}

void COpenDoorsBoard::MouseUp(int x, int y) {
  if (solved || !draggedRing) return;
  // The snap comes before the alignment check, so releasing the last ring near upright solves the
  // puzzle on that same release.
  if (IsNearUpright(draggedRing->GetAngle(), deviation)) {
    draggedRing->SetAngle(0);
    PlayBoardSound(kSnapSound);
  }
  draggedRing = nullptr;
  if (!AreRingsAligned()) return;
  PlayBoardSound(kCompleteSound);
  solved = true;
  ShowDoorObjects();
}

void COpenDoorsBoard::ButtonDepress(int id) {
  if (!solved) CMiniGameBoard::ButtonDepress(id);
}

// ---------------------------------------------------------------------------------------
// Solving

void COpenDoorsBoard::AutoSolve() {
  solved = true;
  for (CDrawableObject* ring : rings) ring->SetAngle(0);
  ShowDoorObjects();
  PlayBoardSound(kCompleteSound);
}

// The door stays shut and silent.
void COpenDoorsBoard::SolveByDeveloperKey() {
  solved = true;
  for (CDrawableObject* ring : rings) ring->SetAngle(0);
}

// ---------------------------------------------------------------------------------------
// The update

void COpenDoorsBoard::UpdatePuzzle() {
  UpdateLight();
  // The light follows circle_01 before and after solving; the press starts only once solved.
  if (solved) UpdatePress();
}

void COpenDoorsBoard::UpdateLight() {
  CDrawableObject* ring = FindObject(kLightRing);
  if (!ring) return;
  // A held ring counts as off even at angle 0, so grabbing circle_01 starts the light fading.
  const bool upright = ring != draggedRing && ring->GetAngle() == 0;
  const float change = kLightSpeed * FixedUpdateStep;
  // The level moves toward 1 while upright and toward 0 otherwise, clamped to 0..1; the light's
  // alpha is that level times 255.
  lightLevel = Clamp(lightLevel + (upright ? change : -change), 0, 1);
  if (CDrawableObject* light = FindObject(kLight)) {
    light->SetClickable(false);
    light->SetAlpha(lightLevel * 255);
  }
}

// The frame counts this update's step of the solved time after the board's own work.
void COpenDoorsBoard::UpdatePress() {
  if (solvedTimer + FixedUpdateStep <= kPressDelay) return;
  // The scale falls by 0.15 per second to a floor of 0.96; from 1 this takes about 0.27 s after
  // the 1.5 s delay.
  pressScale = MaxFloat(pressScale - kPressSpeed * FixedUpdateStep, kPressedScale);
  for (CDrawableObject* ring : rings) ring->SetScale(pressScale);
  if (CDrawableObject* light = FindObject(kLight)) light->SetScale(pressScale);
}
