// The framework's drawing context makes the same engine calls on either back end, so the
// scenes of the OpenGL drawing tests, drawn again on a Direct3D 9 window over the test
// runtime, must cover the pixels the OpenGL back buffer shows: the runtime's draws are
// rasterized here (vertices through its transformer, cut by the viewport, render targets
// sampled where a draw reads one) and compared with the OpenGL read-back within a pixel.
#include "engine/KRenderer.h"
#include "engine/d3d/KWindowD3D.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "tests/support/FakeDirect3D.h"
#include "tests/support/FakeInput.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/ScopedDisplayMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace d3d;
using test::rgba;
using Voro::Color;
using Voro::Graphics;
using Voro::Rect;
using Voro::VoroImage;

using namespace test::colours;

// Which pixels of a surface something was drawn on.
struct Coverage {
  int width = 0, height = 0;
  std::vector<uint8_t> covered;

  Coverage(int w, int h) : width(w), height(h), covered(size_t(w) * size_t(h), 0) {}
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && covered[size_t(y * width + x)];
  }
  void mark(int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) covered[size_t(y * width + x)] = 1;
  }
  // Whether a pixel of the same state lies within one pixel of (x, y).
  bool near(int x, int y, bool state) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (at(x + dx, y + dy) == state) return true;
    return false;
  }
};

struct Corner {
  float x, y, u, v;
  uint32_t colour;
};

// The vertices of a draw where they land, with their texture coordinates and colour.
std::vector<Corner> cornersOf(const test::FakeD3DDraw& draw) {
  const size_t colourAt = (draw.fvf & D3DFVF_XYZRHW) ? 16 : 12;
  std::vector<Corner> corners;
  for (int i = 0; i < draw.vertexCount(); ++i) {
    Corner c{};
    draw.pixel(i, &c.x, &c.y);
    const uint8_t* vertex = draw.vertices.data() + size_t(i) * draw.stride;
    std::memcpy(&c.colour, vertex + colourAt, 4);
    std::memcpy(&c.u, vertex + colourAt + 4, 4);
    std::memcpy(&c.v, vertex + colourAt + 8, 4);
    corners.push_back(c);
  }
  return corners;
}

float edge(const Corner& a, const Corner& b, float x, float y) {
  return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

class Rasterizer {
 public:
  Rasterizer(int width, int height) : screen_(width, height) {}

  // Each draw in order: into the back buffer, or into a render target, whose coverage a
  // later draw from that texture samples.
  void draw(const test::FakeD3DDraw& draw) {
    std::vector<Corner> c = cornersOf(draw);
    if (std::none_of(c.begin(), c.end(), [](const Corner& k) { return (k.colour >> 24) != 0; }))
      return;
    Coverage& into = surfaceFor(draw);
    const D3DVIEWPORT& vp = draw.viewport;
    auto inside = [&](int x, int y) {
      return x >= int(vp.X) && y >= int(vp.Y) && x < int(vp.X + vp.Width) &&
             y < int(vp.Y + vp.Height);
    };
    auto put = [&](int x, int y) {
      if (inside(x, y)) into.mark(x, y);
    };
    switch (draw.type) {
      case D3DPT_POINTLIST:
        for (const Corner& k : c) put(int(std::lround(k.x)), int(std::lround(k.y)));
        break;
      case D3DPT_LINELIST:
        for (size_t i = 0; i + 1 < c.size(); i += 2) line(c[i], c[i + 1], put);
        break;
      case D3DPT_TRIANGLELIST:
        for (size_t i = 0; i + 2 < c.size(); i += 3) triangle(draw, c[i], c[i + 1], c[i + 2], put);
        break;
      case D3DPT_TRIANGLESTRIP:
        for (size_t i = 0; i + 2 < c.size(); ++i) triangle(draw, c[i], c[i + 1], c[i + 2], put);
        break;
    }
  }
  const Coverage& screen() const { return screen_; }

 private:
  Coverage& surfaceFor(const test::FakeD3DDraw& draw) {
    if (!draw.target) return screen_;
    auto found = targets_.find(draw.target);
    if (found == targets_.end())
      found = targets_
                  .emplace(draw.target, Coverage(int(draw.viewport.X + draw.viewport.Width),
                                                 int(draw.viewport.Y + draw.viewport.Height)))
                  .first;
    return found->second;
  }
  template <class Put>
  static void line(const Corner& a, const Corner& b, Put put) {
    const int steps = 4 * int(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      put(int(std::lround(a.x + (b.x - a.x) * t)), int(std::lround(a.y + (b.y - a.y) * t)));
    }
  }
  // Pixel centres (integer coordinates) inside the triangle; a draw from a render target
  // covers only where the target was drawn on.
  template <class Put>
  void triangle(const test::FakeD3DDraw& draw, const Corner& a, const Corner& b,
                const Corner& c, Put put) {
    const float area = edge(a, b, c.x, c.y);
    if (area == 0) return;
    auto sampled = targets_.find(draw.texture0);
    const Coverage* source = sampled == targets_.end() ? nullptr : &sampled->second;
    const int x1 = int(std::floor(std::min({a.x, b.x, c.x})));
    const int x2 = int(std::ceil(std::max({a.x, b.x, c.x})));
    const int y1 = int(std::floor(std::min({a.y, b.y, c.y})));
    const int y2 = int(std::ceil(std::max({a.y, b.y, c.y})));
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const float px = float(x), py = float(y);
        const float wa = edge(b, c, px, py) / area, wb = edge(c, a, px, py) / area,
                    wc = edge(a, b, px, py) / area;
        if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
        if (source) {
          const float u = wa * a.u + wb * b.u + wc * c.u, v = wa * a.v + wb * b.v + wc * c.v;
          const int tx = int(std::floor(u * float(draw.textureWidth)));
          const int ty = int(std::floor(v * float(draw.textureHeight)));
          if (!source->at(tx, ty)) continue;
        }
        put(x, y);
      }
  }

  Coverage screen_;
  std::map<const void*, Coverage> targets_;
};

class GraphicsOnDirect3D : public test::GLWindowTest {
 protected:
  // Draws the scene on OpenGL, then on Direct3D 9 over the test runtime, and compares the
  // areas each covers.
  void compare(const std::function<void()>& scene) {
    if (HasFatalFailure() || IsSkipped()) return;
    scene();
    Coverage opengl(gameWidth, gameHeight);
    const std::vector<uint32_t> read = pixels();
    for (int y = 0; y < gameHeight; ++y)
      for (int x = 0; x < gameWidth; ++x)
        if (read[size_t(y * gameWidth + x)] != kBlack) opengl.mark(x, y);

    test::FakeInput input;
    test::ScopedDisplayMode display(1920, 1080);
    test::FakeDirect3D fake;
    {
      std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_DIRECT3D9, true));
      ASSERT_TRUE(window->createGameWindow(gameWidth, gameHeight, 32, true, "Direct3D", 0));
      fake.clearCalls();
      scene();
      EXPECT_TRUE(fake.violations().empty()) << fake.violations().front();
      Rasterizer rasterizer(gameWidth, gameHeight);
      for (const test::FakeD3DDraw& draw : fake.draws()) rasterizer.draw(draw);
      const Coverage& direct3d = rasterizer.screen();
      int drawnOnOpenGL = 0, missing = 0, extra = 0;
      for (int y = 0; y < gameHeight; ++y)
        for (int x = 0; x < gameWidth; ++x) {
          drawnOnOpenGL += opengl.at(x, y);
          missing += opengl.at(x, y) && !direct3d.near(x, y, true);
          extra += direct3d.at(x, y) && !opengl.near(x, y, true);
        }
      EXPECT_GT(drawnOnOpenGL, 0) << "the scene draws something";
      EXPECT_EQ(missing, 0) << "pixels OpenGL shows that Direct3D does not cover";
      EXPECT_EQ(extra, 0) << "pixels Direct3D covers that OpenGL leaves black";
    }
    EXPECT_EQ(fake.liveObjects(), 0);
    RendererKind = K_RENDERER_OPENGL;
  }
};

TEST_F(GraphicsOnDirect3D, ATranslatedImage) {
  compare([] {
    std::vector<uint32_t> pixels(16, kGreen);
    pixels[0] = kRed;
    pixels[15] = kBlue;
    auto picture = test::unfilteredImage(4, 4, pixels);
    Graphics g;
    g.Translate(5, 5);
    g.DrawImage(picture.get(), 10, 20);
  });
}

TEST_F(GraphicsOnDirect3D, ClippedFillsAndLines) {
  compare([] {
    Graphics g;
    g.SetColor(Color(255, 255, 255));
    g.SetClipRect(10, 10, 20, 5);
    g.FillRect(0, 0, 100, 100);
    g.SetColor(Color(255, 0, 0));
    g.ClearClipRect();
    g.ClipRect(40, 40, 5, 100);
    g.DrawLine(0, 50, 100, 50);
  });
}

TEST_F(GraphicsOnDirect3D, ARotatedImage) {
  compare([] {
    auto picture =
        test::unfilteredImage(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
    Graphics g;
    g.DrawImageRotated(picture.get(), 20, 20, 90, nullptr);
  });
}

TEST_F(GraphicsOnDirect3D, ANinePartBox) {
  compare([] {
    const uint32_t grey = rgba(128, 128, 128), yellow = rgba(255, 255, 0);
    auto picture =
        test::unfilteredImage(3, 3, {kRed, grey, kGreen, grey, yellow, grey, kBlue, grey, kWhite});
    Graphics g;
    g.SetSmoothing(false);
    g.DrawImageBox(Rect(0, 0, 3, 3), Rect(10, 10, 30, 20), picture.get());
  });
}

TEST_F(GraphicsOnDirect3D, APictureDrawnIntoATarget) {
  compare([] {
    VoroImage target;
    target.Create(16, 16);
    ASSERT_NE(target.GetPicture(), nullptr);
    ASSERT_TRUE(target.GetPicture()->makeRenderTarget(16, 16, 0, true, false));
    {
      Graphics onImage(&target);
      onImage.SetColor(Color(0, 255, 0));
      onImage.FillRect(2, 4, 8, 4);
    }
    Graphics onScreen;
    onScreen.DrawImage(&target, 50, 60);
  });
}

// A device reset in the middle of a scene leaves the runtime clean once the window goes,
// with the scene's pictures and batches still alive.
TEST(GraphicsOnDirect3DReset, AResetMidSceneLeavesNothingBehind) {
  test::FakeInput input;
  test::ScopedDisplayMode display(1920, 1080);
  test::FakeDirect3D fake;
  std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_DIRECT3D9, true));
  ASSERT_TRUE(window->createGameWindow(320, 240, 32, true, "Direct3D", 0));
  VoroImage target;
  target.Create(16, 16);
  ASSERT_TRUE(target.GetPicture()->makeRenderTarget(16, 16, 0, true, false));
  auto picture = test::unfilteredImage(4, 4, kGreen);
  {
    Graphics g;
    g.DrawImage(picture.get(), 10, 10);
    {
      Graphics onImage(&target);
      onImage.SetColor(Color(0, 255, 0));
      onImage.FillRect(2, 4, 8, 4);
      window->setMaxFrameRate(-1);  // resets the device while drawing into the target
      onImage.FillRect(0, 0, 4, 4);
    }
    g.DrawImage(&target, 50, 60);
    g.DrawImage(picture.get(), 20, 10);
  }
  window->flipBackBuffer(false);
  EXPECT_GE(fake.countOf("Reset"), 1);
  EXPECT_GT(fake.countOf("DrawPrimitive") + fake.countOf("DrawPrimitiveUP"), 4);
  window.reset();
  EXPECT_TRUE(fake.violations().empty()) << fake.violations().front();
  EXPECT_EQ(fake.liveObjects(), 0);
  RendererKind = -1;
}

}  // namespace
