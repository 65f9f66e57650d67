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

// Matrices with row vectors: a product applies its left factor first.
namespace d3dmatrix {
d3d::D3DMATRIX operator*(const d3d::D3DMATRIX& a, const d3d::D3DMATRIX& b);
d3d::D3DMATRIX translation(float x, float y, float z);
d3d::D3DMATRIX rotationZ(float radians);
d3d::D3DMATRIX scaling(float s);
}  // namespace d3dmatrix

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

// How the batches' pre-transformed vertices (game pixels) reach the surface drawn into:
// on the screen through the window's aspect correction, in a render target as they are.
struct KD3DScreenMapping {
  bool on = false;
  float scale = 1, offsetX = 0, offsetY = 0;
};

// The vertex of every draw: position (z 0), colour, one texture coordinate pair.
struct KD3DVertex {
  float x, y, z;
  d3d::D3DCOLOR colour;
  float u, v;
};
static_assert(sizeof(KD3DVertex) == 24, "the device reads 24-byte vertices");
constexpr d3d::DWORD kD3DVertexFormat = d3d::D3DFVF_XYZ | d3d::D3DFVF_DIFFUSE | d3d::D3DFVF_TEX1;

// Render targets nest this deep; a deeper one drops the outermost.
constexpr int kD3DRenderTargetDepth = 4;

template <class Api>
struct KD3DDrawing {
  // Forgets the cached state and puts the device in the state the cache then describes:
  // no texture, no blending, the identity world.
  static void resetState();
  // No texture, blending on with these factors.
  static void applyUntexturedState(d3d::DWORD srcBlend, d3d::DWORD dstBlend);
  // Blending on with these factors.
  static void applyBlending(d3d::DWORD srcBlend, d3d::DWORD dstBlend);
  static void useIdentityWorld();
  // A world matrix of a draw's own; the next draw that wants the identity sets it again.
  static void useWorld(const d3d::D3DMATRIX& world);
  // Every draw goes through here: while the device is lost nothing is drawn and the window
  // is told to reset it.
  static void draw(d3d::D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride,
                   d3d::DWORD fvf);
  // False, with the window told to reset, while the device is lost or being reset.
  static bool deviceReady();
  // A rectangle in world units (y down) of one colour, blended by its alpha; nothing when
  // the alpha is not above 0. The frame's bars and fade are drawn with it.
  static void fillRectangle(float x1, float y1, float x2, float y2, float r, float g, float b,
                            float a);
  // The batches' mapping from the window's aspect correction.
  static void mapToScreen();
};

// A Direct3D picture: its pixels converted into up to seven textures of the best format
// the adapter offers, a large picture split over tiles. Plain textures live in the
// managed pool and survive a device reset; render targets live in the default pool and are
// made again after one. Draws go straight to the device, one call each.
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
  // The third argument is the target's quality: false gives 16-bit targets.
  bool makeRenderTarget(int width, int height, int hiQuality, bool hasAlpha,
                        bool withDepth) override;
  void clearRenderTarget() override { clearPending = true; }
  void beginRenderToTarget() override;
  void endRenderToTarget() override;
  bool isRenderTargetLost() override;
  bool grabBackBuffer(KGrabFilter filter, bool tiled, const KPictureTile* tiles) override;
  float getWidth() override { return width; }
  float getHeight() override { return height; }
  float getTextureWidth() override { return textureWidths[0]; }
  float getTextureHeight() override { return textureHeights[0]; }
  void setTextureQuality(bool linear) override;
  void setAlphaMode(int mode) override;
  void setBlendFactors(int source, int destination) override;
  void setTextureWrap(int mode) override;
  void setBlitColor(float r, float g, float b, float a) override;
  void drawPoint(float x, float y, float r, float g, float b, float a) override;
  void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                float a) override;
  void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                float a) override;
  void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                float r, float g, float b, float a) override;
  void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                bool flipY) override;
  void blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                  float zoom, bool flipX, bool flipY, float cx, float cy) override;
  void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                     bool flipY) override;
  void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                       float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                       float cy) override;
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                         float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                         float dx3, float dy3, float dx4, float dy4) override;
  void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                        float dx2, float dy2, float alpha, float angle, bool flipX, bool flipY,
                        float cx, float cy) override;
  void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                 bool flipY) override;
  void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                   float zoom, bool flipX, bool flipY, float cx, float cy) override;
  void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                      bool flipY) override;
  void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                        float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                        float cy) override;
  void blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float mx1,
                        float my1, float mx2, float my2, float dx1, float dy1, float dx2,
                        float dy2, bool flipX, bool flipY) override;
  float getTexCoordDivisorX() override { return textureWidths[0]; }
  float getTexCoordDivisorY() override { return textureHeights[0]; }
  bool isTiled() override { return tileCount != 0; }
  void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                       float angle, float zoom, bool flipX, bool flipY, float cx,
                       float cy) override;
  void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                            float angle, float zoom, float alpha, bool flipX, bool flipY,
                            float cx, float cy) override;
  void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                        float angle, float zoom, bool flipX, bool flipY, float cx,
                        float cy) override;
  void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             float angle, float zoom, float alpha, bool flipX, bool flipY,
                             float cx, float cy) override;

  // Binds texture i to stage 0 with the picture's filter and addressing, blended with its
  // factors or opaque, setting only what the cache says differs. False when the picture
  // has no such texture (stage 0 is then left unbound).
  bool applyTextureState(int index, bool blended);
  // Makes the textures again from what the picture kept: a render target at its size, an
  // array picture from its copy, a file picture from its file.
  void reloadPicture();
  const float* getBlitColor() const { return blitColor; }

  // What the device reset, the conversion and tests read.
  bool colorKeyEnabled = false;
  uint32_t colorKey = 0;  // low 24 bits of a source pixel
  bool binaryAlpha = false;
  bool mipmapsEnabled = false;
  float width = 0, height = 0;
  bool hiQuality = false, hasAlpha = false;
  int textureCount = 0;
  typename Api::Texture* textures[kMaxTextures] = {};
  int textureFormats[kMaxTextures] = {-1, -1, -1, -1, -1, -1, -1, -1};
  float textureWidths[kMaxTextures] = {}, textureHeights[kMaxTextures] = {};
  int tileCount = 0;
  KPictureTile tiles[kMaxPictureTiles];
  std::string picturePath, maskPath;
  // Drawing.
  d3d::DWORD filter = d3d::D3DTEXF_POINT;
  d3d::DWORD srcBlend = d3d::D3DBLEND_SRCALPHA, dstBlend = d3d::D3DBLEND_INVSRCALPHA;
  d3d::DWORD addressMode = d3d::D3DTADDRESS_CLAMP;
  float blitColor[4] = {1, 1, 1, 1};
  // Render targets.
  bool isRenderTarget = false;
  bool clearPending = false;
  bool withDepth = false;
  // The render surface was released since isRenderTargetLost was last asked.
  bool contentsLost = false;
  typename Api::Surface* renderSurface = nullptr;
  typename Api::Surface* depthSurface = nullptr;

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
  d3d::D3DFORMAT chooseFormat(bool renderTarget) const;
  void convert(const uint32_t* pixels, const uint32_t* mask, int pictureWidth,
               int pictureHeight, int index, int x1, int y1, int x2, int y2, int offsetX,
               int offsetY, int level);
  // Blocks while the device is lost, letting the window reset it; false without a device.
  bool waitForDevice();

  // Render targets.
  bool makeRenderTargetTexture(int width, int height);
  bool createRenderTargetTexture(int width, int height);
  // Frees file pictures until a render-target texture of this size fits, then loads them
  // again; the texture made, or null.
  typename Api::Texture* flushForRenderTarget(UINT width, UINT height, d3d::D3DFORMAT format,
                                               d3d::HRESULT* result);
  bool createDepthSurface();
  void redirectInto();
  void leaveStack();

  // Drawing.
  void drawUntextured(d3d::D3DPRIMITIVETYPE type, UINT count, const KD3DVertex* vertices,
                      d3d::DWORD srcBlend, d3d::DWORD dstBlend);
  // The bound texture's pixels sx1, sy1 to sx2, sy2 over the world rectangle (y up); the
  // flips exchange the rectangle's edges.
  void drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top,
                        float right, float bottom, bool flipX, bool flipY, float alpha);
  void blitPlain(bool blended, float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                 bool flipX, bool flipY);
  // The world matrix that zooms, turns and places a source rectangle about its pivot.
  static d3d::D3DMATRIX pivotMatrix(float hw, float hh, float dx, float dy, float angle,
                                    float zoom);
  void blitTransformed(bool blended, float sx1, float sy1, float sx2, float sy2, float dx,
                       float dy, float angle, float zoom, float alpha, bool flipX, bool flipY,
                       float cx, float cy);
  void blitTiled(bool blended, float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                 float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                 float cy);
  void blitArbitraryQuadTiled(const float (&source)[8], const float (&destination)[8]);
  d3d::D3DCOLOR blitColour(float alpha) const;

  KPixelBuffer decoded, decodedMask;
  // The caller's array of the last makePictureFromArray, read again on a reload (not
  // owned), and the copy uploads read, with its size.
  const uint32_t* sourceArray = nullptr;
  std::vector<uint32_t> arrayCopy;
  int arrayWidth = 0, arrayHeight = 0;
  // The tiles of the last upload, which freePicture forgets but a reload uses again.
  int uploadedTileCount = 0;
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
