// What the test boards that hold no scene share: the level path and kind they are made
// with, and the profile's changes to the scene on screen, which find nothing on them.
// Header-only: the shell's double and the scenes' double each put it over their own board.
#pragma once

#include "game/shell/ProfileViews.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

template <class Board>
class NoSceneBoard : public Board {
 public:
  template <class... BoardArguments>
  NoSceneBoard(std::string path, int type, BoardArguments&&... boardArguments)
      : Board(std::forward<BoardArguments>(boardArguments)...), path(std::move(path)), type(type) {}

  int GetBoardType() override { return type; }
  std::string GetLevelPath() override { return path; }
  void HideObjectsIfLevel(const DisabledObject&, bool, float) override {}
  void MoveObjectIfLevel(const std::string&, const std::string&, float, float, bool, float,
                         float) override {}
  void AddObjectIfLevel(const AddedObject&, bool, float) override {}
  void EnableZoneIfLevel(const LevelObjectRef&, float) override {}
  void DisableZoneIfLevel(const LevelObjectRef&) override {}
  void AddOnGroundItem(const LevelObjectRef&) override {}
  void OnInventoryItemRemoved(const std::string&) override {}

  std::string path;
  int type;
};

}  // namespace test
