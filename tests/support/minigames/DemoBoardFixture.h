// A generated puzzle board under the board harness: the build's data set, the game's own
// boards, stand-ins for the scenes a pass leads to, and the help texts the board opened,
// in order. A test enters the board's level as a new player and plays it by mouse;
// DemoBoardFixture is the same as a test fixture.
#pragma once

#include "tests/support/minigames/BoardHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

class DemoBoardPlay {
 public:
  // The data set, its sounds loading; recorded drawing knows the pictures under each of
  // imageFolders (ending in '/') and the HUD's.
  explicit DemoBoardPlay(const std::vector<std::string>& imageFolders,
                         SceneHarness::Drawing drawing = SceneHarness::Drawing::Recorded);
  ~DemoBoardPlay();

  // A new player enters the level, the skip button showing after skipSeconds; the help it
  // opens by itself is closed. False when the board is not on screen.
  bool enter(const std::string& level, float skipSeconds = 1);
  // A generated file with the pattern's matches replaced (ECMAScript, "$1" for a group);
  // a scene file is read afresh by the next board, and by boards of later tests again.
  // Fails the test when nothing matched.
  void rewrite(const std::string& file, const std::string& pattern, const std::string& replacement);
  bool helpOpen();
  std::string levelOnScreen();
  // Frames, each drawn, until the solved board on screen has passed: the pass told the
  // story once and the board's next level is on screen.
  void expectOnePassToTheNextLevel();
  // The left mouse button pressed and released over the widget's centre.
  void clickCentre(const Voro::Widget* widget);
  // The sounds played since the last call, by path without the data folder's extension.
  std::vector<std::string> soundsPlayed();

  BoardHarness harness;
  std::vector<int> helpTexts;

 private:
  size_t soundsSeen_ = 0;
  std::vector<std::string> rewritten_;
};

// The two points are the same, exactly.
::testing::AssertionResult SamePoint(const Voro::Vector2& a, const Voro::Vector2& b);

class DemoBoardFixture : public ::testing::Test, public DemoBoardPlay {
 protected:
  explicit DemoBoardFixture(const std::vector<std::string>& imageFolders) : DemoBoardPlay(imageFolders) {}
};

}  // namespace test
