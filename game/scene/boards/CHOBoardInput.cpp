// CHOBoard: its buttons, hovering, the mouse-down road, carrying, use zones and the
// levels whose openable objects show or hide others.
#include "game/scene/boards/CHOBoard.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/VoroImage.h"
#include "framework/app/WidgetManager.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/UserProfile.h"

namespace {

// Objects whose render queue lies outside this range are never picked by a click.
constexpr int kLowestPickedLayer = -255;
constexpr int kHighestPickedLayer = 255;
// Speed handed to MoveTo when a dropped object flies back to where it was picked up.
constexpr float kReturnSpeed = 10;

void PlaySound(const std::string& path) { GameAppInstance->PlayGameSound(path, false, 100, false); }

std::unique_ptr<Voro::ButtonWidget> MakeButton(int id, Voro::ButtonListener* listener,
                                              const char* normal, const char* over,
                                              const char* down) {
  auto button = std::make_unique<Voro::ButtonWidget>(id, listener);
  button->normalImage = GameAppInstance->GetImage(normal, true, true);
  button->overImage = GameAppInstance->GetImage(over, true, true);
  button->downImage = GameAppInstance->GetImage(down, true, true);
  return button;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Buttons

void CHOBoard::AddedToManager(Voro::WidgetManager* manager) {
  // The base board is set up first; menuButton is then resized and its label cleared below.
  CBaseBoard::AddedToManager(manager);
  hintButton = MakeButton(kHintButtonId, this, "images/interface/hud/button_hint",
                          "images/interface/hud/button_hint_over", "images/interface/hud/button_hint");
  const int hintWidth = hintButton->normalImage->GetWidth();
  const int hintHeight = hintButton->normalImage->GetHeight();
  // The hint button sits in the bottom-right corner of the 1024×768 screen, sized by its normal
  // image. The task-list button goes in the bottom-left corner.
  hintButton->Resize(1024 - hintWidth, 768 - hintHeight, hintWidth, hintHeight);
  manager->AddWidget(hintButton.get());

  menuButton->Resize(10, 635, menuButton->normalImage->GetWidth(), menuButton->normalImage->GetHeight());
  menuButton->label.clear();

  taskListButton = MakeButton(kTaskListButtonId, this, "images/interface/hud/scroll",
                              "images/interface/hud/scroll_over", "images/interface/hud/scroll");
  const int taskHeight = taskListButton->normalImage->GetHeight();
  taskListButton->Resize(0, 768 - taskHeight, taskListButton->normalImage->GetWidth(), taskHeight);
  taskListButton->insets.top = 25;
  taskListButton->insets.right = 25;
  manager->AddWidget(taskListButton.get());
}

void CHOBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  CBaseBoard::RemovedFromManager(manager);
  // Either button may be null if AddedToManager never ran.
  for (Voro::ButtonWidget* button : {hintButton.get(), taskListButton.get()})
    if (button) manager->RemoveWidget(button);
}

void CHOBoard::ButtonDepress(int id) {
  CBaseBoard::ButtonDepress(id);
  // The hint button always asks, because RequestHint itself ignores the press when there is
  // nothing to point at. The task list opens only when input isn't blocked and no play-once
  // animation runs.
  if (id == kHintButtonId) {
    PlaySound("sounds/game_sounds/button_click");
    RequestHint();
  } else if (id == kTaskListButtonId && !IsInputBlocked() && objectsPlayingOnce.empty()) {
    OpenTaskList();
  }
}

void CHOBoard::OpenTaskList() { SetTaskListOpen(true, hintButton.get(), taskListButton.get()); }

void CHOBoard::CloseTaskList() { SetTaskListOpen(false, hintButton.get(), taskListButton.get()); }

// ---------------------------------------------------------------------------------------
// Hovering

// Every layer counts here, the lowest too: a hidden object may lie on the background's layer.
CDrawableObject* CHOBoard::TopObjectAt(int x, int y) {
  CDrawableObject* found = nullptr;
  for (CDrawableObject* object : scene.objects) {
    const int layer = object->GetRenderQueue();
    if (layer < kLowestPickedLayer || layer > kHighestPickedLayer) continue;
    // Keeps the highest render queue among hit objects. On a tie the later object in scene.objects
    // wins, e.g. two hits on layer 3 return the second.
    if (found && layer < found->GetRenderQueue()) continue;
    if (object->HitTest(x, y, false)) found = object;
  }
  return found;
}

void CHOBoard::MouseMove(int x, int y) {
  CBaseBoard::MouseMove(x, y);
  PickHoveredZone(x, y);
}

void CHOBoard::PickHoveredZone(int x, int y) {
  // Recomputed on every move. No zone is hovered while a close-up, the options, a penalty or the
  // task list is up.
  hoveredZone = nullptr;
  if (IsDialogOpen(CGameApp::DialogCloseUp) || IsDialogOpen(CGameApp::DialogOptions) ||
      IsPenaltyRunning() || help.taskListOpen)
    return;
  for (CTransfertZone* zone : scene.zones) {
    // The zone under the cursor wins; its hit test is given the hovered object.
    if (zone->HitTest(x, y, hoveredObject)) {
      hoveredZone = zone;
      return;
    }
  }
  // While carrying, the first enabled zone whose rectangle overlaps the carried object counts as
  // hovered, even away from the cursor.
  if (!carriedObject) return;
  for (CTransfertZone* zone : scene.zones) {
    if (zone->IsEnabled() && zone->GetRect().Intersects(carriedObject->GetRect())) {
      hoveredZone = zone;
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------
// The mouse-down road

void CHOBoard::MouseDown(int x, int y, int clicks) {
  // Each of these steps consumes the click: an open task list or close-up is closed, and the scene
  // sees nothing.
  if (help.taskListOpen) {
    CloseTaskList();
    return;
  }
  if (auto* closeUp =
          dynamic_cast<CloseUpOnScreen*>(manager->FindDialog(CGameApp::DialogCloseUp))) {
    closeUp->Close(0);
    return;
  }
  // A clicks value of -1 only drops what is carried.
  if (clicks == -1) {
    DropDraggedObject();
    return;
  }
  if (clicks != 1 && clicks != 2) return;
  if (IsPenaltyRunning() || IsSwitching()) return;
  // A hovered zone takes the click before any object under it.
  if (hoveredZone) {
    ClickZone(hoveredZone);
    return;
  }
  CDrawableObject* object = TopObjectAt(x, y);
  if (!object) return;
  // While carrying, a click on any object drops the carried one instead of acting on the clicked
  // object. Clicks beside every object return above and leave it carried.
  if (carriedObject) {
    DropDraggedObject();
    return;
  }
  // Found already: its flight adds it once, never to a second line.
  if (IsFlyingToList(object)) return;
  if (!ClickObject(object, clicks)) WrongClick(clicks);
}

void CHOBoard::ClickZone(CTransfertZone* zone) {
  // An empty transfer target marks a use zone. Zones that open a close-up keep the board and clear
  // the hover; a plain transfer returns first and leaves hoveredZone as it is.
  const std::string& target = zone->GetTransferTarget();
  if (target.empty()) {
    ClickUseZone(zone);
    return;
  }
  if (zone->OpensIncreaseDialog()) {
    OpenIncreaseDialog(target, true);
  } else if (zone->OpensCircTable()) {
    OpenCircTableMinigame(target);
  } else if (zone->OpensChestMinigame()) {
    OpenChestMinigame(target);
  } else {
    GoToLevel(target, 0);
    return;
  }
  hoveredZone = nullptr;
}

// Whether the click found, picked up or opened the object.
bool CHOBoard::ClickObject(CDrawableObject* object, int clicks) {
  // Tried in order: listed item, usable item, openable image, open animation. The first match
  // handles the click.
  if (IsListedObject(object)) {
    OnObjectFound(object);
    PlaySound("sounds/game_sounds/ho_click_right");
  } else if (IsUsableObject(object)) {
    PickUp(object);
  } else if (object->HasOpenedImage()) {
    object->ToggleOpened();
    hoveredObject = nullptr;
    // hoveredObject is cleared only in the image branch; the animated branch keeps it.
    HiddenObjectOpened(*this, *object);
  } else if (object->HasOpenedAnimation()) {
    object->PlayOpenAnimation(true);
    HiddenObjectOpened(*this, *object);
  } else {
    return false;
  }
  return true;
}

// Only single clicks count towards the penalty: a double click is one intent.
void CHOBoard::WrongClick(int clicks) {
  if (clicks == 1 && advancedDifficulty) RecordWrongClick();
  // The wrong-click sound plays for double clicks too.
  PlaySound("sounds/game_sounds/ho_click_wrong");
}

// ---------------------------------------------------------------------------------------
// Carrying

bool CHOBoard::IsUsableObject(CDrawableObject* object) const {
  return usableNames.count(object->GetName()) != 0;
}

void CHOBoard::PickUp(CDrawableObject* object) {
  carriedObject = object;
  carryStart = object->GetPosition();
  // The object's own drawing is suppressed while it is carried.
  object->SetDrawSuppressed(true);
  // carryOffset keeps the grab point: an object at (300, 200) picked up with the mouse at (310,
  // 215) gives (-10, -15).
  carryOffset = carryStart - Voro::Vector2(float(MouseX), float(MouseY));
}

void CHOBoard::DropDraggedObject() {
  if (!carriedObject) return;
  // The object flies back from wherever it is now and is tracked in returningObjects.
  carriedObject->MoveTo(carryStart.x, carryStart.y, kReturnSpeed, 0);
  returningObjects.insert(carriedObject);
  carriedObject = nullptr;
}

void CHOBoard::ClickUseZone(CTransfertZone* zone) {
  const std::string accepted = zone->GetFirstAcceptedItem();
  const std::string carried = carriedObject ? carriedObject->GetName() : std::string();
  // A zone with no named accepted item takes any click. A carried object is sent back first, and
  // the zone completes with the sound item "any".
  if (accepted.empty()) {
    DropDraggedObject();
    CompleteUseZone(zone, "any");
  } else if (accepted == carried) {
    carriedObject->HideAfter(0);
    carriedObject = nullptr;
    CompleteUseZone(zone, carried);
  } else {
    float delay = 0;
    bool specific = false;
    const std::wstring help = zone->GetHelpText(carried, &delay, &specific);
    if (!help.empty()) ShowHelpLine(help, delay);
  }
}

void CHOBoard::CompleteUseZone(CTransfertZone* zone, const std::string& soundItem) {
  zone->PlayUseSound(soundItem);
  // Disabling the zone in the profile keeps it used up. Without a profile nothing is saved, but
  // the completion callback still runs.
  if (UserProfile* player = Player()) player->DisableZone(levelPath, zone->GetName(), true);
  OnUseZoneCompleted(zone->GetName(), this);
  carriedObject = nullptr;
  hoveredZone = nullptr;
}

