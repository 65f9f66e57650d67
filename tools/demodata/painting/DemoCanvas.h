// A small painter for the generated data set: shapes described by an inside test, filled
// with anti-aliased edges (several samples per pixel) and blended over what is there, and
// the picture saved through the engine's encoders. Everything is computed, so the same
// drawing gives the same bytes on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tools {

// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};
Rgba RgbaOf(uint32_t rgb, float alpha = 1);
Rgba Mix(const Rgba& from, const Rgba& to, float t);

struct Point {
  float x = 0, y = 0;
};

// An area: whether a point (in pixels, pixel centres at .5) lies inside, and a box that
// holds every such point, so that filling looks at no other pixel.
struct Shape {
  std::function<bool(float x, float y)> inside;
  float left = 0, top = 0, right = 0, bottom = 0;
};
// The colour of a point.
using Paint = std::function<Rgba(float x, float y)>;

Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Ring(float cx, float cy, float radius, float thickness);
Shape RoundedRect(float left, float top, float right, float bottom, float radius);
// A stroke of the given width between two points, with round ends.
Shape Segment(Point from, Point to, float width);
// Even-odd rule.
Shape Polygon(std::vector<Point> points);
// The whole box, without sampling.
Shape Box(float left, float top, float right, float bottom);
// Points of the shape, or points at most the distance away from it.
Shape Grown(Shape shape, float distance);
Shape Without(Shape shape, Shape hole);
Shape Both(Shape a, Shape b);
Shape Either(Shape a, Shape b);
// Turned by the angle (degrees, clockwise on screen) around the point.
Shape Turned(Shape shape, float degrees, Point around);

// The TrueType files words drawn into pictures are set in: the ones the set's image fonts
// are made from, so that a picture's words match the words the game writes.
struct DemoFontFiles {
  std::string regular, bold;
};
// Taken by the pictures drawn while it is in force; outside it, FindDemoFontFiles.
class UsePictureFonts {
 public:
  explicit UsePictureFonts(const DemoFontFiles& files);
  ~UsePictureFonts();
  UsePictureFonts(const UsePictureFonts&) = delete;
  UsePictureFonts& operator=(const UsePictureFonts&) = delete;

 private:
  DemoFontFiles previous_;
};
// Liberation Sans, else DejaVu Sans, as Debian installs them; empty paths when neither is.
DemoFontFiles FindDemoFontFiles();

// A line of words: its size (the em, in pixels), weight and colour.
struct TextLook {
  int pixelSize = 20;
  bool bold = true;
  Rgba colour;
};

Paint Solid(const Rgba& colour);
Paint VerticalGradient(float top, float bottom, const Rgba& atTop, const Rgba& atBottom);

// A canvas's pixels come from a small store of freed blocks: the set draws thousands of
// pictures of a few sizes, and a fresh mapping for each (12 MB for a backdrop) cost more
// than the drawing, above all under the address sanitizer.
void* TakeCanvasMemory(size_t bytes);
void GiveBackCanvasMemory(void* block, size_t bytes);

template <typename T>
struct CanvasAllocator {
  using value_type = T;
  CanvasAllocator() = default;
  template <typename U>
  CanvasAllocator(const CanvasAllocator<U>&) {}
  T* allocate(size_t count) { return static_cast<T*>(TakeCanvasMemory(count * sizeof(T))); }
  void deallocate(T* block, size_t count) { GiveBackCanvasMemory(block, count * sizeof(T)); }
  template <typename U>
  bool operator==(const CanvasAllocator<U>&) const { return true; }
  template <typename U>
  bool operator!=(const CanvasAllocator<U>&) const { return false; }
};

class DemoCanvas {
 public:
  DemoCanvas(int width, int height, const Rgba& background = Rgba{0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }

  // Blends the paint over the pixels the shape covers.
  void fill(const Shape& shape, const Paint& paint);
  void fill(const Shape& shape, const Rgba& colour) { fill(shape, Solid(colour)); }
  // Writes one line of text centred on centreX with its baseline at the height. When the
  // font cannot be read or lacks a character nothing is drawn and the canvas keeps the
  // reason: a picture missing its words is not saved.
  void write(const std::wstring& text, const TextLook& look, float centreX, float baseline);
  // The text word-wrapped to the width, broken at spaces as the game breaks its wrapped
  // texts: the widest line, the number of lines, the font's line height and ascent, and
  // the lines themselves. All 0, with the reason kept, when the font cannot be read.
  struct Wrapped {
    int widest = 0, lines = 0, lineHeight = 0, ascent = 0;
    std::vector<std::wstring> rows;
  };
  Wrapped measureWrapped(const std::wstring& text, const TextLook& look, int width);
  const std::string& fault() const { return fault_; }
  Rgba at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

  // The picture's file, a JPEG or a PNG: PNG keeps the alpha, JPEG drops it. False when
  // the encoder fails.
  bool encode(bool jpeg, std::string* file) const;

 private:
  void blend(int x, int y, const Rgba& colour, float coverage);

  int width_, height_;
  std::vector<Rgba, CanvasAllocator<Rgba>> pixels_;
  std::string fault_;
};

// Writes a file, making its folders; false with the reason when it cannot.
bool WriteDataFile(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace tools
