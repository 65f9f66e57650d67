/*
 * Checks a GL game window in three settings. Frame pacing and frame-time averaging run against a
 * fake clock on a window that is never opened. The message handler is fed Windows-style messages
 * directly, and every event it delivers is copied into the file-level `delivered` list by the
 * `record` callback. Real-window tests open a window, or skip when there is no display, and cover
 * creation, clearing, the full-screen fallback and saving the back buffer.
 * `KWindowGLEvents::SetUp` clears `delivered` and resets `answer`, so each event test starts empty
 * and accepting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/KInput.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KSystem.h"
#include "engine/gl/KWindowGL.h"
#include "platform/PlatformWindow.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeInput.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// ---- Frame timing (a window that was never opened still paces and measures) ----

TEST(KWindowGLFrames, FrameTimeBeforeAnyFrameIsTheSixtyHertzDefault) {
  // Before any frame is measured, the frame time is 1000 / 60 ms.
  KWindowGL window(false);
  EXPECT_DOUBLE_EQ(window.getFrameTime(), 16.666666666666668);
}

// 1000 / 30 is 33.33 ms, so each period must be 33 or 34 ms with the fraction carried over. Thirty
// periods then add up to about 1000 ms instead of drifting to 990 or 1020. The flip before the
// loop gives the first period its starting time.
TEST(KWindowGLFrames, MaxFrameRatePacesFramesWithTheRemainderCarried) {
  test::FakeClock clock;
  KWindowGL window(false);
  window.setMaxFrameRate(30);
  window.flipBackBuffer(false);
  int start = getMilliseconds();
  std::vector<int> periods;
  for (int frame = 0; frame < 30; ++frame) {
    int before = getMilliseconds();
    // The fake clock moves only when told to. Everything a period measures beyond these 5 ms is
    // the wait that `flipBackBuffer` adds.
    clock.advanceMilliseconds(5);  // the frame's own work
    window.flipBackBuffer(false);
    periods.push_back(getMilliseconds() - before);
  }
  EXPECT_NEAR(getMilliseconds() - start, 1000, 1) << "30 frames at 30 per second";
  for (int period : periods) {
    EXPECT_GE(period, 33);
    EXPECT_LE(period, 34);
  }
}

// Worked trace. The first frame records 0 ms. Adding 10, 20 and 30 gives 60 / 4 = 15. Eight 12 ms
// frames then fill all eight slots, so the mean is 12. A 5000 ms gap is recorded as only 2000,
// giving (7 × 12 + 2000) / 8 = 260.5.
TEST(KWindowGLFrames, MeanCoversTheLastEightFramesAndLongGapsAreCapped) {
  test::FakeClock clock;
  KWindowGL window(false);
  window.flipBackBuffer(false);  // first frame: no previous time, counts 0
  EXPECT_DOUBLE_EQ(window.getFrameTime(), 16.666666666666668);
  for (int ms : {10, 20, 30}) {
    clock.advanceMilliseconds(ms);
    window.flipBackBuffer(false);
  }
  // The divisor is 4 because the zero-length first frame counts as a sample.
  EXPECT_DOUBLE_EQ(window.getFrameTime(), 60.0 / 4);
  for (int i = 0; i < 8; ++i) {
    clock.advanceMilliseconds(12);
    window.flipBackBuffer(false);
  }
  EXPECT_DOUBLE_EQ(window.getFrameTime(), 12.0);
  clock.advanceMilliseconds(5000);
  window.flipBackBuffer(false);
  // The capped 2000 ms replaces the oldest 12 ms slot.
  EXPECT_DOUBLE_EQ(window.getFrameTime(), (7 * 12.0 + 2000) / 8);

  // A reset forgets the count, not the recorded times.
  window.resetFrameTiming();
  EXPECT_DOUBLE_EQ(window.getFrameTime(), 16.666666666666668);
  window.flipBackBuffer(false);
  // The clock has not moved, so this flip records 0 ms over the oldest 12. The slots now hold six
  // 12s, the 2000 and the 0, and their sum of 2072 is divided by the new count of 1.
  EXPECT_DOUBLE_EQ(window.getFrameTime(), 6 * 12.0 + 2000);
}

// ---- The window procedure, fed messages directly ----

std::vector<KWindowEvent> delivered;
// Sets what `record` returns to the window; false refuses the event.
bool answer = true;
bool record(KWindowEvent* event) {
  delivered.push_back(*event);
  return answer;
}
// Used as a message hook that refuses every message.
bool refuseAll(HWND, UINT, WPARAM, LPARAM) { return false; }

// `initInput` ties the fake input, with its cursor at (40, 30), to the window. `TearDown` undoes
// that so the next test starts fresh.
class KWindowGLEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    delivered.clear();
    answer = true;
    input.cursorX = 40;
    input.cursorY = 30;
    initInput(&window);
    window.setEventCallback(record);
  }
  void TearDown() override { closeInput(); }

  std::vector<int> types() const {
    std::vector<int> out;
    for (const KWindowEvent& e : delivered) out.push_back(e.type);
    return out;
  }

  test::FakeInput input;
  KWindowGL window{false};
};

TEST_F(KWindowGLEvents, KeyEventsCarryVirtualKeyEngineCodeAndScanCode) {
  // In the key message's lParam, bits 16 to 23 carry the scan code and the low word carries the
  // repeat count of 1.
  window.handleMessage(WM_KEYDOWN, 'C', LPARAM(0x2E) << 16 | 1);
  window.handleMessage(WM_KEYUP, VK_SHIFT, LPARAM(0x2A) << 16);
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].type, KEVENT_KEYDOWN);
  EXPECT_EQ(delivered[0].virtualKey, 'C');
  EXPECT_EQ(delivered[0].keyCode, 27);
  EXPECT_EQ(delivered[0].scanCode, 0x2E);
  EXPECT_EQ(delivered[1].type, KEVENT_KEYUP);
  EXPECT_EQ(delivered[1].keyCode, 6);
  // For a key release, the scan code comes from the virtual key, not from the lParam.
  EXPECT_EQ(delivered[1].scanCode, VK_SHIFT) << "key up: the low byte of the virtual key";
}

// A character below 256 delivers an early event first, followed by the normal character event. A
// character above 255, such as 0x20AC, delivers only the normal event.
TEST_F(KWindowGLEvents, CharacterBelow256IsAnnouncedEarlyFirst) {
  window.handleMessage(WM_CHAR, 0xE9, 1);
  window.handleMessage(WM_CHAR, 0x20AC, 1);
  EXPECT_EQ(types(),
            (std::vector<int>{KEVENT_CHARACTER_EARLY, KEVENT_CHARACTER, KEVENT_CHARACTER}));
  EXPECT_EQ(delivered[0].scanCode, 0xE9);
  EXPECT_EQ(delivered[0].message, 0u) << "the early record is handed over before it is filled";
  EXPECT_EQ(delivered[1].character, 0xE9);
  EXPECT_EQ(delivered[2].character, 0x20AC);
}

// One right double-click message delivers a mouse-down and then a double-click, both with button
// 2. The wheel amount is the signed high word of wParam, here -240.
TEST_F(KWindowGLEvents, MouseEventsCarryGamePositionButtonAndNoKey) {
  window.handleMessage(WM_RBUTTONDBLCLK, 0, makePointParam(40, 30));
  window.handleMessage(WM_MBUTTONUP, 0, 0);
  window.handleMessage(WM_MOUSEWHEEL, WPARAM(uint16_t(-240)) << 16, 0);
  EXPECT_EQ(types(),
            (std::vector<int>{KEVENT_MOUSEDOWN, KEVENT_DOUBLECLICK, KEVENT_MOUSEUP, KEVENT_WHEEL}));
  EXPECT_EQ(delivered[0].button, 2);
  EXPECT_EQ(delivered[1].button, 2);
  EXPECT_EQ(delivered[0].x, 40);
  EXPECT_EQ(delivered[1].y, 30);
  EXPECT_EQ(delivered[0].keyCode, 100);
  EXPECT_EQ(delivered[2].button, 3);
  EXPECT_EQ(delivered[3].wheel, -240);
}

// While the window is inactive, the cursor the game hid is shown on screen. Reactivation hides it
// again. `showMouseCursor` at the end puts the game's state back for later tests.
TEST_F(KWindowGLEvents, ActivationShowsTheHiddenCursorOnlyWhileAway) {
  hideMouseCursor();
  window.handleMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_TRUE(input.cursorVisible);
  EXPECT_TRUE(isMouseCursorHidden()) << "the game's own state stays";
  window.handleMessage(WM_ACTIVATE, WA_CLICKACTIVE, 0);
  EXPECT_FALSE(input.cursorVisible);
  EXPECT_EQ(types(), (std::vector<int>{KEVENT_DEACTIVATED, KEVENT_ACTIVATED}));
  showMouseCursor();
}

// A close message returns 1 and requests quit without delivering any event.
TEST_F(KWindowGLEvents, CloseAnswersOneAndRequestsQuit) {
  EXPECT_EQ(window.handleMessage(WM_CLOSE, 0, 0), 1);
  EXPECT_TRUE(window.isQuitRequested());
  EXPECT_TRUE(delivered.empty());
}

// A hook that refuses a message stops its event, but the window's own handling still runs, as the
// close shows.
TEST_F(KWindowGLEvents, HookRefusalSkipsTheEventButNotTheWindowHandling) {
  window.setMessageHook(refuseAll);
  window.handleMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(window.handleMessage(WM_CLOSE, 0, 0), 1);
  EXPECT_TRUE(window.isQuitRequested());
}

// The non-client move marks the mouse as outside the window. A move refused by the callback then
// leaves that state unchanged.
TEST_F(KWindowGLEvents, CallbackRefusalEndsTheMessageBeforeTheWindowSeesIt) {
  window.handleMessage(WM_NCMOUSEMOVE, 0, 0);
  EXPECT_FALSE(window.isMouseInWindow());
  answer = false;
  window.handleMessage(WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(window.isMouseInWindow()) << "the refused move never reached the window";
  answer = true;
  window.handleMessage(WM_MOUSEMOVE, 0, 0);
  EXPECT_TRUE(window.isMouseInWindow());
}

TEST_F(KWindowGLEvents, ScreenSaverRequestsAreRefused) {
  EXPECT_EQ(window.handleMessage(WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
  // Windows uses the low bits of a system-command wParam internally, so the `| 2` must not stop
  // the monitor-power request from being recognised and refused.
  EXPECT_EQ(window.handleMessage(WM_SYSCOMMAND, SC_MONITORPOWER | 2, 0), 0);
  EXPECT_TRUE(delivered.empty());
}

// ---- A real window (under xvfb-run) ----

class KWindowGLOpen : public test::GLWindowTest {};

// Opening the window makes it the active window and the current GL window. The same int receives
// both texture dimensions, so only the last value written is checked.
TEST_F(KWindowGLOpen, WindowedCreationRegistersTheWindow) {
  EXPECT_EQ(ActiveWindow, &window());
  EXPECT_EQ(currentGLWindow(), &window());
  EXPECT_NE(window().getWindowHandle(), nullptr);
  EXPECT_EQ(window().getWidth(), gameWidth);
  EXPECT_EQ(window().getActualHeight(), gameHeight);
  int size = 0;
  EXPECT_TRUE(window().getMaxTextureSize(&size, &size));
  EXPECT_GE(size, 1024);
  char name[256];
  window().getAdapterName(name, sizeof name);
  EXPECT_NE(name[0], '\0');
}

TEST_F(KWindowGLOpen, ClearColourReachesTheBackBuffer) {
  clear(1, 0, 0);
  EXPECT_EQ(pixel(0, 0), test::rgba(255, 0, 0));
  EXPECT_EQ(pixel(gameWidth - 1, gameHeight - 1), test::rgba(255, 0, 0));
}

// The requested size is 3 × 5 pixels smaller than the desktop, so the mode switch fails. The
// window logs this and keeps the requested size in a window. Asking for full screen then fails,
// while asking for windowed succeeds.
TEST(KWindowGLFullScreen, UnavailableModeFallsBackToWindowed) {
  if (!platform::initVideo()) GTEST_SKIP() << "no display (run under xvfb-run)";
  platform::DisplayMode desktop = platform::desktopDisplayMode();
  test::LogCapture log;
  KWindowGL window(true);
  // A size no display offers.
  ASSERT_TRUE(window.createGameWindow(desktop.width - 3, desktop.height - 5, -1, false, "full", 0));
  EXPECT_TRUE(log.contains("OpenGL: failed to switch to fullscreen, continuing in windowed mode"));
  EXPECT_EQ(window.getActualWidth(), desktop.width - 3);
  EXPECT_FALSE(window.toggleFullScreen(true));
  EXPECT_TRUE(window.toggleFullScreen(false)) << "already windowed";
}

}  // namespace

namespace {

// Width and height of 0 save at the game size. The PNG is decoded again so its corner pixels can
// be checked.
TEST_F(KWindowGLOpen, SaveBackBufferWritesAPngOfTheClearColour) {
  test::TempFolder folder;
  clear(0, 1, 0);
  std::string path = folder.file("shot.png");
  ASSERT_TRUE(window().saveBackBuffer(path.c_str(), K_IMAGE_PNG, 0, 0));
  std::string bytes = folder.read("shot.png");
  KPixelBuffer decoded;
  ASSERT_TRUE(decoded.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()),
                             long(bytes.size())));
  EXPECT_EQ(decoded.width, gameWidth);
  EXPECT_EQ(decoded.height, gameHeight);
  EXPECT_EQ(decoded.pixels[0], test::rgba(0, 255, 0));
  EXPECT_EQ(decoded.pixels[size_t(gameWidth * gameHeight - 1)], test::rgba(0, 255, 0));
}

// A 32 × 24 request scales the image. A path inside a folder that does not exist fails. GIF
// encoding fails with a logged message.
TEST_F(KWindowGLOpen, SaveBackBufferScalesAndReportsAnUnwritableFile) {
  test::TempFolder folder;
  std::string path = folder.file("small.png");
  ASSERT_TRUE(window().saveBackBuffer(path.c_str(), K_IMAGE_PNG, 32, 24));
  std::string bytes = folder.read("small.png");
  KPixelBuffer decoded;
  ASSERT_TRUE(decoded.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()),
                             long(bytes.size())));
  EXPECT_EQ(decoded.width, 32);
  EXPECT_EQ(decoded.height, 24);
  std::string unwritable = folder.file("missing-folder/shot.png");
  EXPECT_FALSE(window().saveBackBuffer(unwritable.c_str(), K_IMAGE_PNG, 0, 0));
  test::LogCapture log;
  EXPECT_FALSE(window().saveBackBuffer(folder.file("shot.gif").c_str(), K_IMAGE_GIF, 0, 0));
  EXPECT_TRUE(log.contains("failed to encode image in format 4"));
}

}  // namespace
