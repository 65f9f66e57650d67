/*
 * Runs the temple-doors search in stages. Each stage lays out a centred row of target icons.
 * Clicking a clickable door symbol that bears a target's name turns that icon to its found look
 * under a flash. Once the row is empty, UpdatePuzzle counts kStageDelay down and then starts the
 * next stage, which fades the found icons out. Every stage after the first also restarts the altar
 * flame's emitter and plays the fire sound. Past the last stage the board is solved, and clicks
 * that find no target are recorded as wrong clicks.
 */
#include "game/minigames/CAidsTempleDoorsBoard.h"

#include "framework/graphics/MersenneTwister.h"
#include "game/minigames/BoardGeometry.h"
#include "game/minigames/TempleDoorsNames.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNumbers.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>
#include <cstdio>

namespace {

// The two digits that end a symbol's name.
constexpr Voro::IntField kSymbolNumber{"symbol number", 0, 99, 0};

constexpr const char* kImages = "images/ep_5/aids_temple_doors_minigame/";
constexpr const char* kSymbol = "symbol_sub_";
constexpr int kSymbolCount = 24;
constexpr float kRowCentre = 512, kRowSpacing = 108;
constexpr float kIconFadeSpeed = 3.5f;
// Found icons go and new ones come this long after a stage starts, but the first.
constexpr float kStageFadeDelay = 1.2f;
constexpr float kFoundCrossFadeSpeed = 2.5f;
constexpr float kFoundImageDelay = 0.2f;
constexpr int kRowLayer = 10, kFlashLayer = 11;
// Farther than any point of the screen from any other.
constexpr float kNoCandidate = 1000;
constexpr int kEmitterStopped = 0, kEmitterRunning = 1, kEmitterLoopOnce = 2;

void PlayDoorSound(const char* name) {
  CMiniGameBoard::PlayBoardSound(std::string(TempleDoorsNames::kSounds) + name);
}

// Always two digits: the stem with 7 gives the stem followed by 07.
std::string NumberedName(const char* stem, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%.2i", stem, number);
  return text;
}

CDrawableObject* NewRowObject(const std::string& name, int layer) {
  auto* object = new CDrawableObject(kImages + name);
  object->SetRenderQueue(layer);
  object->SetClickable(false);
  return object;
}

}  // namespace

CAidsTempleDoorsBoard::CAidsTempleDoorsBoard(const std::string& levelPath)
    : CMiniGameBoard(levelPath, kLevelType) {}

// Stage 1 wants 5 targets, stage 4 wants 8, and every other stage wants 7.
int CAidsTempleDoorsBoard::TargetCount(int stage) { return stage == 1 ? 5 : stage == 4 ? 8 : 7; }

float CAidsTempleDoorsBoard::RowX(int count, int index) {
  // Centres count icons 108 pixels apart about x = 512: five icons stand at 296, 404, 512, 620 and
  // 728.
  return kRowCentre + kRowSpacing / 2 - count * kRowSpacing / 2 + kRowSpacing * index;
}

void CAidsTempleDoorsBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  StartNextStage();
  if (CDrawableObject* altar = FindObject(TempleDoorsNames::kFlame)) {
    // The flame's emitter no longer follows the object's visibility; it is stopped and set to loop
    // once, and each stage after the first restarts it.
    altar->SetEmitterFollowsVisibility(false);
    flame = altar->GetEmitter();
  }
  if (flame) {
    flame->SetState(kEmitterStopped);
    flame->SetLoopMode(kEmitterLoopOnce);
  }
}

void CAidsTempleDoorsBoard::StartNextStage() {
  for (CDrawableObject* icon : foundIcons) icon->FadeOut(kIconFadeSpeed, kStageFadeDelay, true);
  foundIcons.clear();
  // Found icons start fading before the stage check, so the last stage's icons also go when the
  // board is solved.
  if (++stage > kStages) {
    solved = true;
    return;
  }
  if (stage > 1 && flame) {
    flame->SetState(kEmitterRunning);
    flame->Restart();
    PlayDoorSound(TempleDoorsNames::kFire);
  }
  const int count = TargetCount(stage);
  for (int index = 0; index < count; ++index) {
    // A stage's targets differ; an earlier stage's may come again.
    std::string name;
    // Draws again until the name isn't among targetNames; found names were already erased from it,
    // so only this stage's draws are excluded.
    do {
      name = NumberedName(kSymbol, Voro::RandomInt(kSymbolCount) + 1);
    } while (std::find(targetNames.begin(), targetNames.end(), name) != targetNames.end());
    AddRowIcon(name, count, index);
  }
}

void CAidsTempleDoorsBoard::AddRowIcon(const std::string& name, int count, int index) {
  CDrawableObject* icon = NewRowObject(name, kRowLayer);
  icon->SetPosition(RowX(count, index), kRowY);
  icon->SetAlpha(0);
  // The first stage's icons fade in at once; later stages' icons wait 1.2 seconds, while the
  // previous found icons fade out.
  icon->FadeIn(kIconFadeSpeed, stage == 1 ? 0 : kStageFadeDelay, true);
  targetNames.push_back(name);
  targetIcons.push_back(icon);
  AddObject(icon);
}

void CAidsTempleDoorsBoard::UpdatePuzzle() {
  // stageTimer is above zero only while a finished row waits, so the step that crosses zero starts
  // the next stage once.
  if (stageTimer <= 0) return;
  stageTimer -= FixedUpdateStep;
  if (stageTimer <= 0) StartNextStage();
}

CDrawableObject* CAidsTempleDoorsBoard::DoorSymbolAt(int x, int y) {
  CDrawableObject* nearest = nullptr;
  // The starting distance exceeds any on-screen one, so the first symbol found under the point
  // always wins the first comparison.
  float nearestDistance = kNoCandidate;
  const Voro::Vector2 point{float(x), float(y)};
  // Among clickable symbols whose rect holds the point, the one with the centre nearest the click
  // is chosen, which settles overlapping symbols.
  for (CDrawableObject* object : scene.objects) {
    if (!object->IsClickable() || object->GetName().find(kSymbol) == std::string::npos) continue;
    if (!object->GetRect().Contains(x, y)) continue;
    const float distance = DistanceToCentre(point, object->GetPosition());
    if (distance < nearestDistance) {
      nearest = object;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void CAidsTempleDoorsBoard::MouseDown(int x, int y, int clicks) {
  if (solved || IsPenaltyRunning()) return;
  CDrawableObject* symbol = DoorSymbolAt(x, y);
  // A found target ends the click; a symbol that isn't a target plays the wrong sound, and any
  // click that finds no target, on a symbol or not, may count as a miss.
  if (symbol && FindTarget(symbol->GetName())) return;
  if (symbol) PlayDoorSound(TempleDoorsNames::kWrongClick);
  // Only single left clicks count as misses.
  if (clicks == 1) RecordWrongClick();
}

bool CAidsTempleDoorsBoard::FindTarget(const std::string& name) {
  // A matching name is erased at once, so clicking the same symbol again finds nothing.
  auto target = std::find(targetNames.begin(), targetNames.end(), name);
  if (target == targetNames.end()) return false;
  targetNames.erase(target);
  auto icon = std::find_if(targetIcons.begin(), targetIcons.end(),
                           [&](CDrawableObject* candidate) { return candidate->GetName() == name; });
  if (icon == targetIcons.end()) return false;
  FlashFoundIcon(*icon, name);
  targetIcons.erase(icon);
  // Finding the row's last icon arms the stage timer.
  if (targetIcons.empty()) stageTimer = kStageDelay;
  PlayDoorSound(TempleDoorsNames::kRightClick);
  return true;
}

// The icon turns to its found look under a short flash.
void CAidsTempleDoorsBoard::FlashFoundIcon(CDrawableObject* icon, const std::string& name) {
  // With the prefix cut off, "symbol_sub_07" changes to "symbol_07" after 0.2 seconds,
  // cross-fading at kFoundCrossFadeSpeed.
  icon->ChangeImage("symbol_" + name.substr(std::string(kSymbol).size()), kFoundImageDelay, false);
  icon->SetCrossFadeSpeed(kFoundCrossFadeSpeed);
  foundIcons.push_back(icon);
  // The name's last two characters are read as the flash's number, within 0 to 99; an empty result
  // gives 0.
  const int number = NumberInRange(name.substr(name.size() - 2), kSymbolNumber, levelPath).value_or(0);
  CDrawableObject* flash = NewRowObject(NumberedName("symbol_over_", number), kFlashLayer);
  const Voro::Vector2 centre = icon->GetPosition();
  flash->SetPosition(centre.x, centre.y);
  // The flash plays its scale animation at the icon's centre and hides itself when the animation
  // ends.
  flash->SetAnimation("data/animations/ep_5/aids_temple_doors_minigame/sybol_scale.anm", false, true);
  flash->SetHideOnAnimationEnd();
  AddObject(flash);
}
