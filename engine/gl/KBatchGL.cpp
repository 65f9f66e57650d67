/*
 * Collects a picture's quads and triangles into client-side vertex arrays and draws them with one
 * OpenGL call per flush. A static kind instead holds triangles with normals, copied to a GL buffer
 * object when one could be made. The dynamic path runs allocateBuffer, then beginBatch with a
 * picture, then draw and blit calls that go through makeRoom and addQuad or addTriangle, then
 * endBatch. The shared KGLDrawing state records in activeBatch whose arrays the client pointers
 * refer to, and supplies targetFlipHeight for flipping y. One flush holds only quads or only
 * triangles.
 */
#include "engine/gl/KBatchGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"

// Reserves six vertices of room per quad, using the dynamic kind.
bool KBatchGL::allocateQuads(int quads) { return allocateBuffer(6 * quads, 1); }

// Kind 2 is static, kinds 0 and 1 are dynamic, and any other kind or a negative count is refused
// before the old buffer is touched. The previous storage is always freed first, so the counts
// start at zero.
bool KBatchGL::allocateBuffer(int vertices, int kind) {
  KGLDrawing& gl = KGLDrawing::current();
  if (kind < 0 || kind > 2 || vertices < 0) return false;
  freeBuffer();
  vertexCapacity = vertices;
  quadVertices = triangleVertices = 0;
  size_t count = size_t(vertices);
  if (kind == 2) {
    // A static vertex takes eight floats: position, normal, then texture coordinates.
    staticVertices.assign(count * 8, 0.0f);
    // No GL buffer is made without a current GL window or the buffer entry point; drawStatic then
    // reads straight from this array.
    if (currentGLWindow() && gl.entry.genBuffers) gl.entry.genBuffers(1, &vertexBuffer);
  } else {
    // Four position floats per vertex are room for homogeneous triangle corners. Quads pack only
    // two per vertex into the same array.
    positions.assign(count * 4, 0.0f);
    texCoords.assign(count * 2, 0.0f);
    colours.assign(count * 4, 0.0f);
  }
  return true;
}

void KBatchGL::freeBuffer() {
  KGLDrawing& gl = KGLDrawing::current();
  if (vertexBuffer && gl.entry.deleteBuffers) gl.entry.deleteBuffers(1, &vertexBuffer);
  vertexBuffer = 0;
  // The client array pointers aimed into the vectors cleared below. Dropping activeBatch makes the
  // next flush set them again.
  if (gl.activeBatch == this) gl.activeBatch = nullptr;
  positions.clear();
  texCoords.clear();
  colours.clear();
  staticVertices.clear();
  vertexCapacity = 0;
  batching = staticOpen = false;
}

void KBatchGL::beginBatch(KGraphic* newPicture) {
  auto* gl = dynamic_cast<KGraphicGL*>(newPicture);
  // Static batches, which have no positions array, and pictures that are not GL pictures never
  // start batching.
  if (!gl || positions.empty()) return;
  picture = gl;
  // The divisors turn the callers' texel coordinates into the picture's texture coordinates as
  // each corner is added.
  divisorX = gl->getTexCoordDivisorX();
  divisorY = gl->getTexCoordDivisorY();
  quadVertices = triangleVertices = 0;
  batching = true;
}

void KBatchGL::endBatch() {
  KGLDrawing& gl = KGLDrawing::current();
  if (!batching) return;
  if (quadVertices == 0 && triangleVertices == 0) {
    batching = false;
    return;
  }
  // Array pointers are set only when another batch, or a static draw, was the last to set them.
  if (gl.activeBatch != this) {
    gl.activeBatch = this;
    glEnableClientState(GL_COLOR_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
  }
  picture->bindBlended(0, 1);
  gl.colourModulated = true;
  // makeRoom never lets both counts be non-zero, so only one of these branches has vertices to
  // draw.
  if (quadVertices > 0) {
    // Quad positions are packed two floats per vertex, triangle positions four.
    glVertexPointer(2, GL_FLOAT, 0, positions.data());
    gl.drawArrays(GL_QUADS, 0, quadVertices);
    quadVertices = 0;
  } else {
    glVertexPointer(4, GL_FLOAT, 0, positions.data());
    gl.drawArrays(GL_TRIANGLES, 0, triangleVertices);
    triangleVertices = 0;
  }
  ++drawCalls_;
  batching = false;
}

bool KBatchGL::makeRoom(bool quad) {
  if (!batching) return false;
  int needed = quad ? 4 : 3;
  // A primitive larger than the whole buffer is dropped rather than written past it.
  if (needed > vertexCapacity) return false;
  int used = quadVertices + triangleVertices;
  bool otherKind = quad ? triangleVertices > 0 : quadVertices > 0;
  if (otherKind || used + needed > vertexCapacity) {
    KGraphicGL* current = picture;
    endBatch();
    beginBatch(current);
  }
  return true;
}

void KBatchGL::vertexColour(float* out) const {
  const float white[4] = {1, 1, 1, 1};
  // Without a blit colour on the picture, corners are white, so the texture is drawn unchanged.
  const float* colour = picture && picture->hasBlitColour() ? picture->getBlitColour() : white;
  std::copy(colour, colour + 4, out);
}

void KBatchGL::addQuad(const Corner (&corners)[4]) {
  KGLDrawing& gl = KGLDrawing::current();
  // The y flip happens here for quads. addTriangle stores positions as given, so triangle callers
  // flip y themselves.
  const float flip = gl.targetFlipHeight;
  for (const Corner& c : corners) {
    size_t i = size_t(quadVertices++);
    positions[i * 2] = c.x;
    positions[i * 2 + 1] = flip - c.y;
    texCoords[i * 2] = c.u / divisorX;
    texCoords[i * 2 + 1] = c.v / divisorY;
    const float colour[4] = {c.r, c.g, c.b, c.a};
    std::copy(colour, colour + 4, &colours[i * 4]);
  }
}

void KBatchGL::addTriangle(const Corner (&corners)[3]) {
  for (const Corner& c : corners) {
    size_t i = size_t(triangleVertices++);
    const float position[4] = {c.x, c.y, c.z, c.w};
    std::copy(position, position + 4, &positions[i * 4]);
    texCoords[i * 2] = c.u / divisorX;
    texCoords[i * 2 + 1] = c.v / divisorY;
    const float colour[4] = {c.r, c.g, c.b, c.a};
    std::copy(colour, colour + 4, &colours[i * 4]);
  }
}

void KBatchGL::drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r,
                            float g, float b, float a) {
  if (!makeRoom(false)) return;
  const float f = KGLDrawing::current().targetFlipHeight;
  addTriangle({{x1, f - y1, 0, 1, 0, 0, r, g, b, a},
               {x2, f - y2, 0, 1, 0, 0, r, g, b, a},
               {x3, f - y3, 0, 1, 0, 0, r, g, b, a}});
}

void KBatchGL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                        float a) {
  if (!makeRoom(true)) return;
  addQuad({{x1, y1, 0, 1, 0, 0, r, g, b, a},
           {x2, y1, 0, 1, 0, 0, r, g, b, a},
           {x2, y2, 0, 1, 0, 0, r, g, b, a},
           {x1, y2, 0, 1, 0, 0, r, g, b, a}});
}

void KBatchGL::blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                        bool flipY) {
  blitAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
}

void KBatchGL::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                               float angle, float zoom, float alpha, bool flipX, bool flipY,
                               float cx, float cy) {
  // A zero or negative alpha or zoom draws nothing and takes no room.
  if (alpha <= 0 || zoom <= 0 || !makeRoom(true)) return;
  float w = sx2 - sx1, h = sy2 - sy1;
  // The pivot is the unzoomed destination rectangle's centre moved by cx, cy. For example, a
  // 64-wide source at dx 100 with zoom 2 and cx 0 gives pivot 132, left 68 and right 196.
  float pivotX = dx + w / 2 + cx, pivotY = dy + h / 2 + cy;
  // The rectangle zoomed about the pivot.
  float left = pivotX + (dx - pivotX) * zoom, top = pivotY + (dy - pivotY) * zoom;
  float right = left + w * zoom, bottom = top + h * zoom;
  float xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
  if (angle != 0) {
    // Counter-clockwise on screen (y grows downward) about the zoomed rectangle's centre.
    float centreX = (left + right) / 2, centreY = (top + bottom) / 2;
    // At 90 degrees, a corner to the right of the centre moves above it, since ys falls by ox.
    float radians = angle * float(M_PI) / 180, c = std::cos(radians), s = std::sin(radians);
    for (int i = 0; i < 4; ++i) {
      float ox = xs[i] - centreX, oy = ys[i] - centreY;
      xs[i] = centreX + ox * c + oy * s;
      ys[i] = centreY - ox * s + oy * c;
    }
  }
  // Flipping swaps the source edges, so the texture is mirrored while the corners stay in place.
  float u1 = flipX ? sx2 : sx1, u2 = flipX ? sx1 : sx2;
  float v1 = flipY ? sy2 : sy1, v2 = flipY ? sy1 : sy2;
  float colour[4];
  vertexColour(colour);
  // The call's alpha scales the blit colour's alpha; the colour channels stay as they are.
  colour[3] *= alpha;
  const float us[4] = {u1, u2, u2, u1}, vs[4] = {v1, v1, v2, v2};
  Corner corners[4];
  for (int i = 0; i < 4; ++i)
    corners[i] = {xs[i], ys[i], 0, 1, us[i], vs[i], colour[0], colour[1], colour[2], colour[3]};
  addQuad(corners);
}

void KBatchGL::blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                 float zoom, float alpha, float cx, float cy) {
  blitAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, zoom, alpha, false, false, cx, cy);
}

void KBatchGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                 float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                 float dx3, float dy3, float dx4, float dy4) {
  if (!makeRoom(true)) return;
  float c[4];
  vertexColour(c);
  addQuad({{dx1, dy1, 0, 1, sx1, sy1, c[0], c[1], c[2], c[3]},
           {dx2, dy2, 0, 1, sx2, sy2, c[0], c[1], c[2], c[3]},
           {dx3, dy3, 0, 1, sx3, sy3, c[0], c[1], c[2], c[3]},
           {dx4, dy4, 0, 1, sx4, sy4, c[0], c[1], c[2], c[3]}});
}

void KBatchGL::blitColoredTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                   float x1, float y1, float z1, float w1, float r1, float g1,
                                   float b1, float x2, float y2, float z2, float w2, float r2,
                                   float g2, float b2, float x3, float y3, float z3, float w3,
                                   float r3, float g3, float b3) {
  if (!makeRoom(false)) return;
  float c[4];
  vertexColour(c);
  const float f = KGLDrawing::current().targetFlipHeight;
  // Homogeneous positions so the picture is interpolated with perspective; depth reversed.
  auto corner = [&](float u, float v, float x, float y, float z, float w, float r, float g,
                    float b) {
    float k = std::fabs(w);
    // With w = 2, every coordinate is doubled and GL divides by 2 again, while the texture is
    // interpolated in perspective. fabs keeps that divide from mirroring the point. Vertex colour
    // is the blit colour times the corner's rgb, and alpha comes from the blit colour alone.
    return Corner{k * x, k * (f - y), k * (1 - z), k, u, v, c[0] * r, c[1] * g, c[2] * b, c[3]};
  };
  addTriangle({corner(su1, sv1, x1, y1, z1, w1, r1, g1, b1),
               corner(su2, sv2, x2, y2, z2, w2, r2, g2, b2),
               corner(su3, sv3, x3, y3, z3, w3, r3, g3, b3)});
}

void KBatchGL::blitTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                            float x1, float y1, float z1, float w1, float x2, float y2, float z2,
                            float w2, float x3, float y3, float z3, float w3) {
  blitColoredTriangle(su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, 1, 1, 1, x2, y2, z2, w2, 1, 1,
                      1, x3, y3, z3, w3, 1, 1, 1);
}

void KBatchGL::blitShadedTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                  float x1, float y1, float z1, float w1, float shade1, float x2,
                                  float y2, float z2, float w2, float shade2, float x3, float y3,
                                  float z3, float w3, float shade3) {
  blitColoredTriangle(su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, shade1, shade1, shade1, x2, y2,
                      z2, w2, shade2, shade2, shade2, x3, y3, z3, w3, shade3, shade3, shade3);
}

// Updates are accepted only for a static buffer; setStaticVertex silently ignores writes
// otherwise, or outside the capacity.
void KBatchGL::beginStaticUpdate() { staticOpen = !staticVertices.empty(); }

void KBatchGL::setStaticVertex(int index, float x, float y, float z, float nx, float ny, float nz,
                               float u, float v) {
  if (!staticOpen || index < 0 || index >= vertexCapacity) return;
  const float vertex[8] = {x, y, z, nx, ny, nz, u, v};
  std::copy(vertex, vertex + 8, &staticVertices[size_t(index) * 8]);
}

void KBatchGL::endStaticUpdate() {
  KGLDrawing& gl = KGLDrawing::current();
  // The whole array is uploaded each time, whichever vertices changed. Without a buffer object,
  // the array itself stays the source.
  if (staticOpen && vertexBuffer) {
    gl.entry.bindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.entry.bufferData(GL_ARRAY_BUFFER, long(staticVertices.size() * sizeof(float)),
                        staticVertices.data(), GL_STATIC_DRAW);
    gl.entry.bindBuffer(GL_ARRAY_BUFFER, 0);
  }
  staticOpen = false;
}

void KBatchGL::drawStatic(int first, int count, KGraphic* staticPicture) {
  KGLDrawing& gl = KGLDrawing::current();
  auto* picture = dynamic_cast<KGraphicGL*>(staticPicture);
  if (staticVertices.empty() || !picture || first < 0 || count <= 0 ||
      first + count > vertexCapacity)
    return;
  // Vertices with normals from a buffer are more than the list holds.
  gl.drawPastList();
  // These pointers describe the static layout. Marking this batch active makes any dynamic batch
  // set its own pointers again on its next flush.
  gl.activeBatch = this;
  const float* base = staticVertices.data();
  if (vertexBuffer) {
    gl.entry.bindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // With a buffer bound, the pointers below become byte offsets into it, so base + 3 is offset
    // 12.
    base = nullptr;
  }
  const GLsizei stride = 8 * sizeof(float);
  glVertexPointer(3, GL_FLOAT, stride, base);
  glEnableClientState(GL_NORMAL_ARRAY);
  glNormalPointer(GL_FLOAT, stride, base + 3);
  glDisableClientState(GL_COLOR_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, stride, base + 6);
  picture->bindBlended(0, 1);
  gl.colourModulated = true;
  glDrawArrays(GL_TRIANGLES, first, count);
  ++drawCalls_;
  // Normals are turned off, colours back on and the buffer unbound again, which is the state
  // dynamic batches draw with.
  glDisableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (vertexBuffer) gl.entry.bindBuffer(GL_ARRAY_BUFFER, 0);
}
