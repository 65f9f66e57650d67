/*
 * Tests `ButtonWidget` in two ways. In the first, input goes through a `RecordingApp` widget
 * manager, and a listener logs presses and releases and counts held ticks; this covers clicks,
 * ticking while held and the hover highlight's fade. In the second, buttons are drawn through
 * OpenGL at an offset of (20, 20) and read back pixel by pixel. This covers image parts, bevels
 * and scroll arrows.
 */
#include "framework/app/ButtonWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/RecordingApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::rgba;
using namespace test::colours;
using Voro::ButtonWidget;
using Voro::Rect;

// Logs presses as "press(id,clicks)" and releases as "depress(id)", and counts held-down ticks.
class LoggingListener : public Voro::ButtonListener {
 public:
  void ButtonPressCount(int id, int clicks) override {
    log.push_back("press(" + std::to_string(id) + "," + std::to_string(clicks) + ")");
  }
  void ButtonDepress(int id) override { log.push_back("depress(" + std::to_string(id) + ")"); }
  void ButtonDownTick(int) override { ++ticks; }
  std::vector<std::string> log;
  int ticks = 0;
};

// A button at (100, 100, 80, 30) under the manager.
class ButtonInput : public ::testing::Test {
 protected:
  ButtonInput() {
    button.Resize(100, 100, 80, 30);
    app.manager().AddWidget(&button);
  }
  // The destructor body runs while `app` and `button` are both still alive, so the manager drops
  // its pointer before the button is destroyed.
  ~ButtonInput() override { app.manager().RemoveWidget(&button); }

  test::RecordingApp app;
  LoggingListener listener;
  ButtonWidget button{7, &listener};
};

// A press is reported on mouse-down. A release is reported only when the mouse goes up over the
// button, so a drag off the button ends with no release.
TEST_F(ButtonInput, ReleaseOverTheButtonIsItsClickButReleaseElsewhereIsNot) {
  app.manager().OnMouseMove(110, 110);
  app.manager().OnMouseDown(110, 110, 1);
  app.manager().OnMouseUp(110, 110, 1);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"press(7,1)", "depress(7)"}));

  listener.log.clear();
  app.manager().OnMouseDown(110, 110, 1);
  app.manager().OnMouseMove(400, 400);  // a drag off the button
  app.manager().OnMouseUp(400, 400, 1);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"press(7,1)"}));
}

// The button ticks once per frame while it is held and the mouse is over it. Moving off pauses the
// ticks, and coming back resumes them. The final mouse-up leaves nothing held.
TEST_F(ButtonInput, HeldButtonTicksOnlyWhileTheMouseIsOnIt) {
  app.manager().OnMouseMove(110, 110);
  app.manager().OnMouseDown(110, 110, 1);
  for (int i = 0; i < 30; ++i) app.manager().UpdateFrame();
  EXPECT_EQ(listener.ticks, 30);
  app.manager().OnMouseMove(400, 400);
  for (int i = 0; i < 10; ++i) app.manager().UpdateFrame();
  EXPECT_EQ(listener.ticks, 30);
  app.manager().OnMouseMove(110, 110);
  app.manager().UpdateFrame();
  EXPECT_EQ(listener.ticks, 31);
  app.manager().OnMouseUp(110, 110, 1);
}

// While hovered, `overAlpha` rises by `fadeInSpeed` each frame and stops at 1: 0.25, 0.5, 0.75, 1,
// 1.
TEST_F(ButtonInput, HighlightFadesInWhileHoveredAndOutFromFullAfterLeaving) {
  button.fadeInSpeed = 0.25;
  button.fadeOutSpeed = 0.25;
  app.manager().OnMouseMove(110, 110);
  std::vector<double> levels;
  for (int i = 0; i < 5; ++i) {
    app.manager().UpdateFrame();
    levels.push_back(button.overAlpha);
  }
  EXPECT_EQ(levels, (std::vector<double>{0.25, 0.5, 0.75, 1, 1}));

  // Without a fade in, a highlight left at 0 still fades out from full.
  button.fadeInSpeed = 0;
  // With no fade-in, the highlight stays at 0. Leaving the button still raises it to 1, and it
  // then falls by `fadeOutSpeed` each frame.
  button.overAlpha = 0;
  app.manager().OnMouseMove(400, 400);
  EXPECT_EQ(button.overAlpha, 1);
  levels.clear();
  for (int i = 0; i < 5; ++i) {
    app.manager().UpdateFrame();
    levels.push_back(button.overAlpha);
  }
  EXPECT_EQ(levels, (std::vector<double>{0.75, 0.5, 0.25, 0, 0}));
}

// With the fade-out speed as constructed, leaving the button clears the highlight at once, without
// waiting for a frame.
TEST_F(ButtonInput, NoFadeOutDropsTheHighlightAtOnce) {
  button.fadeInSpeed = 0.5;
  app.manager().OnMouseMove(110, 110);
  app.manager().UpdateFrame();
  EXPECT_EQ(button.overAlpha, 0.5);
  app.manager().OnMouseMove(400, 400);
  EXPECT_EQ(button.overAlpha, 0);
}

// Buttons drawn through OpenGL and read back.
class ButtonDrawing : public test::GLWindowTest {
 protected:
  void SetUp() override {
    GLWindowTest::SetUp();
    // Clears to black so any pixel the button does not draw reads as black.
    clear(0, 0, 0);
  }

  // Draws the button at (20, 20) as the widget tree would.
  void draw(ButtonWidget& button) {
    Voro::Graphics g;
    g.Translate(20, 20);
    button.Draw(&g);
  }
};

// Element 32 is the start of row 4, so rows 0 to 3 are red and rows 4 to 7 are green. The button
// is 4 rows tall and covers y 20 to 23. Pixel (21, 25) lies below it and must stay black.
TEST_F(ButtonDrawing, StatesCutFromOneImageDrawTheirOwnPart) {
  // Top half red (normal), bottom half green (over).
  std::vector<uint32_t> pixels(8 * 8, kRed);
  std::fill(pixels.begin() + 32, pixels.end(), kGreen);
  auto strip = test::unfilteredImage(8, 8, pixels);
  ButtonWidget button(1, nullptr);
  button.Resize(0, 0, 8, 4);
  button.normalImage = strip.get();
  button.normalRect = Rect(0, 0, 8, 4);
  button.overRect = Rect(0, 4, 8, 4);

  draw(button);
  EXPECT_EQ(pixel(21, 21), kRed);
  EXPECT_EQ(pixel(21, 25), rgba(0, 0, 0));  // only the part, not the whole image

  button.isOver = true;
  draw(button);
  EXPECT_EQ(pixel(21, 21), kGreen);
}

// An inverted button draws its dark edge at the top left until it is both down and over, and then
// draws its light edge there.
TEST_F(ButtonDrawing, InvertedButtonShowsThePressedBevelUntilPressed) {
  ButtonWidget button(1, nullptr);
  button.Resize(0, 0, 20, 10);
  button.SetColor(ButtonWidget::COLOR_DARK_EDGE, Voro::Color(0, 0, 255));
  button.SetColor(ButtonWidget::COLOR_LIGHT_EDGE, Voro::Color(255, 0, 0));
  button.inverted = true;
  draw(button);
  EXPECT_EQ(pixel(20, 20), kBlue);  // the dark edge top left: pressed
  button.isDown = button.isOver = true;
  draw(button);
  EXPECT_EQ(pixel(20, 20), kRed);  // the light edge top left: raised
}

struct ArrowCase {
  int id;
  bool pressed;
  // The tip (one pixel) and the base's left end (seven pixels wide), button at (20, 20).
  int tipX, tipY, baseX, baseY;
};

class ScrollArrowDrawing : public ButtonDrawing, public ::testing::WithParamInterface<ArrowCase> {};

// Worked example from the strip formula. For the up arrow, i = 0 gives the tip at x 7 and y 6,
// which is (27, 26) after the offset. i = 3 gives the base at x 4 with width 7 and y 9, which is
// (24, 29). Pressing sets s to 1, shifting the arrow one pixel right and one pixel down.
TEST_P(ScrollArrowDrawing, ArrowPointsByIdAndMovesWhenPressed) {
  const ArrowCase c = GetParam();
  Voro::ScrollbuttonWidget arrow(c.id, nullptr, 0);
  arrow.Resize(0, 0, 16, 16);
  arrow.isDown = arrow.isOver = c.pressed;
  draw(arrow);
  EXPECT_EQ(pixel(c.tipX, c.tipY), rgba(0, 0, 0));
  EXPECT_EQ(pixel(c.tipX - 1, c.tipY), rgba(212, 212, 212));
  EXPECT_EQ(pixel(c.baseX, c.baseY), rgba(0, 0, 0));
  EXPECT_EQ(pixel(c.baseX + 6, c.baseY), rgba(0, 0, 0));
  EXPECT_EQ(pixel(c.baseX - 1, c.baseY), rgba(212, 212, 212));
}

// Vertical 16 x 16: the strips are (7 - i + s, y, 2i + 1, 1).
INSTANTIATE_TEST_SUITE_P(
    UpAndDown, ScrollArrowDrawing,
    ::testing::Values(ArrowCase{0, false, 27, 26, 24, 29},   // up: tip at y 6
                      ArrowCase{1, false, 27, 29, 24, 26},   // down: tip at y 9
                      ArrowCase{1, true, 28, 30, 25, 27}),  // pressed: one right, one down
    [](const ::testing::TestParamInfo<ArrowCase>& info) {
      // Names the cases UpRaised, DownRaised and DownPressed.
      return std::string(info.param.id == 0 ? "Up" : "Down") +
             (info.param.pressed ? "Pressed" : "Raised");
    });

}  // namespace
