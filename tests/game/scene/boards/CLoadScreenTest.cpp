// The loading screens: the cache-driven bar of the plain screen, and the episode screen
// that loads an episode one piece per update before it opens the level asked for.
#include "game/scene/boards/CLoadScreen.h"

#include "engine/KLog.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/ScreenFader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/scene/BoardDouble.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each level file gets its type only from the level_type attribute written in the fixture; the
// harness writes the file and the test loads it.
constexpr const char* kLoadScreenLevel = "data/levels/load_screen/loadScreen.xml";
constexpr const char* kEpisodeScreenLevel = "data/levels/episode_load_screen/episode_load_screen.xml";
constexpr const char* kTargetLevel = "data/levels/ep_3/camp/camp.xml";
constexpr const char* kMainMenuLevel = "data/levels/main_menu/mainmenu.xml";

// Each test gets a fresh harness, and the destructor resets the globals the screens share, so no
// test sees another's cache or episode.
class LoadScreenTest : public ::testing::Test {
 protected:
  LoadScreenTest() {
    // The piece widths matter to the bar arithmetic below: the left end is 10 wide, the right end
    // 12 and each middle 20.
    harness.writeImage("images/interface/load_screen/progress_left.png", 10, 8, 0xFF0000FFu);
    harness.writeImage("images/interface/load_screen/progress_right.png", 12, 8, 0xFF00FF00u);
    harness.writeImage("images/interface/load_screen/progress_center.png", 20, 8, 0xFFFF0000u);
    harness.writeFile(kLoadScreenLevel, "<level level_type=\"load_screen\"/>");
    harness.writeFile(kEpisodeScreenLevel, "<level level_type=\"episode_load_screen\"/>");
    harness.writeFile(kTargetLevel, "<level level_type=\"walking\"/>");
    harness.writeFile(kMainMenuLevel, "<level level_type=\"main_menu\"/>");
    harness.start();
    RegisterSceneBoards();
    // Walking and main-menu levels open as board doubles, so a test can reach a target level
    // without building a real board.
    for (int type : {LevelTypeWalking, LevelTypeMainMenu}) {
      SetBoardMaker(type, [type](const std::string& path) -> CBaseBoard* {
        return new test::BoardDouble(path, type);
      });
    }
  }
  // The board makers, the animation cache, CurrentEpisode and LoadAllResources are process-wide,
  // so they are reset after every test.
  ~LoadScreenTest() override {
    ClearBoardMakers();
    FreeAnimationCache();
    CurrentEpisode.clear();
    LoadAllResources = false;
  }

  // The bar drawn in the last frame: each piece's left edge and width, in drawing order.
  struct Piece {
    // Only the suffix after the last underscore is kept, so
    // "images/interface/load_screen/progress_left.png" is stored as "left.png".
    std::string image;
    float left;
    float top;
  };
  // Only drawn items whose image path contains the progress_ prefix count, and they keep the draw
  // order recorded by the graphics double.
  std::vector<Piece> bar() const {
    std::vector<Piece> pieces;
    for (const test::DrawnItem& item : harness.graphics.drawn)
      if (item.image.find("images/interface/load_screen/progress_") != std::string::npos)
        pieces.push_back({item.image.substr(item.image.rfind('_') + 1), item.left(), item.top()});
    return pieces;
  }
  // The bar's width: from the left piece's edge to the right piece's end.
  float barWidth() const {
    const std::vector<Piece> pieces = bar();
    if (pieces.empty()) return 0;
    // The 12 is the right piece's width: ends at 320 and 330 give 330 + 12 - 320 = 22.
    return pieces.back().left + 12 - pieces.front().left;
  }
  static int middles(const std::vector<Piece>& pieces) {
    int count = 0;
    for (const Piece& piece : pieces) count += piece.image == "center.png";
    return count;
  }

  test::SceneHarness harness;
};

// ---------------------------------------------------------------------------------------
// The plain loading screen

TEST_F(LoadScreenTest, AlmostEmptyCachesDrawOnlyTheEndsOfTheBar) {
  harness.app.LoadLevel(kLoadScreenLevel);
  ASSERT_NE(harness.app.GetBoard(), nullptr);
  EXPECT_EQ(harness.app.GetBoard()->GetBoardType(), LevelTypeLoadScreen);
  harness.frame();
  const std::vector<Piece> pieces = bar();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].image, "left.png");
  // The right end sits at 330, right after the 10-wide left end, so a bar with no progress shows
  // no middle between them.
  EXPECT_FLOAT_EQ(pieces[0].left, 320);
  EXPECT_FLOAT_EQ(pieces[0].top, 692);
  EXPECT_EQ(pieces[1].image, "right.png");
  EXPECT_FLOAT_EQ(pieces[1].left, 330);
}

TEST_F(LoadScreenTest, AnimationsWeighSixImagesAndTheBarStopsAtItsFullWidth) {
  harness.app.LoadLevel(kLoadScreenLevel);
  const int images = harness.app.GetCachedImageCount();
  AnimationData animation;
  for (int i = 0; i < 1000; ++i) {
    animation.path = "data/animations/a" + std::to_string(i) + ".anm";
    GetAnimationCache()->Insert(animation);
  }
  // Each cached animation counts as six images against a total of 10011, so 1000 animations add
  // 6000 to the cached image count.
  EXPECT_FLOAT_EQ(CLoadScreen::CacheProgress(), (images + 6000) / 10011.0f);
  harness.frame();
  // The width 382 x progress less both ends (22), in whole middles of 20.
  EXPECT_EQ(middles(bar()), (int(382 * CLoadScreen::CacheProgress()) - 22) / 20);
  EXPECT_GE(middles(bar()), 10);

  // With 1700 animations, 10200 already exceeds 10011, so the assertion shows the progress is
  // capped at 1.0 rather than going past it.
  for (int i = 1000; i < 1700; ++i) {
    animation.path = "data/animations/a" + std::to_string(i) + ".anm";
    GetAnimationCache()->Insert(animation);
  }
  EXPECT_FLOAT_EQ(CLoadScreen::CacheProgress(), 1.0f);
  harness.frame();
  // At full progress there are (382 - 22) / 20 = 18 middles, and 10 + 18 * 20 + 12 comes back to
  // the full 382.
  EXPECT_EQ(middles(bar()), (382 - 22) / 20);
  EXPECT_FLOAT_EQ(barWidth(), 10 + 18 * 20 + 12);
}

TEST_F(LoadScreenTest, NeitherScreenShowsTheToMenuButton) {
  // The button image is written first, so its absence from the draw list comes from the screens
  // and not from a missing file.
  harness.writeImage("images/interface/hud/button_to_menu.png", 60, 40);
  for (const char* level : {kLoadScreenLevel, kEpisodeScreenLevel}) {
    harness.app.LoadLevel(level);
    harness.frame();
    EXPECT_TRUE(harness.graphics.imagesEndingIn("button_to_menu.png").empty()) << level;
  }
}

// ---------------------------------------------------------------------------------------
// The episode loading screen

// An episode screen that notes where it asked to go, and goes there.
class WatchedEpisodeScreen : public CEpisodeLoadScreen {
 public:
  explicit WatchedEpisodeScreen(const std::string& path) : CEpisodeLoadScreen(path) {}
  // The path is recorded and then forwarded to the base, so the level change still takes place and
  // the tests can follow it.
  void GoToLevel(const std::string& path, float delay) override {
    asked.push_back(path);
    CEpisodeLoadScreen::GoToLevel(path, delay);
  }
  // The list is static because the screen is made by the board maker, not by the test; the fixture
  // clears it before each test.
  static inline std::vector<std::string> asked;
};

class EpisodeLoadScreenTest : public LoadScreenTest {
 protected:
  EpisodeLoadScreenTest() {
    WatchedEpisodeScreen::asked.clear();
    // Every episode-load-screen board is made as the watched subclass, so screen() can reach it
    // and GoToLevel calls are recorded.
    SetBoardMaker(LevelTypeEpisodeLoadScreen, [](const std::string& path) -> CBaseBoard* {
      return new WatchedEpisodeScreen(path);
    });
    // The base fixture's destructor turns this off again.
    LoadAllResources = true;
  }

  void listImages(int count) {
    // Only the paths are listed under "ep_3"; no image files are written for them.
    std::set<std::string>& images = EpisodeImagePaths["ep_3"];
    for (int i = 0; i < count; ++i) images.insert("images/ep_3/picture_" + std::to_string(i));
  }
  void writeAnimations(int count) {
    for (int i = 0; i < count; ++i)
      harness.writeFile("data/animations/ep_3/a" + std::to_string(i) + ".anm", "0\n100\n0 0\n");
  }
  // It is null whenever the current board is not the watched episode screen, which the ASSERT_NE
  // checks guard against.
  WatchedEpisodeScreen* screen() { return dynamic_cast<WatchedEpisodeScreen*>(harness.app.GetBoard()); }
  // Frames until the fade-in has ended (the fader notices on a draw); no load has
  // happened by then.
  void waitForTheFadeIn() {
    // The loop stops after 1000 frames so that a fader that never goes idle cannot hang the test.
    for (int i = 0; i < 1000 && !GetScreenFader()->IsIdle(); ++i) harness.frame();
  }
};

TEST_F(EpisodeLoadScreenTest, ALevelOfANewEpisodeGoesThroughTheScreenWhichLoadsAndOpensIt) {
  listImages(3);
  writeAnimations(2);
  // The target is a level of ep_3 while no episode is current, so the first board opened is the
  // episode screen, not the target.
  harness.app.LoadLevel(kTargetLevel);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->GetBoardType(), LevelTypeEpisodeLoadScreen);
  // The loop runs frames until two levels have been entered, with 2000 frames as the limit.
  for (int i = 0; i < 2000 && harness.levelsEntered.size() < 2; ++i) harness.frame();
  EXPECT_EQ(harness.levelsEntered,
            (std::vector<std::string>{kEpisodeScreenLevel, kTargetLevel}));
  EXPECT_EQ(WatchedEpisodeScreen::asked, std::vector<std::string>{kTargetLevel});
  EXPECT_TRUE(AnimationPreloadQueue.empty());
}

TEST_F(EpisodeLoadScreenTest, TwentyImagesAndTenAnimationsFillTheBarAfterTwentyPlusFive) {
  listImages(20);
  writeAnimations(10);
  harness.app.LoadLevel(kTargetLevel);
  ASSERT_NE(screen(), nullptr);
  // Progress stays at 1/22 through the whole fade-in, which shows that no piece is loaded while
  // the fader is busy.
  EXPECT_FLOAT_EQ(screen()->Progress(), 1.0f / 22);
  waitForTheFadeIn();
  EXPECT_FLOAT_EQ(screen()->Progress(), 1.0f / 22);
  // One load per frame: after 25 frames the bar is full, yet 5 of the 10 animations are still
  // queued and GoToLevel has not been called.
  for (int loads = 0; loads < 25; ++loads) {
    EXPECT_LT(screen()->Progress(), 1.0f) << loads;
    harness.frame();
  }
  EXPECT_FLOAT_EQ(screen()->Progress(), 1.0f);
  EXPECT_EQ(AnimationPreloadQueue.size(), 5u);
  EXPECT_TRUE(WatchedEpisodeScreen::asked.empty());
  harness.frame();
  const std::vector<Piece> pieces = bar();
  ASSERT_FALSE(pieces.empty());
  // The episode screen draws its bar at 321, 695 with a full width of 384, so (384 - 22) / 20 = 18
  // whole middles.
  EXPECT_FLOAT_EQ(pieces[0].left, 321);
  EXPECT_FLOAT_EQ(pieces[0].top, 695);
  EXPECT_EQ(middles(pieces), (384 - 22) / 20);
}

TEST_F(EpisodeLoadScreenTest, OneLoadPerUpdateAndNoMoreThanTenBetweenTwoDraws) {
  listImages(30);
  harness.app.LoadLevel(kTargetLevel);
  ASSERT_NE(screen(), nullptr);
  waitForTheFadeIn();
  const float oneImage = 1.0f / 30;
  EXPECT_NEAR(screen()->Progress(), 1 * oneImage, 1e-5);
  // Four updates load four images (1 + 4 = 5), while the next twenty updates add only six,
  // reaching eleven. That is ten loads since the last draw.
  harness.update(4);
  EXPECT_NEAR(screen()->Progress(), 5 * oneImage, 1e-5);
  harness.update(20);
  EXPECT_NEAR(screen()->Progress(), 11 * oneImage, 1e-5);
  // The frame's own update still counts against the last draw.
  harness.frame();
  EXPECT_NEAR(screen()->Progress(), 11 * oneImage, 1e-5);
  harness.update(1);
  EXPECT_NEAR(screen()->Progress(), 12 * oneImage, 1e-5);
}

// Indexing the map creates an empty image set for ep_3. That differs from having no entry, the
// case tested further down.
TEST_F(EpisodeLoadScreenTest, AnEmptySetWithThreeAnimationsShowsAFullBarAndLoadsThem) {
  EpisodeImagePaths["ep_3"];
  writeAnimations(3);
  harness.app.LoadLevel(kTargetLevel);
  ASSERT_NE(screen(), nullptr);
  // With no images the bar is full at once, while all three animations are queued as the level
  // loads.
  EXPECT_FLOAT_EQ(screen()->Progress(), 1.0f);
  EXPECT_EQ(AnimationPreloadQueue.size(), 3u);
  waitForTheFadeIn();
  harness.update(2);
  EXPECT_EQ(AnimationPreloadQueue.size(), 1u);
  // The target is asked for only on the update that empties the animation queue.
  EXPECT_TRUE(WatchedEpisodeScreen::asked.empty());
  harness.update(1);
  EXPECT_TRUE(AnimationPreloadQueue.empty());
  EXPECT_EQ(WatchedEpisodeScreen::asked, std::vector<std::string>{kTargetLevel});
}

TEST_F(EpisodeLoadScreenTest, AQueueLeftByAnEarlierScreenIsLoadedBeforeAnyScan) {
  listImages(1);
  writeAnimations(4);
  harness.writeFile("data/animations/ep_2/left_over.anm", "0\n100\n0 0\n");
  // An animation left in the queue by an earlier screen must be loaded before any ep_3 animation
  // file is queued.
  AnimationPreloadQueue = {"data/animations/ep_2/left_over.anm"};
  harness.app.LoadLevel(kTargetLevel);
  // The queue still holds only the leftover, so the ep_3 animations have not been added while the
  // level loads.
  ASSERT_EQ(AnimationPreloadQueue.size(), 1u);
  waitForTheFadeIn();
  harness.update(2);
  EXPECT_TRUE(AnimationPreloadQueue.empty());
  // The cache is searched with backslash separators, so these keys must keep that form.
  EXPECT_NE(GetAnimationCache()->Find("data\\animations\\ep_2\\left_over.anm"), nullptr);
  // Two updates empty the queue, yet a0 is still not cached, so the ep_3 animations had not been
  // queued by then.
  EXPECT_EQ(GetAnimationCache()->Find("data\\animations\\ep_3\\a0.anm"), nullptr);
}

TEST_F(EpisodeLoadScreenTest, WithoutAnImageListItGoesStraightOnWithoutWaitingForTheFade) {
  writeAnimations(4);
  harness.app.LoadLevel(kTargetLevel);
  ASSERT_NE(screen(), nullptr);
  // With no image list for ep_3 nothing is queued, and one update is enough to ask for the target
  // without waiting for the fade.
  EXPECT_TRUE(AnimationPreloadQueue.empty());
  harness.update(1);
  EXPECT_EQ(WatchedEpisodeScreen::asked, std::vector<std::string>{kTargetLevel});
  EXPECT_EQ(GetAnimationCache()->Count(), 0);
}

TEST_F(EpisodeLoadScreenTest, OpenedDirectlyItGoesToTheMainMenuAndSaysWhy) {
  // Two cases send the screen to the main menu: an empty target and a target equal to the screen's
  // own level.
  for (const std::string& target : {std::string(), std::string(kEpisodeScreenLevel)}) {
    test::LogCapture log;
    WatchedEpisodeScreen::asked.clear();
    harness.app.LoadLevel(kEpisodeScreenLevel);
    ASSERT_NE(screen(), nullptr);
    screen()->SetTargetLevel(target);
    harness.update(1);
    EXPECT_EQ(WatchedEpisodeScreen::asked, std::vector<std::string>{kMainMenuLevel}) << target;
    EXPECT_TRUE(log.contains("going to the main menu")) << target;
    // The loop runs frames until the main menu board is current, with 1000 frames as the limit.
    for (int i = 0; i < 1000 && harness.app.GetBoard()->GetBoardType() != LevelTypeMainMenu; ++i)
      harness.frame();
    EXPECT_EQ(harness.app.GetBoard()->GetBoardType(), LevelTypeMainMenu) << target;
  }
}

// The scene files the story names for the episode are read ahead, each before its board.
TEST_F(EpisodeLoadScreenTest, TheScenesTheStoryNamesAreReadAheadOnTheScreen) {
  const std::string camp = "data/levels/ep_3/camp/camp_background.xml";
  harness.writeFile(camp, "<scene><Object image=\"images/ep_3/camp/tent.png\" pos=\"10 20\"/></scene>");
  BoardStoryCases cases;
  std::vector<std::string> episodesAsked;
  // The hook records the episode it is asked about and returns one scene file that exists and one
  // that does not.
  cases.scenesToPreload = [&](const std::string& episode) {
    episodesAsked.push_back(episode);
    return std::vector<std::string>{camp, "data/levels/ep_3/missing/missing_background.xml"};
  };
  // The previous story cases are returned here and put back at the end of the test, so later tests
  // see them unchanged.
  BoardStoryCases before = SetBoardStoryCases(std::move(cases));
  PreloadedSceneObjects.clear();
  harness.app.LoadLevel(kTargetLevel);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(episodesAsked, std::vector<std::string>{"ep_3"});
  ASSERT_EQ(PreloadedSceneObjects.count(camp), 1u);
  // The tent object comes from the single Object element in the camp scene file, and its name is
  // checked below.
  ASSERT_EQ(PreloadedSceneObjects.at(camp).size(), 1u);
  EXPECT_EQ(PreloadedSceneObjects.at(camp)[0].objectName, "tent");
  // The missing scene file leaves no entry, so only the camp scene is stored.
  EXPECT_EQ(PreloadedSceneObjects.size(), 1u);
  SetBoardStoryCases(std::move(before));
  PreloadedSceneObjects.clear();
}

}  // namespace
