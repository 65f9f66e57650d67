/*
 * Runs the archery puzzle, where the mouse draws, aims and releases a bow at a beehive. Each
 * update first moves the zoom, then advances the sway phases, then recomputes aim, tension and
 * sight, and finally moves any arrow in flight. MouseDown and MouseUp only toggle bowDrawn and
 * trigger Shoot, and the per-update methods act on that flag. Shoot, UpdateArrowFlight and
 * CountHit share shotTarget: the sight point when the arrow is released decides both the sound and
 * whether the hit counts.
 */
#include "game/minigames/CBowMiniGameBoard.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/names/Ep7Names.h"

#include <cmath>

namespace {

constexpr const char* kSounds = "sounds/ep_7/bow_minigame/";
constexpr float kTwoPi = 6.2831853f;
constexpr float kZoomedIn = 1.3f;
constexpr float kZoomInStep = 0.01f, kZoomOutStep = 0.02f;
// The camera zooms about this point, which UpdateBeforePause pushes into the camera globals.
constexpr float kCameraAnchorX = 400, kCameraAnchorY = 161;
constexpr float kAimedSway = 40, kRestingSway = 10;
// The bow leans toward the aim by a fifth of its distance from the area's centre, at most 30.
constexpr float kLeanDivisor = 5, kMaxLean = 30;
constexpr float kSightSway = 40;
constexpr float kFullTension = 100;
constexpr float kTensionVolumeRate = 250;
constexpr float kArrowSpeed = 30.5f;
constexpr float kArrowFadeInSpeed = 3.5f;
constexpr int kHiddenCursor = 2;
const char* const kHiveImages[] = {"beehive_one_arrow", "beehive_two_arrows", "beehive_three_arrow"};

void PlayBowSound(const char* name) { CMiniGameBoard::PlayBoardSound(std::string(kSounds) + name); }

// The bow and the arrow stay where they are drawn whatever the camera does.
void KeepOffCamera(CDrawableObject* object, Voro::Vector2& home) {
  if (!object) return;
  home = object->GetPosition();
  object->followCameraZoom = false;
  object->followCameraPan = false;
}

}  // namespace

const Voro::Rect CBowMiniGameBoard::kAimArea(200, 0, 6050, 420);
const Voro::Rect CBowMiniGameBoard::kHiveArea(375, 145, 35, 45);

CBowMiniGameBoard::CBowMiniGameBoard(const std::string& levelPath)
    : CMiniGameBoard(levelPath, kLevelType), sounds(levelPath), aimPoint(float(MouseX), float(MouseY)) {
  AddPart(&sounds);
}

CBowMiniGameBoard::~CBowMiniGameBoard() {
  // The tension loop is started in ReadLevel and loops, so it must be stopped here or it would
  // outlive the board.
  if (tensionSound != -1) GameAppInstance->StopGameSound(tensionSound);
}

void CBowMiniGameBoard::ReadLevel() {
  ReadSceneZonesAndNextLevel();
  sightImage = GameAppInstance->GetImage("images/ep_7/bow_minigame/bow_sight", true, true);
  bowObject = FindObject("bow_and_hand");
  arrowObject = FindObject("arrow");
  beehiveObject = FindObject("beehive");
  StartLoopSound(Ep7::kBeesLoop, 0);
  KeepOffCamera(bowObject, bowHome);
  KeepOffCamera(arrowObject, arrowHome);
  // The loop plays for the whole level; UpdateTensionSound only raises and lowers its volume.
  tensionSound = GameAppInstance->PlayGameSound(std::string(kSounds) + "tension", true, 1, false);
}

void CBowMiniGameBoard::UpdateBeforePause() {
  CameraScaleX = zoom.x;
  CameraScaleY = zoom.y;
  CameraAnchorX = kCameraAnchorX;
  CameraAnchorY = kCameraAnchorY;
}

bool CBowMiniGameBoard::IsMouseInAimArea() const { return kAimArea.Contains(MouseX, MouseY); }

// Aim, sway and zoom go on after the win, until the level switches.
void CBowMiniGameBoard::UpdatePuzzle() {
  UpdateZoom();
  AdvanceSway();
  UpdateAim();
  UpdateArrowFlight();
}

void CBowMiniGameBoard::UpdateZoom() {
  // The scene stays zoomed for the whole flight, even after release. At 0.01 per step, zooming
  // from 1 to 1.3 takes 30 updates, and zooming back out at 0.02 takes 15.
  if (arrowFlying || (bowDrawn && IsMouseInAimArea())) {
    MovePointTowards(&zoom, kZoomedIn, kZoomedIn, kZoomInStep);
  } else {
    MovePointTowards(&zoom, 1, 1, kZoomOutStep);
  }
}

void CBowMiniGameBoard::AdvanceSway() {
  // X advances twice as fast as Y, so the sway traces a figure rather than a line. Each phase
  // restarts at 0 once it passes two pi.
  swayPhaseX = swayPhaseX > kTwoPi ? 0 : swayPhaseX + 2 * FixedUpdateStep;
  swayPhaseY = swayPhaseY > kTwoPi ? 0 : swayPhaseY + FixedUpdateStep;
}

void CBowMiniGameBoard::UpdateAim() {
  const bool inArea = IsMouseInAimArea();
  const bool aimed = bowDrawn && inArea;
  // Drawing and aiming widens the sway from 10 to 40, and it eases back when the bow is released
  // or the pointer leaves the area.
  ApproachValue(&swayAmplitude, aimed ? kAimedSway : kRestingSway, 1);
  const float areaRight = float(kAimArea.x + kAimArea.width), areaBottom = float(kAimArea.y + kAimArea.height);
  ApproachValue(&aimPoint.x, float(MouseX), 1);
  aimPoint.x = Clamp(aimPoint.x, float(kAimArea.x), areaRight);
  ApproachValue(&aimPoint.y, float(MouseY), 1);
  aimPoint.y = Clamp(aimPoint.y, float(kAimArea.y), areaBottom);
  // The area's centre is (3225, 210). For example, with the aim at (400, 100), the lean is
  // (400-3225)/5 = -565, clamped to -30, and (100-210)/5 = -22, before sway is added.
  const float centreX = kAimArea.x + kAimArea.width / 2.0f, centreY = kAimArea.y + kAimArea.height / 2.0f;
  const Voro::Vector2 offset(
      Clamp((aimPoint.x - centreX) / kLeanDivisor, -kMaxLean, kMaxLean) + swayAmplitude * std::sin(swayPhaseX),
      Clamp((aimPoint.y - centreY) / kLeanDivisor, -kMaxLean, kMaxLean) + swayAmplitude * std::sin(swayPhaseY));
  UpdateTension(aimed);
  if (bowObject) bowObject->SetPosition(bowHome.x + offset.x, bowHome.y + offset.y);
  if (arrowObject && !arrowFlying) {
    // Tension is added to the arrow only, so at full draw it sits up to 100 pixels back from the
    // bow along both axes.
    arrowObject->SetPosition(arrowHome.x + offset.x + tension.x, arrowHome.y + offset.y + tension.y);
  }
  if (inArea) GameAppInstance->SetCursor(kHiddenCursor);
  const float halfWidth = sightImage ? sightImage->GetWidth() * 0.5f : 0;
  const float halfHeight = sightImage ? sightImage->GetHeight() * 0.5f : 0;
  // The sight is offset from the aim by half the sight image, swings by up to 40 pixels and is
  // kept inside the aim area.
  sightPoint = Voro::Vector2(
      Clamp(kSightSway * std::sin(swayPhaseX) + aimPoint.x - halfWidth, float(kAimArea.x), areaRight),
      Clamp(kSightSway * std::sin(swayPhaseY) + aimPoint.y - halfHeight, float(kAimArea.y), areaBottom));
  UpdateTensionSound();
}

void CBowMiniGameBoard::UpdateTension(bool aimed) {
  if (aimed) {
    // The start sound plays only when drawing begins from fully relaxed.
    if (tension.x == 0 && tension.y == 0) PlayBowSound("start_tension");
    tension = Voro::Vector2(MinFloat(tension.x + 1, kFullTension), MinFloat(tension.y + 1, kFullTension));
  } else {
    tension = Voro::Vector2(MaxFloat(tension.x - 1, 0), MaxFloat(tension.y - 1, 0));
  }
  // Tension rises by 1 per aimed update, so full draw needs 100 consecutive updates of holding
  // inside the area.
  fullTension = tension.x >= kFullTension && tension.y >= kFullTension;
}

void CBowMiniGameBoard::UpdateTensionSound() {
  const float step = kTensionVolumeRate * FixedUpdateStep;
  // The volume moves 250 per second of fixed steps, so it swells from 1 to 100 in about 0.4
  // seconds of full draw and fades just as fast.
  tensionVolume = Clamp(tensionVolume + (fullTension ? step : -step), 1, 100);
  if (tensionSound != -1) GameAppInstance->SetGameSoundVolume(tensionSound, int(tensionVolume));
}

void CBowMiniGameBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  bowDrawn = true;
  // Full draw is cleared here and recomputed by UpdateTension on the next update.
  fullTension = false;
}

void CBowMiniGameBoard::MouseUp(int x, int y) {
  if (solved) return;
  bowDrawn = false;
  // A level without its arrow has nothing to shoot.
  if (arrowObject && !arrowFlying && IsMouseInAimArea() && arrowObject->GetAlpha() == 255) Shoot();
  fullTension = false;
}

void CBowMiniGameBoard::Shoot() {
  // Shoot reads fullTension before MouseUp clears it, so an early release is still detected.
  tension = Voro::Vector2(0, 0);
  shotTarget = sightPoint;
  arrowFlying = true;
  shotStart = arrowObject->GetPosition();
  if (!fullTension) shotTarget.y += kEarlyReleaseDrop;
  arrowObject->MoveTo(shotTarget.x + 0.05f * arrowObject->GetFrameWidth(),
                      shotTarget.y + 0.05f * arrowObject->GetFrameHeight(), kArrowSpeed, 0);
  // This uses the same hive test as CountHit, so the sound always matches whether the shot will
  // count.
  PlayBowSound(kHiveArea.Contains(int(shotTarget.x), int(shotTarget.y)) ? "shoot_right" : "shoot_wrong");
}

// The arrow shrinks from 1 to 0.1 on its way; once there it fades back onto the bow.
void CBowMiniGameBoard::UpdateArrowFlight() {
  if (!arrowFlying) return;
  if (arrowObject->IsMoving()) {
    const Voro::Vector2 target = arrowObject->GetMoveTarget();
    const float total = (target - shotStart).Length();
    const float left = (target - arrowObject->GetPosition()).Length();
    // For example, halfway along the path the scale is 0.5*0.9+0.1 = 0.55.
    arrowObject->SetScale(total > 0 ? left / total * 0.9f + 0.1f : 0.1f);
    return;
  }
  if (kHiveArea.Contains(int(shotTarget.x), int(shotTarget.y))) CountHit();
  arrowFlying = false;
  arrowObject->SetScale(1);
  // Alpha is zeroed before the fade, which keeps MouseUp from shooting until the fade-in
  // completes.
  arrowObject->SetAlpha(0);
  arrowObject->FadeIn(kArrowFadeInSpeed, 0, true);
  tension = Voro::Vector2(0, 0);
}

void CBowMiniGameBoard::CountHit() {
  ++hits;
  // Once solved, MouseDown and MouseUp ignore input, so further hits can only come from an arrow
  // already in flight.
  if (hits >= kHitsToWin) solved = true;
  if (!beehiveObject || hits > kHitsToWin) return;
  // The first three hits show one, two and then three arrows; hits beyond that leave the image as
  // it is.
  beehiveObject->ChangeImage(kHiveImages[hits - 1], 0, false);
  beehiveObject->PlayAnimation("data/animations/ep_7/itaka_coast/beehive_hit.anm", false, true, false);
}

void CBowMiniGameBoard::DrawPuzzle(Voro::Graphics* g) {
  if (!IsMouseInAimArea() || !sightImage) return;
  const int halfWidth = sightImage->GetWidth() / 2, halfHeight = sightImage->GetHeight() / 2;
  // The sight is drawn only while the pointer is inside the aim area, matching when the cursor is
  // hidden.
  g->DrawImage(sightImage, float(int(sightPoint.x) - halfWidth), float(int(sightPoint.y) - halfHeight));
}
