// The demo's framework drawing: images made in memory and drawn through Graphics inside a
// nine-part box: a checker image, the four cels of a strip and the strip animated, the
// checker turning about its centre, and lines, a polygon and an image cut by a clip
// rectangle.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "demo/Demo.h"
#include "engine/KSystem.h"
#include "engine/KWindow.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"

namespace {

struct DemoDrawing {
  Voro::VoroImage frame, checker, strip;
  Voro::Graphics graphics;
};

void fillImage(Voro::VoroImage& image, int width, int height,
               const std::function<uint32_t(int x, int y)>& colour) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = colour(x, y);
  image.SetBits(pixels.data(), width, height);
}

// Pixels are bytes R, G, B, A in memory.
constexpr uint32_t demoPixel(int r, int g, int b, int a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

void makeDrawingImages(DemoDrawing& drawing) {
  fillImage(drawing.frame, 30, 30, [](int x, int y) {
    const bool border = x < 3 || y < 3 || x >= 27 || y >= 27;
    const bool stud = (x == 5 || x == 24) && (y == 5 || y == 24);
    return border || stud ? demoPixel(230, 190, 90) : demoPixel(20, 30, 60, 210);
  });
  fillImage(drawing.checker, 48, 48, [](int x, int y) {
    return ((x / 8 + y / 8) & 1) ? demoPixel(240, 240, 240) : demoPixel(200, 40, 60);
  });
  // Four 32 x 32 cels side by side: a disc that grows from cel to cel.
  fillImage(drawing.strip, 128, 32, [](int x, int y) {
    const int cel = x / 32, dx = x % 32 - 16, dy = y - 16, radius = 5 + 3 * cel;
    return dx * dx + dy * dy < radius * radius ? demoPixel(80, 200 - 40 * cel, 120 + 40 * cel) : 0u;
  });
  drawing.strip.SetCols(4);
  Voro::AnimInfo timing;
  timing.kind = Voro::AnimInfo::PingPong;
  timing.frameDelay = 150;
  timing.Compute(4, 0, 0);
  drawing.strip.SetAnimInfo(timing);
  std::printf(
      "drawing: Graphics draws images, cels, a nine-part box, a turning image and "
      "clipped shapes\n");
}

void drawThroughGraphics(DemoDrawing& drawing, Voro::Graphics& g, int time) {
  g.DrawImageBoxFull(Voro::Rect(20, 20, 620, 200), &drawing.frame);
  g.PushState();
  g.Translate(40, 40);
  g.DrawImage(&drawing.checker, 0, 0);
  for (int cel = 0; cel < 4; ++cel) g.DrawImageCel(&drawing.strip, 70 + cel * 40, 8, cel, 0);
  g.DrawImageAnim(&drawing.strip, 70, 70, time);
  g.DrawImageRotated(&drawing.checker, 250, 40, float(time / 10 % 360), nullptr);

  // Everything below is cut to a 140 x 120 window.
  g.SetColor(Voro::Color(230, 190, 90));
  g.DrawRect(389, 19, 141, 121);
  g.SetClipRect(390, 20, 140, 120);
  g.DrawImageStretched(&drawing.checker, 350, 60, 120, 120);
  g.SetColor(Voro::Color(90, 220, 255));
  for (int i = 0; i < 12; ++i) g.DrawLine(360 + i * 20 + (time / 20) % 20, 0, 300 + i * 20, 180);
  const int triangle[3][2] = {{470, 60}, {600, 100}, {450, 200}};
  g.SetColor(Voro::Color(120, 255, 120, 160));
  g.PolyFill(triangle, 3);
  g.PopState();
}

}  // namespace

DemoStep graphicsStep() {
  auto drawing = std::make_shared<DemoDrawing>();
  makeDrawingImages(*drawing);
  return [drawing](KWindow& window) {
    drawThroughGraphics(*drawing, drawing->graphics, getMilliseconds());
    window.setClipRect(false, 0, 0, 0, 0);  // the steps before and after draw unclipped
  };
}
