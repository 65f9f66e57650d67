/*
 * Tests how a picture is cut into tiles and how drawn areas are split over them. It covers the
 * screen layouts for 800 x 600 and 1024 x 768, splitting a whole-picture area so that each pixel
 * falls in exactly one piece, and the caller's limit on pieces. It also covers clipping a triangle
 * to a rectangle and interpolating texture coordinates. getScreenTileLayout takes the width, the
 * tile array and then the height, and returns the tile count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/KPictureTiling.h"

namespace {

TEST(KPictureTiling, ScreenLayoutsHaveSevenFourOrOneTiles) {
  KPictureTile tiles[kMaxPictureTiles];
  EXPECT_EQ(getScreenTileLayout(800, tiles, 600), 7);
  EXPECT_EQ(tiles[5].offsetY, 272);
  EXPECT_EQ(getScreenTileLayout(1024, tiles, 768), 4);
  EXPECT_EQ(tiles[3].texture, 3);
  // 300 x 200 gets a single tile reaching to x 300.
  EXPECT_EQ(getScreenTileLayout(300, tiles, 200), 1);
  EXPECT_EQ(tiles[0].x2, 300);
}

// Every pixel of the picture must lie in exactly one piece.
void expectCoveredOnce(int width, int height) {
  KPictureTile tiles[kMaxPictureTiles];
  int count = getScreenTileLayout(width, tiles, height);
  KPictureTile pieces[64];
  int written = splitAreaOverTiles(count, tiles, float(width), float(height), pieces, 64);
  // Pieces hold float edges, which are truncated to whole pixels for counting; a gap or an overlap
  // leaves some count other than 1.
  std::vector<int> hits(size_t(width) * size_t(height), 0);
  for (int p = 0; p < written; ++p)
    for (int y = int(pieces[p].y1); y < int(pieces[p].y2); ++y)
      for (int x = int(pieces[p].x1); x < int(pieces[p].x2); ++x) ++hits[size_t(y * width + x)];
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(hits[size_t(y * width + x)], 1)
          << width << "x" << height << " at " << x << "," << y;
}

TEST(KPictureTiling, SplitCoversEveryPixelExactlyOnce) {
  expectCoveredOnce(800, 600);
  expectCoveredOnce(1024, 768);
  expectCoveredOnce(333, 77);
}

TEST(KPictureTiling, SplitHonoursTheCallersCapacity) {
  KPictureTile tiles[kMaxPictureTiles];
  int count = getScreenTileLayout(800, tiles, 600);
  // A write past the three records would be caught by the address sanitizer.
  auto pieces = std::make_unique<KPictureTile[]>(3);
  // With 7 tiles over 800 x 600 and room for 3, exactly 3 pieces are written and 3 is returned.
  EXPECT_EQ(splitAreaOverTiles(count, tiles, 800, 600, pieces.get(), 3), 3);
}

float area(const float* t) {
  // Half the absolute cross product of the two edges from the first corner; t holds x0, y0, x1,
  // y1, x2, y2.
  return std::abs((t[2] - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (t[3] - t[1])) / 2;
}

TEST(KPictureTiling, ClippingKeepsInsideDropsOutsideAndSplitsTheRest) {
  float out[kMaxClippedTriangles * 6];
  // A triangle wholly inside comes back as one triangle with its corners unchanged; out[2] is the
  // second corner's x.
  EXPECT_EQ(clipTriangleToRect(1, 1, 5, 1, 1, 5, 0, 0, 10, 10, out), 1);
  EXPECT_EQ(out[2], 5);
  EXPECT_EQ(clipTriangleToRect(20, 20, 25, 20, 20, 25, 0, 0, 10, 10, out), 0);
  // Right triangle of legs 20 cut by a 10 x 10 square: the square is wholly inside.
  int n = clipTriangleToRect(0, 0, 20, 0, 0, 20, 0, 0, 10, 10, out);
  float total = 0;
  for (int i = 0; i < n; ++i) total += area(out + i * 6);
  EXPECT_NEAR(total, 100, 1e-3);
  // Only the part with x >= 0 survives. That part lies under y = 10 - x, which is the triangle
  // (0,0), (10,0), (0,10) of area 50, and it may come back as several triangles.
  n = clipTriangleToRect(-10, 0, 10, 0, -10, 20, 0, 0, 100, 100, out);
  total = 0;
  for (int i = 0; i < n; ++i) total += area(out + i * 6);
  EXPECT_NEAR(total, 50, 1e-3);
}

TEST(KPictureTiling, InterpolationWeightsTheCorners) {
  float u, v;
  // The point lies on the first corner, so it takes that corner's texture coordinates (1, 2).
  interpolateTexCoords(100, 0, 0, 10, 0, 0, 10, 0, 0, 1, 2, 3, 4, 5, 6, &u, &v);
  EXPECT_FLOAT_EQ(u, 1);
  EXPECT_FLOAT_EQ(v, 2);
  // The corners' texture coordinates equal their positions, so the point (5, 5) maps to (5, 5).
  interpolateTexCoords(100, 0, 0, 10, 0, 0, 10, 5, 5, 0, 0, 10, 0, 0, 10, &u, &v);
  EXPECT_FLOAT_EQ(u, 5);
  EXPECT_FLOAT_EQ(v, 5);
}

}  // namespace
