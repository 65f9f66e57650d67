/*
 * Tests the window layer's message queue, shown state, exposure tracking and display-mode seam. A
 * window dispatches posted messages to the procedure it was created with, and that procedure sees
 * the user data passed at creation. The shown-state test needs a live display and skips without
 * one, while the display-mode test needs none.
 */
#include "platform/PlatformWindow.h"

#include "tests/support/ScopedDisplayMode.h"

#include <gtest/gtest.h>

namespace {

// Set by recordMessage so a test can see what the last dispatch delivered.
UINT lastMessage = 0;
void* lastUserData = nullptr;

LRESULT recordMessage(HWND window, UINT message, WPARAM, LPARAM) {
  lastMessage = message;
  lastUserData = platform::windowUserData(window);
  // Returns 7 so the test can tell that dispatchMessage passed back this procedure's result.
  return 7;
}

TEST(PlatformWindowTest, AWindowWithoutAContextStillQueuesAndDispatchesItsMessages) {
  platform::WindowSpec spec;
  spec.className = "test_no_context";
  spec.width = 64;
  spec.height = 48;
  spec.openGL = false;
  int owner = 0;
  HWND window = platform::createWindow(spec, &recordMessage, &owner);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(platform::makeContextCurrent(window));
  platform::postMessage(window, WM_CLOSE, 0, 0);
  platform::Message message;
  ASSERT_TRUE(platform::peekMessage(window, &message));
  EXPECT_EQ(platform::dispatchMessage(message), 7);
  EXPECT_EQ(lastMessage, WM_CLOSE);
  EXPECT_EQ(lastUserData, &owner);
  platform::destroyWindow(window);
  // Once the window is destroyed, its handle no longer yields the user data.
  EXPECT_EQ(platform::windowUserData(window), nullptr);
}

TEST(PlatformWindowTest, AWindowCountsAsShownFromItsShowingUntilItGoes) {
  if (!platform::initVideo()) GTEST_SKIP() << "no display (run under xvfb-run)";
  platform::WindowSpec spec;
  spec.className = "test_shown";
  spec.width = 64;
  spec.height = 48;
  spec.openGL = false;
  HWND window = platform::createWindow(spec, &platform::defWindowProc, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(platform::windowIsShown(window));
  platform::showWindow(window);
  EXPECT_TRUE(platform::windowIsShown(window));
  // The first showing exposes it, once. A display busy with other tests' windows may take
  // seconds to say so; the wait ends as soon as it does.
  bool exposed = false;
  platform::Message message;
  // Up to 200 waits of 50 ms each, about 10 seconds in all.
  for (int wait = 0; wait < 200 && !exposed; ++wait) {
    platform::waitMessage(window, &message, 50);
    exposed = platform::takeWindowExposure(window);
  }
  EXPECT_TRUE(exposed);
  // Taking the exposure clears it, so a second call finds none pending.
  EXPECT_FALSE(platform::takeWindowExposure(window));
  platform::destroyWindow(window);
  EXPECT_FALSE(platform::windowIsShown(window));
}

TEST(PlatformWindowTest, TheDisplayModeSeamStandsForTheDesktopUntilItGoes) {
  {
    // While it lives, ScopedDisplayMode makes the desktop and current modes and the usable size
    // report 1920 x 1080 at 16 bits and 75 Hz.
    test::ScopedDisplayMode display(1920, 1080, 16, 75);
    platform::DisplayMode desktop = platform::desktopDisplayMode();
    platform::DisplayMode current = platform::currentDisplayMode();
    EXPECT_EQ(desktop.width, 1920);
    EXPECT_EQ(current.height, 1080);
    EXPECT_EQ(current.bits, 16);
    EXPECT_EQ(desktop.refreshRate, 75);
    int width = 0, height = 0;
    platform::usableDesktopSize(&width, &height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
  }
  // The test screen (or no screen at all) is not 1920 wide.
  EXPECT_NE(platform::desktopDisplayMode().width, 1920);
}

}  // namespace
