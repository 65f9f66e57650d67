// The game over the generated data in a real OpenGL window, on a fake clock: updates are
// stepped by hand and each frame is drawn straight into the back buffer, where the test
// reads it before it is shown.
#pragma once

#include "game/quest/QuestInstall.h"
#include "game/shell/CGameApp.h"
#include "game/shell/MP_Device_WRAP.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gameplay {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The game in a window rather than full screen, as on a desktop.
class WindowedGame : public CGameApp {
 public:
  WindowedGame() { windowed = true; }
  // A test's step after each update of the main loop.
  std::function<void()> afterUpdate;

  void Update() override {
    CGameApp::Update();
    if (afterUpdate) afterUpdate();
  }
  void Present(int* lastTime, double* accumulatedMs) override {
    ++presents;
    CGameApp::Present(lastTime, accumulatedMs);
  }
  int presents = 0;  // frames the main loop presented
};

class WindowedGamePlay : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Updates of 10 milliseconds each.
  void update(int count);
  // The level loaded and updates drawn until its board is on screen: a level that begins an
  // episode comes after the episode loading screen, which loads only while frames are drawn.
  void enter(const std::string& level);
  // One update and the frame it draws, read back.
  std::vector<uint32_t> screenshot();
  // A frame drawn as the program draws it, without presenting it.
  void drawFrame();
  // A player of that name, made active.
  UserProfile* choosePlayer(const std::wstring& name);

  static uint32_t at(const std::vector<uint32_t>& shot, int x, int y) {
    return shot[size_t(y) * kWidth + size_t(x)];
  }
  static int channel(uint32_t colour, int shift) { return int((colour >> shift) & 0xFF); }
  static bool isBlack(uint32_t colour) {
    return channel(colour, 0) < 8 && channel(colour, 8) < 8 && channel(colour, 16) < 8;
  }

  // Frames drawn as the program draws them: into the screen target, which keeps its pixels
  // and takes only what changed, then copied to the back buffer.
  bool screenTarget = false;
  test::TempFolder data;
  test::TempFolder home;
  test::ScopedEnv dataHome{"XDG_DATA_HOME", home.file("xdg")};
  test::ScopedEnv runtime{"XDG_RUNTIME_DIR", home.file("run")};
  test::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  test::FakeClock clock;
  test::FakeInput input;
  std::string startFolder;
  std::unique_ptr<WindowedGame> game;
  std::unique_ptr<Voro::MP_Device_WRAP> particleDevice;
  // The story the program installs at start-up, and what it replaced.
  QuestSteps stepsBefore;
  BoardStoryCases boardCasesBefore;
};

}  // namespace gameplay
