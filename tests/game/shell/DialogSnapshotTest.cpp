// The snapshot drawn for real over OpenGL and read back: its size at a point of the
// transition, and a redraw that does not pile up over the last one.
#include "game/shell/DialogSnapshot.h"

#include "framework/graphics/Graphics.h"
#include "tests/support/GLWindowTest.h"

#include <gtest/gtest.h>

namespace {

class DialogSnapshotDrawing : public test::GLWindowTest {
 protected:
  // A dialog of 100 x 60 at (100, 80) on the screen.
  static constexpr int kLeft = 100, kTop = 80, kWidth = 100, kHeight = 60;

  void drawTransition(float time) {
    Voro::Graphics screen;
    screen.Translate(kLeft, kTop);
    snapshot.DrawTransition(&screen, time, false, kWidth, kHeight);
  }
  // The screen is cleared first: a clear while the target is still bound would clear it.
  void render(const Voro::Color& color) {
    clear(0, 0, 0);
    Voro::Graphics* g = snapshot.BeginRender();
    ASSERT_NE(g, nullptr);
    g->SetColor(color);
    g->FillRect(0, 0, kWidth, kHeight);
  }
  int green(int x, int y) { return int((pixel(x, y) >> 8) & 0xFF); }

  DialogSnapshot snapshot;
};

TEST_F(DialogSnapshotDrawing, HalfwayThroughTheOpeningTheSnapshotIsHalfSizeAboutTheCentre) {
  snapshot.Retake(kWidth, kHeight);
  render(Voro::Color(0, 255, 0));
  drawTransition(0.2f);
  const int centreX = kLeft + kWidth / 2, centreY = kTop + kHeight / 2;
  EXPECT_NEAR(green(centreX, centreY), 128, 3);
  EXPECT_GT(green(centreX - 23, centreY - 13), 100);
  EXPECT_GT(green(centreX + 23, centreY + 13), 100);
  EXPECT_EQ(green(centreX - 27, centreY), 0);
  EXPECT_EQ(green(centreX + 27, centreY), 0);
  EXPECT_EQ(green(centreX, centreY - 17), 0);
  EXPECT_EQ(green(centreX, centreY + 17), 0);
}

TEST_F(DialogSnapshotDrawing, ARedrawStartsFromAnEmptyPicture) {
  snapshot.Retake(kWidth, kHeight);
  render(Voro::Color(0, 255, 0, 128));
  drawTransition(0.4f);
  const int once = green(kLeft + 50, kTop + 30);
  EXPECT_GT(once, 20);
  EXPECT_LT(once, 200);
  for (int round = 1; round < 3; ++round) {
    render(Voro::Color(0, 255, 0, 128));
    drawTransition(0.4f);
    EXPECT_NEAR(green(kLeft + 50, kTop + 30), once, 2) << round;
  }
}

}  // namespace
