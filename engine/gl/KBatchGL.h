// The OpenGL batch: client-side vertex arrays collecting the primitives of one picture
// and drawing them in one call; the static kind holds 3D vertices with normals,
// optionally in a vertex buffer object.
#pragma once

#include <vector>

#include "engine/KBatch.h"

class KGraphicGL;

class KBatchGL : public KBatch {
 public:
  KBatchGL() = default;
  ~KBatchGL() override { freeBuffer(); }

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
  void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                       float zoom, float alpha, bool flipX, bool flipY, float cx,
                       float cy) override;
  void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                         float alpha, float cx, float cy) override;
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                         float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                         float dx3, float dy3, float dx4, float dy4) override;
  void blitTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                    float y1, float z1, float w1, float x2, float y2, float z2, float w2, float x3,
                    float y3, float z3, float w3) override;
  void blitShadedTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                          float x1, float y1, float z1, float w1, float shade1, float x2, float y2,
                          float z2, float w2, float shade2, float x3, float y3, float z3, float w3,
                          float shade3) override;
  void blitColoredTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                           float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                           float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                           float x3, float y3, float z3, float w3, float r3, float g3,
                           float b3) override;
  void beginStaticUpdate() override;
  void setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                       float v) override;
  void endStaticUpdate() override;
  void drawStatic(int first, int count, KGraphic* picture) override;
  bool checkContentsLost() override { return false; }

  // Draw calls made since the batch was allocated (tests count flushes with it).
  int drawCalls() const { return drawCalls_; }

 private:
  struct Corner {
    float x, y, z, w;  // position (z and w only for triangles)
    float u, v;        // source pixels
    float r, g, b, a;
  };
  // Makes room for a primitive of the kind; false when it can never fit.
  bool makeRoom(bool quad);
  void addQuad(const Corner (&corners)[4]);
  void addTriangle(const Corner (&corners)[3]);
  void vertexColour(float* out) const;

  int vertexCapacity = 0;
  std::vector<float> positions;
  std::vector<float> texCoords;
  std::vector<float> colours;
  std::vector<float> staticVertices;
  bool batching = false;
  bool staticOpen = false;
  unsigned int vertexBuffer = 0;  // 0 none
  KGraphicGL* picture = nullptr;
  float divisorX = 0, divisorY = 0;
  int quadVertices = 0;
  int triangleVertices = 0;
  int drawCalls_ = 0;
};
