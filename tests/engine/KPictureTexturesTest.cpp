#include "engine/KPictureTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(KPictureTextures, TextureSidesArePowersOfTwo) {
  EXPECT_EQ(textureSide(100, 1), 128);
  EXPECT_EQ(textureSide(30, 1), 32);
  EXPECT_EQ(textureSide(30, 64), 64);
  EXPECT_EQ(textureSide(300, 64), 512);
}

TEST(KPictureTextures, TextureSizesFollowTilesSquarenessAndMipmaps) {
  struct Case {
    const char* name;
    int width, height;
    bool tiled, nonSquare, mipmaps;
    std::vector<std::pair<int, int>> sizes;
  };
  const Case cases[] = {
      {"untiled, non-square", 100, 30, false, true, false, {{128, 32}}},
      {"untiled, square only", 100, 30, false, false, false, {{128, 128}}},
      {"untiled with mipmaps is square", 100, 30, false, true, true, {{128, 128}}},
      {"untiled has no minimum", 10, 10, false, true, false, {{16, 16}}},
      {"a tile's texture is at least 64", 30, 10, true, true, false, {{64, 64}}},
      {"tiled 1024 x 768", 1024, 768, true, true, false,
       {{512, 512}, {512, 512}, {512, 256}, {512, 256}}},
      {"tiled 1024 x 768, square only", 1024, 768, true, false, false,
       {{512, 512}, {512, 512}, {512, 512}, {512, 512}}},
      {"tiled 800 x 600", 800, 600, true, true, false, {{512, 512}, {512, 512}}},
  };
  for (const Case& c : cases) {
    KPictureTile tiles[kMaxPictureTiles];
    const int tileCount = c.tiled ? takePictureTiles(nullptr, c.width, c.height, tiles) : 0;
    KTextureSize sizes[kMaxPictureTextures];
    const int count =
        pictureTextureSizes(c.width, c.height, tileCount, tiles, c.nonSquare, c.mipmaps, sizes);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < count; ++i) got.emplace_back(sizes[i].width, sizes[i].height);
    EXPECT_EQ(got, c.sizes) << c.name;
  }
}

TEST(KPictureTextures, GivenTilesEndAtTheFirstEmptyOneAndTextureSevenAddsNone) {
  KPictureTile given[3];
  given[0].x2 = 100, given[0].y2 = 50, given[0].texture = 0;
  given[1].x1 = 100, given[1].x2 = 120, given[1].y2 = 50, given[1].texture = 7;
  KPictureTile tiles[kMaxPictureTiles];
  ASSERT_EQ(takePictureTiles(given, 120, 50, tiles), 2);
  KTextureSize sizes[kMaxPictureTextures];
  ASSERT_EQ(pictureTextureSizes(120, 50, 2, tiles, true, false, sizes), 1);
  EXPECT_EQ(sizes[0].width, 128);
  EXPECT_EQ(sizes[0].height, 64);
}

// Texture space no tile covers must be cleared; a picture in the corner covers a texture of
// its own size only.
TEST(KPictureTextures, CoverageFindsUncoveredTexels) {
  const KTexturePlacement corner = {{0, 0, 64, 64}, 0, 0};
  const KTexturePlacement left = {{0, 0, 32, 64}, 0, 0};
  const KTexturePlacement right = {{32, 0, 64, 64}, 32, 0};
  const KTexturePlacement rightShort = {{32, 0, 64, 63}, 32, 0};
  const KTexturePlacement twoHalves[] = {left, right};
  const KTexturePlacement shortHalf[] = {left, rightShort};
  EXPECT_TRUE(coversTexture(&corner, 1, {64, 64}));
  EXPECT_FALSE(coversTexture(&corner, 1, {128, 64}));
  EXPECT_TRUE(coversTexture(twoHalves, 2, {64, 64}));
  EXPECT_FALSE(coversTexture(shortHalf, 2, {64, 64}));
  EXPECT_FALSE(coversTexture(nullptr, 0, {64, 64}));
}

TEST(KPictureTextures, TheScreenLayoutsCoverTheirTextures) {
  KPictureTile tiles[kMaxPictureTiles];
  const int tileCount = takePictureTiles(nullptr, 1024, 768, tiles);
  KTextureSize sizes[kMaxPictureTextures];
  const int count = pictureTextureSizes(1024, 768, tileCount, tiles, true, false, sizes);
  for (int slot = 0; slot < count; ++slot) {
    KTexturePlacement placements[kMaxPictureTiles];
    const int placed = texturePlacements(slot, tileCount, tiles, 1024, 768, placements);
    EXPECT_TRUE(coversTexture(placements, placed, sizes[slot])) << "texture " << slot;
  }
}

// A mask gives alpha through its green byte, a keyed colour gives alpha 0, and a pixel whose
// alpha is 0 takes the colour of a neighbour inside the prepared rectangle only.
TEST(KPictureTextures, PreparationTakesAlphaFromTheMaskTheKeyAndBleedsInsideTheRect) {
  const uint32_t red = 0xFF0000FFu, green = 0xFF00FF00u, clear = 0x00FF00FFu;
  const uint32_t pixels[3] = {red, clear, green};
  const uint32_t mask[3] = {0x0000FF00u, 0x00000000u, 0x00008000u};
  uint32_t out[3];

  preparePictureRect({pixels, nullptr, 3, 1, false, 0}, {0, 0, 3, 1}, out);
  EXPECT_EQ(out[0], red);
  EXPECT_EQ(out[1], red & 0x00FFFFFFu);  // the left neighbour comes before the right one
  EXPECT_EQ(out[2], green);

  preparePictureRect({pixels, nullptr, 3, 1, false, 0}, {1, 0, 3, 1}, out);
  EXPECT_EQ(out[0], green & 0x00FFFFFFu);  // the red pixel lies outside the rectangle

  preparePictureRect({pixels, mask, 3, 1, true, green & 0xFFFFFFu}, {0, 0, 3, 1}, out);
  EXPECT_EQ(out[0], red);
  EXPECT_EQ(out[1], red & 0x00FFFFFFu);
  EXPECT_EQ(out[2], (green & 0x00FFFFFFu));  // keyed: alpha 0 whatever the mask says, no
                                              // opaque neighbour, so its own colour
}

// A run of rows is prepared as in the whole rectangle: a row outside the run still lends its
// colour. Only rows with a transparent pixel, or any row with a mask or a key, need it.
TEST(KPictureTextures, RowsArePreparedAsInTheWholeRectangle) {
  const uint32_t red = 0xFF0000FFu, clear = 0x00FF00FFu;
  const uint32_t pixels[6] = {clear, clear, red, red, red, red};  // 2 x 3
  const KPictureSource own = {pixels, nullptr, 2, 3, false, 0};
  uint32_t out[2] = {};
  preparePictureRows(own, {0, 0, 2, 3}, 0, 1, out);
  EXPECT_EQ(out[0], red & 0x00FFFFFFu);
  EXPECT_EQ(out[1], red & 0x00FFFFFFu);
  EXPECT_TRUE(rowNeedsPreparing(own, {0, 0, 2, 3}, 0));
  EXPECT_FALSE(rowNeedsPreparing(own, {0, 0, 2, 3}, 1));
  const uint32_t mask[6] = {0, 0, 0x0000FF00u, 0x0000FF00u, 0x0000FF00u, 0x0000FF00u};
  EXPECT_TRUE(rowNeedsPreparing({pixels, mask, 2, 3, false, 0}, {0, 0, 2, 3}, 1));
  EXPECT_TRUE(rowNeedsPreparing({pixels, nullptr, 2, 3, true, 0x00FF00u}, {0, 0, 2, 3}, 1));
}

// A long row is looked at in steps of many pixels: a fully transparent pixel is found
// wherever it lies in the prepared rectangle's row, and only there. The row's other pixels
// are black with alpha 1, the smallest pixel that is not transparent; the transparent one is
// white with alpha 0, the largest that is. It takes the red of the pixel below it.
TEST(KPictureTextures, ATransparentPixelIsFoundAnywhereInALongRow) {
  constexpr int kWidth = 206, kLeft = 3, kRight = 203;
  const uint32_t faint = 0x01000000u, clear = 0x00FFFFFFu, red = 0xFF0000FFu;
  const struct {
    const char* what;
    int x;  // -1: none
  } cases[] = {
      {"none", -1},           {"left of the rect", kLeft - 1},
      {"first", kLeft},       {"31st", kLeft + 30},
      {"32nd", kLeft + 31},   {"33rd", kLeft + 32},
      {"64th", kLeft + 63},   {"65th", kLeft + 64},
      {"128th", kLeft + 127}, {"129th", kLeft + 128},
      {"192nd", kLeft + 191}, {"193rd", kLeft + 192},
      {"last", kRight - 1},   {"right of the rect", kRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> pixels(size_t(kWidth) * 2, red);
    std::fill(pixels.begin(), pixels.begin() + kWidth, faint);
    if (c.x >= 0) pixels[size_t(c.x)] = clear;
    const KPictureSource picture = {pixels.data(), nullptr, kWidth, 2, false, 0};
    const KPixelRect rect = {kLeft, 0, kRight, 2};
    const bool inside = c.x >= kLeft && c.x < kRight;
    EXPECT_EQ(rowNeedsPreparing(picture, rect, 0), inside);
    std::vector<uint32_t> out(size_t(kRight - kLeft));
    preparePictureRows(picture, rect, 0, 1, out.data());
    for (int x = kLeft; x < kRight; ++x)
      EXPECT_EQ(out[size_t(x - kLeft)], x == c.x ? red & 0x00FFFFFFu : faint) << "x " << x;
  }
}

}  // namespace
