// The game's side: each measure starts the program as it always starts, in a process of its
// own, and takes its times from the presented frames.
#include <GL/gl.h>

#include <string>

#include "framework/app/WidgetManager.h"
#include "game/main/GameMain.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/CGameApp.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformFiles.h"
#include "tools/bench/BenchShared.h"
#include "tools/bench/Ours.h"

namespace ours {

namespace {

constexpr const char* kMainMenuLevel = "data/levels/main_menu/mainmenu.xml";
// Long enough for the fade from black and the first timers of a scene.
constexpr int kSettleMs = 2000;

// The game, which reports when the main menu was first presented.
class TimedGame : public CGameApp {
 public:
  // Windowed like the bare program, with the retrace asked for, whatever an earlier run
  // saved.
  void ReadSettings() override {
    CGameApp::ReadSettings();
    windowed = true;
    waitForVSync = true;
  }

  void Present(int* lastTime, double* accumulatedMs) override {
    CGameApp::Present(lastTime, accumulatedMs);
    if (menuShown || !GetBoard() || GetBoard()->GetBoardType() != LevelTypeMainMenu) return;
    menuShown = true;
    MenuShown();
  }

 protected:
  virtual void MenuShown() {
    bench::reportStart();
    RequestQuit();
  }

  bool menuShown = false;
};

// A player who chose a difficulty, so that the menu asks for nothing.
class PlayingGame : public TimedGame {
 public:
  bool Init() override {
    if (!TimedGame::Init()) return false;
    ProfileManager* profiles = GetProfileManager();
    if (!profiles->GetActiveUser()) {
      profiles->CreateUser(L"Bench");
      profiles->SelectUser(L"Bench");
    }
    if (UserProfile* player = profiles->GetActiveUser()) player->difficulty = "casual";
    return true;
  }
};

class SceneGame : public PlayingGame {
 public:
  explicit SceneGame(std::string level) : level(std::move(level)) {}

  void Update() override {
    PlayingGame::Update();
    if (!menuShown || IsQuitting()) return;
    if (idleCpu < 0) {
      if (GetAppTime() < settledAt) return;
      idleCpu = bench::cpuMilliseconds();
      idleWall = bench::wallMilliseconds();
      return;
    }
    if (bench::wallMilliseconds() - idleWall < bench::kIdleSeconds * 1000) return;
    bench::report("idle-share", (bench::cpuMilliseconds() - idleCpu) /
                                    (bench::wallMilliseconds() - idleWall));
    DrawWholeFrames();
    RequestQuit();
  }

 protected:
  void MenuShown() override {
    if (level != kMainMenuLevel) LoadLevel(level);
    settledAt = GetAppTime() + kSettleMs;
  }

 private:
  // Frames drawn from scratch, as the loop draws a screen that changed everywhere, then
  // frames presented without drawing.
  void DrawWholeFrames() {
    int lastTime = 0;
    double accumulated = 0;
    const double start = bench::cpuMilliseconds();
    for (int frame = 0; frame < bench::kSceneFrames; ++frame) {
      GetWidgetManager()->MarkAllDirty();
      Draw(graphics);
      Present(&lastTime, &accumulated);
    }
    glFinish();
    bench::report("frame-cpu", (bench::cpuMilliseconds() - start) / bench::kSceneFrames);
    // Nothing drawn: what is left is the screen target's copy to the screen and the swap.
    const double presents = bench::cpuMilliseconds();
    for (int frame = 0; frame < bench::kSceneFrames; ++frame) Present(&lastTime, &accumulated);
    glFinish();
    bench::report("present-cpu", (bench::cpuMilliseconds() - presents) / bench::kSceneFrames);
  }

  std::string level;
  int settledAt = 0;
  double idleCpu = -1;
  double idleWall = 0;
};

class LoadingGame : public PlayingGame {
 public:
  explicit LoadingGame(std::string level) : level(std::move(level)) {}

 protected:
  void MenuShown() override {
    const double cpu = bench::cpuMilliseconds(), wall = bench::wallMilliseconds();
    LoadLevel(level);
    bench::report("load-cpu", bench::cpuMilliseconds() - cpu);
    bench::report("load-wall", bench::wallMilliseconds() - wall);
    RequestQuit();
  }

 private:
  std::string level;
};

void runGame(const std::string& data, CGameApp* app) {
  const std::string folder = platform::resolvedPath(data);
  if (folder.empty()) fail("no data folder " + data);
  platform::setProgramFolderOverride(folder);
  GameMain(app);
}

}  // namespace

void measureGameStart(const std::string& data) { runGame(data, new TimedGame); }

void measureScene(const std::string& data, const std::string& level) {
  runGame(data, new SceneGame(level));
}

void measureLevelLoad(const std::string& data, const std::string& level) {
  runGame(data, new LoadingGame(level));
}

}  // namespace ours
