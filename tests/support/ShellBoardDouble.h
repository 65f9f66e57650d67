// A board as the shell sees it, for tests of the level loader and the cursor widget: it
// reports its kind, records the loops a switch tells it to keep and says whether the cursor
// shows over it. It holds no scene: the profiles' changes find nothing on it.
#pragma once

#include "game/shell/ShellBoard.h"

#include <string>
#include <vector>

namespace test {

class ShellBoardDouble : public ShellBoard {
 public:
  // The number of boards alive and the paths of those deleted, across all boards.
  static inline int alive = 0;
  static inline std::vector<std::string> deleted;

  ShellBoardDouble(std::string path, int type) : path(std::move(path)), type(type) { ++alive; }
  ~ShellBoardDouble() override {
    --alive;
    deleted.push_back(path);
  }

  int GetBoardType() override { return type; }
  void StopLevelSounds(const std::vector<std::string>& keep) override { keptLoops.push_back(keep); }
  bool IsCursorShown() override { return cursorShown; }

  std::string GetLevelPath() override { return path; }
  void HideObjectsIfLevel(const DisabledObject&, bool, float) override {}
  void MoveObjectIfLevel(const std::string&, const std::string&, float, float, bool, float,
                         float) override {}
  void AddObjectIfLevel(const AddedObject&, bool, float) override {}
  void EnableZoneIfLevel(const LevelObjectRef&, float) override {}
  void DisableZoneIfLevel(const LevelObjectRef&) override {}
  ProfileSceneObject* FindObject(const std::string&) override { return nullptr; }
  void FindObjectsByName(std::vector<ProfileSceneObject*>&, const std::string&) override {}
  void AddOnGroundItem(const LevelObjectRef&) override {}
  void OnInventoryItemRemoved(const std::string&) override {}

  std::string path;
  int type;
  bool cursorShown = true;
  // One entry per StopLevelSounds call: the loops it was told to keep.
  std::vector<std::vector<std::string>> keptLoops;
};

}  // namespace test
