/*
 * Holds the fixed screen tile layouts and the geometry for drawing a tiled picture. walkTileBands
 * sweeps a source rectangle in horizontal bands and, inside each band, steps right from tile to
 * tile, handing each piece to a callback. A per-tile mark of the texture rows already drawn keeps
 * overlapping tiles from giving the same rows twice. splitAreaOverTiles runs that walk over the
 * whole picture, and clipTriangleToRect cuts a triangle edge by edge with clipByEdge.
 */
#include "engine/KPictureTiling.h"

#include <algorithm>
#include <vector>

namespace {

// One tile of a fixed layout, copied field by field into a KPictureTile by copyLayout.
struct TileRow {
  float x1, y1, x2, y2;
  int texture;
  float offsetX, offsetY;
};

constexpr TileRow k800x600[] = {{0, 0, 512, 512, 0, 0, 0},        {0, 511, 512, 600, 1, 0, 0},
                                {511, 0, 800, 422, 1, 0, 90},     {511, 421, 733, 600, 1, 290, 91},
                                {511, 421, 733, 422, 1, 290, 90}, {732, 421, 800, 600, 1, 290, 272},
                                {732, 421, 800, 422, 1, 290, 271}};
constexpr TileRow k1024x768[] = {{0, 0, 512, 512, 0, 0, 0},
                                 {512, 0, 1024, 512, 1, 0, 0},
                                 {0, 512, 512, 768, 2, 0, 0},
                                 {512, 512, 1024, 768, 3, 0, 0}};

template <size_t N>
int copyLayout(const TileRow (&rows)[N], KPictureTile* out) {
  for (size_t i = 0; i < N; ++i)
    out[i] = {rows[i].x1,      rows[i].y1,      rows[i].x2,     rows[i].y2,
              rows[i].texture, rows[i].offsetX, rows[i].offsetY};
  return int(N);
}

// Cross product of edges 1→2 and 1→3, so its sign follows the winding; (0,0), (2,0), (0,2) gives
// 2*2 - 0*0 = 4.
float twiceSignedArea(float x1, float y1, float x2, float y2, float x3, float y3) {
  return (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
}

struct Point {
  float x, y;
};

// Keeps the part of each triangle on the inside of one edge (distance >= 0).
template <class Distance>
void clipByEdge(std::vector<Point>& triangles, Distance distance) {
  std::vector<Point> kept;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    Point polygon[4];
    int corners = 0;
    for (int i = 0; i < 3; ++i) {
      Point a = triangles[t + size_t(i)], b = triangles[t + size_t((i + 1) % 3)];
      float da = distance(a), db = distance(b);
      // A corner on the inside is kept, and a boundary crossing adds the point at f = da / (da -
      // db); da = 2, db = -2 gives the midpoint. One cut leaves at most four corners, which fits
      // polygon[4].
      if (da >= 0) polygon[corners++] = a;
      if ((da >= 0) != (db >= 0)) {
        float f = da / (da - db);
        polygon[corners++] = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
      }
    }
    // Fans the polygon out from its first corner into corners - 2 triangles; fewer than three
    // corners keeps nothing.
    for (int i = 1; i + 1 < corners; ++i) {
      kept.push_back(polygon[0]);
      kept.push_back(polygon[i]);
      kept.push_back(polygon[i + 1]);
    }
  }
  triangles.swap(kept);
}

}  // namespace

// Only these two exact sizes get split layouts; any other size, even 0, gets one tile on texture
// 0.
int getScreenTileLayout(int width, KPictureTile* out, int height) {
  if (width == 800 && height == 600) return copyLayout(k800x600, out);
  if (width == 1024 && height == 768) return copyLayout(k1024x768, out);
  out[0] = {0, 0, float(width), float(height), 0, 0, 0};
  return 1;
}

void walkTileBands(int tileCount, const KPictureTile* tiles, float sx1, float sy1, float sx2,
                   float sy2, const std::function<void(const KTilePiece&)>& visit) {
  tileCount = std::clamp(tileCount, 0, kMaxPictureTiles);
  float drawnTo[kMaxPictureTiles] = {};  // lowest texture row drawn from each tile so far
  const float x0 = std::max(sx1, 0.0f), y0 = std::max(sy1, 0.0f);
  float y = y0;
  while (y < sy2) {
    // The start value exceeds any piece height and is narrowed to the shortest piece met, so the
    // next band begins at the first tile bottom reached.
    float bandHeight = sy2 - y0 + 1;
    float x = x0;
    while (x < sx2) {
      float passStart = x;
      for (int i = 0; i < tileCount && x < sx2; ++i) {
        const KPictureTile& tile = tiles[i];
        if (x < tile.x1 || x >= tile.x2 || y < tile.y1 || y >= tile.y2) continue;
        float right = std::min(tile.x2, sx2), bottom = std::min(tile.y2, sy2);
        float textureX = x - tile.x1 + tile.offsetX, textureY = y - tile.y1 + tile.offsetY;
        float textureBottom = bottom - tile.y1 + tile.offsetY;
        // Overlapping tiles give only rows below drawnTo; with drawnTo 100, textureY 90 and
        // textureBottom 150, the piece starts 10 rows lower in picture and texture.
        if (textureBottom > drawnTo[i]) {
          float skipped = std::max(0.0f, drawnTo[i] - textureY);
          visit({x, y + skipped, right, bottom, tile.texture, textureX, textureY + skipped});
          drawnTo[i] = textureBottom;
        }
        bandHeight = std::min(bandHeight, bottom - y);
        x = right;
      }
      if (x == passStart) x = sx2;
    }
    // A band that met no tile keeps its start height, which carries y past sy2 and ends the walk.
    y = bandHeight <= 0 ? sy2 : y + bandHeight;
  }
}

int splitAreaOverTiles(int tileCount, const KPictureTile* tiles, float width, float height,
                       KPictureTile* out, int capacity) {
  int written = 0;
  walkTileBands(tileCount, tiles, 0, 0, width, height, [&](const KTilePiece& piece) {
    if (piece.x2 <= piece.x1 || written >= capacity) return;
    out[written++] = {piece.x1,      piece.y1,       piece.x2,      piece.y2,
                      piece.texture, piece.textureX, piece.textureY};
  });
  return written;
}

// The four edges are clipped in turn, and each cut may split triangles again, so only the first
// kMaxClippedTriangles are copied out.
int clipTriangleToRect(float x1, float y1, float x2, float y2, float x3, float y3, float left,
                       float top, float right, float bottom, float* out) {
  std::vector<Point> triangles = {{x1, y1}, {x2, y2}, {x3, y3}};
  clipByEdge(triangles, [&](Point p) { return p.x - left; });
  clipByEdge(triangles, [&](Point p) { return right - p.x; });
  clipByEdge(triangles, [&](Point p) { return p.y - top; });
  clipByEdge(triangles, [&](Point p) { return bottom - p.y; });
  size_t count = std::min(triangles.size() / 3, size_t(kMaxClippedTriangles));
  for (size_t i = 0; i < count * 3; ++i) {
    out[2 * i] = triangles[i].x;
    out[2 * i + 1] = triangles[i].y;
  }
  return int(count);
}

// Each weight is the area opposite a corner over the whole, so a point on corner 1 yields exactly
// a1, b1; twiceArea must be nonzero and wound like the corners.
void interpolateTexCoords(float twiceArea, float x1, float y1, float x2, float y2, float x3,
                          float y3, float px, float py, float a1, float b1, float a2, float b2,
                          float a3, float b3, float* outU, float* outV) {
  float w1 = twiceSignedArea(px, py, x2, y2, x3, y3) / twiceArea;
  float w2 = twiceSignedArea(x1, y1, px, py, x3, y3) / twiceArea;
  float w3 = twiceSignedArea(x1, y1, x2, y2, px, py) / twiceArea;
  *outU = w1 * a1 + w2 * a2 + w3 * a3;
  *outV = w1 * b1 + w2 * b2 + w3 * b3;
}
