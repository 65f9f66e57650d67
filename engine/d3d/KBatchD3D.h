// The Direct3D vertex batches (KBatchD3D9 and KBatchD3D, one class written over the
// version traits): triangles of one picture gathered in system memory and handed to the
// device in one draw per run, through a dynamic vertex buffer filled as a ring. The static
// kind keeps a 3D mesh with normals in the buffer, written once and drawn by ranges.
#pragma once

#include "engine/KBatch.h"
#include "engine/d3d/KGraphicD3D.h"

#include <vector>

template <class Api>
class KWindowD3DBackend;

// A vertex the device takes as it is, in pixels of the surface drawn into.
struct KD3DScreenVertex {
  float x, y, z, rhw;
  d3d::D3DCOLOR colour;
  float u, v;
};
static_assert(sizeof(KD3DScreenVertex) == 28, "the device reads 28-byte vertices");

// A vertex of the static 3D kind.
struct KD3DMeshVertex {
  float x, y, z, nx, ny, nz, u, v;
};
static_assert(sizeof(KD3DMeshVertex) == 32, "the device reads 32-byte vertices");

template <class Api>
class KBatchD3DBackend : public KBatch {
 public:
  // The kinds: pre-transformed 2D, 2D in world units, static 3D.
  enum Kind { kNone = -1, kScreen = 0, kWorld = 1, kMesh = 2 };

  KBatchD3DBackend() = default;
  ~KBatchD3DBackend() override { freeBuffer(); }

  bool allocateQuads(int quads) override;
  bool allocateBuffer(int vertices, int kind) override;
  void freeBuffer() override;
  void beginBatch(KGraphic* picture) override;
  void endBatch() override;
  void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                    float b, float a) override;
  void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                float a) override;
  void blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                bool flipY) override;
  void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                       float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                       float cy) override;
  void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                         float zoom, float alpha, float cx, float cy) override;
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                         float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                         float dx3, float dy3, float dx4, float dy4) override;
  void blitTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                    float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                    float x3, float y3, float z3, float w3) override;
  void blitShadedTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                          float x1, float y1, float z1, float w1, float shade1, float x2,
                          float y2, float z2, float w2, float shade2, float x3, float y3,
                          float z3, float w3, float shade3) override;
  void blitColoredTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                           float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                           float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                           float x3, float y3, float z3, float w3, float r3, float g3,
                           float b3) override;
  void beginStaticUpdate() override;
  void setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz,
                       float u, float v) override;
  void endStaticUpdate() override;
  void drawStatic(int first, int count, KGraphic* picture) override;
  bool checkContentsLost() override;

  // A vertex buffer of the batch's capacity and kind (none for capacity 0); false, logged,
  // when the device refuses one.
  bool createVertexBuffer();
  // Around a device reset: the buffer goes (contents lost), then comes back empty.
  void releaseDeviceBuffer();
  // The next run of a frame starts the ring afresh.
  void rewind();
  static void bindWindow(KWindowD3DBackend<Api>* window);

  // What tests read.
  int capacity = 0;
  int kind = kNone;
  typename Api::VertexBuffer* vertexBuffer = nullptr;
  std::vector<KD3DScreenVertex> screenVertices;
  std::vector<KD3DVertex> worldVertices;
  void* staticData = nullptr;
  bool open = false;
  int first = 0, count = 0;
  bool contentsLost = false;

 private:
  // One corner of a primitive before the kind's coordinates are applied: destination in
  // game pixels (half a pixel already taken off), z, rhw, source texels, colour.
  struct Corner {
    float x, y, z, rhw;
    float u, v;
    d3d::D3DCOLOR colour;
  };
  // Room for `needed` more vertices, drawing the run and starting at the front when the
  // buffer is full; false when they can never fit.
  bool makeRoom(int needed);
  void addCorners(const Corner* corners, int n);
  void addQuad(const Corner (&corners)[4]);
  void addTriangle(const Corner (&corners)[3], bool ownDepth);
  void drawRun();
  d3d::D3DCOLOR blitColour(float red, float green, float blue, float alpha) const;

  KGraphicD3DBackend<Api>* picture = nullptr;
  float divisorX = 1, divisorY = 1;
};

using KBatchD3D9 = KBatchD3DBackend<D3D9Api>;
using KBatchD3D = KBatchD3DBackend<D3D8Api>;
