// CHOBoard: reading the level and its list, the saved state, finding, and the update.
#include "game/scene/boards/CHOBoard.h"

#include "engine/KLog.h"
#include "framework/app/ButtonWidget.h"
#include "framework/app/WidgetManager.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/objects/InventoryFlyItem.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/HintNames.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "platform/particles/MP_Emitter.h"

#include <algorithm>

namespace {

// foundTime stops counting at this value. HOItem also starts at it, so a line that has never been
// completed already reads as long done.
constexpr float kFoundTimeLimit = 60;
// A line counts as found once its strike-through has begun to show.
constexpr float kFoundTimeToCount = 0.25f;
// Text of the help dialog that ShowFirstSceneHelp opens once per profile.
constexpr int kFirstSceneHelpText = 4509;
// Cursor type set over an object that opens or can be used.
constexpr int kHandCursor = 9;
// Where each help emitter is moved when acquired, outside the 1024 by 768 area the HUD is drawn
// in.
const Voro::Vector2 kParkedEmitter(-100, 900);

// Returns null when the attribute is absent, so callers keep their defaults, and an empty value
// still counts as present. The pointer lives only as long as the element does.
const std::string* AttributeValue(XmlNode* element, const char* name) {
  const XmlAttribute* attribute = element->FindAttribute(name);
  return attribute ? &attribute->value : nullptr;
}

// Splits on spaces only. The appended space flushes the last word, and runs of spaces give no
// empty names: "a  b" gives {"a", "b"} and an empty text gives nothing.
std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> names;
  std::string word;
  for (char c : text + ' ') {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      names.push_back(word);
      word.clear();
    }
  }
  return names;
}

void PlaySound(const std::string& path) { GameAppInstance->PlayGameSound(path, false, 100, false); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

CHOBoard::CHOBoard(const std::string& levelPath)
    : CBaseBoard(levelPath), hintRecharge(HintTime), sparkleTimer(ZoneBlinkInterval) {
  // The order counts. Parts are added first, and the level is read before the restores, which look
  // up its objects and zones. RestoreState needs the list and the container zones that
  // ReadLevelXml fills. CollectUsableNames runs after the zone restores, so it sees which zones
  // are enabled.
  AddPart(&sounds);
  AddPart(&help);
  AddPart(&inventory);
  ReadLevelXml();
  RestoreDisabledObjects();
  RestoreDisabledZones();
  RestoreEnabledZones();
  RestoreAddedObjects();
  // Without an active profile the level is not recorded, and RestoreState and ShowFirstSceneHelp
  // do nothing.
  if (UserProfile* player = Player()) player->SetActiveLevel(levelPath);
  AcquireHelpEmitters();
  LoadImages();
  RestoreState();
  GameAppInstance->MakeHintReloadFrames();
  ShowFirstSceneHelp();
  CollectUsableNames();
  // Only the exact difficulty "casual" counts, and no profile means not casual.
  casual = Player() && Player()->difficulty == "casual";
  HiddenObjectSceneMade(*this);
}

UserProfile* CHOBoard::Player() const { return GameAppInstance->GetActiveProfile(); }

// An unreadable file is logged and leaves an empty board. Each attribute is optional and keeps its
// default when absent. The background is loaded before the objects_to_disable lists, which look up
// its objects by name.
void CHOBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = LoadXmlFile(levelPath);
  if (!root) {
    engineLog("Hidden-object level %s cannot be read", levelPath.c_str());
    return;
  }
  XmlNode* level = root.get();
  if (const std::string* v = AttributeValue(level, "background")) LoadSceneObjects(*v);
  if (const std::string* v = AttributeValue(level, "transfert_zones")) LoadZones(*v);
  // The value names a second XML file that holds the list.
  if (const std::string* v = AttributeValue(level, "ho_objects")) ReadItemList(*v);
  if (XmlNode* music = level->FindChild("RandomMusic")) sounds.ReadRandomMusic(music);
  if (const std::string* v = AttributeValue(level, "next_level")) nextLevel = *v;
  if (const std::string* v = AttributeValue(level, "found_item_name")) foundItemName = *v;
  if (const std::string* v = AttributeValue(level, "found_item_text_id")) foundItemText = TextIdOf(*v);
  if (const std::string* v = AttributeValue(level, "add_found_item")) addFoundItem = IsOn(*v);
  if (const std::string* v = AttributeValue(level, "ho_text")) hoText = GameAppInstance->GetText(TextIdOf(*v));
  if (const std::string* v = AttributeValue(level, "objects_to_disable")) DisableObjects(*v);
  if (const std::string* v = AttributeValue(level, "objects_to_disable_opened_anim"))
    DisableOpenedAnimations(*v);
}

// Each child becomes one line in file order, and that order gives the list slots.
void CHOBoard::ReadItemList(const std::string& path) {
  std::unique_ptr<XmlNode> root = LoadXmlFile(path);
  if (!root) {
    engineLog("Hidden-object list %s cannot be read", path.c_str());
    return;
  }
  for (const std::unique_ptr<XmlNode>& child : root->children) ReadItem(child.get());
}

// A draw_name whose id is -1 leaves the line's text empty. For a container line the first need
// part maps to its zone; the set is sorted, so that is the alphabetically first part. A later line
// with the same first part overwrites the zone.
void CHOBoard::ReadItem(XmlNode* element) {
  HOItem item;
  if (const std::string* v = AttributeValue(element, "draw_name")) {
    const int id = TextIdOf(*v);
    if (id != -1) item.text = GameAppInstance->GetText(id);
  }
  if (const std::string* v = AttributeValue(element, "need_parts")) SplitBySpacesToSet(*v, item.needParts);
  if (const std::string* v = AttributeValue(element, "over_object_name")) item.coverName = *v;
  if (const std::string* v = AttributeValue(element, "use_objects")) item.useObjects = SplitNames(*v);
  if (element->name == "object_in_container") {
    if (const std::string* v = AttributeValue(element, "zone_name")) item.containerZone = *v;
    if (!item.needParts.empty()) containerZones[*item.needParts.begin()] = item.containerZone;
  }
  items.push_back(item);
}

// Names that the scene lacks are skipped.
void CHOBoard::DisableObjects(const std::string& names) {
  for (const std::string& name : SplitNames(names))
    if (CDrawableObject* object = FindObject(name)) object->HideAfter(0);
}

void CHOBoard::DisableOpenedAnimations(const std::string& names) {
  for (const std::string& name : SplitNames(names))
    if (CDrawableObject* object = FindObject(name)) object->DisableOpenedState();
}

// An effect the particle library does not have leaves its pointer without particles.
void CHOBoard::AcquireHelpEmitters() {
  // One emitter for each of the two hint pointers. A null one is left null, and GetHelpEmitter
  // returns it as such.
  for (MP_Emitter*& emitter : helpEmitters) {
    emitter = GameAppInstance->AcquireEmitter(HintNames::PointerTrailEmitter);
    if (!emitter) continue;
    emitter->Move(MP_Position{kParkedEmitter.x, kParkedEmitter.y, 0});
    emitter->SetLoopMode(1);
  }
}

// Any image may come back null; the draw code checks each one before drawing.
void CHOBoard::LoadImages() {
  auto image = [](const char* path) { return GameAppInstance->GetImage(path, true, true); };
  hudBackImage = image("images/interface/hud/hud_back");
  hoPanelImage = image("images/interface/hud/hud_back_hiddenobjscenes_panel");
  helmetImage = image("images/interface/hud/helmet");
  scrollImage = image("images/interface/hud/scroll");
}

// No profile or no saved state leaves the board as read. Each saved name is counted again through
// AddFoundPart, and its object is hidden unless it lies in a container. Saved open objects are
// opened at once, without their animation.
void CHOBoard::RestoreState() {
  UserProfile* player = Player();
  const HOBoardState* state = player ? player->FindHOBoardState(levelPath) : nullptr;
  if (!state) return;
  for (const std::string& name : state->collected_objects) {
    AddFoundPart(name);
    CDrawableObject* object = FindObject(name);
    // An object in a container lies in the close-up: the board shows the container.
    if (object && containerZones.count(name) == 0) object->HideAfter(0);
  }
  for (const std::string& name : state->opened_objects)
    if (CDrawableObject* object = FindObject(name)) object->ToggleOpenedAtOnce();
}

// The flag is set before the dialog opens, so the help shows once per profile.
void CHOBoard::ShowFirstSceneHelp() {
  UserProfile* player = Player();
  if (!player || player->GetFlag("ho_help_was_found") == "yes") return;
  player->SetFlag("ho_help_was_found", "yes");
  ShowHelpDialog(kFirstSceneHelpText, 1, 0, 0, false);
}

// Only enabled zones count, a zone with an empty first accepted item is skipped, and the set drops
// duplicates.
void CHOBoard::CollectUsableNames() {
  for (CTransfertZone* zone : scene.zones) {
    if (!zone->IsEnabled()) continue;
    const std::string accepted = zone->GetFirstAcceptedItem();
    if (!accepted.empty()) usableNames.insert(accepted);
  }
}

// ---------------------------------------------------------------------------------------
// Destruction

CHOBoard::~CHOBoard() {
  // A flight under way has been found: it must not be lost with the board.
  for (const std::unique_ptr<FoundItemFly>& flight : flights)
    if (flight->object) AddFoundPart(flight->object->GetName());
  // The parts of the flights are counted above, so StoreState below saves them.
  flights.clear();
  // Emitters that were never acquired are null and are skipped.
  for (MP_Emitter* emitter : helpEmitters)
    if (emitter) GameAppInstance->ReleaseEmitter(emitter);
  StoreState();
}

// Once the profile holds the reward item, the saved state is erased and nothing is stored.
// Otherwise the found parts of every line are saved, complete or not, along with every object that
// can open and is open.
void CHOBoard::StoreState() {
  UserProfile* player = Player();
  if (!player) return;
  if (player->HasInventoryItem(foundItemName)) {
    player->EraseHOBoardState(levelPath);
    return;
  }
  HOBoardState state;
  state.level_xml = levelPath;
  for (const HOItem& item : items)
    state.collected_objects.insert(state.collected_objects.end(), item.foundParts.begin(),
                                   item.foundParts.end());
  for (CDrawableObject* object : scene.objects) {
    const bool openable = object->HasOpenedImage() || object->HasOpenedAnimation();
    if (openable && object->IsOpened()) state.opened_objects.push_back(object->GetName());
  }
  player->StoreHOBoardState(state);
}

// ---------------------------------------------------------------------------------------
// The list and finding

Voro::Vector2 CHOBoard::GetListSlotPosition(int index) const {
  // With an ho text the whole list is one centred line, whatever the index. Otherwise there are
  // three columns 212 apart and rows 30 apart: index 4 falls in column 1, row 1, at (516, 701).
  if (!hoText.empty()) return Voro::Vector2(512, 710);
  return Voro::Vector2(304 + (index % 3) * 212, 671 + (index / 3) * 30);
}

// The slot of the first incomplete line that needs the name. An unlisted name, or one whose lines
// are all complete, falls back to slot 0.
Voro::Vector2 CHOBoard::GetListSlotForObject(const std::string& name) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].complete && items[i].needParts.count(name)) return GetListSlotPosition(int(i));
  return GetListSlotPosition(0);
}

// An object counts only while a line that needs it is still incomplete.
bool CHOBoard::IsListedObject(CDrawableObject* object) const {
  for (const HOItem& item : items)
    if (!item.complete && item.needParts.count(object->GetName())) return true;
  return false;
}

// Only the first incomplete line that needs the name takes it, so a name in two lines fills them
// one at a time. Inserting a name twice changes nothing. Only needed names are ever inserted, so
// equal sets mean every part is found, and foundTime goes back to 0 to start the grey and the
// strike.
void CHOBoard::AddFoundPart(const std::string& name) {
  for (HOItem& item : items) {
    if (item.complete || item.needParts.count(name) == 0) continue;
    item.foundParts.insert(name);
    if (item.foundParts == item.needParts) {
      item.complete = true;
      item.foundTime = 0;
    }
    return;
  }
}

// Each line must also have shown its strike for 0.25 s. An empty list counts as all found.
bool CHOBoard::AreAllItemsFound() const {
  return std::all_of(items.begin(), items.end(), [](const HOItem& item) {
    return item.complete && item.foundTime >= kFoundTimeToCount;
  });
}

// Counts incomplete lines, not missing parts.
int CHOBoard::CountUnfoundItems() const {
  return int(std::count_if(items.begin(), items.end(), [](const HOItem& item) { return !item.complete; }));
}

bool CHOBoard::IsFlyingToList(CDrawableObject* object) const {
  return std::any_of(flights.begin(), flights.end(),
                     [&](const std::unique_ptr<FoundItemFly>& flight) { return flight->object == object; });
}

// The part is not counted here but when its flight lands, or in the destructor if it is still
// flying.
void CHOBoard::OnObjectFound(CDrawableObject* object) {
  const Voro::Vector2 slot = GetListSlotForObject(object->GetName());
  flights.push_back(std::make_unique<FoundItemFly>(object, slot.x, slot.y));
  if (FindObject(object->GetName() + "_shadow")) {
    if (UserProfile* player = Player())
      player->HideLevelObject(levelPath, object->GetName() + "_shadow", true, false, 0, true, 0);
  }
}

// The flight starts at the object's position moved by (dx, dy), the offset of the close-up, and
// carries the object's current image.
void CHOBoard::FlyFoundItem(CDrawableObject* object, float dx, float dy) {
  const Voro::Vector2 slot = GetListSlotForObject(object->GetName());
  const Voro::Vector2 from = object->GetPosition();
  flights.push_back(std::make_unique<FoundItemFly>(object->GetCurrentImage(), from.x + dx,
                                                   from.y + dy, slot.x, slot.y));
}

// Looks at the found parts of every line, complete or not, then at objects still flying.
bool CHOBoard::WasFoundHere(const std::string& name) {
  for (const HOItem& item : items)
    if (item.foundParts.count(name)) return true;
  return std::any_of(flights.begin(), flights.end(), [&](const std::unique_ptr<FoundItemFly>& flight) {
    return flight->object && flight->object->GetName() == name;
  });
}

// Only in cheat mode, for key 10. Every listed object that is not already flying is sent to the
// list, then every line is marked complete without its found parts. Lines completed this way keep
// their foundTime (60 if never completed), so they count as found at once.
void CHOBoard::KeyDown(int key) {
  CBaseBoard::KeyDown(key);
  if (!CheatMode || key != 10) return;
  for (size_t i = 0; i < scene.objects.size(); ++i)
    if (IsListedObject(scene.objects[i]) && !IsFlyingToList(scene.objects[i])) OnObjectFound(scene.objects[i]);
  for (HOItem& item : items) item.complete = true;
}

// ---------------------------------------------------------------------------------------
// The update

void CHOBoard::Update() {
  // The base always updates. The board's own steps wait while the window is inactive or the level
  // is switching.
  CBaseBoard::Update();
  if (!GameAppInstance->IsWindowActive() || IsSwitching()) return;
  // Runs before the dialog check, so the list keeps fading while the dialogs below hold every
  // other step.
  if (AreAllItemsFound()) listAlpha = std::clamp(listAlpha - FixedUpdateStep, 0.0f, 1.0f);
  if (IsDialogOpen(CGameApp::DialogFoundItem) || IsDialogOpen(CGameApp::DialogOptions) ||
      IsDialogOpen(CGameApp::DialogHelp))
    return;
  UpdateZoneHover();
  UpdateFoundItemFlies();
  hintRecharge.Update(this, hintButton.get());
  UpdateTaskList();
  UpdateSearchHintPointer(1);
  UpdateSearchHintPointer(2);
  // Found times run after the flights and before UpdateAllFound, so a line completed by a landing
  // has already gained one step when the 0.25 s check sees it.
  UpdateFoundTimes();
  UpdateReturningObjects();
  UpdateAllFound();
  // The help dialog waits until the fader is idle.
  if (pendingHelpText != -1 && GetScreenFader()->IsIdle()) {
    ShowHelpDialog(pendingHelpText, 0, 0, 0, false);
    pendingHelpText = -1;
  }
  UpdateHandCursor();
  UpdateCarriedObject();
  UpdateSparkles();
}

bool CHOBoard::IsStill() {
  return IsLeftAlone() && flights.empty() && returningObjects.empty() && !carriedObject &&
         hintPointers.empty() && AreStopped({helpEmitters[0], helpEmitters[1]}) && IsListAtRest() &&
         hintRecharge.IsAtRest(hintButton.get());
}

bool CHOBoard::FollowsPointer() { return IsPointerOnSomething() || carriedObject; }

// Each zone is told whether it is hovered. UpdateHandCursor, later in the same update, can replace
// the zone's cursor with the hand.
void CHOBoard::UpdateZoneHover() {
  for (CTransfertZone* zone : scene.zones) zone->Update(zone == hoveredZone);
  if (hoveredZone) GameAppInstance->SetCursor(hoveredZone->GetCursorType());
}

// Flight Update returns true once the flight has landed: its sound plays, its part is counted if
// it carries an object, and it is erased.
void CHOBoard::UpdateFoundItemFlies() {
  for (auto it = flights.begin(); it != flights.end();) {
    if (!(*it)->Update()) {
      ++it;
      continue;
    }
    PlaySound("sounds/game_sounds/xo_end_fly");
    if ((*it)->object) AddFoundPart((*it)->object->GetName());
    it = flights.erase(it);
  }
}

// A line's time stops just past 60; the last step can overshoot, for example 59.99 plus one step.
void CHOBoard::UpdateFoundTimes() {
  for (HOItem& item : items)
    if (item.complete && item.foundTime < kFoundTimeLimit) item.foundTime += FixedUpdateStep;
}

// A returning object is drawn by the board while it moves. Once it stops, its own drawing comes
// back and it leaves the set.
void CHOBoard::UpdateReturningObjects() {
  for (auto it = returningObjects.begin(); it != returningObjects.end();) {
    if ((*it)->IsMoving()) {
      ++it;
      continue;
    }
    (*it)->SetDrawSuppressed(false);
    it = returningObjects.erase(it);
  }
}

// With addFoundItem the reward dialog opens once and finished stops any repeat. Otherwise the
// board moves to the next level once it is not already switching.
void CHOBoard::UpdateAllFound() {
  if (finished || !AreAllItemsFound()) return;
  if (addFoundItem) {
    ShowFoundItemDialog(foundItemName, foundItemText, true);
    finished = true;
    return;
  }
  if (IsSwitching()) return;
  if (nextLevel.empty()) {
    // The base refuses an empty level; asking again every update would only fill the log.
    if (!emptyNextLevelLogged) engineLog("Hidden-object level %s has no next level", levelPath.c_str());
    emptyNextLevelLogged = true;
    return;
  }
  GoToLevel(nextLevel, 0);
}

// A running penalty clears the hover, so no hand shows. Otherwise the hand is for an object that
// opens or can be used.
void CHOBoard::UpdateHandCursor() {
  if (IsPenaltyRunning()) hoveredObject = nullptr;
  if (!hoveredObject) return;
  if (hoveredObject->HasOpenedImage() || hoveredObject->HasOpenedAnimation() ||
      IsUsableObject(hoveredObject))
    GameAppInstance->SetCursor(kHandCursor);
}

// The carried object keeps the offset from the mouse that it had when grabbed.
void CHOBoard::UpdateCarriedObject() {
  if (carriedObject) carriedObject->SetPosition(MouseX + carryOffset.x, MouseY + carryOffset.y);
}
