// Graphics drawing for real through the OpenGL back end, checked on the pixels read back.
#include "framework/graphics/Graphics.h"

#include "engine/KGraphic.h"
#include "framework/graphics/VoroImage.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/GraphicsChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::rgba;
using Voro::Color;
using Voro::Graphics;
using Voro::Rect;
using Voro::VoroImage;

using namespace test::colours;

// GLWindowTest supplies the window, clear() and pixel(x, y), which reads back the drawn
// framebuffer; pixels nobody drew read kBlack.
class GraphicsDrawing : public test::GLWindowTest {};

TEST_F(GraphicsDrawing, ImageCoversExactlyItsTranslatedPixels) {
  std::vector<uint32_t> pixels(16, kGreen);
  pixels[0] = kRed;
  // The red and blue corners mark the image's first and last pixel: translation 5 plus position
  // 10, 20 puts them at 15, 25 and 18, 28, and 19 or 29 is one past the edge.
  pixels[15] = kBlue;
  auto picture = test::unfilteredImage(4, 4, pixels);
  Graphics g;
  g.Translate(5, 5);
  g.DrawImage(picture.get(), 10, 20);
  EXPECT_EQ(pixel(15, 25), kRed);
  EXPECT_EQ(pixel(16, 26), kGreen);
  EXPECT_EQ(pixel(18, 28), kBlue);
  EXPECT_EQ(pixel(14, 25), kBlack);
  EXPECT_EQ(pixel(19, 28), kBlack);
  EXPECT_EQ(pixel(18, 29), kBlack);
}

// Pictures of odd size are placed by their centre at a half pixel: they still cover exactly
// the pixels from their top-left corner on, as a strip's one-pixel middle repeated shows.
TEST_F(GraphicsDrawing, PicturesOfOddSizeCoverExactlyTheirPixels) {
  for (int width : {1, 3}) {
    clear(0, 0, 0);
    auto picture = test::unfilteredImage(width, 3, std::vector<uint32_t>(size_t(width) * 3, kRed));
    Graphics g;
    // width 1 draws 9 copies and width 3 draws 3, so both cover x 10 to 18, and end = 19 must stay
    // black.
    const int count = 9 / width, end = 10 + count * width;
    for (int i = 0; i < count; ++i) g.DrawImage(picture.get(), 10 + i * width, 7);
    for (int x = 10; x < end; ++x) {
      EXPECT_EQ(pixel(x, 7), kRed) << "width " << width << " at " << x;
      EXPECT_EQ(pixel(x, 9), kRed) << "width " << width << " at " << x;
    }
    EXPECT_EQ(pixel(9, 8), kBlack) << "width " << width;
    EXPECT_EQ(pixel(end, 8), kBlack) << "width " << width;
    EXPECT_EQ(pixel(12, 6), kBlack) << "width " << width;
    EXPECT_EQ(pixel(12, 10), kBlack) << "width " << width;
  }
}

TEST_F(GraphicsDrawing, ClipRectangleCutsFillsAndLines) {
  Graphics g;
  g.SetColor(Color(255, 255, 255));
  // The clip covers x 10 to 29 and y 10 to 14.
  g.SetClipRect(10, 10, 20, 5);
  g.FillRect(0, 0, 100, 100);
  g.SetColor(Color(255, 0, 0));
  g.ClearClipRect();
  // After ClearClipRect, ClipRect leaves only x 40 to 44 for the line at y 50.
  g.ClipRect(40, 40, 5, 100);
  g.DrawLine(0, 50, 100, 50);
  EXPECT_EQ(pixel(10, 10), kWhite);
  EXPECT_EQ(pixel(29, 14), kWhite);
  EXPECT_EQ(pixel(30, 14), kBlack);
  EXPECT_EQ(pixel(29, 15), kBlack);
  EXPECT_EQ(pixel(9, 12), kBlack);
  EXPECT_EQ(pixel(42, 50), kRed);
  EXPECT_EQ(pixel(39, 50), kBlack);
  EXPECT_EQ(pixel(45, 50), kBlack);
}

TEST_F(GraphicsDrawing, RotatedImageTurnsCounterClockwiseAboutItsCentre) {
  // Left half red, right half blue; turned by 90 degrees the right half points up.
  auto picture = test::unfilteredImage(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
  Graphics g;
  g.DrawImageRotated(picture.get(), 20, 20, 90, nullptr);
  EXPECT_EQ(pixel(21, 19), kBlue);
  EXPECT_EQ(pixel(22, 20), kBlue);
  EXPECT_EQ(pixel(21, 22), kRed);
  EXPECT_EQ(pixel(22, 22), kRed);
  EXPECT_EQ(pixel(20, 21), kBlack);
  EXPECT_EQ(pixel(21, 18), kBlack);
}

TEST_F(GraphicsDrawing, NinePartBoxStretchesEdgesAndMiddleButNotCorners) {
  // One pixel a part: a third of 3 x 3.
  const uint32_t grey = rgba(128, 128, 128), yellow = rgba(255, 255, 0);
  auto picture = test::unfilteredImage(3, 3, {kRed, grey, kGreen, grey, yellow, grey, kBlue, grey, kWhite});
  Graphics g;
  // With smoothing off, stretched parts keep their exact colours rather than blending at the
  // seams.
  g.SetSmoothing(false);
  // The 30 x 20 destination keeps the one-pixel corners, stretches the edges and fills the middle
  // with yellow, as at 25, 20.
  g.DrawImageBox(Rect(0, 0, 3, 3), Rect(10, 10, 30, 20), picture.get());
  EXPECT_EQ(pixel(10, 10), kRed);
  EXPECT_EQ(pixel(11, 10), grey);
  EXPECT_EQ(pixel(38, 10), grey);
  EXPECT_EQ(pixel(39, 10), kGreen);
  EXPECT_EQ(pixel(25, 20), yellow);
  EXPECT_EQ(pixel(10, 29), kBlue);
  EXPECT_EQ(pixel(39, 29), kWhite);
  EXPECT_EQ(pixel(40, 29), kBlack);
}

TEST_F(GraphicsDrawing, PictureDrawnIntoATargetImageShowsOnTheScreen) {
  VoroImage target;
  target.Create(16, 16);
  ASSERT_NE(target.GetPicture(), nullptr);
  // The test is skipped where the picture cannot become a render target.
  if (!target.GetPicture()->makeRenderTarget(16, 16, 0, true, false))
    GTEST_SKIP() << "no render targets";
  {
    // Scoped so the image context ends before the screen draws; afterwards no render target may
    // stay active.
    Graphics onImage(&target);
    onImage.SetColor(Color(0, 255, 0));
    onImage.FillRect(2, 4, 8, 4);
  }
  Graphics onScreen;
  onScreen.DrawImage(&target, 50, 60);
  EXPECT_EQ(Voro::ActiveRenderTarget, nullptr);
  // Upright: the filled band is near the top of the image.
  EXPECT_EQ(pixel(52, 64), kGreen);
  EXPECT_EQ(pixel(59, 67), kGreen);
  EXPECT_EQ(pixel(51, 64), kBlack);
  EXPECT_EQ(pixel(52, 63), kBlack);
  EXPECT_EQ(pixel(52, 68), kBlack);
}

}  // namespace
