/*
 * The ordinary close-up: it is built from its level file, then the active player's saved changes
 * are replayed onto it, then its frame, zones, chips game and level-specific steps are set up, in
 * that order. Each update either counts down a scheduled close, waits out a blocking animation,
 * steps the open or close transition, or tracks the hover. Clicks go to zones first, then to
 * objects. An object can be dug away, taken, pushed, opened or, in chips mode, moved as a chip.
 * Lasting changes go through the profile rather than straight to the scene.
 */
#include "game/closeups/CIncreaseDialog.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/SharedNames.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep1Names.h"
#include "game/shell/names/Ep2Names.h"
#include "game/shell/names/Ep5Names.h"

namespace {

constexpr int kDisabledCursor = 1;
constexpr int kHandCursor = 9;
constexpr int kCheatKey = 10;  // F1
constexpr float kPushDistance = 60.0f;
constexpr float kPushSpeed = 2.5f;
constexpr float kCloseAfterLastFound = 2.2f;

void PlaySound(const std::string& path) { GameAppInstance->PlayGameSound(path, false, 100, false); }

UserProfile* ActivePlayer() { return GameAppInstance->GetActiveProfile(); }


}  // namespace

CIncreaseDialog::CIncreaseDialog(const std::string& levelPath, bool fromHiddenObjectBoard)
    : CCloseUpDialog(levelPath, CGameApp::DialogCloseUp, fromHiddenObjectBoard) {
  // The scene has to exist before ApplySavedState can replay the profile's hides, moves and zone
  // changes onto its objects.
  ReadLevelXml();
  ApplySavedState();
  LoadFrame();
  BindZones();
  SetUpChipsGame();
  RunLevelSteps();
}

// The close-ups whose level-specific steps run when they open, first match only.
void CIncreaseDialog::RunLevelSteps() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  if (PathsEqual(levelPath, Ep1::kNearTent)) {
    // Emptying moveRect makes Wanders false, so objects named "_move" can no longer be pushed.
    if (player->GetFlag(Ep1::kKeepTentObjects) == "yes") ClearMoveInRect();
  } else if (PathsEqual(levelPath, Ep5::kHimeraCloseUp)) {
    player->SetFlag(Ep5::kHimeraShown, "yes");
    // Each task is added only if it has not been added before, so opening this close-up again adds
    // no duplicates.
    for (int task : {3751, 3752})
      if (!player->WasTaskAdded(task)) player->AddTask(task, -1);
  } else if (PathsEqual(levelPath, Ep2::kSpices)) {
    for (const char* icon : {"pepper_icon", "garlic_icon", "salt_icon", "basil_icon"})
      if (CDrawableObject* object = FindObject(icon)) object->StartBlink(nullptr, 3);
  }
}

CIncreaseDialog::~CIncreaseDialog() {
  RecordOpenedObjects();
  if (chipsMode) StoreChipsSkipTime();
}

// ---------------------------------------------------------------------------------------
// Closing and blocking

void CIncreaseDialog::Close(float delay) {
  if (closing) return;
  if (delay != 0) {
    closeScheduled = true;
    closeDelay = delay;
    return;
  }
  if (blockingObject) {
    closeAfterBlocking = true;
    return;
  }
  TakeSnapshot();
  transitionTime = 0;
  closing = true;
}

void CIncreaseDialog::PlayBlockingAnimation(const std::string& name) {
  blockingObject = FindObject(name);
  if (!blockingObject) return;
  blockingObject->Show();
  blockingObject->SetAnimationLooped(false);
  blockingObject->SetFrameLooped(true);
}

bool CIncreaseDialog::IsInputWaiting() { return blockingObject || CCloseUpDialog::IsInputWaiting(); }

// ---------------------------------------------------------------------------------------
// Per update

void CIncreaseDialog::Update() {
  Dialog::Update();
  MarkDirty();
  if (!GameAppInstance->IsWindowActive()) return;
  // On the update where a scheduled close fires, the rest of the update is skipped, because the
  // closing transition has just begun.
  if (!UpdateScheduledClose()) return;
  scene.UpdateParticles();
  // A blocking animation takes precedence, so neither the transition nor the hover cursors advance
  // while it plays.
  if (blockingObject) {
    UpdateBlockingObject();
  } else if (InTransition()) {
    StepTransition();
  } else {
    if (chipsMode) {
      UpdateSkipWait();
      UpdateChipHoverCursor();
    }
    UpdateHoverCursor();
  }
  UpdateZones();
  UpdateObjects();
  UpdateRepick();
  if (hoveredObject && (hoveredObject->HasOpenedImage() || hoveredObject->HasOpenedAnimation()))
    GameAppInstance->SetCursor(kHandCursor);
  // This check runs last so that its disabled cursor overrides the hand set just above, and so
  // that no stale hover survives the wait.
  if (IsInputWaiting()) {
    hoveredObject = nullptr;
    hoveredZone = nullptr;
    GameAppInstance->SetCursor(kDisabledCursor);
  }
}

bool CIncreaseDialog::UpdateScheduledClose() {
  if (!closeScheduled) return true;
  // With a delay of 2.2, the countdown fires on the first update after the summed steps reach 2.2.
  // It returns false on that update only.
  closeDelay -= FixedUpdateStep;
  if (closeDelay > 0) return true;
  closeScheduled = false;
  Close(0);
  return false;
}

void CIncreaseDialog::UpdateBlockingObject() {
  GameAppInstance->SetCursor(kDisabledCursor);
  // The disabled cursor is set again on every update until the animation ends; the object is then
  // hidden and released.
  if (!blockingObject->IsAnimationFinished()) return;
  blockingObject->HideAfter(0);
  blockingObject = nullptr;
  if (!closeAfterBlocking) return;
  closeAfterBlocking = false;
  Close(0);
}

// ---------------------------------------------------------------------------------------
// Drawing

void CIncreaseDialog::Draw(Voro::Graphics* g) {
  // While opening or closing, only the zoomed snapshot is drawn. The buttons are made visible only
  // once the dialog is fully open.
  if (InTransition()) {
    DrawTransition(g);
    return;
  }
  if (chipsMode) skipButton->SetVisible(true);
  closeButton->SetVisible(true);
  QueueOverlay(0);
  Voro::ParticleGraphicsScope particles(g);
  DrawScene(g);
  DrawSkipBack(g);
  scene.RenderParticles();
  DrawZoneOutlines(g);
}

void CIncreaseDialog::DrawOverlay(Voro::Graphics* g) {
  DrawSkipOverlay(g);
  DrawBoardOverlays(g);
}

// ---------------------------------------------------------------------------------------
// Input

void CIncreaseDialog::KeyDown(int key) {
  // The cheat key acts as the skip button, which does something only in chips mode.
  if (CheatMode && key == kCheatKey) ButtonDepress(kSkipButtonId);
}

void CIncreaseDialog::MouseMove(int px, int py) {
  repickTime = 0;
  hoveredObject = PickObject(px, py);
  hoveredZone = PickZone();
}

void CIncreaseDialog::ButtonDepress(int buttonId) {
  PlaySound(SharedNames::ButtonClickSound);
  if (buttonId == kSkipButtonId && chipsMode) CompleteChipsGame();
  if (buttonId == kCloseButtonId) Close(0);
}

void CIncreaseDialog::MouseDown(int px, int py, int clicks) {
  // Only single and double clicks count. A click outside the dialog's own width and height closes
  // it.
  if (IsInputWaiting() || (clicks != 1 && clicks != 2)) return;
  if (px < 0 || px > width || py < 0 || py > height) {
    if (!closing) Close(0);
    return;
  }
  if (CTransfertZone* zone = PickZone()) {
    OnZoneClick(zone);
    return;
  }
  // Clicking anything other than a zone drops the item in hand before the object is handled.
  if (CBaseBoard* board = Board()) board->ReleaseItemInHand(true);
  CDrawableObject* object = PickObject(px, py);
  if (object && object->HasClickAnimation()) object->PlayClickAnimation();
  ClickObject(object);
}

// The cases are tried in order, and the first that fits wins. A covered on-ground item falls
// through to the push and open cases. A click on nothing moves a chip in chips mode and otherwise
// counts as an idle click.
void CIncreaseDialog::ClickObject(CDrawableObject* object) {
  if (IsOverGroundObject(object)) {
    DigAway(object);
    return;
  }
  if (IsOnGroundItem(object) && !IsItemCovered(object)) {
    TakeOnGroundItem(object);
    return;
  }
  if (object && Wanders(object)) {
    PushLooseObject(object);
  } else if (object && object->HasOpenedAnimation()) {
    object->PlayOpenAnimation(true);
  } else if (object && object->HasOpenedImage()) {
    object->ToggleOpened();
  } else if (chipsMode) {
    MoveChip(object);
  } else {
    ++IdleClickCount;
  }
}

bool CIncreaseDialog::Wanders(CDrawableObject* object) const {
  // Wandering needs a moveRect with nonzero width and height, plus "_move" anywhere in the name.
  return moveRect.width != 0 && moveRect.height != 0 &&
         object->GetName().find("_move") != std::string::npos;
}

void CIncreaseDialog::DigAway(CDrawableObject* object) {
  if (UserProfile* player = ActivePlayer())
    player->HideLevelObject(levelPath, object->GetName(), true, false, 0, true, 0);
  PlaySound(Voro::RandomInt(100) <= 50 ? "sounds/ep_4/coast/digg_sand_1" : "sounds/ep_4/coast/digg_sand");
  // Making the object unclickable stops a second dig while it fades out.
  object->SetClickable(false);
}

void CIncreaseDialog::PushLooseObject(CDrawableObject* object) {
  const Voro::Vector2 from = object->GetPosition();
  // The target is a random point inside moveRect, clamped to kPushDistance from the object. For
  // example, from (0, 0) toward (120, 0), the length 120 exceeds 60, so the target becomes (60,
  // 0).
  Voro::Vector2 target(float(moveRect.x + Voro::RandomInt(moveRect.width)),
                       float(moveRect.y + Voro::RandomInt(moveRect.height)));
  const Voro::Vector2 step = target - from;
  if (step.Length() > kPushDistance) {
    const Voro::Vector2 direction = step.Normalized();
    target = from + Voro::Vector2(direction.x * kPushDistance, direction.y * kPushDistance);
  }
  if (UserProfile* player = ActivePlayer())
    player->MoveLevelObject(levelPath, object->GetName(), target.x, target.y, true, true, kPushSpeed, 0);
  PlayMoveSound();
}

void CIncreaseDialog::PlayMoveSound() {
  PlaySound(Voro::RandomInt(100) < 50 ? "sounds/ep_1/greeks_camp/move_objects_1"
                                      : "sounds/ep_1/greeks_camp/move_objects_2");
}

void CIncreaseDialog::TakeOnGroundItem(CDrawableObject* object) {
  // The name is read before the pickup, and later steps use that name.
  const std::string name = object->GetName();
  PickUpOnGroundItem(object);
  CBaseBoard* board = Board();
  // On a walking board, an item that goes into the hand skips its inventory flight. On a
  // hidden-object board, finding the last item closes the dialog after kCloseAfterLastFound.
  if (board && board->GetBoardType() == LevelTypeWalking && IsItemTakenIntoHand(name)) {
    board->FinishInventoryFly(name);
    board->SetItemInHand(name);
  } else if (board && board->GetBoardType() == LevelTypeHo && onGroundItems.empty()) {
    Close(kCloseAfterLastFound);
  }
  UserProfile* player = ActivePlayer();
  if (!onGroundItems.empty() || !player) return;
  // Only once no item lies here are the level's zones_to_disable disabled in the profile.
  for (const LevelObjectRef& zone : zonesToDisable) player->DisableZoneRef(zone);
}
