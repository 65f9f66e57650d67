// CWalkBoard: construction and destruction, the level file, the item in hand, the
// on-ground items, the panel's geometry, hovering and the clicks with the zone click road.
#include "game/scene/boards/CWalkBoard.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/objects/ZoneClickRoad.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/HintNames.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>

namespace {

// Joined with the item name to load the icon shown in the hand.
constexpr const char* kIconFolder = "images/interface/items_icons/";
// The six visible inventory slots lie between these edges.
constexpr int kVisibleSlotsLeft = 210;
constexpr int kVisibleSlotsRight = 817;
// Delay handed to the screen fader when a transfer zone starts its animation.
constexpr float kTransferFaderDelay = 1.5f;
// Flight speed given to the icon returning from the hand to the inventory.
constexpr float kReturnFlightSpeed = 20.0f;
// Play time that must pass before the end-of-demo line may show.
constexpr float kEndDemoDelay = 1.5f;
constexpr int kEndDemoText = 641;

void PlayWalkSound(const std::string& path) {
  GameAppInstance->PlayGameSound(path, false, 100, false);
}

Voro::VoroImage* WalkImage(const std::string& path) {
  return GameAppInstance->GetImage(path, true, true);
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  SplitBySpaces(text, words);
  return words;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and destruction

CWalkBoard::CWalkBoard(const std::string& levelPath) : CBaseBoard(levelPath), hintRecharge(0) {
  AddPart(&sounds);
  AddPart(&crabs);
  AddPart(&help);
  AddPart(&inventory);
  UserProfile* player = GameAppInstance->GetActiveProfile();
  // The hint recharge resumes from the time saved in the profile; with no profile it keeps its
  // starting value.
  if (player) hintRecharge.timer = player->time_from_use_hint;
  sparkleTimer = ZoneBlinkInterval;
  help.taskQuillEnabled = true;
  panelBackground = std::make_unique<CDrawableObject>("images/interface/hud/hud_back");
  panelBackground->SetTopLeft(0, float(ScreenHeight - panelBackground->GetFrameHeight() + 1));
  panelBackground->followCameraZoom = false;
  panelBackground->followCameraPan = false;
  helmetImage = WalkImage("images/interface/hud/helmet");
  // Each trail emitter is parked off-screen, set to state 0 and put in loop mode. A missing
  // emitter stays null.
  for (MP_Emitter*& emitter : helpEmitters) {
    // A data set without the effect flies its pointers without a trail.
    emitter = GameAppInstance->AcquireEmitter(HintNames::PointerTrailEmitter);
    if (!emitter) continue;
    emitter->Move(MP_Position{-100, 900, 0});
    emitter->SetState(0);
    emitter->SetLoopMode(1);
  }
  // The level file builds the scene first. The restore steps then replay the profile's saved
  // changes over it, so they must follow ReadLevelXml.
  ReadLevelXml();
  RestoreDisabledObjects();
  RestoreDisabledZones();
  RestoreEnabledZones();
  RestoreAddedObjects();
  RestoreOnGroundItems();
  RestoreMovedObjects();
  RestoreOpenedObjects();
  GameAppInstance->MakeHintReloadFrames();
  // profile is set only after the restores, which fetch the active profile themselves.
  profile = player;
  if (profile) {
    profile->SetActiveLevel(levelPath);
    casual = profile->difficulty == "casual";
    // The tutorial shows on the first board a profile opens. The flag is saved at once, so later
    // boards skip it.
    if (profile->GetFlag("tutorial_was_shown") != "yes") {
      profile->SetFlag("tutorial_was_shown", "yes");
      tutorialShowing = true;
    }
    // A locked toolbar keeps the panel at offset 0.
    if (profile->IsToolbarLocked()) panelOffset = 0;
  }
  tutorialImage = WalkImage("images/ep_1/troy_day/tutorial");
  IdleClickCount = 0;
}

CWalkBoard::~CWalkBoard() {
  // Saved only while a profile and a profile manager exist. The level's opened list is wiped and
  // rebuilt from the current scene, so objects closed again drop out of it.
  if (profile && GameAppInstance->GetProfileManager()) {
    profile->RemoveOpenedObjects(levelPath);
    profile->time_from_use_hint = hintRecharge.timer;
    RecordOpenedObjects();
  }
  // Every trail emitter is set back to state 0.
  for (MP_Emitter* emitter : helpEmitters)
    if (emitter) emitter->SetState(0);
}

void CWalkBoard::RecordOpenedObjects() {
  for (CDrawableObject* object : scene.objects) {
    // An object still opening counts as opened.
    const bool opened =
        object->IsOpenedOrOpening() || (object->HasOpenedImage() && object->IsOpened());
    if (opened) profile->AddOpenedObject(levelPath, object->GetName());
  }
}

void CWalkBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  const XmlAttribute* background = root->FindAttribute("background");
  // The crabs are made only when the background's objects load.
  if (background && LoadSceneObjects(background->value)) crabs.Make(scene);
  if (const XmlAttribute* zonesPath = root->FindAttribute("transfert_zones"))
    LoadZones(zonesPath->value);
  if (const XmlAttribute* items = root->FindAttribute("on_ground_items"))
    ReadOnGroundItems(items->value);
  if (XmlNode* music = root->FindChild("RandomMusic")) sounds.ReadRandomMusic(music);
  // Every object carrying a listed name is hidden, not just the first.
  if (const XmlAttribute* hidden = root->FindAttribute("objects_to_disable"))
    for (const std::string& name : Words(hidden->value))
      for (CDrawableObject* object : FindObjectsByName(name)) object->HideAfter(0);
  // Per name, only the first object that has an animation jumps to its last frame; the break skips
  // the rest.
  if (const XmlAttribute* ended = root->FindAttribute("objects_to_set_anim_to_end")) {
    for (const std::string& name : Words(ended->value)) {
      for (CDrawableObject* object : FindObjectsByName(name)) {
        if (!object->GetAnimation()) continue;
        object->GetAnimation()->GoToLastFrame();
        break;
      }
    }
  }
}

void CWalkBoard::ReadOnGroundItems(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) return;
  // Children without a name are skipped, and the set ignores duplicates.
  for (const auto& child : root->children)
    if (const XmlAttribute* name = child->FindAttribute("name")) onGroundItems.insert(name->value);
}

void CWalkBoard::RestoreOnGroundItems() {
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (!player) return;
  for (const LevelObjectRef& item : player->GetOnGroundItems()) AddOnGroundItem(item);
}

void CWalkBoard::RestoreOpenedObjects() {
  UserProfile* player = GameAppInstance->GetActiveProfile();
  if (!player) return;
  for (const LevelObjectRef& opened : player->GetOpenedObjects()) {
    // Only entries saved for this level apply.
    if (!PathsEqual(opened.level, levelPath)) continue;
    for (CDrawableObject* object : FindObjectsByName(opened.name)) object->ToggleOpenedAtOnce();
  }
}

// ---------------------------------------------------------------------------------------
// Level switches, items and the end of the demo

void CWalkBoard::GoToLevelSavingHintTime(const std::string& path) {
  GoToLevel(path, 0);
  // The hint timer is saved after the switch is requested.
  if (profile) profile->time_from_use_hint = hintRecharge.timer;
}

void CWalkBoard::SetItemInHand(const std::string& item) {
  itemInHand = item;
  icon = WalkImage(kIconFolder + item);
}

void CWalkBoard::SelectItemInHand(const std::string& item) {
  // Only complete inventory items can be held.
  if (profile && profile->IsItemComplete(item)) SetItemInHand(item);
}

void CWalkBoard::ReleaseItemInHand(bool flyBack) {
  if (flyBack) ReturnItemInHand();
  itemInHand.clear();
}

void CWalkBoard::ReturnItemInHand() {
  if (!icon) return;
  // Flies from the icon's centre: an icon at (100, 50) sized 64×48 starts at (132, 74). The return
  // speed is set on the last entry of flyItems.
  const float fromX = iconX + icon->GetWidth() / 2.0f;
  const float fromY = iconY + icon->GetHeight() / 2.0f;
  inventory.FlyImageToInventory(icon, fromX, fromY, 0, false, false);
  if (!inventory.flyItems.empty()) inventory.flyItems.back()->speedStep = kReturnFlightSpeed;
  itemInHand.clear();
}

void CWalkBoard::OnInventoryItemRemoved(const std::string& item) {
  if (itemInHand == item) itemInHand.clear();
  if (hoveredItem == item) hoveredItem.clear();
}

void CWalkBoard::AddOnGroundItem(const LevelObjectRef& item) {
  if (PathsEqual(item.level, levelPath)) onGroundItems.insert(item.name);
}

int CWalkBoard::FlyingItemCount() { return int(inventory.flyItems.size()); }

void CWalkBoard::ShowEndDemoText() {
  // Shown once, and only after play time exceeds 1.5.
  if (endDemoTextShown || playTime <= kEndDemoDelay) return;
  ShowHelpLineById(kEndDemoText, 0);
  endDemoTextShown = true;
}

bool CWalkBoard::IsOnGroundItem(CDrawableObject* object) const {
  return object && onGroundItems.count(object->GetName()) != 0;
}

// ---------------------------------------------------------------------------------------
// Panel geometry

bool CWalkBoard::IsOverToolbarLock() {
  // The lock's box moves with the panel: at offset 0 it spans x 493–530 and y 654–693.
  return MouseX >= 493 && MouseX <= 530 && MouseY > panelOffset + 653 && MouseY < panelOffset + 694;
}

bool CWalkBoard::IsInPanelBand() {
  // The panel picture's own hit area is not part of the band. The band is everything at or below
  // offset + 665 outside that picture.
  if (help.taskListOpen || panelBackground->HitTest(MouseX, MouseY, false)) return false;
  return MouseY >= panelOffset + 665;
}

bool CWalkBoard::IsOverPanel() {
  return IsInPanelBand() || IsOverToolbarLock() || panelBackground->HitTest(MouseX, MouseY, false);
}

std::string CWalkBoard::GetInventoryItemAt() {
  // No profile, an open task list or a cursor off the panel gives no item.
  if (!profile || help.taskListOpen || !IsOverPanel()) return "";
  const std::vector<InventoryItem>& items = profile->GetInventory();
  for (size_t i = 0; i < items.size(); ++i) {
    const Voro::Vector2 slot = inventory.GetSlotPosition(int(i));
    // Each slot is an 80×64 box around its position, shifted by the panel offset. Slots reaching
    // past the visible edges are skipped: a slot at x 250 spans 210–290 and counts, while one at x
    // 240 starts at 200 and doesn't.
    const int left = int(slot.x - 40);
    const int top = int(slot.y + panelOffset - 32);
    if (left < kVisibleSlotsLeft || left + 80 > kVisibleSlotsRight) continue;
    if (MouseX >= left && MouseX < left + 80 && MouseY >= top && MouseY < top + 64)
      return items[i].name;
  }
  return "";
}

CDrawableObject* CWalkBoard::GetHoveredObject() {
  // Nothing in the scene is hovered through the lock or the panel band.
  if (IsOverToolbarLock() || IsInPanelBand()) return nullptr;
  return CBaseBoard::GetHoveredObject();
}

// ---------------------------------------------------------------------------------------
// Hovering

CTransfertZone* CWalkBoard::PickHoveredZone() {
  const bool dialogOver =
      IsDialogOpen(CGameApp::DialogHelp) || IsDialogOpen(CGameApp::DialogFoundItem) ||
      IsDialogOpen(CGameApp::DialogCloseUp) || IsDialogOpen(CGameApp::DialogTableCloseUp) ||
      IsDialogOpen(CGameApp::DialogChestCloseUp);
  // No zone is hovered while any of these holds, including the cursor resting on an on-ground
  // item, which takes the click instead.
  if (IsOverPanel() || tutorialAlpha > 0 || !objectsPlayingOnce.empty() || IsInputBlocked() ||
      help.taskListOpen || IsOnGroundItem(hoveredObject) || dialogOver)
    return nullptr;
  for (CTransfertZone* zone : scene.zones)
    if (zone->HitTest(MouseX, MouseY, hoveredObject)) return zone;
  return nullptr;
}

void CWalkBoard::MouseMove(int x, int y) {
  CBaseBoard::MouseMove(x, y);
  hoveredZone = PickHoveredZone();
  hoveredItem = GetInventoryItemAt();
}

void CWalkBoard::ButtonMouseMove(int id, int x, int y) {
  // Over a button, no scene object or zone is hovered, but the inventory slot still is.
  hoveredObject = nullptr;
  hoveredZone = nullptr;
  hoveredItem = GetInventoryItemAt();
}

// ---------------------------------------------------------------------------------------
// Clicks

bool CWalkBoard::BlocksInput() { return IsSwitching() || IsInputBlocked(); }

void CWalkBoard::MouseDown(int x, int y, int clicks) {
  if (clicks == -1) {
    // A -1 click sends the held item back, unless the task list is open or input is blocked.
    if (!help.taskListOpen && !BlocksInput()) ReturnItemInHand();
    return;
  }
  if (clicks != 1 && clicks != 2) return;
  // Any real click ends the tutorial, but while it is still visible the click does nothing else.
  tutorialShowing = false;
  if (tutorialAlpha > 0) return;
  if (help.taskListOpen) {
    CloseTaskList();
    return;
  }
  if (BlocksInput() || ClickBesideCloseUps(x, y) || !objectsPlayingOnce.empty()) return;
  CDrawableObject* clicked = ObjectAt(x, y, false);
  // The click animation plays before the branches below, even when a later branch handles the
  // click.
  if (clicked && clicked->HasClickAnimation()) clicked->PlayClickAnimation();
  // The lock toggles on single clicks only.
  if (IsOverToolbarLock() && clicks == 1) {
    PlayWalkSound("sounds/game_sounds/game_click");
    if (profile) profile->ToggleToolbarLock();
    return;
  }
  if (hoveredZone) {
    ClickZone();
    return;
  }
  hoveredObject = clicked;
  // Tried in order: on-ground item, open animation, openable image, taking a complete inventory
  // item, and otherwise an empty click.
  if (IsOnGroundItem(clicked)) {
    PickUpOnGroundItem(clicked);
  } else if (clicked && clicked->HasOpenedAnimation()) {
    clicked->PlayOpenAnimation(true);
  } else if (clicked && clicked->HasOpenedImage()) {
    clicked->ToggleOpened();
  } else if (!hoveredItem.empty() && profile && profile->IsItemComplete(hoveredItem)) {
    TakeHoveredItem();
  } else {
    ClickNothing();
  }
}

namespace {

bool ContainsInclusive(Voro::Dialog* dialog, int x, int y) {
  // Edges count as inside.
  return x >= dialog->x && x <= dialog->x + dialog->width && y >= dialog->y &&
         y <= dialog->y + dialog->height;
}

}  // namespace

bool CWalkBoard::ClickBesideCloseUps(int x, int y) {
  // With a close-up open, every click is consumed. Inside it the dialog handles the click. Outside
  // it a hovered complete item is taken, or else the close-up closes once its transition is done.
  if (Voro::Dialog* dialog = manager->FindDialog(CGameApp::DialogCloseUp)) {
    if (ContainsInclusive(dialog, x, y)) return true;
    if (!hoveredItem.empty()) {
      if (profile && profile->IsItemComplete(hoveredItem)) TakeHoveredItem();
    } else if (auto* closeUp = dynamic_cast<CloseUpOnScreen*>(dialog)) {
      if (closeUp->IsTransitionDone()) closeUp->Close(0);
    }
    return true;
  }
  // The table and the chest leave the click to the scene once they are dealt with.
  for (int number : {6, 7}) {
    Voro::Dialog* dialog = manager->FindDialog(number);
    if (!dialog || ContainsInclusive(dialog, x, y)) continue;
    if (!hoveredItem.empty()) {
      if (profile && profile->IsItemComplete(hoveredItem)) TakeHoveredItem();
    } else if (auto* table = dynamic_cast<CloseUpOnScreen*>(dialog)) {
      if (table->IsTransitionDone()) table->Close(0);
    } else if (auto* chest = dynamic_cast<ChestOnScreen*>(dialog)) {
      if (chest->IsTransitionDone()) chest->Close();
    }
  }
  return false;
}

void CWalkBoard::TakeHoveredItem() {
  SetItemInHand(hoveredItem);
  PlayWalkSound("sounds/game_sounds/take_tool_from_toolbar");
}

void CWalkBoard::PickUpOnGroundItem(CDrawableObject* object) {
  const std::string name = object->GetName();
  // The item's shadow, if the level has one, is hidden in the profile before the item flies.
  if (FindObject(name + "_shadow") && profile)
    profile->HideLevelObject(levelPath, name + "_shadow", true, false, 0, true, 0);
  inventory.FlyToInventory(object, 0, true, true);
  PlayWalkSound("sounds/game_sounds/ho_click_right");
  // Items taken straight into the hand end their flight at once and are held.
  if (!IsItemTakenIntoHand(name)) return;
  inventory.FinishFly(name);
  SetItemInHand(name);
}

void CWalkBoard::ClickNothing() {
  // An empty click sends back any held item with the wrong-click sound. IdleClickCount counts
  // every empty click either way.
  if (!itemInHand.empty()) {
    ReturnItemInHand();
    itemInHand.clear();
    PlayWalkSound("sounds/game_sounds/ho_click_wrong");
  }
  ++IdleClickCount;
}

// ---------------------------------------------------------------------------------------
// The zone click road

void CWalkBoard::ClickZone() {
  CTransfertZone* zone = hoveredZone;
  // RunZoneClick decides whether the zone's default handling goes on.
  if (RunZoneClick(zone, this, kWalkBoardZoneClick)) FollowZone(zone);
}

void CWalkBoard::FollowZone(CTransfertZone* zone) {
  const std::string& target = zone->GetTransferTarget();
  const bool opensCloseUp =
      zone->OpensIncreaseDialog() || zone->OpensCircTable() || zone->OpensChestMinigame();
  // Zones that don't open a close-up drop the held item; it flies back only when the zone has no
  // target.
  if (!opensCloseUp) {
    if (target.empty()) ReturnItemInHand();
    itemInHand.clear();
  }
  if (target.empty()) return;
  if (!opensCloseUp) {
    GoToLevelSavingHintTime(target);
    // A started transfer animation delays the fader.
    if (zone->StartTransferAnimation()) GetScreenFader()->SetDelay(kTransferFaderDelay);
    return;
  }
  if (zone->OpensIncreaseDialog()) {
    OpenIncreaseDialog(target, false);
  } else if (zone->OpensCircTable()) {
    OpenCircTableMinigame(target);
  } else {
    OpenChestMinigame(target);
  }
  // Only close-up zones clear the hover; a level switch returns before this line.
  hoveredZone = nullptr;
}
