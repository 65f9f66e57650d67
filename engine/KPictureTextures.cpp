#include "engine/KPictureTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/KPictureTiling.h"

int textureSide(int size, int minimum) {
  int side = 1;
  while (side < size || side < minimum) side *= 2;
  return side;
}

int takePictureTiles(const KPictureTile* given, int width, int height, KPictureTile* out) {
  if (!given) return getScreenTileLayout(width, out, height);
  int count = 0;
  while (count < kMaxPictureTiles && given[count].x2 > given[count].x1) {
    out[count] = given[count];
    ++count;
  }
  return count;
}

KTextureSize textureSizeFor(int width, int height, int minimum, bool square) {
  if (square) {
    const int side = textureSide(std::max(width, height), minimum);
    return {side, side};
  }
  return {textureSide(width, minimum), textureSide(height, minimum)};
}

namespace {
constexpr int kTileTextureMinimum = 64;
constexpr int kLastTileTexture = 6;
}  // namespace

int pictureTextureSizes(int width, int height, int tileCount, const KPictureTile* tiles,
                        bool nonSquare, bool mipmaps, KTextureSize* out) {
  if (tileCount == 0) {
    out[0] = textureSizeFor(width, height, 1, !nonSquare || mipmaps);
    return 1;
  }
  int count = 0;
  int needW[kMaxPictureTextures] = {}, needH[kMaxPictureTextures] = {};
  for (int i = 0; i < tileCount; ++i) {
    const KPictureTile& t = tiles[i];
    if (t.texture < 0 || t.texture > kLastTileTexture) continue;
    count = std::max(count, t.texture + 1);
    needW[t.texture] = std::max(needW[t.texture], int(std::ceil(t.x2 - t.x1 + t.offsetX)));
    needH[t.texture] = std::max(needH[t.texture], int(std::ceil(t.y2 - t.y1 + t.offsetY)));
  }
  for (int i = 0; i < count; ++i)
    out[i] = textureSizeFor(needW[i], needH[i], kTileTextureMinimum, !nonSquare);
  return count;
}

int texturePlacements(int slot, int tileCount, const KPictureTile* tiles, int width, int height,
                      KTexturePlacement* out) {
  if (tileCount == 0) {
    out[0] = {{0, 0, width, height}, 0, 0};
    return 1;
  }
  int count = 0;
  for (int i = 0; i < tileCount; ++i) {
    const KPictureTile& t = tiles[i];
    const KPixelRect rect = {int(t.x1), int(t.y1), int(t.x2), int(t.y2)};
    if (t.texture != slot || rect.width() <= 0 || rect.height() <= 0) continue;
    out[count++] = {rect, int(t.offsetX), int(t.offsetY)};
  }
  return count;
}

namespace {

bool placementHolds(const KTexturePlacement& p, int x, int y) {
  return x >= p.x && x < p.x + p.rect.width() && y >= p.y && y < p.y + p.rect.height();
}

}  // namespace

// Every cell of the grid the rectangles' edges make must lie inside one of them.
bool coversTexture(const KTexturePlacement* placements, int count, const KTextureSize& size) {
  std::vector<int> xs = {0, size.width}, ys = {0, size.height};
  for (int i = 0; i < count; ++i) {
    xs.push_back(placements[i].x);
    xs.push_back(placements[i].x + placements[i].rect.width());
    ys.push_back(placements[i].y);
    ys.push_back(placements[i].y + placements[i].rect.height());
  }
  for (std::vector<int>* edges : {&xs, &ys}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  for (size_t j = 0; j + 1 < ys.size() && ys[j] < size.height; ++j)
    for (size_t i = 0; i + 1 < xs.size() && xs[i] < size.width; ++i)
      if (std::none_of(placements, placements + count, [&](const KTexturePlacement& p) {
            return placementHolds(p, xs[i], ys[j]);
          }))
        return false;
  return true;
}

namespace {

uint8_t alphaAt(const KPictureSource& picture, int x, int y) {
  const size_t index = size_t(y) * size_t(picture.width) + size_t(x);
  const uint32_t pixel = picture.pixels[index];
  if (picture.colorKeyEnabled && (pixel & 0xFFFFFFu) == picture.colorKey) return 0;
  return uint8_t(picture.mask ? picture.mask[index] >> 8 : pixel >> 24);
}

// The colour for a transparent pixel: that of its first neighbour with alpha, else its own.
uint32_t bleedColour(const KPictureSource& picture, const KPixelRect& rect, int x, int y) {
  static const int kSearch[8][2] = {{0, 1},  {0, -1}, {-1, -1}, {1, -1},
                                    {-1, 1}, {1, 1},  {-1, 0},  {1, 0}};
  for (const auto& d : kSearch) {
    const int nx = x + d[0], ny = y + d[1];
    if (nx < rect.x1 || ny < rect.y1 || nx >= rect.x2 || ny >= rect.y2) continue;
    if (alphaAt(picture, nx, ny) != 0)
      return picture.pixels[size_t(ny) * size_t(picture.width) + size_t(nx)];
  }
  return picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
}

}  // namespace

void preparePictureRect(const KPictureSource& picture, const KPixelRect& rect, uint32_t* out) {
  preparePictureRows(picture, rect, rect.y1, rect.y2, out);
}

namespace {

bool usesOwnAlphaOnly(const KPictureSource& picture) {
  return !picture.mask && !picture.colorKeyEnabled;
}

// Pixels are looked at in blocks of a fixed count, which the compiler turns into a few
// vector instructions: a picture is scanned at close to the speed it is read. Longer blocks
// cost more where a picture has many transparent pixels: each is then sought pixel by pixel
// from its block's start.
constexpr int kBlock = 32;

// Whether any pixel of the block at row[x] is fully transparent. Alpha is the top byte, so
// a pixel is clear when it is below 0x01000000: the block's smallest pixel tells, one vector
// step for several pixels and a single check for the block.
bool blockHasTransparentPixel(const uint32_t* row, int x) {
  uint32_t smallest = ~0u;
  for (int k = 0; k < kBlock; ++k) smallest = std::min(smallest, row[x + k]);
  return smallest < 0x01000000u;
}

// The first fully transparent pixel of the row from `from` on, or `to` when there is none:
// most rows of most pictures have none.
inline int firstTransparentPixelIn(const uint32_t* row, int from, int to) {
  int x = from;
  while (x + kBlock <= to && !blockHasTransparentPixel(row, x)) x += kBlock;
  while (x < to && row[x] >= 0x01000000u) ++x;
  return x;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The same look in the wider vector steps of the processors that have them.
__attribute__((target("avx2"))) int firstTransparentPixelWide(const uint32_t* row, int from,
                                                              int to) {
  return firstTransparentPixelIn(row, from, to);
}

int firstTransparentPixel(const uint32_t* row, int from, int to) {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide ? firstTransparentPixelWide(row, from, to) : firstTransparentPixelIn(row, from, to);
}
#else
int firstTransparentPixel(const uint32_t* row, int from, int to) {
  return firstTransparentPixelIn(row, from, to);
}
#endif

}  // namespace

void preparePictureRows(const KPictureSource& picture, const KPixelRect& rect, int first,
                        int last, uint32_t* out) {
  // Without a mask or a key most pixels are copied as they are: only those with alpha 0
  // need a look at their neighbours.
  const bool ownAlphaOnly = usesOwnAlphaOnly(picture);
  for (int y = first; y < last; ++y, out += rect.width()) {
    const uint32_t* row = picture.pixels + size_t(y) * size_t(picture.width);
    if (ownAlphaOnly) {
      std::memcpy(out, row + rect.x1, size_t(rect.width()) * sizeof *out);
      for (int x = firstTransparentPixel(row, rect.x1, rect.x2); x < rect.x2;
           x = firstTransparentPixel(row, x + 1, rect.x2))
        out[x - rect.x1] = bleedColour(picture, rect, x, y) & 0xFFFFFFu;
      continue;
    }
    for (int x = rect.x1; x < rect.x2; ++x) {
      const uint8_t alpha = alphaAt(picture, x, y);
      const uint32_t colour = alpha != 0 ? row[x] : bleedColour(picture, rect, x, y);
      out[x - rect.x1] = (colour & 0xFFFFFFu) | uint32_t(alpha) << 24;
    }
  }
}

bool rowNeedsPreparing(const KPictureSource& picture, const KPixelRect& rect, int y) {
  return !usesOwnAlphaOnly(picture) ||
         firstTransparentPixel(picture.pixels + size_t(y) * size_t(picture.width), rect.x1,
                               rect.x2) < rect.x2;
}
