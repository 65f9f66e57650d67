// The OpenGL picture: one or more textures (a large picture split over tiles), loaded from
// encoded images, an image and a mask, or pixel arrays; drawn with blits; usable as a
// render target through a framebuffer object.
#pragma once

#include <vector>

#include "engine/KGraphic.h"
#include "engine/KPictureTextures.h"
#include "engine/KPixelBuffer.h"

// Implements KGraphic on OpenGL. The loaders turn encoded images, an image with a mask, or a pixel
// array into KPixelBuffer data, then place it into the textures array. That array has up to
// kMaxPictureTextures slots, and tiles holds up to kMaxPictureTiles tiles for pictures split
// across several textures. The blits bind a slot through bindOpaque, bindBlended or bindForBlit
// and then emit quads using the current blend factors, blit colour, filter and wrap settings held
// in fields. As a render target, the picture owns a framebuffer (0 when it is not one) and an
// optional depth buffer. beginRenderToTarget and endRenderToTarget bracket drawing into it, while
// clearRenderTarget only sets a pending flag.
class KGraphicGL : public KGraphic {
 public:
  KGraphicGL();
  ~KGraphicGL() override;

  void setColorKey(bool enable, uint8_t k1, uint8_t k2, uint8_t k3) override;
  // Only stores the flag: no texture is touched here, so the setting matters only to the code that
  // later reads binaryAlpha.
  void setBinaryAlpha(bool enable) override { binaryAlpha = enable; }
  void enableMipmaps(bool enable) override;
  bool loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool tiled, int mode,
                   const KPictureTile* tiles) override;
  bool loadPictureFromMemory(const char* name, const uint8_t* data, int size, bool hiQuality,
                             bool hasAlpha, bool tiled, int mode,
                             const KPictureTile* tiles) override;
  bool loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality, bool tiled,
                           int mode, const KPictureTile* tiles) override;
  bool loadPictureWithMaskFromMemory(const char* name, const uint8_t* data, int size,
                                     const char* maskName, const uint8_t* maskData, int maskSize,
                                     bool hiQuality, bool tiled, int mode,
                                     const KPictureTile* tiles) override;
  bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool hiQuality,
                            bool hasAlpha, bool tiled, const KPictureTile* tiles) override;
  bool reloadPictureFromArray() override;
  void freePicture() override;
  bool makeRenderTarget(int width, int height, int reserved, bool hasAlpha,
                        bool depthBuffer) override;
  // Does no GL work itself; it sets clearPending, so the clear happens wherever that flag is next
  // read, not at this call.
  void clearRenderTarget() override { clearPending = true; }
  void beginRenderToTarget() override;
  void endRenderToTarget() override;
  // This implementation always reports its render target as intact, so a caller's recreate-on-loss
  // path is never taken.
  bool isRenderTargetLost() override { return false; }
  bool keepFrameDamage(bool enable) override;
  void forgetFrameDamage() override;
  bool grabBackBuffer(KGrabFilter filter, bool tiled, const KPictureTile* tiles) override;
  // The picture's own size as floats. Before any load this is 0 by 0, while the texture size below
  // starts at the slot default of 1 by 1.
  float getWidth() override { return width; }
  float getHeight() override { return height; }
  // Reads slot 0 only. For a picture spread over several slots, the sizes of the other slots come
  // from getTextureWidthOf and getTextureHeightOf.
  float getTextureWidth() override { return textures[0].width; }
  float getTextureHeight() override { return textures[0].height; }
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
  void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                       float zoom, float alpha, bool flipX, bool flipY, float cx,
                       float cy) override;
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                         float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                         float dx3, float dy3, float dx4, float dy4) override;
  void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                        float dy2, float alpha, float angle, bool flipX, bool flipY, float cx,
                        float cy) override;
  void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                 bool flipY) override;
  void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                   float zoom, bool flipX, bool flipY, float cx, float cy) override;
  void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                      bool flipY) override;
  void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                        float zoom, float alpha, bool flipX, bool flipY, float cx,
                        float cy) override;
  void blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float mx1,
                        float my1, float mx2, float my2, float dx1, float dy1, float dx2, float dy2,
                        bool flipX, bool flipY) override;
  float getTexCoordDivisorX() override;
  float getTexCoordDivisorY() override;
  // A picture counts as tiled exactly when at least one entry of tiles is in use, so a tiled load
  // that records no tile reports false.
  bool isTiled() override { return tileCount > 0; }
  void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                       float zoom, bool flipX, bool flipY, float cx, float cy) override;
  void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                            float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                            float cy) override;
  void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                        float zoom, bool flipX, bool flipY, float cx, float cy) override;
  void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                             float cy) override;

  // The blend factors and the size of a texture, for the batch and for tests.
  int getBlendSource() const { return blendSource; }
  // The slot index is used as given into the fixed textures array. Callers must keep it within
  // that array, and only the first getTextureCount slots hold loaded textures.
  int getBlendDestination() const { return blendDestination; }
  int getTextureCount() const { return textureCount; }
  int getTextureTarget(int slot) const { return textures[slot].target; }
  float getTextureWidthOf(int slot) const { return textures[slot].width; }
  float getTextureHeightOf(int slot) const { return textures[slot].height; }
  // Reports whether a blit colour has been set; until then blitColour keeps its initial opaque
  // white, {1, 1, 1, 1}.
  bool hasBlitColour() const { return blitColourSet; }
  const float* getBlitColour() const { return blitColour; }

  // Binds a texture slot for drawing without blending / with blending and an extra alpha.
  void bindOpaque(int slot);
  void bindBlended(int slot, float alpha);
  // For a blit of the picture in its blit colour and that extra alpha: blended, unless the
  // blend would change nothing.
  void bindForBlit(int slot, float alpha);

 private:
  // The opaque blit of a render target onto the unscaled screen, as a framebuffer copy;
  // false when it cannot be one.
  bool copyToScreen(float sx1, float sy1, float sx2, float sy2, float dx, float dy);

  // One OpenGL texture of the picture. name and format start at -1 and the size at 1 by 1. The
  // target field records whether the texture is an ordinary 2D one or a rectangle texture, and the
  // two dirty flags start true for a fresh slot.
  struct TextureSlot {
    int name = -1;
    int format = -1;
    float width = 1, height = 1;
    int target;  // 2D or rectangle
    bool filterDirty = true, wrapDirty = true;
  };

  bool decodeInto(KPixelBuffer& buffer, const char* name, const uint8_t* data, int size);
  bool finishLoad(bool tiled, const KPictureTile* tiles);
  // Takes the decoded pixels plus an optional mask array of the same w by h and lays them out into
  // slots. The tiled flag and tiles decide whether the picture is split.
  bool upload(const uint32_t* source, const uint32_t* mask, int w, int h, bool tiled,
              const KPictureTile* tiles);
  void fillTexture(int slot, const KTextureSize& size, const KPictureSource& picture);
  void fillMipmapLevels(const KPictureSource& picture, int side);
  int pictureFormat() const;
  void putPixels(int target, int level, const KPictureSource& picture,
                 const KTexturePlacement& placement) const;
  // Writes the rows from first to last of one level. The prepares vector is passed by reference so
  // that several calls for one upload can share it.
  void putBand(int target, int level, const KPictureSource& picture,
               const KTexturePlacement& placement, int first, int last,
               std::vector<bool>& prepares) const;
  void storeTexture(int slot, int textureWidth, int textureHeight, int target, int format,
                    int level);
  void deleteTexture(int slot);
  // Sets the filter and/or wrap dirty flag on the slots, marking those settings to be applied
  // again.
  void markAllDirty(bool filter, bool wrap);
  void setUpUntextured(float r, float g, float b, float a);
  void drawStrip(int corners);
  void drawSourceQuad(float sx1, float sy1, float sx2, float sy2, float left, float top,
                      float right, float bottom, float flipBase, bool flipX, bool flipY);
  void blitPivoted(bool blended, float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                   float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                   float cy);
  void blitTiled(bool blended, float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                 float angle, float zoom, float alpha, bool flipX, bool flipY, float cx, float cy);
  void enterTarget();
  void resolveFrame();
  void deleteRenderTarget();

  // Colour key settings as passed to setColorKey. colorKey holds the three key bytes packed into
  // one value.
  bool colorKeyEnabled = false;
  uint32_t colorKey = 0;
  bool binaryAlpha = false;
  bool mipmaps = false;
  // Decoded pixels of the picture and of its mask, kept as members rather than locals of a load.
  KPixelBuffer pixels;
  KPixelBuffer maskPixels;
  // An array address recorded by the picture. reloadPictureFromArray takes no pixels, so it works
  // only from state stored in members like this one.
  const uint32_t* keptArray = nullptr;
  float width = 0, height = 0;
  bool hiQuality = false;
  bool hasAlpha = false;
  int filter;
  int blendSource, blendDestination;
  int wrap;
  bool blitColourSet = false;
  // The colour and alpha that bindForBlit applies to blits. hasBlitColour and getBlitColour expose
  // it to the batch.
  float blitColour[4] = {1, 1, 1, 1};
  int textureCount = 0;
  // Fixed storage: textureCount and tileCount tell how many entries at the front of textures and
  // tiles are in use.
  TextureSlot textures[kMaxPictureTextures];
  int tileCount = 0;
  KPictureTile tiles[kMaxPictureTiles];
  bool clearPending = false;
  unsigned int framebuffer = 0;   // 0 when not a render target
  unsigned int depthStorage = 0;  // the target's depth buffer, 0 none
};
