/*
 * Checks KGraphicGL's texture sizing and blend state without drawing. The other tests draw into a
 * GLWindowTest window and read the pixels back: flipped and zero-strength blits, a picture split
 * into tiles, render targets and their stack, and KBatchGL flushing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/KBatchGL.h"
#include "engine/KGraphicGL.h"
#include "tests/support/GLWindowTest.h"

namespace {

// Each expected side is the smallest power of two that is at least both the size and the second
// argument: 100 gives 128, and 300 with 64 gives 512.
TEST(KGraphicGLSizes, TextureSidesArePowersOfTwo) {
  EXPECT_EQ(KGraphicGL::textureSide(100, 1), 128);
  EXPECT_EQ(KGraphicGL::textureSide(30, 1), 32);
  EXPECT_EQ(KGraphicGL::textureSide(30, 64), 64);
  EXPECT_EQ(KGraphicGL::textureSide(300, 64), 512);
}

TEST(KGraphicGLState, AlphaModesAndBlendCodes) {
  KGraphicGL picture;
  picture.setAlphaMode(2);
  EXPECT_EQ(picture.getBlendSource(), 1);            // GL_ONE
  EXPECT_EQ(picture.getBlendDestination(), 0x0303);  // GL_ONE_MINUS_SRC_ALPHA
  picture.setAlphaMode(9);
  EXPECT_EQ(picture.getBlendSource(), 1) << "unknown modes change nothing";
  picture.setBlendFactors(42, 77);
  EXPECT_EQ(picture.getBlendSource(), 0x0302);  // unknown source: source alpha
  EXPECT_EQ(picture.getBlendDestination(), 1);  // unknown destination: one
  picture.setBlitColor(2, 1, 1, 1);
  EXPECT_FALSE(picture.hasBlitColour()) << "channels are limited to 1";
  picture.setBlitColor(1, 0.5f, 1, 1);
  EXPECT_TRUE(picture.hasBlitColour());
}

class KGraphicGLDraw : public test::GLWindowTest {
 protected:
  // A picture whose pixels are made by a function of (x, y).
  template <class F>
  std::unique_ptr<KGraphicGL> makePicture(int w, int h, F colour, bool alpha = false,
                                          bool tiled = false) {
    // When arrays grows, its inner vectors are moved and keep their buffers, so every pointer
    // handed to makePictureFromArray stays valid until the fixture ends.
    arrays.emplace_back(size_t(w) * size_t(h));
    std::vector<uint32_t>& data = arrays.back();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) data[size_t(y * w + x)] = colour(x, y);
    auto picture = std::make_unique<KGraphicGL>();
    EXPECT_TRUE(picture->makePictureFromArray(data.data(), w, h, true, alpha, tiled, nullptr));
    return picture;
  }
  std::vector<std::vector<uint32_t>> arrays;
};

// The left half is red and the right half blue. Drawn mirrored at (10,10), column 10 shows source
// column 3 (blue) and column 13 shows source column 0 (red), while column 14 lies outside the
// rectangle.
TEST_F(KGraphicGLDraw, FlippedBlitMirrorsInPlace) {
  auto picture = makePicture(
      4, 2, [](int x, int) { return x < 2 ? test::rgba(255, 0, 0) : test::rgba(0, 0, 255); });
  picture->blitRect(0, 0, 4, 2, 10, 10, true, false);
  EXPECT_EQ(pixel(10, 10), test::rgba(0, 0, 255));
  EXPECT_EQ(pixel(13, 11), test::rgba(255, 0, 0));
  EXPECT_EQ(pixel(14, 10), test::rgba(0, 0, 0)) << "the destination rectangle is the same";
}

TEST_F(KGraphicGLDraw, ZeroZoomOrAlphaDrawsNothing) {
  auto picture = makePicture(8, 8, [](int, int) { return test::rgba(255, 255, 255); });
  picture->blitAlphaRectFx(0, 0, 8, 8, 5, 5, 0, 0, 1, false, false, 0, 0);
  picture->blitAlphaRectFx(0, 0, 8, 8, 5, 5, 0, 1, 0, false, false, 0, 0);
  // (8,8) lies inside the 8 x 8 square drawn at (5,5), so it stays black only if neither call
  // drew.
  EXPECT_EQ(pixel(8, 8), test::rgba(0, 0, 0));
  picture->blitAlphaRectFx(0, 0, 8, 8, 5, 5, 90, 1, 1, false, false, 0, 0);
  EXPECT_EQ(pixel(8, 8), test::rgba(255, 255, 255));
}

TEST_F(KGraphicGLDraw, TiledBlitEqualsTheUntiledPicture) {
  gameWidth = 800;
  gameHeight = 600;
  // TearDown and SetUp rebuild the window at 800 x 600, so the whole picture fits on screen.
  TearDown();
  SetUp();
  // Red and green hold the low bytes, and blue holds the 256-pixel block: x 799 and y 599 give 3 x
  // 60 + 2 x 20 = 220, so no two pixels share a colour.
  auto colour = [](int x, int y) {
    return test::rgba(x & 255, y & 255, (x / 256) * 60 + (y / 256) * 20);
  };
  auto tiled = makePicture(800, 600, colour, false, true);
  ASSERT_TRUE(tiled->isTiled());
  EXPECT_EQ(tiled->getTextureCount(), 2);
  tiled->blitRect(0, 0, 800, 600, 0, 0, false, false);
  std::vector<uint32_t> drawn = pixels();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      ASSERT_EQ(drawn[size_t(y * 800 + x)], colour(x, y)) << x << "," << y;
  clear(0, 0, 0);
  tiled->blitArbitraryQuad(0, 0, 800, 0, 800, 600, 0, 600, 0, 0, 800, 0, 800, 600, 0, 600);
  std::vector<uint32_t> quad = pixels();
  int differing = 0;
  for (size_t i = 0; i < quad.size(); ++i) differing += quad[i] != drawn[i];
  EXPECT_LT(differing, 800 * 4) << "only rounding at triangle seams may differ";
}

TEST_F(KGraphicGLDraw, RenderTargetIsUprightAndClearedAtBegin) {
  auto marker = makePicture(
      4, 4, [](int, int y) { return y < 2 ? test::rgba(255, 0, 0) : test::rgba(0, 255, 0); });
  KGraphicGL target;
  ASSERT_TRUE(target.makeRenderTarget(64, 32, 0, true, false));
  EXPECT_EQ(target.getWidth(), 64);
  target.beginRenderToTarget();
  marker->blitRect(0, 0, 4, 4, 0, 0, false, false);
  target.endRenderToTarget();
  target.blitAlphaRect(0, 0, 64, 32, 20, 20, false, false);
  EXPECT_EQ(pixel(20, 20), test::rgba(255, 0, 0)) << "the top row stays on top";
  EXPECT_EQ(pixel(20, 23), test::rgba(0, 255, 0));
  // The 64 x 32 target covers x 20 to 83 and y 20 to 51, so (40,40) lies inside it but outside the
  // 4 x 4 marker.
  EXPECT_EQ(pixel(40, 40), test::rgba(0, 0, 0)) << "cleared to transparent";
}

TEST_F(KGraphicGLDraw, NestedTargetsKeepTheInnermostFour) {
  KGraphicGL targets[5];
  for (KGraphicGL& t : targets) {
    ASSERT_TRUE(t.makeRenderTarget(16, 16, 0, true, false));
    t.beginRenderToTarget();
  }
  // Five targets were begun, yet slots 0 to 3 hold targets 4 down to 1, the latest in slot 0.
  EXPECT_EQ(RenderTargetStack[0], &targets[4]);
  EXPECT_EQ(RenderTargetStack[3], &targets[1]);
  for (int i = 4; i >= 1; --i) targets[i].endRenderToTarget();
  EXPECT_EQ(RenderTargetStack[0], nullptr);
}

TEST_F(KGraphicGLDraw, BatchFlushesWhenFullOrWhenTheKindChanges) {
  auto picture = makePicture(4, 4, [](int, int) { return test::rgba(255, 255, 255); });
  KBatchGL batch;
  ASSERT_TRUE(batch.allocateBuffer(8, 1));
  batch.beginBatch(picture.get());
  for (int i = 0; i < 3; ++i) batch.blitRect(0, 0, 4, 4, float(i * 5), 0, false, false);
  EXPECT_EQ(batch.drawCalls(), 1) << "the third quad found the batch full";
  batch.drawTriangle(0, 0, 4, 0, 0, 4, 1, 0, 0, 1);
  EXPECT_EQ(batch.drawCalls(), 2) << "a triangle after quads draws the quads first";
  batch.endBatch();
  EXPECT_EQ(batch.drawCalls(), 3);
  // Quad i is drawn at x = 5i, so (11,1) falls in the third quad, which only endBatch's flush
  // draws.
  EXPECT_EQ(pixel(11, 1), test::rgba(255, 255, 255));

  KBatchGL tiny;
  ASSERT_TRUE(tiny.allocateBuffer(2, 1));
  tiny.beginBatch(picture.get());
  tiny.blitRect(0, 0, 4, 4, 0, 0, false, false);  // cannot fit even an empty batch
  tiny.endBatch();
  EXPECT_EQ(tiny.drawCalls(), 0);
}

}  // namespace
