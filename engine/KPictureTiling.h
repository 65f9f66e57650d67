// Large pictures split over several textures, shared by every renderer: the fixed tile
// layouts of screen-sized pictures, the band walk that visits a rectangle of a tiled
// picture piece by piece (each picture pixel once, although tiles overlap), and the
// triangle clipping and interpolation of the tiled arbitrary-quad blit.
#pragma once

#include <functional>

#include "engine/KGraphic.h"

// 800 x 600 gives seven tiles over two 512 x 512 textures, 1024 x 768 four, any other
// size one tile covering the whole picture. out holds kMaxPictureTiles records.
int getScreenTileLayout(int width, KPictureTile* out, int height);

// One piece visited by the band walk: the picture pixels x1..x2, y1..y2 (excluded) lie in
// texture `texture` from (textureX, textureY).
struct KTilePiece {
  float x1, y1, x2, y2;
  int texture;
  float textureX, textureY;
};

// Visits the source rectangle of a tiled picture band by band, left to right, giving
// each piece that still has undrawn rows of its tile. Negative sx1/sy1 start at 0.
void walkTileBands(int tileCount, const KPictureTile* tiles, float sx1, float sy1, float sx2,
                   float sy2, const std::function<void(const KTilePiece&)>& visit);

// Splits the whole picture into pieces that cover every pixel exactly once; writes at most
// capacity records and answers how many it wrote.
int splitAreaOverTiles(int tileCount, const KPictureTile* tiles, float width, float height,
                       KPictureTile* out, int capacity);

// Triangles (6 floats each) covering the part of the triangle inside the rectangle; out
// must hold kMaxClippedTriangles of them. Points on an edge count as inside.
constexpr int kMaxClippedTriangles = 16;
int clipTriangleToRect(float x1, float y1, float x2, float y2, float x3, float y3, float left,
                       float top, float right, float bottom, float* out);

// The values a and b at point p, weighted by p's barycentric coordinates in the triangle
// whose doubled signed area is twiceArea.
void interpolateTexCoords(float twiceArea, float x1, float y1, float x2, float y2, float x3,
                          float y3, float px, float py, float a1, float b1, float a2, float b2,
                          float a3, float b3, float* outU, float* outV);
