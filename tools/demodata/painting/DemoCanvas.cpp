/*
 * Draws the data set's pictures in software. A Shape is an inside test plus a bounding box, and
 * Without, Both, Either, Grown and Turned wrap one test in another. DemoCanvas::fill walks the
 * box's pixels, measures how much of each the shape covers and blends a Paint sampled at the pixel
 * centre into straight-alpha float pixels. Text goes through FreeType: each call opens a face over
 * font bytes read once per path, measureWrapped breaks words into rows, write draws one centred
 * line, and failures are left in fault_ instead of ending the drawing. encode turns the pixels
 * into PNG or JPEG bytes, and WriteDataFile puts bytes on disk.
 */
#include "tools/demodata/painting/DemoCanvas.h"

#include "engine/KImageHandler.h"
#include "engine/KPixelBuffer.h"
#include "framework/graphics/PathUtils.h"
#include "platform/PlatformFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under the address sanitizer a poisoned region reports any read or write until it is unpoisoned
// again.
#define TAVORUND_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define TAVORUND_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
// Without the sanitizer the macros only evaluate and discard their arguments, so both builds see
// the same uses of them.
#define TAVORUND_POISON(block, bytes) ((void)(block), (void)(bytes))
#define TAVORUND_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace tools {

namespace {

// 4 x 4 samples per pixel smooth the edges enough for pictures this size.
constexpr int kSamples = 4;

// Rounds half away from zero as lround does, without its library call per channel: in
// double the added half is exact, so no value just under a half rounds up.
uint8_t ToByte(float value) { return uint8_t(int(double(std::clamp(value, 0.0f, 1.0f) * 255.0f) + 0.5)); }

// Projects p onto the line through a and b and clamps the projection to the segment, so past
// either end the distance is to that end; a zero-length segment counts as the point a. Example: a
// (0,0), b (10,0), p (15,3) gives t 1.5, clamped to 1, and a distance of hypot(5,3), about 5.83.
float DistanceToSegment(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float lengthSquared = dx * dx + dy * dy;
  float t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The box is tested first and its edges count as inside; a shape without an inside test covers its
// whole box.
bool Covers(const Shape& shape, float x, float y) {
  if (x < shape.left || x > shape.right || y < shape.top || y > shape.bottom) return false;
  return !shape.inside || shape.inside(x, y);
}

// The share of the pixel inside the shape. A pixel whose corners and centre agree lies
// wholly in or out (no part of our shapes is thinner than a pixel); only the others,
// along the edges, are sampled finely.
float Coverage(const Shape& shape, int x, int y) {
  // A shape without an inside test is its box, and fill already widens that to whole pixels from
  // floor to ceil, so a Box with fractional edges gets no soft edge.
  if (!shape.inside) return 1;
  const float fx = float(x), fy = float(y);
  // Five probes, the four corners and the centre, decide most pixels at once; only a mixed answer
  // pays for the sixteen samples.
  const bool centre = Covers(shape, fx + 0.5f, fy + 0.5f);
  if (Covers(shape, fx, fy) == centre && Covers(shape, fx + 1, fy) == centre &&
      Covers(shape, fx, fy + 1) == centre && Covers(shape, fx + 1, fy + 1) == centre)
    return centre ? 1 : 0;
  // Samples sit at the middles of a 4 by 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the pixel
  // each way.
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx)
      if (Covers(shape, fx + (float(sx) + 0.5f) / kSamples, fy + (float(sy) + 0.5f) / kSamples)) ++inside;
  // For example 6 of the 16 samples inside gives a coverage of 0.375.
  return float(inside) / (kSamples * kSamples);
}

// Blocks smaller than this come from the allocator's own bins and are cheap as they are.
constexpr size_t kStoredBlockBytes = size_t(128) << 10;
// Enough for the largest pictures a drawing holds at once; older blocks are released.
constexpr size_t kStoredBlocks = 6;

struct StoredBlock {
  void* block;
  size_t bytes;
};

struct CanvasMemoryStore {
  std::mutex mutex;
  // Taken from the newest end, dropped from the oldest end once more than kStoredBlocks are held.
  std::vector<StoredBlock> blocks;  // oldest first
};

// Never destroyed: a canvas living in a static may give its block back after the program's
// other statics are gone.
CanvasMemoryStore& CanvasMemory() {
  static CanvasMemoryStore* store = new CanvasMemoryStore;
  return *store;
}

// The font pair that pictures draw with, shared by the whole program; an empty regular path means
// none has been set and the standard paths are searched instead.
DemoFontFiles& PictureFontFiles() {
  static DemoFontFiles files;
  return files;
}

// Releases FreeType whichever way drawing ends.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string path;
  // The face is released before the library it was made from, as FreeType needs.
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// A font file's bytes, read once: every line of words opens its face, tens of thousands
// of times for the set. Null when the file cannot be read. The bytes stay while the
// program runs, as the faces read from them.
const std::string* FontFileBytes(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::string> read;
  const std::lock_guard<std::mutex> lock(mutex);
  const auto known = read.find(path);
  if (known != read.end()) return &known->second;
  // A font file over 64 MiB, one that cannot be read, or an empty one gives null; such failures
  // are not kept in the map, so each later call tries the file again.
  constexpr int64_t kMaxFontFileBytes = int64_t(64) << 20;
  std::string bytes;
  if (platform::readFile(path, bytes, kMaxFontFileBytes) != platform::ReadResult::Read || bytes.empty())
    return nullptr;
  // A std::map keeps its elements in place when others are added, so the pointer stays valid while
  // other fonts are read.
  return &read.emplace(path, std::move(bytes)).first->second;
}

bool OpenFace(const std::string& path, int pixelSize, FreeTypeFace& ft, std::string* error) {
  // Set first, so that callers can name the file in their messages even when opening fails.
  ft.path = path;
  const std::string* bytes = FontFileBytes(path);
  if (!bytes) {
    *error = "cannot read " + path;
    return false;
  }
  // FreeType reads the face from the cached bytes without copying them, which is why those bytes
  // are never released; on a failure here the half-built library or face is released by
  // FreeTypeFace's destructor.
  if (FT_Init_FreeType(&ft.library) != 0 ||
      FT_New_Memory_Face(ft.library, reinterpret_cast<const FT_Byte*>(bytes->data()),
                         FT_Long(bytes->size()), 0, &ft.face) != 0 ||
      FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(pixelSize)) != 0) {
    *error = "not a usable TrueType font: " + path;
    return false;
  }
  return true;
}

// The pen advance of the whole line, kerning included, in pixels.
int LineWidth(FT_Face face, const std::wstring& text) {
  // Advances are in 26.6 fixed point; adding 32 and shifting by 6 rounds each glyph to whole
  // pixels, for example an advance of 600 (9.375 pixels) gives 9.
  int width = 0;
  FT_UInt previous = 0;
  for (wchar_t c : text) {
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    FT_Vector kerning{0, 0};
    if (previous && FT_HAS_KERNING(face)) FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
    // Loading without rendering is enough for the advance; a glyph that fails to load makes the
    // whole width -1.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return -1;
    width += int((kerning.x + face->glyph->advance.x + 32) >> 6);
    previous = index;
  }
  return width;
}

bool OpenPictureFace(const TextLook& look, FreeTypeFace& ft, std::string* error) {
  // A copy, so a UsePictureFonts ending during the call changes nothing; when the search finds no
  // fonts either, the empty path ends in a cannot read error.
  const DemoFontFiles files = PictureFontFiles().regular.empty() ? FindDemoFontFiles() : PictureFontFiles();
  return OpenFace(look.bold ? files.bold : files.regular, look.pixelSize, ft, error);
}

}  // namespace

DemoFontFiles FindDemoFontFiles() {
  // Tried in this order; the first family whose regular and bold files both exist wins, otherwise
  // the pair is empty.
  const DemoFontFiles families[] = {
      {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
       "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
      {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
       "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
  };
  for (const DemoFontFiles& family : families)
    if (Voro::FileExists(family.regular) && Voro::FileExists(family.bold)) return family;
  return DemoFontFiles();
}

// A stored block stays poisoned, so that a canvas reading pixels it has given back is still
// caught by the address sanitizer.
void* TakeCanvasMemory(size_t bytes) {
  // Only blocks of 128 KiB or more are kept, and only a block of exactly the asked size is reused,
  // the most recently given back first.
  if (bytes >= kStoredBlockBytes) {
    CanvasMemoryStore& store = CanvasMemory();
    const std::lock_guard<std::mutex> lock(store.mutex);
    const auto same = std::find_if(store.blocks.rbegin(), store.blocks.rend(),
                                   [bytes](const StoredBlock& stored) { return stored.bytes == bytes; });
    if (same != store.blocks.rend()) {
      void* block = same->block;
      // std::next(same).base() is the forward iterator to the element the reverse iterator points
      // at.
      store.blocks.erase(std::next(same).base());
      TAVORUND_UNPOISON(block, bytes);
      return block;
    }
  }
  return ::operator new(bytes);
}

// The caller must pass the size it asked for, since reuse matches blocks by size; small blocks go
// straight back to the allocator.
void GiveBackCanvasMemory(void* block, size_t bytes) {
  if (bytes < kStoredBlockBytes) {
    ::operator delete(block);
    return;
  }
  CanvasMemoryStore& store = CanvasMemory();
  const std::lock_guard<std::mutex> lock(store.mutex);
  TAVORUND_POISON(block, bytes);
  store.blocks.push_back({block, bytes});
  if (store.blocks.size() > kStoredBlocks) {
    const StoredBlock oldest = store.blocks.front();
    store.blocks.erase(store.blocks.begin());
    // Unpoisoned before deleting, so the allocator's own use of the block is not reported.
    TAVORUND_UNPOISON(oldest.block, oldest.bytes);
    ::operator delete(oldest.block);
  }
}

// Sets the fonts for the object's lifetime and puts back the ones before it when destroyed, so
// nested uses unwind in order.
UsePictureFonts::UsePictureFonts(const DemoFontFiles& files) : previous_(PictureFontFiles()) {
  PictureFontFiles() = files;
}

UsePictureFonts::~UsePictureFonts() { PictureFontFiles() = previous_; }

// Reads 0xRRGGBB and ignores the top byte: 0xB08D57 gives about 0.690, 0.553 and 0.341.
Rgba RgbaOf(uint32_t rgb, float alpha) {
  return Rgba{float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f,
              float(rgb & 255) / 255.0f, alpha};
}

Rgba Mix(const Rgba& from, const Rgba& to, float t) {
  // Clamping t holds a gradient at its end colours beyond its range instead of overshooting them.
  t = std::clamp(t, 0.0f, 1.0f);
  return Rgba{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
              from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Shape Circle(float cx, float cy, float radius) { return Ellipse(cx, cy, radius, radius); }

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return Shape{[=](float x, float y) {
                 // The point is scaled into the unit circle; on the edge u*u + v*v is exactly 1
                 // and counts as inside.
                 const float u = (x - cx) / rx, v = (y - cy) / ry;
                 return u * u + v * v <= 1.0f;
               },
               cx - rx, cy - ry, cx + rx, cy + ry};
}

// The band from radius - thickness out to radius: Ring(20, 20, 11, 4) holds the distances 7 to 11
// from the centre.
Shape Ring(float cx, float cy, float radius, float thickness) {
  return Shape{[=](float x, float y) {
                 const float d = std::hypot(x - cx, y - cy);
                 return d <= radius && d >= radius - thickness;
               },
               cx - radius, cy - radius, cx + radius, cy + radius};
}

Shape RoundedRect(float left, float top, float right, float bottom, float radius) {
  // The nearest point of the rectangle shrunk by the radius; a point within the radius of it lies
  // in the rounded shape, so corners come out as quarter circles.
  return Shape{[=](float x, float y) {
                 const float nx = std::clamp(x, left + radius, right - radius);
                 const float ny = std::clamp(y, top + radius, bottom - radius);
                 return std::hypot(x - nx, y - ny) <= radius;
               },
               left, top, right, bottom};
}

Shape Segment(Point from, Point to, float width) {
  const float half = width / 2;
  // A capsule: every point within half the width of the segment, with round ends, its box padded
  // by that half.
  return Shape{[=](float x, float y) { return DistanceToSegment(Point{x, y}, from, to) <= half; },
               std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
               std::max(from.x, to.x) + half, std::max(from.y, to.y) + half};
}

Shape Polygon(std::vector<Point> points) {
  Shape shape;
  shape.left = shape.top = 1e9f;
  shape.right = shape.bottom = -1e9f;
  for (const Point& p : points) {
    shape.left = std::min(shape.left, p.x);
    shape.top = std::min(shape.top, p.y);
    shape.right = std::max(shape.right, p.x);
    shape.bottom = std::max(shape.bottom, p.y);
  }
  // Even-odd rule: a ray from the point to the right flips the answer at each edge it crosses, so
  // a self-crossing outline leaves holes where it overlaps.
  shape.inside = [points = std::move(points)](float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& a = points[i];
      const Point& b = points[j];
      // The half-open test counts a vertex on the ray once and skips horizontal edges, so the
      // division never meets a zero b.y - a.y.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
  return shape;
}

Shape Box(float left, float top, float right, float bottom) {
  // A null inside test makes Covers take the whole box.
  return Shape{nullptr, left, top, right, bottom};
}

Shape Grown(Shape shape, float distance) {
  const Shape original = shape;
  const float d = distance;
  // Eight directions approximate a round pen well enough for outlines.
  shape.inside = [original, d](float x, float y) {
    static const float kDirections[9][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                            {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                            {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    for (const auto& direction : kDirections)
      if (Covers(original, x + direction[0] * d, y + direction[1] * d)) return true;
    return false;
  };
  shape.left -= d;
  shape.top -= d;
  shape.right += d;
  shape.bottom += d;
  return shape;
}

Shape Without(Shape shape, Shape hole) {
  const Shape original = shape;
  // The box stays the original's; the hole only removes, so nothing outside the original is ever
  // covered.
  shape.inside = [original, hole](float x, float y) {
    return Covers(original, x, y) && !Covers(hole, x, y);
  };
  return shape;
}

Shape Both(Shape a, Shape b) {
  // The box is the overlap of both boxes; when they do not meet it is empty and fill visits no
  // pixel.
  return Shape{[a, b](float x, float y) { return Covers(a, x, y) && Covers(b, x, y); },
               std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
}

Shape Either(Shape a, Shape b) {
  return Shape{[a, b](float x, float y) { return Covers(a, x, y) || Covers(b, x, y); },
               std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

Shape Turned(Shape shape, float degrees, Point around) {
  const float radians = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  const Shape original = shape;
  // A point of the turned shape is turned back to test it against the original.
  shape.inside = [original, c, s, around](float x, float y) {
    const float dx = x - around.x, dy = y - around.y;
    return Covers(original, around.x + dx * c + dy * s, around.y - dx * s + dy * c);
  };
  // The box of the turned corners.
  const Point corners[4] = {{original.left, original.top}, {original.right, original.top},
                            {original.left, original.bottom}, {original.right, original.bottom}};
  shape.left = shape.top = 1e9f;
  shape.right = shape.bottom = -1e9f;
  // The original box's corners turned give a box that holds the turned shape, larger than needed
  // for turns other than multiples of 90 degrees.
  for (const Point& p : corners) {
    const float dx = p.x - around.x, dy = p.y - around.y;
    const float x = around.x + dx * c - dy * s, y = around.y + dx * s + dy * c;
    shape.left = std::min(shape.left, x);
    shape.top = std::min(shape.top, y);
    shape.right = std::max(shape.right, x);
    shape.bottom = std::max(shape.bottom, y);
  }
  return shape;
}

Paint Solid(const Rgba& colour) {
  return [colour](float, float) { return colour; };
}

Paint VerticalGradient(float top, float bottom, const Rgba& atTop, const Rgba& atBottom) {
  // fill samples paints at pixel centres, so y is a centre; beyond top and bottom Mix holds the
  // end colours.
  return [=](float, float y) { return Mix(atTop, atBottom, (y - top) / (bottom - top)); };
}

DemoCanvas::DemoCanvas(int width, int height, const Rgba& background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background) {}

void DemoCanvas::fill(const Shape& shape, const Paint& paint) {
  // The shape's box is widened to whole pixels and clipped to the canvas; a shape wholly off the
  // canvas leaves an empty range and draws nothing.
  const int left = std::max(int(std::floor(shape.left)), 0);
  const int top = std::max(int(std::floor(shape.top)), 0);
  const int right = std::min(int(std::ceil(shape.right)), width_);
  const int bottom = std::min(int(std::ceil(shape.bottom)), height_);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const float coverage = Coverage(shape, x, y);
      // The paint is sampled once per pixel, at its centre, and coverage scales its alpha.
      if (coverage > 0) blend(x, y, paint(float(x) + 0.5f, float(y) + 0.5f), coverage);
    }
  }
}

// Source over destination with straight alpha.
void DemoCanvas::blend(int x, int y, const Rgba& colour, float coverage) {
  Rgba& target = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  // For example half-covered opaque red over opaque blue: a is 0.5, outA is 0.5 + 1 * 0.5 = 1, red
  // and blue both end at 0.5.
  const float a = colour.a * coverage;
  const float outA = a + target.a * (1 - a);
  // Transparent over transparent leaves the pixel as it was, which also avoids dividing by zero.
  if (outA <= 0) return;
  const auto channel = [&](float source, float destination) {
    return (source * a + destination * target.a * (1 - a)) / outA;
  };
  target = Rgba{channel(colour.r, target.r), channel(colour.g, target.g), channel(colour.b, target.b), outA};
}

DemoCanvas::Wrapped DemoCanvas::measureWrapped(const std::wstring& text, const TextLook& look, int width) {
  FreeTypeFace ft;
  if (!OpenPictureFace(look, ft, &fault_)) return Wrapped();
  Wrapped size;
  // Font metrics are 26.6 fixed point; adding 63 before the shift rounds them up to whole pixels.
  size.lineHeight = int((ft.face->size->metrics.height + 63) >> 6);
  size.ascent = int((ft.face->size->metrics.ascender + 63) >> 6);
  std::wstring line;
  const auto endLine = [&] {
    size.widest = std::max(size.widest, LineWidth(ft.face, line));
    ++size.lines;
    size.rows.push_back(line);
  };
  size_t start = 0;
  // Words are split at single spaces, so two spaces in a row make an empty word; empty text yields
  // no rows at all.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(L' ', start), text.size());
    const std::wstring word = text.substr(start, end - start);
    const std::wstring longer = line.empty() ? word : line + L" " + word;
    // A word is only moved to a new row when the row already holds something, so a word wider than
    // the width stands alone on a row that overflows it.
    if (!line.empty() && LineWidth(ft.face, longer) > width) {
      endLine();
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) endLine();
  return size;
}

void DemoCanvas::write(const std::wstring& text, const TextLook& look, float centreX, float baseline) {
  FreeTypeFace ft;
  if (!OpenPictureFace(look, ft, &fault_)) return;
  const std::string path = ft.path;
  for (wchar_t c : text) {
    // Glyph index 0 is FreeType's missing glyph; every character is checked before drawing, so
    // text with a missing glyph draws nothing at all.
    if (FT_Get_Char_Index(ft.face, FT_ULong(c)) == 0) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
      fault_ = path + " has no glyph for " + code;
      return;
    }
  }
  const int width = LineWidth(ft.face, text);
  if (width < 0) {
    fault_ = "cannot lay out a line in " + path;
    return;
  }
  // Whole pixels keep the glyphs as sharp as the image fonts' atlases.
  int penX = int(std::lround(centreX - float(width) / 2));
  const int penY = int(std::lround(baseline));
  FT_UInt previous = 0;
  for (wchar_t c : text) {
    const FT_UInt index = FT_Get_Char_Index(ft.face, FT_ULong(c));
    FT_Vector kerning{0, 0};
    if (previous && FT_HAS_KERNING(ft.face)) FT_Get_Kerning(ft.face, previous, index, FT_KERNING_DEFAULT, &kerning);
    // Kerning is rounded on its own here, and the advance separately below.
    penX += int((kerning.x + 32) >> 6);
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER) != 0) {
      fault_ = "cannot render a glyph of " + path;
      return;
    }
    const FT_GlyphSlot slot = ft.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (int row = 0; row < int(bitmap.rows); ++row) {
      // bitmap_top is the height of the bitmap's first row above the baseline; pixels falling off
      // the canvas are skipped.
      const int y = penY - slot->bitmap_top + row;
      for (int column = 0; column < int(bitmap.width); ++column) {
        const int x = penX + slot->bitmap_left + column;
        const uint8_t ink = bitmap.buffer[row * bitmap.pitch + column];
        if (ink && x >= 0 && y >= 0 && x < width_ && y < height_) blend(x, y, look.colour, float(ink) / 255.0f);
      }
    }
    penX += int((slot->advance.x + 32) >> 6);
    previous = index;
  }
}

bool DemoCanvas::encode(bool jpeg, std::string* file) const {
  auto* bytes = new uint32_t[pixels_.size()];
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    bytes[i] = makePixel(ToByte(p.r), ToByte(p.g), ToByte(p.b), ToByte(p.a));
  }
  KPixelBuffer buffer;
  buffer.set(width_, height_, !jpeg, bytes);
  unsigned char* encoded = nullptr;
  long size = 0;
  // The pixels are packed to 8 bits per channel first; the encoder's buffer is copied into the
  // file string and released with delete[].
  if (!encodePixelBuffer(jpeg ? K_IMAGE_JPG : K_IMAGE_PNG, buffer, &encoded, &size)) return false;
  file->assign(reinterpret_cast<char*>(encoded), size_t(size));
  delete[] encoded;
  return true;
}

// The set is written whole, from nothing, and a failed run is run again: its files need
// no sync to the disk, which for thousands of files takes far longer than drawing them.
bool WriteDataFile(const std::string& path, const std::string& bytes, std::string* error) {
  // Makes the parent folders first; whether the open, the write or the close failed shows in the
  // stream's state after close.
  Voro::MakeDirs(Voro::GetFileDir(path, false));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (out) return true;
  *error = "cannot write " + path;
  return false;
}

}  // namespace tools
