// The Direct3D back ends on the real runtime: the Direct3D 9 and 8 of Wine, drawn through
// OpenGL on the virtual display. Every case runs for both versions and reads its pixels
// back from the back buffer.
#include "engine/d3d/KBatchD3D.h"
#include "engine/d3d/KWindowD3D.h"

#include "engine/KLog.h"
#include "engine/KSystem.h"
#include "platform/PlatformModules.h"
#include "platform/PlatformWindow.h"
#include "platform/TextConversion.h"
#include "tests/support/DrawingCases.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Any type other than D3D9Api maps to the Direct3D 8 kind that createKWindow is given.
template <class Api>
constexpr KRendererKind kKind = std::is_same_v<Api, D3D9Api> ? K_RENDERER_DIRECT3D9
                                                             : K_RENDERER_DIRECT3D8;

// The smallest pixel shader of version 1.1: the vertex colour.
const d3d::DWORD kPixelShaderTokens[] = {0xFFFF0101, 0x00000001, 0x800F0000, 0x90E40000,
                                         0x0000FFFF};

// The log sink set in SetUp is a lambda that captures nothing, so it reaches this list as a
// global. SetUp clears the list, and TearDown requires it to be empty.
std::vector<std::string> LoggedErrors;

// What the display shows, read through the screen's device context (the runtime's own
// front-buffer copy reads black under Wine), top row first, red in the low byte.
uint32_t toRgba(uint32_t argb) {
  // The DIB keeps blue in the low byte, and this swaps red and blue. For example, 0x00112233
  // becomes 0xFF000000 | 0x33 << 16 | 0x2200 | 0x11, which is 0xFF332211. Alpha is set to 255
  // whatever the top byte held.
  return 0xFF000000u | (argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF);
}
std::vector<uint32_t> readScreen(int width, int height) {
  HDC screenDc = GetDC(nullptr);
  HDC memoryDc = CreateCompatibleDC(screenDc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 of the bits is the top of the screen.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  // With 32 bits per pixel, each pixel of the section is one uint32_t at bits.
  HBITMAP bitmap = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memoryDc, bitmap);
  std::vector<uint32_t> pixels;
  // If the copy from the screen fails, the result stays empty, and callers find that through its
  // size.
  if (BitBlt(memoryDc, 0, 0, width, height, screenDc, 0, 0, SRCCOPY)) {
    const auto* p = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) pixels.push_back(toRgba(p[i]));
  }
  // The old object goes back into the memory DC first, because GDI does not delete a bitmap that
  // is still selected into a device context.
  SelectObject(memoryDc, old);
  DeleteObject(bitmap);
  DeleteDC(memoryDc);
  // A DC from GetDC is given back with ReleaseDC, while the one from CreateCompatibleDC is freed
  // with DeleteDC above.
  ReleaseDC(nullptr, screenDc);
  return pixels;
}
// A library of the runtime's name put beside the program is never loaded: the runtime comes
// from the system folder. This runs first, before any window has loaded a runtime.
TEST(RuntimeLoading, Direct3D9AndDirect3D8BesideTheProgramAreNotLoaded) {
  for (const char* library : {"d3d9.dll", "d3d8.dll"}) {
    SCOPED_TRACE(library);
    // If the library were already loaded, loadModule would return that module, and the planted
    // file would prove nothing.
    ASSERT_EQ(GetModuleHandleA(library), nullptr) << "the first load is this test's";
    const std::filesystem::path planted = std::filesystem::path(getDataPath()) / library;
    { std::ofstream(planted, std::ios::binary) << "not a library"; }
    // A file with the library's name but no library in it is placed in the data path. The load
    // must still succeed.
    const platform::Module* module = platform::loadModule(library);
    // The planted file is removed before the assertions, so that a failure does not leave it
    // behind.
    std::filesystem::remove(planted);
    ASSERT_NE(module, nullptr);
    // The path is lowercased so that "system32" is found whatever case the path is reported in.
    std::string path = platform::asciiLowerCase(platform::modulePath(module));
    EXPECT_NE(path.find("system32"), std::string::npos) << path;
  }
}

// The fixture is typed on the API. Each test gets a fresh 320 x 240 windowed game window, and the
// pictures and their pixel arrays are owned by the fixture until TearDown.
template <class Api>
class Direct3DOnWine : public ::testing::Test {
 protected:
  using Picture = KGraphicD3DBackend<Api>;

  // The sink is set first, so that anything logged while the window is created is printed and
  // checked. Both built-in back ends are registered before open() asks createKWindow for one by
  // kind.
  void SetUp() override {
    // The back ends' log goes with the test's output: a failure shows what the runtime said.
    setEngineLogSink([](const std::string& line) {
      std::fprintf(stderr, "%s\n", line.c_str());
      if (line.find("ERROR") != std::string::npos) LoggedErrors.push_back(line);
    });
    LoggedErrors.clear();
    initTimer();
    setBuiltInRendererBackend(K_RENDERER_DIRECT3D9, &direct3D9Backend());
    setBuiltInRendererBackend(K_RENDERER_DIRECT3D8, &direct3D8Backend());
    // Tests index pixels with a row width of 320, as in 48 * 320 + 48, and rely on this size.
    open(320, 240, true);
  }
  void TearDown() override {
    // The pictures are destroyed while the window still exists.
    pictures.clear();
    window.reset();
    // Because this check is in TearDown, every test fails when the runtime logged an error, even a
    // test with no assertion of its own.
    EXPECT_EQ(LoggedErrors, std::vector<std::string>{}) << "the runtime refused a call";
  }

  // A new game window in place of the last one; aspect correction on.
  void open(int width, int height, bool windowed) {
    // The argument of the second reset is evaluated before that reset runs. Without this first
    // reset, the new window would be created while the old one still existed.
    window.reset();
    // The cast relies on createKWindow returning the back end of kKind<Api>.
    window.reset(static_cast<KWindowD3DBackend<Api>*>(createKWindow(kKind<Api>, true)));
    ASSERT_TRUE(window);
    window->setAspectCorrection(true);
    // A fatal assertion here ends only open(). The calling test goes on with the failure recorded.
    ASSERT_TRUE(window->createGameWindow(width, height, 32, windowed, "Direct3D on Wine", 0));
  }

  // A picture whose pixels are made by a function of (x, y).
  template <class F>
  Picture* makePicture(int w, int h, F colour, bool alpha = false, bool tiled = false) {
    // The picture is made from data.data(), and the colour-key test reloads from the array later,
    // so the array stays in the fixture. When the outer vector grows, the inner vectors are moved,
    // and their buffers keep their addresses.
    arrays.emplace_back(size_t(w) * size_t(h));
    std::vector<uint32_t>& data = arrays.back();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) data[size_t(y * w + x)] = colour(x, y);
    pictures.push_back(std::make_unique<Picture>());
    // EXPECT is used rather than ASSERT, because a fatal gtest assertion cannot appear in a
    // function that returns a value.
    EXPECT_TRUE(pictures.back()->makePictureFromArray(data.data(), w, h, true, alpha, tiled,
                                                      nullptr));
    return pictures.back().get();
  }
  void clear(float r, float g, float b) {
    window->setClearColor(r, g, b, 1);
    // Callers rely on this to fill the whole back buffer with the colour, as the cleared-buffer
    // test checks.
    window->setWorldView(0, 0, 0, 1, true);
  }
  // The game area of the back buffer, top row first.
  std::vector<uint32_t> pixels() {
    KPixelBuffer buffer;
    EXPECT_TRUE(window->getBackBufferAsImage(window->getWidth(), window->getHeight(), &buffer));
    const uint32_t* data = buffer.getPixels();
    // On a failed read, this returns zeros of the window's size, so that callers' indexing stays
    // in range while the EXPECT above records the failure.
    if (!data) return std::vector<uint32_t>(size_t(window->getWidth() * window->getHeight()));
    return std::vector<uint32_t>(data, data + size_t(buffer.width) * size_t(buffer.height));
  }
  // This reads the whole back buffer on every call. Tests that check many points take pixels()
  // once instead.
  uint32_t pixel(int x, int y) { return pixels()[size_t(y * window->getWidth() + x)]; }

  std::unique_ptr<KWindowD3DBackend<Api>> window;
  std::vector<std::vector<uint32_t>> arrays;
  std::vector<std::unique_ptr<Picture>> pictures;
};

// The suffixes name the typed tests, and the index argument is ignored. The same name is also used
// in the capture file's name.
struct VersionNames {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, D3D9Api> ? "Direct3D9" : "Direct3D8";
  }
};
using Versions = ::testing::Types<D3D9Api, D3D8Api>;
// Every TYPED_TEST below runs once with D3D9Api and once with D3D8Api.
TYPED_TEST_SUITE(Direct3DOnWine, Versions, VersionNames);

TYPED_TEST(Direct3DOnWine, WindowedDeviceOnTheAdapterWineReports) {
  auto& window = *this->window;
  // The buffer starts empty, so EXPECT_STRNE fails if getAdapterName wrote nothing.
  char adapter[256] = {};
  window.getAdapterName(adapter, sizeof adapter);
  EXPECT_STRNE(adapter, "") << "the adapter's description";
  // SetUp opened the window 320 wide at 32 bits.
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
  // (0, 0) and (319, 239) are the first and last pixels of the 320 x 240 buffer.
  EXPECT_EQ(this->pixel(0, 0), test::colours::kRed);
  EXPECT_EQ(this->pixel(319, 239), test::colours::kRed);
}

TYPED_TEST(Direct3DOnWine, FlippedBlitMirrorsInPlace) {
  // Columns 0 and 1 are red, and columns 2 and 3 are blue. Mirrored at (10, 10), screen x 10 takes
  // source column 3, which is blue, and screen x 13 takes column 0, which is red.
  auto* picture = this->makePicture(
      4, 2, [](int x, int) { return x < 2 ? test::rgba(255, 0, 0) : test::rgba(0, 0, 255); });
  this->clear(0, 0, 0);
  picture->blitRect(0, 0, 4, 2, 10, 10, true, false);
  EXPECT_EQ(this->pixel(10, 10), test::rgba(0, 0, 255));
  EXPECT_EQ(this->pixel(13, 11), test::rgba(255, 0, 0));
}

TYPED_TEST(Direct3DOnWine, RepresentativeAlphaModesBlendAsTheyShould) {
  for (const test::AlphaModeCase& c : test::kAlphaModeCases) {
    // Each case makes its own picture, which the fixture keeps until TearDown.
    SCOPED_TRACE(c.mode);
    auto* picture = this->makePicture(2, 2, [&](int, int) { return c.source; }, true);
    picture->setAlphaMode(c.mode);
    this->clear(64 / 255.0f, 64 / 255.0f, 64 / 255.0f);
    // The background is checked before the blit, so that a wrong clear is not mistaken for a wrong
    // blend.
    ASSERT_EQ(this->pixel(10, 10), test::kAlphaModeBackground);
    picture->blitAlphaRect(0, 0, 2, 2, 10, 10, false, false);
    EXPECT_TRUE(test::nearPixel(this->pixel(10, 10), c.expected));
  }
}

TYPED_TEST(Direct3DOnWine, OpaquePictureIgnoresItsAlphaBytes) {
  // Every pixel has alpha 0, and the picture is made without alpha. If those bytes were used,
  // black would stay black. The expected red of 128 is about half of 255 and matches the 0.5 given
  // to the call.
  auto* picture = this->makePicture(4, 4, [](int, int) { return test::rgba(255, 0, 0, 0); });
  this->clear(0, 0, 0);
  picture->blitAlphaRectFx(0, 0, 4, 4, 20, 20, 0, 1, 0.5f, false, false, 0, 0);
  EXPECT_TRUE(test::nearPixel(this->pixel(21, 21), test::rgba(128, 0, 0)));
}

TYPED_TEST(Direct3DOnWine, TiledBlitEqualsTheUntiledPicture) {
  // The window is reopened at 800 x 600 so that the picture can cover it. The picture is made with
  // tiling on, and isTiled is asserted before drawing.
  this->open(800, 600, true);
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
  // The pen is white, yet the rectangle is expected green and the line blue, the colours given as
  // the last four arguments.
  auto* pen = this->makePicture(1, 1, [](int, int) { return test::colours::kWhite; });
  pen->drawRect(20, 20, 40, 30, 0, 1, 0, 1);
  pen->drawLine(50, 60, 90, 60, 0, 0, 1, 1);
  EXPECT_EQ(this->pixel(20, 20), test::colours::kGreen);
  EXPECT_EQ(this->pixel(39, 29), test::colours::kGreen);
  // (41, 31) lies just outside the rectangle and must stay black. (70, 60) is midway along the
  // line from x 50 to x 90.
  EXPECT_EQ(this->pixel(41, 31), test::colours::kBlack);
  EXPECT_EQ(this->pixel(70, 60), test::colours::kBlue);
}

TYPED_TEST(Direct3DOnWine, RenderTargetsNestFourDeep) {
  const uint32_t colours[4] = {test::colours::kRed, test::colours::kGreen, test::colours::kBlue,
                               test::colours::kWhite};
  typename TestFixture::Picture targets[4];
  // Each target begins inside the previous one without ending it, so the fill lands in the
  // innermost target while four are open.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(targets[i].makeRenderTarget(16, 16, 1, true, false));
    targets[i].beginRenderToTarget();
    // The lambda reads colours[i] by reference, which is safe because makePicture calls it within
    // this iteration.
    auto* fill = this->makePicture(16, 16, [&](int, int) { return colours[i]; });
    fill->blitRect(0, 0, 16, 16, 0, 0, false, false);
  }
  // The targets end in reverse order, innermost first.
  for (int i = 3; i >= 0; --i) targets[i].endRenderToTarget();
  this->clear(0, 0, 0);
  for (int i = 0; i < 4; ++i) targets[i].blitRect(0, 0, 16, 16, 20 * i, 100, false, false);
  // Each 16 x 16 target is drawn at x = 20 * i, y = 100, and its centre (20 * i + 8, 108) must
  // hold its own colour, not that of a target nested inside it.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(this->pixel(20 * i + 8, 108), colours[i]) << i;
}

TYPED_TEST(Direct3DOnWine, ColourKeyMakesMatchingPixelsTransparent) {
  this->clear(0.5f, 0.5f, 0.5f);
  // The grey is read back rather than computed, so the comparison does not depend on how the
  // runtime rounds 0.5.
  const uint32_t background = this->pixel(0, 0);
  const uint32_t row[3] = {test::colours::kRed, test::colours::kGreen, test::colours::kBlue};
  auto* picture = this->makePicture(3, 1, [&](int x, int) { return row[x]; }, true);
  auto drawn = [&]() {
    this->clear(0.5f, 0.5f, 0.5f);
    picture->blitAlphaRect(0, 0, 3, 1, 10, 10, false, false);
    const std::vector<uint32_t> all = this->pixels();
    // These are pixels 10 to 12 of row 10, at offset 10 * 320 + 10 in the 320-wide buffer.
    return std::vector<uint32_t>(all.begin() + 10 * 320 + 10, all.begin() + 10 * 320 + 13);
  };
  // The key reads k1 as blue and k3 as red; it takes effect at the next upload.
  picture->setColorKey(true, 0, 0, 255);
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{row[0], row[1], row[2]}));
  ASSERT_TRUE(picture->reloadPictureFromArray());
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{background, row[1], row[2]}));
  picture->setColorKey(true, 255, 0, 0);
  ASSERT_TRUE(picture->reloadPictureFromArray());
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{row[0], row[1], background}));
}

// The 1280 x 1024 display takes a 4:3 game 1280 x 960 between black bars 32 rows high;
// the fade darkens the game only.
TYPED_TEST(Direct3DOnWine, FullScreenLetterboxesTheGameBetweenBlackBars) {
  // The window is reopened full screen. The actual width must then be the 1280 of the display, not
  // the 1024 asked for.
  this->open(1024, 768, false);
  auto& window = *this->window;
  ASSERT_EQ(window.getActualWidth(), 1280);
  this->clear(1, 1, 1);
  // With a white clear and brightness 0.5, the game area is expected at 128 grey.
  window.setBrightness(0.5f);
  window.flipBackBuffer(false);
  const platform::DisplayMode mode = platform::currentDisplayMode();
  const int width = mode.width, height = mode.height;
  const std::vector<uint32_t> shown = readScreen(width, height);
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 1024);
  // A failed BitBlt gives an empty vector, and this catches it before the points are indexed.
  ASSERT_EQ(shown.size(), size_t(width * height));
  const struct {
    int x, y;
    uint32_t expected;
  } points[] = {{0, 0, test::colours::kBlack},        {640, 31, test::colours::kBlack},
                {0, 32, test::rgba(128, 128, 128)},   {1279, 991, test::rgba(128, 128, 128)},
                {640, 992, test::colours::kBlack},    {1279, 1023, test::colours::kBlack}};
  // A 960-row game centred in 1024 rows leaves 64 rows, so 32 lie above and 32 below. Rows 0 to 31
  // and 992 to 1023 are black, and rows 32 to 991 show the game.
  for (const auto& point : points)
    EXPECT_TRUE(test::nearPixel(shown[size_t(point.y * width + point.x)], point.expected))
        << point.x << ", " << point.y;
}

// Every quality and alpha of a render target gets a format the adapter takes as one.
TYPED_TEST(Direct3DOnWine, RenderTargetsOfEveryQualityAndAlphaDraw) {
  auto* red = this->makePicture(16, 16, [](int, int) { return test::colours::kRed; });
  typename TestFixture::Picture targets[4];
  for (int i = 0; i < 4; ++i) {
    // From i = 0 to 3, this gives quality 0 and 1 without alpha, then quality 0 and 1 with alpha.
    const int quality = i & 1;
    const bool alpha = i >= 2;
    SCOPED_TRACE(testing::Message() << "quality " << quality << (alpha ? ", alpha" : ""));
    ASSERT_TRUE(targets[i].makeRenderTarget(16, 16, quality, alpha, false));
    targets[i].beginRenderToTarget();
    red->blitRect(0, 0, 16, 16, 0, 0, false, false);
    targets[i].endRenderToTarget();
  }
  this->clear(0, 0, 0);
  for (int i = 0; i < 4; ++i) targets[i].blitAlphaRect(0, 0, 16, 16, 20 * i, 100, false, false);
  const std::vector<uint32_t> drawn = this->pixels();
  // The centre of target i lies at row 108, x = 20 * i + 8, in the 320-wide buffer.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(drawn[108 * 320 + 20 * i + 8], test::colours::kRed) << i;
}

// The user brings another program to the front, then the game again: a full-screen device
// is lost meanwhile (Direct3D 8 resets it at once and minimises the window), and the first
// frame back rebuilds it.
template <class Api>
void switchAwayAndBack(KWindowD3DBackend<Api>& window) {
  HWND game = window.getWindowHandle();
  // A visible 64 x 64 popup of another window class stands in for the other program.
  HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0, 64,
                               64, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(other);
  SetForegroundWindow(other);
  // The message is sent straight to the game's window procedure, so it sees the deactivation
  // whether or not the system delivered one.
  SendMessageW(game, WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(window.device->TestCooperativeLevel(), d3d::D3DERR_DEVICELOST);
  // This frame is presented while the device is lost, and after it the game window is expected to
  // be minimised for both versions.
  window.flipBackBuffer(false);
  EXPECT_TRUE(IsIconic(game));
  DestroyWindow(other);
  ShowWindow(game, SW_RESTORE);
  SetForegroundWindow(game);
  // The game is restored and activated before the next frame, which must bring the device back to
  // D3D_OK with resetting cleared.
  SendMessageW(game, WM_ACTIVATEAPP, TRUE, 0);
  window.flipBackBuffer(false);
  EXPECT_EQ(window.device->TestCooperativeLevel(), d3d::D3D_OK);
  EXPECT_FALSE(window.resetting);
}

// A render target, a batch and a pixel shader stay usable through every way the device is
// reset: the runtime refuses a reset while anything of its default pool is left.
TYPED_TEST(Direct3DOnWine, EveryResetPathKeepsTargetsBatchesAndShadersDrawing) {
  // The target, batch, shader and picture are made once, before any reset. Each path below resets
  // the device, and all four must still draw afterwards.
  auto& window = *this->window;
  typename TestFixture::Picture target;
  ASSERT_TRUE(target.makeRenderTarget(16, 16, 1, true, false));
  KBatchD3DBackend<TypeParam> batch;
  ASSERT_TRUE(batch.allocateBuffer(64, 0));
  // A record keeps the tokens; every reset makes its shader on the device again.
  KPixelShaderD3D<TypeParam> shader(kPixelShaderTokens);
  auto* red = this->makePicture(16, 16, [](int, int) { return test::colours::kRed; });
  struct Path {
    const char* name;
    std::function<void()> reset;
  };
  // The order matters: switchAwayAndBack expects the device to be lost, which the full-screen path
  // before it sets up, and the last path returns to windowed.
  const Path paths[] = {
      {"no vertical sync", [&] { window.setMaxFrameRate(-1); }},
      {"vertical sync again", [&] { window.setMaxFrameRate(0); }},
      {"full screen", [&] { EXPECT_TRUE(window.toggleFullScreen(true)); }},
      {"another program in front, then the game again", [&] { switchAwayAndBack(window); }},
      {"windowed again", [&] { EXPECT_TRUE(window.toggleFullScreen(false)); }},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    path.reset();
    EXPECT_TRUE(shader.shader) << "the runtime made the shader after the reset";
    // After each reset, the target is expected to report its contents lost, so it is filled again
    // just below.
    EXPECT_TRUE(target.isRenderTargetLost());
    target.beginRenderToTarget();
    red->blitRect(0, 0, 16, 16, 0, 0, false, false);
    target.endRenderToTarget();
    this->clear(0, 0, 0);
    // Each 16 x 16 draw is placed at x 40, 100 or 160, y 40, so their centres are (48, 48), (108,
    // 48) and (168, 48).
    target.blitRect(0, 0, 16, 16, 40, 40, false, false);
    batch.beginBatch(red);
    batch.blitRect(0, 0, 16, 16, 100, 40, false, false);
    batch.endBatch();
    // The shader gives the vertex colour, white, whatever the picture.
    window.setPixelShader(&shader);
    red->blitRect(0, 0, 16, 16, 160, 40, false, false);
    // Clearing the shader lets the next iteration's fill of the target use the picture's own red.
    window.setPixelShader(nullptr);
    const std::vector<uint32_t> drawn = this->pixels();
    EXPECT_EQ(drawn[48 * 320 + 48], test::colours::kRed) << "the target";
    EXPECT_EQ(drawn[48 * 320 + 108], test::colours::kRed) << "the batch";
    EXPECT_EQ(drawn[48 * 320 + 168], test::colours::kWhite) << "the shader";
  }
}

TYPED_TEST(Direct3DOnWine, PresentedFramesAreCapturedToAFile) {
  this->clear(0, 1, 0);
  // A green frame is presented, and then blue is cleared without presenting. The saved image must
  // show the blue.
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
  // The file is removed before the checks, so that a failed assertion does not leave it behind.
  std::filesystem::remove(path);
  // A BMP's file header and info header take 14 + 40 = 54 bytes, so a file holding pixels must be
  // longer.
  ASSERT_GT(bytes.size(), 54u);
  // 'B' is the first byte of the "BM" signature that begins every BMP file.
  EXPECT_EQ(bytes[0], 'B');
  KPixelBuffer decoded;
  ASSERT_TRUE(decoded.decode(K_IMAGE_BMP, reinterpret_cast<const unsigned char*>(bytes.data()),
                             long(bytes.size())));
  EXPECT_EQ(decoded.getPixels()[0], test::colours::kBlue);
}

// Messages the system sends reach the window procedure and become events or the quit.
std::vector<int> EventTypes;
bool recordEvent(KWindowEvent* event) {
  // The callbacks are plain functions with no state of their own, so they record into these
  // globals, which the test clears first.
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
  // SetWindowPos sends WM_SIZE synchronously, so the hook has seen it by the time the check runs.
  SetWindowPos(hwnd, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_NE(std::find(HookedMessages.begin(), HookedMessages.end(), UINT(WM_SIZE)),
            HookedMessages.end());
  SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
  SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_NE(std::find(EventTypes.begin(), EventTypes.end(), 14), EventTypes.end());
  EXPECT_NE(std::find(EventTypes.begin(), EventTypes.end(), 13), EventTypes.end());
  EXPECT_FALSE(window.isQuitRequested());
  // A posted message waits in the queue, so the quit is expected only after processEvents has
  // pumped it.
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  window.processEvents();
  EXPECT_TRUE(window.isQuitRequested());
  EXPECT_TRUE(IsWindow(hwnd)) << "the window stays until the game deletes it";
  // The callbacks are removed so that no message during the window's destruction reaches the
  // recorders.
  window.setEventCallback(nullptr);
  window.setMessageHook(nullptr);
}

}  // namespace
