// The Direct3D back ends on the real runtime: the Direct3D 9 and 8 of Wine, drawn through
// OpenGL on the virtual display. Every case runs for both versions and reads its pixels
// back from the back buffer.
#include "engine/d3d/KBatchD3D.h"
#include "engine/d3d/KWindowD3D.h"

#include "engine/KLog.h"
#include "engine/KSystem.h"
#include "platform/PlatformModules.h"
#include "platform/TextConversion.h"
#include "tests/support/DrawingCases.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

template <class Api>
constexpr KRendererKind kKind = std::is_same_v<Api, D3D9Api> ? K_RENDERER_DIRECT3D9
                                                             : K_RENDERER_DIRECT3D8;

// The smallest pixel shader of version 1.1: the vertex colour.
const d3d::DWORD kPixelShaderTokens[] = {0xFFFF0101, 0x00000001, 0x800F0000, 0x90E40000,
                                         0x0000FFFF};

template <class Api>
class Direct3DOnWine : public ::testing::Test {
 protected:
  using Picture = KGraphicD3DBackend<Api>;

  void SetUp() override {
    // The back ends' log goes with the test's output: a failure shows what the runtime said.
    setEngineLogSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    initTimer();
    setBuiltInRendererBackend(K_RENDERER_DIRECT3D9, &direct3D9Backend());
    setBuiltInRendererBackend(K_RENDERER_DIRECT3D8, &direct3D8Backend());
    window.reset(static_cast<KWindowD3DBackend<Api>*>(createKWindow(kKind<Api>, true)));
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->createGameWindow(320, 240, 32, true, "Direct3D on Wine", 0));
  }
  void TearDown() override {
    pictures.clear();
    window.reset();
  }

  // A picture whose pixels are made by a function of (x, y).
  template <class F>
  Picture* makePicture(int w, int h, F colour, bool alpha = false, bool tiled = false) {
    arrays.emplace_back(size_t(w) * size_t(h));
    std::vector<uint32_t>& data = arrays.back();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) data[size_t(y * w + x)] = colour(x, y);
    pictures.push_back(std::make_unique<Picture>());
    EXPECT_TRUE(pictures.back()->makePictureFromArray(data.data(), w, h, true, alpha, tiled,
                                                      nullptr));
    return pictures.back().get();
  }
  void clear(float r, float g, float b) {
    window->setClearColor(r, g, b, 1);
    window->setWorldView(0, 0, 0, 1, true);
  }
  // The game area of the back buffer, top row first.
  std::vector<uint32_t> pixels() {
    KPixelBuffer buffer;
    EXPECT_TRUE(window->getBackBufferAsImage(window->getWidth(), window->getHeight(), &buffer));
    const uint32_t* data = buffer.getPixels();
    if (!data) return std::vector<uint32_t>(size_t(window->getWidth() * window->getHeight()));
    return std::vector<uint32_t>(data, data + size_t(buffer.width) * size_t(buffer.height));
  }
  uint32_t pixel(int x, int y) { return pixels()[size_t(y * window->getWidth() + x)]; }

  std::unique_ptr<KWindowD3DBackend<Api>> window;
  std::vector<std::vector<uint32_t>> arrays;
  std::vector<std::unique_ptr<Picture>> pictures;
};

struct VersionNames {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, D3D9Api> ? "Direct3D9" : "Direct3D8";
  }
};
using Versions = ::testing::Types<D3D9Api, D3D8Api>;
TYPED_TEST_SUITE(Direct3DOnWine, Versions, VersionNames);

TYPED_TEST(Direct3DOnWine, WindowedDeviceOnTheAdapterWineReports) {
  auto& window = *this->window;
  char adapter[256] = {};
  window.getAdapterName(adapter, sizeof adapter);
  EXPECT_STRNE(adapter, "") << "the adapter's description";
  EXPECT_EQ(window.getDepth(), 32);
  EXPECT_EQ(window.getActualWidth(), 320);
  int width = 0, height = 0;
  EXPECT_TRUE(window.getMaxTextureSize(&width, &height));
  EXPECT_GE(width, 2048);
  EXPECT_GT(window.getVideoMemoryKB(), 0);
  EXPECT_TRUE(window.textureFormatSupported[6]) << "A8R8G8B8 textures";
  EXPECT_TRUE(window.renderTargetFormatSupported[6]) << "A8R8G8B8 render targets";
  EXPECT_TRUE(IsWindow(window.getWindowHandle()));
}

TYPED_TEST(Direct3DOnWine, ClearedBackBufferReadsBackExactly) {
  this->clear(1, 0, 0);
  EXPECT_EQ(this->pixel(0, 0), test::colours::kRed);
  EXPECT_EQ(this->pixel(319, 239), test::colours::kRed);
}

TYPED_TEST(Direct3DOnWine, FlippedBlitMirrorsInPlace) {
  auto* picture = this->makePicture(
      4, 2, [](int x, int) { return x < 2 ? test::rgba(255, 0, 0) : test::rgba(0, 0, 255); });
  this->clear(0, 0, 0);
  picture->blitRect(0, 0, 4, 2, 10, 10, true, false);
  EXPECT_EQ(this->pixel(10, 10), test::rgba(0, 0, 255));
  EXPECT_EQ(this->pixel(13, 11), test::rgba(255, 0, 0));
}

TYPED_TEST(Direct3DOnWine, RepresentativeAlphaModesBlendAsTheyShould) {
  for (const test::AlphaModeCase& c : test::kAlphaModeCases) {
    SCOPED_TRACE(c.mode);
    auto* picture = this->makePicture(2, 2, [&](int, int) { return c.source; }, true);
    picture->setAlphaMode(c.mode);
    this->clear(64 / 255.0f, 64 / 255.0f, 64 / 255.0f);
    ASSERT_EQ(this->pixel(10, 10), test::kAlphaModeBackground);
    picture->blitAlphaRect(0, 0, 2, 2, 10, 10, false, false);
    EXPECT_TRUE(test::nearPixel(this->pixel(10, 10), c.expected));
  }
}

TYPED_TEST(Direct3DOnWine, OpaquePictureIgnoresItsAlphaBytes) {
  auto* picture = this->makePicture(4, 4, [](int, int) { return test::rgba(255, 0, 0, 0); });
  this->clear(0, 0, 0);
  picture->blitAlphaRectFx(0, 0, 4, 4, 20, 20, 0, 1, 0.5f, false, false, 0, 0);
  EXPECT_TRUE(test::nearPixel(this->pixel(21, 21), test::rgba(128, 0, 0)));
}

TYPED_TEST(Direct3DOnWine, TiledBlitEqualsTheUntiledPicture) {
  this->window.reset(
      static_cast<KWindowD3DBackend<TypeParam>*>(createKWindow(kKind<TypeParam>, true)));
  ASSERT_TRUE(this->window->createGameWindow(800, 600, 32, true, "tiled", 0));
  auto* tiled = this->makePicture(800, 600, test::tiledPictureColour, false, true);
  ASSERT_TRUE(tiled->isTiled());
  this->clear(0, 0, 0);
  tiled->blitRect(0, 0, 800, 600, 0, 0, false, false);
  std::vector<uint32_t> drawn = this->pixels();
  int differing = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      differing += drawn[size_t(y * 800 + x)] != test::tiledPictureColour(x, y);
  EXPECT_EQ(differing, 0);
}

TYPED_TEST(Direct3DOnWine, LinesAndRectanglesFillTheirPixels) {
  this->clear(0, 0, 0);
  auto* pen = this->makePicture(1, 1, [](int, int) { return test::colours::kWhite; });
  pen->drawRect(20, 20, 40, 30, 0, 1, 0, 1);
  pen->drawLine(50, 60, 90, 60, 0, 0, 1, 1);
  EXPECT_EQ(this->pixel(20, 20), test::colours::kGreen);
  EXPECT_EQ(this->pixel(39, 29), test::colours::kGreen);
  EXPECT_EQ(this->pixel(41, 31), test::colours::kBlack);
  EXPECT_EQ(this->pixel(70, 60), test::colours::kBlue);
}

TYPED_TEST(Direct3DOnWine, RenderTargetsNestFourDeep) {
  const uint32_t colours[4] = {test::colours::kRed, test::colours::kGreen, test::colours::kBlue,
                               test::colours::kWhite};
  typename TestFixture::Picture targets[4];
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(targets[i].makeRenderTarget(16, 16, 1, true, false));
    targets[i].beginRenderToTarget();
    auto* fill = this->makePicture(16, 16, [&](int, int) { return colours[i]; });
    fill->blitRect(0, 0, 16, 16, 0, 0, false, false);
  }
  for (int i = 3; i >= 0; --i) targets[i].endRenderToTarget();
  this->clear(0, 0, 0);
  for (int i = 0; i < 4; ++i) targets[i].blitRect(0, 0, 16, 16, 20 * i, 100, false, false);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(this->pixel(20 * i + 8, 108), colours[i]) << i;
}

TYPED_TEST(Direct3DOnWine, ResetKeepsTargetsBatchesAndShadersDrawing) {
  auto& window = *this->window;
  typename TestFixture::Picture target;
  ASSERT_TRUE(target.makeRenderTarget(16, 16, 1, true, false));
  KBatchD3DBackend<TypeParam> batch;
  ASSERT_TRUE(batch.allocateBuffer(64, 0));
  // A record keeps the tokens; every reset makes its shader on the device again.
  KPixelShaderD3D<TypeParam> shader(kPixelShaderTokens);
  window.setMaxFrameRate(-1);  // the presentation interval changes: the device is reset
  EXPECT_TRUE(shader.shader) << "the runtime made the shader after the reset";
  window.setMaxFrameRate(0);
  auto* red = this->makePicture(16, 16, [](int, int) { return test::colours::kRed; });
  target.beginRenderToTarget();
  red->blitRect(0, 0, 16, 16, 0, 0, false, false);
  target.endRenderToTarget();
  this->clear(0, 0, 0);
  target.blitRect(0, 0, 16, 16, 40, 40, false, false);
  EXPECT_EQ(this->pixel(48, 48), test::colours::kRed) << "the target draws after the reset";
  batch.beginBatch(red);
  batch.blitRect(0, 0, 16, 16, 100, 40, false, false);
  batch.endBatch();
  EXPECT_EQ(this->pixel(108, 48), test::colours::kRed) << "the batch draws after the reset";
}

TYPED_TEST(Direct3DOnWine, PresentedFramesAreCapturedToAFile) {
  this->clear(0, 1, 0);
  this->window->flipBackBuffer(false);
  this->clear(0, 0, 1);
  const std::string path =
      getDataPath() + "/capture-" + VersionNames::GetName<TypeParam>(0) + ".bmp";
  ASSERT_TRUE(this->window->saveBackBuffer(path.c_str(), K_IMAGE_BMP, 0, 0));
  std::vector<char> bytes;
  {
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), {});
  }
  std::filesystem::remove(path);
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  KPixelBuffer decoded;
  ASSERT_TRUE(decoded.decode(K_IMAGE_BMP, reinterpret_cast<const unsigned char*>(bytes.data()),
                             long(bytes.size())));
  EXPECT_EQ(decoded.getPixels()[0], test::colours::kBlue);
}

// Messages the system sends reach the window procedure and become events or the quit.
std::vector<int> EventTypes;
bool recordEvent(KWindowEvent* event) {
  EventTypes.push_back(event->type);
  return true;
}
std::vector<UINT> HookedMessages;
bool recordMessage(HWND, UINT message, WPARAM, LPARAM) {
  HookedMessages.push_back(message);
  return true;
}

TYPED_TEST(Direct3DOnWine, WindowProcedureReceivesSizeActivationAndClose) {
  auto& window = *this->window;
  EventTypes.clear();
  HookedMessages.clear();
  window.setEventCallback(recordEvent);
  window.setMessageHook(recordMessage);
  HWND hwnd = window.getWindowHandle();
  SetWindowPos(hwnd, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_NE(std::find(HookedMessages.begin(), HookedMessages.end(), UINT(WM_SIZE)),
            HookedMessages.end());
  SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
  SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_NE(std::find(EventTypes.begin(), EventTypes.end(), 14), EventTypes.end());
  EXPECT_NE(std::find(EventTypes.begin(), EventTypes.end(), 13), EventTypes.end());
  EXPECT_FALSE(window.isQuitRequested());
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  window.processEvents();
  EXPECT_TRUE(window.isQuitRequested());
  EXPECT_TRUE(IsWindow(hwnd)) << "the window stays until the game deletes it";
  window.setEventCallback(nullptr);
  window.setMessageHook(nullptr);
}

// A library of the runtime's name put beside the program (or in the working folder) is
// never loaded: the runtime comes from the system folder.
TYPED_TEST(Direct3DOnWine, RuntimeBesideTheProgramIsNotLoaded) {
  const char* library = std::is_same_v<TypeParam, D3D9Api> ? "d3d9.dll" : "d3d8.dll";
  const std::filesystem::path planted = std::filesystem::path(getDataPath()) / library;
  { std::ofstream(planted, std::ios::binary) << "not a library"; }
  const platform::Module* module = platform::loadModule(library);
  std::filesystem::remove(planted);
  ASSERT_NE(module, nullptr);
  std::string path = platform::asciiLowerCase(platform::modulePath(module));
  EXPECT_NE(path.find("system32"), std::string::npos) << path;
}

}  // namespace
