/*
 * Implements both Direct3D vertex batches over the Api traits, and the walks a device reset makes
 * over live batches. For the two 2D kinds, each add method builds corners, makeRoom reserves
 * space, and addCorners writes them at first + count in a system-memory copy. drawRun then copies
 * that run to the same place in the device buffer, draws it and advances first. Adds only work
 * between beginBatch and endBatch. Mesh batches have no copy: beginStaticUpdate locks the device
 * buffer, setStaticVertex writes into it, endStaticUpdate unlocks it, and drawStatic draws a range
 * of it.
 */
#include "engine/d3d/KBatchD3D.h"

#include "engine/d3d/KWindowD3D.h"

#include <cmath>
#include <cstring>

using namespace d3d;

namespace {

// One row per kind: the vertex format, the vertex size in bytes (used as stride and for the buffer
// size), the buffer usage and the name used in the failure log.
struct KindFormat {
  DWORD fvf;
  UINT size;
  DWORD usage;
  const char* name;
};

// Indexed by Kind, so kScreen, kWorld and kMesh must keep the values 0, 1 and 2.
const KindFormat kKindFormats[3] = {
    {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, sizeof(KD3DScreenVertex),
     D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, "DYNTL"},
    {kD3DVertexFormat, sizeof(KD3DVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, "DYNL"},
    {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, sizeof(KD3DMeshVertex), D3DUSAGE_WRITEONLY,
     "STAT3D"}};

template <class Api>
KWindowD3DBackend<Api>* windowOf() {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  // Null when there is no current window or it has no device yet, so callers need only test for
  // null.
  return window && window->device ? window : nullptr;
}

// The batches of this back end among every live batch, oldest first.
template <class Api, class Visit>
void forEachBatch(Visit visit) {
  auto& list = KBatch::liveInstances;
  // Batches of the other Api fail the cast and are skipped.
  for (KBatch* batch = list.first; batch; batch = list.after(batch))
    if (auto* own = dynamic_cast<KBatchD3DBackend<Api>*>(batch)) visit(own);
}

}  // namespace

// ---- The buffer ----

template <class Api>
bool KBatchD3DBackend<Api>::allocateQuads(int quads) {
  // Six vertices per quad, as addQuad writes two separate triangles: 100 quads give 600 world
  // vertices.
  return allocateBuffer(6 * quads, kWorld);
}

template <class Api>
bool KBatchD3DBackend<Api>::allocateBuffer(int vertices, int newKind) {
  // The old buffer goes first, so a bad kind or a negative count leaves the batch with no storage
  // and returns false.
  freeBuffer();
  if (newKind < kScreen || newKind > kMesh || vertices < 0) return false;
  // Only the 2D kinds get a system-memory copy; the mesh kind writes straight into the device
  // buffer.
  if (newKind == kScreen) screenVertices.assign(size_t(vertices), KD3DScreenVertex());
  if (newKind == kWorld) worldVertices.assign(size_t(vertices), KD3DVertex());
  capacity = vertices;
  kind = newKind;
  first = count = 0;
  open = false;
  // Without a window this leaves no device buffer, and beginBatch will then not open a run.
  createVertexBuffer();
  return true;
}

template <class Api>
void KBatchD3DBackend<Api>::freeBuffer() {
  if (staticData) vertexBuffer->Unlock();
  staticData = nullptr;
  if (vertexBuffer) vertexBuffer->Release();
  vertexBuffer = nullptr;
  // Capacity and kind are kept here, which is why makeRoom also compares the vector size with
  // capacity.
  screenVertices = {};
  worldVertices = {};
  open = false;
}

template <class Api>
bool KBatchD3DBackend<Api>::createVertexBuffer() {
  // Capacity 0 succeeds with no buffer and leaves any older buffer as it is.
  if (capacity == 0) return true;
  if (staticData) vertexBuffer->Unlock();
  staticData = nullptr;
  if (vertexBuffer) vertexBuffer->Release();
  vertexBuffer = nullptr;
  KWindowD3DBackend<Api>* window = windowOf<Api>();
  if (kind < kScreen || kind > kMesh || !window) return false;
  const KindFormat& format = kKindFormats[kind];
  // Bytes are capacity times vertex size: 600 screen vertices of 28 bytes ask for 16800.
  HRESULT result = Api::createVertexBuffer(window->device, UINT(capacity) * format.size,
                                           format.usage, format.fvf, &vertexBuffer);
  if (failed(result) || !vertexBuffer) {
    logD3D<Api>("CreateVertexBuffer returned 0x%X for %d %s vertices, error", unsigned(result),
                capacity, format.name);
    vertexBuffer = nullptr;
    return false;
  }
  return true;
}

template <class Api>
void KBatchD3DBackend<Api>::releaseDeviceBuffer() {
  // Cleared by checkContentsLost, so one release is reported once; capacity, kind and the system
  // copies stay for createVertexBuffer to rebuild from.
  contentsLost = true;
  if (staticData) vertexBuffer->Unlock();
  staticData = nullptr;
  if (vertexBuffer) vertexBuffer->Release();
  vertexBuffer = nullptr;
}

template <class Api>
void KBatchD3DBackend<Api>::rewind() {
  // With first at 0 the next drawRun locks with D3DLOCK_DISCARD instead of appending.
  first = 0;
  open = false;
}

template <class Api>
void KBatchD3DBackend<Api>::bindWindow(KWindowD3DBackend<Api>* window) {
  moduleOf<Api>().currentWindow = window;
}

template <class Api>
bool KBatchD3DBackend<Api>::checkContentsLost() {
  const bool lost = contentsLost;
  contentsLost = false;
  return lost;
}

// ---- Runs ----

template <class Api>
void KBatchD3DBackend<Api>::beginBatch(KGraphic* newPicture) {
  // A picture of another back end, or no device buffer, leaves open and picture unchanged.
  auto* own = dynamic_cast<KGraphicD3DBackend<Api>*>(newPicture);
  if (!own || !vertexBuffer) return;
  picture = own;
  // Kept for addCorners, which divides source texels by them: texel 64 over a divisor of 256 gives
  // 0.25.
  divisorX = own->getTexCoordDivisorX();
  divisorY = own->getTexCoordDivisorY();
  // first is kept, so later runs of the frame follow the earlier ones in the ring.
  count = 0;
  open = true;
}

template <class Api>
void KBatchD3DBackend<Api>::endBatch() {
  if (open && count > 0) drawRun();
  open = false;
}

template <class Api>
void KBatchD3DBackend<Api>::drawRun() {
  KWindowD3DBackend<Api>* window = windowOf<Api>();
  if (!window || (kind != kScreen && kind != kWorld)) return;
  // World transform and texture are set before the buffer checks, so they change even when nothing
  // is drawn.
  KD3DDrawing<Api>::useIdentityWorld();
  picture->applyTextureState(0, true);
  if (!vertexBuffer || window->resetting) return;
  // A failed lock returns with count still set; endBatch then closes the run and the next
  // beginBatch zeroes count, so those vertices are dropped.
  const KindFormat& format = kKindFormats[kind];
  // The first run of a frame starts the buffer afresh; later ones append to what the device
  // may still be drawing.
  void* data = nullptr;
  if (failed(Api::lockVertexBuffer(vertexBuffer, first > 0 ? D3DLOCK_NOOVERWRITE : D3DLOCK_DISCARD,
                                   &data)) ||
      !data)
    return;
  // A run sits at the same index in the copy and in the device buffer: first 12 and count 6 on the
  // screen kind move 168 bytes to byte offset 336.
  const void* source = kind == kScreen ? static_cast<const void*>(&screenVertices[size_t(first)])
                                       : static_cast<const void*>(&worldVertices[size_t(first)]);
  std::memcpy(static_cast<uint8_t*>(data) + size_t(first) * format.size, source,
              size_t(count) * format.size);
  vertexBuffer->Unlock();
  if (!window->resetting) {
    Api::setVertexFormat(window->device, format.fvf);
    Api::setStreamSource(window->device, vertexBuffer, format.size);
    // count is a multiple of 3, as every add writes whole triangles.
    window->device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first), UINT(count / 3));
  }
  // first moves on even when a reset skipped the draw; a run ending exactly at capacity wraps it
  // to 0, e.g. 594 plus 6 on capacity 600.
  first = (first + count) % capacity;
  count = 0;
}

template <class Api>
bool KBatchD3DBackend<Api>::makeRoom(int needed) {
  if (!open) return false;
  // After freeBuffer, or for a mesh batch, the vector is empty while capacity stays, so every add
  // is refused.
  const size_t held = kind == kScreen ? screenVertices.size() : worldVertices.size();
  // A primitive larger than the whole buffer is dropped rather than written past it.
  if (needed > capacity || held < size_t(capacity)) return false;
  // Capacity 600, first 590, count 6 and needed 6 give 602: the 6 pending vertices are drawn and
  // the run reopens at 0 with the same picture.
  if (first + count + needed > capacity) {
    KGraphicD3DBackend<Api>* current = picture;
    endBatch();
    first = 0;
    beginBatch(current);
  }
  return open;
}

template <class Api>
void KBatchD3DBackend<Api>::addCorners(const Corner* corners, int n) {
  // n vertices must already be reserved by makeRoom; nothing is bounds-checked here.
  const KD3DScreenMapping& mapping = moduleOf<Api>().screenMapping;
  for (int i = 0; i < n; ++i) {
    const Corner& c = corners[i];
    const size_t at = size_t(first + count++);
    const float u = c.u / divisorX, v = c.v / divisorY;
    if (kind == kWorld) {
      // World vertices negate y and use z 0, dropping the corner's z and rhw.
      worldVertices[at] = {c.x, -c.y, 0, c.colour, u, v};
      continue;
    }
    float x = c.x, y = c.y;
    // Only x and y are mapped: scale 2 and offset 10 move x 5 to 20.
    if (mapping.on) {
      x = x * mapping.scale + mapping.offsetX;
      y = y * mapping.scale + mapping.offsetY;
    }
    screenVertices[at] = {x, y, c.z, c.rhw, c.colour, u, v};
  }
}

// Corners top-left, top-right, bottom-left, bottom-right as two triangles.
template <class Api>
void KBatchD3DBackend<Api>::addQuad(const Corner (&corners)[4]) {
  if (!makeRoom(6)) return;
  const Corner triangles[6] = {corners[0], corners[1], corners[2],
                               corners[1], corners[3], corners[2]};
  addCorners(triangles, 6);
}

template <class Api>
void KBatchD3DBackend<Api>::addTriangle(const Corner (&corners)[3], bool ownDepth) {
  // Their own z and rhw only survive in screen vertices, so such triangles are skipped for the
  // other kinds.
  if (ownDepth && kind != kScreen) return;
  if (!makeRoom(3)) return;
  addCorners(corners, 3);
}

template <class Api>
D3DCOLOR KBatchD3DBackend<Api>::blitColour(float red, float green, float blue,
                                           float alpha) const {
  // Every caller has checked open first, so picture is set; each blit colour component is scaled
  // by its argument.
  const float* c = picture->getBlitColor();
  return packD3DColor(c[0] * red, c[1] * green, c[2] * blue, c[3] * alpha);
}

// ---- Adding ----

template <class Api>
void KBatchD3DBackend<Api>::drawTriangle(float x1, float y1, float x2, float y2, float x3,
                                         float y3, float r, float g, float b, float a) {
  if (!open || !(a > 0)) return;
  const D3DCOLOR c = packD3DColor(r, g, b, a);
  addTriangle({{x1 - 0.5f, y1 - 0.5f, 0, 1, 0, 0, c},
               {x2 - 0.5f, y2 - 0.5f, 0, 1, 0, 0, c},
               {x3 - 0.5f, y3 - 0.5f, 0, 1, 0, 0, c}},
              false);
}

template <class Api>
void KBatchD3DBackend<Api>::drawRect(float x1, float y1, float x2, float y2, float r, float g,
                                     float b, float a) {
  if (!open || !(a > 0)) return;
  const D3DCOLOR c = packD3DColor(r, g, b, a);
  x1 -= 0.5f, y1 -= 0.5f, x2 -= 0.5f, y2 -= 0.5f;
  addQuad({{x1, y1, 0, 1, 0, 0, c},
           {x2, y1, 0, 1, 0, 0, c},
           {x1, y2, 0, 1, 0, 0, c},
           {x2, y2, 0, 1, 0, 0, c}});
}

template <class Api>
void KBatchD3DBackend<Api>::blitRect(float sx1, float sy1, float sx2, float sy2, float dx,
                                     float dy, bool flipX, bool flipY) {
  blitAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
}

template <class Api>
void KBatchD3DBackend<Api>::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2,
                                            float dx, float dy, float angle, float zoom,
                                            float alpha, bool flipX, bool flipY, float cx,
                                            float cy) {
  if (!open || !(alpha > 0) || !(zoom > 0)) return;
  const float w = sx2 - sx1, h = sy2 - sy1;
  // The zoom keeps the pivot, w / 2 + cx and h / 2 + cy from the top-left, in place.
  const float left = (dx - 0.5f) + (w / 2 + cx) * (1 - zoom);
  const float top = (dy - 0.5f) + (h / 2 + cy) * (1 - zoom);
  const float right = left + w * zoom, bottom = top + h * zoom;
  float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
  if (angle != 0) {
    // About the rectangle's own centre, counter-clockwise on the screen (y grows down).
    const float radians = angle * 3.1415927f / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    // When cx or cy is not 0, this centre differs from the zoom pivot.
    const float centreX = (left + right) / 2, centreY = (top + bottom) / 2;
    for (int i = 0; i < 4; ++i) {
      const float ox = xs[i] - centreX, oy = ys[i] - centreY;
      xs[i] = centreX + ox * c + oy * s;
      ys[i] = centreY - ox * s + oy * c;
    }
  }
  const float u1 = flipX ? sx2 : sx1, u2 = flipX ? sx1 : sx2;
  const float v1 = flipY ? sy2 : sy1, v2 = flipY ? sy1 : sy2;
  const D3DCOLOR colour = blitColour(1, 1, 1, alpha);
  addQuad({{xs[0], ys[0], 0, 1, u1, v1, colour},
           {xs[1], ys[1], 0, 1, u2, v1, colour},
           {xs[2], ys[2], 0, 1, u1, v2, colour},
           {xs[3], ys[3], 0, 1, u2, v2, colour}});
}

template <class Api>
void KBatchD3DBackend<Api>::blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2,
                                              float dx, float dy, float zoom, float alpha,
                                              float cx, float cy) {
  blitAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, zoom, alpha, false, false, cx, cy);
}

// Corners 1 to 4 go around the quad: triangles (1, 2, 4) and (2, 3, 4).
template <class Api>
void KBatchD3DBackend<Api>::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2,
                                              float sx3, float sy3, float sx4, float sy4,
                                              float dx1, float dy1, float dx2, float dy2,
                                              float dx3, float dy3, float dx4, float dy4) {
  if (!open) return;
  const D3DCOLOR c = blitColour(1, 1, 1, 1);
  // Passing corners 1, 2, 4, 3 makes addQuad's triangles come out as (1, 2, 4) and (2, 3, 4).
  addQuad({{dx1 - 0.5f, dy1 - 0.5f, 0, 1, sx1, sy1, c},
           {dx2 - 0.5f, dy2 - 0.5f, 0, 1, sx2, sy2, c},
           {dx4 - 0.5f, dy4 - 0.5f, 0, 1, sx4, sy4, c},
           {dx3 - 0.5f, dy3 - 0.5f, 0, 1, sx3, sy3, c}});
}

template <class Api>
void KBatchD3DBackend<Api>::blitColoredTriangle(float su1, float sv1, float su2, float sv2,
                                                float su3, float sv3, float x1, float y1,
                                                float z1, float w1, float r1, float g1,
                                                float b1, float x2, float y2, float z2,
                                                float w2, float r2, float g2, float b2,
                                                float x3, float y3, float z3, float w3,
                                                float r3, float g3, float b3) {
  if (!open) return;
  // rhw is |1 / w|, so w −4 gives 0.25; each colour is the picture's blit colour times that
  // corner's red, green and blue, with alpha 1.
  addTriangle({{x1 - 0.5f, y1 - 0.5f, z1, std::fabs(1 / w1), su1, sv1, blitColour(r1, g1, b1, 1)},
               {x2 - 0.5f, y2 - 0.5f, z2, std::fabs(1 / w2), su2, sv2, blitColour(r2, g2, b2, 1)},
               {x3 - 0.5f, y3 - 0.5f, z3, std::fabs(1 / w3), su3, sv3, blitColour(r3, g3, b3, 1)}},
              true);
}

template <class Api>
void KBatchD3DBackend<Api>::blitTriangle(float su1, float sv1, float su2, float sv2, float su3,
                                         float sv3, float x1, float y1, float z1, float w1,
                                         float x2, float y2, float z2, float w2, float x3,
                                         float y3, float z3, float w3) {
  blitColoredTriangle(su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, 1, 1, 1, x2, y2, z2, w2, 1, 1,
                      1, x3, y3, z3, w3, 1, 1, 1);
}

template <class Api>
void KBatchD3DBackend<Api>::blitShadedTriangle(float su1, float sv1, float su2, float sv2,
                                               float su3, float sv3, float x1, float y1,
                                               float z1, float w1, float shade1, float x2,
                                               float y2, float z2, float w2, float shade2,
                                               float x3, float y3, float z3, float w3,
                                               float shade3) {
  blitColoredTriangle(su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, shade1, shade1, shade1, x2,
                      y2, z2, w2, shade2, shade2, shade2, x3, y3, z3, w3, shade3, shade3, shade3);
}

// ---- The static mesh ----

template <class Api>
void KBatchD3DBackend<Api>::beginStaticUpdate() {
  // staticData marks the open lock, so a second begin does nothing; a failed lock leaves it null
  // and setStaticVertex then writes nothing.
  if (kind != kMesh || !vertexBuffer || staticData) return;
  void* data = nullptr;
  if (!failed(Api::lockVertexBuffer(vertexBuffer, 0, &data))) staticData = data;
}

// The corners of each triangle are stored in reverse order.
template <class Api>
void KBatchD3DBackend<Api>::setStaticVertex(int index, float x, float y, float z, float nx,
                                            float ny, float nz, float u, float v) {
  if (index < 0 || index >= capacity || !staticData) return;
  // Indexes 0, 1, 2 land at 2, 1, 0; with capacity 7, index 6 maps to 8 and is dropped.
  const int at = 3 * (index / 3) + 2 - index % 3;
  // The last, incomplete triangle of a capacity that is not a multiple of 3 has no room.
  if (at >= capacity) return;
  static_cast<KD3DMeshVertex*>(staticData)[at] = {x, y, z, nx, ny, nz, u, v};
}

template <class Api>
void KBatchD3DBackend<Api>::endStaticUpdate() {
  if (!staticData) return;
  vertexBuffer->Unlock();
  staticData = nullptr;
}

// The world transform is the one the window's 3D state set.
template <class Api>
void KBatchD3DBackend<Api>::drawStatic(int from, int vertices, KGraphic* meshPicture) {
  // Capacity 600, from 590 and 30 vertices shrink to 10: 3 triangles are drawn and the tenth
  // vertex is unused.
  from = std::max(from, 0);
  if (from >= capacity) return;
  if (from + vertices >= capacity) vertices = capacity - from;
  KWindowD3DBackend<Api>* window = windowOf<Api>();
  auto* own = dynamic_cast<KGraphicD3DBackend<Api>*>(meshPicture);
  // Fewer than 3 vertices draw nothing, as does an open static lock or a texture state that cannot
  // be applied.
  if (!window || window->resetting || staticData || vertices / 3 < 1 || !vertexBuffer ||
      kind != kMesh || !own || !own->applyTextureState(0, true))
    return;
  const KindFormat& format = kKindFormats[kMesh];
  Api::setVertexFormat(window->device, format.fvf);
  Api::setStreamSource(window->device, vertexBuffer, format.size);
  window->device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(from), UINT(vertices / 3));
}

// ---- The walks of a device reset ----

template <class Api>
void KD3DDeviceResources<Api>::rewindBatches() {
  // Every live batch of this Api starts its next run at the front of the ring.
  forEachBatch<Api>([](KBatchD3DBackend<Api>* batch) { batch->rewind(); });
}

template <class Api>
void KD3DDeviceResources<Api>::releaseBatches() {
  forEachBatch<Api>([](KBatchD3DBackend<Api>* batch) { batch->releaseDeviceBuffer(); });
}

// A buffer the device refuses is logged; the batch stays without one and the walk goes on.
template <class Api>
void KD3DDeviceResources<Api>::recreateBatches() {
  forEachBatch<Api>([](KBatchD3DBackend<Api>* batch) { batch->createVertexBuffer(); });
}

template <class Api>
void KD3DDeviceResources<Api>::bindBatches(KWindowD3DBackend<Api>* window) {
  // Batches share one window per Api, so binding is one static store rather than a walk.
  KBatchD3DBackend<Api>::bindWindow(window);
}

// The definitions live only in this file, so both versions and the reset walks are instantiated
// here.
template class KBatchD3DBackend<D3D9Api>;
template class KBatchD3DBackend<D3D8Api>;
template void KD3DDeviceResources<D3D9Api>::rewindBatches();
template void KD3DDeviceResources<D3D8Api>::rewindBatches();
template void KD3DDeviceResources<D3D9Api>::releaseBatches();
template void KD3DDeviceResources<D3D8Api>::releaseBatches();
template void KD3DDeviceResources<D3D9Api>::recreateBatches();
template void KD3DDeviceResources<D3D8Api>::recreateBatches();
template void KD3DDeviceResources<D3D9Api>::bindBatches(KWindowD3DBackend<D3D9Api>*);
template void KD3DDeviceResources<D3D8Api>::bindBatches(KWindowD3DBackend<D3D8Api>*);
