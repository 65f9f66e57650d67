// The game plays the generated opening cut scene in a real OpenGL window: screenshots of
// its frames show the bars in, the first phrase half revealed beside its icon, and the
// skip button in the top bar.
#include "framework/app/VoroAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/quest/QuestInstall.h"
#include "game/scene/CCutSceneBoard.h"
#include "game/scene/SceneBoards.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformWindow.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeInput.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/GameGlobalsReset.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr const char* kStartCutScene = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The game in a window rather than full screen, as on a desktop.
class WindowedGame : public CGameApp {
 public:
  WindowedGame() { windowed = true; }
};

class StartCutScenePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::initVideo()) GTEST_SKIP() << "no display (run under xvfb-run)";
    std::filesystem::copy(TAVORUND_DEMO_DATA, data.path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(home.file("run"));
    startFolder = platform::currentFolder();
    platform::setProgramFolderOverride(data.path());
    platform::setCurrentFolder(data.path());
    // Drawn straight into the back buffer, where the test reads the frame before it is shown.
    Voro::UseScreenTarget = false;
    game = std::make_unique<WindowedGame>();
    ASSERT_TRUE(game->Init());
    RegisterSceneBoards();
    stepsBefore = SetQuestSteps(StorySteps(Quest::TheStory()));
    boardCasesBefore = SetBoardStoryCases(StoryBoardCases(Quest::TheStory()));
  }
  void TearDown() override {
    if (game) {
      game->ShutdownHook();
      game->ProcessSafeDeletes();
      game.reset();
    }
    GameAppInstance = nullptr;
    SetQuestSteps(std::move(stepsBefore));
    SetBoardStoryCases(std::move(boardCasesBefore));
    ClearBoardMakers();
    CutSceneChainActive = false;
    PreloadedSceneObjects.clear();
    test::resetGameGlobals();
    Voro::UseScreenTarget = true;
    platform::setProgramFolderOverride("");
    if (!startFolder.empty()) platform::setCurrentFolder(startFolder);
  }

  void update(int count) {
    for (int i = 0; i < count; ++i) {
      clock.advanceMilliseconds(10);
      game->Update();
      game->ProcessSafeDeletes();
    }
  }
  // One update and the frame it draws, read back.
  std::vector<uint32_t> screenshot() {
    update(1);
    Voro::Graphics g;
    game->Draw(&g);
    return test::backBufferPixels(kWidth, kHeight);
  }
  static uint32_t at(const std::vector<uint32_t>& shot, int x, int y) { return shot[size_t(y) * kWidth + size_t(x)]; }
  static int channel(uint32_t colour, int shift) { return int((colour >> shift) & 0xFF); }
  static bool isBlack(uint32_t colour) {
    return channel(colour, 0) < 8 && channel(colour, 8) < 8 && channel(colour, 16) < 8;
  }
  // Pixels of nearly white text in the rectangle.
  static int brightPixels(const std::vector<uint32_t>& shot, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t c = at(shot, x, y);
        count += channel(c, 0) > 200 && channel(c, 8) > 200 && channel(c, 16) > 200;
      }
    return count;
  }
  CCutSceneBoard* board() { return dynamic_cast<CCutSceneBoard*>(game->GetBoard()); }

  test::TempFolder data;
  test::TempFolder home;
  test::ScopedEnv dataHome{"XDG_DATA_HOME", home.file("xdg")};
  test::ScopedEnv runtime{"XDG_RUNTIME_DIR", home.file("run")};
  test::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  test::FakeClock clock;
  test::FakeInput input;
  std::string startFolder;
  std::unique_ptr<WindowedGame> game;
  // The story the program installs at start-up, and what it replaced.
  QuestSteps stepsBefore;
  BoardStoryCases boardCasesBefore;
};

TEST_F(StartCutScenePlay, BarsSlideInTheTextRevealsBesideItsIconAndTheSkipButtonShows) {
  ProfileManager* profiles = game->GetProfileManager();
  profiles->CreateUser(L"player");
  profiles->SelectUser(L"player");
  game->LoadLevel(kStartCutScene);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(game->GetActiveProfile()->GetTasks(), (std::vector<int>{3701, 3706, 3707, 3708}));
  ASSERT_EQ(board()->GetPhrases().size(), 2u);
  const float revealTime = board()->GetPhrases()[0].revealTime;

  // One second's wait and 100 updates of sliding: the bars are in.
  update(200);
  std::vector<uint32_t> shot = screenshot();
  EXPECT_FLOAT_EQ(board()->GetBarHeight(), 100);
  for (int x : {20, 512, 860}) {
    EXPECT_TRUE(isBlack(at(shot, x, 30))) << x;
    EXPECT_TRUE(isBlack(at(shot, x, 99))) << x;
  }
  EXPECT_FALSE(isBlack(at(shot, 512, 384)));

  // Half the first phrase: its first line shows, the second not yet.
  const int halfReveal = int((1 + revealTime / 2) * 100);
  update(halfReveal - 1);
  shot = screenshot();
  EXPECT_NEAR(board()->GetPhrases()[0].reveal, 0.5f, 0.02f);
  const int firstLine = brightPixels(shot, 120, 674, 990, 697);
  EXPECT_GT(firstLine, 100);
  EXPECT_EQ(brightPixels(shot, 120, 700, 990, 720), 0);
  // The portrait beside the text, in its own colours.
  const uint32_t face = at(shot, 55, 722);
  EXPECT_GT(channel(face, 0), 150) << std::hex << face;
  // The skip button at the right of the top bar, opaque now.
  EXPECT_FALSE(isBlack(at(shot, 1024 - 60, 100 - 20)));
  EXPECT_TRUE(isBlack(at(shot, 1024 - 140, 100 - 20)));

  // The whole text: the second line has come.
  update(int(revealTime / 2 * 100) + 5);
  shot = screenshot();
  EXPECT_GT(brightPixels(shot, 120, 700, 990, 720), 50);
  EXPECT_GE(brightPixels(shot, 120, 674, 990, 697), firstLine);
}

}  // namespace
