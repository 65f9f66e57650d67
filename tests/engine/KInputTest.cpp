/*
 * Tests keyboard and mouse input against a fake platform layer: the engine-key table and its
 * reverse lookup, key polling, the mapping between client pixels and game units, and the engine's
 * hidden-cursor state. Mouse tests share a fixture that owns the fake input and a window and calls
 * closeInput in TearDown, so input is closed before the window passed to initInput is destroyed.
 */
#include "engine/KInput.h"

#include "engine/KSystem.h"
#include "engine/gl/KWindowGL.h"
#include "tests/support/FakeInput.h"
#include "platform/PlatformMessageBox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Several engine codes can share one virtual key, and the reverse lookup must return the last of
// them; any virtual key with no code, including 255, 256 and -1, gives 100.
TEST(KInputKeys, ReverseTableGivesTheLastCodeOfEachVirtualKey) {
  struct Case {
    int virtualKey, engineKey;
  } cases[] = {{VK_SHIFT, 6}, {VK_CONTROL, 9}, {VK_LEFT, 0}, {VK_DOWN, 2}, {'A', 25}, {'Z', 50},
               {'0', 51}, {105, 70}, {VK_F12, 21}, {VK_OEM_3, 88}, {VK_OEM_4, 89},
               {VK_OEM_7, 92}, {VK_NEXT, 99}, {VK_PAUSE, 100}, {255, 100}, {256, 100}, {-1, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(engineKeyFromVirtualKey(c.virtualKey), c.engineKey) << "virtual key " << c.virtualKey;
  for (int code = 0; code < kNoEngineKey; ++code)
    EXPECT_EQ(EngineKeyTable[engineKeyFromVirtualKey(EngineKeyTable[code])], EngineKeyTable[code]);
  EXPECT_EQ(EngineKeyTable[100], -1);
}

TEST(KInputKeys, IsKeyDownAsksForTheMappedVirtualKey) {
  test::FakeInput input;
  input.keysDown = {VK_SHIFT, 'Q'};
  // Codes 5 and 6 both report down while VK_SHIFT is held. 'Q' is code 41 because the letters run
  // from 'A' at 25 to 'Z' at 50.
  EXPECT_TRUE(isKeyDown(5));
  EXPECT_TRUE(isKeyDown(6));
  EXPECT_TRUE(isKeyDown(41));
  EXPECT_FALSE(isKeyDown(8));
  // Code 100 holds -1, and 101 and -1 lie outside the table, so none of them reads a key.
  EXPECT_FALSE(isKeyDown(100));
  EXPECT_FALSE(isKeyDown(101));
  EXPECT_FALSE(isKeyDown(-1));
}

class KInputMouse : public ::testing::Test {
 protected:
  void TearDown() override { closeInput(); }
  test::FakeInput input;
  KWindowGL window{false};
};

// Until initInput is given a window, the cursor position is ignored and both coordinates read 0.
TEST_F(KInputMouse, NoWindowGivesZero) {
  input.cursorX = 500;
  EXPECT_EQ(getMouseX(), 0);
  EXPECT_EQ(getMouseY(), 0);
}

TEST_F(KInputMouse, TransformMapsClientPixelsToGameUnits) {
  initInput(&window);
  // setMouseTransform reports whether anything changed, so repeating a new window's x offset 0, y
  // offset 0 and scale 1 gives false.
  EXPECT_FALSE(setMouseTransform(0, 0, 1)) << "the values a new window starts with";
  EXPECT_TRUE(setMouseTransform(128, 0, 1));
  input.cursorX = 128;
  input.cursorY = 10;
  EXPECT_EQ(getMouseX(), 0);
  EXPECT_EQ(getMouseY(), 10);
  // Game units are (client pixel - offset) x scale with the fraction dropped: (1679 - 240) x 768 /
  // 1080 = 1023.3 gives 1023, and 1079 x 768 / 1080 = 767.3 gives 767.
  setMouseTransform(240, 0, 768.0f / 1080);
  input.cursorX = 240 + 1439;
  input.cursorY = 1079;
  EXPECT_EQ(getMouseX(), 1023);
  EXPECT_EQ(getMouseY(), 767);
  input.cursorX = 100;  // in the bar left of the picture
  EXPECT_LT(getMouseX(), 0);
}

TEST_F(KInputMouse, SetMousePositionGoesBackThroughTheTransform) {
  initInput(&window);
  setMouseTransform(0, 32, 0.8f);
  // This is the inverse mapping. 512 / 0.8 = 640 across, and 384 / 0.8 = 480 plus the y offset 32
  // down. Reading the position back gives the game units again.
  setMousePosition(512, 384);
  EXPECT_EQ(input.cursorX, 640);
  EXPECT_EQ(input.cursorY, 32 + 480);
  EXPECT_EQ(getMouseX(), 512);
  EXPECT_EQ(getMouseY(), 384);
}

TEST(KInputCursor, HideAndShowFollowTheDisplayCount) {
  test::FakeInput input;
  hideMouseCursor();
  EXPECT_TRUE(isMouseCursorHidden());
  EXPECT_FALSE(input.cursorVisible);
  // Showing the system cursor directly leaves the engine's hidden flag set; only showMouseCursor
  // clears it.
  setSystemCursorVisible(true);
  EXPECT_TRUE(input.cursorVisible);
  EXPECT_TRUE(isMouseCursorHidden());
  showMouseCursor();
  EXPECT_FALSE(isMouseCursorHidden());
  EXPECT_TRUE(input.cursorVisible);
}

TEST(KInputCursor, MessageBoxShowsTheHiddenCursorAndHidesItAgain) {
  test::FakeInput input;
  bool visibleDuringBox = false;
  {
    test::LogCapture capture;
    // The hook replaces the real box and records whether the cursor was visible while the box was
    // up.
    platform::setMessageBoxHook([&](const std::string&, const std::string&) {
      visibleDuringBox = input.cursorVisible;
    });
    hideMouseCursor();
    showMessageBox("Caption", "Text");
  }
  EXPECT_TRUE(visibleDuringBox);
  EXPECT_FALSE(input.cursorVisible);
  EXPECT_TRUE(isMouseCursorHidden());
  // Restores the cursor so that later tests start with it shown.
  showMouseCursor();
}

}  // namespace
