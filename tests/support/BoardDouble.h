// A board that records what the shell asks of it, for tests of the level loader and the
// widgets that look at the board on screen. Header-only: only suites that link the game
// shell use it.
#pragma once

#include "game/scene/CBaseBoard.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

class BoardDouble : public CBaseBoard {
 public:
  // The number of boards alive and the paths of those deleted, across all boards.
  static inline int alive = 0;
  static inline std::vector<std::string> deleted;

  BoardDouble(std::string path, int type) : path(std::move(path)), type(type) { ++alive; }
  ~BoardDouble() override {
    --alive;
    deleted.push_back(path);
  }

  int GetBoardType() override { return type; }
  void StopLevelSounds(const std::vector<std::string>& keep) override { keptLoops.push_back(keep); }
  void GoToLevel(const std::string& level, float delay) override { goTo.push_back(level); }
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
  std::vector<std::string> goTo;
};

}  // namespace test
