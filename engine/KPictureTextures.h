// How a picture goes into textures, whatever the renderer: which tiles it is split into, the
// size of each texture, and the preparation of its pixels (colour key, alpha from a mask,
// and the colour of transparent pixels taken from an opaque neighbour so that filtering
// pulls no dark fringe in). Pixels are 32-bit values whose bytes are red, green, blue, alpha.
#pragma once

#include <cstdint>

#include "engine/KGraphic.h"

// The smallest power of two not below size, at least minimum.
int textureSide(int size, int minimum);

// The tiles of a tiled picture: the given ones up to the first empty record (at most
// kMaxPictureTiles), else the screen layout for its size. Writes them to out; the count.
int takePictureTiles(const KPictureTile* given, int width, int height, KPictureTile* out);

struct KTextureSize {
  int width = 0, height = 0;
};

// The textures a width x height picture needs, written to out (kMaxPictureTextures of them
// at most); their count. Untiled: one texture, square when the renderer wants square
// textures or mipmaps, without a minimum. Tiled: one per texture index a tile names (0 to 6),
// each big enough for its tiles and at least 64.
constexpr int kMaxPictureTextures = 8;
int pictureTextureSizes(int width, int height, int tileCount, const KPictureTile* tiles,
                        bool nonSquare, bool mipmaps, KTextureSize* out);
// A texture for width x height pixels: powers of two, at least minimum, square when asked.
KTextureSize textureSizeFor(int width, int height, int minimum, bool square);

// A picture as it is given: its pixels, an optional mask of the same size whose green bytes
// give the alpha, and the colour key (the low 24 bits of a keyed pixel; 0 bits when off).
struct KPictureSource {
  const uint32_t* pixels;
  const uint32_t* mask;
  int width, height;
  bool colorKeyEnabled;
  uint32_t colorKey;
};

// A rectangle of picture pixels, x2 and y2 excluded.
struct KPixelRect {
  int x1, y1, x2, y2;
  int width() const { return x2 - x1; }
  int height() const { return y2 - y1; }
};

// A rectangle of the picture and where its top-left pixel goes in a texture.
struct KTexturePlacement {
  KPixelRect rect;
  int x, y;
};

// What goes into texture `slot`: the whole picture at 0, 0 when untiled, else each of its
// tiles that is not empty. Writes at most kMaxPictureTiles records to out; their count.
int texturePlacements(int slot, int tileCount, const KPictureTile* tiles, int width, int height,
                      KTexturePlacement* out);
// Whether the placed rectangles leave no texel of a texture of that size uncovered (what they
// leave must be cleared).
bool coversTexture(const KTexturePlacement* placements, int count, const KTextureSize& size);

// Prepares the rectangle of a picture with alpha into out (rows of rect.width() pixels).
// A pixel's alpha is its mask's green byte or its own alpha, 0 when colour-keyed. A pixel
// whose alpha ends up 0 takes the colour of the first neighbour inside the rectangle whose
// alpha does not: below; above, above-left, above-right; below-left, below-right; left, right.
void preparePictureRect(const KPictureSource& picture, const KPixelRect& rect, uint32_t* out);
// The same for the rows first to last (excluded) of the rectangle only; neighbours are still
// looked for in the whole rectangle.
void preparePictureRows(const KPictureSource& picture, const KPixelRect& rect, int first,
                        int last, uint32_t* out);
// Whether the row of the rectangle must be prepared: with a mask or a colour key, or with a
// pixel of alpha 0. Any other row goes into a texture as the picture stores it.
bool rowNeedsPreparing(const KPictureSource& picture, const KPixelRect& rect, int y);
