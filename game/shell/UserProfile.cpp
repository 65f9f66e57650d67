/*
 * Keeps one player's saved game and applies each change both to the saved state and to whatever
 * shows the changed level. A change method edits its list, calls RequestSave so the ProfileManager
 * saves the profiles, and, when the manager gives a host, passes the change to the board, the open
 * close-up and the open chest. Records are matched by level path through PathsEqual and by object
 * name exactly, except zone names, which PathsEqual compares too. SaveToXml and LoadFromXml write
 * and read the whole state as one XML node, the player's name as decimal UTF-16 code units.
 */
#include "game/shell/UserProfile.h"

#include <algorithm>
#include <climits>

#include "engine/KLog.h"
#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/DataPaths.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProfileViews.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"
#include "platform/TextConversion.h"

namespace {

// Limits and fallbacks for numbers read back from a saved game; positions and layers use the same
// bounds as the scene files' objects.
constexpr Voro::FloatField kPosX{"pos_x", -kCoordinateLimit, kCoordinateLimit, 0};
constexpr Voro::FloatField kPosY{"pos_y", -kCoordinateLimit, kCoordinateLimit, 0};
constexpr Voro::IntField kRenderQueue{"render_queue", kLayerLow, kLayerHigh, 0};
constexpr Voro::FloatField kTimeFromUseHint{"time_from_use_hint", 0, kSecondsLimit, 0};

// Shows objects at once where a change asks for no fade.
constexpr float ImmediateFadeSpeed = 10000;
// Used for chest objects whenever the change fades, in place of the caller's speed.
constexpr float ChestFadeSpeed = 3.0f;

template <class List, class Match>
auto FindFirst(List& list, Match match) {
  return std::find_if(list.begin(), list.end(), match);
}

// Zone names go through PathsEqual like the level, while SameObject compares the object's name
// exactly.
bool SameZone(const LevelObjectRef& a, const std::string& level, const std::string& zone) {
  return PathsEqual(a.level, level) && PathsEqual(a.name, zone);
}

bool SameObject(const LevelObjectRef& a, const std::string& level, const std::string& object) {
  return PathsEqual(a.level, level) && a.name == object;
}

bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// Keeps the list free of duplicates by SameZone: a repeat returns quietly, and EraseZone below
// removes every match.
void AddOnce(std::vector<LevelObjectRef>& list, const LevelObjectRef& zone) {
  for (const LevelObjectRef& entry : list)
    if (SameZone(entry, zone.level, zone.name)) return;
  list.push_back(zone);
}

void EraseZone(std::vector<LevelObjectRef>& list, const LevelObjectRef& zone) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const LevelObjectRef& entry) {
                              return SameZone(entry, zone.level, zone.name);
                            }),
             list.end());
}

// A missing attribute and an empty one read alike, as the empty string.
std::string AttributeText(const XmlNode& node, const char* attributeName) {
  const XmlAttribute* attribute = node.FindAttribute(attributeName);
  return attribute ? attribute->value : std::string();
}

// Attributes are numbered by position: with "task_%i" the ids 7 and 3 are written as task_0="7"
// task_1="3".
void WriteIdList(XmlNode& parent, const char* childName, const char* format,
                 const std::vector<int>& ids) {
  XmlNode* child = parent.AddChild(childName);
  for (size_t i = 0; i < ids.size(); ++i)
    child->AddAttribute(Voro::FormatString(format, int(i)), Voro::FormatString("%i", ids[i]));
}

// Attribute names are ignored: every attribute of the child is appended in stored order, after
// what the list already holds.
void ReadIdList(const XmlNode& parent, const char* childName, std::vector<int>& ids) {
  const XmlNode* child = parent.FindChild(childName);
  if (!child) return;
  for (const auto& attribute : child->attributes) ids.push_back(TextIdOf(attribute->value));
}

// Objects and items are written name first, zones level first.
void WriteRefs(XmlNode& parent, const char* childName, const char* itemName,
               const char* nameAttribute, const std::vector<LevelObjectRef>& refs) {
  // The order is chosen by the attribute name alone; ReadRefs looks attributes up by name, so
  // either order reads back.
  const bool nameFirst = std::string(nameAttribute) == "image";
  XmlNode* child = parent.AddChild(childName);
  for (const LevelObjectRef& ref : refs) {
    XmlNode* item = child->AddChild(itemName);
    if (nameFirst) item->AddAttribute(nameAttribute, ref.name);
    item->AddAttribute("level_xml", ref.level);
    if (!nameFirst) item->AddAttribute(nameAttribute, ref.name);
  }
}

void ReadRefs(const XmlNode& parent, const char* childName, const char* nameAttribute,
              std::vector<LevelObjectRef>& refs) {
  const XmlNode* child = parent.FindChild(childName);
  if (!child) return;
  // Every child counts whatever its element name, and a missing attribute becomes an empty string.
  for (const auto& item : child->children)
    refs.push_back({AttributeText(*item, "level_xml"), AttributeText(*item, nameAttribute)});
}

void WriteObjectNames(XmlNode& parent, const char* childName,
                      const std::vector<std::string>& names) {
  XmlNode* child = parent.AddChild(childName);
  for (size_t i = 0; i < names.size(); ++i)
    child->AddAttribute(Voro::FormatString("object_%i", int(i)), names[i]);
}

void ReadObjectNames(const XmlNode& parent, const char* childName,
                     std::vector<std::string>& names) {
  const XmlNode* child = parent.FindChild(childName);
  if (!child) return;
  // Every attribute but level_xml is a name, taken in stored order; WriteObjectNames writes them
  // as object_0, object_1 and so on.
  for (const auto& attribute : child->attributes)
    if (attribute->name != "level_xml") names.push_back(attribute->value);
}

// "%f" keeps six decimals: 12.5 is written "12.500000".
std::string FormatFloat(float value) { return Voro::FormatString("%f", double(value)); }

// One code unit as the file writes it: the decimal digits of a value from 1 to 0xFFFF.
// Anything else (letters typed into the file by hand) cannot be decoded.
char32_t CodeUnitOfWord(const std::string& word) {
  // At most five digits are parsed, so the value cannot overflow before the range check: "65"
  // gives 65, while "0", "70000" and "6a" give the replacement character.
  if (word.empty() || word.size() > 5) return platform::kReplacementCharacter;
  char32_t unit = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return platform::kReplacementCharacter;
    unit = unit * 10 + char32_t(c - '0');
  }
  return unit == 0 || unit > 0xFFFF ? platform::kReplacementCharacter : unit;
}

// The icon a saved item names, when it lies in the game's data; else the catalogue's icon
// of the item stands in for it: a saved game is no reason to open files elsewhere.
std::string SavedIconPath(const std::string& item, const std::string& saved) {
  // An empty saved path stays empty rather than taking the catalogue's icon.
  if (saved.empty()) return saved;
  const std::string problem = DataPathProblem(saved);
  if (problem.empty()) return saved;
  const std::string catalogued = ItemDescriptions[item].icon_file;
  engineLog("Profiles: the icon \"%s\" of the saved item \"%s\" is not opened: the path %s; "
            "its icon is \"%s\"",
            PathForLog(saved).c_str(), PathForLog(item).c_str(), problem.c_str(), catalogued.c_str());
  return catalogued;
}

}  // namespace

std::string EncodeNameAsCodeUnits(const std::wstring& name) {
  std::string text;
  for (wchar_t c : name) {
    const platform::Utf16Units units = platform::encodeUtf16(char32_t(c));
    // Each UTF-16 unit becomes its decimal value and a space: L"Ann" gives "65 110 110 ", trailing
    // space included.
    for (int i = 0; i < units.count; ++i) text += Voro::FormatString("%i ", int(units.unit[i]));
  }
  return text;
}

std::wstring DecodeNameFromCodeUnits(const std::string& text) {
  std::vector<std::string> words;
  SplitBySpaces(text, words);
  // Past the last word the next unit reads as 0, so a final unit is decoded with no partner; used
  // says how many words the character took. "65 110 110 " decodes back to L"Ann", and a word that
  // is not a plain number becomes the replacement character.
  auto unitAt = [&](size_t i) { return i < words.size() ? CodeUnitOfWord(words[i]) : 0; };
  std::wstring name;
  for (size_t i = 0; i < words.size();) {
    int used;
    name += wchar_t(platform::decodeUtf16(unitAt(i), unitAt(i + 1), &used));
    i += size_t(used);
  }
  return name;
}

// manager may be null: then nothing is saved, no host is reached and FileName falls back to
// ProfileManager::FileName.
UserProfile::UserProfile(ProfileManager* owner, const std::wstring& playerName)
    : name(playerName), manager(owner) {}

void UserProfile::CopyDefaultDisabledObjects() {
  // Appends to whatever is listed, so a second call adds the defaults again.
  disabled_objects.insert(disabled_objects.end(), DefaultDisabledObjects.begin(),
                          DefaultDisabledObjects.end());
}

void UserProfile::RequestSave() {
  if (manager) manager->SaveProfiles(true);
}

ProfileHost* UserProfile::Host() const { return manager ? manager->GetHost() : nullptr; }

// An absent flag reads as empty, which matches SetFlag erasing a flag set to empty.
std::string UserProfile::GetFlag(const std::string& flagName) const {
  auto found = flags.find(flagName);
  return found == flags.end() ? std::string() : found->second;
}

std::string UserProfile::FileName() const {
  return Voro::ToNarrow(manager ? manager->GetProfilesPath() : ProfileManager::FileName);
}

// nullopt only when the flag is absent; present text is handed to NumberInRange with the field's
// limits and the profiles' file name.
std::optional<float> UserProfile::GetNumberFlag(const Voro::FloatField& field) const {
  auto found = flags.find(field.name);
  if (found == flags.end()) return std::nullopt;
  return NumberInRange(found->second, field, FileName());
}

std::optional<int> UserProfile::GetNumberFlag(const Voro::IntField& field) const {
  auto found = flags.find(field.name);
  if (found == flags.end()) return std::nullopt;
  return NumberInRange(found->second, field, FileName());
}

bool UserProfile::HasTask(int id) const { return Contains(tasks, id); }

bool UserProfile::WasTaskAdded(int id) const { return Contains(was_added_tasks, id); }

int UserProfile::GetRandomTask() const {
  if (tasks.empty()) return -1;
  return tasks[size_t(Voro::RandomInt(int(tasks.size())))];
}

bool UserProfile::IsObjectDisabled(const std::string& level, const std::string& object) const {
  return std::any_of(disabled_objects.begin(), disabled_objects.end(),
                     [&](const DisabledObject& entry) {
                       return PathsEqual(entry.level_xml, level) && entry.image == object;
                     });
}

bool UserProfile::WasZoneEverEnabled(const LevelObjectRef& zone) const {
  return std::any_of(
      was_enabled_transfert_zones.begin(), was_enabled_transfert_zones.end(),
      [&](const LevelObjectRef& entry) { return SameZone(entry, zone.level, zone.name); });
}

bool UserProfile::WasZoneEverDisabled(const std::string& level, const std::string& zone) const {
  return std::any_of(was_disabled_transfert_zones.begin(), was_disabled_transfert_zones.end(),
                     [&](const LevelObjectRef& entry) { return SameZone(entry, level, zone); });
}

bool UserProfile::HasInventoryItem(const std::string& item) const {
  return FindInventoryItem(item) >= 0;
}

int UserProfile::FindInventoryItem(const std::string& item) const {
  for (size_t i = 0; i < inventory.size(); ++i)
    if (inventory[i].name == item) return int(i);
  return -1;
}

// Compares counts only: an item that needs no parts is complete, and the parts themselves are not
// matched against need_parts.
bool UserProfile::IsItemComplete(const std::string& item) const {
  return std::any_of(inventory.begin(), inventory.end(), [&](const InventoryItem& entry) {
    return entry.name == item && entry.have_parts.size() >= entry.need_parts.size();
  });
}

// Looked up by the exact level string, not through PathsEqual; the pointer lasts until the entry
// is erased.
const HOBoardState* UserProfile::FindHOBoardState(const std::string& level) const {
  auto found = ho_board_states.find(level);
  return found == ho_board_states.end() ? nullptr : &found->second;
}

bool UserProfile::IsHintErased(const std::string& hint) const {
  return erased_hints.count(hint) != 0;
}

bool UserProfile::WasItemFound(const std::string& item) const {
  return items_names_was_found.count(item) != 0;
}

void UserProfile::SetDifficulty(const std::string& text) {
  // Any text other than the two modes becomes casual, and the save is asked for before the host
  // applies the difficulty; LoadFromXml reads the attribute without this check.
  difficulty = (text == "casual" || text == "advanced") ? text : "casual";
  RequestSave();
  if (ProfileHost* host = Host()) host->ApplyDifficulty();
}

void UserProfile::SetCutSceneSummary(int summary) {
  cut_scene_summary = summary;
  RequestSave();
}

void UserProfile::SetActiveLevel(const std::string& level) {
  active_level = level;
  RequestSave();
}

void UserProfile::ToggleToolbarLock() {
  toolbar_locked = !toolbar_locked;
  RequestSave();
}

void UserProfile::SetFlag(const std::string& flagName, const std::string& value) {
  // An empty value removes the flag, so SaveToXml no longer writes it.
  if (value.empty())
    flags.erase(flagName);
  else
    flags[flagName] = value;
  RequestSave();
}

void UserProfile::IncrementFlag(const std::string& flagName) {
  // Every count but the last can go up by one.
  const Voro::IntField counter{flagName.c_str(), INT_MIN, INT_MAX - 1, 0};
  // A missing flag counts from the fallback 0, so its first increment stores "1".
  const int value = GetNumberFlag(counter).value_or(counter.fallback);
  flags[flagName] = Voro::FormatString("%i", value + 1);
  RequestSave();
}

void UserProfile::AddErasedHint(const std::string& hint) {
  erased_hints.insert(hint);
  RequestSave();
}

// Removes every object of the level and asks for a save even when none was listed.
void UserProfile::RemoveOpenedObjects(const std::string& level) {
  opened_objects.erase(
      std::remove_if(opened_objects.begin(), opened_objects.end(),
                     [&](const LevelObjectRef& entry) { return PathsEqual(entry.level, level); }),
      opened_objects.end());
  RequestSave();
}

void UserProfile::AddOpenedObject(const std::string& level, const std::string& object) {
  auto found = FindFirst(opened_objects, [&](const LevelObjectRef& entry) {
    return SameObject(entry, level, object);
  });
  // A repeat changes nothing and asks for no save.
  if (found != opened_objects.end()) return;
  opened_objects.push_back({level, object});
  RequestSave();
}

void UserProfile::StoreHOBoardState(const HOBoardState& state) {
  // Replaces any state stored under the same exact level string.
  ho_board_states[state.level_xml] = state;
  RequestSave();
}

void UserProfile::EraseHOBoardState(const std::string& level) {
  if (ho_board_states.erase(level) != 0) RequestSave();
}

void UserProfile::AddTask(int id, int before) {
  // was_added_tasks lets a task in only once in a profile's life; a task already deleted is
  // recorded as added but never enters tasks again.
  if (Contains(was_added_tasks, id)) return;
  was_added_tasks.push_back(id);
  RequestSave();
  if (Contains(was_deleted_tasks, id)) return;
  // before names the task to insert ahead of; -1 and an id that is not listed both append, since
  // find returns end. Example: tasks {4, 9} and AddTask(6, 9) give {4, 6, 9}.
  auto place = before == -1 ? tasks.end() : std::find(tasks.begin(), tasks.end(), before);
  tasks.insert(place, id);
  task_added = true;
  // In casual mode a new task is kept for announcing only while no other task waits, that is while
  // task_to_announce is -1.
  if (task_to_announce == -1 && difficulty == "casual") task_to_announce = id;
  RequestSave();
}

void UserProfile::RemoveTask(int id) {
  // The deletion is recorded even for a task never added, which keeps a later AddTask of it out of
  // tasks.
  if (!Contains(was_deleted_tasks, id)) {
    was_deleted_tasks.push_back(id);
    RequestSave();
  }
  auto found = std::find(tasks.begin(), tasks.end(), id);
  if (found == tasks.end()) return;
  tasks.erase(found);
  // task_completed is set only when a listed task is really removed.
  task_completed = true;
  RequestSave();
}

void UserProfile::RemoveAllTasks() {
  while (!tasks.empty()) RemoveTask(tasks.front());
  task_completed = false;
}

void UserProfile::HideOnScreen(const DisabledObject& object, bool fade, float delay,
                               float fadeOutSpeed) {
  // Without a host there is no view to update.
  ProfileHost* host = Host();
  if (!host) return;
  if (BoardOnScreen* board = host->GetBoard()) {
    board->HideObjectsIfLevel(object, fade, delay);
    // The board checks the level itself when hiding, but the fade-out speed is set only when this
    // board shows the object's level and FindObject finds the object.
    if (fadeOutSpeed != 0 && PathsEqual(board->GetLevelPath(), object.level_xml))
      if (ProfileSceneObject* shown = board->FindObject(object.image))
        shown->SetFadeOutSpeed(fadeOutSpeed);
  }
  if (CloseUpOnScreen* closeUp = host->GetOpenCloseUp())
    closeUp->HideLevelObject(object, fade, delay);
  if (ChestOnScreen* chest = host->GetOpenChest()) chest->HideLevelObject(object, fade, delay);
}

void UserProfile::HideLevelObject(const std::string& level, const std::string& object, bool fade,
                                  bool alsoShadow, float delay, bool apply, float fadeOutSpeed) {
  // The shadow "<object>_shadow" is hidden first with the same fade and delay, always on screen
  // and with no fade-out speed of its own.
  if (alsoShadow) HideLevelObject(level, object + "_shadow", fade, false, delay, true, 0);
  const DisabledObject record{level, object, false};

  // An object the story placed leaves the saved state entirely.
  auto added = FindFirst(added_objects, [&](const AddedObject& entry) {
    return PathsEqual(entry.level_xml, level) &&
           Voro::GetFileName(entry.image_file, true) == object;
  });
  if (added != added_objects.end()) {
    added_objects.erase(added);
    if (apply) HideOnScreen(record, fade, delay, fadeOutSpeed);
    RequestSave();
    return;
  }
  // An object already hidden is left alone, on screen too, and no save is asked for.
  if (IsObjectDisabled(level, object)) return;
  if (apply) HideOnScreen(record, fade, delay, 0);
  disabled_objects.push_back(record);
  RequestSave();
}

void UserProfile::ShowLevelObject(const std::string& level, const std::string& object, bool fade,
                                  bool apply, float delay, float fadeSpeed) {
  auto found = FindFirst(disabled_objects, [&](const DisabledObject& entry) {
    return PathsEqual(entry.level_xml, level) && entry.image == object;
  });
  // Nothing is done, not even a save, for an object that is not listed as hidden.
  if (found == disabled_objects.end()) return;
  disabled_objects.erase(found);

  ProfileHost* host = apply ? Host() : nullptr;
  // Each view is compared with the level here, since only the ...IfLevel calls check it
  // themselves. Without fade an object fades in at ImmediateFadeSpeed, and FadeIn also cancels any
  // fade-out under way.
  if (host) {
    auto reveal = [&](std::vector<ProfileSceneObject*>& objects, float speed) {
      for (ProfileSceneObject* shown : objects) {
        shown->Show();
        shown->ClearDrawSuppression();
        shown->FadeIn(fade ? speed : ImmediateFadeSpeed, delay, true);
      }
    };
    // One vector serves all three views and is cleared before each reuse.
    std::vector<ProfileSceneObject*> objects;
    BoardOnScreen* board = host->GetBoard();
    if (board && PathsEqual(board->GetLevelPath(), level)) {
      board->FindObjectsByName(objects, object);
      reveal(objects, fadeSpeed);
    }
    CloseUpOnScreen* closeUp = host->GetOpenCloseUp();
    if (closeUp && PathsEqual(closeUp->GetLevelPath(), level)) {
      objects.clear();
      closeUp->FindObjects(objects, object);
      reveal(objects, fadeSpeed);
    }
    ChestOnScreen* chest = host->GetOpenChest();
    if (chest && PathsEqual(chest->GetLevelPath(), level)) {
      objects.clear();
      chest->FindObjects(objects, object);
      reveal(objects, ChestFadeSpeed);
    }
  }
  // The save is asked for even when apply is false or no view shows the level.
  RequestSave();
}

void UserProfile::MoveLevelObject(const std::string& level, const std::string& object, float x,
                                  float y, bool apply, bool smooth, float speed, float delay) {
  // One record per level and object: a later move overwrites the position, so only the last one is
  // restored.
  auto found = FindFirst(moved_objects, [&](const MovedObject& entry) {
    return PathsEqual(entry.level, level) && entry.name == object;
  });
  if (found != moved_objects.end()) {
    found->pos_x = x;
    found->pos_y = y;
  } else {
    moved_objects.push_back({level, object, x, y});
  }
  // The move is saved before the views are told; the chest is not told of moves.
  RequestSave();
  ProfileHost* host = apply ? Host() : nullptr;
  if (!host) return;
  if (BoardOnScreen* board = host->GetBoard())
    board->MoveObjectIfLevel(level, object, x, y, smooth, speed, delay);
  if (CloseUpOnScreen* closeUp = host->GetOpenCloseUp())
    closeUp->MoveLevelObject(level, object, x, y, smooth, speed, delay);
}

void UserProfile::AddLevelObject(const std::string& level, const std::string& imagePath, float x,
                                 float y, int renderQueue, bool fade, float delay) {
  // The object is named by the image's file name without folder or extension, and any hidden entry
  // of that name on the level is removed so that it cannot hide the added object.
  const std::string object = Voro::GetFileName(imagePath, true);
  disabled_objects.erase(std::remove_if(disabled_objects.begin(), disabled_objects.end(),
                                        [&](const DisabledObject& entry) {
                                          return PathsEqual(entry.level_xml, level) &&
                                                 entry.image == object;
                                        }),
                         disabled_objects.end());
  const AddedObject record{level, imagePath, x, y, renderQueue};
  // Added again, the same image gets a second record; of the views only the board is told, and it
  // checks the level itself.
  added_objects.push_back(record);
  if (ProfileHost* host = Host())
    if (BoardOnScreen* board = host->GetBoard()) board->AddObjectIfLevel(record, fade, delay);
  RequestSave();
}

void UserProfile::EnableZone(const std::string& level, const std::string& zone, float delay, bool) {
  const LevelObjectRef record{level, zone};
  // The zone leaves the disabled list and joins the ever-enabled list before the repeat check, so
  // both happen even for a zone already enabled; then the views are not told again and RequestSave
  // is not called.
  EraseZone(disabled_transfert_zones, record);
  AddOnce(was_enabled_transfert_zones, record);
  for (const LevelObjectRef& entry : enabled_transfert_zones)
    if (SameZone(entry, level, zone)) return;
  enabled_transfert_zones.push_back(record);
  if (ProfileHost* host = Host()) {
    // The chest is not told of enabled zones, only of disabled ones.
    if (BoardOnScreen* board = host->GetBoard()) board->EnableZoneIfLevel(record, delay);
    if (CloseUpOnScreen* closeUp = host->GetOpenCloseUp()) closeUp->EnableZone(record, delay);
  }
  RequestSave();
}

void UserProfile::DisableZone(const std::string& level, const std::string& zone, bool) {
  const LevelObjectRef record{level, zone};
  // As in EnableZone, both the current list and the history are updated before the repeat check.
  EraseZone(enabled_transfert_zones, record);
  AddOnce(was_disabled_transfert_zones, record);
  for (const LevelObjectRef& entry : disabled_transfert_zones)
    if (SameZone(entry, level, zone)) return;
  disabled_transfert_zones.push_back(record);
  if (ProfileHost* host = Host()) {
    if (BoardOnScreen* board = host->GetBoard()) board->DisableZoneIfLevel(record);
    if (CloseUpOnScreen* closeUp = host->GetOpenCloseUp()) closeUp->DisableZone(record);
    if (ChestOnScreen* chest = host->GetOpenChest()) chest->DisableZone(record);
  }
  RequestSave();
}

void UserProfile::AddOnGroundItem(const std::string& level, const std::string& item) {
  // The same item on the same level is listed once; the name is compared exactly.
  for (const LevelObjectRef& entry : on_ground_items)
    if (SameObject(entry, level, item)) return;
  const LevelObjectRef record{level, item};
  on_ground_items.push_back(record);
  if (ProfileHost* host = Host()) {
    if (BoardOnScreen* board = host->GetBoard()) board->AddOnGroundItem(record);
    if (CloseUpOnScreen* closeUp = host->GetOpenCloseUp()) closeUp->AddOnGroundItem(record);
  }
  RequestSave();
}

void UserProfile::RemoveInventoryItem(const std::string& item) {
  // The board hears of the removal even when the item is not carried; only the first entry with
  // the name is erased.
  if (ProfileHost* host = Host())
    if (BoardOnScreen* board = host->GetBoard()) board->OnInventoryItemRemoved(item);
  int index = FindInventoryItem(item);
  if (index < 0) return;
  inventory.erase(inventory.begin() + index);
  RequestSave();
}

void UserProfile::PickUpItem(const std::string& item, BoardOnScreen* board) {
  // Without a board no ground entry is removed, since the level is known only through it.
  if (board) {
    const std::string level = board->GetLevelPath();
    auto lying = FindFirst(on_ground_items, [&](const LevelObjectRef& entry) {
      return SameObject(entry, level, item);
    });
    if (lying != on_ground_items.end()) on_ground_items.erase(lying);
  }
  items_names_was_found.insert(item);

  // Example: the catalogue's amulet needs amulet_left and amulet_right. Picking amulet_left when
  // no carried item needs it copies the amulet's catalogue entry with have_parts {amulet_left};
  // picking amulet_right then finds the carried amulet and adds the part, and IsItemComplete turns
  // true at 2 of 2.
  auto carried = FindFirst(
      inventory, [&](const InventoryItem& entry) { return Contains(entry.need_parts, item); });
  if (carried != inventory.end()) {
    if (!Contains(carried->have_parts, item)) carried->have_parts.push_back(item);
    RequestSave();
  } else {
    // Of several catalogue entries needing the part, the first in the catalogue's iteration order
    // wins; if none needs it, the inventory stays as it is, yet the item counts as found and the
    // host is still told.
    for (const auto& [itemName, description] : ItemDescriptions) {
      if (!Contains(description.need_parts, item)) continue;
      InventoryItem gained = description;
      gained.have_parts.push_back(item);
      inventory.push_back(gained);
      RequestSave();
      break;
    }
  }
  if (ProfileHost* host = Host()) host->OnItemAdded(item, board);
}

void UserProfile::SaveToXml(XmlNode& node) {
  // The hint timer travels as a flag, so it is stored into flags first and stays there after the
  // save.
  flags["time_from_use_hint"] = FormatFloat(time_from_use_hint);

  node.AddAttribute("active_level", active_level);
  node.AddAttribute("difficulty", difficulty);
  node.AddAttribute("toolbar_locked", toolbar_locked ? "1" : "0");
  node.AddAttribute("cut_scene_summary", Voro::FormatString("%i", cut_scene_summary));
  node.AddAttribute("name", EncodeNameAsCodeUnits(name));

  XmlNode* items = node.AddChild("items");
  for (const InventoryItem& entry : inventory) {
    // The item's name becomes the element's name, which LoadFromXml reads back; the label text and
    // the icon image are not written but rebuilt from the catalogue and the host on load.
    XmlNode* item = items->AddChild(entry.name);
    item->AddAttribute("icon_file", entry.icon_file);
    item->AddAttribute("need_parts", JoinWithSpaces(entry.need_parts));
    item->AddAttribute("have_parts", JoinWithSpaces(entry.have_parts));
  }
  WriteIdList(node, "tasks", "task_%i", tasks);
  WriteIdList(node, "was_added_tasks", "task_%i", was_added_tasks);
  WriteIdList(node, "was_deleted_tasks", "task_%i", was_deleted_tasks);
  XmlNode* found = node.AddChild("items_names_was_found");
  // Found names are written in the set's order as item_name_0, item_name_1 and so on; loading
  // reads every attribute whatever its name.
  int index = 0;
  for (const std::string& itemName : items_names_was_found)
    found->AddAttribute(Voro::FormatString("item_name_%i", index++), itemName);
  WriteRefs(node, "opened_objects", "item", "image", opened_objects);
  // The key is spelt so in every saved game.
  WriteRefs(node, "on_ground_tems", "item", "image", on_ground_items);
  XmlNode* moved = node.AddChild("moved_objects");
  for (const MovedObject& entry : moved_objects) {
    XmlNode* child = moved->AddChild("moved_object");
    child->AddAttribute("name", entry.name);
    child->AddAttribute("level", entry.level);
    child->AddAttribute("pos_x", FormatFloat(entry.pos_x));
    child->AddAttribute("pos_y", FormatFloat(entry.pos_y));
  }
  XmlNode* flagList = node.AddChild("flags");
  for (const auto& [flagName, value] : flags) {
    XmlNode* flag = flagList->AddChild("flag");
    flag->AddAttribute("name", flagName);
    flag->AddAttribute("value", value);
  }
  XmlNode* hints = node.AddChild("erased_hints");
  for (const std::string& hint : erased_hints)
    hints->AddChild("erased_hint")->AddAttribute("name", hint);
  XmlNode* disabled = node.AddChild("disabled_objects");
  for (const DisabledObject& entry : disabled_objects) {
    XmlNode* child = disabled->AddChild("disabled_object");
    child->AddAttribute("level_xml", entry.level_xml);
    child->AddAttribute("image", entry.image);
    child->AddAttribute("skip_from_draw", entry.skip_from_draw ? "1" : "0");
  }
  XmlNode* states = node.AddChild("ho_board_states");
  for (const auto& [level, state] : ho_board_states) {
    XmlNode* child = states->AddChild("board_state");
    child->AddAttribute("level_xml", level);
    WriteObjectNames(*child, "collected_objects", state.collected_objects);
    WriteObjectNames(*child, "opened_objects", state.opened_objects);
  }
  WriteRefs(node, "disabled_transfert_zones", "disabled_zone", "name", disabled_transfert_zones);
  WriteRefs(node, "was_disabled_transfert_zones", "was_disabled_zone", "name",
            was_disabled_transfert_zones);
  WriteRefs(node, "enabled_transfert_zones", "enabled_zone", "name", enabled_transfert_zones);
  WriteRefs(node, "was_enabled_transfert_zones", "was_enabled_zone", "name",
            was_enabled_transfert_zones);
  XmlNode* added = node.AddChild("added_objects");
  for (const AddedObject& entry : added_objects) {
    XmlNode* child = added->AddChild("added_object");
    child->AddAttribute("level_xml", entry.level_xml);
    child->AddAttribute("image_file", entry.image_file);
    child->AddAttribute("pos_x", FormatFloat(entry.pos_x));
    child->AddAttribute("pos_y", FormatFloat(entry.pos_y));
    child->AddAttribute("render_queue", Voro::FormatString("%i", entry.render_queue));
  }
}

void UserProfile::LoadFromXml(const XmlNode& node) {
  active_level = AttributeText(node, "active_level");
  // The difficulty is taken as written, without SetDifficulty's check, and a missing one is empty.
  difficulty = AttributeText(node, "difficulty");
  // A missing name attribute leaves the name empty, replacing the one the constructor was given.
  name = DecodeNameFromCodeUnits(AttributeText(node, "name"));
  // These two keep their present values when the attribute is absent.
  if (node.FindAttribute("cut_scene_summary"))
    cut_scene_summary = TextIdOf(AttributeText(node, "cut_scene_summary"));
  if (node.FindAttribute("toolbar_locked"))
    toolbar_locked = IsOn(AttributeText(node, "toolbar_locked"));

  // The lists are appended to, not replaced, so entries already present stay ahead of the saved
  // ones.
  ReadIdList(node, "tasks", tasks);
  ReadIdList(node, "was_added_tasks", was_added_tasks);
  ReadIdList(node, "was_deleted_tasks", was_deleted_tasks);
  if (const XmlNode* found = node.FindChild("items_names_was_found"))
    for (const auto& attribute : found->attributes) items_names_was_found.insert(attribute->value);

  if (const XmlNode* moved = node.FindChild("moved_objects"))
    for (const auto& child : moved->children)
      moved_objects.push_back({AttributeText(*child, "level"), AttributeText(*child, "name"),
                               ReadNumber(*child, kPosX), ReadNumber(*child, kPosY)});
  ReadRefs(node, "opened_objects", "image", opened_objects);
  ReadRefs(node, "on_ground_tems", "image", on_ground_items);
  if (const XmlNode* hints = node.FindChild("erased_hints"))
    for (const auto& child : hints->children)
      if (const XmlAttribute* hint = child->FindAttribute("name")) erased_hints.insert(hint->value);
  if (const XmlNode* flagList = node.FindChild("flags"))
    for (const auto& child : flagList->children)
      flags[AttributeText(*child, "name")] = AttributeText(*child, "value");
  if (const XmlNode* added = node.FindChild("added_objects"))
    for (const auto& child : added->children)
      added_objects.push_back(
          {AttributeText(*child, "level_xml"), AttributeText(*child, "image_file"),
           ReadNumber(*child, kPosX), ReadNumber(*child, kPosY), ReadNumber(*child, kRenderQueue)});

  ReadRefs(node, "was_enabled_transfert_zones", "name", was_enabled_transfert_zones);
  ReadRefs(node, "enabled_transfert_zones", "name", enabled_transfert_zones);
  ReadRefs(node, "was_disabled_transfert_zones", "name", was_disabled_transfert_zones);
  ReadRefs(node, "disabled_transfert_zones", "name", disabled_transfert_zones);

  if (const XmlNode* states = node.FindChild("ho_board_states"))
    for (const auto& child : states->children) {
      HOBoardState state;
      state.level_xml = AttributeText(*child, "level_xml");
      ReadObjectNames(*child, "collected_objects", state.collected_objects);
      ReadObjectNames(*child, "opened_objects", state.opened_objects);
      // States are keyed by level_xml; a later state for the same level replaces an earlier one.
      ho_board_states[state.level_xml] = state;
    }

  if (const XmlNode* items = node.FindChild("items"))
    for (const auto& child : items->children) {
      InventoryItem item;
      item.name = child->name;
      // The label text comes from the catalogue by name, the icon path through SavedIconPath, and
      // the image only when a host is there, else icon stays null.
      item.on_mouse_text = ItemDescriptions[item.name].on_mouse_text;
      item.icon_file = SavedIconPath(item.name, AttributeText(*child, "icon_file"));
      if (ProfileHost* host = Host()) item.icon = host->GetItemIcon(item.icon_file);
      SplitBySpaces(AttributeText(*child, "need_parts"), item.need_parts);
      SplitBySpaces(AttributeText(*child, "have_parts"), item.have_parts);
      // Loaded items are fully opaque at once.
      item.icon_alpha = 255;
      inventory.push_back(item);
    }

  if (const XmlNode* disabled = node.FindChild("disabled_objects"))
    for (const auto& child : disabled->children)
      disabled_objects.push_back({AttributeText(*child, "level_xml"),
                                  AttributeText(*child, "image"),
                                  IsOn(AttributeText(*child, "skip_from_draw"))});

  // Read from flags, so it must follow the flags' loading; an absent value gives the fallback 0.
  time_from_use_hint = GetNumberFlag(kTimeFromUseHint).value_or(kTimeFromUseHint.fallback);
}
