// CBaseBoard: construction and destruction, the HUD buttons and the scene services.
#include "game/scene/CBaseBoard.h"

#include "engine/KLog.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "framework/app/WidgetManager.h"
#include "game/scene/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelSound.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>

namespace {

// The layer below every other: its objects are drawn but never picked.
constexpr int kLowestLayer = -255;
constexpr const char* kButtonClickSound = "sounds/game_sounds/button_click";

void PlayBoardSound(const std::string& path) {
  GameAppInstance->PlayGameSound(path, false, 100, false);
}

Voro::VoroImage* BoardImage(const char* path) { return GameAppInstance->GetImage(path, true, true); }

// Null when the app does not exist yet, so callers test the result before reading a profile.
UserProfile* ActivePlayer() { return GameAppInstance ? GameAppInstance->GetActiveProfile() : nullptr; }

// Clears zoom and pan. It runs in both the constructor and the destructor, so one board's camera
// never carries into the next.
void ResetCamera() {
  CameraScaleX = CameraScaleY = 1.0f;
  CameraOffsetX = CameraOffsetY = 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and destruction

CBaseBoard::CBaseBoard(const std::string& levelPath) : levelPath(levelPath) {
  engineLog("Start level start ( CBaseBoard constructor ) %s", levelPath.c_str());
  // The fader, the camera reset and the camera anchors are set before anything is loaded for the
  // level.
  GetScreenFader()->FadeFromBlack();
  ResetCamera();
  CameraAnchorX = 512.0f;
  CameraAnchorY = 384.0f;
  panelImage = BoardImage("images/interface/hud/hud_back_walk_board_items_panel");
  slotImage = BoardImage("images/interface/hud/item_back");
  FadeSpeedMultiplier = 1.0f;
  taskQuill = std::make_unique<CDrawableObject>("images/interface/hud/feater");
  taskQuill->SetPosition(75, 690);
  // The quill stays fixed on screen however the camera zooms or pans.
  taskQuill->followCameraZoom = false;
  taskQuill->followCameraPan = false;
  // FadeSpeedMultiplier is set to 1 first so that a level's fade_speed_mult, read here, overrides
  // it. Swapping the two steps would lose the level's value.
  ReadLevelAttributes();
  unlockedImage = BoardImage("images/interface/hud/unlocked");
  lockedImage = BoardImage("images/interface/hud/locked");
  penaltyCursor = std::make_unique<CDrawableObject>("images/interface/cursors/pointer");
  const UserProfile* player = ActivePlayer();
  // With no active profile the board counts as casual. Any difficulty text other than "casual"
  // counts as advanced.
  advancedDifficulty = player && player->difficulty != "casual";
  scrollPosition = InventoryScrollPosition;
  engineLog("CBaseBoard constructor end");
}

// Stores only the path. There is no fader, camera reset, HUD images, level attributes or
// difficulty, for boards that build no scene.
CBaseBoard::CBaseBoard(const std::string& levelPath, NoScene) : levelPath(levelPath) {}

// The level file's root: ambient sounds, music and the fader's speed.
void CBaseBoard::ReadLevelAttributes() {
  // A missing or unreadable level file leaves sounds, music and fade speed unchanged. Each of the
  // three attributes is applied only if it is present.
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  if (const XmlAttribute* sounds = root->FindAttribute("sounds")) LoadLevelSounds(sounds->value);
  if (const XmlAttribute* music = root->FindAttribute("music"))
    GameAppInstance->PlayMusicTrack(music->value, true);
  if (const XmlAttribute* speed = root->FindAttribute("fade_speed_mult"))
    FadeSpeedMultiplier = TextToFloat(speed->value);
}

CBaseBoard::~CBaseBoard() {
  // Only a board that never left a widget manager still has flights here.
  FinishInventoryFlyItems();
  // The board owns every object and zone in its lists and deletes each one here. Crab walkers are
  // freed through their unique_ptrs when the list is cleared.
  for (CDrawableObject* object : objects) delete object;
  objects.clear();
  for (CTransfertZone* zone : zones) delete zone;
  zones.clear();
  crabWalkers.clear();
  // Each emitter goes through ReturnEmitter, which hands it back only if it still belongs to this
  // board.
  for (const BoardParticles& particles : boardParticles) ReturnEmitter(particles);
  boardParticles.clear();
  menuButton.reset();
  taskQuill.reset();
  cameraAnimation.reset();
  rightButton.reset();
  leftButton.reset();
  penaltyCursor.reset();
  // The camera is reset near the end so the next board starts unzoomed. The play time is logged
  // last.
  ResetCamera();
  LogPlayTime();
}

void CBaseBoard::LogPlayTime() {
  // Play time is truncated to whole seconds, then split into minutes and zero-padded seconds:
  // 125.7 becomes 125, which logs as "2:05".
  const int seconds = int(playTime);
  engineLog("End level %s play time - %i:%.2i", levelPath.c_str(), seconds / 60, seconds % 60);
}

// An emitter lent before the last level switch went back to the pool with it and may be
// lent to the new board now: it is no longer this board's to give back.
void CBaseBoard::ReturnEmitter(const BoardParticles& particles) {
  // The generation stored at spawn is compared with the app's current one. An emitter lent at
  // generation 3 while the app is at 4 is left alone.
  if (particles.generation == GameAppInstance->GetEmitterGeneration())
    GameAppInstance->ReleaseEmitter(particles.emitter);
}

// ---------------------------------------------------------------------------------------
// HUD buttons

void CBaseBoard::AddedToManager(Voro::WidgetManager* manager) {
  // The base widget is told first. The three HUD buttons are made only here, once the board has a
  // manager to add them to.
  Widget::AddedToManager(manager);
  menuButton = MakeHudButton(kMenuButtonId, "images/interface/hud/button_to_menu",
                             "images/interface/hud/button_to_menu_over",
                             "images/interface/hud/button_to_menu_clicked", 0, 595);
  menuButton->SetLabelFont(GameAppInstance->SimpleFont);
  menuButton->label = GameAppInstance->GetText(30);
  menuButton->insets.left = 40;
  menuButton->insets.top = 15;
  menuButton->labelOffsetY = 10;
  manager->AddWidget(menuButton.get());

  rightButton = MakeHudButton(kRightButtonId, "images/interface/hud/button_right",
                              "images/interface/hud/button_right_over",
                              "images/interface/hud/button_right_down", 1024, 768);
  manager->AddWidget(rightButton.get());
  rightButton->mouseVisible = false;
  rightButton->ownerDrawn = true;

  leftButton = MakeHudButton(kLeftButtonId, "images/interface/hud/button_left",
                             "images/interface/hud/button_left_over",
                             "images/interface/hud/button_left_down", 1024, 768);
  leftButton->mouseVisible = false;
  manager->AddWidget(leftButton.get());
  leftButton->ownerDrawn = true;
}

// Each button takes its size from its normal image. The over and down images never change its
// rect, and x and y only place it.
std::unique_ptr<CMyButton> CBaseBoard::MakeHudButton(int id, const char* normal, const char* over,
                                                    const char* down, int x, int y) {
  auto button = std::make_unique<CMyButton>(id, this);
  button->normalImage = BoardImage(normal);
  button->overImage = BoardImage(over);
  button->downImage = BoardImage(down);
  button->Resize(x, y, button->normalImage->GetWidth(), button->normalImage->GetHeight());
  return button;
}

void CBaseBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  // Landing runs the quest's pick-up step, which may call on the board: while it leaves
  // the screen it is still whole, unlike in its destructor.
  FinishInventoryFlyItems();
  Widget::RemovedFromManager(manager);
  // Buttons that were never made are skipped.
  for (CMyButton* button : {menuButton.get(), rightButton.get(), leftButton.get()})
    if (button) manager->RemoveWidget(button);
}

// A press on an arrow sets that arrow's held flag and scrolls one step at once. Presses on other
// ids do nothing.
void CBaseBoard::ButtonPress(int id) {
  if (id == kRightButtonId) {
    scrollRightHeld = true;
    PlayBoardSound(kButtonClickSound);
    ScrollInventoryRight();
  } else if (id == kLeftButtonId) {
    scrollLeftHeld = true;
    PlayBoardSound(kButtonClickSound);
    ScrollInventoryLeft();
  }
}

void CBaseBoard::ButtonDepress(int id) {
  // Releasing any button ends both scroll holds. Only the menu button acts on release, with a
  // click and the options dialog.
  scrollRightHeld = scrollLeftHeld = false;
  if (id != kMenuButtonId) return;
  PlayBoardSound(kButtonClickSound);
  GameAppInstance->ShowOptionsDialog(true);
}

void CBaseBoard::ButtonMouseEnter(int id) {
  if (buttonEnterSound) PlayBoardSound("sounds/game_sounds/button_enter");
  // While the cursor is over a HUD button, no board object or zone counts as hovered.
  hoveredObject = nullptr;
  hoveredZone = nullptr;
}

// Leaving a button also ends both holds, even if it was never released over that button.
void CBaseBoard::ButtonMouseLeave(int id) { scrollRightHeld = scrollLeftHeld = false; }

// The base board holds no item and hovers none, so both answer with the shared empty label.
const std::string& CBaseBoard::GetItemInHandName() { return EmptyLabel; }
const std::string& CBaseBoard::GetHoveredItemName() { return EmptyLabel; }

// ---------------------------------------------------------------------------------------
// Finding objects and zones

CDrawableObject* CBaseBoard::FindObject(const std::string& name) {
  // Returns the first object with that name in list order, or null if there is none.
  for (CDrawableObject* object : objects)
    if (object->GetName() == name) return object;
  return nullptr;
}

// Appends to found without clearing it, adding every object with that name in list order.
void CBaseBoard::FindObjectsByName(std::vector<ProfileSceneObject*>& found,
                                   const std::string& name) {
  for (CDrawableObject* object : objects)
    if (object->GetName() == name) found.push_back(object);
}

void CBaseBoard::FindObjectsByName(std::vector<CDrawableObject*>& found, const std::string& name) {
  for (CDrawableObject* object : objects)
    if (object->GetName() == name) found.push_back(object);
}

std::vector<CDrawableObject*> CBaseBoard::FindObjectsByName(const std::string& name) {
  std::vector<CDrawableObject*> found;
  FindObjectsByName(found, name);
  return found;
}

// The outer loop runs over objects, so results keep board order. An object is added once per
// matching entry, so a name listed twice adds it twice.
std::vector<CDrawableObject*> CBaseBoard::FindObjectsByNames(const std::vector<std::string>& names) {
  std::vector<CDrawableObject*> found;
  for (CDrawableObject* object : objects)
    for (const std::string& name : names)
      if (object->GetName() == name) found.push_back(object);
  return found;
}

CTransfertZone* CBaseBoard::FindZone(const std::string& name) {
  for (CTransfertZone* zone : zones)
    if (zone->GetName() == name) return zone;
  return nullptr;
}

// Returns the accepted object on the highest layer. With A on layer 3 and B and C on layer 5,
// listed in that order, the reverse walk meets C first and takes it. B then fails the <= test and
// A is lower, so the later object wins ties.
template <typename Accepts>
static CDrawableObject* Topmost(const std::vector<CDrawableObject*>& objects, Accepts accepts) {
  CDrawableObject* found = nullptr;
  int bestLayer = kLowestLayer;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    CDrawableObject* object = *it;
    // Because the test is <=, an object on layer -255 or below can never beat the starting
    // bestLayer, so it is never picked.
    if (object->GetRenderQueue() <= bestLayer || !accepts(object)) continue;
    found = object;
    bestLayer = object->GetRenderQueue();
  }
  return found;
}

CDrawableObject* CBaseBoard::ObjectAt(int x, int y, bool ignoreSuppressed) {
  return Topmost(objects, [&](CDrawableObject* o) { return o->HitTest(x, y, ignoreSuppressed); });
}

CDrawableObject* CBaseBoard::ObjectAtRect(int x, int y) {
  // Tests only visibility, clickability and the bounding rect, not the object's own HitTest.
  return Topmost(objects, [&](CDrawableObject* o) {
    return o->IsVisible() && o->IsClickable() && o->GetRect().Contains(x, y);
  });
}

// Uses the global mouse position and does not ignore suppressed objects.
void CBaseBoard::RepickHoveredObject() { hoveredObject = ObjectAt(MouseX, MouseY, false); }

// ---------------------------------------------------------------------------------------
// Adding, removing, showing and hiding objects

void CBaseBoard::AddObject(CDrawableObject* object) {
  // Re-picks the hover at once, so a new object under the cursor can become the hovered one.
  objects.push_back(object);
  RepickHoveredObject();
}

// A pointer that is not in the list is neither removed nor deleted. ForgetObject runs before
// delete so no list, fly item, zone or walker keeps the freed pointer.
void CBaseBoard::DeleteObject(CDrawableObject* object) {
  auto found = std::find(objects.begin(), objects.end(), object);
  if (found == objects.end()) return;
  objects.erase(found);
  ForgetObject(object);
  delete object;
}

// Nothing may keep pointing at an object the board deletes.
void CBaseBoard::ForgetObject(CDrawableObject* object) {
  if (hoveredObject == object) hoveredObject = nullptr;
  objectsPlayingOnce.erase(object);
  for (const auto& fly : inventoryFlyItems) fly->ForgetObject(object);
  for (CTransfertZone* zone : zones) zone->ForgetObject(object);
  // Walkers whose creature is this object are destroyed along with their unique_ptrs.
  crabWalkers.erase(std::remove_if(crabWalkers.begin(), crabWalkers.end(),
                                   [object](const std::unique_ptr<CrabWalker>& walker) {
                                     return walker->GetCreature() == object;
                                   }),
                    crabWalkers.end());
}

// Acts only on the first object with the name, and a missing name does nothing. playOnce turns
// looping off and hides the object when its animation ends. opaque forces alpha to 255.
void CBaseBoard::ShowObject(const std::string& name, bool playOnce, bool opaque) {
  CDrawableObject* object = FindObject(name);
  if (!object) return;
  object->Show();
  if (playOnce) {
    object->SetAnimationLooped(false);
    object->SetHideOnAnimationEnd();
  }
  if (opaque) object->SetAlpha(255);
}

// Unlike ShowObject, this changes every object with the name and always sets the show delay, even
// when it is zero.
void CBaseBoard::ShowObjects(const std::string& name, bool playOnce, bool opaque, float delay) {
  for (CDrawableObject* object : FindObjectsByName(name)) {
    object->Show();
    if (playOnce) {
      object->SetAnimationLooped(false);
      object->SetHideOnAnimationEnd();
    }
    if (opaque) object->SetAlpha(255);
    object->SetShowDelay(delay);
  }
}

// With fade, each object gets a fade-out with the delay passed on; without it, each is hidden
// after the delay. The hover is re-picked afterwards.
void CBaseBoard::HideObjects(const std::string& name, bool fade, float delay) {
  for (CDrawableObject* object : FindObjectsByName(name)) {
    if (fade) {
      object->FadeOut(5.0f, delay, true);
    } else {
      object->HideAfter(delay);
    }
  }
  RepickHoveredObject();
}

// Only the first match plays. The object goes into objectsPlayingOnce, a set, so playing it twice
// tracks it once. No hide-on-end is set here, unlike ShowObject.
void CBaseBoard::PlayObjectOnce(const std::string& name, bool framesLooped) {
  CDrawableObject* object = FindObject(name);
  if (!object) return;
  object->Show();
  object->SetAnimationLooped(false);
  object->SetFrameLooped(framesLooped);
  objectsPlayingOnce.insert(object);
}

// ---------------------------------------------------------------------------------------
// Changes a profile applies to the level on screen

void CBaseBoard::MoveObjectIfLevel(const std::string& level, const std::string& name, float x,
                                   float y, bool smooth, float speed, float delay) {
  // Records for another level are ignored, as are missing objects. Without smooth the object jumps
  // to its place. With smooth it moves at the given speed, and only a positive delay becomes its
  // update delay.
  if (!PathsEqual(level, levelPath)) return;
  CDrawableObject* object = FindObject(name);
  if (!object) return;
  if (!smooth) {
    object->SetPosition(x, y);
    return;
  }
  object->MoveTo(x, y, speed, 0);
  if (delay > 0) object->SetUpdateDelay(delay);
}

// The new object goes straight onto the list without a hover re-pick. With fade, value is passed
// as the fade-in's delay; without it, value is the show delay.
void CBaseBoard::AddObjectIfLevel(const AddedObject& added, bool fade, float value) {
  if (!PathsEqual(added.level_xml, levelPath)) return;
  auto* object = new CDrawableObject(added.image_file);
  object->SetTopLeftPoint(Voro::Vector2(added.pos_x, added.pos_y));
  object->SetRenderQueue(added.render_queue);
  if (fade) {
    object->FadeIn(5.0f, value, true);
  } else {
    object->SetShowDelay(value);
  }
  objects.push_back(object);
}

// For each object, fade takes precedence over skip_from_draw. skip_from_draw suppresses drawing
// instead of hiding the object. The hover is re-picked even when the level does not match.
void CBaseBoard::HideObjectsIfLevel(const DisabledObject& hidden, bool fade, float delay) {
  if (PathsEqual(hidden.level_xml, levelPath)) {
    for (CDrawableObject* object : FindObjectsByName(hidden.image)) {
      if (fade) {
        object->FadeOut(5.0f, delay, true);
      } else if (hidden.skip_from_draw) {
        object->SetDrawSuppressed(true);
      } else {
        object->HideAfter(delay);
      }
    }
  }
  RepickHoveredObject();
}

// A zone is looked up only when the level matches, and a missing zone is skipped. The zone is
// enabled at once, and a positive delay is also passed to EnableAfter.
void CBaseBoard::EnableZoneIfLevel(const LevelObjectRef& ref, float delay) {
  CTransfertZone* zone = PathsEqual(ref.level, levelPath) ? FindZone(ref.name) : nullptr;
  if (!zone) return;
  zone->Enable();
  if (delay > 0) zone->EnableAfter(delay);
}

void CBaseBoard::DisableZoneIfLevel(const LevelObjectRef& ref) {
  CTransfertZone* zone = PathsEqual(ref.level, levelPath) ? FindZone(ref.name) : nullptr;
  if (zone) zone->Disable();
}

// The Restore methods replay the active profile's records at once, with no smooth move, fade or
// delay. Each record's level is checked inside its IfLevel call. With no active profile nothing
// happens.
void CBaseBoard::RestoreMovedObjects() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  for (const MovedObject& moved : player->GetMovedObjects())
    MoveObjectIfLevel(moved.level, moved.name, moved.pos_x, moved.pos_y, false, 0, 0);
}

void CBaseBoard::RestoreDisabledZones() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  for (const LevelObjectRef& zone : player->GetDisabledZones()) DisableZoneIfLevel(zone);
}

void CBaseBoard::RestoreEnabledZones() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  for (const LevelObjectRef& zone : player->GetEnabledZones()) EnableZoneIfLevel(zone, 0);
}

void CBaseBoard::RestoreAddedObjects() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  for (const AddedObject& added : player->GetAddedObjects()) AddObjectIfLevel(added, false, 0);
}

void CBaseBoard::RestoreDisabledObjects() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  for (const DisabledObject& hidden : player->GetDisabledObjects())
    HideObjectsIfLevel(hidden, false, 0);
}

// ---------------------------------------------------------------------------------------
// Loading the scene

void CBaseBoard::LoadSceneObjects(const std::string& backgroundPath) {
  // Preloads the path on first use. If the path still has no entry afterwards, the board gets no
  // scene objects and no crab walkers.
  if (!PreloadedSceneObjects.count(backgroundPath)) PreloadSceneObjects(backgroundPath);
  auto preloaded = PreloadedSceneObjects.find(backgroundPath);
  if (preloaded == PreloadedSceneObjects.end()) return;
  for (const SceneObjectDesc& desc : preloaded->second) {
    auto* object = new CDrawableObject("");
    object->LoadFromRecord(desc);
    AddObject(object);
  }
  // Crab walkers are made only after every scene object has been added.
  MakeCrabWalkers();
}

void CBaseBoard::LoadBackground() {
  // The scene objects come from the file named by the level's background attribute. If the file or
  // the attribute is missing, nothing is loaded.
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  if (const XmlAttribute* background = root->FindAttribute("background"))
    LoadSceneObjects(background->value);
}

void CBaseBoard::LoadZones(const std::string& zonesPath) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(zonesPath);
  if (!root) return;
  // Only rect_zone and object_zone children make zones, and any other child is ignored. The board
  // owns each zone it makes and deletes it in its destructor.
  for (const auto& child : root->children) {
    if (child->name == "rect_zone") {
      zones.push_back(new CTransfertZone(child.get(), this));
    } else if (child->name == "object_zone") {
      zones.push_back(new CObjectZone(child.get(), this));
    }
  }
}

// ---------------------------------------------------------------------------------------
// One-shot particle effects

MP_Emitter* CBaseBoard::SpawnParticles(float x, float y, const std::string& emitterName,
                                       bool drawnByOwner) {
  // Returns null when the pool has no emitter to lend, and then nothing is recorded.
  MP_Emitter* emitter = GameAppInstance->AcquireEmitter(emitterName);
  if (!emitter) return nullptr;
  emitter->Move(MP_Position{x, y, 0});
  emitter->SetState(1);
  emitter->SetLoopMode(0);
  // The current generation is stored with the emitter, so ReturnEmitter hands it back only if no
  // level switch has passed since it was spawned.
  boardParticles.push_back(
      BoardParticles{emitter, GameAppInstance->GetEmitterGeneration(), 0, drawnByOwner});
  return emitter;
}

void CBaseBoard::SetParticlesDrawnByOwner(MP_Emitter* emitter, bool drawnByOwner) {
  // Only the first record holding this emitter changes. An emitter this board did not spawn is
  // ignored.
  for (BoardParticles& particles : boardParticles) {
    if (particles.emitter != emitter) continue;
    particles.drawnByOwner = drawnByOwner;
    return;
  }
}
