/*
 * These tests cover the game's own widgets: the fading button, the cursor widget, the name entry
 * and the list. The button and cursor are checked by counting updates against alpha, and the entry
 * by sending keys through the recording app's widget manager. The cursor redraw is checked frame
 * by frame against a recording graphics context and a widget log. The drawing tests render into an
 * OpenGL window and read pixels back, beside the recording font's calls.
 */
#include "game/shell/GameWidgets.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/GameGlobals.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/RecordingApp.h"
#include "tests/support/RecordingGameFont.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/RecordingWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using test::rgba;

// After 90 updates alpha is still above 0.05, and by 110 it is exactly 0, so the fade ends between
// those counts, clamps at zero and clears fading.
TEST(CMyButton, AFadingButtonReachesZeroAfterAboutOneSecondAndStays) {
  CMyButton button(1, nullptr);
  button.fading = true;
  for (int i = 0; i < 90; ++i) button.Update();
  EXPECT_GT(button.alpha, 0.05f);
  for (int i = 0; i < 20; ++i) button.Update();
  EXPECT_EQ(button.alpha, 0.0f);
  EXPECT_FALSE(button.fading);
}

// After 40 updates the chosen cursor's alpha is 1. One update after a switch moves each image by
// 0.03: the old one from 1 to 0.97, the new one from 0 to 0.03. Image 0, never chosen, stays 0.
TEST(CMouseWidget, TheNewCursorFadesInWhileTheOldOneFadesOut) {
  test::RecordingApp app;
  CMouseWidget cursor;
  EXPECT_FALSE(cursor.mouseVisible);  // clicks pass through it
  app.SetCursor(9);
  for (int i = 0; i < 40; ++i) cursor.Update();
  EXPECT_EQ(cursor.alphas[9], 1.0f);
  app.SetCursor(12);
  cursor.Update();
  EXPECT_NEAR(cursor.alphas[9], 0.97f, 1e-5);
  EXPECT_NEAR(cursor.alphas[12], 0.03f, 1e-5);
  EXPECT_EQ(cursor.alphas[0], 0.0f);
}

// Once custom cursors are turned off, 40 updates bring every alpha, including the shown cursor's,
// to 0.
TEST(CMouseWidget, WithCustomCursorsOffEveryImageFadesOut) {
  test::RecordingApp app;
  CMouseWidget cursor;
  app.SetCursor(0);
  for (int i = 0; i < 40; ++i) cursor.Update();
  app.customCursorsEnabled = false;
  for (int i = 0; i < 40; ++i) cursor.Update();
  for (float alpha : cursor.alphas) EXPECT_EQ(alpha, 0.0f);
}

// A still cursor over a still screen draws nothing; it is drawn again, centred on the
// mouse, when it moves (with the screen beneath it) and when the screen beneath is drawn.
TEST(CMouseWidget, TheCursorIsDrawnCentredOnTheMouseWheneverItOrTheScreenBeneathChanges) {
  test::RecordingApp app;
  Voro::VoroImage image;
  // The cursor image is 20 x 10, so centring on the mouse puts its left edge at mouseX - 10 and
  // its top at 50 - 5 = 45.
  image.SetBits(std::vector<uint32_t>(20 * 10, 0xFFFFFFFF).data(), 20, 10);
  app.SetCursorImage(3, &image);
  app.SetCursor(3);
  test::WidgetLog log;
  test::RecordingWidget scene(&log, "scene", 0, 0, 1024, 768);
  CMouseWidget cursor;
  cursor.Resize(0, 0, 1024, 768);
  app.manager().AddWidget(&cursor);
  app.manager().AddWidget(&scene);  // added later, yet beneath the cursor
  for (int i = 0; i < 40; ++i) cursor.Update();  // faded in
  // The log is never cleared, so sceneDraws counts up. Frame 1 draws the scene and the cursor at
  // 90. Frame 2 changes nothing and draws nothing. Frame 3 moves the mouse, so both are drawn
  // again with the cursor at 190. In frame 4 the scene is marked dirty, and the cursor is redrawn
  // over it at 190.
  const struct {
    int mouseX;
    bool sceneChanges;
    int cursorLeft;  // -1: nothing drawn
    size_t sceneDraws;
  } frames[] = {{100, false, 90, 1}, {100, false, -1, 1}, {200, false, 190, 2}, {200, true, 190, 3}};
  MouseY = 50;
  for (const auto& frame : frames) {
    // The trace labels any failure with the frame's index.
    SCOPED_TRACE(&frame - frames);
    MouseX = frame.mouseX;
    if (frame.sceneChanges) scene.MarkDirty();
    cursor.Update();
    test::RecordingGraphics g;
    app.manager().DrawScreen(&g);
    const auto images = g.images();
    const auto sceneDraws = std::count(log.begin(), log.end(), "scene:draw");
    EXPECT_EQ(static_cast<size_t>(sceneDraws), frame.sceneDraws);
    if (frame.cursorLeft < 0) {
      EXPECT_TRUE(images.empty());
      continue;
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].left(), frame.cursorLeft);
    EXPECT_EQ(images[0].top(), 45);
  }
  // The widgets, the image pointer into this test's local image, and the global mouse position are
  // all cleared so later tests start clean.
  app.manager().RemoveWidget(&scene);
  app.manager().RemoveWidget(&cursor);
  app.SetCursorImage(3, nullptr);
  MouseX = MouseY = 0;
}

// The name entry: no VoroFont, a game font of 10 pixels per character without "#".
class NameEntry : public ::testing::Test {
 protected:
  NameEntry() {
    field.gameFont = &font;
    field.Resize(0, 0, 58, 30);  // 50 pixels for text
    app.manager().AddWidget(&field);
    app.manager().SetFocus(&field);
  }
  ~NameEntry() override { app.manager().RemoveWidget(&field); }

  test::RecordingApp app;
  test::RecordingGameFont font{10, 20, 16, L"#"};
  Voro::EditListener listener;
  CMyEditWidget field{1, &listener};
};

// The "#" is dropped because the font cannot draw it. The view then scrolls so the caret stays
// within 50 pixels: fewer than 5 characters lie between the first visible one and the caret.
TEST_F(NameEntry, ANameCanBeTypedAndScrollsInTheGameFont) {
  for (wchar_t c : std::wstring(L"Ma#rgarethe")) app.manager().OnKeyChar(c);
  EXPECT_EQ(field.text, L"Margarethe");  // the font has no "#"
  EXPECT_GT(field.firstVisible, 0);       // ten characters do not fit 50 pixels
  EXPECT_LT(10 * (field.cursor - field.firstVisible), 50);
}

TEST_F(NameEntry, TheTextIsDrawnOnItsBaselineWithoutAFrame) {
  for (wchar_t c : std::wstring(L"Ann")) app.manager().OnKeyChar(c);
  Voro::Graphics g;
  field.Draw(&g);
  ASSERT_FALSE(font.drawn.empty());
  EXPECT_EQ(font.drawn[0].text, L"Ann");
  EXPECT_EQ(font.drawn[0].x, 4);
  // The line is centred in the 30-pixel field, (30 - 20) / 2 = 5, and drawn on the ascent below
  // that: 5 + 16 = 21.
  EXPECT_EQ(font.drawn[0].y, (30 - 20) / 2 + 16);
}

// Game widgets drawn through OpenGL and read back.
class GameWidgetDrawing : public test::GLWindowTest {
 protected:
  // The context is translated to the widget's position before it draws.
  void draw(Voro::Widget& widget) {
    Voro::Graphics g;
    g.Translate(widget.x, widget.y);
    widget.Draw(&g);
  }
};

// Half-alpha white over black leaves the low byte near 127, so 120 to 135 is accepted. Pressed,
// the image moves one pixel in and is drawn opaque, so (10, 10) stays black.
TEST_F(GameWidgetDrawing, AlphaFadesTheRaisedLookButNotThePressedOne) {
  auto white = test::unfilteredImage(20, 10, rgba(255, 255, 255));
  CMyButton button(1, nullptr);
  button.Resize(10, 10, 20, 10);
  button.normalImage = white.get();
  button.alpha = 0.5f;
  draw(button);
  const uint32_t half = pixel(15, 15);
  EXPECT_GE(half & 0xFF, 120u);
  EXPECT_LE(half & 0xFF, 135u);
  clear(0, 0, 0);
  button.isDown = button.isOver = true;  // pressed: the normal image one pixel in, opaque
  draw(button);
  EXPECT_EQ(pixel(15, 15), rgba(255, 255, 255));
  EXPECT_EQ(pixel(10, 10), rgba(0, 0, 0));
}

TEST_F(GameWidgetDrawing, ALabelNeedsALabelFontAndGlowsAdditivelyWhileHovered) {
  test::RecordingGameFont font(10, 20, 16);
  CMyButton button(1, nullptr);
  button.Resize(0, 0, 100, 40);
  auto white = test::unfilteredImage(100, 40, rgba(255, 255, 255));
  button.normalImage = white.get();
  button.label = L"Play";
  draw(button);  // no label font: images only
  button.SetLabelFont(&font);
  button.glow = true;
  draw(button);
  button.isOver = true;
  draw(button);
  // The draw without a label font adds nothing. The glowing draw adds one normal pass. The hovered
  // draw adds a normal pass and an additive one (drawMode 1), so there are three in all.
  ASSERT_EQ(font.drawn.size(), 3u);
  EXPECT_EQ(font.drawn[0].drawMode, 0);
  EXPECT_EQ(font.drawn[1].drawMode, 0);
  EXPECT_EQ(font.drawn[2].drawMode, 1);
  EXPECT_EQ(font.drawn[0].x, 30);  // (100 - 40) / 2
  // "Play" is 40 pixels wide, so x = (100 - 40) / 2 = 30. With integer division, y = (16 + 40 - 2
  // - 1) / 2 = 26.
  EXPECT_EQ(font.drawn[0].y, (16 + 40 - 16 / 6 - 1) / 2);
}

// The item height comes from the font's 20-pixel height. Rows start 4 pixels inside the list, and
// the selected second row is boxed in the COLOR_SELECT colour with no background fill beneath the
// others.
TEST_F(GameWidgetDrawing, AListWithoutSelectionImageBoxesTheSelectionInColourFour) {
  test::RecordingGameFont font(10, 20, 16);
  CMyListWidget list(1, &font, nullptr);
  EXPECT_EQ(list.GetItemHeight(), 20);
  for (const wchar_t* row : {L"one", L"two", L"three"}) list.AddLine(row, false);
  list.Resize(10, 10, 100, 68);
  list.SetSelect(1);
  list.SetColor(Voro::ListWidget::COLOR_SELECT, Voro::Color(0, 0, 255));
  draw(list);
  EXPECT_EQ(pixel(60, 10 + 4 + 20 + 5), rgba(0, 0, 255));  // the second row's box
  EXPECT_EQ(pixel(60, 10 + 4 + 5), rgba(0, 0, 0));         // no background fill
  ASSERT_EQ(font.drawn.size(), 3u);
  EXPECT_EQ(font.drawn[1].y, 4 + 20 + 16);  // on the row's baseline
}

}  // namespace
