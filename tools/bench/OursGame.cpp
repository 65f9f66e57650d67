// The game's side: each measure starts the program as it always starts (full screen unless a
// saved setting says otherwise), in a process of its own, and takes its times from the
// presented frames.
#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/app/WidgetManager.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/main/GameMain.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformFiles.h"
#include "tools/bench/BenchShared.h"
#include "tools/bench/Ours.h"

namespace ours {

namespace {

constexpr const char* kMainMenuLevel = "data/levels/main_menu/mainmenu.xml";
// A scene counts as settled once it has stayed still this long; one that never does is
// measured after the longest wait.
constexpr int kStillForMs = 1000;
constexpr int kLongestSettleMs = 60000;

// Whether the frame about to be presented shows anything but black: rows across the
// frame drawn, read back from where it was drawn.
bool FrameHasContent() {
  std::vector<unsigned char> row(size_t(bench::kScreenWidth) * 4);
  for (int y = bench::kScreenHeight / 16; y < bench::kScreenHeight; y += bench::kScreenHeight / 8) {
    glReadPixels(0, y, bench::kScreenWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    for (size_t i = 0; i < row.size(); i += 4)
      if (row[i] > 8 || row[i + 1] > 8 || row[i + 2] > 8) return true;
  }
  return false;
}

// The game, which reports its first frames and first shows of its boards.
class TimedGame : public CGameApp {
 public:
  void Present(int* lastTime, double* accumulatedMs) override {
    // The first screen's first frame, a fade from black included; then the first frame in
    // which a pixel is not black, read back before it is shown. Either counts once it is
    // on the screen, as the bare program's first frame does.
    const bool firstOfBoard = !boardShown && GetBoard();
    const bool firstWithContent = (boardShown || firstOfBoard) && !contentShown && FrameHasContent();
    CGameApp::Present(lastTime, accumulatedMs);
    if (firstOfBoard || firstWithContent) glFinish();
    if (firstOfBoard) {
      boardShown = true;
      BoardShown();
    }
    if (firstWithContent) {
      contentShown = true;
      ContentShown();
    }
    ++presented;
    if (!menuShown && GetBoard() && GetBoard()->GetBoardType() == LevelTypeMainMenu) {
      menuShown = true;
      MenuShown();
    }
    Presented();
  }

 protected:
  virtual void BoardShown() { bench::reportStart(); }
  virtual void ContentShown() {
    bench::report("shown-cpu", bench::cpuMilliseconds());
    bench::report("shown-wall", bench::millisecondsSinceLaunch());
    RequestQuit();
  }
  virtual void MenuShown() {}
  virtual void Presented() {}

  bool boardShown = false;
  bool contentShown = false;
  bool menuShown = false;
  int presented = 0;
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

 protected:
  void BoardShown() override {}
  void ContentShown() override {}
};

CBaseBoard* BoardOf(CGameApp& game) { return dynamic_cast<CBaseBoard*>(game.GetBoard()); }

// A scene left alone until it settles, then the processor's share while it idles, then
// the cost of frames drawn whole, of frames where only the pointer moves, and of presents.
class SceneGame : public PlayingGame {
 public:
  explicit SceneGame(std::string level) : level(std::move(level)) {}

  // A player who has seen the first visit's help: the walk scene's tutorial and the
  // hidden-object scene's first help each wait for a click, and no scene settles under them.
  bool Init() override {
    if (!PlayingGame::Init()) return false;
    if (UserProfile* player = GetProfileManager()->GetActiveUser()) {
      player->SetFlag("tutorial_was_shown", "yes");
      player->SetFlag("ho_help_was_found", "yes");
    }
    return true;
  }

  void Update() override {
    PlayingGame::Update();
    if (!menuShown || IsQuitting()) return;
    CBaseBoard* board = BoardOf(*this);
    if (!board || board->GetLevelPath() != level) return;
    if (idleCpu < 0) {
      WaitForRest(*board);
      return;
    }
    if (bench::wallMilliseconds() - idleWall < bench::kIdleSeconds * 1000) return;
    const double wall = bench::wallMilliseconds() - idleWall;
    bench::report("idle-share", (bench::cpuMilliseconds() - idleCpu) / wall);
    bench::report("idle-frames-per-second", (presented - idlePresented) * 1000.0 / wall);
    DrawFrames();
    RequestQuit();
  }

 protected:
  void MenuShown() override {
    if (level != kMainMenuLevel) LoadLevel(level);
  }

 private:
  void WaitForRest(CBaseBoard& board) {
    const int now = GetAppTime();
    if (enteredAt < 0) enteredAt = now;
    if (!board.IsStill()) stillSince = -1;
    else if (stillSince < 0) stillSince = now;
    const bool settled = stillSince >= 0 && now - stillSince >= kStillForMs;
    if (!settled && now - enteredAt < kLongestSettleMs) return;
    bench::report("settle-ms", now - enteredAt);
    idleCpu = bench::cpuMilliseconds();
    idleWall = bench::wallMilliseconds();
    idlePresented = presented;
  }

  void DrawFrames() {
    int lastTime = 0;
    double accumulated = 0;
    // Drawn from scratch, as when the whole screen changed.
    double start = bench::cpuMilliseconds();
    for (int frame = 0; frame < bench::kSceneFrames; ++frame) {
      // The screen target would draw again only what changed: nothing.
      if (Voro::ScreenTarget) Voro::ScreenTarget->GetPicture()->forgetFrameDamage();
      GetWidgetManager()->MarkAllDirty();
      Draw(graphics);
      Present(&lastTime, &accumulated);
    }
    glFinish();
    bench::report("frame-cpu", (bench::cpuMilliseconds() - start) / bench::kSceneFrames);
    // Only the pointer moves: one update takes the move in, as the main loop does.
    start = bench::cpuMilliseconds();
    for (int frame = 0; frame < bench::kSceneFrames; ++frame) {
      // Over the scene's sky, where nothing lies that the pointer could hover.
      GetWidgetManager()->OnMouseMove(bench::pointerX(frame), bench::kPointerY);
      CGameApp::Update();
      Draw(graphics);
      Present(&lastTime, &accumulated);
    }
    glFinish();
    bench::report("pointer-frame-cpu", (bench::cpuMilliseconds() - start) / bench::kSceneFrames);
    // Nothing drawn: the screen target's copy to the screen and the swap.
    start = bench::cpuMilliseconds();
    for (int frame = 0; frame < bench::kSceneFrames; ++frame) Present(&lastTime, &accumulated);
    glFinish();
    bench::report("present-cpu", (bench::cpuMilliseconds() - start) / bench::kSceneFrames);
  }

  std::string level;
  int enteredAt = -1;
  int stillSince = -1;
  double idleCpu = -1;
  double idleWall = 0;
  int idlePresented = 0;
};

// How many of the level's objects "object_0", "object_1"... in a row stand on the board
// with their own picture opened: its file, with pixels, not the placeholder of one that
// failed.
int PicturesShown(CGameApp& game, CBaseBoard& board) {
  int shown = 0;
  for (;; ++shown) {
    const std::string name = "object_" + std::to_string(shown);
    CDrawableObject* object = board.FindObject(name);
    Voro::VoroImage* image = object ? object->GetCurrentImage() : nullptr;
    if (!image || image == game.GetNoImage() || image->GetWidth() <= 0 ||
        Voro::ToNarrow(image->GetFilePath()).find(name + ".") == std::string::npos)
      return shown;
  }
}

// From asking for the level on the main menu to its board's first frame: every picture
// of the level is opened by then (drawn once, under the fade-in).
class LoadingGame : public PlayingGame {
 public:
  LoadingGame(std::string level, bool loadingScreen)
      : level(std::move(level)), loadingScreen(loadingScreen) {}

  // After the tuning is read: without the loading screen the level opens directly.
  bool Init() override {
    if (!PlayingGame::Init()) return false;
    if (!loadingScreen) LoadAllResources = false;
    return true;
  }

 protected:
  void MenuShown() override {
    if (!LoadAllResources && loadingScreen) fail("the tuning does not ask for the loading screen");
    imagesBefore = GetCachedImageCount();
    cpu = bench::cpuMilliseconds();
    wall = bench::wallMilliseconds();
    LoadLevel(level);
  }

  void Presented() override {
    if (cpu < 0 || IsQuitting()) return;
    CBaseBoard* board = BoardOf(*this);
    if (!board || board->GetLevelPath() != level) return;
    bench::report("load-cpu", bench::cpuMilliseconds() - cpu);
    bench::report("load-wall", bench::wallMilliseconds() - wall);
    bench::report("images-opened", GetCachedImageCount() - imagesBefore);
    bench::report("pictures-shown", PicturesShown(*this, *board));
    RequestQuit();
  }

 private:
  std::string level;
  bool loadingScreen;
  int imagesBefore = 0;
  double cpu = -1;
  double wall = 0;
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

void measureLevelLoad(const std::string& data, const std::string& level, bool loadingScreen) {
  runGame(data, new LoadingGame(level, loadingScreen));
}

}  // namespace ours
