// The primitives of each frame drawn into one render target (the screen the window shows),
// kept instead of drawn. When the frame's pixels are wanted, its list is compared with the
// last frame's and drawn only within the area of what differs: nothing when nothing does.
// Whenever the list cannot tell what the target holds, the frame is drawn whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Pixels of the target's framebuffer (a picture's rows top first), x2 and y2 past the last.
struct KDamageRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool empty() const { return x2 <= x1 || y2 <= y1; }
  long area() const { return empty() ? 0 : long(x2 - x1) * long(y2 - y1); }
  bool overlaps(const KDamageRect& other) const;
  bool sameAs(const KDamageRect& other) const {
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
  }
  KDamageRect unitedWith(const KDamageRect& other) const;
  KDamageRect intersectedWith(const KDamageRect& other) const;
};

class KFrameDamage {
 public:
  // The target kept: its framebuffer, texture and size; framebuffer 0 keeps none.
  void attach(unsigned int framebuffer, int texture, int width, int height,
              void (*bindFramebuffer)(unsigned int, unsigned int));
  unsigned int target() const { return framebuffer; }
  int targetTexture() const { return texture; }

  // A draw of the bound arrays into the kept target, taken into the list; false when the
  // list cannot hold it (it has been drawn and the caller draws it now).
  bool record(int mode, int first, int count);
  // A draw reaches the kept target past the list: what the list holds is drawn first.
  void drawOutsideList();
  // The texture's pixels change or it goes away: a kept draw of it is drawn first.
  void textureChanged(int name);
  // The kept target was cleared: what the list held before is gone with its pixels.
  void targetCleared();
  // The kept target's pixels are wanted: the frame's list is drawn where it differs from
  // the last frame's.
  void resolve();
  // The next frame is drawn whole.
  void forget() { historyValid = false; }

  // What the last resolved frame drew: the rectangles, and whether it drew all of them
  // because it could not compare.
  const std::vector<KDamageRect>& lastDamage() const { return damage; }
  bool lastDrawnWhole() const { return drawnWhole; }

 private:
  // Everything that decides a primitive's pixels, compared byte by byte.
  struct State {
    uint64_t version;
    int mode, count, positionSize;
    int viewport[4];
    int scissorOn, scissor[4];
    int blendOn, blendSource, blendDestination;
    int textureTarget, texture;
    int minFilter, magFilter, wrapS, wrapT;
    int hasTexCoords, hasColours;
    float colour[4], texCoord[4];
    float lineWidth, pointSize;
    float projection[16], modelView[16];
  };
  struct Entry {
    State state;
    size_t data = 0;  // where its positions, texture coordinates and colours start
    size_t floats = 0;
    uint64_t hash = 0;
    KDamageRect clip;  // its viewport within its scissor
    KDamageRect bounds;
  };
  // A frame's entries and their vertex data in one buffer; both keep their storage from
  // frame to frame.
  struct List {
    std::vector<Entry> entries;
    std::vector<float> data;

    const float* dataOf(const Entry& entry) const { return data.data() + entry.data; }
    void clear() { entries.clear(), data.clear(); }
  };

  bool capture(Entry& entry, int first, int count);
  static KDamageRect clipOf(const State& state);
  KDamageRect boundsOf(const Entry& entry) const;
  bool sameEntry(const Entry& a, const Entry& b) const;
  std::vector<KDamageRect> differences() const;
  void drawList(const List& list, const std::vector<KDamageRect>& rects);
  void drawEntry(const List& list, const Entry& entry, const State* before);
  void drawPendingWhole();
  KDamageRect whole() const { return {0, 0, width, height}; }

  unsigned int framebuffer = 0;
  int texture = -1;
  int width = 0, height = 0;
  void (*bindFramebuffer)(unsigned int, unsigned int) = nullptr;
  std::unordered_map<int, uint64_t> versions;
  uint64_t nextVersion = 1;
  List pending;
  List previous;
  bool historyValid = false;
  // The frame was drawn early: its later draws go straight to the target.
  bool passThrough = false;
  std::vector<KDamageRect> damage;
  bool drawnWhole = false;
};
