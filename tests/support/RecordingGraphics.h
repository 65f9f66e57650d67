// A drawing context that draws nothing and records each picture, rectangle and text it is
// asked to draw, with the state it would draw them in: where the picture's corners land
// (translation included), its colour, draw mode, colourising and filtering. Every image
// operation of the framework ends in the matrix form, so recording that one records all.
#pragma once

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Transform.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace test {

struct DrawnItem {
  std::string kind;   // "image", "fill", "text" or "triangles"
  std::string image;  // the image's file as read, '\' made '/'; the text of a text
  float corners[4][2] = {};  // top-left, top-right, bottom-right, bottom-left
  Voro::FRect src;           // the image's source rectangle (the sheet's cell)
  // Where the picture goes: its centre is the origin, translation included.
  Voro::Matrix3 matrix;
  Voro::Color color;
  int drawMode = 0;
  bool colorized = false;
  bool filtered = false;

  // The smallest and largest x and y of the corners.
  float left() const;
  float top() const;
  float right() const;
  float bottom() const;
  float centerX() const { return (left() + right()) / 2; }
  float centerY() const { return (top() + bottom()) / 2; }
};

class RecordingGraphics : public Voro::Graphics {
 public:
  std::vector<DrawnItem> drawn;

  void clear() { drawn.clear(); }
  // Every item drawn, one line each: kind, image, corners, source, colour and modes.
  std::string describe() const;
  // The pictures drawn, in drawing order.
  std::vector<DrawnItem> images() const { return imagesEndingIn(""); }
  // The items whose image path ends in the text (case as written), in drawing order.
  std::vector<DrawnItem> imagesEndingIn(const std::string& ending) const;
  // The index in `drawn` of the first item whose image path ends in the text; -1 for none.
  int indexOf(const std::string& ending) const;

  void PrepareDraw() override {}
  void DrawImageMatrixFRect(Voro::VoroImage* image, const Voro::Matrix3& matrix,
                            const Voro::FRect& src, const Voro::FRect& dest, float x,
                            float y) override;
  void FillRect(int x, int y, int width, int height) override;
  void FillRectR(const Voro::Rect& rect) override;
  void DrawText(const std::wstring& text, int x, int y) override;
  void DrawTrianglesTex(Voro::VoroImage* image, const Voro::TriVertex triangles[][3],
                        int count) override;

 private:
  DrawnItem withState(const std::string& kind) const;
  const std::string& imageName(Voro::VoroImage* image);

  // Each picture's name, made once: the whole-game runs draw pictures millions of times.
  // The path is kept to tell a picture from a later one at the same address.
  struct Named {
    std::wstring path;
    std::string name;
  };
  std::unordered_map<const Voro::VoroImage*, Named> names_;
};

}  // namespace test
