/*
 * Keeps each frame's draws into one framebuffer as a list of entries, each holding a copy of the
 * GL state that decides its pixels plus its own vertex floats, and at resolve compares that list
 * with the last frame's so it redraws only where they differ. record takes a draw through capture,
 * clipOf, boundsOf and a hash. resolve runs differences, which matches entries in order with
 * sameEntry and clusters their bounds, then drawList replays the whole list under a scissor for
 * each rectangle through drawEntry. When a draw cannot be captured, a listed texture changes or
 * there is no history, the list is drawn over the whole target, and passThrough sends the frame's
 * later draws straight to it.
 */
#include "engine/gl/KFrameDamage.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// More rectangles cost more passes over the list than the pixels they spare.
constexpr size_t kMostRects = 4;
// Past so many changes a frame is one rectangle: clustering them would cost more.
constexpr size_t kMostBoxesClustered = 64;

// Folds each byte in with xor then multiply, so both the bytes and their order change the result;
// record chains two calls, state then vertex data.
uint64_t hashBytes(uint64_t hash, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

// Where OpenGL reads an enabled client array from; null when it is not plain floats, tightly
// packed, of the size asked.
const float* clientArray(GLenum array, GLenum sizeName, GLenum strideName, GLenum typeName,
                         GLenum pointerName, int* size) {
  // A disabled array returns before anything is written to size, so the caller's zero stays.
  if (!glIsEnabled(array)) return nullptr;
  GLint stride = 0, type = 0;
  glGetIntegerv(sizeName, size);
  glGetIntegerv(strideName, &stride);
  glGetIntegerv(typeName, &type);
  GLvoid* pointer = nullptr;
  glGetPointerv(pointerName, &pointer);
  // Any stride but 0 or a non-float type would make the straight copy in capture read the wrong
  // floats.
  if (stride != 0 || type != GL_FLOAT) return nullptr;
  return static_cast<const float*>(pointer);
}

// Matrices are column-major as OpenGL stores them: element (row, column) sits at m[column * 4 +
// row].
void multiply(const float* m, const float* v, float* out) {
  for (int row = 0; row < 4; ++row)
    out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
}

}  // namespace

bool KDamageRect::overlaps(const KDamageRect& other) const {
  // The intersection of disjoint rectangles has x2 <= x1 or y2 <= y1, so it counts as empty;
  // rectangles that only share an edge do not overlap.
  return !intersectedWith(other).empty();
}

KDamageRect KDamageRect::unitedWith(const KDamageRect& other) const {
  // An empty side is skipped rather than united, so a default rectangle at 0,0 does not stretch
  // the union to the origin; differences relies on this when it starts from an empty rectangle.
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(x1, other.x1), std::min(y1, other.y1), std::max(x2, other.x2),
          std::max(y2, other.y2)};
}

KDamageRect KDamageRect::intersectedWith(const KDamageRect& other) const {
  return {std::max(x1, other.x1), std::max(y1, other.y1), std::min(x2, other.x2),
          std::min(y2, other.y2)};
}

void KFrameDamage::attach(unsigned int newFramebuffer, int newTexture, int newWidth,
                          int newHeight, void (*bind)(unsigned int, unsigned int)) {
  // Old lists describe another target, and historyValid false makes the first resolve draw the
  // whole target.
  framebuffer = newFramebuffer;
  texture = newTexture;
  width = newWidth;
  height = newHeight;
  bindFramebuffer = bind;
  pending.clear();
  previous.clear();
  historyValid = passThrough = false;
}

bool KFrameDamage::record(int mode, int first, int count) {
  // With no target, or after the frame has been drawn early, the caller draws directly.
  if (!framebuffer || passThrough) return false;
  Entry entry;
  entry.state.mode = mode;
  // The entry's floats start where the shared buffer ends now.
  entry.data = pending.data.size();
  if (!capture(entry, first, count)) {
    // Drops whatever capture may have appended before failing; the list is then drawn and the
    // caller draws this primitive itself on top.
    pending.data.resize(entry.data);
    drawOutsideList();
    return false;
  }
  entry.floats = pending.data.size() - entry.data;
  entry.clip = clipOf(entry.state);
  entry.bounds = boundsOf(entry);
  // The hash is a quick reject for sameEntry; equal hashes are still checked byte by byte.
  entry.hash = hashBytes(hashBytes(1469598103934665603ull, &entry.state, sizeof(State)),
                         pending.dataOf(entry), entry.floats * sizeof(float));
  pending.entries.push_back(entry);
  return true;
}

bool KFrameDamage::capture(Entry& entry, int first, int count) {
  State& s = entry.state;
  const int mode = s.mode;
  // Zeroing the whole State, padding included, matters because entries are compared and hashed as
  // raw bytes.
  std::memset(&s, 0, sizeof(State));
  s.mode = mode;
  s.count = count;
  GLint buffer = 0, unit = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  // A bound vertex buffer, another texture unit, depth testing, normals or lighting are not stored
  // in State, so such a draw could not be replayed or compared.
  if (buffer != 0 || unit != GL_TEXTURE0 || glIsEnabled(GL_DEPTH_TEST) ||
      glIsEnabled(GL_NORMAL_ARRAY) || glIsEnabled(GL_LIGHTING))
    return false;
  int colourSize = 0, texCoordSize = 0;
  const float* positions = clientArray(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE,
                                       GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_TYPE,
                                       GL_VERTEX_ARRAY_POINTER, &s.positionSize);
  const float* texCoords = clientArray(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE,
                                       GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_TYPE,
                                       GL_TEXTURE_COORD_ARRAY_POINTER, &texCoordSize);
  const float* colours = clientArray(GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_STRIDE,
                                     GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_POINTER, &colourSize);
  // Only positions are required; an enabled texture-coordinate array must be 2 floats wide and an
  // enabled colour array 4, the widths drawEntry replays with.
  if (!positions || (glIsEnabled(GL_TEXTURE_COORD_ARRAY) && (!texCoords || texCoordSize != 2)) ||
      (glIsEnabled(GL_COLOR_ARRAY) && (!colours || colourSize != 4)))
    return false;
  s.hasTexCoords = texCoords != nullptr;
  s.hasColours = colours != nullptr;
  const size_t from = size_t(first), n = size_t(count);
  std::vector<float>& data = pending.data;
  // Copies vertices first to first + count; with positionSize 2, first 4 and count 4 that is
  // floats 8 to 15. Texture coordinates then colours follow in the order drawEntry reads them
  // back.
  data.insert(data.end(), positions + from * size_t(s.positionSize),
              positions + (from + n) * size_t(s.positionSize));
  if (texCoords) data.insert(data.end(), texCoords + from * 2, texCoords + (from + n) * 2);
  if (colours) data.insert(data.end(), colours + from * 4, colours + (from + n) * 4);

  glGetIntegerv(GL_VIEWPORT, s.viewport);
  s.scissorOn = glIsEnabled(GL_SCISSOR_TEST);
  if (s.scissorOn) glGetIntegerv(GL_SCISSOR_BOX, s.scissor);
  // The blend function even while blending is off: the replay sets only what differs.
  s.blendOn = glIsEnabled(GL_BLEND);
  glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
  glGetIntegerv(GL_BLEND_DST, &s.blendDestination);
  glGetFloatv(GL_CURRENT_COLOR, s.colour);
  glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
  glGetFloatv(GL_POINT_SIZE, &s.pointSize);
  glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, s.modelView);
  // Rectangle textures win over 2D ones when both are on.
  if (glIsEnabled(GL_TEXTURE_RECTANGLE_ARB)) {
    s.textureTarget = GL_TEXTURE_RECTANGLE_ARB;
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &s.texture);
  } else if (glIsEnabled(GL_TEXTURE_2D)) {
    s.textureTarget = GL_TEXTURE_2D;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
  }
  if (s.textureTarget) {
    const auto found = versions.find(s.texture);
    // Texture pixels are not in State, so the version counter stands for them: after
    // textureChanged the same name carries a new number and the entry no longer matches last
    // frame's. A texture never changed has 0.
    s.version = found == versions.end() ? 0 : found->second;
    const GLenum target = GLenum(s.textureTarget);
    glGetTexParameteriv(target, GL_TEXTURE_MIN_FILTER, &s.minFilter);
    glGetTexParameteriv(target, GL_TEXTURE_MAG_FILTER, &s.magFilter);
    glGetTexParameteriv(target, GL_TEXTURE_WRAP_S, &s.wrapS);
    glGetTexParameteriv(target, GL_TEXTURE_WRAP_T, &s.wrapT);
    // Without a coordinate array every vertex takes the current coordinate, so it decides the
    // pixels too.
    if (!texCoords) glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.texCoord);
  }
  return true;
}

// Where its own viewport and scissor let the primitive draw.
KDamageRect KFrameDamage::clipOf(const State& s) {
  const int* view = s.viewport;
  // Viewport x, y, width and height become corners: 0, 0, 800, 600 gives 0, 0 to 800, 600.
  const KDamageRect viewport{view[0], view[1], view[0] + view[2], view[1] + view[3]};
  if (!s.scissorOn) return viewport;
  return viewport.intersectedWith(
      {s.scissor[0], s.scissor[1], s.scissor[0] + s.scissor[2], s.scissor[1] + s.scissor[3]});
}

// The pixels the primitive may touch, a pixel wider for filtering and rounding.
KDamageRect KFrameDamage::boundsOf(const Entry& entry) const {
  const State& s = entry.state;
  float transform[16];
  // Builds projection times modelView in column-major order, so one multiply per vertex maps it to
  // clip space.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += s.projection[k * 4 + r] * s.modelView[c * 4 + k];
      transform[c * 4 + r] = sum;
    }
  const int* view = s.viewport;
  const KDamageRect& limit = entry.clip;
  float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
  for (int i = 0; i < s.count; ++i) {
    // Missing coordinates keep z 0 and w 1, so 2- and 3-float positions are treated as points in
    // space.
    float vertex[4] = {0, 0, 0, 1}, clip[4];
    std::copy_n(pending.dataOf(entry) + size_t(i) * size_t(s.positionSize), s.positionSize,
                vertex);
    multiply(transform, vertex, clip);
    // A vertex at or behind the eye cannot be projected to a window point, so the whole clip area
    // is assumed.
    if (!(clip[3] > 0)) return limit;
    // Clip to window: with viewport 0, 0, 800, 600 and x/w 0, x is 0 + 1 * 0.5 * 800 = 400.
    const float x = float(view[0]) + (clip[0] / clip[3] + 1) * 0.5f * float(view[2]);
    const float y = float(view[1]) + (clip[1] / clip[3] + 1) * 0.5f * float(view[3]);
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  // A draw with count 0 leaves left above right and touches nothing.
  if (left > right) return {};
  const bool wide = s.mode == GL_LINES || s.mode == GL_LINE_STRIP || s.mode == GL_POINTS;
  // Lines and points spread by half their width beyond their vertices; width 3 gives grow 2.5, so
  // a left edge at 10.2 becomes floor(7.7) = 7.
  const float grow = 1 + (wide ? std::max(s.lineWidth, s.pointSize) / 2 : 0);
  KDamageRect box{int(std::floor(left - grow)), int(std::floor(bottom - grow)),
                  int(std::ceil(right + grow)), int(std::ceil(top + grow))};
  return box.intersectedWith(limit);
}

// `a` is of this frame, `b` of the last.
bool KFrameDamage::sameEntry(const Entry& a, const Entry& b) const {
  return a.hash == b.hash && std::memcmp(&a.state, &b.state, sizeof(State)) == 0 &&
         a.floats == b.floats &&
         std::equal(pending.dataOf(a), pending.dataOf(a) + a.floats, previous.dataOf(b));
}

// Entries of either frame the other lacks, matched in order; their boxes, clustered into a
// few rectangles that do not overlap (an overlap would blend its pixels twice).
std::vector<KDamageRect> KFrameDamage::differences() const {
  std::vector<KDamageRect> boxes;
  size_t next = 0;
  const std::vector<Entry>& before = previous.entries;
  for (const Entry& entry : pending.entries) {
    size_t match = next;
    while (match < before.size() && !sameEntry(entry, before[match])) ++match;
    // Nothing left in the old list matches, so this entry is new; next stays put for the entries
    // after it.
    if (match == before.size()) {
      boxes.push_back(entry.bounds);
      continue;
    }
    for (; next < match; ++next) boxes.push_back(before[next].bounds);
    next = match + 1;
  }
  // Old entries never matched were drawn last frame and are gone now, so their area must be
  // redrawn.
  for (; next < before.size(); ++next) boxes.push_back(before[next].bounds);

  std::vector<KDamageRect> rects;
  for (const KDamageRect& box : boxes)
    if (!box.empty()) rects.push_back(box);
  // Past the limit all boxes become their single union.
  if (rects.size() > kMostBoxesClustered) {
    KDamageRect all;
    for (const KDamageRect& rect : rects) all = all.unitedWith(rect);
    return {all};
  }
  // Each pass merges one pair and restarts, until no pair overlaps and at most kMostRects remain;
  // the loop ends because each merge removes one rectangle.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        // Up to kMostRects rectangles that do not overlap are kept apart.
        if (!rects[i].overlaps(rects[j]) && rects.size() <= kMostRects) continue;
        // Overlapping, or too many: the pair whose union adds the fewest pixels.
        size_t bestI = i, bestJ = j;
        if (!rects[i].overlaps(rects[j])) {
          long best = -1;
          for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
              // Added area of a union: 0,0,10,10 with 20,0,30,10 gives 300 - 100 - 100 = 100
              // pixels redrawn in between.
              long added = rects[a].unitedWith(rects[b]).area() - rects[a].area() - rects[b].area();
              if (best < 0 || added < best) best = added, bestI = a, bestJ = b;
            }
        }
        rects[bestI] = rects[bestI].unitedWith(rects[bestJ]);
        // bestJ is always above bestI, so erasing it leaves bestI valid.
        rects.erase(rects.begin() + long(bestJ));
        merged = true;
      }
  }
  return rects;
}

// Sets only what differs from the entry drawn before it (null: nothing known): a state
// change costs the driver far more than the primitive's own pixels.
void KFrameDamage::drawEntry(const List& list, const Entry& entry, const State* before) {
  const State& s = entry.state;
  auto differs = [before, &s](const auto& field) {
    // The field's byte offset within s finds the same field in before, which is the previous
    // entry's State.
    const auto offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&s);
    return !before ||
           std::memcmp(reinterpret_cast<const char*>(before) + offset, &field, sizeof field) != 0;
  };
  if (differs(s.viewport)) glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
  if (differs(s.projection)) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(s.projection);
    // Leaves the matrix mode on modelview, which the modelView load below and the next entry both
    // assume.
    glMatrixMode(GL_MODELVIEW);
  }
  if (differs(s.modelView)) glLoadMatrixf(s.modelView);
  if (differs(s.blendOn)) s.blendOn ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  if (differs(s.blendSource) || differs(s.blendDestination))
    glBlendFunc(GLenum(s.blendSource), GLenum(s.blendDestination));
  // The current colour is set every time, because this GL state can change between the entries it
  // draws.
  glColor4fv(s.colour);
  if (differs(s.lineWidth)) glLineWidth(s.lineWidth);
  if (differs(s.pointSize)) glPointSize(s.pointSize);
  if (differs(s.textureTarget)) {
    // Both targets are switched off first, since only one of them is turned on again.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    if (s.textureTarget) glEnable(GLenum(s.textureTarget));
  }
  if (s.textureTarget) {
    const GLenum target = GLenum(s.textureTarget);
    const bool sameTexture = !differs(s.textureTarget) && !differs(s.texture);
    if (!sameTexture) glBindTexture(target, GLuint(s.texture));
    // Filter and wrap belong to the texture: another texture's entry said nothing of them.
    auto parameter = [&](GLenum name, const int& value) {
      if (!sameTexture || differs(value)) glTexParameteri(target, name, value);
    };
    parameter(GL_TEXTURE_MIN_FILTER, s.minFilter);
    parameter(GL_TEXTURE_MAG_FILTER, s.magFilter);
    parameter(GL_TEXTURE_WRAP_S, s.wrapS);
    parameter(GL_TEXTURE_WRAP_T, s.wrapT);
    // Set even with a coordinate array, where the array overrides it.
    glTexCoord4fv(s.texCoord);
  }
  const size_t n = size_t(s.count);
  const float* data = list.dataOf(entry);
  // Positions, texture coordinates and colours follow one another in the shared buffer, each count
  // vertices long, the layout capture wrote.
  glVertexPointer(s.positionSize, GL_FLOAT, 0, data);
  data += n * size_t(s.positionSize);
  if (differs(s.hasTexCoords))
    s.hasTexCoords ? glEnableClientState(GL_TEXTURE_COORD_ARRAY)
                   : glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (s.hasTexCoords) {
    glTexCoordPointer(2, GL_FLOAT, 0, data);
    data += n * 2;
  }
  if (differs(s.hasColours))
    s.hasColours ? glEnableClientState(GL_COLOR_ARRAY) : glDisableClientState(GL_COLOR_ARRAY);
  if (s.hasColours) glColorPointer(4, GL_FLOAT, 0, data);
  glDrawArrays(GLenum(s.mode), 0, s.count);
}

// Each rectangle gets the whole list, clipped to it: what lies beneath a change is drawn
// again beneath it.
void KFrameDamage::drawList(const List& list, const std::vector<KDamageRect>& rects) {
  if (list.entries.empty() || rects.empty()) return;
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  // Everything the replay touches is pushed here and popped at the end, so the caller's GL state,
  // bound arrays and matrices come back unchanged.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // The kept framebuffer is bound only when it is not already, and the old binding comes back
  // afterwards.
  if (GLuint(bound) != framebuffer) bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glEnable(GL_SCISSOR_TEST);
  glEnableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  const State* before = nullptr;
  KDamageRect scissor;
  for (const KDamageRect& rect : rects)
    for (const Entry& entry : list.entries) {
      // Entries whose bounds miss the rectangle cannot change its pixels and are skipped.
      if (!rect.overlaps(entry.bounds)) continue;
      // Each entry is cut to both the damage rectangle and its own scissor and viewport.
      const KDamageRect area = rect.intersectedWith(entry.clip);
      if (!before || !area.sameAs(scissor))
        glScissor(area.x1, area.y1, area.x2 - area.x1, area.y2 - area.y1);
      scissor = area;
      drawEntry(list, entry, before);
      // Points into list's entries, which the loop does not change, so drawEntry can compare
      // against the previous entry's state.
      before = &entry.state;
    }
  if (GLuint(bound) != framebuffer) bindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
}

void KFrameDamage::drawPendingWhole() {
  // With no valid history the whole list is replayed, and the frame cannot be compared next time.
  drawList(pending, {whole()});
  pending.clear();
  historyValid = false;
}

void KFrameDamage::drawOutsideList() {
  if (!framebuffer || passThrough) return;
  drawPendingWhole();
  // The target now holds pixels the list does not describe, so the frame's later draws go straight
  // to it until resolve.
  passThrough = true;
}

void KFrameDamage::textureChanged(int name) {
  // The counter moves even with no target kept, so entries recorded later see the new version.
  versions[name] = nextVersion++;
  if (!framebuffer || passThrough) return;
  const bool used = std::any_of(pending.entries.begin(), pending.entries.end(),
                                [name](const Entry& e) { return e.state.texture == name; });
  // The texture's pixels are about to change, so kept draws that use it must be drawn first, while
  // they still show the old pixels.
  if (used) drawOutsideList();
}

void KFrameDamage::targetCleared() {
  pending.clear();
  historyValid = false;
}

void KFrameDamage::resolve() {
  if (!framebuffer) return;
  // The frame was already drawn as it came in, so there is nothing to draw; it is reported as
  // whole.
  if (passThrough) {
    passThrough = false;
    damage = {whole()};
    drawnWhole = true;
    return;
  }
  // A frame that drew nothing leaves the target as it was.
  if (pending.entries.empty()) return;
  // Without a valid last frame there is nothing to compare with, so the whole target is redrawn.
  drawnWhole = !historyValid;
  damage = drawnWhole ? std::vector<KDamageRect>{whole()} : differences();
  drawList(pending, damage);
  // The frame becomes the history, and pending takes the older list's storage so that clearing it
  // keeps its capacity.
  std::swap(previous, pending);
  pending.clear();
  historyValid = true;
}
