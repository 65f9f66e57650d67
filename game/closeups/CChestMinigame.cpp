/*
 * A chest close-up with a three-wheel symbol lock. Each click on a wheel advances its symbol, and
 * once every wheel shows its solution the lock opens: the closed lid gives way to a half-closed
 * one, and clicking that lid lifts it and leaves the incense on the chest level's ground. The skip
 * button, shown while the lock is usable but not yet open, opens it directly. The wheel symbols
 * and the skip countdown live in profile flags, read in the constructor and written back in the
 * destructor. Picking sets hoveredObject and then hoveredZone, which the cursor, the clicks and
 * the zones rely on.
 */
#include "game/closeups/CChestMinigame.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/SharedNames.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "game/shell/names/Ep1Names.h"

#include <string>

namespace {

constexpr int kDisabledCursor = 1;
constexpr int kHandCursor = 9;
constexpr int kSymbolsPerWheel = 4;
constexpr float kTurnCrossFadeSpeed = 18.0f;
constexpr float kLidFadeInSpeed = 3.0f;
constexpr float kCodeFadeOutSpeed = 1.0f;
constexpr int kLockedLidText = 373;
constexpr int kUnlockedLidText = 378;

// The wheels as the level names them, what they show when no symbol was saved (empty:
// their own picture), and the solution.
constexpr const char* kWheelNames[CChestMinigame::kWheelCount] = {"sign_1_1", "sign_2_1", "sign_3_1"};
constexpr const char* kWheelDefaults[CChestMinigame::kWheelCount] = {"sign_1_2", "sign_2_4", ""};
constexpr const char* kSolution[CChestMinigame::kWheelCount] = {"sign_1_4", "sign_2_2", "sign_3_3"};
constexpr const char* kWheelFlags[CChestMinigame::kWheelCount] = {
    "chest_sign_1_image", "chest_sign_2_image", "chest_sign_3_image"};

constexpr const char* kSkipTimeFlag = "time_to_skip_chest_ep1";
// Whole seconds left before the skip button wakes.
constexpr Voro::IntField kSavedSkipTime{kSkipTimeFlag, 0, int(kSecondsLimit), 0};

constexpr const char* kLidClosed = "chest_lid_closed";
constexpr const char* kLidHalfClosed = "chest_lid_half_closed";
constexpr const char* kLidOpened = "chest_lid_opened";
constexpr const char* kCodeObject = "code";
constexpr const char* kInsideItem = "incense";

constexpr const char* kTurnSound = "sounds/ep_1/troy_day/chest_lid_change_symbol";
constexpr const char* kOpenedSound = "sounds/ep_1/troy_day/chest_lid_opened";
constexpr const char* kLidSound = "sounds/ep_1/kelvoras_tent/chest_lid_close";

void PlaySound(const char* path) { GameAppInstance->PlayGameSound(path, false, 100, false); }

UserProfile* ActivePlayer() { return GameAppInstance->GetActiveProfile(); }

std::string Flag(const char* name) {
  UserProfile* player = ActivePlayer();
  return player ? player->GetFlag(name) : std::string();
}

void SetFlag(const char* name, const std::string& value) {
  if (UserProfile* player = ActivePlayer()) player->SetFlag(name, value);
}

bool IsNamed(const CDrawableObject* object, const char* name) { return object && object->GetName() == name; }

// The symbol after the one the wheel's name ends in, back to 1 after the last; a name
// not ending in a digit counts as symbol 0.
std::string NextSymbolName(const std::string& name) {
  // The name must not be empty, and only its last character changes: "sign_2_4" becomes
  // "sign_2_1", and "sign_1_2" becomes "sign_1_3".
  const char last = name.back();
  const int symbol = (last >= '0' && last <= '9') ? last - '0' : 0;
  const int next = symbol + 1 > kSymbolsPerWheel ? 1 : symbol + 1;
  return name.substr(0, name.size() - 1) + char('0' + next);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Making and freeing

CChestMinigame::CChestMinigame(const std::string& levelPath)
    : CCloseUpDialog(levelPath, CGameApp::DialogChestCloseUp, false) {
  zoneClick = kChestZoneClick;
  // The order matters. The wheels can only be found once the level objects are loaded, the solved
  // check needs the wheels' saved symbols, and hiding the code needs lockEnabled from
  // ReadLockState.
  ReadChestLevelXml();
  LoadFrame();
  ApplyChestSavedState();
  SetUpWheels();
  ReadLockState();
  BindZones();
  // A chest saved with the solution showing is marked opened here, without OpenLock running.
  CheckLockSolved();
  HideCodeUnlessNeeded();
}

// Only the scene, the items lying here and the zones: nothing is dug, pushed or disabled.
void CChestMinigame::ReadChestLevelXml() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  if (const XmlAttribute* v = root->FindAttribute("background")) LoadObjects(v->value, true);
  if (const XmlAttribute* v = root->FindAttribute("on_ground_items")) LoadOnGroundItems(v->value);
  if (const XmlAttribute* v = root->FindAttribute("transfert_zones")) LoadZones(v->value);
}

// Moved and opened objects do not apply to the chest.
void CChestMinigame::ApplyChestSavedState() {
  if (UserProfile* player = ActivePlayer()) ApplySavedZonesObjectsAndItems(player);
}

void CChestMinigame::SetUpWheels() {
  for (int i = 0; i < kWheelCount; ++i) wheels[i] = FindObject(kWheelNames[i]);
  for (int i = 0; i < kWheelCount; ++i) {
    if (!wheels[i]) continue;
    // The flag holds the name the wheel had when the dialog was last destroyed; when nothing is
    // saved, the default applies.
    const std::string saved = Flag(kWheelFlags[i]);
    const std::string shown = saved.empty() ? kWheelDefaults[i] : saved;
    if (!shown.empty()) wheels[i]->ChangeImage(shown, 0, false);
    wheels[i]->UseRectHitTest();
  }
}

void CChestMinigame::ReadLockState() {
  if (Flag(Ep1::kChestCanBeOpened) == "yes") {
    lockEnabled = true;
    // Only once the lock can be used does the skip button start disabled and its countdown resume
    // from the saved whole seconds.
    skipButton->SetDisabled(true);
    UserProfile* player = ActivePlayer();
    if (const std::optional<int> saved = player ? player->GetNumberFlag(kSavedSkipTime) : std::nullopt)
      skipTime = float(*saved);
  }
  if (Flag(Ep1::kChestWasOpened) == "yes") opened = true;
}

// The code on the chest stays in view only while the player has the task of reading it.
void CChestMinigame::HideCodeUnlessNeeded() {
  CDrawableObject* code = FindObject(kCodeObject);
  if (!code) return;
  UserProfile* player = ActivePlayer();
  // The code is hidden at once when the lock is not enabled, when no profile is active, or when
  // the reading task is absent.
  if (!(lockEnabled && player && player->HasTask(Ep1::kTaskReadSymbolsOfChest))) code->HideAfter(0);
}

CChestMinigame::~CChestMinigame() {
  // Wheels are saved even once the lock is open, so the solution is still shown next time.
  for (int i = 0; i < kWheelCount; ++i)
    if (wheels[i]) SetFlag(kWheelFlags[i], wheels[i]->GetName());
  // The countdown is kept only while it still matters, and it is truncated: 12.7 seconds is saved
  // as "12".
  if (lockEnabled && !opened) SetFlag(kSkipTimeFlag, std::to_string(int(skipTime)));
}

// ---------------------------------------------------------------------------------------
// What the profile and the boards ask

void CChestMinigame::HideLevelObject(const DisabledObject& hidden, bool fade, float delay) {
  // Hide requests for other levels are ignored; a hidden item also leaves onGroundItems, which is
  // keyed by its image.
  if (!PathsEqual(hidden.level_xml, levelPath)) return;
  CCloseUpDialog::HideLevelObject(hidden, fade, delay);
  onGroundItems.erase(hidden.image);
}

void CChestMinigame::FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) {
  CCloseUpDialog::FindObjects(found, name);
}

void CChestMinigame::DisableZone(const LevelObjectRef& zone) { CCloseUpDialog::DisableZone(zone); }

void CChestMinigame::Close() {
  // A second call while closing does nothing.
  if (closing) return;
  TakeSnapshot();
  transitionTime = 0;
  closing = true;
}

// ---------------------------------------------------------------------------------------
// Picking

CDrawableObject* CChestMinigame::PickObject(int px, int py) {
  // While the lock waits, a point over the skip button picks nothing. The point is compared in the
  // button's coordinates, which are those of MouseX, so the dialog's offset is added back.
  const bool skipWaits = lockEnabled && !opened;
  const Voro::Rect skipArea(skipButton->x, skipButton->y, skipButton->width, skipButton->height);
  if (skipWaits && skipArea.Contains(px + x, py + y)) return nullptr;
  return CCloseUpDialog::PickObject(px, py);
}

CTransfertZone* CChestMinigame::PickZone() {
  if (IsInputWaiting()) return nullptr;
  // Zones test the mouse position, not the point given to PickAt, and they take hoveredObject into
  // account, so PickAt must set hoveredObject first. The first zone hit in scene order wins.
  const int px = MouseX - x, py = MouseY - y;
  for (CTransfertZone* zone : scene.zones)
    if (zone->HitTest(px, py, hoveredObject)) return zone;
  return nullptr;
}

void CChestMinigame::PickAt(int px, int py) {
  hoveredObject = PickObject(px, py);
  hoveredZone = PickZone();
}

void CChestMinigame::Repick() { PickAt(MouseX - x, MouseY - y); }

bool CChestMinigame::IsWheel(CDrawableObject* object) const {
  for (CDrawableObject* wheel : wheels)
    if (wheel && wheel == object) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// The lock

bool CChestMinigame::ClickSign(int px, int py) {
  if (opened || !lockEnabled) return false;
  // The click turns the topmost object under the point whose name contains "sign_", found by its
  // own hit test rather than through PickObject.
  CDrawableObject* hit = scene.Topmost([&](CDrawableObject* o) { return o->ContainsPoint(px, py); });
  // A wheel still fading from its last turn does not turn again.
  if (!hit || hit->GetName().find("sign_") == std::string::npos || hit->IsCrossFading()) return false;
  PlaySound(kTurnSound);
  hit->SetCrossFadeSpeed(kTurnCrossFadeSpeed);
  hit->ChangeImage(NextSymbolName(hit->GetName()), 0, true);
  CheckLockSolved();
  // opened changes only on the click that completes the solution, because a lock already open
  // returns at the top; so OpenLock runs once.
  if (opened) OpenLock();
  return true;
}

void CChestMinigame::CheckLockSolved() {
  for (int i = 0; i < kWheelCount; ++i)
    if (!IsNamed(wheels[i], kSolution[i])) return;
  opened = true;
  skipButton->fading = true;
  skipButton->mouseVisible = false;
  // The skip button starts fading on every solve, the constructor's included. The zone and the
  // flag are set only the first time the chest is ever opened.
  if (Flag(Ep1::kChestWasOpened) == "yes") return;
  if (UserProfile* player = ActivePlayer()) player->DisableZone(Ep1::kTroyChest, "to_chest", true);
  SetFlag(Ep1::kChestWasOpened, "yes");
}

void CChestMinigame::OpenLock() {
  for (int i = 0; i < kWheelCount; ++i)
    if (wheels[i]) wheels[i]->ChangeImage(kSolution[i], 0, true);
  if (UserProfile* player = ActivePlayer()) {
    // The closed lid is swapped for the half-closed one, which fades in at kLidFadeInSpeed, in the
    // chest level as the profile stores it.
    player->HideLevelObject(Ep1::kTroyChest, kLidClosed, false, false, 0, true, 0);
    player->ShowLevelObject(Ep1::kTroyChest, kLidHalfClosed, false, true, 0, kLidFadeInSpeed);
    player->DisableZone(Ep1::kNearTent, "to_code_helper", true);
    player->SetFlag(Ep1::kChestOpenedForStory, "yes");
    if (player->GetFlag(Ep1::kKeepTentObjects) != "yes")
      player->SetFlag(Ep1::kKeepTentObjects, "yes");
    if (player->HasTask(Ep1::kTaskReadSymbolsOfChest)) player->RemoveTask(Ep1::kTaskReadSymbolsOfChest);
    EraseHint(Ep1::kChestCodeHint);
    if (!player->IsHintErased(Ep1::kLookAtCodeHint)) EraseHint(Ep1::kLookAtCodeHint);
  }
  PlaySound(kOpenedSound);
  if (CDrawableObject* code = FindObject(kCodeObject)) code->FadeOut(kCodeFadeOutSpeed, 0, false);
}

// ---------------------------------------------------------------------------------------
// Per update

void CChestMinigame::Update() {
  Dialog::Update();
  MarkDirty();
  // While the window is inactive, the dialog still updates and marks itself dirty, but the scene,
  // the cursor and the zones pause.
  if (!GameAppInstance->IsWindowActive()) return;
  scene.UpdateParticles();
  if (InTransition()) {
    StepTransition();
  } else {
    if (lockEnabled && !opened) UpdateSkipWait();
    UpdateHoverCursor();
  }
  UpdateZones();
  UpdateObjects();
  UpdateRepick();
  CBaseBoard* board = Board();
  // Checked last, so a blocking board overrides any hover and cursor set above.
  if (board && board->IsInputBlocked()) {
    hoveredObject = nullptr;
    hoveredZone = nullptr;
    GameAppInstance->SetCursor(kDisabledCursor);
  }
}

// The hand over what can be taken, over the lid, and over a wheel that turns.
void CChestMinigame::UpdateHoverCursor() {
  if (hoveredObject) {
    bool hand = IsOnGroundItem(hoveredObject);
    // An item always gets the hand. Otherwise a lid gets it when the lock is open or the object is
    // not a wheel, and before opening a wheel gets it only while the lock is enabled.
    if (!hand && (opened || !IsWheel(hoveredObject)))
      hand = IsNamed(hoveredObject, kLidClosed) || IsNamed(hoveredObject, kLidHalfClosed);
    else if (!hand)
      hand = lockEnabled;
    if (hand) GameAppInstance->SetCursor(kHandCursor);
  }
  // Set after the object cursor, so a zone's cursor wins.
  if (CTransfertZone* zone = PickZone()) GameAppInstance->SetCursor(zone->GetCursorType());
}

// ---------------------------------------------------------------------------------------
// Drawing

void CChestMinigame::Draw(Voro::Graphics* g) {
  // During a transition only the transition is drawn, and both buttons are hidden.
  if (InTransition()) {
    skipButton->SetVisible(false);
    closeButton->SetVisible(false);
    DrawTransition(g);
    return;
  }
  if (lockEnabled && !opened) skipButton->SetVisible(true);
  closeButton->SetVisible(true);
  QueueOverlay(0);
  Voro::ParticleGraphicsScope particles(g);
  DrawScene(g);
  DrawSkipBack(g);
  scene.RenderParticles();
}

void CChestMinigame::DrawOverlay(Voro::Graphics* g) {
  DrawSkipOverlay(g);
  DrawBoardOverlays(g);
}

// The frame goes over the buttons too.
void CChestMinigame::RenderSnapshot() {
  CCloseUpDialog::RenderSnapshot();
  Voro::Graphics* g = snapshot.GetImage() ? snapshot.GetGraphics() : nullptr;
  if (!g) return;
  g->SetDrawMode(0);
  g->DrawImage(frameImage, 0, 0);
}

// ---------------------------------------------------------------------------------------
// Input

void CChestMinigame::MouseMove(int px, int py) {
  repickTime = 0;
  PickAt(px, py);
}

void CChestMinigame::ButtonDepress(int buttonId) {
  PlaySound(SharedNames::ButtonClickSound);
  // The skip button opens first and checks afterwards, so the wheels already carry the solution
  // names when CheckLockSolved compares them.
  if (buttonId == kSkipButtonId) {
    OpenLock();
    CheckLockSolved();
  } else if (buttonId == kCloseButtonId) {
    Close();
  }
}

// Single clicks only: a double click does nothing here.
void CChestMinigame::MouseDown(int px, int py, int clicks) {
  if (IsInputWaiting() || clicks != 1) return;
  // A click outside the dialog closes it. The bounds are inclusive, so px equal to width still
  // counts as inside.
  if (px < 0 || px > width || py < 0 || py > height) {
    if (!closing) Close();
    return;
  }
  if (CTransfertZone* zone = PickZone()) {
    OnZoneClick(zone);
    return;
  }
  // Whatever the player carries is released before the object under the point is acted on.
  if (CBaseBoard* board = Board()) board->ReleaseItemInHand(true);
  CDrawableObject* object = PickObject(px, py);
  bool idle = false;
  if (IsOnGroundItem(object)) {
    PickUpOnGroundItem(object);
  } else {
    idle = !ClickSign(px, py);
  }
  // The object is picked again, because taking an item may have changed what lies under the point;
  // lifting the lid ends the click without counting it as idle.
  if (ClickLid(PickObject(px, py))) return;
  // A click is idle only when it neither picked up an item, turned a wheel nor lifted the lid; a
  // click on the closed lid can therefore still count.
  if (idle) ++IdleClickCount;
}

bool CChestMinigame::ClickLid(CDrawableObject* object) {
  // The closed lid only shows a help line, the unlocked text once the chest can be opened and the
  // locked text before that, and it never counts as handled.
  if (IsNamed(object, kLidClosed)) {
    if (CBaseBoard* board = Board())
      board->ShowHelpLineById(Flag(Ep1::kChestCanBeOpened) == "yes" ? kUnlockedLidText : kLockedLidText, 0);
    return false;
  }
  if (!IsNamed(object, kLidHalfClosed)) return false;
  LiftLid();
  return true;
}

void CChestMinigame::LiftLid() {
  // Called when the half-closed lid is clicked. It puts the opened lid in its place and adds the
  // incense to the chest level's ground items.
  if (UserProfile* player = ActivePlayer()) {
    player->HideLevelObject(Ep1::kTroyChest, kLidHalfClosed, true, false, 0, true, 0);
    player->ShowLevelObject(Ep1::kTroyChest, kLidOpened, true, true, 0, kLidFadeInSpeed);
    player->AddOnGroundItem(Ep1::kTroyChest, kInsideItem);
  }
  PlaySound(kLidSound);
  EraseHint(Ep1::kChestLidHint);
}
