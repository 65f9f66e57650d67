// The picture side of the Direct3D back ends: the pictures (KGraphicD3D9 and KGraphicD3D,
// one class written over the version traits), the conversion of their pixels into
// texture levels, the drawing state every draw of a back end shares, the fills the
// window's frame end draws with, and the hand-over of the device to the pictures.
#pragma once

#include "engine/KGraphic.h"
#include "engine/KPixelBuffer.h"
#include "engine/d3d/KD3DApi.h"

#include <string>
#include <vector>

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

// A Direct3D picture: its pixels converted into up to seven textures of the best format
// the adapter offers, a large picture split over tiles. Plain textures live in the
// managed pool and survive a device reset. Drawing and render targets of these pictures
// are not built yet: their blits draw nothing and makeRenderTarget fails.
template <class Api>
class KGraphicD3DBackend : public KGraphic {
 public:
  static constexpr int kMaxTextures = 8;

  KGraphicD3DBackend() = default;
  ~KGraphicD3DBackend() override;

  void setColorKey(bool enable, uint8_t k1, uint8_t k2, uint8_t k3) override;
  void setBinaryAlpha(bool enable) override { binaryAlpha = enable; }
  void enableMipmaps(bool enable) override { mipmapsEnabled = enable; }
  bool loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool tiled, int step,
                   const KPictureTile* tiles) override;
  bool loadPictureFromMemory(const char* name, const uint8_t* data, int size, bool hiQuality,
                             bool hasAlpha, bool tiled, int step,
                             const KPictureTile* tiles) override;
  bool loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality, bool tiled,
                           int step, const KPictureTile* tiles) override;
  bool loadPictureWithMaskFromMemory(const char* name, const uint8_t* data, int size,
                                     const char* maskName, const uint8_t* maskData, int maskSize,
                                     bool hiQuality, bool tiled, int step,
                                     const KPictureTile* tiles) override;
  bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool hiQuality,
                            bool hasAlpha, bool tiled, const KPictureTile* tiles) override;
  bool reloadPictureFromArray() override;
  void freePicture() override;
  bool makeRenderTarget(int, int, int, bool, bool) override { return false; }
  void clearRenderTarget() override {}
  void beginRenderToTarget() override {}
  void endRenderToTarget() override {}
  bool isRenderTargetLost() override { return false; }
  bool grabBackBuffer(KGrabFilter filter, bool tiled, const KPictureTile* tiles) override;
  float getWidth() override { return width; }
  float getHeight() override { return height; }
  float getTextureWidth() override { return textureWidths[0]; }
  float getTextureHeight() override { return textureHeights[0]; }
  void setTextureQuality(bool) override {}
  void setAlphaMode(int) override {}
  void setBlendFactors(int, int) override {}
  void setTextureWrap(int) override {}
  void setBlitColor(float, float, float, float) override {}
  void drawPoint(float, float, float, float, float, float) override {}
  void drawLine(float, float, float, float, float, float, float, float) override {}
  void drawRect(float, float, float, float, float, float, float, float) override {}
  void drawQuad(float, float, float, float, float, float, float, float, float, float, float,
                float) override {}
  void blitRect(float, float, float, float, short, short, bool, bool) override {}
  void blitRectFx(float, float, float, float, short, short, float, float, bool, bool, float,
                  float) override {}
  void blitAlphaRect(float, float, float, float, short, short, bool, bool) override {}
  void blitAlphaRectFx(float, float, float, float, short, short, float, float, float, bool, bool,
                       float, float) override {}
  void blitArbitraryQuad(float, float, float, float, float, float, float, float, float, float,
                         float, float, float, float, float, float) override {}
  void stretchAlphaRect(float, float, float, float, float, float, float, float, float, float,
                        bool, bool, float, float) override {}
  void blitRectF(float, float, float, float, float, float, bool, bool) override {}
  void blitRectFxF(float, float, float, float, float, float, float, float, bool, bool, float,
                   float) override {}
  void blitAlphaRectF(float, float, float, float, float, float, bool, bool) override {}
  void blitAlphaRectFxF(float, float, float, float, float, float, float, float, float, bool, bool,
                        float, float) override {}
  void blitRectWithMask(float, float, float, float, KGraphic*, float, float, float, float, float,
                        float, float, float, bool, bool) override {}
  float getTexCoordDivisorX() override { return textureWidths[0]; }
  float getTexCoordDivisorY() override { return textureHeights[0]; }
  bool isTiled() override { return tileCount != 0; }
  void blitTiledRectFx(float, float, float, float, short, short, float, float, bool, bool, float,
                       float) override {}
  void blitTiledAlphaRectFx(float, float, float, float, short, short, float, float, float, bool,
                            bool, float, float) override {}
  void blitTiledRectFxF(float, float, float, float, float, float, float, float, bool, bool, float,
                        float) override {}
  void blitTiledAlphaRectFxF(float, float, float, float, float, float, float, float, float, bool,
                             bool, float, float) override {}

  // What the device reset, the conversion and tests read.
  bool colorKeyEnabled = false;
  uint32_t colorKey = 0;  // low 24 bits of a source pixel
  bool binaryAlpha = false;
  bool mipmapsEnabled = false;
  bool isRenderTarget = false;
  float width = 0, height = 0;
  bool hiQuality = false, hasAlpha = false;
  int textureCount = 0;
  typename Api::Texture* textures[kMaxTextures] = {};
  int textureFormats[kMaxTextures] = {-1, -1, -1, -1, -1, -1, -1, -1};
  float textureWidths[kMaxTextures] = {}, textureHeights[kMaxTextures] = {};
  int tileCount = 0;
  KPictureTile tiles[kMaxPictureTiles];
  std::string picturePath, maskPath;

 private:
  bool decode(KPixelBuffer& into, const char* name, const uint8_t* data, int size);
  // Steps 0 and 2: the decoded pixels (and mask) go to textures and are freed.
  bool uploadDecoded(bool tiled, const KPictureTile* tiles);
  // Takes pixels of the kept array's size into it; false for a size no picture has.
  bool keepArray(const uint32_t* pixels, int width, int height);
  bool uploadPixels(const KPictureTile* tileList, const uint32_t* pixels, const uint32_t* mask,
                    int width, int height, bool tiled);
  bool uploadTiled(const KPictureTile* tileList, const uint32_t* pixels, const uint32_t* mask,
                   int width, int height);
  bool uploadWhole(const uint32_t* pixels, const uint32_t* mask, int width, int height);
  bool createTexture(int index, int width, int height, int levels);
  void releaseTexture(int index);
  d3d::D3DFORMAT chooseFormat() const;
  void convert(const uint32_t* pixels, const uint32_t* mask, int pictureWidth,
               int pictureHeight, int index, int x1, int y1, int x2, int y2, int offsetX,
               int offsetY, int level);
  // Blocks while the device is lost, letting the window reset it; false without a device.
  bool waitForDevice();

  KPixelBuffer decoded, decodedMask;
  // The caller's array of the last makePictureFromArray, read again on a reload (not
  // owned), and the copy uploads read, with its size.
  const uint32_t* sourceArray = nullptr;
  std::vector<uint32_t> arrayCopy;
  int arrayWidth = 0, arrayHeight = 0;
};

using KGraphicD3D9 = KGraphicD3DBackend<D3D9Api>;
using KGraphicD3D = KGraphicD3DBackend<D3D8Api>;

// Converts the rectangle x1, y1 to x2, y2 (excluded) of a picture's pixels (red in the low
// byte) into a level of a texture at offsetX, offsetY, stepping by the locked pitch: the
// picture's colour key, edge bleeding for the formats with alpha, packing. With mask
// pixels (of the picture's size) the alpha is the mask's green. Failures are logged and
// leave the level unwritten.
template <class Api>
void preparePixels(const KGraphicD3DBackend<Api>& picture, const uint32_t* pixels,
                   const uint32_t* mask, int pictureWidth, int pictureHeight,
                   typename Api::Texture* texture, int x1, int y1, int x2, int y2, int offsetX,
                   int offsetY, int level);
