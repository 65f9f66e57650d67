/*
 * Runs the fishing minigame as a loop of five states. Waiting counts down to a bite and Nibbling
 * dips the float; a click while it goes down hooks the fish. Hooked weighs rod bend, float pull
 * and line strain against the left button until the fish is lost or landed. Lost and Landed fade
 * the screen and call StartNextTry to wait again. Each landed fish raises a profile counter and
 * flies its picture to its place, and the count reaching kFishToCatch solves the board.
 * UpdateBeforePause moves the rod, wobble phase and reel volume; UpdatePuzzle runs the states and
 * places the float.
 */
#include "game/minigames/CFishingBoard.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNumbers.h"
#include "game/shell/names/Ep2Names.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr const char* kAnimations = "data/animations/ep_2/riverside/";
const std::string kRodDrop = std::string(kAnimations) + "fishing_rod_drop.anm";
const std::string kRodCatch = std::string(kAnimations) + "fishing_rod_catch.anm";
const std::string kRodBreak = std::string(kAnimations) + "fishing_rod_break.anm";
const std::string kFloatMotion = std::string(kAnimations) + "float_stay.anm";
constexpr const char* kReelSound = "sounds/ep_2/fishing_minigame/fishing_minigame_1";
constexpr const char* kLostSound = "sounds/ep_2/fishing_minigame/fishing_minigame_2";
constexpr const char* kCaughtFlag = "fishes_ep2_catching";
constexpr Voro::IntField kFishCaught{kCaughtFlag, 0, INT_MAX, 0};
constexpr float kScreenWidth = 1024, kScreenHeight = 768;
constexpr float kRodPivotX = 536, kRodPivotY = 701;
constexpr float kTwoPi = 6.28318530718f;
// Per update while holding, and while the button is up.
constexpr float kHoldBend = 0.3f, kHoldPull = 0.3f, kHoldStrain = 0.006f;
constexpr float kReleaseBend = 0.45f, kReleaseStrain = 0.02f, kReleaseDrift = 0.06f;
// Once nibbleTimer passes this, the float turns back.
constexpr float kNibbleLength = 2;
// Distance from the pull point at which the float counts as landed.
constexpr float kLandedWithin = 0.1f;
constexpr float kFishFlightSeconds = 0.5f;
constexpr int kFishFlightLayer = 100;

std::string FishName(int number) { return "raw_fish_" + std::to_string(number) + "_ep2"; }

}  // namespace

CFishingBoard::CFishingBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

// The reel sound loops, so it is stopped here; a negative handle is skipped.
CFishingBoard::~CFishingBoard() {
  if (reelSound >= 0) GameAppInstance->StopGameSound(reelSound);
}

// ---------------------------------------------------------------------------------------
// The level

void CFishingBoard::ReadLevel() {
  ReadBackgroundAndNextLevel();
  floatObject = FindObject("float");
  if (floatObject) {
    // Speed 0 keeps the float on its first frame until a nibble starts it.
    floatObject->SetAnimationSpeed(0);
    floatObject->SetFrameLooped(false);
    floatObject->SetSmooth(true);
    floatObject->smoothAnimation = true;
  }
  NewBiteTimer();
  rod = FindObject("fishing_rod");
  if (rod) {
    rod->SetAnimationSpeed(0);
    rod->SetFrame(0, false);
  }
  // Progress from earlier tries comes from the profile; without the flag the current value stays.
  fishCaught = Player()->GetNumberFlag(kFishCaught).value_or(fishCaught);
  RestoreDisabledObjects();
  floatMotion = std::make_unique<MeshAnimation>(kFloatMotion);
  DropTheRod();
  // Started looping once; UpdateReelVolume only changes its volume.
  reelSound = GameAppInstance->PlayGameSound(kReelSound, true, int(reelVolume), false);
}

// Three plus a random part, counted down by FixedUpdateStep in UpdateWaiting.
void CFishingBoard::NewBiteTimer() { biteTimer = Voro::RandomFloat(5) + 3; }

// The rod is lowered, then held.
void CFishingBoard::DropTheRod() {
  if (!rod) return;
  rod->PlayAnimation(kRodDrop, false, true, false);
  // UpdateRod maps bend to frames only while the catch animation plays, so the line stays hidden
  // during the drop.
  rod->SetNextAnimation(kRodCatch, false);
}

// Back on its first frame, still, running forward.
void CFishingBoard::StopTheFloat() {
  if (!floatObject) return;
  floatObject->SetFrame(0, false);
  floatObject->SetAnimationSpeed(0);
  // Turned forward again so the next nibble dips before it rises.
  if (floatObject->GetFrameDirection() < 0) floatObject->ReverseFrameAnimation();
}

// ---------------------------------------------------------------------------------------
// The update

// The rod, the line and the reel go on moving while a dialog is open.
void CFishingBoard::UpdateBeforePause() {
  if (!GameAppInstance->IsWindowActive()) return;
  wobblePhase += 3 * FixedUpdateStep;
  // Wrapped into one turn; the sine is unchanged.
  if (wobblePhase > kTwoPi) wobblePhase -= kTwoPi;
  UpdateReelVolume();
  UpdateRod();
}

void CFishingBoard::UpdateReelVolume() {
  const float change = 100 * FixedUpdateStep;
  // Rises while a hooked fish strains the line past 0.2 and falls otherwise, by 100 times the step
  // each update, never below 1.
  reelVolume = std::clamp(reelVolume + (state == Hooked && strain > 0.2f ? change : -change), 1.0f, 100.0f);
  if (reelSound >= 0) GameAppInstance->SetGameSoundVolume(reelSound, int(reelVolume));
}

// The held rod shows its bend by its frame; the line shows only with the rod held.
void CFishingBoard::UpdateRod() {
  if (!rod) return;
  if (!rod->HasAnimation()) rod->SetAnimation(kRodCatch, false, true);
  MeshAnimation* animation = rod->GetAnimation();
  if (PathsEqual(animation->GetPath(), kRodCatch)) {
    // kMinBend gives frame 0 and kMaxBend the last; with 11 frames a bend halfway between gives
    // frame 5.
    animation->SetFrame((bend - kMinBend) / (kMaxBend - kMinBend) * float(animation->GetFrameCount() - 1));
    lineAlpha += FixedUpdateStep;
  } else {
    lineAlpha = 0;
  }
  lineAlpha = std::clamp(lineAlpha, 0.0f, 1.0f);
  // Rotating the mesh by the bend about the pivot also moves vertex 0, which LineStart reads.
  animation->UpdateVerticesRotated(kRodPivotX, kRodPivotY, bend);
}

void CFishingBoard::UpdatePuzzle() {
  floatMotion->Update();
  UpdateDip();
  UpdateFades();
  switch (state) {
    case Waiting: UpdateWaiting(); break;
    case Nibbling: UpdateNibbling(); break;
    case Hooked: UpdateHooked(); break;
    case Lost: UpdateLost(); break;
    case Landed: UpdateLanded(); break;
  }
  UpdateWobble();
  PlaceTheFloat();
  bend = std::clamp(bend, kMinBend, kMaxBend);
}

// The line's end follows the float's dipping frames, a pixel per update at most.
void CFishingBoard::UpdateDip() {
  // Frame 0 puts the line's end 15 pixels above the float's point, and each frame lowers it by 3,
  // so frame 5 meets the point.
  const float target = floatObject ? float(floatObject->GetFrame() * 3 - 15) : -15;
  ApproachValue(&dip, target, 1);
}

void CFishingBoard::UpdateFades() {
  if (state != Lost) lostFade = std::max(lostFade - FixedUpdateStep, 0.0f);
  if (state != Landed) landedFade = std::max(landedFade - FixedUpdateStep, 0.0f);
}

void CFishingBoard::UpdateWaiting() {
  // Cleared every update so a hook starts with no time or clicks counted.
  reelTime = 0;
  clicks = 0;
  // Nothing on the hooked path resets the timer, so the first Waiting update after a try finds it
  // at zero or below and draws a fresh one instead of nibbling at once.
  if (biteTimer <= 0) {
    NewBiteTimer();
    return;
  }
  biteTimer -= FixedUpdateStep;
  if (biteTimer > 0) return;
  if (floatObject) floatObject->SetAnimationSpeed(1);
  state = Nibbling;
}

// Cleared only when a nibble ends unhooked: after a hooked fish the next nibble goes on
// from the value the timer had at the hook.
void CFishingBoard::UpdateNibbling() {
  nibbleTimer += FixedUpdateStep;
  if (!floatObject) return;
  // Reversed once the nibble has lasted long enough, so the float rises back.
  if (nibbleTimer > kNibbleLength && floatObject->GetFrameDirection() > 0) floatObject->ReverseFrameAnimation();
  // The nibble ends only when the float, unhooked, has run back to the end of its animation.
  if (floatObject->GetFrameDirection() > 0 || !floatObject->IsAnimationFinished()) return;
  state = Waiting;
  NewBiteTimer();
  nibbleTimer = 0;
  StopTheFloat();
}

void CFishingBoard::UpdateHooked() {
  reelTime += FixedUpdateStep;
  if (IsLeftButtonDown()) {
    bend += kHoldBend;
    MovePointTowards(&floatPoint, pullPoint.x, pullPoint.y, kHoldPull);
    strain += kHoldStrain;
  } else {
    bend -= kReleaseBend;
    strain -= kReleaseStrain;
    MovePointTowards(&floatPoint, restPoint.x, restPoint.y, kReleaseDrift);
  }
  strain = std::clamp(strain, 0.0f, 1.0f);
  bend = std::clamp(bend, kMinBend, kMaxBend);
  // Loss is tested before landing, so a full strain loses even with the float at the pull point.
  if (strain == 1 || reelTime >= kReelTimeLimit || clicks >= kClickLimit) {
    LoseTheFish();
  } else if ((floatPoint - pullPoint).Length() < kLandedWithin) {
    LandTheFish();
  }
}

void CFishingBoard::LoseTheFish() {
  GameAppInstance->PlayGameSound(kLostSound, false, 100, false);
  state = Lost;
  // While the break animation plays, UpdateRod keeps the line alpha at zero.
  if (rod) rod->SetAnimation(kRodBreak, false, true);
  if (floatObject) floatObject->FadeOut(3.5f, 0, true);
}

// One help text may open once the loss is plain, then the screen darkens and the next
// try begins.
void CFishingBoard::UpdateLost() {
  if (strain == 1) lineAlpha = std::max(lineAlpha - FixedUpdateStep, 0.0f);
  const bool outOfTime = reelTime >= kReelTimeLimit, outOfClicks = clicks >= kClickLimit;
  // Waits while the line still shows, unless a time or click limit caused the loss.
  if (!outOfTime && !outOfClicks && lineAlpha != 0) return;
  // The strain help shows once per board; limitHelpShown is cleared each try, so a limit help can
  // show again.
  if (!strainHelpShown && strain == 1) {
    strainHelpShown = true;
    ShowHelp(kStrainHelp);
  } else if (outOfTime && !limitHelpShown) {
    limitHelpShown = true;
    ShowHelp(kTimeHelp);
  } else if (outOfClicks && !limitHelpShown) {
    limitHelpShown = true;
    ShowHelp(kClicksHelp);
  }
  // UpdateFades leaves lostFade alone while Lost, so it only climbs here.
  lostFade = std::min(lostFade + FixedUpdateStep, 1.0f);
  if (lostFade < 1) return;
  reelTime = 0;
  clicks = 0;
  limitHelpShown = false;
  // The next try starts with the line fully shown.
  StartNextTry(1);
}

// The rod lowered again, the float back at rest.
void CFishingBoard::StartNextTry(float newLineAlpha) {
  DropTheRod();
  strain = 0;
  lineAlpha = newLineAlpha;
  state = Waiting;
  // The float goes back to rest, the rod straightens and strain clears; the bite timer is left as
  // it was.
  floatPoint = restPoint;
  bend = kMinBend;
  StopTheFloat();
}

void CFishingBoard::LandTheFish() {
  state = Landed;
  UserProfile* player = Player();
  player->IncrementFlag(kCaughtFlag);
  // Read back after the increment so fishCaught matches the profile.
  fishCaught = player->GetNumberFlag(kFishCaught).value_or(0);
  // Only counts from 1 to kFishToCatch fly, one fish object for each.
  if (fishCaught >= 1 && fishCaught <= kFishToCatch) FlyTheFish(fishCaught);
}

// The fish shows at its place while its picture flies there from the pull point, in half
// a second.
void CFishingBoard::FlyTheFish(int number) {
  const std::string name = FishName(number);
  Player()->ShowLevelObject(Ep2::kFishing, name, true, true, kFishFlightSeconds, 3);
  CDrawableObject* fish = FindObject(name);
  if (!fish) return;
  const Voro::Vector2 to = fish->GetPosition();
  // A copy built from the fish's image folder and name, drawn on layer kFishFlightLayer.
  fishFlight = new CDrawableObject(fish->GetImageFolder() + fish->GetName());
  fishFlight->SetPosition(pullPoint.x, pullPoint.y);
  fishFlight->SetRenderQueue(kFishFlightLayer);
  // Distance over the number of updates in half a second: 300 pixels with a step of 0.01 is 50
  // updates at 6 pixels each.
  const float perUpdate = (to - pullPoint).Length() / (kFishFlightSeconds / FixedUpdateStep);
  fishFlight->MoveTo(to.x, to.y, perUpdate, 0);
  AddObject(fishFlight);
}

void CFishingBoard::UpdateLanded() {
  if (fishFlight) {
    if (fishFlight->IsMoving()) return;
    // The copy is removed once it arrives; the shown fish stays.
    DeleteObject(fishFlight);
    fishFlight = nullptr;
  }
  // The last fish ends the game with no fade.
  if (fishCaught >= kFishToCatch) {
    solved = true;
    return;
  }
  landedFade = std::min(landedFade + FixedUpdateStep, 1.0f);
  // Line alpha starts at zero, so UpdateRod fades the line back in.
  if (landedFade >= 1) StartNextTry(0);
}

void CFishingBoard::UpdateWobble() {
  const bool hooked = state == Hooked;
  // Grows while nibbling or while a hooked fish runs free, shrinks when not hooked, and holds
  // while the button is down on a hooked fish.
  if (state == Nibbling || (hooked && !IsLeftButtonDown())) {
    wobbleAmplitude += 5 * FixedUpdateStep;
  } else if (!hooked) {
    wobbleAmplitude -= 20 * FixedUpdateStep;
  }
  wobbleAmplitude = std::clamp(wobbleAmplitude, 0.0f, 15.0f);
}

Voro::Vector2 CFishingBoard::FloatOffset() const {
  const Voro::Vector2 drift = floatMotion ? floatMotion->GetPosition() : Voro::Vector2(0, 0);
  // The drift is scaled by the screen size, and the wobble is added across; both the float and the
  // line's end use this offset.
  return Voro::Vector2(drift.x * kScreenWidth + std::sin(wobblePhase) * wobbleAmplitude, drift.y * kScreenHeight);
}

void CFishingBoard::PlaceTheFloat() {
  if (!floatObject) return;
  const Voro::Vector2 at = floatPoint + FloatOffset();
  floatObject->SetPosition(at.x, at.y);
  // The float fades with the line.
  floatObject->SetAlpha(lineAlpha * 255);
  floatObject->Show();
}

bool CFishingBoard::IsLeftButtonDown() { return GameAppInstance->widgetManager->IsLeftButtonDown(); }

// ---------------------------------------------------------------------------------------
// Input and drawing

void CFishingBoard::MouseDown(int x, int y, int count) {
  if (solved) return;
  if (state == Nibbling) {
    // Hooks only while the float is going down, not while it rises back.
    if (floatObject && floatObject->GetFrameDirection() > 0) state = Hooked;
  } else if (state == Hooked) {
    // Clicks while hooked count towards kClickLimit.
    ++clicks;
  }
}

Voro::Vector2 CFishingBoard::LineStart() const {
  const MeshAnimation* animation = rod ? rod->GetAnimation() : nullptr;
  // (0, 0) with no rod or animation.
  return animation ? animation->GetBufferVertex(0) : Voro::Vector2(0, 0);
}

Voro::Vector2 CFishingBoard::LineEnd() const { return floatPoint + FloatOffset() + Voro::Vector2(0, dip); }

// A black line that turns red under strain, from the rod's tip to the float.
void CFishingBoard::DrawPuzzle(Voro::Graphics* g) {
  // Strain 0.5 gives red 127; the alpha follows lineAlpha.
  g->SetColor(Voro::Color(int(std::min(strain * 255, 255.0f)), 0, 0, int(lineAlpha * 255)));
  const Voro::Vector2 from = LineStart(), to = LineEnd();
  g->DrawLine(int(from.x), int(from.y), int(to.x), int(to.y));
}

// The screen darkens after a loss and after a landed fish.
void CFishingBoard::DrawUnderShade(Voro::Graphics* g) {
  if (lostFade != 0) GetScreenFader()->DrawWithAlpha(g, lostFade * 255);
  if (landedFade != 0) GetScreenFader()->DrawWithAlpha(g, landedFade * 255);
}
