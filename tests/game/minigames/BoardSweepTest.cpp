// Every generated puzzle level end to end, on one data set loaded once: each level loads
// through the shell, is passed once by the developer key in cheat mode and once as a player
// passes it (the skip button, or by mouse on the boards that have none), tells its pass
// once and leaves its next level on screen, and names no picture that is missing.
#include "game/minigames/CMiniGameBoard.h"
#include "game/minigames/MiniGameTable.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/minigames/DemoBoardFixture.h"
#include "tests/support/minigames/ScriptedWins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct SweptLevel {
  const MiniGameRow* row;
  std::string path;
  size_t ofRow;  // its place among the row's levels
};

std::vector<SweptLevel> EveryLevel() {
  std::vector<SweptLevel> levels;
  for (const MiniGameRow& row : MiniGameTable())
    for (size_t i = 0; i < row.levels.size(); ++i) levels.push_back({&row, row.levels[i], i});
  return levels;
}

const std::vector<SweptLevel>& Levels() {
  static const std::vector<SweptLevel> levels = EveryLevel();
  return levels;
}

enum class Pass { ByKey, AsAPlayer };

class BoardSweep : public ::testing::TestWithParam<size_t> {
 protected:
  // Every picture of the set known to the recorded drawing, so that only a picture the
  // data names but lacks fails to load.
  static void SetUpTestSuite() { play = std::make_unique<test::DemoBoardPlay>(std::vector<std::string>{"images/"}); }
  static void TearDownTestSuite() { play.reset(); }

  const SweptLevel& level() const { return Levels()[GetParam()]; }
  test::BoardHarness& harness() { return play->harness; }
  CMiniGameBoard* board() { return harness().board(); }
  void closeHelp() {
    if (play->helpOpen()) harness().closeHelp();
  }

  // The level entered by a new player, solved one way, then played on until the next level
  // is on screen and 500 updates more.
  void passBy(Pass pass) {
    const std::wstring name = pass == Pass::ByKey ? CheatPlayerName : L"player";
    harness().choosePlayer("casual", name);
    harness().passedMiniGames.clear();
    ASSERT_TRUE(harness().loadLevel(level().path));
    const std::string next = board()->nextLevel;
    ASSERT_FALSE(next.empty());
    harness().update(test::BoardHarness::updatesPast(MiniGameHelpDelay));
    closeHelp();
    if (pass == Pass::ByKey) {
      harness().manager().OnKeyDown(CMiniGameBoard::kDeveloperKey);
    } else {
      ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    }
    ASSERT_NE(board(), nullptr);
    ASSERT_TRUE(board()->IsSolved());
    for (int i = 0; i < 1000 && board(); ++i) {
      harness().frame();
      closeHelp();
    }
    harness().update(500);
    ASSERT_EQ(harness().passedMiniGames.size(), 1u);
    EXPECT_TRUE(PathsEqual(harness().passedMiniGames[0], level().path)) << harness().passedMiniGames[0];
    EXPECT_EQ(play->levelOnScreen(), next);
    harness().app.GetProfileManager()->DeleteUser(name);
  }

  // The skip button once it shows; the two boards without one are won by mouse.
  void playToTheEnd() {
    switch (level().row->type) {
      case LevelTypeTiresiusRoom:
        return test::WinTiresiusRoom(harness());
      case LevelTypeIdentification:
        return test::WinIdentification(harness());
      default:
        harness().update(test::BoardHarness::updatesPast(MiniGameSkipTime));
        ASSERT_TRUE(board()->SkipButton()->visible);
        play->clickCentre(board()->SkipButton());
    }
  }

  static std::unique_ptr<test::DemoBoardPlay> play;
};

std::unique_ptr<test::DemoBoardPlay> BoardSweep::play;

std::string LevelName(const ::testing::TestParamInfo<size_t>& info) {
  const SweptLevel& level = Levels()[info.param];
  return level.row->className + (level.ofRow ? std::to_string(level.ofRow + 1) : std::string());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BoardSweep, ::testing::Range(size_t(0), Levels().size()), LevelName);

TEST_P(BoardSweep, PassesOnceByTheKeyAndOnceAsAPlayerWouldWithEveryPicture) {
  test::LogCapture log;
  for (Pass pass : {Pass::ByKey, Pass::AsAPlayer}) {
    SCOPED_TRACE(pass == Pass::ByKey ? "by the developer key" : "as a player");
    ASSERT_NO_FATAL_FAILURE(passBy(pass));
  }
  for (const std::string& message : log.messages()) EXPECT_EQ(message.find("not loaded"), std::string::npos) << message;
}

TEST(BoardSweepLevels, EveryRowsLevelsAreSweptTheKeysBoardTwice) { EXPECT_EQ(Levels().size(), 22u); }

}  // namespace
