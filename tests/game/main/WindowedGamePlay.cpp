#include "tests/game/main/WindowedGamePlay.h"

#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CCutSceneBoard.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ParticleStartup.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SceneObjectDesc.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformWindow.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/shell/GameGlobalsReset.h"

#include <filesystem>

namespace gameplay {

namespace {

// Updates the longest way into a level may take: the loading screen's fades and loads.
constexpr int kWindowedEnterFrames = 1500;

}  // namespace

void WindowedGamePlay::SetUp() {
  if (!platform::initVideo()) GTEST_SKIP() << "no display (run under xvfb-run)";
  data.linkFrom(TAVORUND_DEMO_DATA);
  std::filesystem::create_directories(home.file("run"));
  startFolder = platform::currentFolder();
  platform::setProgramFolderOverride(data.path());
  platform::setCurrentFolder(data.path());
  // Drawn straight into the back buffer, where the test reads the frame before it is shown,
  // unless the test draws as the program does.
  Voro::UseScreenTarget = screenTarget;
  game = std::make_unique<WindowedGame>();
  ASSERT_TRUE(game->Init());
  // The particles start as the program starts them.
  particleDevice = std::make_unique<Voro::MP_Device_WRAP>(kWidth, kHeight, game.get());
  Voro::StartParticleLibrary(kWidth, kHeight);
  RegisterSceneBoards();
  stepsBefore = SetQuestSteps(StorySteps(Quest::TheStory()));
  boardCasesBefore = SetBoardStoryCases(StoryBoardCases(Quest::TheStory()));
}

void WindowedGamePlay::TearDown() {
  if (game) {
    game->ShutdownHook();
    game->ProcessSafeDeletes();
    game.reset();
  }
  particleDevice.reset();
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

void WindowedGamePlay::update(int count) {
  for (int i = 0; i < count; ++i) {
    clock.advanceMilliseconds(10);
    game->Update();
    game->ProcessSafeDeletes();
  }
}

void WindowedGamePlay::enter(const std::string& level) {
  game->LoadLevel(level);
  for (int n = 0; n < kWindowedEnterFrames && !(game->GetBoard() && game->GetBoard()->GetLevelPath() == level); ++n) {
    update(1);
    drawFrame();
  }
}

// The screen, then the pointer layer that the present draws over it.
void WindowedGamePlay::drawFrame() {
  Voro::Graphics g;
  game->Draw(&g);
  game->GetWidgetManager()->DrawPointerLayer(&g);
}

std::vector<uint32_t> WindowedGamePlay::screenshot() {
  update(1);
  drawFrame();
  return test::backBufferPixels(kWidth, kHeight);
}

UserProfile* WindowedGamePlay::choosePlayer(const std::wstring& name) {
  ProfileManager* profiles = game->GetProfileManager();
  profiles->CreateUser(name);
  profiles->SelectUser(name);
  return game->GetActiveProfile();
}

}  // namespace gameplay
