// CWalkBoard: the update in its order, the draw and the head-up display around the scene:
// the HUD buttons, the inventory highlights and slide, the task list with its quill and
// pulse, the tutorial, the pending summary and the help for idle clicking.
#include "game/scene/boards/CWalkBoard.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/TutorialTexts.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameText.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHandCursor = 9;
// Hover is picked again about every 0.3 s, not on every update.
constexpr float kHoverRepickInterval = 0.3f;
constexpr float kPanelIdleBeforeSlide = 1.5f;
// Panel speeds in pixels per second: 200 by default, 240 while items fly in, 400 for a use hint or
// the level-pass animation.
constexpr float kPanelSpeed = 200.0f;
constexpr float kPanelSpeedForFlyIns = 240.0f;
constexpr float kPanelSpeedForHint = 400.0f;
// Per update, so the held item's icon fades fully in or out in 26 updates.
constexpr float kIconFadeStep = 10.0f;
// Per second: a slot icon goes from 100 back to 255 in about 0.6 s.
constexpr float kItemAlphaPerSecond = 255.0f;
constexpr float kHeldItemAlpha = 100.0f;
// A label goes from 0 to 255 in about 0.39 s.
constexpr float kHoverGlowPerSecond = 655.0f;
// More idle clicks than this bring up the task help, in casual mode only.
constexpr int kIdleClicksForHelp = 6;
constexpr int kIdleHelpText = 3700;
constexpr float kTaskTextDelay = 3.0f;

constexpr int kTutorialPulseText = 4510;

void PlayHudSound(const std::string& path) {
  GameAppInstance->PlayGameSound(path, false, 100, false);
}

Voro::VoroImage* HudImage(const char* path) { return GameAppInstance->GetImage(path, true, true); }

std::unique_ptr<Voro::ButtonWidget> MakeButton(int id, Voro::ButtonListener* listener,
                                               const char* normal, const char* over) {
  auto button = std::make_unique<Voro::ButtonWidget>(id, listener);
  button->normalImage = HudImage(normal);
  // The down image is the normal one, so a pressed button looks unpressed.
  button->downImage = button->normalImage;
  button->overImage = HudImage(over);
  return button;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Buttons

void CWalkBoard::AddedToManager(Voro::WidgetManager* manager) {
  CBaseBoard::AddedToManager(manager);
  hintButton = MakeButton(kHintButtonId, this, "images/interface/hud/button_hint",
                          "images/interface/hud/button_hint_over");
  const int hintWidth = hintButton->normalImage->GetWidth();
  const int hintHeight = hintButton->normalImage->GetHeight();
  // The hint button sits flush in the bottom-right corner, sized to its image.
  hintButton->Resize(ScreenWidth - hintWidth, ScreenHeight - hintHeight, hintWidth, hintHeight);
  manager->AddWidget(hintButton.get());

  taskListButton = MakeButton(kTaskListButtonId, this, "images/interface/hud/scroll",
                              "images/interface/hud/scroll_over");
  const int taskWidth = taskListButton->normalImage->GetWidth();
  const int taskHeight = taskListButton->normalImage->GetHeight();
  // The task-list button sits in the bottom-left corner.
  taskListButton->Resize(0, ScreenHeight - taskHeight, taskWidth, taskHeight);
  taskListButton->insets.top = 25;
  taskListButton->insets.right = 25;
  manager->AddWidget(taskListButton.get());

  menuButton->Resize(10, 635, menuButton->normalImage->GetWidth(),
                     menuButton->normalImage->GetHeight());
  inventory.leftButton->mouseVisible = true;
  inventory.rightButton->mouseVisible = true;
  menuButton->label.clear();
}

void CWalkBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  CBaseBoard::RemovedFromManager(manager);
  // Null-checked for a board removed from the manager before its buttons were made.
  for (Voro::ButtonWidget* button : {hintButton.get(), taskListButton.get()})
    if (button) manager->RemoveWidget(button);
}

void CWalkBoard::ButtonDepress(int id) {
  // While the tutorial shows, a button press only dismisses it; while it fades, presses are
  // ignored.
  if (tutorialShowing) {
    tutorialShowing = false;
    return;
  }
  if (tutorialAlpha > 0) return;
  CBaseBoard::ButtonDepress(id);
  // Blocked input, or any object playing once, stops the hint and the task list but not the base
  // board's handling.
  if (IsInputBlocked() || !objectsPlayingOnce.empty()) return;
  if (id == kHintButtonId) {
    PlayHudSound("sounds/game_sounds/button_click");
    RequestHint();
  } else if (id == kTaskListButtonId) {
    OpenTaskList();
  }
}

// ---------------------------------------------------------------------------------------
// The update

void CWalkBoard::Update() {
  CBaseBoard::Update();
  // With the window inactive the board stops everything past the base update.
  if (!GameAppInstance->IsWindowActive()) return;
  // Once the end-of-demo text has been shown and its help line is gone, the game quits.
  if (endDemoTextShown && !help.helpLine) {
    GameAppInstance->RequestQuit();
    return;
  }
  // These three run even with a dialog open, so fades and hover picking carry on underneath.
  UpdateTutorial();
  UpdateItemInHandIcon();
  UpdateHoverTimer();
  // These dialogs freeze the hints and everything after them.
  if (IsDialogOpen(CGameApp::DialogFoundItem) || IsDialogOpen(CGameApp::DialogOptions) ||
      IsDialogOpen(CGameApp::DialogHelp))
    return;
  UpdateHintFlight(1);
  UpdateHintFlight(2);
  help.UpdateTaskButtonPulse();
  ShowPendingSummary();
  // The hand cursor is set before the zone hover, so a hovered zone's cursor, set later in the
  // same update, wins.
  UpdateHandCursor();
  if (IsSwitching()) return;
  hintRecharge.Update(this, hintButton.get());
  UpdateZoneHover();
  UpdateInventoryHighlights();
  UpdatePanelSlide();
  UpdateTaskList();
  UpdateCasualSparkles();
  UpdateIdleClickHelp();
}

void CWalkBoard::UpdateTutorial() {
  if (tutorialShowing) {
    // Alpha jumps to 1 while the tutorial shows and fades out over one second once dismissed;
    // tutorialTime advances only while it shows and drives the pulse.
    tutorialAlpha = 1;
    tutorialTime += FixedUpdateStep;
  } else {
    tutorialAlpha = std::max(tutorialAlpha - FixedUpdateStep, 0.0f);
  }
}

void CWalkBoard::UpdateItemInHandIcon() {
  if (!itemInHand.empty()) {
    iconAlpha += kIconFadeStep;
  } else {
    iconAlpha -= kIconFadeStep;
    // The icon is kept until its alpha reaches 0, so it fades out after the hand empties.
    if (iconAlpha <= 0) icon = nullptr;
  }
  // The clamp lets IsStill compare with exactly 0 or 255.
  iconAlpha = std::clamp(iconAlpha, 0.0f, 255.0f);
}

void CWalkBoard::UpdateHoverTimer() {
  hoverTimer += FixedUpdateStep;
  if (hoverTimer <= kHoverRepickInterval) return;
  hoverTimer = 0;
  hoveredZone = PickHoveredZone();
  hoveredItem = GetInventoryItemAt();
}

void CWalkBoard::UpdateHandCursor() {
  CDrawableObject* hovered = hoveredObject;
  const bool handOverObject = hovered && (IsOnGroundItem(hovered) ||
                                          hovered->HasOpenedAnimation() || hovered->HasOpenedImage());
  if (handOverObject || IsOverToolbarLock()) GameAppInstance->SetCursor(kHandCursor);
}

void CWalkBoard::UpdateZoneHover() {
  for (CTransfertZone* zone : scene.zones) zone->Update(zone == hoveredZone);
  if (!hoveredZone) return;
  GameAppInstance->SetCursor(hoveredZone->GetCursorType());
  // A hovered zone that is not enabled forces a new pick right away, without waiting for the
  // timer.
  if (hoveredZone->IsEnabled()) return;
  RepickHoveredObject();
  hoveredZone = PickHoveredZone();
}

void CWalkBoard::UpdateInventoryHighlights() {
  if (!profile) return;
  for (InventoryItem& item : profile->GetInventory()) {
    if (item.name == itemInHand) {
      // The floor of 100 brings the held item's icon to exactly kHeldItemAlpha, even from below.
      item.icon_alpha = std::clamp(item.icon_alpha - kItemAlphaPerSecond * FixedUpdateStep,
                                   kHeldItemAlpha, 255.0f);
    } else if (item.icon_alpha < 255) {
      item.icon_alpha =
          std::clamp(item.icon_alpha + kItemAlphaPerSecond * FixedUpdateStep, 0.0f, 255.0f);
    }
    const float glow = item.name == hoveredItem ? kHoverGlowPerSecond : -kHoverGlowPerSecond;
    item.label_alpha = std::clamp(item.label_alpha + glow * FixedUpdateStep, 0.0f, 255.0f);
  }
}

void CWalkBoard::UpdatePanelSlide() {
  float speed = kPanelSpeed;
  if (!inventory.flyItems.empty()) {
    speed = kPanelSpeedForFlyIns;
    panelRising = true;
  }
  // A use hint or the level-pass animation raises the panel at the highest speed, overriding the
  // fly-in speed.
  if (levelPassItem || IsUseHint(firstHint.get())) {
    speed = kPanelSpeedForHint;
    panelRising = true;
  }
  const float step = speed * FixedUpdateStep;
  // Once rising, the panel goes all the way up whatever the mouse does; unheld, it waits 1.5 s and
  // then slides down, at 200 pixels per second by default.
  if (panelRising) {
    panelIdleTime = 0;
    panelOffset -= step;
    if (panelOffset <= 0) panelRising = false;
  } else if (IsPanelHeld()) {
    panelRising = true;
    panelOffset -= step;
    panelIdleTime = 0;
  } else {
    panelIdleTime += FixedUpdateStep;
    if (panelIdleTime > kPanelIdleBeforeSlide) panelOffset += step;
  }
  // Offset 0 is fully up and PanelSlideDistance fully down; the clamp lets IsPanelAtRest compare
  // exactly.
  panelOffset = std::clamp(panelOffset, 0.0f, PanelSlideDistance);
  // The arrow buttons follow the slide at x 181 and 816, 690 pixels down plus the offset.
  for (auto [button, x] : {std::pair{inventory.leftButton.get(), 181}, std::pair{inventory.rightButton.get(), 816}}) {
    if (!button) continue;
    button->Resize(x, int(panelOffset) + 690, button->normalImage->GetWidth(),
                   button->normalImage->GetHeight());
  }
}

bool CWalkBoard::IsPanelHeld() {
  return IsInPanelBand() || IsOverToolbarLock() || (profile && profile->IsToolbarLocked());
}

// Down, or up and held there: an unheld panel goes down after a while.
bool CWalkBoard::IsPanelAtRest() {
  return !panelRising && (panelOffset == PanelSlideDistance || (panelOffset == 0 && IsPanelHeld()));
}

bool CWalkBoard::AreInventoryHighlightsAtRest() {
  if (!profile) return true;
  const auto& inventory = profile->GetInventory();
  return std::all_of(inventory.begin(), inventory.end(), [this](const InventoryItem& item) {
    const float icon = item.name == itemInHand ? kHeldItemAlpha : 255.0f;
    const float label = item.name == hoveredItem ? 255.0f : 0.0f;
    // The targets are those UpdateInventoryHighlights drives toward; the clamps land on them
    // exactly, so equality holds once they settle.
    return item.icon_alpha == icon && item.label_alpha == label;
  });
}

bool CWalkBoard::IsStill() {
  return IsLeftAlone() && AreHintsAtRest() && !tutorialShowing && tutorialAlpha == 0 &&
         iconAlpha == (itemInHand.empty() ? 0 : 255) && IsPanelAtRest() &&
         AreInventoryHighlightsAtRest();
}

bool CWalkBoard::FollowsPointer() {
  return IsPointerOnSomething() || !hoveredItem.empty() || !itemInHand.empty() ||
         help.taskListOpen || IsOverPanel();
}

void CWalkBoard::ShowPendingSummary() {
  // The summary waits for no dialog, no switch and no tutorial; -1 means none, and it is reset
  // after showing so it appears once.
  if (!profile || IsSwitching() || manager->GetDialogCount() != 0) return;
  if (tutorialShowing || tutorialAlpha != 0 || profile->cut_scene_summary == -1) return;
  ShowHelpDialog(profile->cut_scene_summary, 0, 0, 0, false);
  profile->SetCutSceneSummary(-1);
}

void CWalkBoard::OpenTaskList() { SetTaskListOpen(true, hintButton.get(), taskListButton.get()); }

void CWalkBoard::CloseTaskList() { SetTaskListOpen(false, hintButton.get(), taskListButton.get()); }

// The added task's text waits for the help line on screen to go.
void CWalkBoard::UpdateTaskList() {
  const bool tutorialOnScreen = tutorialShowing || tutorialAlpha != 0;
  const float textDelay =
      help.helpLine ? HelpLineShowTime - help.helpLine->shownTime + 1 : kTaskTextDelay;
  help.AnnounceTasks(profile, tutorialOnScreen, textDelay);
}

void CWalkBoard::UpdateIdleClickHelp() {
  if (IdleClickCount <= kIdleClicksForHelp || !casual || help.helpLine) return;
  // The count resets once it passes the limit, even when there is no task to show.
  IdleClickCount = 0;
  const int task = profile ? profile->GetRandomTask() : -1;
  if (task == -1) return;
  ShowHelpLine(GameAppInstance->GetText(kIdleHelpText) + GameAppInstance->GetText(task), 0);
}

// ---------------------------------------------------------------------------------------
// Drawing

void CWalkBoard::Draw(Voro::Graphics* g) {
  CBaseBoard::Draw(g);
  // The shade is drawn at the close-up's shade alpha, under the help lines and the inventory
  // panel.
  GetScreenFader()->DrawWithAlpha(g, closeUpShadeAlpha);
  help.Draw(g);
  inventory.Draw(g, panelOffset, levelPassItem.get(), panelBackground.get(), 1.0f);
}

void CWalkBoard::DrawOverlay(Voro::Graphics* g) {
  const float savedX = g->transX, savedY = g->transY;
  // The overlay is drawn in screen coordinates: the translation is zeroed here and restored at the
  // end.
  g->transX = g->transY = 0;
  hintRecharge.Draw(g, hintButton.get(), playTime);
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  g->SetSmoothing(false);
  g->DrawImage(helmetImage, ScreenWidth - helmetImage->GetWidth(),
               ScreenHeight - helmetImage->GetHeight());
  if (help.taskQuill->HasAnimation()) help.taskQuill->DrawDirect(g);
  help.DrawTaskButtonGlow(g, taskListButton.get());
  inventory.DrawLabels(g, panelOffset);
  DrawZoneOverlays(g);
  // While any close-up is open, the hint trails, the item in hand, the dialog shade and the task
  // list are not drawn.
  if (!IsAnyCloseUpOpen()) DrawHintParticles(g);
  DrawTutorial(g);
  CBaseBoard::DrawOverlay(g);
  if (!IsAnyCloseUpOpen()) {
    DrawItemInHand(g);
    DrawDialogShade(g);
    help.DrawTaskList(g);
  }
  DrawDebugCounters(g);
  g->transX = savedX;
  g->transY = savedY;
}

void CWalkBoard::DrawItemInHand(Voro::Graphics* g) {
  if (!icon) return;
  // The icon is drawn 50 pixels up and to the left of the mouse, capped so at least 45 pixels of
  // it stay on screen at the right and bottom edges.
  iconX = std::min(MouseX - 50, ScreenWidth - 45);
  iconY = std::min(MouseY - 50, ScreenHeight - 45);
  g->SetDrawMode(0);
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(iconAlpha)));
  g->DrawImage(icon, iconX, iconY);
  g->SetColorizeImages(false);
}

void CWalkBoard::DrawTutorial(Voro::Graphics* g) {
  if (tutorialAlpha == 0) return;
  g->SetDrawMode(0);
  g->SetColorizeImages(true);
  // Tutorial alpha runs from 0 to 1, scaled here to 0 to 255.
  g->SetColor(Voro::Color(255, 255, 255, int(tutorialAlpha * 255)));
  g->DrawImage(tutorialImage, 0, 0);
  if (Voro::ImageFont* font = GameAppInstance->TutorialFont) {
    for (const TutorialText& text : kTutorialTexts) {
      int widest = 0;
      DrawWordWrappedText(font, g, Voro::Rect(text.x, text.y, text.width, text.height),
                          GameAppInstance->GetText(text.id), -1, -1, &widest,
                          -1, nullptr);
    }
  }
  if (Voro::ImageFont* font = GameAppInstance->UpHelpFont) {
    const std::wstring pulse = GameAppInstance->GetText(kTutorialPulseText);
    // The pulse follows sin(tutorialTime × 3), a period of about 2.1 in tutorialTime units, scaled
    // by the tutorial's fade.
    g->SetColor(Voro::Color(255, 255, 255,
                            int(std::sin(tutorialTime * 3) * tutorialAlpha * 255)));
    // The text is centred on x 512, 25 pixels from the top.
    font->DrawStringAt(*g, 512 - font->StringWidth(pulse) / 2, 25, pulse);
  }
  g->SetColorizeImages(false);
}
