/*
 * Checks the shared window code that needs no device, for a 1024x768 game on several displays.
 * computeAspectLayout picks the scale, drawn size and offsets. letterbox() derives bars and seams
 * from a layout once applyLayout has taken it. In full-screen mouse mapping, mapMouseForFullScreen
 * sets the fake input's cursor confinement, and getMouseX/Y turn the fake cursor back into game
 * units. A layout must be applied before the bars or the mouse mapping are read, and initInput
 * must be called on the window before mapping, with closeInput at the end.
 */
#include "engine/KWindowBase.h"

#include "engine/KInput.h"
#include "tests/support/FakeInput.h"

#include <gtest/gtest.h>

namespace {

// ---- Aspect correction ----

struct AspectCase {
  // Expected results for one display. Scale is display pixels per game unit, and offsetX/offsetY
  // are the bar widths before the picture.
  const char* name;
  int screenWidth, screenHeight;
  bool fullScreen, allow;
  float scale;
  int actualWidth, actualHeight, offsetX, offsetY, displayWidth, displayHeight;
  bool widescreen, corrected;
};

// For 1920x1080 the height limits: 1080 / 768 = 1.40625, so the game is drawn 1440 wide and
// centred with (1920 - 1440) / 2 = 240 on each side. For 1280x1024 the width limits: 1280 / 1024 =
// 1.25 gives 960 high with 32-pixel bars above and below. At 1600x1200 both ratios are 1.5625, so
// the pillarbox branch runs with zero bars.
TEST(KWindowBase, GameAreaFollowsTheScreenShape) {
  const AspectCase cases[] = {
      {"wide 16:9 pillarboxes", 1920, 1080, true, true, 1.40625f, 1440, 1080, 240, 0, 1920, 1080,
       true, true},
      {"5:4 letterboxes", 1280, 1024, true, true, 1.25f, 1280, 960, 0, 32, 1280, 1024, false, true},
      {"ratio above 2 keeps the game size", 2560, 1080, true, true, 1, 1024, 768, 0, 0, 1024, 768,
       false, false},
      {"4:3 takes the pillarbox branch with no bars", 1600, 1200, true, true, 1.5625f, 1600, 1200,
       0, 0, 1600, 1200, true, true},
      {"windowed is never corrected", 1920, 1080, false, true, 1, 1024, 768, 0, 0, 1024, 768, false,
       false},
      {"correction off keeps the game size", 1920, 1080, true, false, 1, 1024, 768, 0, 0, 1024, 768,
       false, false},
  };
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(c.name);
    KAspectLayout layout = computeAspectLayout(1024, 768, c.screenWidth, c.screenHeight,
                                               c.fullScreen, c.allow, nullptr);
    EXPECT_FLOAT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.actualWidth, c.actualWidth);
    EXPECT_EQ(layout.actualHeight, c.actualHeight);
    EXPECT_EQ(layout.offsetX, c.offsetX);
    EXPECT_EQ(layout.offsetY, c.offsetY);
    EXPECT_EQ(layout.displayWidth, c.displayWidth);
    EXPECT_EQ(layout.displayHeight, c.displayHeight);
    EXPECT_EQ(layout.widescreen, c.widescreen);
    EXPECT_EQ(layout.aspectCorrected, c.corrected);
  }
}

// ---- The shared window without a device ----

// A window with no device and no system window: what the base does on its own.
class BareWindow : public KWindowBase {
 public:
  // Sets game and view sizes alike and marks the window full screen, which the mouse mapping tests
  // rely on. Every device call below does nothing or reports failure.
  BareWindow(int width, int height) {
    gameWidth = viewWidth = width;
    gameHeight = viewHeight = height;
    fullScreen = true;
  }
  void useLayout(const KAspectLayout& layout) { applyLayout(layout); }
  void mapMouse() { mapMouseForFullScreen(); }
  KLetterbox bars() const { return letterbox(); }

  bool createGameWindow(int, int, int, bool, const char*, int) override { return false; }
  bool toggleFullScreen(bool) override { return false; }
  bool isHardwareAccelerated() override { return false; }
  int getVideoMemoryKB() override { return 0; }
  int getAvailableTextureMemoryKB() override { return 0; }
  void getAdapterName(char*, int) override {}
  bool getMaxTextureSize(int*, int*) override { return false; }
  bool isNonSquareTextureSupported() override { return false; }
  void setMaxFrameRate(int) override {}
  void setWorldView(float, float, float, float, bool) override {}
  void setWorldMatrix(const KMatrix4*) override {}
  void setClipRect(bool, float, float, float, float) override {}
  void begin3D(bool, bool, int) override {}
  void set3DMatrix(int, const KMatrix4*) override {}
  void setAmbientLight(float, float, float, float) override {}
  void setLight(int, const KLight*) override {}
  void setMaterial(float, float, float, float) override {}
  void end3D() override {}
  void flipBackBuffer(bool) override {}
  bool saveBackBuffer(const char*, int, int, int) override { return false; }
};

void expectBar(const KBarRect& bar, KBarRect expected) {
  EXPECT_FLOAT_EQ(bar.x1, expected.x1);
  EXPECT_FLOAT_EQ(bar.y1, expected.y1);
  EXPECT_FLOAT_EQ(bar.x2, expected.x2);
  EXPECT_FLOAT_EQ(bar.y2, expected.y2);
}

TEST(KWindowBase, LetterboxCoversTheSeamsAndTheMarginsBesideOrAroundThePicture) {
  BareWindow window(1024, 768);
  window.useLayout(computeAspectLayout(1024, 768, 1920, 1080, true, true, nullptr));
  KLetterbox pillar = window.bars();
  // Seams are in game units, just past the right and bottom edges of the 1024x768 picture. Margins
  // are in display pixels and reach one pixel past the display on their outer sides; the right bar
  // starts at 240 + 1440 = 1680.
  expectBar(pillar.seams[0], {1023.5f, -1, 1026, 769});
  expectBar(pillar.seams[1], {-1, 767.5f, 1025, 770});
  ASSERT_EQ(pillar.marginCount, 2);
  expectBar(pillar.margins[0], {-1, -1, 240, 1081});
  expectBar(pillar.margins[1], {1680, -1, 1921, 1081});

  window.useLayout(computeAspectLayout(1024, 768, 1280, 1024, true, true, nullptr));
  KLetterbox letter = window.bars();
  ASSERT_EQ(letter.marginCount, 2);
  // The top bar ends at the 32-pixel offset, and the bottom one starts at 32 + 960 = 992.
  expectBar(letter.margins[0], {-1, -1, 1281, 32});
  expectBar(letter.margins[1], {-1, 992, 1281, 1025});

  window.useLayout(computeAspectLayout(1024, 768, 1600, 1200, true, true, nullptr));
  EXPECT_EQ(window.bars().marginCount, 0) << "a 4:3 display is filled: seams only";
}

TEST(KWindowBase, FullScreenMouseMapsTheDrawnAreaToGameUnitsAndKeepsTheCursorOnIt) {
  test::FakeInput input;
  BareWindow window(1024, 768);
  initInput(&window);
  window.useLayout(computeAspectLayout(1024, 768, 1920, 1080, true, true, nullptr));
  window.mapMouse();
  ASSERT_TRUE(input.confinement.has_value());
  // The cursor is held to the drawn 1440x1080 area, inclusive: 240 to 1679 across and 0 to 1079
  // down.
  EXPECT_EQ(input.confinement->left, 240);
  EXPECT_EQ(input.confinement->top, 0);
  EXPECT_EQ(input.confinement->right, 240 + 1440 - 1);
  EXPECT_EQ(input.confinement->bottom, 1079);
  input.cursorX = 960;  // the middle of the display
  input.cursorY = 540;
  // (960 - 240) / 1.40625 = 512 and 540 / 1.40625 = 384, the game's centre.
  EXPECT_EQ(getMouseX(), 512);
  EXPECT_EQ(getMouseY(), 384);

  // A hidden cursor over a scaled-up picture moves 1:1 over a game-sized area.
  hideMouseCursor();
  // Remapping after hiding shrinks the confinement to the game's 1024x768 from the origin.
  window.mapMouse();
  EXPECT_EQ(input.confinement->right, 1023);
  EXPECT_EQ(input.confinement->bottom, 767);
  input.cursorX = 100;
  input.cursorY = 50;
  EXPECT_EQ(getMouseX(), 100);
  EXPECT_EQ(getMouseY(), 50);
  showMouseCursor();
  closeInput();
}

TEST(KWindowBase, MappingChangeKeepsTheGamePointUnderTheCursor) {
  test::FakeInput input;
  BareWindow window(1024, 768);
  initInput(&window);
  input.cursorX = 300;  // game (300, 200) while the mapping is 1:1
  input.cursorY = 200;
  // Under the new layout, game (300, 200) sits at about 240 + 300 * 1.40625 ≈ 662 across. mapMouse
  // must move the fake cursor there so getMouseX/Y still read about 300 and 200, within 1 for
  // rounding.
  window.useLayout(computeAspectLayout(1024, 768, 1920, 1080, true, true, nullptr));
  window.mapMouse();
  EXPECT_NEAR(getMouseX(), 300, 1);
  EXPECT_NEAR(getMouseY(), 200, 1);
  EXPECT_GT(input.cursorX, 300) << "the cursor moved onto the scaled picture";
  closeInput();
}

}  // namespace
