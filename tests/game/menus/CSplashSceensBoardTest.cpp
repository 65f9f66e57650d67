// The splash screens on the scene harness: which logos show, for how long, what a click
// does, and the main menu after them.
#include "game/menus/CSplashSceensBoard.h"

#include "game/menus/MenuBoards.h"
#include "game/shell/LevelTypes.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kSplashLevel = "data/levels/splash_screens/splash_screens.xml";
// Updates of the fade from black every board starts with, of uncovering and covering a
// logo, and of showing it.
constexpr int kBoardFade = 128;
constexpr int kCover = 100;
constexpr int kShow = 250;

class SplashScreensTest : public ::testing::Test {
 protected:
  SplashScreensTest() {
    harness.writeFile(kSplashLevel, "<level level_type=\"splash_screens_board\"/>");
    harness.writeFile("data/levels/main_menu/mainmenu.xml", "<level level_type=\"main_menu\"/>");
  }
  ~SplashScreensTest() override { ClearBoardMakers(); }

  void start(const std::vector<int>& logos) {
    for (int number : logos)
      harness.writeImage("logos/logo_" + std::to_string(number) + ".png", 1024, 768);
    harness.start();
    RegisterMenuBoards();
    harness.app.LoadLevel(kSplashLevel);
  }
  // The logo on screen after a frame: its number, 0 for none.
  int frame() {
    harness.frame();
    for (int number = 1; number < 10; ++number)
      if (!harness.graphics.imagesEndingIn("logos/logo_" + std::to_string(number) + ".png").empty())
        return number;
    return 0;
  }
  // Frames until the logo shows (at most limit); answers how many.
  int framesUntil(int logo, int limit) {
    for (int count = 1; count <= limit; ++count)
      if (frame() == logo) return count;
    return -1;
  }
  int boardType() { return harness.app.GetBoard() ? harness.app.GetBoard()->GetBoardType() : -1; }
  int boardsInTree() {
    int count = 0;
    for (Voro::Widget* widget : harness.manager().children)
      if (dynamic_cast<CBaseBoard*>(widget)) ++count;
    return count;
  }

  test::SceneHarness harness;
};

TEST_F(SplashScreensTest, LogosShowUpToTheFirstMissingNumberThenTheMenuComes) {
  start({1, 2, 5});
  ASSERT_EQ(boardType(), LevelTypeSplashScreens);
  std::vector<int> shown;
  for (int i = 0; i < 2000 && boardType() == LevelTypeSplashScreens; ++i) {
    const int logo = frame();
    if (logo != 0 && (shown.empty() || shown.back() != logo)) shown.push_back(logo);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
  EXPECT_EQ(boardType(), LevelTypeMainMenu);
}

// The first logo waits for the board's own fade from black, then is uncovered, shown and
// covered for a second, two and a half and a second.
TEST_F(SplashScreensTest, NothingMovesWhileTheFaderIsBusy) {
  start({1, 2});
  const int untilSecond = framesUntil(2, 1500);
  EXPECT_NEAR(untilSecond, kBoardFade + kCover + kShow + kCover, 4);
  // The second logo has no fade of the screen to wait for.
  harness.update(kCover + kShow + kCover - 4);
  EXPECT_EQ(boardType(), LevelTypeSplashScreens);
  harness.update(8);
  EXPECT_EQ(boardType(), LevelTypeMainMenu);
}

TEST_F(SplashScreensTest, AClickWhileALogoIsUncoveredEndsItsShowingOnceFullyVisible) {
  start({1, 2});
  for (int i = 0; i < kBoardFade + kCover / 2; ++i) frame();
  harness.click(500, 400);
  const int untilSecond = framesUntil(2, 1500);
  // Half of the uncovering left, then straight to the covering.
  EXPECT_NEAR(untilSecond, kCover / 2 + kCover, 4);
}

TEST_F(SplashScreensTest, AClickWhileTheLogoShowsCoversItAtOnce) {
  start({1, 2});
  for (int i = 0; i < kBoardFade + kCover + 20; ++i) frame();
  harness.click(500, 400);
  EXPECT_NEAR(framesUntil(2, 1500), kCover, 4);
}

TEST_F(SplashScreensTest, WithoutLogosTheMenuIsTheOneBoardInTheTree) {
  start({});
  EXPECT_EQ(boardType(), LevelTypeMainMenu);
  harness.update(2);
  EXPECT_EQ(boardsInTree(), 1);
  EXPECT_EQ(harness.levelsEntered.back(), "data/levels/main_menu/mainmenu.xml");
}

}  // namespace
