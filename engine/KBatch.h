// A vertex buffer that collects many primitives and draws them in one call.
// Coordinates are floats in game coordinates; source coordinates in picture pixels.
#pragma once

#include "engine/KObject.h"

// Only pointers to pictures are taken, so the declaration is enough here.
class KGraphic;

// Every back end implements all the pure virtual members below. Copying is deleted so that each
// entry on liveInstances belongs to exactly one object.
class KBatch : public KObjectListable {
 public:
  // Every live batch, oldest first (the window frees their device resources).
  inline static KObjectList<KBatch> liveInstances;

  // Linking here and unlinking in the destructor keeps liveInstances equal to the set of batches
  // alive at any moment, in creation order.
  KBatch() { liveInstances.link(this); }
  virtual ~KBatch() { liveInstances.unlink(this); }
  KBatch(const KBatch&) = delete;
  KBatch& operator=(const KBatch&) = delete;

  // allocateBuffer with 6 x quads vertices of kind 1.
  virtual bool allocateQuads(int quads) = 0;
  // kind 0 dynamic pre-transformed 2D, 1 dynamic 2D, 2 static 3D with normals.
  virtual bool allocateBuffer(int vertices, int kind) = 0;
  virtual void freeBuffer() = 0;
  // The picture is given once per batch rather than per blit, so the blit calls below carry only
  // source and destination coordinates.
  virtual void beginBatch(KGraphic* picture) = 0;
  virtual void endBatch() = 0;
  // The untextured primitives take their colour as four floats on each call instead of a picture.
  virtual void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r,
                            float g, float b, float a) = 0;
  virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                        float a) = 0;
  // Unlike KGraphic::blitRect, the destination here is float, not short, so positions between
  // pixels are kept.
  virtual void blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                        bool flipX, bool flipY) = 0;
  virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                               float angle, float zoom, float alpha, bool flipX, bool flipY,
                               float cx, float cy) = 0;
  virtual void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                 float zoom, float alpha, float cx, float cy) = 0;
  virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3,
                                 float sy3, float sx4, float sy4, float dx1, float dy1,
                                 float dx2, float dy2, float dx3, float dy3, float dx4,
                                 float dy4) = 0;
  // Each vertex has its own source coordinate (su, sv) and x, y, z, w position; the shaded and
  // coloured variants below add one shade, or one r, g, b, per vertex.
  virtual void blitTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                            float x1, float y1, float z1, float w1, float x2, float y2,
                            float z2, float w2, float x3, float y3, float z3, float w3) = 0;
  virtual void blitShadedTriangle(float su1, float sv1, float su2, float sv2, float su3,
                                  float sv3, float x1, float y1, float z1, float w1,
                                  float shade1, float x2, float y2, float z2, float w2,
                                  float shade2, float x3, float y3, float z3, float w3,
                                  float shade3) = 0;
  virtual void blitColoredTriangle(float su1, float sv1, float su2, float sv2, float su3,
                                   float sv3, float x1, float y1, float z1, float w1, float r1,
                                   float g1, float b1, float x2, float y2, float z2, float w2,
                                   float r2, float g2, float b2, float x3, float y3, float z3,
                                   float w3, float r3, float g3, float b3) = 0;
  // The static calls fill a kind 2 buffer from allocateBuffer, whose vertices carry normals, hence
  // the nx, ny and nz of setStaticVertex; index is the vertex position in that buffer.
  virtual void beginStaticUpdate() = 0;
  virtual void setStaticVertex(int index, float x, float y, float z, float nx, float ny,
                               float nz, float u, float v) = 0;
  virtual void endStaticUpdate() = 0;
  // Draws count vertices from first out of the static buffer, with the picture given here rather
  // than one from beginBatch.
  virtual void drawStatic(int first, int count, KGraphic* picture) = 0;
  virtual bool checkContentsLost() = 0;
};
