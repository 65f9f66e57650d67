// A board as the shell sees it, for tests of the level loader and the cursor widget: it
// reports its kind, records the loops a switch tells it to keep and says whether the cursor
// shows over it. It holds no scene: the profiles' changes find nothing on it.
#pragma once

#include "game/shell/ShellBoard.h"
#include "tests/support/shell/NoSceneBoard.h"

#include <string>
#include <vector>

namespace test {

class ShellBoardDouble : public NoSceneBoard<ShellBoard> {
 public:
  // The number of boards alive and the paths of those deleted, across all boards.
  static inline int alive = 0;
  static inline std::vector<std::string> deleted;

  ShellBoardDouble(std::string path, int type) : NoSceneBoard(std::move(path), type) { ++alive; }
  ~ShellBoardDouble() override {
    --alive;
    deleted.push_back(path);
  }

  void StopLevelSounds(const std::vector<std::string>& keep) override { keptLoops.push_back(keep); }
  bool IsCursorShown() override { return cursorShown; }

  ProfileSceneObject* FindObject(const std::string&) override { return nullptr; }
  void FindObjectsByName(std::vector<ProfileSceneObject*>&, const std::string&) override {}

  bool cursorShown = true;
  // One entry per StopLevelSounds call: the loops it was told to keep.
  std::vector<std::vector<std::string>> keptLoops;
};

}  // namespace test
