/*
 * Tests how KGraphicGL maps alpha modes and blend codes to OpenGL factors, and how it draws
 * pictures, render targets, batches, masks and colour-keyed or partly transparent images into a
 * test window. KGraphicGLDraw builds pictures from generated pixel arrays, keeps those arrays for
 * the fixture's life, and reads window pixels or texels back to compare. Subclasses of
 * KGraphicGLWithout name extensions the driver must appear to lack, so the same helpers can run
 * again on the narrower path. checkTextureSizes compares each texture's reported size and target
 * with what OpenGL itself reports for it. Each test starts from the state its fixture's SetUp
 * gives it, except that the tiled test rebuilds the window at 800 x 600 first.
 */
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/KPixelBuffer.h"
#include "tests/support/DrawingCases.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/ImageFixtures.h"

namespace {

// A plain TEST with no window fixture, so only the codes stored on the object are read. The
// numbers compared are the OpenGL enum values named beside them.
TEST(KGraphicGLState, AlphaModesAndBlendCodes) {
  KGraphicGL picture;
  picture.setAlphaMode(2);
  EXPECT_EQ(picture.getBlendSource(), 1);            // GL_ONE
  EXPECT_EQ(picture.getBlendDestination(), 0x0303);  // GL_ONE_MINUS_SRC_ALPHA
  picture.setAlphaMode(9);
  EXPECT_EQ(picture.getBlendSource(), 1) << "unknown modes change nothing";
  // Both codes lie outside the 0 to 10 range that AlphaModesAndBlendCodesReachOpenGL maps, so each
  // falls back on its own default. That test finds the same defaults for 11 and -1.
  picture.setBlendFactors(42, 77);
  EXPECT_EQ(picture.getBlendSource(), 0x0302);  // unknown source: source alpha
  EXPECT_EQ(picture.getBlendDestination(), 1);  // unknown destination: one
  // The red channel at 2 is out of range, so no blit colour is kept. The next call has every
  // channel in range and green at half, and it does count.
  picture.setBlitColor(2, 1, 1, 1);
  EXPECT_FALSE(picture.hasBlitColour()) << "channels are limited to 1";
  picture.setBlitColor(1, 0.5f, 1, 1);
  EXPECT_TRUE(picture.hasBlitColour());
}

using namespace test::colours;
using test::nearPixel;

// Each test gets a window from GLWindowTest. Pictures are built here from functions of (x, y), and
// results are read back with pixel() or pixels().
class KGraphicGLDraw : public test::GLWindowTest {
 protected:
  // A picture whose pixels are made by a function of (x, y).
  template <class F>
  std::unique_ptr<KGraphicGL> makePicture(int w, int h, F colour, bool alpha = false,
                                          bool tiled = false) {
    // The array is kept in `arrays` for as long as the fixture lives. A picture made from it can
    // therefore still reach its pixels later, as reloadPictureFromArray does in the colour key
    // test.
    arrays.emplace_back(size_t(w) * size_t(h));
    // This reference is used only before the next emplace_back, which may move the outer vector.
    std::vector<uint32_t>& data = arrays.back();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) data[size_t(y * w + x)] = colour(x, y);
    auto picture = std::make_unique<KGraphicGL>();
    EXPECT_TRUE(picture->makePictureFromArray(data.data(), w, h, true, alpha, tiled, nullptr));
    return picture;
  }
  // A red picture over blue through a green mask whose columns have alpha 255, 128 and 0;
  // each mask column covers two columns of the destination (10, 10)-(16, 12). The mask's
  // texture is 2D, the picture's may be a rectangle: each has its own divisors.
  void drawMaskedColumns(bool flipX, float maskLeft = 0) {
    auto picture = makePicture(6, 2, [](int, int) { return kRed; });
    const int alpha[3] = {255, 128, 0};
    // The mask is 3 x 3 against the picture's 6 x 2. Stretching three mask columns over six
    // destination columns gives each alpha two columns: 10 to 11, 12 to 13 and 14 to 15.
    auto mask = makePicture(
        3, 3, [&](int x, int) { return test::rgba(0, 255, 0, alpha[x]); }, true);
    clear(0, 0, 1);
    // The mask's source rectangle runs from x = maskLeft to 3. With maskLeft = 2 only the alpha-0
    // column is stretched over all six destination columns, so the whole destination stays blue.
    picture->blitRectWithMask(0, 0, 6, 2, mask.get(), maskLeft, 0, 3, 3, 10, 10, 16, 12, flipX,
                              false);
  }

  // An opaque picture's alpha bytes are not its alpha: blended at half strength it shows half
  // its colour even when those bytes are 0, whether the driver keeps four bytes a pixel or not.
  void expectOpaqueWhateverItsAlphaBytes() {
    // The pixels are red with alpha byte 0, but the picture is made without alpha (fifth argument
    // false).
    auto picture = makePicture(4, 4, [](int, int) { return test::rgba(255, 0, 0, 0); });
    clear(0, 0, 0);
    // Blit alpha 0.5 over black: 255 * 0.5 rounds to the 128 red expected at (21, 21), inside the
    // 4 x 4 drawn at (20, 20).
    picture->blitAlphaRectFx(0, 0, 4, 4, 20, 20, 0, 1, 0.5f, false, false, 0, 0);
    EXPECT_TRUE(nearPixel(pixel(21, 21), test::rgba(128, 0, 0)));
  }

  // A 1000 x 300 picture with alpha goes into a texture that held a larger white picture of
  // the same texture size. Every texel is read back: the picture's pixels as they are, each
  // fully transparent one with the colour of the pixel below it (above it on the last row)
  // and alpha 0, and nothing but zeros right of and below the picture, its edge column and
  // row included. No case makes a transparent pixel's vertical neighbours transparent.
  void expectTexelsOfATallPictureWithAlpha() {
    // The first upload of 1020 x 500 sizes the texture. The 1000 x 300 picture is smaller both
    // ways, so the second upload leaves texture space to its right and below it, which must not
    // keep the white.
    constexpr int kW = 1000, kH = 300;
    struct Case {
      const char* what;
      std::function<bool(int, int)> isClear;
    };
    const Case cases[] = {
        {"one in every row", [](int x, int y) { return x == y * 37 % kW; }},
        {"rows far apart, the rows between go in as they are",
         [](int x, int y) { return y % 40 == 39 && x == y * 37 % kW; }},
        {"the corners",
         [](int x, int y) { return (x == 0 || x == kW - 1) && (y == 0 || y == kH - 1); }},
        {"none", [](int, int) { return false; }},
    };
    // Alpha is 1 + y % 254, from 1 to 254. No row pixel is fully transparent or fully opaque, so
    // only the magenta pixels have alpha 0.
    auto rowColour = [](int y) {
      return test::rgba(y % 256, y * 7 % 256, 255 - y % 256, 1 + y % 254);
    };
    const uint32_t magenta = test::rgba(255, 0, 255, 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // A fresh white source is filled for each case, so any texel of the larger picture left
      // uncleared would read back white.
      std::vector<uint32_t> white(1020 * 500, kWhite), source(size_t(kW) * kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          source[size_t(y) * kW + size_t(x)] = c.isClear(x, y) ? magenta : rowColour(y);
      KGraphicGL picture;
      ASSERT_TRUE(
          picture.makePictureFromArray(white.data(), 1020, 500, true, true, false, nullptr));
      const int tw = int(picture.getTextureWidth()), th = int(picture.getTextureHeight());
      ASSERT_TRUE(picture.makePictureFromArray(source.data(), kW, kH, true, true, false, nullptr));
      ASSERT_EQ(int(picture.getTextureWidth()), tw) << "the texture is reused";
      ASSERT_EQ(int(picture.getTextureHeight()), th);
      // The buffer is filled with a non-zero value before the read, so a texel the read leaves
      // unwritten cannot pass as an expected zero.
      std::vector<uint32_t> texels(size_t(tw) * size_t(th), 0xDEADBEEFu);
      // Binding slot 0 makes its texture the one glGetTexImage reads from getTextureTarget(0).
      picture.bindOpaque(0);
      // Pack alignment 1 makes the read place rows back to back, matching the tw-wide indexing
      // below.
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glGetTexImage(GLenum(picture.getTextureTarget(0)), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    texels.data());
      int wrong = 0;
      for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
          uint32_t expected = 0;
          // Inside the picture, a clear pixel expects the colour of the row below with alpha
          // dropped; the last row uses the row above. Traced for the corners case: (0, 0) takes
          // rowColour(1) and (999, 299) takes rowColour(298). Everything outside the picture stays
          // 0.
          if (x < kW && y < kH)
            expected = !c.isClear(x, y) ? rowColour(y)
                                        : rowColour(y + 1 < kH ? y + 1 : y - 1) & 0xFFFFFFu;
          const uint32_t texel = texels[size_t(y) * size_t(tw) + size_t(x)];
          // Every wrong texel is counted, but only the first five are reported, which keeps a bad
          // texture from flooding the log.
          if (texel != expected && ++wrong <= 5)
            ADD_FAILURE() << "texel " << x << ", " << y << ": " << std::hex << texel
                          << " instead of " << expected;
        }
      EXPECT_EQ(wrong, 0);
    }
  }

  // One array per picture made by makePicture, in the order the pictures were made.
  std::vector<std::vector<uint32_t>> arrays;
};

// The same, on a driver without the extensions named.
class KGraphicGLWithout : public KGraphicGLDraw {
 protected:
  // missingExtensions is set in the constructor, which gtest runs before SetUp creates the window.
  explicit KGraphicGLWithout(const char* extensions) { missingExtensions = extensions; }
};

// With the three rectangle-texture extensions missing, textures must be square powers of two;
// TextureSizesAreSquareWithoutNonSquareSupport asserts as much first.
class KGraphicGLSquareTextures : public KGraphicGLWithout {
 protected:
  KGraphicGLSquareTextures()
      : KGraphicGLWithout(
            "GL_NV_texture_rectangle GL_EXT_texture_rectangle GL_ARB_texture_rectangle") {}
};

// Without GL_ARB_clear_texture, the space beside a reused picture must be cleared some other way;
// the tall-picture texel check runs again here.
class KGraphicGLWithoutClearTexture : public KGraphicGLWithout {
 protected:
  KGraphicGLWithoutClearTexture() : KGraphicGLWithout("GL_ARB_clear_texture") {}
};

// Without GL_ARB_multitexture a mask blit cannot sample two textures at once;
// MaskBlitWithoutMultitexturingDrawsNothing expects nothing drawn.
class KGraphicGLSingleTexture : public KGraphicGLWithout {
 protected:
  KGraphicGLSingleTexture() : KGraphicGLWithout("GL_ARB_multitexture") {}
};

TEST_F(KGraphicGLDraw, FlippedBlitMirrorsInPlace) {
  // Columns 0 and 1 are red and columns 2 and 3 are blue, so after flipping, blue lands at x = 10
  // and red at 13.
  auto picture = makePicture(
      4, 2, [](int x, int) { return x < 2 ? test::rgba(255, 0, 0) : test::rgba(0, 0, 255); });
  picture->blitRect(0, 0, 4, 2, 10, 10, true, false);
  EXPECT_EQ(pixel(10, 10), test::rgba(0, 0, 255));
  EXPECT_EQ(pixel(13, 11), test::rgba(255, 0, 0));
  EXPECT_EQ(pixel(14, 10), test::rgba(0, 0, 0)) << "the destination rectangle is the same";
}

TEST_F(KGraphicGLDraw, ZeroZoomOrAlphaDrawsNothing) {
  auto picture = makePicture(8, 8, [](int, int) { return test::rgba(255, 255, 255); });
  // The first call has zoom 0 and the second alpha 0. Neither may touch (8, 8), which lies inside
  // the 8 x 8 area from (5, 5).
  picture->blitAlphaRectFx(0, 0, 8, 8, 5, 5, 0, 0, 1, false, false, 0, 0);
  picture->blitAlphaRectFx(0, 0, 8, 8, 5, 5, 0, 1, 0, false, false, 0, 0);
  EXPECT_EQ(pixel(8, 8), test::rgba(0, 0, 0));
  // Turned 90 degrees, the square picture still covers (8, 8) in white.
  picture->blitAlphaRectFx(0, 0, 8, 8, 5, 5, 90, 1, 1, false, false, 0, 0);
  EXPECT_EQ(pixel(8, 8), test::rgba(255, 255, 255));
}

TEST_F(KGraphicGLDraw, TiledBlitEqualsTheUntiledPicture) {
  // Changing the game size only takes effect in a new window, so the fixture is torn down and set
  // up again before drawing 800 x 600.
  gameWidth = 800;
  gameHeight = 600;
  TearDown();
  SetUp();
  auto colour = test::tiledPictureColour;
  auto tiled = makePicture(800, 600, colour, false, true);
  ASSERT_TRUE(tiled->isTiled());
  EXPECT_EQ(tiled->getTextureCount(), 2);
  tiled->blitRect(0, 0, 800, 600, 0, 0, false, false);
  std::vector<uint32_t> drawn = pixels();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      ASSERT_EQ(drawn[size_t(y * 800 + x)], colour(x, y)) << x << "," << y;
  clear(0, 0, 0);
  // The same full-screen rectangle given as an arbitrary quad is drawn as triangles. Up to four
  // pixels per screen column may differ along the seam where they meet.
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
  // Drawn at (20, 20), the target's row 0 (red) must land at y = 20. Target pixels the marker
  // never touched stay transparent, so (40, 40) shows the black beneath.
  target.blitAlphaRect(0, 0, 64, 32, 20, 20, false, false);
  EXPECT_EQ(pixel(20, 20), test::rgba(255, 0, 0)) << "the top row stays on top";
  EXPECT_EQ(pixel(20, 23), test::rgba(0, 255, 0));
  EXPECT_EQ(pixel(40, 40), test::rgba(0, 0, 0)) << "cleared to transparent";
}

// Copied unscaled onto the screen (as the screen target is every frame), a target shows its
// pixels upright, in part, clipped, and moved with the world view.
TEST_F(KGraphicGLDraw, AnUnscaledTargetOnTheScreenShowsItsPixelsUprightClippedAndMoved) {
  const uint32_t blue = test::rgba(0, 0, 255), red = test::rgba(255, 0, 0);
  const uint32_t green = test::rgba(0, 255, 0), grey = test::rgba(64, 64, 64);
  // Row 0 is blue; below it, columns under 32 are red and the rest green, so both orientation and
  // horizontal position can be told apart.
  auto pattern = makePicture(64, 32, [&](int x, int y) { return y == 0 ? blue : x < 32 ? red : green; });
  KGraphicGL target;
  ASSERT_TRUE(target.makeRenderTarget(64, 32, 0, false, false));
  target.beginRenderToTarget();
  pattern->blitRect(0, 0, 64, 32, 0, 0, false, false);
  target.endRenderToTarget();
  clear(0.25f, 0.25f, 0.25f);
  // Whole target at (20, 20): (20, 20) is row 0 and blue, (52, 51) is column 32 of row 31 and
  // green, and (84, 25) lies past the 64 columns and stays grey.
  target.blitRect(0, 0, 64, 32, 20, 20, false, false);
  // Source (32, 1)-(64, 32) is a 32 x 31 green block, so it covers (100, 100) to (131, 130) and
  // nothing at x = 99 or y = 131.
  target.blitRect(32, 1, 64, 32, 100, 100, false, false);
  // With the clip only 30 wide, (25, 61) shows red and (35, 61) stays grey.
  window().setClipRect(true, 0, 0, 30, 240);
  target.blitRect(0, 0, 64, 32, 20, 60, false, false);
  window().setClipRect(false, 0, 0, 0, 0);
  // The world view offset of 10 moves the blit at x = 20 to x = 30: (30, 140) is blue row 0, and
  // (29, 141) is left of the target.
  window().setWorldView(10, 0, 0, 1, false);
  target.blitRect(0, 0, 64, 32, 20, 140, false, false);
  window().setWorldView(0, 0, 0, 1, false);
  const struct {
    int x, y;
    uint32_t expected;
  } points[] = {{20, 20, blue},   {20, 21, red},    {52, 51, green}, {84, 25, grey},
                {100, 100, green}, {131, 130, green}, {99, 100, grey}, {100, 131, grey},
                {25, 61, red},    {35, 61, grey},   {30, 140, blue}, {29, 141, grey},
                {30, 141, red}};
  for (const auto& p : points) EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.x << ", " << p.y;
}

// A target a frame leaves open is ended before the window draws its last layers: the fade
// goes to the screen, never into the target.
TEST_F(KGraphicGLDraw, ATargetLeftOpenIsEndedBeforeTheFadeIsDrawn) {
  auto white = makePicture(4, 4, [](int, int) { return test::rgba(255, 255, 255); });
  KGraphicGL target;
  ASSERT_TRUE(target.makeRenderTarget(16, 16, 0, true, false));
  target.beginRenderToTarget();
  // The white picture is stretched over the whole 16 x 16 target, which stays open through the
  // flip below.
  white->stretchAlphaRect(0, 0, 4, 4, 0, 0, 16, 16, 1, 0, false, false, 0, 0);
  window().setBrightness(0.25f);
  window().flipBackBuffer(false);
  window().setBrightness(1);
  // After the flip no target is open, so the brightness fade went to the window and not into the
  // target.
  EXPECT_EQ(KGLDrawing::current().renderTargets[0], nullptr);
  clear(0, 0, 0);
  target.blitAlphaRect(0, 0, 16, 16, 10, 10, false, false);
  EXPECT_EQ(pixel(12, 12), test::rgba(255, 255, 255));
  // (25, 25) is the target's pixel (15, 15), its far corner, still full white and so untouched by
  // the 0.25 brightness.
  EXPECT_EQ(pixel(25, 25), test::rgba(255, 255, 255));
}

TEST_F(KGraphicGLDraw, NestedTargetsKeepTheInnermostFour) {
  KGraphicGL targets[5];
  for (KGraphicGL& t : targets) {
    ASSERT_TRUE(t.makeRenderTarget(16, 16, 0, true, false));
    t.beginRenderToTarget();
  }
  // Five targets are open but only four slots are kept. Slot 0 holds the innermost, targets[4],
  // and slot 3 holds targets[1]; targets[0] is not held.
  EXPECT_EQ(KGLDrawing::current().renderTargets[0], &targets[4]);
  EXPECT_EQ(KGLDrawing::current().renderTargets[3], &targets[1]);
  // Only targets[4] to targets[1] are ended, innermost first. That empties slot 0, so targets[0],
  // dropped from the slots, needs no end here.
  for (int i = 4; i >= 1; --i) targets[i].endRenderToTarget();
  EXPECT_EQ(KGLDrawing::current().renderTargets[0], nullptr);
}

TEST_F(KGraphicGLDraw, BatchFlushesWhenFullOrWhenTheKindChanges) {
  auto picture = makePicture(4, 4, [](int, int) { return test::rgba(255, 255, 255); });
  KBatchGL batch;
  ASSERT_TRUE(batch.allocateBuffer(8, 1));
  batch.beginBatch(picture.get());
  // Quads at x = 0, 5 and 10. The third is drawn at (10, 0), so pixel (11, 1) checks that it
  // reached the window after the flushes.
  for (int i = 0; i < 3; ++i) batch.blitRect(0, 0, 4, 4, float(i * 5), 0, false, false);
  EXPECT_EQ(batch.drawCalls(), 1) << "the third quad found the batch full";
  batch.drawTriangle(0, 0, 4, 0, 0, 4, 1, 0, 0, 1);
  EXPECT_EQ(batch.drawCalls(), 2) << "a triangle after quads draws the quads first";
  batch.endBatch();
  EXPECT_EQ(batch.drawCalls(), 3);
  EXPECT_EQ(pixel(11, 1), test::rgba(255, 255, 255));

  KBatchGL tiny;
  // A buffer of 2 with 1 is too small for a single quad, so blitRect and endBatch both leave the
  // draw count at 0.
  ASSERT_TRUE(tiny.allocateBuffer(2, 1));
  tiny.beginBatch(picture.get());
  tiny.blitRect(0, 0, 4, 4, 0, 0, false, false);  // cannot fit even an empty batch
  tiny.endBatch();
  EXPECT_EQ(tiny.drawCalls(), 0);
}

// ---- Texture sizes ----

struct TextureSize {
  int width, height;
  // True where the texture target is GL_TEXTURE_RECTANGLE_ARB rather than GL_TEXTURE_2D.
  bool rectangle;
};

struct TextureSizeCase {
  const char* what;
  int width, height;
  enum Kind { kPlain, kTiled, kTarget } kind;
  // Expected textures in slot order; their count must equal getTextureCount().
  std::vector<TextureSize> textures;
};

// The size OpenGL itself reports for a texture of a picture at a mipmap level.
void expectGLSize(KGraphicGL& picture, int slot, int level, int width, int height) {
  // Binding the slot first leaves boundTextureTarget naming that texture's own target, 2D or
  // rectangle, which the level queries need.
  picture.bindOpaque(slot);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GLenum(KGLDrawing::current().boundTextureTarget), level,
                           GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GLenum(KGLDrawing::current().boundTextureTarget), level,
                           GL_TEXTURE_HEIGHT, &h);
  EXPECT_EQ(w, width) << "texture " << slot << " level " << level;
  EXPECT_EQ(h, height) << "texture " << slot << " level " << level;
}

void checkTextureSizes(const std::vector<TextureSizeCase>& cases) {
  for (const TextureSizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    KGraphicGL picture;
    std::vector<uint32_t> data(size_t(c.width) * size_t(c.height), test::rgba(9, 9, 9));
    // A target case makes a render target of the size; the others upload a uniform array, tiled
    // only for kTiled.
    if (c.kind == TextureSizeCase::kTarget)
      ASSERT_TRUE(picture.makeRenderTarget(c.width, c.height, 0, true, false));
    else
      ASSERT_TRUE(picture.makePictureFromArray(data.data(), c.width, c.height, true, false,
                                               c.kind == TextureSizeCase::kTiled, nullptr));
    EXPECT_EQ(picture.getWidth(), c.width);
    EXPECT_EQ(picture.getHeight(), c.height);
    ASSERT_EQ(picture.getTextureCount(), int(c.textures.size()));
    for (int slot = 0; slot < picture.getTextureCount(); ++slot) {
      const TextureSize& size = c.textures[size_t(slot)];
      EXPECT_EQ(picture.getTextureWidthOf(slot), size.width);
      EXPECT_EQ(picture.getTextureHeightOf(slot), size.height);
      EXPECT_EQ(picture.getTextureTarget(slot),
                size.rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D);
      expectGLSize(picture, slot, 0, size.width, size.height);
    }
    // The X divisor of slot 0 is 1 for a rectangle texture, addressed in texels, and that
    // texture's width for a 2D one.
    EXPECT_EQ(picture.getTexCoordDivisorX(),
              c.textures[0].rectangle ? 1.0f : float(c.textures[0].width));
  }
}

TEST_F(KGraphicGLDraw, TextureSizesWithNonSquareTextures) {
  if (!window().isNonSquareTextureSupported()) GTEST_SKIP() << "the driver has square ones only";
  // With non-square textures each side rounds up to a power of two. Only a square result stays 2D:
  // 100 x 30 gives a 128 x 32 rectangle, and 64 x 64 gives a 64 x 64 2D texture. A tiled 1024 x
  // 768 picture has 768 = 512 + 256 rows, hence two 512 x 512 2D tiles and two 512 x 256 rectangle
  // tiles. Tiles and targets are at least 64 on each side.
  checkTextureSizes({
      {"a 100 x 30 picture", 100, 30, TextureSizeCase::kPlain, {{128, 32, true}}},
      {"a square picture", 64, 64, TextureSizeCase::kPlain, {{64, 64, false}}},
      {"an untiled picture has no minimum", 10, 10, TextureSizeCase::kPlain, {{16, 16, false}}},
      {"a tile's texture is at least 64", 10, 10, TextureSizeCase::kTiled, {{64, 64, false}}},
      {"a tiled 1024 x 768 picture",
       1024,
       768,
       TextureSizeCase::kTiled,
       {{512, 512, false}, {512, 512, false}, {512, 256, true}, {512, 256, true}}},
      {"a tiled 800 x 600 picture",
       800,
       600,
       TextureSizeCase::kTiled,
       {{512, 512, false}, {512, 512, false}}},
      {"a 300 x 200 target", 300, 200, TextureSizeCase::kTarget, {{512, 256, true}}},
      {"a target is at least 64", 16, 100, TextureSizeCase::kTarget, {{64, 128, true}}},
  });
}

TEST_F(KGraphicGLSquareTextures, TextureSizesAreSquareWithoutNonSquareSupport) {
  // The fixture has removed the rectangle extensions, so the driver must report square textures
  // only.
  ASSERT_FALSE(window().isNonSquareTextureSupported());
  // Each texture here is square, sized to the power of two fitting the larger side: 100 x 30 gives
  // 128 x 128 and a 300 x 200 target gives 512 x 512.
  checkTextureSizes({
      {"a 100 x 30 picture", 100, 30, TextureSizeCase::kPlain, {{128, 128, false}}},
      {"an untiled picture has no minimum", 10, 10, TextureSizeCase::kPlain, {{16, 16, false}}},
      {"a tile's texture is at least 64", 30, 10, TextureSizeCase::kTiled, {{64, 64, false}}},
      {"a tiled 1024 x 768 picture",
       1024,
       768,
       TextureSizeCase::kTiled,
       {{512, 512, false}, {512, 512, false}, {512, 512, false}, {512, 512, false}}},
      {"a tiled 800 x 600 picture",
       800,
       600,
       TextureSizeCase::kTiled,
       {{512, 512, false}, {512, 512, false}}},
      {"a 300 x 200 target", 300, 200, TextureSizeCase::kTarget, {{512, 512, false}}},
      {"a target is at least 64", 16, 10, TextureSizeCase::kTarget, {{64, 64, false}}},
  });
}

TEST_F(KGraphicGLDraw, MipmapsMakeASquareTextureWithLevelsDownToOnePixel) {
  const uint32_t colour = test::rgba(200, 100, 50);
  KGraphicGL picture;
  picture.enableMipmaps(true);
  std::vector<uint32_t> data(100 * 30, colour);
  ASSERT_TRUE(picture.makePictureFromArray(data.data(), 100, 30, true, false, false, nullptr));
  // With mipmaps the 100 x 30 picture goes into a square 2D texture, not a rectangle one.
  EXPECT_EQ(picture.getTextureTarget(0), GL_TEXTURE_2D);
  // Levels 0 to 7 halve from 128 down to 1, so 128 >> 7 = 1 is the last.
  for (int level = 0; level <= 7; ++level)
    expectGLSize(picture, 0, level, 128 >> level, 128 >> level);
  // Drawn at a sixteenth the picture comes from level 4, which must hold the picture.
  picture.blitAlphaRectFx(0, 0, 100, 30, 50, 50, 0, 1.0f / 16, 1, false, false, 0, 0);
  // At a sixteenth the 100 x 30 picture is about 6 x 2 pixels, so (100, 64) falls on it and (100,
  // 75) lies beyond it.
  EXPECT_TRUE(nearPixel(pixel(100, 64), colour));
  EXPECT_EQ(pixel(100, 75), test::rgba(0, 0, 0));
}

class KGraphicGLWithoutSwizzle : public KGraphicGLWithout {
 protected:
  // Both swizzle extensions are removed, so opaque pictures must ignore their alpha bytes some
  // other way; the same check runs for both fixtures.
  KGraphicGLWithoutSwizzle() : KGraphicGLWithout("GL_ARB_texture_swizzle GL_EXT_texture_swizzle") {}
};

TEST_F(KGraphicGLDraw, OpaquePictureIgnoresItsAlphaBytes) { expectOpaqueWhateverItsAlphaBytes(); }

TEST_F(KGraphicGLWithoutSwizzle, OpaquePictureIgnoresItsAlphaBytesWithoutSwizzling) {
  expectOpaqueWhateverItsAlphaBytes();
}

// A texture reused for a smaller picture of the same texture size is cleared beside it, as a
// new one is, whether the picture is opaque or prepared with alpha.
TEST_F(KGraphicGLDraw, TextureSpaceBesideThePictureIsClearEvenWhenReused) {
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "with alpha" : "opaque");
    // The large red picture sizes a 64-wide texture. The green 40 x 40 one then reuses it, as the
    // assert below checks.
    std::vector<uint32_t> large(64 * 64, kRed), small(40 * 40, kGreen);
    KGraphicGL picture;
    ASSERT_TRUE(picture.makePictureFromArray(large.data(), 64, 64, true, alpha, false, nullptr));
    ASSERT_TRUE(picture.makePictureFromArray(small.data(), 40, 40, true, alpha, false, nullptr));
    ASSERT_EQ(picture.getTextureWidth(), 64);
    picture.setBlendFactors(1, 0);  // one, zero: the texture's colour whatever its alpha
    clear(0, 0, 1);
    // All 64 x 64 of the texture is drawn from (10, 10). (60, 20) is texel 50 across, right of the
    // 40 green columns, and must read as zero.
    picture.blitAlphaRect(0, 0, 64, 64, 10, 10, false, false);
    EXPECT_EQ(pixel(20, 20), kGreen);
    EXPECT_EQ(pixel(60, 20), test::rgba(0, 0, 0)) << "right of the picture";
    EXPECT_EQ(pixel(20, 60), test::rgba(0, 0, 0)) << "below the picture";
  }
}

TEST_F(KGraphicGLDraw, TexelsOfATallPictureWithAlphaAndTheSpaceBesideIt) {
  expectTexelsOfATallPictureWithAlpha();
}

// The same texel check, with the texture space cleared without GL_ARB_clear_texture.
TEST_F(KGraphicGLWithoutClearTexture, TexelsOfATallPictureWithAlphaAndTheSpaceBesideIt) {
  expectTexelsOfATallPictureWithAlpha();
}

// ---- Colour key and transparent edges ----

TEST_F(KGraphicGLDraw, ColourKeyMakesMatchingPixelsTransparent) {
  clear(0.5f, 0.5f, 0.5f);
  // The grey read back after the clear is what a keyed pixel must show, so rounding in the clear
  // does not matter.
  const uint32_t background = pixel(0, 0);
  const uint32_t row[3] = {kRed, kGreen, kBlue};
  auto picture = makePicture(
      3, 1, [&](int x, int) { return row[x]; }, true);
  auto drawn = [&]() {
    clear(0.5f, 0.5f, 0.5f);
    picture->blitAlphaRect(0, 0, 3, 1, 10, 10, false, false);
    return std::vector<uint32_t>{pixel(10, 10), pixel(11, 10), pixel(12, 10)};
  };
  // The key reads k1 as blue and k3 as red; it takes effect at the next upload.
  picture->setColorKey(true, 0, 0, 255);
  // Setting the key changes nothing until the pixels are uploaded again.
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{kRed, kGreen, kBlue}));
  ASSERT_TRUE(picture->reloadPictureFromArray());
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{background, kGreen, kBlue}));
  picture->setColorKey(true, 255, 0, 0);
  ASSERT_TRUE(picture->reloadPictureFromArray());
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{kRed, kGreen, background}));

  // A decoded image without an alpha channel is keyed too.
  const std::string png = test::encodedPicture(K_IMAGE_PNG, 3, 1, false, {row, row + 3});
  KGraphicGL decoded;
  // The key is green in both middle arguments, so only the middle pixel matches and turns to the
  // background.
  decoded.setColorKey(true, 0, 255, 0);
  ASSERT_TRUE(decoded.loadPictureFromMemory("key.png", reinterpret_cast<const uint8_t*>(png.data()),
                                            int(png.size()), true, true, false, 0, nullptr));
  clear(0.5f, 0.5f, 0.5f);
  decoded.blitAlphaRect(0, 0, 3, 1, 10, 10, false, false);
  EXPECT_EQ(pixel(10, 10), kRed);
  EXPECT_EQ(pixel(11, 10), background);
  EXPECT_EQ(pixel(12, 10), kBlue);
}

TEST_F(KGraphicGLDraw, TransparentPixelTakesTheColourOfTheFirstOpaqueNeighbour) {
  // A 3 x 3 picture around a transparent magenta centre: which neighbours are opaque
  // (row by row, 0 for transparent) and the colour the centre must take.
  struct Case {
    const char* what;
    uint32_t grid[9];
    uint32_t expected;
  };
  const uint32_t magenta = test::rgba(255, 0, 255, 0);
  // The case names give the order the centre's colour is taken in: below, above, upper left, upper
  // right, lower left, lower right, left, right. With left blue and lower right green, for
  // example, the centre takes green.
  const Case cases[] = {
      {"below before above", {0, kGreen, 0, 0, magenta, 0, 0, kRed, 0}, kRed},
      {"above before the upper corners", {kBlue, kGreen, kRed, 0, magenta, 0, 0, 0, 0}, kGreen},
      {"upper left before upper right", {kBlue, 0, kRed, 0, magenta, 0, 0, 0, 0}, kBlue},
      {"upper right before lower left", {0, 0, kGreen, 0, magenta, 0, kRed, 0, 0}, kGreen},
      {"lower left before lower right", {0, 0, 0, 0, magenta, 0, kRed, 0, kGreen}, kRed},
      {"lower right before the sides", {0, 0, 0, kBlue, magenta, 0, 0, 0, kGreen}, kGreen},
      {"left before right", {0, 0, 0, kBlue, magenta, kRed, 0, 0, 0}, kBlue},
      {"right alone", {0, 0, 0, 0, magenta, kRed, 0, 0, 0}, kRed},
      {"no opaque neighbour keeps the colour",
       {0, 0, 0, 0, magenta, 0, 0, 0, 0},
       test::rgba(255, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto picture = makePicture(
        3, 3, [&](int x, int y) { return c.grid[y * 3 + x]; }, true);
    picture->setBlendFactors(1, 0);  // one, zero: the texture's colour whatever its alpha
    clear(0, 0, 0);
    picture->blitAlphaRect(0, 0, 3, 3, 10, 10, false, false);
    EXPECT_EQ(pixel(11, 11), c.expected);
  }
}

// Rows without a transparent pixel go into the texture as they are, the others prepared:
// a transparent row between two runs of opaque rows takes its colour from the row below,
// whichever way each row went in.
TEST_F(KGraphicGLDraw, OpaqueRowsAndPreparedRowsMeetInOnePicture) {
  const uint32_t magenta = test::rgba(255, 0, 255, 0);
  // Rows 0 to 19 are red, row 20 is transparent and rows 21 to 39 are green, so row 20 must take
  // the green of row 21.
  auto colourOf = [&](int, int y) { return y < 20 ? kRed : y == 20 ? magenta : kGreen; };
  auto picture = makePicture(4, 40, colourOf, true);
  picture->setBlendFactors(1, 0);  // one, zero: the texture's colour whatever its alpha
  clear(0, 0, 0);
  picture->blitAlphaRect(0, 0, 4, 40, 10, 10, false, false);
  for (int y = 0; y < 40; ++y) {
    const uint32_t expected = y < 20 ? kRed : kGreen;
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(10 + x, 10 + y), expected) << x << ", " << y;
  }
}

// Wide rows are looked at many pixels at a time: a transparent pixel anywhere along one,
// alone or with others, at the start, end or middle of such a stretch or in the few pixels
// past the last, still takes its neighbour's colour, and no other pixel changes.
TEST_F(KGraphicGLDraw, EveryTransparentPixelOfAWideRowTakesItsNeighboursColour) {
  struct Case {
    const char* what;
    std::vector<int> clear;  // columns of row 0 with alpha 0
  };
  // The chosen columns sit on either side of the 16th and 32nd pixels and among the eight past the
  // 32nd, up to 39, the last.
  const Case cases[] = {
      {"first pixel", {0}},
      {"sixteenth", {15}},
      {"seventeenth", {16}},
      {"thirty-second", {31}},
      {"thirty-third", {32}},
      {"thirty-eighth", {37}},
      {"last pixel", {39}},
      {"side by side", {15, 16}},
      {"side by side past the thirty-second", {31, 32}},
      {"several", {1, 7, 20, 33, 38}},
      {"none", {}},
  };
  const uint32_t magenta = test::rgba(255, 0, 255, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto isClear = [&](int x, int y) {
      return y == 0 && std::find(c.clear.begin(), c.clear.end(), x) != c.clear.end();
    };
    // Row 0 red, row 1 green: a clear pixel of row 0 takes the green below it.
    auto picture = makePicture(
        40, 2, [&](int x, int y) { return isClear(x, y) ? magenta : y == 0 ? kRed : kGreen; },
        true);
    picture->setBlendFactors(1, 0);  // one, zero: the texture's colour whatever its alpha
    clear(0, 0, 0);
    picture->blitAlphaRect(0, 0, 40, 2, 10, 10, false, false);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 40; ++x)
        EXPECT_EQ(pixel(10 + x, 10 + y), y == 1 || isClear(x, y) ? kGreen : kRed) << x << ", " << y;
  }
}

// ---- Blending ----

TEST_F(KGraphicGLDraw, AlphaModesAndBlendCodesReachOpenGL) {
  auto picture = makePicture(
      2, 2, [](int, int) { return kRed; }, true);
  // bindBlended sets the factors for this picture, and they are read back from OpenGL, so the test
  // sees what reaches the driver.
  auto expectFactors = [&](GLenum source, GLenum destination) {
    picture->bindBlended(0, 1);
    GLint s = 0, d = 0;
    glGetIntegerv(GL_BLEND_SRC, &s);
    glGetIntegerv(GL_BLEND_DST, &d);
    EXPECT_EQ(GLenum(s), source);
    EXPECT_EQ(GLenum(d), destination);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
  };
  struct Mode {
    int mode;
    GLenum source, destination;
  };
  // The order matters. Modes 6 and -1 are unknown and keep the factors set for mode 5 before them.
  const Mode modes[] = {
      {0, GL_SRC_ALPHA, GL_ONE},           {1, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
      {2, GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {3, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
      {4, GL_SRC_ALPHA, GL_ONE},           {5, GL_ZERO, GL_SRC_COLOR},
      {6, GL_ZERO, GL_SRC_COLOR},  // unknown modes keep the factors
      {-1, GL_ZERO, GL_SRC_COLOR}};
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.mode);
    picture->setAlphaMode(m.mode);
    expectFactors(m.source, m.destination);
  }
  // The index into this array is the blend code passed to setBlendFactors, from 0 to 10.
  const GLenum codes[] = {GL_ZERO,
                          GL_ONE,
                          GL_DST_COLOR,
                          GL_ONE_MINUS_DST_COLOR,
                          GL_SRC_ALPHA,
                          GL_ONE_MINUS_SRC_ALPHA,
                          GL_DST_ALPHA,
                          GL_ONE_MINUS_DST_ALPHA,
                          GL_SRC_ALPHA_SATURATE,
                          GL_SRC_COLOR,
                          GL_ONE_MINUS_SRC_COLOR};
  for (int code = 0; code < 11; ++code) {
    SCOPED_TRACE(code);
    // Code and its mirror are paired: code 2 gives GL_DST_COLOR as source and code 8 gives
    // GL_SRC_ALPHA_SATURATE as destination.
    picture->setBlendFactors(code, 10 - code);
    expectFactors(codes[code], codes[10 - code]);
  }
  // Both codes are out of range, so the defaults return: source alpha and one.
  picture->setBlendFactors(11, -1);
  expectFactors(GL_SRC_ALPHA, GL_ONE);
}

TEST_F(KGraphicGLDraw, RepresentativeAlphaModesBlendAsTheyShould) {
  for (const test::AlphaModeCase& c : test::kAlphaModeCases) {
    SCOPED_TRACE(c.mode);
    auto picture = makePicture(
        2, 2, [&](int, int) { return c.source; }, true);
    picture->setAlphaMode(c.mode);
    clear(64 / 255.0f, 64 / 255.0f, 64 / 255.0f);
    // The grey clear must read back exactly as the background the cases assume.
    ASSERT_EQ(pixel(10, 10), test::kAlphaModeBackground);
    picture->blitAlphaRect(0, 0, 2, 2, 10, 10, false, false);
    EXPECT_TRUE(nearPixel(pixel(10, 10), c.expected));
  }
}

// An opaque picture at full alpha in a mode that mixes by alpha covers what lies beneath
// exactly: it is drawn without blending. Any other alpha or mode still blends.
TEST_F(KGraphicGLDraw, AnOpaquePictureAtFullAlphaCoversUnblendedAndBlendsOtherwise) {
  struct Case {
    int mode;
    float colourAlpha;
    bool blended;
    uint32_t expected;  // over rgb(64, 64, 64)
  };
  // Over rgb(64, 64, 64): added gives 128 + 64 = 192, 64 + 64 = 128 and 0 + 64 = 64. Half alpha
  // gives (128 + 64) / 2 = 96, 64 and (0 + 64) / 2 = 32.
  const Case cases[] = {
      {1, 1, false, test::rgba(128, 64, 0)},    // mixed by alpha: the picture itself
      {2, 1, false, test::rgba(128, 64, 0)},    // premultiplied: the same
      {1, 0.5f, true, test::rgba(96, 64, 32)},  // half the picture
      {0, 1, true, test::rgba(192, 128, 64)},   // added
  };
  auto picture = makePicture(2, 2, [](int, int) { return test::rgba(128, 64, 0); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    picture->setAlphaMode(c.mode);
    picture->setBlitColor(1, 1, 1, c.colourAlpha);
    clear(64 / 255.0f, 64 / 255.0f, 64 / 255.0f);
    picture->blitAlphaRect(0, 0, 2, 2, 10, 10, false, false);
    // Blending is read back after the blit, while the draw's own state is still set.
    EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), c.blended);
    EXPECT_TRUE(nearPixel(pixel(10, 10), c.expected));
  }
}

// ---- Render targets ----

TEST_F(KGraphicGLDraw, TargetClearWaitsForTheNextBegin) {
  auto marker = makePicture(4, 4, [](int, int) { return kRed; });
  KGraphicGL target;
  ASSERT_TRUE(target.makeRenderTarget(16, 16, 0, true, false));
  target.beginRenderToTarget();
  marker->blitRect(0, 0, 4, 4, 0, 0, false, false);
  target.endRenderToTarget();
  auto drawnCorner = [&]() {
    clear(0, 0, 1);
    target.blitAlphaRect(0, 0, 16, 16, 20, 20, false, false);
    return pixel(21, 21);
  };
  // The begin follows no pending clear, so the red marker drawn before survives.
  target.beginRenderToTarget();
  target.endRenderToTarget();
  EXPECT_EQ(drawnCorner(), kRed) << "a begin without a pending clear keeps the picture";
  target.clearRenderTarget();
  EXPECT_EQ(drawnCorner(), kRed) << "the clear waits for the next begin";
  // A green window clear colour checks that the target is cleared to transparent and not to this
  // colour.
  window().setClearColor(0, 1, 0, 1);
  target.beginRenderToTarget();
  target.endRenderToTarget();
  // Passing true here clears the window, which then shows the window's green clear colour. The
  // target's transparent pixel at (21, 21) lets that green through.
  window().setWorldView(0, 0, 0, 1, true);
  target.blitAlphaRect(0, 0, 16, 16, 20, 20, false, false);
  EXPECT_EQ(pixel(21, 21), kGreen) << "cleared to transparent at begin";
  EXPECT_EQ(pixel(100, 100), kGreen) << "the window keeps its own clear colour";
}

// ---- The mask blit ----

TEST_F(KGraphicGLDraw, MaskBlitTakesColourFromThePictureAndAlphaFromTheMask) {
  // Red at mask alpha 128 over blue gives 255 * 128 / 255 = 128 red and 255 * 127 / 255 = 127
  // blue.
  const uint32_t half = test::rgba(128, 0, 127);
  drawMaskedColumns(false);
  EXPECT_EQ(pixel(10, 10), kRed);
  EXPECT_EQ(pixel(11, 11), kRed);
  EXPECT_TRUE(nearPixel(pixel(12, 10), half));
  EXPECT_TRUE(nearPixel(pixel(13, 11), half));
  EXPECT_EQ(pixel(14, 10), kBlue);
  EXPECT_EQ(pixel(15, 11), kBlue);
  EXPECT_EQ(pixel(16, 10), kBlue) << "nothing beyond the destination";

  drawMaskedColumns(true);
  EXPECT_EQ(pixel(10, 10), kBlue) << "flipX mirrors within the destination";
  EXPECT_EQ(pixel(15, 10), kRed);

  drawMaskedColumns(false, 2);
  EXPECT_EQ(pixel(10, 10), kBlue) << "the mask's own source rectangle is used";
}

TEST_F(KGraphicGLDraw, MaskBlitUsesThePicturesBlitColourAndNeedsAMask) {
  auto picture = makePicture(4, 4, [](int, int) { return kRed; });
  auto mask = makePicture(
      4, 4, [](int, int) { return test::rgba(0, 0, 0, 255); }, true);
  picture->setBlitColor(1, 1, 1, 0.5f);
  clear(0, 0, 1);
  // Mask alpha is 255 everywhere, so only the blit colour's 0.5 alpha halves the red over blue.
  picture->blitRectWithMask(0, 0, 4, 4, mask.get(), 0, 0, 4, 4, 10, 10, 14, 14, false, false);
  EXPECT_TRUE(nearPixel(pixel(11, 11), test::rgba(128, 0, 127)));
  clear(0, 0, 1);
  // With no mask nothing is drawn, and the blue clear remains.
  picture->blitRectWithMask(0, 0, 4, 4, nullptr, 0, 0, 4, 4, 10, 10, 14, 14, false, false);
  EXPECT_EQ(pixel(11, 11), kBlue);
}

TEST_F(KGraphicGLDraw, MaskBlitGivesTheMaskItsOwnWrap) {
  // The mask's first column is hidden; read twice over, the mask wraps or clamps.
  auto picture = makePicture(8, 1, [](int, int) { return kRed; });
  auto mask = makePicture(
      4, 4, [](int x, int) { return test::rgba(0, 0, 0, x == 0 ? 0 : 255); }, true);
  auto fifthColumn = [&]() {
    clear(0, 0, 1);
    // Mask source x runs from 0 to 8 over a 4-wide mask, so destination x = 14, the fifth column,
    // reads mask column 4, beyond its edge.
    picture->blitRectWithMask(0, 0, 8, 1, mask.get(), 0, 0, 8, 4, 10, 10, 18, 11, false, false);
    return pixel(14, 10);
  };
  EXPECT_EQ(fifthColumn(), kRed) << "clamped to the mask's last column";
  // With wrap 1 the mask repeats, so column 4 reads as column 0, whose alpha 0 hides the picture.
  mask->setTextureWrap(1);
  EXPECT_EQ(fifthColumn(), kBlue) << "repeated: the mask's first column again";
}

TEST_F(KGraphicGLSingleTexture, MaskBlitWithoutMultitexturingDrawsNothing) {
  drawMaskedColumns(false);
  // Every destination column from 10 to 15 stays blue, including the two the mask shows fully.
  for (int x = 10; x < 16; ++x) EXPECT_EQ(pixel(x, 10), kBlue) << x;
}

TEST_F(KGraphicGLDraw, MaskImageGreenGivesTheAlphaAndTheEdgeColours) {
  // The mask's green channel sets each pixel's alpha. Green shows a pixel, while magenta and
  // black, having no green, hide it.
  const std::string image = test::encodedPicture(
      K_IMAGE_PNG, 4, 1, false, {kRed, test::rgba(255, 255, 0), kGreen, test::rgba(255, 255, 255)});
  const std::string mask = test::encodedPicture(
      K_IMAGE_PNG, 4, 1, false, {kGreen, test::rgba(255, 0, 255), kGreen, test::rgba(0, 0, 0)});
  KGraphicGL picture;
  ASSERT_TRUE(picture.loadPictureWithMaskFromMemory(
      "picture.png", reinterpret_cast<const uint8_t*>(image.data()), int(image.size()), "mask.png",
      reinterpret_cast<const uint8_t*>(mask.data()), int(mask.size()), true, false, 0, nullptr));
  clear(0, 0, 1);
  picture.blitAlphaRect(0, 0, 4, 1, 10, 10, false, false);
  EXPECT_EQ(pixel(10, 10), kRed);
  EXPECT_EQ(pixel(11, 10), kBlue) << "a mask without green hides the pixel";
  EXPECT_EQ(pixel(12, 10), kGreen);
  EXPECT_EQ(pixel(13, 10), kBlue);
  // Hidden pixels carry the colour of the neighbour the mask shows.
  picture.setBlendFactors(1, 0);
  picture.blitAlphaRect(0, 0, 4, 1, 10, 10, false, false);
  // Under the neighbour order, hidden pixel 11 has red to its left and green to its right and
  // takes the left; pixel 13 has only green to its left.
  EXPECT_EQ(pixel(11, 10), kRed);
  EXPECT_EQ(pixel(13, 10), kGreen);
}

// ---- Refusals ----

TEST_F(KGraphicGLDraw, SizesOutsideTheLimitsAreRefused) {
  const std::vector<uint32_t> data(16, kRed);
  const std::string image = test::encodedPicture(K_IMAGE_PNG, 4, 4, false, data);
  const std::string narrowMask =
      test::encodedPicture(K_IMAGE_PNG, 3, 4, false, std::vector<uint32_t>(12, kGreen));
  // The inner lambda keeps image by reference and its own copy of the mask; data, image and
  // narrowMask all outlive the loop.
  auto withMask = [&](const std::string& mask) {
    return [&image, mask](KGraphicGL& picture) {
      return picture.loadPictureWithMaskFromMemory(
          "picture.png", reinterpret_cast<const uint8_t*>(image.data()), int(image.size()),
          "mask.png", reinterpret_cast<const uint8_t*>(mask.data()), int(mask.size()), true, false,
          0, nullptr);
    };
  };
  auto array = [&](int w, int h) {
    return [&data, w, h](KGraphicGL& picture) {
      return picture.makePictureFromArray(data.data(), w, h, true, false, false, nullptr);
    };
  };
  auto target = [](int w, int h) {
    return [w, h](KGraphicGL& picture) { return picture.makeRenderTarget(w, h, 0, true, false); };
  };
  struct Case {
    const char* what;
    std::function<bool(KGraphicGL&)> make;
    bool made;
  };
  // Zero and negative sides are refused, as are 16385 on either side, for arrays and for targets.
  // A mask must match the picture's 4 x 4 exactly.
  const Case cases[] = {
      {"a 4 x 4 array", array(4, 4), true},
      {"an array 0 wide", array(0, 4), false},
      {"an array -1 high", array(4, -1), false},
      {"an array 16385 wide", array(16385, 1), false},
      {"an array 16385 high", array(1, 16385), false},
      {"a 4 x 4 target", target(4, 4), true},
      {"a target 0 wide", target(0, 4), false},
      {"a target -2 high", target(4, -2), false},
      {"a target 16385 wide", target(16385, 1), false},
      {"a target 16385 high", target(1, 16385), false},
      {"a mask of the picture's size", withMask(image), true},
      {"a mask of another size", withMask(narrowMask), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KGraphicGL picture;
    EXPECT_EQ(c.make(picture), c.made);
    // A made 4 x 4 picture has one texture; a refused one is left with none.
    EXPECT_EQ(picture.getTextureCount(), c.made ? 1 : 0);
  }
}

}  // namespace
