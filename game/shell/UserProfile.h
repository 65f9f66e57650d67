// The saved game of one player: everything the story changed in the world, and the
// settings that travel with the player. Every change is recorded here first; a change to
// what a level shows is applied at once to the board, close-up and chest showing that
// level. Each change asks the manager for a save, which it writes at the next update.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/graphics/DataNumbers.h"
#include "game/shell/ProfileTypes.h"

#include <optional>

class BoardOnScreen;
class ProfileHost;
class ProfileManager;
class XmlNode;

class UserProfile {
 public:
  UserProfile(ProfileManager* owner, const std::wstring& playerName);

  // A new player starts with the objects every new game hides.
  void CopyDefaultDisabledObjects();

  std::vector<LevelObjectRef>& GetDisabledZones() { return disabled_transfert_zones; }
  std::vector<LevelObjectRef>& GetEnabledZones() { return enabled_transfert_zones; }
  std::vector<InventoryItem>& GetInventory() { return inventory; }
  std::vector<LevelObjectRef>& GetOpenedObjects() { return opened_objects; }
  std::vector<LevelObjectRef>& GetOnGroundItems() { return on_ground_items; }
  std::vector<AddedObject>& GetAddedObjects() { return added_objects; }
  std::vector<DisabledObject>& GetDisabledObjects() { return disabled_objects; }
  std::vector<int>& GetTasks() { return tasks; }
  std::set<std::string>& GetErasedHints() { return erased_hints; }
  std::vector<MovedObject>& GetMovedObjects() { return moved_objects; }
  std::string GetActiveLevel() const { return active_level; }
  std::wstring GetName() const { return name; }
  bool IsToolbarLocked() const { return toolbar_locked; }

  std::string GetFlag(const std::string& flagName) const;
  // A flag that holds a number, checked against the field (named as the flag): nothing when
  // the flag is missing or its number cannot be used.
  std::optional<float> GetNumberFlag(const Voro::FloatField& field) const;
  std::optional<int> GetNumberFlag(const Voro::IntField& field) const;
  bool HasTask(int id) const;
  bool WasTaskAdded(int id) const;
  int GetRandomTask() const;
  bool IsObjectDisabled(const std::string& level, const std::string& object) const;
  bool WasZoneEverEnabled(const LevelObjectRef& zone) const;
  bool WasZoneEverDisabled(const std::string& level, const std::string& zone) const;
  bool HasInventoryItem(const std::string& item) const;
  int FindInventoryItem(const std::string& item) const;
  bool IsItemComplete(const std::string& item) const;
  const HOBoardState* FindHOBoardState(const std::string& level) const;
  bool IsHintErased(const std::string& hint) const;
  bool WasItemFound(const std::string& item) const;

  void SetDifficulty(const std::string& text);
  void SetCutSceneSummary(int summary);
  void SetActiveLevel(const std::string& level);
  void ToggleToolbarLock();
  void SetFlag(const std::string& flagName, const std::string& value);
  void IncrementFlag(const std::string& flagName);
  void AddErasedHint(const std::string& hint);
  void RemoveOpenedObjects(const std::string& level);
  void AddOpenedObject(const std::string& level, const std::string& object);
  void StoreHOBoardState(const HOBoardState& state);
  void EraseHOBoardState(const std::string& level);

  // before -1 appends; a task is shown at most once in a player's life.
  void AddTask(int id, int before = -1);
  void RemoveTask(int id);
  void RemoveAllTasks();

  void HideLevelObject(const std::string& level, const std::string& object, bool fade,
                       bool alsoShadow, float delay, bool apply, float fadeOutSpeed);
  void ShowLevelObject(const std::string& level, const std::string& object, bool fade, bool apply,
                       float delay, float fadeSpeed);
  void MoveLevelObject(const std::string& level, const std::string& object, float x, float y,
                       bool apply, bool smooth, float speed, float delay);
  void AddLevelObject(const std::string& level, const std::string& imagePath, float x, float y,
                      int renderQueue, bool fade, float delay);

  void EnableZone(const std::string& level, const std::string& zone, float delay, bool unused);
  void DisableZone(const std::string& level, const std::string& zone, bool unused);
  void EnableZoneRef(const LevelObjectRef& zone) { EnableZone(zone.level, zone.name, 0, true); }
  void DisableZoneRef(const LevelObjectRef& zone) { DisableZone(zone.level, zone.name, true); }

  void AddOnGroundItem(const std::string& level, const std::string& item);
  void RemoveInventoryItem(const std::string& item);
  void PickUpItem(const std::string& item, BoardOnScreen* board);

  // Fills a "user" element the manager made, and reads one back into a fresh profile.
  void SaveToXml(XmlNode& node);
  void LoadFromXml(const XmlNode& node);

  // Read and reset directly by the board's task list.
  float time_from_use_hint = 0;
  bool task_added = false;
  int task_to_announce = -1;
  bool task_completed = false;
  std::string difficulty;
  int cut_scene_summary = -1;

 private:
  void RequestSave();
  ProfileHost* Host() const;
  // The profiles file, for reports about its numbers.
  std::string FileName() const;
  void HideOnScreen(const DisabledObject& object, bool fade, float delay, float fadeOutSpeed);

  std::vector<LevelObjectRef> disabled_transfert_zones;
  std::vector<LevelObjectRef> enabled_transfert_zones;
  std::vector<LevelObjectRef> was_disabled_transfert_zones;
  std::vector<LevelObjectRef> was_enabled_transfert_zones;
  std::vector<InventoryItem> inventory;
  std::set<std::string> items_names_was_found;
  std::vector<LevelObjectRef> opened_objects;
  std::vector<LevelObjectRef> on_ground_items;
  std::vector<AddedObject> added_objects;
  std::vector<DisabledObject> disabled_objects;
  std::vector<int> tasks;
  std::vector<int> was_added_tasks;
  std::vector<int> was_deleted_tasks;
  std::map<std::string, HOBoardState> ho_board_states;
  std::map<std::string, std::string> flags;
  std::set<std::string> erased_hints;
  std::vector<MovedObject> moved_objects;
  std::string active_level;
  std::wstring name;
  ProfileManager* manager;
  bool toolbar_locked = false;
};

// A wide name as the file stores it: each UTF-16 code unit in decimal followed by a space.
std::string EncodeNameAsCodeUnits(const std::wstring& name);
std::wstring DecodeNameFromCodeUnits(const std::string& text);
