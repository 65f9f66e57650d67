// An image-font descriptor from the input, over a 64 x 32 layer image "font.png": the
// font is built, measured and drawn at its own point size, at two others and scaled.
#include "framework/graphics/FontData.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/RecordingRenderer.h"

#include <memory>

namespace {

struct Screen {
  Screen() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "fuzz", 0);
    const std::string image = fuzz::inputFile(reinterpret_cast<const uint8_t*>("stub"), 4, "font.png");
    renderer.setPictureSize(image, 64, 32);
  }
  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  static Screen screen;
  test::RecordingFontHost host;
  Voro::ImageFont font(&host, fuzz::inputFile(data, size, "font.txt"));
  font.AddTag("BOLD");
  const std::wstring text = L"AB\u0416 ab\u00e9!";
  for (int pointSize : {font.GetDefaultPointSize(), 6, 48}) {
    font.SetPointSize(pointSize);
    font.StringWidth(text);
    Voro::Graphics g;
    int width = 0;
    font.DrawStringEx(g, 10, 20, text, Voro::Color(200, 100, 50), Voro::Rect(), nullptr, &width);
  }
  font.SetScale(1.5);
  Voro::Graphics g;
  font.DrawStringExF(g, 10.5f, 20.5f, text, Voro::Color(255, 255, 255), Voro::Rect(), nullptr, nullptr);
  Voro::EndActiveRenderTarget();
  screen.renderer.clear();
  return 0;
}
