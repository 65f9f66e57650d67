// A picture: one or more textures loaded from encoded images or pixel arrays, blitted
// with colour, rotation, zoom and blending, or used as a render target.
//
// Coordinates are game coordinates; source rectangles are in picture pixels with the
// bottom-right corner excluded; angles are degrees, positive counter-clockwise on screen.
#pragma once

#include "engine/KObject.h"

#include <cstdint>

// One piece of a picture split over several textures. A list handed to a load ends at
// the first record whose x2 is not greater than its x1, or after kMaxPictureTiles.
struct KPictureTile {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the piece in picture pixels, x2/y2 excluded
  int texture = 0;                       // index of the texture holding it, 0 to 6
  float offsetX = 0, offsetY = 0;        // its top-left pixel inside that texture
};
constexpr int kMaxPictureTiles = 16;

using KGrabFilter = void (*)(int x, int y, uint8_t* r, uint8_t* g, uint8_t* b);

class KGraphic : public KObjectListable {
 public:
  // Every live picture, oldest first (the window frees their device resources).
  inline static KObjectList<KGraphic> liveInstances;

  KGraphic() { liveInstances.link(this); }
  virtual ~KGraphic() { liveInstances.unlink(this); }
  KGraphic(const KGraphic&) = delete;
  KGraphic& operator=(const KGraphic&) = delete;

  // At the next load, pixels whose low 24 bits equal k1 x 65536 + k2 x 256 + k3 become
  // transparent (k1 matches the blue byte, k3 the red byte).
  virtual void setColorKey(bool enable, uint8_t k1, uint8_t k2, uint8_t k3) = 0;
  virtual void setBinaryAlpha(bool enable) = 0;
  virtual void enableMipmaps(bool enable) = 0;

  // mode 0 decodes and uploads, 1 only decodes, 2 uploads what mode 1 decoded.
  virtual bool loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool tiled, int mode,
                           const KPictureTile* tiles) = 0;
  virtual bool loadPictureFromMemory(const char* name, const uint8_t* data, int size,
                                     bool hiQuality, bool hasAlpha, bool tiled, int mode,
                                     const KPictureTile* tiles) = 0;
  virtual bool loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality,
                                   bool tiled, int mode, const KPictureTile* tiles) = 0;
  virtual bool loadPictureWithMaskFromMemory(const char* name, const uint8_t* data, int size,
                                             const char* maskName, const uint8_t* maskData,
                                             int maskSize, bool hiQuality, bool tiled, int mode,
                                             const KPictureTile* tiles) = 0;
  // The picture remembers the caller's array (not a copy) for reloadPictureFromArray.
  virtual bool makePictureFromArray(const uint32_t* pixels, int width, int height,
                                    bool hiQuality, bool hasAlpha, bool tiled,
                                    const KPictureTile* tiles) = 0;
  virtual bool reloadPictureFromArray() = 0;
  virtual void freePicture() = 0;

  virtual bool makeRenderTarget(int width, int height, int reserved, bool hasAlpha,
                                bool depthBuffer) = 0;
  virtual void clearRenderTarget() = 0;
  virtual void beginRenderToTarget() = 0;
  virtual void endRenderToTarget() = 0;
  virtual bool isRenderTargetLost() = 0;
  // A render target drawn whole every frame may keep each frame's primitives and draw only
  // where they differ from the last frame's; false when the back end cannot.
  virtual bool keepFrameDamage(bool) { return false; }
  // The target's next frame is drawn whole.
  virtual void forgetFrameDamage() {}
  virtual bool grabBackBuffer(KGrabFilter filter, bool tiled, const KPictureTile* tiles) = 0;

  virtual float getWidth() = 0;
  virtual float getHeight() = 0;
  virtual float getTextureWidth() = 0;
  virtual float getTextureHeight() = 0;

  virtual void setTextureQuality(bool linear) = 0;
  // 0 and 4 additive, 1 normal, 2 premultiplied, 3 darken by source alpha, 5 multiply.
  virtual void setAlphaMode(int mode) = 0;
  // 0 zero, 1 one, 2 dst colour, 3 1-dst colour, 4 src alpha, 5 1-src alpha, 6 dst alpha,
  // 7 1-dst alpha, 8 src alpha saturate, 9 src colour, 10 1-src colour.
  virtual void setBlendFactors(int source, int destination) = 0;
  // 0 clamp to edge, 1 repeat, 2 mirrored repeat.
  virtual void setTextureWrap(int mode) = 0;
  virtual void setBlitColor(float r, float g, float b, float a) = 0;

  virtual void drawPoint(float x, float y, float r, float g, float b, float a) = 0;
  virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                        float a) = 0;
  virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                        float a) = 0;
  virtual void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4, float r, float g, float b, float a) = 0;

  virtual void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                        bool flipX, bool flipY) = 0;
  virtual void blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                          float angle, float zoom, bool flipX, bool flipY, float cx,
                          float cy) = 0;
  virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                             bool flipX, bool flipY) = 0;
  virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                               float angle, float zoom, float alpha, bool flipX, bool flipY,
                               float cx, float cy) = 0;
  virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3,
                                 float sy3, float sx4, float sy4, float dx1, float dy1,
                                 float dx2, float dy2, float dx3, float dy3, float dx4,
                                 float dy4) = 0;
  virtual void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1,
                                float dy1, float dx2, float dy2, float alpha, float angle,
                                bool flipX, bool flipY, float cx, float cy) = 0;
  virtual void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                         bool flipX, bool flipY) = 0;
  virtual void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                           float angle, float zoom, bool flipX, bool flipY, float cx,
                           float cy) = 0;
  virtual void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                              bool flipX, bool flipY) = 0;
  virtual void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                float angle, float zoom, float alpha, bool flipX, bool flipY,
                                float cx, float cy) = 0;
  virtual void blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask,
                                float mx1, float my1, float mx2, float my2, float dx1,
                                float dy1, float dx2, float dy2, bool flipX, bool flipY) = 0;

  virtual float getTexCoordDivisorX() = 0;
  virtual float getTexCoordDivisorY() = 0;
  virtual bool isTiled() = 0;

  virtual void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                               float angle, float zoom, bool flipX, bool flipY, float cx,
                               float cy) = 0;
  virtual void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx,
                                    short dy, float angle, float zoom, float alpha, bool flipX,
                                    bool flipY, float cx, float cy) = 0;
  virtual void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                float angle, float zoom, bool flipX, bool flipY, float cx,
                                float cy) = 0;
  virtual void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                     float dy, float angle, float zoom, float alpha, bool flipX,
                                     bool flipY, float cx, float cy) = 0;
};
