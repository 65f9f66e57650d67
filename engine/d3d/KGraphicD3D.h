// The picture side of the Direct3D back ends: the drawing state every draw of a back end
// shares, the fills the window's frame end draws with, and the hand-over of the device to
// the pictures.
#pragma once

#include "engine/d3d/KD3DApi.h"

template <class Api>
class KWindowD3DBackend;

// A Direct3D colour (alpha, red, green, blue from the high byte down) from float channels,
// each held to 0..1 first: a channel above 1 would otherwise carry into its neighbour.
d3d::D3DCOLOR packD3DColor(float r, float g, float b, float a);
d3d::D3DMATRIX identityD3DMatrix();

// The device state the draws of a back end set last, so that each is set only when it
// changes.
template <class Api>
struct KD3DDrawState {
  typename Api::Texture* boundTexture = nullptr;
  // Texture coordinates are source pixels divided by these.
  float boundTextureWidth = 1, boundTextureHeight = 1;
  // -1: not known, set at the next draw that needs it.
  int filter = -1, srcBlend = -1, dstBlend = -1, addressMode = -1;
  bool blending = false;
  // A draw of its own set a world matrix; the next draw in world units sets the identity.
  bool worldMatrixDirty = false;
};

// The vertex of every draw: position (z 0), colour, one texture coordinate pair.
struct KD3DVertex {
  float x, y, z;
  d3d::D3DCOLOR colour;
  float u, v;
};
static_assert(sizeof(KD3DVertex) == 24, "the device reads 24-byte vertices");
constexpr d3d::DWORD kD3DVertexFormat = d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE | d3d::D3DFVF_TEX1;

template <class Api>
struct KD3DDrawing {
  // Forgets the cached state and puts the device in the state the cache then describes:
  // no texture, no blending, the identity world.
  static void resetState();
  // No texture, blending on with these factors.
  static void applyUntexturedState(d3d::DWORD srcBlend, d3d::DWORD dstBlend);
  static void useIdentityWorld();
  // Every draw goes through here: while the device is lost nothing is drawn and the window
  // is told to reset it.
  static void draw(d3d::D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride,
                   d3d::DWORD fvf);
  // A rectangle in world units (y down) of one colour, blended by its alpha; nothing when
  // the alpha is not above 0. The frame's bars and fade are drawn with it.
  static void fillRectangle(float x1, float y1, float x2, float y2, float r, float g, float b,
                            float a);
};
