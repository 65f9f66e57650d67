// CBaseBoard: the update in its order, the layered drawing and the overlay, hovering,
// dialog shades, one-shot particles and the wrong-click penalty.
#include "game/scene/boards/CBaseBoard.h"

#include "engine/KWindow.h"
#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/StringUtils.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/MP_Atlas_WRAP.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/SharedNames.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformMessages.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/MP_Manager.h"

#include <algorithm>

namespace {

// Cursor kinds the board sets.
constexpr int kPointer = 0;
constexpr int kPointerDisabled = 1;
constexpr int kPointerHidden = 2;
// Three wrong clicks within this many seconds start the penalty.
constexpr float kWrongClickWindow = 1.0f;
// Each recorded click carries its own age in seconds. For example, clicks at 0, 0.4 and 0.9 s are
// all within the window at 0.9 s, which makes three and starts the penalty.
constexpr int kWrongClicksForPenalty = 3;

}  // namespace

// False while the board has no widget manager, so the checks built on it are false too.
bool CBaseBoard::IsDialogOpen(int number) {
  return manager && manager->FindDialog(number) != nullptr;
}

bool CBaseBoard::IsAnyCloseUpOpen() {
  return IsDialogOpen(CGameApp::DialogCloseUp) || IsDialogOpen(CGameApp::DialogChestCloseUp);
}

// The first three checks use one generic lambda over objects, parts and zones, each of which must
// report IsAtRest. The && chain stops at the first thing still moving. Each later flag stands for
// something the update would still change on screen, so IsLeftAlone may skip a redraw only when
// all are clear.
bool CBaseBoard::IsSceneAtRest() {
  const auto rests = [](const auto* thing) { return thing->IsAtRest(); };
  return std::all_of(scene.objects.begin(), scene.objects.end(), rests) &&
         std::all_of(parts.begin(), parts.end(), rests) &&
         std::all_of(scene.zones.begin(), scene.zones.end(), rests) &&
         GetScreenFader()->IsIdle() && !IsSwitching() && deferredLevel.empty() &&
         dialogShadeAlpha == 0 && closeUpShadeAlpha == 0 && !IsInputBlocked() &&
         objectsPlayingOnce.empty() && scene.AreParticlesAtRest() && !penaltyRunning &&
         !cameraAnimation && !pendingHelpDialog;
}

// A null emitter counts as stopped, and an empty list is true. State 0 is taken as stopped with no
// particles left.
bool CBaseBoard::AreStopped(std::initializer_list<const MP_Emitter*> emitters) {
  return std::all_of(emitters.begin(), emitters.end(),
                     [](const MP_Emitter* emitter) { return !emitter || emitter->GetState() == 0; });
}

// The running penalty counts because its cursor is drawn at the pointer.
bool CBaseBoard::IsPointerOnSomething() const {
  return hoveredObject || hoveredZone || penaltyRunning;
}

// A move of the pointer changes nothing on a board that does not follow it.
bool CBaseBoard::IsLeftAlone() {
  // Clicks and keys always count as input. A pointer move counts only when FollowsPointer says the
  // board reacts to it.
  const bool input = manager && (manager->HadInputBesidesMovesSincePreviousUpdate() ||
                                 (manager->HadInputSincePreviousUpdate() && FollowsPointer()));
  return manager && !input && manager->GetDialogCount() == 0 &&
         !GameAppInstance->IsFpsShown() && IsSceneAtRest();
}

// ---------------------------------------------------------------------------------------
// The update

void CBaseBoard::UpdateAll(Voro::ModalFlags* flags) {
  // The widget update may change the hover through Update or the mouse handlers. Comparing with
  // these snapshots forces a redraw even on a board that calls itself still, so a new highlight
  // gets drawn.
  const CDrawableObject* objectBefore = hoveredObject;
  const CTransfertZone* zoneBefore = hoveredZone;
  Widget::UpdateAll(flags);
  if (hoveredObject != objectBefore || hoveredZone != zoneBefore) MarkDirty();
}

void CBaseBoard::Update() {
  Widget::Update();
  // A still board asks for no redraw here; UpdateAll may still ask for one when the hover changed.
  if (!IsStill()) MarkDirty();
  // The cursor is reset on every update. Later steps (input block, objects playing once, the
  // penalty) overwrite it, so the last one to set it wins.
  GameAppInstance->SetCursor(kPointer);
  // With the window inactive, nothing further advances: the fader, the timers, the switch, the
  // particles and the objects all stop.
  if (!GameAppInstance->IsWindowActive()) return;
  RunParts(&BoardPart::UpdateFirst);
  GetScreenFader()->Update();
  playTime += FixedUpdateStep;
  UpdateDeferredSwitch();
  UpdateInputBlock();
  UpdateLevelScript(this);
  UpdateDialogShades();
  RunParts(&BoardPart::UpdateAfterShades);
  UpdateWrongClicks();
  scene.UpdateParticles();
  UpdateParticleManager();
  RunParts(&BoardPart::UpdateAfterParticles);
  // The global mouse position is refreshed from the manager before the objects update, so they see
  // this update's pointer.
  MouseX = manager->lastMouseX;
  MouseY = manager->lastMouseY;
  UpdateObjectsPlayingOnce();
  RunParts(&BoardPart::UpdateBeforeObjects);
  // While one of these dialogs is open, the objects still animate, but the hovers are cleared
  // first. The parts' UpdateUnlessDialog step, the pending help countdown, the hover repick,
  // finishing a switch and the camera all wait.
  const bool dialogTakesOver = IsDialogOpen(CGameApp::DialogFoundItem) ||
                               IsDialogOpen(CGameApp::DialogOptions) ||
                               IsDialogOpen(CGameApp::DialogHelp);
  if (dialogTakesOver) {
    hoveredObject = nullptr;
    hoveredZone = nullptr;
  }
  UpdateObjects();
  if (dialogTakesOver) return;
  RunParts(&BoardPart::UpdateUnlessDialog);
  UpdatePendingHelpDialog();
  // Only the hovered object is cleared; the hovered zone stays. A switch does not finish and the
  // camera does not move while a close-up is listed.
  if (IsAnyCloseUpOpen()) {
    hoveredObject = nullptr;
    return;
  }
  UpdateHoverRepick();
  // FinishLevelSwitch returns at once until the fader is idle, so the load waits for the fade to
  // black to end.
  if (IsSwitching()) FinishLevelSwitch();
  if (IsTaskListOpen()) hoveredObject = nullptr;
  UpdateCamera();
}

// A found-item or help dialog holds the countdown.
void CBaseBoard::UpdateDeferredSwitch() {
  // The deferred level is cleared before GoToLevel because GoToLevel refuses while it is
  // non-empty. With delay 0, GoToLevel then starts the switch at once. For example, a 0.5 s delay
  // with a step of 0.01 takes 50 unblocked updates.
  if (deferredLevel.empty() || IsDialogOpen(CGameApp::DialogFoundItem) ||
      IsDialogOpen(CGameApp::DialogHelp))
    return;
  deferredDelay -= FixedUpdateStep;
  if (deferredDelay > 0) return;
  const std::string path = deferredLevel;
  deferredLevel.clear();
  GoToLevel(path, 0);
}

void CBaseBoard::UpdateInputBlock() {
  // The timer can end slightly below zero; IsInputBlocked tests > 0, so a block of 0 or less is
  // already over.
  if (inputBlockTimer <= 0) return;
  hoveredObject = nullptr;
  hoveredZone = nullptr;
  GameAppInstance->SetCursor(kPointerDisabled);
  inputBlockTimer -= FixedUpdateStep;
}

void CBaseBoard::UpdateDialogShades() {
  const bool dialogShaded =
      IsDialogOpen(CGameApp::DialogHelp) || IsDialogOpen(CGameApp::DialogOptions) ||
      IsDialogOpen(CGameApp::DialogSelectDifficulty) || IsDialogOpen(CGameApp::DialogUserManager) ||
      IsDialogOpen(CGameApp::DialogCreateUser) || IsDialogOpen(CGameApp::DialogTableCloseUp);
  // Per update, the shade rises by 1.5 up to 130 and falls by 2.5 down to 0. From 0 it reaches 130
  // after 87 updates, and it clears again in 52.
  dialogShadeAlpha = std::clamp(dialogShadeAlpha + (dialogShaded ? 1.5f : -2.5f), 0.0f, 130.0f);

  // If the dialog is not a CloseUpOnScreen, the cast gives null and the close-up counts as open,
  // not closing.
  auto* closeUp = IsDialogOpen(CGameApp::DialogCloseUp)
                      ? dynamic_cast<CloseUpOnScreen*>(manager->FindDialog(CGameApp::DialogCloseUp))
                      : nullptr;
  const bool closeUpClosing = closeUp && closeUp->IsClosing();
  const bool closeUpShaded = IsDialogOpen(CGameApp::DialogChestCloseUp) ||
                             IsDialogOpen(CGameApp::DialogFoundItem) ||
                             (IsDialogOpen(CGameApp::DialogCloseUp) && !closeUpClosing);
  // A closing close-up no longer shades, and its shade falls faster: 4.5 per update clears 160 in
  // 36 updates, against 64 at 2.5. The shade rises by 1.5, reaching its 160 cap in 107 updates.
  float change = 1.5f;
  if (!closeUpShaded) change = closeUpClosing ? -4.5f : -2.5f;
  closeUpShadeAlpha = std::clamp(closeUpShadeAlpha + change, 0.0f, 160.0f);
}

void CBaseBoard::UpdateWrongClicks() {
  // Below advanced difficulty, clicks are forgotten on every update, so no penalty can start.
  if (!advancedDifficulty) wrongClickTimers.clear();
  // While any dialog is open, click ages and the penalty cursor are both frozen.
  if (manager->GetDialogCount() != 0) return;
  if (penaltyRunning) {
    UpdatePenaltyCursor();
    return;
  }
  for (float& timer : wrongClickTimers) timer += FixedUpdateStep;
  // Clicks older than the window are dropped. For example, clicks at 0, 0.6 and 1.2 s never make
  // three, because the first is gone after 1 s.
  wrongClickTimers.erase(std::remove_if(wrongClickTimers.begin(), wrongClickTimers.end(),
                                        [](float timer) { return timer > kWrongClickWindow; }),
                         wrongClickTimers.end());
  if (int(wrongClickTimers.size()) >= kWrongClicksForPenalty) WrongClickPenalty();
}

// The penalty cursor plays where the mouse is while the system cursor hides.
void CBaseBoard::UpdatePenaltyCursor() {
  // The penalty cursor is updated with false, so it is never drawn as hovered.
  penaltyCursor->Update(false);
  if (penaltyCursor->IsAnimationFinished()) {
    penaltyRunning = false;
    GameAppInstance->SetCursor(kPointer);
    return;
  }
  KWindow* window = GameAppInstance->GetWindow();
  // Outside the window, the cursor keeps its last spot and the system pointer is not hidden; the
  // pointer stays as set earlier in this update.
  if (window && !window->isMouseInWindow()) return;
  penaltyCursor->SetPosition(float(manager->lastMouseX), float(manager->lastMouseY));
  GameAppInstance->SetCursor(kPointerHidden);
}

void CBaseBoard::WrongClickPenalty() {
  // A penalty that is already running is not restarted and plays no sound a second time.
  if (penaltyRunning) return;
  GameAppInstance->PlayGameSound(SharedNames::PenaltySound, false, 100, false);
  wrongClickTimers.clear();
  penaltyRunning = true;
  penaltyCursor->SetPosition(float(manager->lastMouseX), float(manager->lastMouseY));
  penaltyCursor->SetAnimation("data/animations/bad_clicks.anm", false, true);
  UserProfile* player = GameAppInstance->GetActiveProfile();
  // The help dialog is shown only once per profile, remembered by the profile flag. With no active
  // profile, neither the flag nor the dialog is set.
  if (!player || player->GetFlag("was_wrong_click_dialog") == "yes") return;
  player->SetFlag("was_wrong_click_dialog", "yes");
  // A delay of 0 opens the dialog now instead of queueing it.
  ShowHelpDialog(SharedNames::PenaltyHelpText, 0, 0, 0, false);
}

void CBaseBoard::UpdateParticleManager() { MP_Manager::GetInstance().UpdateByTimer(); }

void CBaseBoard::UpdateObjectsPlayingOnce() {
  if (objectsPlayingOnce.empty()) return;
  // Input waits while anything plays once, through the disabled cursor here and the hover check in
  // MouseMove.
  GameAppInstance->SetCursor(kPointerDisabled);
  for (auto it = objectsPlayingOnce.begin(); it != objectsPlayingOnce.end();) {
    // A finished object is hidden at once and erased. erase returns the next element, which keeps
    // the loop valid.
    if ((*it)->IsAnimationFinished()) {
      (*it)->HideAfter(0);
      it = objectsPlayingOnce.erase(it);
    } else {
      ++it;
    }
  }
}

bool CBaseBoard::IsMarkedByHoveredZone(CDrawableObject* object) {
  if (!hoveredZone) return false;
  // The zone's marked set is copied on every call.
  const std::set<CDrawableObject*> marked = hoveredZone->GetMarkedObjects();
  return marked.count(object) != 0;
}

// Objects may add objects while they update (an animation's end shows others): walk by index.
void CBaseBoard::UpdateObjects() {
  // An object added during an update is appended and updated in the same pass; the size is read
  // again on each iteration. Both the hovered object and the objects the hovered zone marks get
  // the highlighted update.
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    CDrawableObject* object = scene.objects[i];
    object->Update(object == hoveredObject || IsMarkedByHoveredZone(object));
  }
}

void CBaseBoard::UpdateHoverRepick() {
  // Every 0.5 s the hover is picked again, so an object that moves under a still pointer is found
  // without a mouse move.
  hoverRepickTimer -= FixedUpdateStep;
  if (hoverRepickTimer > 0) return;
  RepickHoveredObject();
  hoverRepickTimer = 0.5f;
}

// ---------------------------------------------------------------------------------------
// Hovering

void CBaseBoard::MouseMove(int x, int y) {
  // Hovering is allowed only with no close-up, nothing playing once and no input block; otherwise
  // the hover is cleared. Passing false to ObjectAt means suppressed objects are not ignored.
  const bool hoverAllowed =
      !IsAnyCloseUpOpen() && objectsPlayingOnce.empty() && inputBlockTimer <= 0;
  hoveredObject = hoverAllowed ? ObjectAt(x, y, false) : nullptr;
}

void CBaseBoard::MouseDrag(int x, int y) { MouseMove(x, y); }

// ---------------------------------------------------------------------------------------
// Drawing

void CBaseBoard::DrawAll(Voro::ModalFlags* flags, Voro::Graphics* g) {
  // For the whole widget draw, including derived boards' drawing, particles go to this frame's
  // graphics.
  Voro::ParticleGraphicsScope particles(g);
  Widget::DrawAll(flags, g);
}

void CBaseBoard::DrawOverlayPriority(Voro::Graphics* g, int priority) {
  Voro::ParticleGraphicsScope particles(g);
  Widget::DrawOverlayPriority(g, priority);
}

void CBaseBoard::Draw(Voro::Graphics* g) {
  // The debug counters restart every frame, so they show one frame's drawing.
  Voro::DrawnParticleCount = 0;
  DrawnPixelArea = 0;
  drawnLayers.clear();
  // Layers are drawn in the list's order: the board's own layers are added first, then the
  // scene's. Within each layer, the board's hook draws first, then the objects in list order, then
  // the zones.
  AddOwnLayers(drawnLayers);
  scene.DrawnLayers(drawnLayers);
  for (const int layer : drawnLayers) {
    DrawLayer(g, layer);
    // The loop walks by index, matching UpdateObjects.
    for (size_t i = 0; i < scene.objects.size(); ++i) scene.objects[i]->Draw(g, layer, 1.0f);
    for (CTransfertZone* zone : scene.zones) zone->Draw(g, layer, 1.0f, false);
  }
  // With a close-up open, the zone highlights are drawn by DrawOverCloseUp above the close-up, not
  // here.
  if (!IsAnyCloseUpOpen()) DrawZoneParticles(g);
  QueueOverlay(0);
}

void CBaseBoard::DrawOverlay(Voro::Graphics* g) {
  scene.RenderParticles();
  // The parts' overlays are drawn under the fader, while DrawAboveFader stays visible over black.
  if (!IsAnyCloseUpOpen()) RunParts(&BoardPart::DrawOverlay, g);
  GetScreenFader()->Draw(g);
  if (CheatMode && platform::isVirtualKeyDown(VK_F2))
    for (CTransfertZone* zone : scene.zones) zone->DrawDebugRect(g);
  RunParts(&BoardPart::DrawAboveFader, g);
}

void CBaseBoard::DrawZoneOverlays(Voro::Graphics* g) {
  for (CTransfertZone* zone : scene.zones) zone->DrawLabel(g, 1.0f);
}

void CBaseBoard::DrawZoneParticles(Voro::Graphics* g) {
  for (CTransfertZone* zone : scene.zones) zone->DrawHighlight(g, 1.0f);
}

void CBaseBoard::DrawDialogShade(Voro::Graphics* g) {
  // The translation is zeroed so the shade covers the whole screen whatever offset the graphics
  // carries, then restored for the drawing that follows.
  const float savedX = g->transX, savedY = g->transY;
  g->transX = g->transY = 0;
  GetScreenFader()->DrawWithAlpha(g, dialogShadeAlpha);
  g->transX = savedX;
  g->transY = savedY;
}

// The area is printed in screens of 1024 × 768 = 786432 pixels; for example, an area of 1572864
// prints as 2.0.
void CBaseBoard::DrawDebugCounters(Voro::Graphics* g) {
  if (!GameAppInstance->IsFpsShown() || !GameAppInstance->SimpleFont) return;
  g->SetColor(Voro::Color(255, 255, 255));
  Voro::ImageFont* font = GameAppInstance->SimpleFont;
  font->DrawStringAt(*g, 10, 15,
                     Voro::FormatWString(L"particles count = %i", Voro::DrawnParticleCount));
  font->DrawStringAt(*g, 10, 35,
                     Voro::FormatWString(L"draw area = 1024 * 768 * %f", DrawnPixelArea / 786432.0));
}
