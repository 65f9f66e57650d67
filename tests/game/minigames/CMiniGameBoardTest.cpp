// The frame every puzzle board carries, once per row of the board table: a row whose board
// is registered runs with the real board on the generated data, any other with a stand-in
// that is the frame alone.
#include "game/minigames/CMiniGameBoard.h"

#include "framework/app/Dialog.h"
#include "game/minigames/MiniGameBoards.h"
#include "game/minigames/MiniGameTable.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/LevelTypes.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/UserProfile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/scene/BoardDouble.h"
#include "tests/support/LogCapture.h"
#include "tests/support/minigames/BoardHarness.h"
#include "tests/support/minigames/StandInBoard.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

constexpr const char* kAfterLevel = "data/levels/test/after.xml";

class MiniGameFrame : public ::testing::TestWithParam<size_t> {
 protected:
  MiniGameFrame() {
    RegisterMiniGameBoards();
    realBoard = FindBoardMaker(row().type) != nullptr;
    if (realBoard) {
      harness.folder.linkFrom(TAVORUND_DEMO_DATA);
    } else {
      test::StandInBoard::Register(row().type);
      writeStandInLevel(true);
    }
    for (int type : {int(LevelTypeWalking), int(LevelTypeMainMenu), int(LevelTypeCutScene)}) {
      SetBoardMaker(type, [type](const std::string& path) -> ShellBoard* {
        return new test::BoardDouble(path, type);
      });
    }
    harness.writeFile(kAfterLevel, "<level level_type=\"walking\"/>\n");
    harness.writeFile(LevelPaths::MainMenu, "<level level_type=\"main_menu\"/>\n");
    test::BoardHarness::writeFrameImages(harness);
    CGameApp::SetDialogMaker(CGameApp::DialogHelp,
                             [this](Voro::VoroImage*, const CGameApp::DialogArgs& args) {
                               helpTexts.push_back(args.textId);
                               return new Voro::Dialog(nullptr, nullptr, CGameApp::DialogHelp,
                                                       true, L"", L"", L"", 0);
                             });
  }
  ~MiniGameFrame() override { ClearBoardMakers(); }

  const MiniGameRow& row() const { return MiniGameTable()[GetParam()]; }
  std::string level() const { return row().levels[0]; }

  void writeStandInLevel(bool withNextLevel) {
    std::string text = std::string("<level level_type=\"") + LevelTypeName(row().type) + "\"";
    if (withNextLevel) text += std::string(" next_level=\"") + kAfterLevel + "\"";
    harness.writeFile(level(), text + "/>\n");
  }
  // The level file without its `next_level`, whoever reads it.
  void dropNextLevel() {
    if (!realBoard) return writeStandInLevel(false);
    const std::string path = harness.folder.file(level());
    std::string text;
    ASSERT_TRUE(test::readWholeFile(path, text));
    // The file the shell reads: it loads levels by their lower-cased path.
    harness.writeFile(passedPath(), std::regex_replace(text, std::regex(" next_level=\"[^\"]*\""), ""));
  }
  // The level path the board reports: the shell loads levels by their lower-cased path.
  std::string passedPath() { return Voro::LowerCase(level()); }

  void enter() { ASSERT_TRUE(harness.loadLevel(level())) << level(); }
  CMiniGameBoard* board() { return harness.board(); }
  bool helpOpen() { return harness.manager().FindDialog(CGameApp::DialogHelp) != nullptr; }
  void pressKey(int key) { harness.manager().OnKeyDown(key); }
  // Solved through the developer key; the pieces may stay where they are.
  void solve() {
    CheatMode = true;
    pressKey(CMiniGameBoard::kDeveloperKey);
    ASSERT_TRUE(board()->IsSolved());
  }
  // The help the board opened by itself, closed.
  void closeAutoHelp() {
    if (helpOpen()) harness.closeHelp();
  }
  // Updates until the help delay is past and its help closed, if it opened.
  void playPastHelp() {
    harness.update(test::BoardHarness::updatesPast(MiniGameHelpDelay));
    closeAutoHelp();
  }
  // The skip bar as drawn: from its left end's left edge to its right end's right edge.
  float drawnBarWidth() {
    harness.frame();
    const auto left = harness.graphics.imagesEndingIn("button_skip_left.png");
    const auto right = harness.graphics.imagesEndingIn("button_skip_right.png");
    if (left.empty() || right.empty()) return 0;
    return right.back().right() - left.back().left();
  }
  void centreClick(Voro::Widget* widget) {
    harness.click(widget->x + widget->width / 2, widget->y + widget->height / 2);
  }

  test::BoardHarness harness;
  bool realBoard = false;
  std::vector<int> helpTexts;
};

std::string RowName(const ::testing::TestParamInfo<size_t>& info) {
  return MiniGameTable()[info.param].className;
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, MiniGameFrame,
                         ::testing::Range(size_t(0), MiniGameTable().size()), RowName);

// The flag is stored at once: a player who leaves before the help opened never sees it
// open by itself, on this visit or a later one.
TEST_P(MiniGameFrame, HelpFollowsTheRowAndItsFlagIsStoredOnEntry) {
  UserProfile* player = harness.choosePlayer();
  enter();
  if (row().helpFlag) {
    EXPECT_EQ(player->GetFlag(row().helpFlag), "yes");
  }
  harness.update(40);
  ASSERT_TRUE(harness.loadLevel(kAfterLevel));
  enter();
  const int delay = test::BoardHarness::updatesPast(MiniGameHelpDelay);
  EXPECT_EQ(delay, 51);
  harness.update(delay - 1);
  EXPECT_FALSE(helpOpen());
  harness.update(300);
  const bool opens = row().autoHelp == AutoHelp::EveryEntry;
  EXPECT_EQ(helpTexts, opens ? std::vector<int>{row().helpId} : std::vector<int>{});
}

// What the story changes on entering the puzzle is its case, told once per entry when the
// level is read, before the frame stores the level to resume at and the help-shown flag.
TEST_P(MiniGameFrame, TheStoryIsToldOfEachEntryOnceTheLevelIsRead) {
  UserProfile* player = harness.choosePlayer();
  struct Told {
    std::string level, nextLevel, activeLevel, helpFlag;
  };
  std::vector<Told> told;
  BoardStoryCases cases;
  cases.puzzleBoardMade = [&](CBaseBoard& made) {
    told.push_back({made.GetLevelPath(), made.nextLevel, player->GetActiveLevel(),
                    row().helpFlag ? player->GetFlag(row().helpFlag) : ""});
  };
  BoardStoryCases before = SetBoardStoryCases(std::move(cases));
  enter();
  ASSERT_TRUE(harness.loadLevel(kAfterLevel));
  enter();
  SetBoardStoryCases(std::move(before));
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].level, passedPath());
  EXPECT_FALSE(told[0].nextLevel.empty());
  EXPECT_NE(told[0].activeLevel, passedPath());
  EXPECT_EQ(told[0].helpFlag, "");
  EXPECT_EQ(told[1].level, passedPath());
}

TEST_P(MiniGameFrame, TheFirstEntryOpensTheHelpAfterHalfASecond) {
  harness.choosePlayer();
  enter();
  harness.update(50);
  EXPECT_TRUE(helpTexts.empty());
  harness.update(1);
  const bool opens = row().autoHelp != AutoHelp::Never;
  EXPECT_EQ(helpTexts, opens ? std::vector<int>{row().helpId} : std::vector<int>{});
}

TEST_P(MiniGameFrame, HowToPlayBeforeHalfASecondCancelsTheAutomaticHelp) {
  if (row().noHudButtons) GTEST_SKIP() << "no how-to-play button";
  harness.choosePlayer();
  enter();
  harness.update(20);
  centreClick(board()->HowToPlayButton());
  EXPECT_EQ(helpTexts, std::vector<int>{row().helpId});
  harness.closeHelp();
  harness.update(200);
  EXPECT_EQ(helpTexts, std::vector<int>{row().helpId});
}

// Dialogs 0, 8 and 1 and an inactive window hold the skip bar, the help and the solved delay.
TEST_P(MiniGameFrame, APauseHoldsTheBarTheHelpAndTheSolvedDelay) {
  for (int pause : {int(CGameApp::DialogFoundItem), int(CGameApp::DialogOptions),
                    int(CGameApp::DialogHelp), -1}) {
    SCOPED_TRACE(pause);
    helpTexts.clear();
    harness.passedMiniGames.clear();
    // A new player each round sees the help again.
    harness.choosePlayer("casual", L"player" + std::to_wstring(pause + 2));
    enter();
    harness.update(10);
    const float barBefore = drawnBarWidth();
    if (pause >= 0) {
      harness.openDialog(pause);
    } else {
      harness.setWindowActive(false);
    }
    harness.update(300);
    EXPECT_EQ(drawnBarWidth(), barBefore);
    EXPECT_TRUE(helpTexts.empty());
    if (!row().noHudButtons) {
      EXPECT_FALSE(board()->SkipButton()->visible);
    }
    if (pause >= 0) {
      harness.closeDialog(pause);
    } else {
      harness.setWindowActive(true);
    }
    playPastHelp();
    solve();
    harness.update(20);
    if (pause >= 0) {
      harness.openDialog(pause);
    } else {
      harness.setWindowActive(false);
    }
    harness.update(600);
    EXPECT_TRUE(harness.passedMiniGames.empty());
    if (pause >= 0) {
      harness.closeDialog(pause);
    } else {
      harness.setWindowActive(true);
    }
    harness.update(test::BoardHarness::updatesPast(row().solvedDelay) - 20);
    closeAutoHelp();
    harness.update(2);
    EXPECT_EQ(harness.passedMiniGames.size(), 1u);
  }
}

// Hidden, not disabled: a click where the skip button will be does nothing until it shows.
TEST_P(MiniGameFrame, TheSkipButtonTakesNoClickBeforeItShows) {
  if (row().noHudButtons) GTEST_SKIP() << "no skip button";
  harness.choosePlayer();
  enter();
  playPastHelp();
  CMyButton* skip = board()->SkipButton();
  ASSERT_FALSE(skip->visible);
  centreClick(skip);
  EXPECT_FALSE(board()->IsSolved());
  harness.update(test::BoardHarness::updatesPast(1.0f));
  ASSERT_TRUE(skip->visible);
  centreClick(skip);
  EXPECT_TRUE(board()->IsSolved());
}

// The pass is told on the update after the latch, not before; a closing help text holds
// it. That it is told once and the next level follows, the sweep of every level checks.
TEST_P(MiniGameFrame, ThePassFollowsTheUpdateAfterTheLatch) {
  harness.chooseCheatPlayer();
  enter();
  playPastHelp();
  solve();
  const int delay = test::BoardHarness::updatesPast(row().solvedDelay);
  harness.update(delay);
  EXPECT_TRUE(harness.passedMiniGames.empty());
  if (row().latchHelpId >= 0) {
    EXPECT_EQ(helpTexts.back(), row().latchHelpId);
    harness.update(100);
    EXPECT_TRUE(harness.passedMiniGames.empty());
    harness.closeHelp();
  }
  harness.update(1);
  EXPECT_EQ(harness.passedMiniGames, std::vector<std::string>{passedPath()});
}

TEST_P(MiniGameFrame, APendingSwitchKeepsThePassUntold) {
  harness.chooseCheatPlayer();
  enter();
  playPastHelp();
  solve();
  board()->GoToLevel(kAfterLevel, 30);
  harness.update(test::BoardHarness::updatesPast(row().solvedDelay) + 200);
  closeAutoHelp();
  harness.update(200);
  EXPECT_TRUE(harness.passedMiniGames.empty());
}

// Solved delays are counted the way the board counts them, in floats.
TEST(MiniGameFrameTimings, UpdateCountsFollowFloatSums) {
  EXPECT_EQ(test::BoardHarness::updatesPast(0.5f), 51);
  EXPECT_EQ(test::BoardHarness::updatesPast(1.5f), 151);
  EXPECT_EQ(test::BoardHarness::updatesPast(3.0f), 301);
  EXPECT_EQ(test::BoardHarness::updatesPast(4.5f), 450);
}

TEST_P(MiniGameFrame, TheHudFollowsTheRow) {
  if (row().noHudButtons) GTEST_SKIP() << "no skip or how-to-play button";
  harness.choosePlayer();
  enter();
  CMyButton* skip = board()->SkipButton();
  EXPECT_EQ(skip->x, row().skipX);
  EXPECT_EQ(skip->y, row().skipY);
  CMyButton* howToPlay = board()->HowToPlayButton();
  EXPECT_EQ(howToPlay->x, 0);
  EXPECT_EQ(howToPlay->y, 0);
  EXPECT_EQ(howToPlay->labelOffsetY, row().labelOffsetY);
  harness.frame();
  const auto back = harness.graphics.imagesEndingIn("button_skip_back.png");
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.back().left(), row().skipX);
  EXPECT_EQ(back.back().top(), row().skipY);
  const auto bar = harness.graphics.imagesEndingIn("button_skip_left.png");
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(bar.back().left(), row().skipX + 8);
  EXPECT_EQ(bar.back().top(), row().skipY + 8);
}

// The menu button moves to the top right corner with its own pictures.
TEST_P(MiniGameFrame, TheMenuButtonSitsTopRight) {
  if (row().noHudButtons) GTEST_SKIP() << "the board places its menu button itself";
  harness.choosePlayer();
  enter();
  harness.frame();
  const auto menu = harness.graphics.imagesEndingIn("button_to_menu_minigame.png");
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.back().left(), 1024 - test::BoardHarness::kMenuWidth);
  EXPECT_EQ(menu.back().top(), 0);
}

// Without a level to go to, the pass is told once and the game goes back to the menu.
TEST_P(MiniGameFrame, WithoutNextLevelThePassIsToldOnceAndTheMenuFollows) {
  dropNextLevel();
  test::LogCapture log;
  harness.chooseCheatPlayer();
  enter();
  playPastHelp();
  solve();
  harness.update(test::BoardHarness::updatesPast(row().solvedDelay));
  closeAutoHelp();
  harness.frames(300);
  EXPECT_EQ(harness.passedMiniGames, std::vector<std::string>{passedPath()});
  EXPECT_EQ(harness.levelsEntered.back(), LevelPaths::MainMenu);
  EXPECT_TRUE(log.contains("names no next_level"));
}

// A skip time of 0 never divides by zero: the bar stays empty, and the skip button shows
// at the first unpaused update unless the row shows it only on reaching 0.
TEST_P(MiniGameFrame, ASkipTimeOfZeroDrawsAnEmptyBar) {
  if (row().noHudButtons) GTEST_SKIP() << "no skip bar";
  harness.choosePlayer();
  MiniGameSkipTime = 0;
  enter();
  EXPECT_EQ(board()->SkipBarWidth(), 0);
  harness.update(1);
  EXPECT_EQ(board()->SkipButton()->visible, !row().skipShownOnlyOnReachingZero);
  harness.update(200);
  closeAutoHelp();
  EXPECT_EQ(board()->SkipButton()->visible, !row().skipShownOnlyOnReachingZero);
  EXPECT_EQ(board()->SkipBarWidth(), 0);
}

// A remainder above the skip time (kept from an earlier visit) leaves the bar empty; the
// bar grows with the countdown and is full as it runs out.
TEST_P(MiniGameFrame, TheBarWidthStaysWithinItsFrame) {
  if (row().noHudButtons) GTEST_SKIP() << "no skip bar";
  harness.choosePlayer();
  enter();
  MiniGameSkipTime = 0.5f;
  EXPECT_EQ(board()->SkipBarWidth(), 0);
  MiniGameSkipTime = 1.0f;
  harness.update(50);
  EXPECT_NEAR(board()->SkipBarWidth(), 57, 1);
  EXPECT_NEAR(drawnBarWidth(), board()->SkipBarWidth(), 1);
  harness.update(49);
  closeAutoHelp();
  EXPECT_LE(board()->SkipBarWidth(), CMiniGameBoard::kFullSkipBarWidth);
}

TEST_P(MiniGameFrame, TheDeveloperKeySolvesOnlyInCheatMode) {
  harness.choosePlayer();
  enter();
  pressKey(CMiniGameBoard::kDeveloperKey);
  EXPECT_FALSE(board()->IsSolved());
  ASSERT_TRUE(harness.loadLevel(kAfterLevel));
  harness.chooseCheatPlayer();
  enter();
  pressKey(CMiniGameBoard::kDeveloperKey + 1);
  EXPECT_FALSE(board()->IsSolved());
  pressKey(CMiniGameBoard::kDeveloperKey);
  EXPECT_TRUE(board()->IsSolved());
}

// Every board reads and writes the player's profile: a level picked before anyone plays
// leaves the board on screen as it was.
TEST_P(MiniGameFrame, WithoutAPlayerNoBoardIsMade) {
  ASSERT_TRUE(harness.loadLevel(kAfterLevel));
  test::LogCapture log;
  EXPECT_FALSE(harness.loadLevel(level()));
  EXPECT_EQ(harness.app.GetBoard()->GetLevelPath(), kAfterLevel);
  EXPECT_TRUE(log.contains("no player is chosen"));
}

}  // namespace
