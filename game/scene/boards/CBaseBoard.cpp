// CBaseBoard: construction and destruction, the HUD buttons and the scene services.
#include "game/scene/boards/CBaseBoard.h"

#include "engine/KLog.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelSound.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/SharedNames.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>

namespace {


// Every board sound goes through the app with the same fixed arguments; only the path varies.
void PlayBoardSound(const std::string& path) {
  GameAppInstance->PlayGameSound(path, false, 100, false);
}

Voro::VoroImage* BoardImage(const char* path) { return GameAppInstance->GetImage(path, true, true); }

// Null both when the app is gone and when no profile is active, and the callers below then skip
// their profile work.
UserProfile* ActivePlayer() { return GameAppInstance ? GameAppInstance->GetActiveProfile() : nullptr; }

// Scale 1 and offset 0 leave the view unzoomed and unshifted. It runs both when a board is built
// and when it is destroyed, so no board starts with another's camera.
void ResetCamera() {
  CameraScaleX = CameraScaleY = 1.0f;
  CameraOffsetX = CameraOffsetY = 0;
}

}  // namespace

// dynamic_cast gives null when the app's current board is not a CBaseBoard, so callers must check
// the result.
CBaseBoard* CurrentBoard() {
  return GameAppInstance ? dynamic_cast<CBaseBoard*>(GameAppInstance->GetBoard()) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Construction and destruction

CBaseBoard::CBaseBoard(const std::string& levelPath) : levelPath(levelPath) {
  engineLog("Start level start ( CBaseBoard constructor ) %s", levelPath.c_str());
  GetScreenFader()->FadeFromBlack();
  ResetCamera();
  CameraAnchorX = 512.0f;
  CameraAnchorY = 384.0f;
  FadeSpeedMultiplier = 1.0f;
  // Runs after the multiplier is reset to 1, so a value in the level file replaces that default;
  // it can also start the level's music.
  ReadLevelAttributes();
  penaltyCursor = std::make_unique<CDrawableObject>("images/interface/cursors/pointer");
  const UserProfile* player = ActivePlayer();
  // Any difficulty other than "casual" counts as advanced, an empty one included; with no active
  // player it stays false.
  advancedDifficulty = player && player->difficulty != "casual";
  engineLog("CBaseBoard constructor end");
}

// Sets only the path, with no fade, camera reset, level reading or penalty cursor.
CBaseBoard::CBaseBoard(const std::string& levelPath, NoScene) : levelPath(levelPath) {}

// The level file's root: music and the fader's speed (the boards with level sounds read
// theirs).
void CBaseBoard::ReadLevelAttributes() {
  // A missing or unreadable file leaves the music untouched and the multiplier at 1.
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  if (const XmlAttribute* music = root->FindAttribute("music"))
    GameAppInstance->PlayMusicTrack(music->value, true);
  // A multiplier of 0 or less would never let a fade arrive, and the level switch waits for
  // one.
  constexpr Voro::FloatField kFadeSpeed{"fade_speed_mult", 0.01f, 100, 1};
  ReadNumber(*root, kFadeSpeed, FadeSpeedMultiplier);
}

// The parts went with the derived board.
CBaseBoard::~CBaseBoard() {
  menuButton.reset();
  cameraAnimation.reset();
  penaltyCursor.reset();
  // Undoes any zoom or shift this board applied, so the next board starts from the identity
  // camera.
  ResetCamera();
  LogPlayTime();
}

void CBaseBoard::LogPlayTime() {
  // Truncates to whole seconds. For example, a playTime of 125.7 gives 125, logged as 2:05 because
  // %.2i pads the seconds to two digits.
  const int seconds = int(playTime);
  engineLog("End level %s play time - %i:%.2i", levelPath.c_str(), seconds / 60, seconds % 60);
}

// ---------------------------------------------------------------------------------------
// HUD buttons

void CBaseBoard::AddedToManager(Voro::WidgetManager* manager) {
  Widget::AddedToManager(manager);
  // Assigning a new button releases the one from an earlier add, if any. RemovedFromManager has
  // already taken that one out of the manager.
  menuButton = MakeHudButton(kMenuButtonId, "images/interface/hud/button_to_menu",
                             "images/interface/hud/button_to_menu_over",
                             "images/interface/hud/button_to_menu_clicked", 0, 595);
  menuButton->SetLabelFont(GameAppInstance->SimpleFont);
  menuButton->label = GameAppInstance->GetText(30);
  menuButton->insets.left = 40;
  menuButton->insets.top = 15;
  menuButton->labelOffsetY = 10;
  manager->AddWidget(menuButton.get());
  // The parts hear of the add only after the board's own button is in the manager.
  RunParts(&BoardPart::AddedToManager, manager);
}

std::unique_ptr<CMyButton> CBaseBoard::MakeHudButton(int id, const char* normal, const char* over,
                                                    const char* down, int x, int y) {
  auto button = std::make_unique<CMyButton>(id, this);
  button->normalImage = BoardImage(normal);
  button->overImage = BoardImage(over);
  button->downImage = BoardImage(down);
  // The size comes from the normal image alone; the over and down images do not affect it.
  button->Resize(x, y, button->normalImage->GetWidth(), button->normalImage->GetHeight());
  return button;
}

// The parts leave first: while the board leaves the screen it is still whole.
void CBaseBoard::RemovedFromManager(Voro::WidgetManager* manager) {
  RunParts(&BoardPart::RemovedFromManager, manager);
  Widget::RemovedFromManager(manager);
  // Checked because the button exists only after AddedToManager has run.
  if (menuButton) manager->RemoveWidget(menuButton.get());
}

void CBaseBoard::ButtonPress(int id) { RunParts(&BoardPart::ButtonPress, id); }

void CBaseBoard::ButtonDepress(int id) {
  // The parts are told of every release, whatever the button; only the menu button then clicks and
  // opens the options dialog.
  RunParts(&BoardPart::ButtonReleased);
  if (id != kMenuButtonId) return;
  PlayBoardSound(SharedNames::ButtonClickSound);
  GameAppInstance->ShowOptionsDialog(true);
}

void CBaseBoard::ButtonMouseEnter(int id) {
  // With the pointer on a HUD button, nothing in the scene counts as hovered, so both the object
  // and the zone hover are cleared.
  if (buttonEnterSound) PlayBoardSound("sounds/game_sounds/button_enter");
  hoveredObject = nullptr;
  hoveredZone = nullptr;
}

// The parts get the same release notice as in ButtonDepress, but with no click and no dialog.
void CBaseBoard::ButtonMouseLeave(int id) { RunParts(&BoardPart::ButtonReleased); }

// The base board has no inventory, so both names are the shared empty label.
const std::string& CBaseBoard::GetItemInHandName() { return EmptyLabel; }
const std::string& CBaseBoard::GetHoveredItemName() { return EmptyLabel; }

// ---------------------------------------------------------------------------------------
// Finding objects and zones

CDrawableObject* CBaseBoard::FindObject(const std::string& name) { return scene.FindObject(name); }

void CBaseBoard::FindObjectsByName(std::vector<ProfileSceneObject*>& found,
                                   const std::string& name) {
  scene.FindObjects(found, name);
}

void CBaseBoard::FindObjectsByName(std::vector<CDrawableObject*>& found, const std::string& name) {
  // Appends without clearing found, so repeated calls accumulate.
  for (CDrawableObject* object : scene.FindObjects(name)) found.push_back(object);
}

std::vector<CDrawableObject*> CBaseBoard::FindObjectsByName(const std::string& name) {
  std::vector<CDrawableObject*> found;
  FindObjectsByName(found, name);
  return found;
}

std::vector<CDrawableObject*> CBaseBoard::FindObjectsByNames(const std::vector<std::string>& names) {
  return scene.FindObjectsByNames(names);
}

CTransfertZone* CBaseBoard::FindZone(const std::string& name) { return scene.FindZone(name); }

CDrawableObject* CBaseBoard::ObjectAt(int x, int y, bool ignoreSuppressed) {
  return scene.ObjectAt(x, y, ignoreSuppressed);
}

CDrawableObject* CBaseBoard::ObjectAtRect(int x, int y) {
  // The topmost visible, clickable object whose bounding rectangle contains the point; only the
  // rectangle is tested.
  return scene.Topmost([&](CDrawableObject* o) {
    return o->IsVisible() && o->IsClickable() && o->GetRect().Contains(x, y);
  });
}

// Recomputed from the current mouse position after scene changes, so the hover matches what is now
// under the cursor.
void CBaseBoard::RepickHoveredObject() { hoveredObject = ObjectAt(MouseX, MouseY, false); }

// ---------------------------------------------------------------------------------------
// Adding, removing, showing and hiding objects

void CBaseBoard::AddObject(CDrawableObject* object) {
  scene.AddObject(object);
  RepickHoveredObject();
}

void CBaseBoard::DeleteObject(CDrawableObject* object) {
  // A pointer that is not in the scene is ignored, so deleting the same object twice does nothing.
  if (std::find(scene.objects.begin(), scene.objects.end(), object) == scene.objects.end()) return;
  // Done before the scene frees the object, so the hover, the play-once set, the zones and the
  // parts have all dropped the pointer by then.
  ForgetObject(object);
  scene.DeleteObject(object);
}

// Nothing may keep pointing at an object the board deletes.
void CBaseBoard::ForgetObject(CDrawableObject* object) {
  if (hoveredObject == object) hoveredObject = nullptr;
  objectsPlayingOnce.erase(object);
  for (CTransfertZone* zone : scene.zones) zone->ForgetObject(object);
  RunParts(&BoardPart::ForgetObject, object);
}

void CBaseBoard::ShowObject(const std::string& name, bool playOnce, bool opaque) {
  CDrawableObject* object = FindObject(name);
  if (!object) return;
  object->Show();
  if (playOnce) {
    object->SetAnimationLooped(false);
    // The animation plays once and the object hides itself at the end.
    object->SetHideOnAnimationEnd();
  }
  // 255 is full opacity for an 8-bit alpha.
  if (opaque) object->SetAlpha(255);
}

void CBaseBoard::ShowObjects(const std::string& name, bool playOnce, bool opaque, float delay) {
  // Unlike ShowObject, this acts on every object with the name and always sets a show delay, even
  // 0. It does not repick the hover.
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

void CBaseBoard::HideObjects(const std::string& name, bool fade, float delay) {
  scene.HideObjects(name, fade, delay);
  RepickHoveredObject();
}

void CBaseBoard::PlayObjectOnce(const std::string& name, bool framesLooped) {
  CDrawableObject* object = FindObject(name);
  if (!object) return;
  object->Show();
  // Unlike ShowObject with playOnce, the object is not hidden at the end; instead it is tracked in
  // objectsPlayingOnce, which ForgetObject clears.
  object->SetAnimationLooped(false);
  object->SetFrameLooped(framesLooped);
  objectsPlayingOnce.insert(object);
}

// ---------------------------------------------------------------------------------------
// Changes a profile applies to the level on screen

void CBaseBoard::MoveObjectIfLevel(const std::string& level, const std::string& name, float x,
                                   float y, bool smooth, float speed, float delay) {
  // The level check is left to scene.MoveObject; the board adds nothing.
  scene.MoveObject(level, name, x, y, smooth, speed, delay);
}

void CBaseBoard::AddObjectIfLevel(const AddedObject& added, bool fade, float value) {
  // Records for levels other than the one shown are ignored.
  if (!scene.ShowsLevel(added.level_xml)) return;
  auto* object = new CDrawableObject(added.image_file);
  object->SetTopLeftPoint(Voro::Vector2(added.pos_x, added.pos_y));
  object->SetRenderQueue(added.render_queue);
  if (fade) {
    // With fade, value goes to FadeIn with a fixed 5.0f; without it, value is a show delay, so the
    // restore call's 0 shows the object at once.
    object->FadeIn(5.0f, value, true);
  } else {
    object->SetShowDelay(value);
  }
  // Added to the scene directly, not through AddObject, so the hover is not repicked here.
  scene.AddObject(object);
}

// A record that skips drawing leaves the object shown in its own state, neither drawn nor hit.
void CBaseBoard::HideObjectsIfLevel(const DisabledObject& hidden, bool fade, float delay) {
  // Drawing is suppressed only for an unfaded hide of a skip_from_draw record on the level shown.
  // A fade, another level or a record without the flag goes to the scene's own hide.
  if (!fade && hidden.skip_from_draw && scene.ShowsLevel(hidden.level_xml)) {
    for (CDrawableObject* object : scene.FindObjects(hidden.image)) object->SetDrawSuppressed(true);
  } else {
    scene.HideLevelObject(hidden, fade, delay);
  }
  RepickHoveredObject();
}

void CBaseBoard::EnableZoneIfLevel(const LevelObjectRef& ref, float delay) {
  scene.EnableZone(ref, delay);
}

void CBaseBoard::DisableZoneIfLevel(const LevelObjectRef& ref) { scene.DisableZone(ref); }

void CBaseBoard::RestoreMovedObjects() {
  // With no active player, nothing is replayed; the same holds for the two restores below.
  if (UserProfile* player = ActivePlayer()) scene.ReplayMovedObjects(*player);
}

void CBaseBoard::RestoreDisabledZones() {
  if (UserProfile* player = ActivePlayer()) scene.ReplayDisabledZones(*player);
}

void CBaseBoard::RestoreEnabledZones() {
  if (UserProfile* player = ActivePlayer()) scene.ReplayEnabledZones(*player);
}

void CBaseBoard::RestoreAddedObjects() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  // Replays every added object in the profile with no fade and delay 0; AddObjectIfLevel drops the
  // records of other levels.
  for (const AddedObject& added : player->GetAddedObjects()) AddObjectIfLevel(added, false, 0);
}

void CBaseBoard::RestoreDisabledObjects() {
  UserProfile* player = ActivePlayer();
  if (!player) return;
  // Replayed unfaded, so skip_from_draw records on this level suppress drawing instead of hiding.
  for (const DisabledObject& hidden : player->GetDisabledObjects())
    HideObjectsIfLevel(hidden, false, 0);
}

// ---------------------------------------------------------------------------------------
// Loading the scene

bool CBaseBoard::LoadSceneObjects(const std::string& backgroundPath) {
  // Preloads on first use and caches the result under the background path. If the preload leaves
  // no entry, the load fails.
  if (!PreloadedSceneObjects.count(backgroundPath)) PreloadSceneObjects(backgroundPath);
  auto preloaded = PreloadedSceneObjects.find(backgroundPath);
  if (preloaded == PreloadedSceneObjects.end()) {
    // Read again only to name the file in the log.
    LoadLevelPartFile(backgroundPath, "scene objects");
    return false;
  }
  for (const SceneObjectDesc& desc : preloaded->second) {
    // Each record becomes a fresh object added through AddObject, which repicks the hover after
    // each one.
    auto* object = new CDrawableObject("");
    object->LoadFromRecord(desc);
    AddObject(object);
  }
  // Also true for a background with no records.
  return true;
}

void CBaseBoard::LoadBackground() {
  // Does nothing when the file cannot be read or has no background attribute; the result of
  // LoadSceneObjects is dropped.
  if (std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath)) LoadBackgroundOf(*root);
}

void CBaseBoard::ReadBackgroundAndNextLevel() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) return;
  LoadBackgroundOf(*root);
  // Without the attribute, nextLevel keeps its previous value.
  if (const XmlAttribute* next = root->FindAttribute("next_level")) nextLevel = next->value;
}

void CBaseBoard::LoadBackgroundOf(const XmlNode& level) {
  if (const XmlAttribute* background = level.FindAttribute("background"))
    LoadSceneObjects(background->value);
}

void CBaseBoard::LoadZones(const std::string& zonesPath) { scene.LoadZones(zonesPath, this); }

// ---------------------------------------------------------------------------------------
// One-shot particle effects

MP_Emitter* CBaseBoard::SpawnParticles(float x, float y, const std::string& emitterName,
                                       bool drawnByOwner) {
  return scene.SpawnParticles(x, y, emitterName, drawnByOwner);
}

void CBaseBoard::SetParticlesDrawnByOwner(MP_Emitter* emitter, bool drawnByOwner) {
  scene.SetParticlesDrawnByOwner(emitter, drawnByOwner);
}
