// The Direct3D windows on the test runtime: creation with every check and fallback, the
// aspect correction, the view, clipping and 3D state, read through the runtime's log and
// the pixels its draws land on. Both versions run every test where they agree.
#include "engine/d3d/KWindowD3D.h"

#include "engine/d3d/KBatchD3D.h"

#include "engine/KInput.h"
#include "engine/KSystem.h"
#include "engine/KPixelBuffer.h"
#include "tests/support/FakeClock.h"
#include "tests/support/Direct3DVersions.h"
#include "tests/support/FakeDirect3D.h"
#include "tests/support/FakeInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedDisplayMode.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace d3d;

// What a test does differently for each version.
template <class Api>
struct Version;

// Direct3D 9 side: sets the vertex format with SetFVF, targets render-target slot 0, and hands out
// pixel shaders as interface pointers.
template <>
struct Version<D3D9Api> {
  static constexpr KRendererKind kKind = K_RENDERER_DIRECT3D9;
  static void setVertexFormat(d3d9::IDirect3DDevice9* device, DWORD fvf) { device->SetFVF(fvf); }
  static void setRenderTarget(d3d9::IDirect3DDevice9* device, d3d9::IDirect3DSurface9* surface) {
    device->SetRenderTarget(0, surface);
  }
  static d3d9::IDirect3DSurface9* backBuffer(d3d9::IDirect3DDevice9* device) {
    d3d9::IDirect3DSurface9* surface = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    return surface;
  }
  static d3d9::IDirect3DTexture9* renderTarget(d3d9::IDirect3DDevice9* device, UINT w, UINT h) {
    d3d9::IDirect3DTexture9* texture = nullptr;
    device->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                          &texture, nullptr);
    return texture;
  }
  static D3D9Api::ShaderObject makeShader(d3d9::IDirect3DDevice9* device, const DWORD* tokens) {
    d3d9::IDirect3DPixelShader9* shader = nullptr;
    device->CreatePixelShader(tokens, &shader);
    return shader;
  }
};

// Direct3D 8 side: the same helpers through that version's calls. The vertex format goes through
// SetVertexShader, the render target is set with a depth surface argument, and pixel shaders come
// back as DWORD handles rather than interface pointers.
template <>
struct Version<D3D8Api> {
  static constexpr KRendererKind kKind = K_RENDERER_DIRECT3D8;
  static void setVertexFormat(d3d8::IDirect3DDevice8* device, DWORD fvf) {
    device->SetVertexShader(fvf);
  }
  static void setRenderTarget(d3d8::IDirect3DDevice8* device, d3d8::IDirect3DSurface8* surface) {
    device->SetRenderTarget(surface, nullptr);
  }
  static d3d8::IDirect3DSurface8* backBuffer(d3d8::IDirect3DDevice8* device) {
    d3d8::IDirect3DSurface8* surface = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface);
    return surface;
  }
  static d3d8::IDirect3DTexture8* renderTarget(d3d8::IDirect3DDevice8* device, UINT w, UINT h) {
    d3d8::IDirect3DTexture8* texture = nullptr;
    device->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                          &texture);
    return texture;
  }
  static D3D8Api::ShaderObject makeShader(d3d8::IDirect3DDevice8* device, const DWORD* tokens) {
    DWORD handle = 0;
    device->CreatePixelShader(tokens, &handle);
    return handle;
  }
};

// Formats one unsigned value into a 128-byte buffer, so expected log texts can print an HRESULT as
// "0x%X" or "0x%08X". snprintf cuts off longer output.
std::string format(const char* pattern, unsigned value) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Input whose focus answers can be scripted query by query (the inactive wait asks it in
// a loop).
struct ScriptedFocusInput : test::FakeInput {
  // Receives the number of focus queries so far, counting from 1 because the counter is bumped
  // first. When no script is set, the plain focus field of the fake answers.
  std::function<bool(int query)> focusAnswer;
  int focusQueries = 0;
  bool hasFocus(HWND) override {
    ++focusQueries;
    return focusAnswer ? focusAnswer(focusQueries) : focus;
  }
};

// Every event the window passes to record is copied here, and record answers with the value in
// answer. Tests set answer to false to make the callback consume a message.
std::vector<KWindowEvent> delivered;
bool answer = true;
bool record(KWindowEvent* event) {
  delivered.push_back(*event);
  return answer;
}
// A message hook that turns every message down; it is used to check that a refusing hook keeps the
// event from the callback.
bool refuseAll(HWND, UINT, WPARAM, LPARAM) { return false; }

// Whether the window's queue holds a quit message (other messages are dropped).
bool quitQueued(HWND window) {
  // Reads messages until the first WM_QUIT, so it also serves to empty the queue before a step.
  // Messages behind that quit stay queued.
  platform::Message message;
  while (platform::peekMessage(window, &message))
    if (message.message == WM_QUIT) return true;
  return false;
}

// One fixture per Direct3D version. Members are built in declaration order, so the log capture,
// the input and a 1920x1080 display mode exist before the fake runtime, and the window comes last.
template <class Api>
class KWindowD3DTest : public ::testing::Test {
 protected:
  using Window = KWindowD3DBackend<Api>;
  using V = Version<Api>;

  test::LogCapture log;
  ScriptedFocusInput input;
  std::unique_ptr<test::ScopedDisplayMode> display =
      std::make_unique<test::ScopedDisplayMode>(1920, 1080);
  std::unique_ptr<test::FakeDirect3D> fake = std::make_unique<test::FakeDirect3D>();
  std::unique_ptr<Window> window;

  // The window is destroyed before the fake is checked, so every object it still held has been
  // released. gtest builds the streamed message only on failure, so front() is only read when the
  // violation list is non-empty.
  void TearDown() override {
    window.reset();
    EXPECT_EQ(fake->liveObjects(), 0);
    EXPECT_TRUE(fake->violations().empty()) << fake->violations().front();
    // Puts the global renderer kind back to -1 so the next test starts without a renderer chosen.
    RendererKind = -1;
  }

  Window& make() {
    // Each call replaces any earlier window. The created KWindow is cast to this version's back
    // end so tests can reach its device and fields.
    window.reset(static_cast<Window*>(createKWindow(V::kKind, true)));
    return *window;
  }
  bool open(bool windowed = true, int bits = 32, bool correction = true) {
    make().setAspectCorrection(correction);
    // Every test game asks for 1024x768 at the given depth. Aspect correction must be set before
    // createGameWindow for it to take effect.
    return window->createGameWindow(1024, 768, bits, windowed, "Tavorund", 0);
  }
  void useDisplay(int width, int height) {
    // The old display mode is destroyed before the new one is built, so two scoped modes never
    // exist at once.
    display.reset();
    display = std::make_unique<test::ScopedDisplayMode>(width, height);
  }
  // Text as the back end logs it.
  static std::string logged(const std::string& text) { return std::string(Api::kLogPrefix) + ": " + text; }

  // Draws game points as one line list through the window's current view and answers where
  // each lands in the back buffer.
  std::vector<std::pair<float, float>> land(std::vector<std::pair<float, float>> points) {
    // Each game point becomes a vertex (x, -y, 0), with y negated. The 12-byte stride passed to
    // DrawPrimitiveUP is those three floats, matching D3DFVF_XYZ.
    std::vector<float> vertices;
    for (auto [x, y] : points) vertices.insert(vertices.end(), {x, -y, 0});
    // Clearing the fake's record leaves this draw as the only entry in draws(), so index 0 is the
    // draw just made.
    fake->clearCalls();
    V::setVertexFormat(window->device, D3DFVF_XYZ);
    window->device->DrawPrimitiveUP(D3DPT_POINTLIST, UINT(points.size()), vertices.data(), 12);
    std::vector<std::pair<float, float>> pixels;
    EXPECT_EQ(fake->draws().size(), 1u);
    // When no draw was recorded, an empty list comes back instead of indexing an empty record.
    if (fake->draws().empty()) return pixels;
    for (size_t i = 0; i < points.size(); ++i) {
      float x = 0, y = 0;
      fake->draws()[0].pixel(int(i), &x, &y);
      pixels.push_back({x, y});
    }
    return pixels;
  }
};

// Every TYPED_TEST below runs once for each API listed in Direct3DVersions.
TYPED_TEST_SUITE(KWindowD3DTest, test::Direct3DVersions, test::Direct3DVersionNames);

TYPED_TEST(KWindowD3DTest, WithoutARuntimeCreationFailsHoldingNothing) {
  // Without a fake runtime the library cannot be opened. The fake is restored at the end because
  // TearDown dereferences it.
  this->fake.reset();
  EXPECT_FALSE(this->open());
  std::string library = std::is_same_v<TypeParam, D3D9Api> ? "d3d9.dll" : "d3d8.dll";
  EXPECT_TRUE(this->log.contains(this->logged("couldn't open " + library + ", ERROR")));
  EXPECT_EQ(this->window->getWindowHandle(), nullptr);
  EXPECT_EQ(this->window->device, nullptr);
  this->fake = std::make_unique<test::FakeDirect3D>();
}

// Each row breaks one step of creation. The step must fail, log its own text, and leave no window
// handle, no device and no live runtime object behind.
TYPED_TEST(KWindowD3DTest, EachFailingStepLogsAndLeavesNothingBehind) {
  const bool nine = std::is_same_v<TypeParam, D3D9Api>;
  const std::string entry = TypeParam::kEntryPoint;
  const unsigned refused = unsigned(D3DERR_NOTAVAILABLE);
  // An empty module is registered under the library's name, so the library opens but the entry
  // point cannot be found.
  platform::Module withoutEntry;
  struct Row {
    const char* name;
    std::function<void(test::FakeDirect3D&)> setUp;
    std::string text;
  };
  const Row rows[] = {
      {"no entry point",
       [&](test::FakeDirect3D&) { platform::registerModule(TypeParam::kLibrary, &withoutEntry); },
       "couldn't map " + entry + ", ERROR"},
      {"no interface", [&](test::FakeDirect3D& f) { f.failCall(entry, 1, D3DERR_NOTAVAILABLE); },
       std::string("failed to initialize ") + TypeParam::kInterfaceName + " interface, ERROR"},
      {"no depth format", [](test::FakeDirect3D& f) { f.adapter.depthFormats.clear(); },
       "couldn't find suitable depth buffer format for backbuffer format 0x16, ERROR"},
      {"adapter caps", [](test::FakeDirect3D& f) { f.failCall("GetDeviceCaps", 1, D3DERR_NOTAVAILABLE); },
       format("GetDeviceCaps returned 0x%X, ERROR", refused)},
      {"no device",
       [](test::FakeDirect3D& f) {
         // Both CreateDevice calls are refused because a refused first attempt is retried once.
         // The vertex processing test shows that retry as two CreateDevice calls.
         f.failCall("CreateDevice", 1, D3DERR_NOTAVAILABLE);
         f.failCall("CreateDevice", 2, D3DERR_NOTAVAILABLE);
       },
       nine ? format("CreateDevice returned 0x%08X, ERROR", refused)
            : format("CreateDevice returned 0x%08X for pixel format 22, ERROR", refused)},
      {"device caps",
       [](test::FakeDirect3D& f) { f.failCall("GetDeviceCaps", 2, D3DERR_NOTAVAILABLE); },
       format("GetDeviceCaps returned 0x%X, ERROR", refused)},
      {"viewport", [](test::FakeDirect3D& f) { f.failCall("SetViewport", 1, D3DERR_NOTAVAILABLE); },
       format("SetViewport returned 0x%X, ERROR", refused)},
      {"small textures", [](test::FakeDirect3D& f) { f.adapter.caps.MaxTextureWidth = 256; },
       "minimum requirement of 512x512 textures not met, ERROR"},
      {"little memory", [](test::FakeDirect3D& f) { f.videoMemoryBudget = 3u << 20; },
       "minimum requirement of 4 MB of VRAM not met, ERROR"},
  };
  // The rows run in order: no entry point, no interface, no depth format for 0x16
  // (D3DFMT_X8R8G8B8), failing adapter caps, no device, failing device caps, a refused viewport,
  // textures capped at 256, and 3 MB of video memory against the 4 MB minimum.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a fresh fake, so the call numbers given to failCall count from that row's
    // first call. For example, "device caps" refuses the second GetDeviceCaps, after the adapter's
    // caps were read.
    this->fake = std::make_unique<test::FakeDirect3D>();
    row.setUp(*this->fake);
    EXPECT_FALSE(this->open());
    EXPECT_TRUE(this->log.contains(this->logged(row.text)));
    EXPECT_EQ(this->window->getWindowHandle(), nullptr);
    EXPECT_EQ(this->window->device, nullptr);
    EXPECT_EQ(this->fake->liveObjects(), 0);
    EXPECT_TRUE(this->fake->violations().empty());
    this->window.reset();
  }
}

// After creation the device is inside a scene and has presented twice. The states checked are the
// defaults the 2D drawing relies on: no lighting, vertex colour on, no culling, stage 1 colour
// disabled and stage 0 alpha modulated.
TYPED_TEST(KWindowD3DTest, CreationLeavesADeviceInsideASceneWithTheDefaultStates) {
  ASSERT_TRUE(this->open());
  test::FakeDirect3D& fake = *this->fake;
  EXPECT_TRUE(fake.inScene());
  EXPECT_EQ(fake.countOf("Present"), 2);
  EXPECT_EQ(fake.renderState(D3DRS_LIGHTING), 0u);
  EXPECT_EQ(fake.renderState(D3DRS_COLORVERTEX), 1u);
  EXPECT_EQ(fake.renderState(D3DRS_CULLMODE), DWORD(D3DCULL_NONE));
  EXPECT_EQ(fake.textureStageState(1, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));
  EXPECT_EQ(fake.textureStageState(0, D3DTSS_ALPHAOP), DWORD(D3DTOP_MODULATE));
  EXPECT_EQ(fake.viewport().Width, 1024u);
  EXPECT_TRUE(fake.windowed());
  EXPECT_TRUE(fake.autoDepthStencil());
  // The fake's first listed depth format that fits is D3DFMT_D16, matching the logged 16-bit depth
  // buffer.
  EXPECT_EQ(fake.autoDepthStencilFormat(), D3DFMT_D16) << "the first depth format that fits";
  EXPECT_TRUE(this->log.contains(this->logged("created 16 bits depth buffer")));
  EXPECT_TRUE(this->log.contains(this->logged("game window successfully created, actual size is 1024x768")));
  // A created window registers itself as ActiveWindow, and destroying it clears the pointer again.
  EXPECT_EQ(ActiveWindow, this->window.get());
  EXPECT_EQ(this->window->getDepth(), 32);
  EXPECT_TRUE(this->window->textureFormatSupported[6]);
  this->window.reset();
  EXPECT_EQ(ActiveWindow, nullptr);
  EXPECT_TRUE(this->log.contains(this->logged("cleaned up")));
}

// Worked examples of the fit to the desktop. On 1920x1080, 1080/768 gives a scale of 1.40625, so
// the game is 1440 wide and (1920-1440)/2 = 240 from the left. On 1280x1024, 1280/1024 gives 1.25,
// so the game is 960 high and (1024-960)/2 = 32 from the top.
TYPED_TEST(KWindowD3DTest, AspectCorrectionFitsTheGameToTheDesktop) {
  struct Row {
    const char* name;
    int desktopWidth, desktopHeight;
    bool windowed, correction;
    float scale;
    int actualWidth, actualHeight, offsetX, offsetY;
    UINT backBufferWidth, backBufferHeight;
    const char* text;
  };
  const Row rows[] = {
      {"windowed", 1920, 1080, true, true, 1, 1024, 768, 0, 0, 1024, 768, nullptr},
      {"wide", 1920, 1080, false, true, 1.40625f, 1440, 1080, 240, 0, 1920, 1080,
       "desktop dimensions are 1920x1080: widescreen"},
      {"narrow", 1280, 1024, false, true, 1.25f, 1280, 960, 0, 32, 1280, 1024,
       "desktop dimensions are 1280x1024: narrow"},
      {"very wide", 2560, 1080, false, true, 1, 1024, 768, 0, 0, 1024, 768,
       "desktop dimensions are 2560x1080: 4:3 screen"},
      {"nearly the game's", 1328, 1000, false, true, 1, 1024, 768, 0, 0, 1024, 768,
       "desktop dimensions are 1328x1000: 4:3 screen"},
      {"correction off", 1920, 1080, false, false, 1, 1024, 768, 0, 0, 1024, 768,
       "actual game window: 1024 x 768"},
  };
  // The 2560x1080 and 1328x1000 rows expect a scale of 1 with the plain 1024x768 back buffer, and
  // log "4:3 screen". With correction off, the game size is logged instead.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->useDisplay(row.desktopWidth, row.desktopHeight);
    ASSERT_TRUE(this->open(row.windowed, 32, row.correction));
    auto& window = *this->window;
    EXPECT_FLOAT_EQ(window.scale, row.scale);
    EXPECT_EQ(window.getActualWidth(), row.actualWidth);
    EXPECT_EQ(window.getActualHeight(), row.actualHeight);
    EXPECT_EQ(window.offsetX, row.offsetX);
    EXPECT_EQ(window.offsetY, row.offsetY);
    // aspectCorrected must match a scale other than 1, and isWidescreen must hold only when the
    // bars are at the sides (offsetX > 0).
    EXPECT_EQ(window.aspectCorrected, row.scale != 1);
    EXPECT_EQ(window.isWidescreen(), row.offsetX > 0);
    EXPECT_EQ(this->fake->backBufferWidth(), row.backBufferWidth);
    EXPECT_EQ(this->fake->backBufferHeight(), row.backBufferHeight);
    if (row.text) {
      EXPECT_TRUE(this->log.contains(this->logged(row.text)));
    }
    // The mouse maps the drawn area onto the game: its centre is the game's.
    if (!row.windowed) {
      // The cursor is put at the centre of the drawn area, for example 240+720 = 960 and 540 on
      // 1920x1080. Dividing out the offset and the scale gives (960-240)/1.40625 = 512 and
      // 540/1.40625 = 384, the game's centre.
      this->input.cursorX = row.offsetX + row.actualWidth / 2;
      this->input.cursorY = row.offsetY + row.actualHeight / 2;
      EXPECT_EQ(getMouseX(), 512);
      EXPECT_EQ(getMouseY(), 384);
    }
    this->window.reset();
  }
}

// The fake accepts only the listed display formats. The rows expect the asked depth to pick first:
// 32 bits prefers X8R8G8B8 and then R8G8B8, and a request for 16 bits takes R5G6B5 even when
// X8R8G8B8 is accepted.
TYPED_TEST(KWindowD3DTest, FullScreenFallsBackThroughTheBackBufferFormats) {
  struct Row {
    const char* name;
    int bits;
    std::set<D3DFORMAT> accepted;
    D3DFORMAT chosen;
  };
  const Row rows[] = {
      {"32 bits", 32, {D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5}, D3DFMT_X8R8G8B8},
      {"24 bits only", 32, {D3DFMT_R8G8B8, D3DFMT_R5G6B5}, D3DFMT_R8G8B8},
      {"16 bits only", 24, {D3DFMT_R5G6B5}, D3DFMT_R5G6B5},
      {"16 bits asked", 16, {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}, D3DFMT_R5G6B5},
      {"nothing checks", 32, {D3DFMT_X1R5G5B5}, D3DFMT_X1R5G5B5},
  };
  // In the "nothing checks" row, none of the formats tried is accepted, and creation still goes on
  // with the X1R5G5B5 format the fake offers.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->useDisplay(1024, 768);
    this->fake = std::make_unique<test::FakeDirect3D>();
    this->fake->adapter.displayFormats = row.accepted;
    ASSERT_TRUE(this->open(false, row.bits));
    EXPECT_EQ(this->fake->backBufferFormat(), row.chosen);
    // getDepth reports 32 for the two 8-bit-per-channel formats and 16 for the 5- and 6-bit ones.
    EXPECT_EQ(this->window->getDepth(), row.chosen == D3DFMT_X8R8G8B8 || row.chosen == D3DFMT_R8G8B8 ? 32 : 16);
    this->window.reset();
  }
  // Direct3D 8 asks whether the format can be rendered to.
  const std::string usage = std::is_same_v<TypeParam, D3D9Api> ? "22 0 1 22" : "22 1 1 22";
  // This reads the last row's fake. The arguments are display format 22, the usage (0 on Direct3D
  // 9, 1 = D3DUSAGE_RENDERTARGET on Direct3D 8), resource type 1 and format 22.
  EXPECT_EQ(this->fake->callsOf("CheckDeviceFormat").front(), usage);
}

// When hardware vertex processing is refused, a second CreateDevice is made with the software
// flag, and that choice is logged.
TYPED_TEST(KWindowD3DTest, VertexProcessingFallsBackToSoftware) {
  this->fake->adapter.refuseHardwareVertexProcessing = true;
  ASSERT_TRUE(this->open());
  EXPECT_EQ(this->fake->behaviourFlags(), D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  EXPECT_EQ(this->fake->countOf("CreateDevice"), 2);
  EXPECT_TRUE(this->log.contains(this->logged("display adapter uses software vertex processing")));
  this->window.reset();

  this->fake = std::make_unique<test::FakeDirect3D>();
  // For this adapter description, software vertex processing is chosen before the first
  // CreateDevice. The log line also carries the fake's vendor, device and subsystem ids.
  this->fake->adapter.description = "Mobile Intel(R) 965 Express Chipset Family";
  ASSERT_TRUE(this->open());
  EXPECT_EQ(this->fake->countOf("CreateDevice"), 1) << "software from the start";
  EXPECT_EQ(this->fake->behaviourFlags(), D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  EXPECT_TRUE(this->log.contains(this->logged(
      "display adapter is 'Mobile Intel(R) 965 Express Chipset Family': vendor 0x1234, device "
      "0x5678, subsystem 0x9ABCDEF0")));
}

// The marker bytes prove that sizes of 0 and -3 write nothing, not even a terminator. With 5 bytes
// the name is cut to "Fake": four characters and the terminating zero.
TYPED_TEST(KWindowD3DTest, AdapterNameIsCutToTheBufferAndNeverWrittenBeforeIt) {
  ASSERT_TRUE(this->open());
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  this->window->getAdapterName(buffer + 4, 0);
  this->window->getAdapterName(buffer + 4, -3);
  EXPECT_EQ(std::string(buffer, 8), "xxxxxxxx");
  this->window->getAdapterName(buffer, 5);
  EXPECT_STREQ(buffer, "Fake");
}

// Game corner (1024, 768) lands at 240+1440 = 1680 and 1080 in the pillarbox. In the letterbox it
// lands at 1280 and 32+960 = 992.
TYPED_TEST(KWindowD3DTest, TheViewPutsTheGameOnTheDrawnArea) {
  struct Row {
    const char* name;
    int desktopWidth, desktopHeight;
    bool windowed;
    float left, top, right, bottom;
  };
  const Row rows[] = {
      {"windowed", 1920, 1080, true, 0, 0, 1024, 768},
      {"pillarbox", 1920, 1080, false, 240, 0, 1680, 1080},
      {"letterbox", 1280, 1024, false, 0, 32, 1280, 992},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->useDisplay(row.desktopWidth, row.desktopHeight);
    ASSERT_TRUE(this->open(row.windowed));
    auto pixels = this->land({{0, 0}, {1024, 768}});
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_FLOAT_EQ(pixels[0].first, row.left);
    EXPECT_FLOAT_EQ(pixels[0].second, row.top);
    EXPECT_FLOAT_EQ(pixels[1].first, row.right);
    EXPECT_FLOAT_EQ(pixels[1].second, row.bottom);
    this->window.reset();
  }
}

// A 90-degree turn about the centre (512, 384) moves a point 100 units right of the centre to 100
// units above it, at (512, 284). The centre itself stays where it is.
TYPED_TEST(KWindowD3DTest, AQuarterTurnIsAnticlockwiseAboutTheCentre) {
  ASSERT_TRUE(this->open());
  this->window->setWorldView(0, 0, 90, 1, false);
  auto pixels = this->land({{612, 384}, {512, 384}});
  EXPECT_NEAR(pixels[0].first, 512, 1e-3);
  EXPECT_NEAR(pixels[0].second, 284, 1e-3) << "right of the centre turns to above it";
  EXPECT_NEAR(pixels[1].first, 512, 1e-3);
  EXPECT_NEAR(pixels[1].second, 384, 1e-3);
  // With zoom 2 and offset (10, 20), the centre moves to (512+10, 384-20) and the point 100 to its
  // right lands at 512+2*100+10 = 722. The zoom works about the centre, and the offset is not
  // scaled. Passing true also makes exactly one Clear.
  this->window->setWorldView(10, 20, 0, 2, true);
  EXPECT_EQ(this->fake->countOf("Clear"), 1);
  pixels = this->land({{512, 384}, {612, 384}});
  EXPECT_NEAR(pixels[0].first, 522, 1e-3) << "the offset moves the picture, y upwards";
  EXPECT_NEAR(pixels[0].second, 364, 1e-3);
  EXPECT_NEAR(pixels[1].first, 722, 1e-3);
}

// Clip rectangles are given in game units. The first row runs past the game and is cut back to the
// full 1024x768. In the letterbox row, 100..300 by 100..200 scales by 1.25 to X 125, Y 32+125 =
// 157, width 250 and height 125.
TYPED_TEST(KWindowD3DTest, ClipRectanglesNarrowTheViewport) {
  struct Row {
    const char* name;
    int desktopWidth, desktopHeight;
    bool windowed;
    float x1, y1, x2, y2;
    D3DVIEWPORT viewport;
  };
  const Row rows[] = {
      {"beyond the view", 1920, 1080, true, -50, -20, 2000, 900, {0, 0, 1024, 768, 0, 1}},
      {"letterboxed", 1280, 1024, false, 100, 100, 300, 200, {125, 157, 250, 125, 0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->useDisplay(row.desktopWidth, row.desktopHeight);
    ASSERT_TRUE(this->open(row.windowed));
    this->window->setClipRect(true, row.x1, row.y1, row.x2, row.y2);
    D3DVIEWPORT viewport = this->fake->viewport();
    EXPECT_EQ(viewport.X, row.viewport.X);
    EXPECT_EQ(viewport.Y, row.viewport.Y);
    EXPECT_EQ(viewport.Width, row.viewport.Width);
    EXPECT_EQ(viewport.Height, row.viewport.Height);
    // The clip rectangle's corners land on the viewport's.
    float left = std::max(row.x1, 0.0f), top = std::max(row.y1, 0.0f);
    float right = std::min(row.x2, 1024.0f), bottom = std::min(row.y2, 768.0f);
    auto pixels = this->land({{left, top}, {right, bottom}});
    EXPECT_NEAR(pixels[0].first, float(viewport.X), 1e-3);
    EXPECT_NEAR(pixels[0].second, float(viewport.Y), 1e-3);
    EXPECT_NEAR(pixels[1].first, float(viewport.X + viewport.Width), 1e-3);
    EXPECT_NEAR(pixels[1].second, float(viewport.Y + viewport.Height), 1e-3);
    // Turning clipping off gives back a viewport as wide as the window's actual width.
    this->window->setClipRect(false, 0, 0, 0, 0);
    EXPECT_EQ(this->fake->viewport().Width, UINT(this->window->getActualWidth()));
    this->window.reset();
  }
}

// Disabling when no clip is active makes no device calls. A clip asked for while resetting is
// refused without a call, and it leaves no active clip behind, so the next disable is again a
// no-op.
TYPED_TEST(KWindowD3DTest, DisablingWithoutAClipOrClippingDuringAResetTouchesNothing) {
  ASSERT_TRUE(this->open());
  this->fake->clearCalls();
  this->window->setClipRect(false, 0, 0, 0, 0);
  EXPECT_TRUE(this->fake->calls().empty());
  this->window->resetting = true;
  this->window->setClipRect(true, 10, 10, 20, 20);
  this->window->resetting = false;
  EXPECT_TRUE(this->fake->calls().empty());
  this->window->setClipRect(false, 0, 0, 0, 0);
  EXPECT_TRUE(this->fake->calls().empty()) << "the refused clip left no flag behind";
}

// Inside a render target the viewport follows the picture's own size, without the window's scale
// or offset. The clip from 10 to 50 is 40 wide, and ending it gives back 200x100 rather than the
// back buffer.
TYPED_TEST(KWindowD3DTest, EndingAClipInsideARenderTargetKeepsToTheTarget) {
  ASSERT_TRUE(this->open());
  using V = Version<TypeParam>;
  auto* device = this->window->device;
  auto* target = V::renderTarget(device, 256, 128);
  ASSERT_NE(target, nullptr);
  decltype(V::backBuffer(device)) surface = nullptr;
  // GetSurfaceLevel hands out a reference, like GetBackBuffer and CreateTexture. All three are
  // released at the end, after the back buffer is set again, so TearDown finds no live objects.
  target->GetSurfaceLevel(0, &surface);
  // As drawing into a 200 x 100 picture is begun.
  V::setRenderTarget(device, surface);
  auto& window = *this->window;
  window.renderingToTarget = true;
  window.viewWidth = 200;
  window.viewHeight = 100;
  window.setClipRect(true, 10, 10, 50, 50);
  EXPECT_EQ(this->fake->viewport().Width, 40u);
  window.setClipRect(false, 0, 0, 0, 0);
  EXPECT_EQ(this->fake->viewport().Width, 200u);
  EXPECT_EQ(this->fake->viewport().Height, 100u);
  window.renderingToTarget = false;
  // The window fields are put back to the game size before the back buffer is set again, so later
  // calls see the normal view.
  window.viewWidth = 1024;
  window.viewHeight = 768;
  auto* backBuffer = V::backBuffer(device);
  V::setRenderTarget(device, backBuffer);
  backBuffer->Release();
  surface->Release();
  target->Release();
}

// begin3D(true, false, 2) should turn depth testing on with depth writes off and counter-clockwise
// culling. The last Clear logs count 0, flags 2 (D3DCLEAR_ZBUFFER), colour 0, depth 1 and stencil
// 0.
TYPED_TEST(KWindowD3DTest, ThreeDimensionalState) {
  ASSERT_TRUE(this->open());
  auto& window = *this->window;
  test::FakeDirect3D& fake = *this->fake;
  window.begin3D(true, false, 2);
  EXPECT_EQ(fake.renderState(D3DRS_ZENABLE), 1u);
  EXPECT_EQ(fake.renderState(D3DRS_ZWRITEENABLE), 0u);
  EXPECT_EQ(fake.renderState(D3DRS_CULLMODE), DWORD(D3DCULL_CCW));
  EXPECT_EQ(fake.callsOf("Clear").back(), "0 2 0 1 0");

  KMatrix4 identity;
  // Even with an identity matrix, the projection keeps a half-pixel shift of -0.5 in x and +0.5 in
  // y. The call with index 5 is only checked by TearDown's violation list.
  window.set3DMatrix(0, &identity);
  D3DMATRIX projection = fake.transform(D3DTS_PROJECTION);
  EXPECT_FLOAT_EQ(projection.m[3][0], -0.5f) << "half a pixel";
  EXPECT_FLOAT_EQ(projection.m[3][1], 0.5f);
  window.set3DMatrix(5, &identity);

  KLight light;
  light.type = 1;
  light.direction[2] = 1;
  // A light at index 8 is turned down before any SetLight call, while index 2 is set and enabled.
  // A directional light's direction is negated on the way in, so z = 1 becomes -1.
  window.setLight(8, &light);
  EXPECT_EQ(fake.countOf("SetLight"), 0);
  window.setLight(2, &light);
  EXPECT_TRUE(fake.lightEnabled(2));
  EXPECT_EQ(fake.light(2).Type, D3DLIGHT_DIRECTIONAL);
  EXPECT_FLOAT_EQ(fake.light(2).Direction.z, -1) << "the light shines along its direction";
  fake.clearCalls();
  // Removing a light only disables it: LightEnable is the only call, with no SetLight.
  window.setLight(2, nullptr);
  EXPECT_FALSE(fake.lightEnabled(2));
  EXPECT_EQ(fake.sequence(), std::vector<std::string>{"LightEnable"});

  // The ambient colour becomes ARGB 0xFFFF7F00. Red 1 gives FF, green 0.5 gives 127 = 7F and blue
  // 0 gives 00. end3D turns depth and lighting off, clears the ambient colour and puts the
  // material's diffuse red back to 1.
  window.setAmbientLight(1, 0.5f, 0, 1);
  EXPECT_EQ(fake.renderState(D3DRS_AMBIENT), 0xFFFF7F00u);
  window.setMaterial(0.5f, 0.5f, 0.5f, 1);
  EXPECT_FLOAT_EQ(fake.material().Diffuse.r, 0.5f);
  EXPECT_FLOAT_EQ(fake.material().Ambient.r, 1);
  window.end3D();
  EXPECT_EQ(fake.renderState(D3DRS_ZENABLE), 0u);
  EXPECT_EQ(fake.renderState(D3DRS_LIGHTING), 0u);
  EXPECT_EQ(fake.renderState(D3DRS_AMBIENT), 0u);
  EXPECT_FLOAT_EQ(fake.material().Diffuse.r, 1);
}

// A shader record is set on the device, and a record holding no shader leaves the current one in
// place. nullptr removes the shader.
TYPED_TEST(KWindowD3DTest, PixelShadersReachTheDeviceAndGoWithIt) {
  ASSERT_TRUE(this->open());
  using V = Version<TypeParam>;
  static const DWORD tokens[] = {0xFFFF0101, 0x0000FFFF};
  KPixelShaderD3D<TypeParam> withShader(tokens), without(nullptr);
  withShader.shader = V::makeShader(this->window->device, tokens);
  this->window->setPixelShader(&withShader);
  EXPECT_NE(this->fake->pixelShader(), nullptr);
  this->window->setPixelShader(&without);
  EXPECT_NE(this->fake->pixelShader(), nullptr) << "a record without a shader changes nothing";
  this->window->setPixelShader(nullptr);
  EXPECT_EQ(this->fake->pixelShader(), nullptr);
  const float constant[4] = {1, 2, 3, 4};
  // A constant reaches SetPixelShaderConstantF on Direct3D 9 only. On Direct3D 8 the count of that
  // call name stays 0.
  this->window->setPixelShaderConstant(3, constant);
  const int sent = std::is_same_v<TypeParam, D3D9Api> ? 1 : 0;
  EXPECT_EQ(this->fake->countOf("SetPixelShaderConstantF"), sent);
  this->window.reset();
  // Destroying the window clears the shader object in the record, so a record outliving the device
  // holds no stale object.
  EXPECT_EQ(withShader.shader, typename TypeParam::ShaderObject{}) << "released with the device";
}


// ---- Device resources around a reset ----

// What every path that resets or drops the device must release and make again: a render
// target, a static mesh left locked, a dynamic batch, a batch never allocated and a pixel
// shader.
template <class Api>
struct DeviceResources {
  // Members are built before the constructor body runs. The body then makes a 64x64 render target
  // and allocates the mesh buffer, leaving it locked by beginStaticUpdate. It also allocates ten
  // quads in the dynamic batch and creates the shader; the empty batch is never allocated.
  static constexpr DWORD kTokens[2] = {0xFFFF0101, 0x0000FFFF};
  KGraphicD3DBackend<Api> target;
  KBatchD3DBackend<Api> mesh, dynamic, empty;
  KPixelShaderD3D<Api> shader{kTokens};

  explicit DeviceResources(typename Api::Device* device) {
    EXPECT_TRUE(target.makeRenderTarget(64, 64, true, true, true));
    EXPECT_TRUE(mesh.allocateBuffer(24, 2));
    mesh.beginStaticUpdate();
    EXPECT_TRUE(dynamic.allocateQuads(10));
    shader.shader = Version<Api>::makeShader(device, kTokens);
  }
};

// Each path that gives up the device is checked for the order of its releases, the reset and the
// rebuilt resources, looking only at the calls named in remade plus Unlock and DeletePixelShader.
TYPED_TEST(KWindowD3DTest, EveryResetPathReleasesAndRemakesInItsOrder) {
  const bool eight = std::is_same_v<TypeParam, D3D8Api>;
  // Releases the runtime records (the unlock of the mesh, the deletion of a Direct3D 8
  // shader handle), the reset, and what is made again: the target, two vertex buffers, the
  // shader, the back buffer the pictures draw back to.
  const std::vector<std::string> remade = {"CreateTexture", "CreateVertexBuffer",
                                           "CreateVertexBuffer", "CreatePixelShader",
                                           "GetBackBuffer"};
  // steps adds "Reset" and the remade list to a given release order, so each row states only which
  // releases come first.
  auto steps = [&](std::vector<std::string> before, bool reset, bool again) {
    if (reset) before.push_back("Reset");
    if (again) before.insert(before.end(), remade.begin(), remade.end());
    return before;
  };
  // On Direct3D 8 the shader handle is deleted through the device. The lost-device path unlocks
  // the mesh first, while a toggle, a new interval and the clean-up delete the shader first.
  const std::vector<std::string> shadersFirst =
      eight ? std::vector<std::string>{"DeletePixelShader", "Unlock"}
            : std::vector<std::string>{"Unlock"};
  const std::vector<std::string> picturesFirst =
      eight ? std::vector<std::string>{"Unlock", "DeletePixelShader"}
            : std::vector<std::string>{"Unlock"};
  struct Row {
    const char* name;
    bool windowed;
    std::function<void()> run;
    std::vector<std::string> expected;
    bool remadeAfter;
  };
  const std::vector<Row> rows = {
      {"a lost device found at the frame's end", true,
       [this] {
         // A queued D3DERR_DEVICENOTRESET answer makes the next flip take the reset path.
         this->fake->cooperativeLevels = {D3DERR_DEVICENOTRESET};
         this->window->flipBackBuffer(false);
       },
       steps(picturesFirst, true, true), true},
      {"a switch to full screen", true, [this] { this->window->toggleFullScreen(true); },
       steps(shadersFirst, true, true), true},
      {"a new presentation interval", true,
       [this] { this->window->setMaxFrameRate(-1); }, steps(shadersFirst, true, true),
       true},
      {"the window's clean-up", true, [this] { this->window.reset(); },
       steps(shadersFirst, false, false), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->fake = std::make_unique<test::FakeDirect3D>();
    ASSERT_TRUE(this->open(row.windowed));
    {
      DeviceResources<TypeParam> resources(this->window->device);
      this->fake->clearCalls();
      row.run();
      std::vector<std::string> seen;
      // Only the calls that show release and rebuild order are kept, so the comparison does not
      // depend on the state calls around them.
      for (const std::string& method : this->fake->sequence())
        if (method == "Unlock" || method == "DeletePixelShader" || method == "Reset" ||
            method == "CreateTexture" || method == "CreateVertexBuffer" ||
            method == "CreatePixelShader" || method == "GetBackBuffer")
          seen.push_back(method);
      EXPECT_EQ(seen, row.expected);
      // After every path, the locked mesh has been unlocked and the batch that never had a buffer
      // is still empty. Both the mesh and the target report lost contents, even when they were
      // made again.
      EXPECT_EQ(resources.mesh.staticData, nullptr) << "unlocked before its buffer went";
      EXPECT_EQ(resources.empty.vertexBuffer, nullptr);
      EXPECT_EQ(resources.empty.capacity, 0);
      EXPECT_EQ(resources.mesh.vertexBuffer != nullptr, row.remadeAfter);
      EXPECT_EQ(resources.target.textures[0] != nullptr, row.remadeAfter);
      EXPECT_EQ(resources.shader.shader != typename TypeParam::ShaderObject{}, row.remadeAfter);
      EXPECT_TRUE(resources.mesh.checkContentsLost());
      EXPECT_TRUE(resources.target.isRenderTargetLost());
    }
    this->window.reset();
  }

  // Direct3D 8 gives up a full-screen device in the background at once; the frame that
  // finds it ready again makes everything again.
  if (!TypeParam::kResetsInBackground) return;
  this->fake = std::make_unique<test::FakeDirect3D>();
  this->useDisplay(1024, 768);
  ASSERT_TRUE(this->open(false));
  DeviceResources<TypeParam> resources(this->window->device);
  this->fake->clearCalls();
  // With focus gone, a full-screen frame on a 1024x768 display deletes the shader, unlocks and
  // resets, and makes nothing again, so the mesh has no buffer.
  this->input.focus = false;
  this->window->flipBackBuffer(false);
  std::vector<std::string> seen;
  for (const std::string& method : this->fake->sequence())
    if (method == "Unlock" || method == "DeletePixelShader" || method == "Reset" ||
        method == "CreateVertexBuffer")
      seen.push_back(method);
  EXPECT_EQ(seen, (std::vector<std::string>{"DeletePixelShader", "Unlock", "Reset"}));
  EXPECT_EQ(resources.mesh.vertexBuffer, nullptr);
  this->input.focus = true;
  // Focus is back and the device answers that it can be reset, so this frame makes the buffers and
  // the target again and clears resetting.
  this->fake->cooperativeLevels = {D3DERR_DEVICENOTRESET};
  this->window->flipBackBuffer(false);
  EXPECT_NE(resources.mesh.vertexBuffer, nullptr);
  EXPECT_NE(resources.target.textures[0], nullptr);
  EXPECT_FALSE(this->window->resetting);
}

TYPED_TEST(KWindowD3DTest, LostContentsAreReportedOnceAfterAnyNumberOfResets) {
  ASSERT_TRUE(this->open());
  DeviceResources<TypeParam> resources(this->window->device);
  // The static update is ended first, so the resets find an unlocked mesh.
  resources.mesh.endStaticUpdate();
  for (int i = 0; i < 2; ++i) {
    this->fake->cooperativeLevels = {D3DERR_DEVICENOTRESET};
    this->window->flipBackBuffer(false);
  }
  // Two resets still mean one report: each resource answers true once and false after that.
  EXPECT_EQ(this->fake->countOf("Reset"), 2);
  EXPECT_TRUE(resources.mesh.checkContentsLost());
  EXPECT_FALSE(resources.mesh.checkContentsLost());
  EXPECT_TRUE(resources.target.isRenderTargetLost());
  EXPECT_FALSE(resources.target.isRenderTargetLost());
  EXPECT_TRUE(resources.dynamic.checkContentsLost());
  // The batches work again at once.
  resources.dynamic.beginBatch(&resources.target);
  resources.dynamic.drawRect(0, 0, 4, 4, 1, 1, 1, 1);
  resources.dynamic.endBatch();
  EXPECT_EQ(this->fake->countOf("DrawPrimitive"), 1);
}

// With render targets required, clearing the fake's render target formats must fail creation with
// its own log line. The "supported" or "NOT supported" check is logged either way.
TYPED_TEST(KWindowD3DTest, CreationThatNeedsRenderTargetsFailsWithoutThem) {
  struct Row {
    const char* name;
    bool refused;
  };
  for (const Row& row : {Row{"accepted", false}, Row{"refused", true}}) {
    SCOPED_TRACE(row.name);
    this->fake = std::make_unique<test::FakeDirect3D>();
    if (row.refused) this->fake->adapter.renderTargetFormats.clear();
    this->make().setMinimumRequirements(512, 0, true);
    EXPECT_EQ(this->window->createGameWindow(1024, 768, 32, true, "Tavorund", 0), !row.refused);
    EXPECT_TRUE(this->log.contains(this->logged(row.refused ? "render targets are NOT supported"
                                                            : "render targets are supported")));
    EXPECT_EQ(this->log.contains(
                  this->logged("minimum requirement of render targets support not met, ERROR")),
              row.refused);
    this->window.reset();
  }
}

// ---- Presentation ----

TYPED_TEST(KWindowD3DTest, FramesAreHeldToTheCapAndTimedOverTheNewestEntries) {
  // The fake clock replaces the time source, so the frame times here come only from the advances
  // made in this test.
  test::FakeClock clock;
  ASSERT_TRUE(this->open());
  auto& window = *this->window;
  window.setMaxFrameRate(60);
  window.flipBackBuffer(false);
  EXPECT_DOUBLE_EQ(window.getFrameTime(), 16.666666666666668) << "the first frame records 0";
  // Each frame takes 5 ms of clock time and is held to the 60 fps cap. Whole milliseconds give 16
  // or 17 ms for 1000/60 ≈ 16.67.
  for (int frame = 0; frame < 12; ++frame) {
    const int start = getMilliseconds();
    clock.advanceMilliseconds(5);
    window.flipBackBuffer(false);
    const int length = getMilliseconds() - start;
    EXPECT_TRUE(length == 16 || length == 17) << length;
  }
  EXPECT_NEAR(window.getFrameTime(), 1000.0 / 60, 0.1);

  // Without a cap: a stall counts 2000 ms, and only the entries since the reset count.
  window.setMaxFrameRate(-1);
  // After resetting the timing, the first entry is 0 and the next is 12, so the average is
  // (0+12)/2 = 6. A 5000 ms stall counts as 2000, giving (0+12+2000)/3.
  window.resetFrameTiming();
  window.flipBackBuffer(false);
  clock.advanceMilliseconds(12);
  window.flipBackBuffer(false);
  EXPECT_DOUBLE_EQ(window.getFrameTime(), 6.0);
  clock.advanceMilliseconds(5000);
  window.flipBackBuffer(false);
  EXPECT_DOUBLE_EQ(window.getFrameTime(), (0 + 12 + 2000) / 3.0);
}

TYPED_TEST(KWindowD3DTest, OnlyASwitchOfVerticalSyncResetsTheDevice) {
  ASSERT_TRUE(this->open(false));
  test::FakeDirect3D& fake = *this->fake;
  fake.clearCalls();
  // Caps of 30 and 0 keep vertical sync and reset nothing. -1 switches to
  // D3DPRESENT_INTERVAL_IMMEDIATE with one reset and leaves the device in a scene. -5 is also
  // without sync, so nothing resets again.
  this->window->setMaxFrameRate(30);
  this->window->setMaxFrameRate(0);
  EXPECT_EQ(fake.countOf("Reset"), 0);
  this->window->setMaxFrameRate(-1);
  EXPECT_EQ(fake.countOf("Reset"), 1);
  EXPECT_EQ(fake.presentationInterval(), D3DPRESENT_INTERVAL_IMMEDIATE);
  EXPECT_TRUE(fake.inScene());
  this->window->setMaxFrameRate(-5);
  EXPECT_EQ(fake.countOf("Reset"), 1);

  // Without a device the value is only kept.
  this->window.reset();
  // fake still refers to the same runtime, and a new window without a device only stores the
  // value. A later toggle and flip make no Reset.
  this->make().setMaxFrameRate(-1);
  this->window->toggleFullScreen(true);
  this->window->flipBackBuffer(false);
  EXPECT_EQ(fake.countOf("Reset"), 1);
}

TYPED_TEST(KWindowD3DTest, ALostDeviceSkipsFramesUntilItIsRebuilt) {
  ASSERT_TRUE(this->open());
  test::FakeDirect3D& fake = *this->fake;
  fake.clearCalls();
  // While the device answers D3DERR_DEVICELOST, frames neither present nor begin a scene.
  fake.cooperativeLevels = {D3DERR_DEVICELOST};
  this->window->flipBackBuffer(false);
  this->window->flipBackBuffer(false);
  EXPECT_EQ(fake.countOf("Present"), 0);
  EXPECT_EQ(fake.countOf("BeginScene"), 0);
  EXPECT_FALSE(fake.inScene());

  fake.cooperativeLevels = {D3DERR_DEVICENOTRESET};
  this->window->flipBackBuffer(false);
  EXPECT_TRUE(this->log.contains(this->logged("device lost, resetting")));
  std::vector<std::string> steps;
  // Counted from the Reset call on: two cleared and presented frames, then the back buffer is
  // fetched again and a third frame is presented. The first Clear has flags 1 (target) and colour
  // 4278190080 = 0xFF000000.
  for (const std::string& method : fake.sequence("Reset"))
    if (method == "Reset" || method == "Clear" || method == "Present" ||
        method == "GetBackBuffer")
      steps.push_back(method);
  EXPECT_EQ(steps, (std::vector<std::string>{"Reset", "Clear", "Present", "Clear", "Present",
                                             "GetBackBuffer", "Present"}));
  EXPECT_EQ(fake.callsOf("Clear").front(), "0 1 4278190080 1 0") << "opaque black";
  EXPECT_TRUE(fake.inScene());
}

// Brightness 0.25 adds a fade over the game: black at 1 - 0.25 = 0.75, which gives alpha 0.75*255
// = 191.25, stored as 191. Only the last three of the five draws are checked.
TYPED_TEST(KWindowD3DTest, BarsAndFadeCoverTheirBackBufferRectangles) {
  struct Rect {
    float x1, y1, x2, y2;
  };
  struct Row {
    const char* name;
    int desktopWidth, desktopHeight;
    Rect margins[2], fade;
  };
  // The margins reach one pixel past the screen on every side. The fade spans game units -1..1025
  // by -1..769, scaled and offset, for example 240 - 1.40625 to 240 + 1025*1.40625 in the
  // pillarbox.
  const Row rows[] = {
      {"pillarbox", 1920, 1080,
       {{-1, -1, 240, 1081}, {1680, -1, 1921, 1081}},
       {240 - 1.40625f, -1.40625f, 240 + 1025 * 1.40625f, 769 * 1.40625f}},
      {"letterbox", 1280, 1024,
       {{-1, -1, 1281, 32}, {-1, 992, 1281, 1025}},
       {-1.25f, 32 - 1.25f, 1025 * 1.25f, 32 + 769 * 1.25f}},
  };
  // Vertices 0 and 3 of each quad are read as its opposite corners.
  auto corners = [](const test::FakeD3DDraw& draw) {
    Rect r{};
    draw.pixel(0, &r.x1, &r.y1);
    draw.pixel(3, &r.x2, &r.y2);
    return r;
  };
  // The value at vertices[15] of a recorded draw is what these checks compare as the quad's alpha.
  auto alphaOf = [](const test::FakeD3DDraw& draw) { return draw.vertices[15]; };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->useDisplay(row.desktopWidth, row.desktopHeight);
    ASSERT_TRUE(this->open(false));
    test::FakeDirect3D& fake = *this->fake;
    this->window->setBrightness(0.25f);
    fake.clearCalls();
    this->window->flipBackBuffer(false);
    const auto& draws = fake.draws();
    ASSERT_EQ(draws.size(), 5u) << "two seams, two margins, the fade";
    for (int i = 0; i < 2; ++i) {
      Rect margin = corners(draws[2 + i]);
      EXPECT_NEAR(margin.x1, row.margins[i].x1, 1e-3);
      EXPECT_NEAR(margin.y1, row.margins[i].y1, 1e-3);
      EXPECT_NEAR(margin.x2, row.margins[i].x2, 1e-3);
      EXPECT_NEAR(margin.y2, row.margins[i].y2, 1e-3);
      EXPECT_EQ(alphaOf(draws[2 + i]), 0xFF);
    }
    Rect fade = corners(draws[4]);
    EXPECT_NEAR(fade.x1, row.fade.x1, 1e-3);
    EXPECT_NEAR(fade.y1, row.fade.y1, 1e-3);
    EXPECT_NEAR(fade.x2, row.fade.x2, 1e-3);
    EXPECT_NEAR(fade.y2, row.fade.y2, 1e-3);
    EXPECT_EQ(alphaOf(draws[4]), 191) << "black at 0.75";
    EXPECT_EQ(draws[4].renderStates.at(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(draws[4].renderStates.at(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);

    // Below 0 the fade is opaque black, not a wrapped channel.
    this->window->setBrightness(-0.5f);
    fake.clearCalls();
    this->window->flipBackBuffer(false);
    ASSERT_EQ(fake.draws().size(), 5u);
    EXPECT_EQ(alphaOf(fake.draws()[4]), 0xFF);
    this->window.reset();
  }
}

// ---- The window procedure ----

TYPED_TEST(KWindowD3DTest, MessagesBecomeEvents) {
  ASSERT_TRUE(this->open());
  auto& window = *this->window;
  // Only versions with kSystemKeyEvents turn WM_SYSKEYDOWN into events. Alt+Enter asks for a
  // screen toggle, and 121 (VK_F10) becomes a key press.
  const bool nine = TypeParam::kSystemKeyEvents;
  struct Row {
    const char* name;
    UINT message;
    WPARAM wParam;
    std::vector<int> types;
  };
  // lParam bit 29 is the Win32 context code, meaning Alt is held. A character below 256 gives an
  // early and a normal character event, and a wider character gives only the normal one.
  const Row rows[] = {
      {"Alt+Enter", WM_SYSKEYDOWN, WPARAM(VK_RETURN),
       nine ? std::vector<int>{KEVENT_TOGGLESCREEN} : std::vector<int>{}},
      {"F10", WM_SYSKEYDOWN, 121, nine ? std::vector<int>{KEVENT_KEYDOWN} : std::vector<int>{}},
      {"double click", WM_RBUTTONDBLCLK, 0, {KEVENT_MOUSEDOWN, KEVENT_DOUBLECLICK}},
      {"character below 256", WM_CHAR, 0xE9, {KEVENT_CHARACTER_EARLY, KEVENT_CHARACTER}},
      {"wide character", WM_CHAR, 0x20AC, {KEVENT_CHARACTER}},
      {"key", WM_KEYDOWN, 'C', {KEVENT_KEYDOWN}},
  };
  window.setEventCallback(record);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    delivered.clear();
    window.handleMessage(row.message, row.wParam, LPARAM(1) << 29);
    std::vector<int> types;
    for (const KWindowEvent& event : delivered) types.push_back(event.type);
    EXPECT_EQ(types, row.types);
  }

  delivered.clear();
  // A hook that refuses a message stops it before it reaches the event callback.
  window.setMessageHook(refuseAll);
  window.handleMessage(WM_KEYDOWN, 'C', 0);
  EXPECT_TRUE(delivered.empty()) << "the hook keeps the event back";
  window.setMessageHook(nullptr);
  answer = false;
  // When the callback returns false, handleMessage answers 0. The screen saver and monitor power
  // commands are also answered with 0.
  EXPECT_EQ(window.handleMessage(WM_LBUTTONDOWN, 0, 0), 0) << "the callback consumed it";
  answer = true;
  EXPECT_EQ(window.handleMessage(WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
  EXPECT_EQ(window.handleMessage(WM_SYSCOMMAND, SC_MONITORPOWER, 0), 0);

  HWND handle = window.getWindowHandle();
  // The queue is emptied first, so the quit found afterwards can only come from WM_CLOSE. Closing
  // answers 1 and marks the quit as requested.
  quitQueued(handle);
  EXPECT_EQ(window.handleMessage(WM_CLOSE, 0, 0), 1);
  EXPECT_TRUE(window.isQuitRequested());
  EXPECT_TRUE(quitQueued(handle));
  window.setEventCallback(nullptr);
}

TYPED_TEST(KWindowD3DTest, TheInactiveWaitEndsOnFocusOrQuit) {
  ASSERT_TRUE(this->open());
  auto& window = *this->window;
  HWND handle = window.getWindowHandle();
  auto& input = this->input;
  // Other tests' windows on the shared display take the focus at any moment, and each
  // deactivation the display sends skips one wait: a step is judged on a frame during which
  // the display sent none.
  window.setEventCallback(record);
  // Tries up to ten times for a frame that got no KEVENT_DEACTIVATED. After a disturbed frame, a
  // focus answer that is always true lets one more flip use up the pending skip without waiting.
  const auto flipUndisturbed = [&](const std::function<void()>& setUp) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      setUp();
      delivered.clear();
      window.flipBackBuffer(true);
      const bool disturbed = std::any_of(delivered.begin(), delivered.end(), [](const KWindowEvent& e) {
        return e.type == KEVENT_DEACTIVATED;
      });
      if (!disturbed) return;
      // A deactivation within the wait leaves its skip for the next frame: spend it.
      input.focusAnswer = [](int) { return true; };
      window.flipBackBuffer(true);
    }
  };
  window.flipBackBuffer(true);

  // Focus comes back at the third question.
  flipUndisturbed([&] {
    // Focus first answers true on the third query, so the wait must have asked at least three
    // times.
    input.focusQueries = 0;
    input.focusAnswer = [](int query) { return query >= 3; };
  });
  EXPECT_GE(input.focusQueries, 3);

  // The first frame after a windowed deactivation does not wait: a wait would ask until the
  // twentieth answer. The pointer crossing other windows may make the cursor ask once.
  window.handleMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  // Focus would come back only on the twentieth query, so a waiting frame would ask twenty times.
  // At most one query means the frame right after the deactivation did not wait.
  input.focusQueries = 0;
  input.focusAnswer = [](int query) { return query >= 20; };
  window.flipBackBuffer(true);
  EXPECT_LE(input.focusQueries, 1);

  // A quit arriving while away ends the wait and stays queued for the game's loop.
  flipUndisturbed([&] {
    quitQueued(handle);
    input.focusQueries = 0;
    // The second query posts WM_QUIT while focus stays away. The wait must end before the
    // twentieth query and leave the quit in the queue.
    input.focusAnswer = [handle](int query) {
      if (query == 2) platform::postMessage(handle, WM_QUIT, 0, 0);
      return query >= 20;
    };
  });
  EXPECT_LT(input.focusQueries, 20);
  EXPECT_TRUE(quitQueued(handle));
  window.setEventCallback(nullptr);
  input.focusAnswer = nullptr;
}

// ---- Screen modes ----

TYPED_TEST(KWindowD3DTest, ToggleThereAndBackKeepsTheCursorsGamePoint) {
  ASSERT_TRUE(this->open());
  auto& window = *this->window;
  test::FakeDirect3D& fake = *this->fake;
  this->input.cursorX = 100;
  this->input.cursorY = 50;
  fake.clearCalls();
  // Asking for the mode already in use returns true and makes no device call at all.
  EXPECT_TRUE(window.toggleFullScreen(false));
  EXPECT_TRUE(fake.calls().empty()) << "the same mode touches nothing";

  EXPECT_TRUE(window.toggleFullScreen(true));
  EXPECT_FALSE(fake.windowed());
  EXPECT_EQ(fake.backBufferWidth(), 1920u);
  EXPECT_TRUE(this->log.contains(this->logged("toggled to fullscreen mode, 1920x1080")));
  // The cursor lands on whole display pixels: within a game unit.
  window.flipBackBuffer(false);
  EXPECT_NEAR(getMouseX(), 100, 1);
  EXPECT_NEAR(getMouseY(), 50, 1);
  EXPECT_TRUE(fake.inScene());

  // Going back to windowed restores the 1024x768 back buffer and actual size. The cursor keeps its
  // game point again, and the next frame is in a scene.
  EXPECT_TRUE(window.toggleFullScreen(false));
  EXPECT_TRUE(fake.windowed());
  EXPECT_EQ(fake.backBufferWidth(), 1024u);
  EXPECT_EQ(fake.backBufferHeight(), 768u);
  EXPECT_EQ(window.getActualWidth(), 1024);
  EXPECT_NEAR(getMouseX(), 100, 1);
  EXPECT_NEAR(getMouseY(), 50, 1);
  window.flipBackBuffer(false);
  EXPECT_TRUE(fake.inScene());
}

TYPED_TEST(KWindowD3DTest, AToggleWaitsOnlyWhileTheDeviceIsLost) {
  struct Row {
    const char* name;
    std::vector<HRESULT> resets;
    bool quit;
    bool toggled;
  };
  const Row rows[] = {
      {"lost twice", {D3DERR_DEVICELOST, D3DERR_DEVICELOST}, false, true},
      {"refused for good", {D3DERR_INVALIDCALL}, false, false},
      {"lost while quitting", {D3DERR_DEVICELOST}, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Only log lines written after this row began are counted. Each row must log exactly one wait
    // message, even when Reset is lost twice.
    const size_t logged = this->log.messages().size();
    ASSERT_TRUE(this->open());
    test::FakeDirect3D& fake = *this->fake;
    // The rows make Reset lost twice and then accepted, refused for good with D3DERR_INVALIDCALL,
    // or lost while a quit is pending. Only the first row ends in full screen.
    for (size_t i = 0; i < row.resets.size(); ++i)
      fake.failCall("Reset", int(i + 1), row.resets[i]);
    this->window->setQuitRequested(row.quit);
    EXPECT_EQ(this->window->toggleFullScreen(true), row.toggled);
    int waits = 0;
    for (size_t i = logged; i < this->log.messages().size(); ++i)
      waits += this->log.messages()[i].find("waiting for device in toggleFullScreen, Reset returned") !=
               std::string::npos;
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(fake.windowed(), !row.toggled);
    // With the quit cleared, the next frame must work in whichever mode the toggle left the
    // device.
    this->window->setQuitRequested(false);
    this->window->flipBackBuffer(false);
    EXPECT_TRUE(fake.inScene()) << "the device works in the mode it ended in";
    this->window.reset();
  }
}

namespace {
// Records each FlashWindowEx request and answers 1. A module exposing it is registered as
// user32.dll, so the window finds this function.
std::vector<platform::FLASHWINFO> flashes;
int recordFlash(platform::FLASHWINFO* info) {
  flashes.push_back(*info);
  return 1;
}
}  // namespace

TYPED_TEST(KWindowD3DTest, AFullScreenDeviceInTheBackgroundIsResetOnDirect3D8) {
  platform::Module user32;
  user32.symbols["FlashWindowEx"] = reinterpret_cast<void*>(&recordFlash);
  platform::registerModule("user32.dll", &user32);
  flashes.clear();
  this->useDisplay(1024, 768);
  ASSERT_TRUE(this->open(false));
  test::FakeDirect3D& fake = *this->fake;
  fake.clearCalls();
  // A full-screen window on a 1024x768 display loses focus. On Direct3D 8 one frame resets the
  // device, stops flashing the window and leaves resetting set; Direct3D 9 leaves this to the
  // lost-device path.
  this->input.focus = false;
  this->window->flipBackBuffer(false);
  if (TypeParam::kResetsInBackground) {
    EXPECT_EQ(fake.countOf("Reset"), 1);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0].hwnd, this->window->getWindowHandle());
    EXPECT_EQ(flashes[0].dwFlags, platform::FLASHW_STOP);
    EXPECT_TRUE(this->window->resetting);
  } else {
    EXPECT_EQ(fake.countOf("Reset"), 0) << "left to the lost-device path";
    EXPECT_TRUE(flashes.empty());
  }
  // Unregistering the module keeps recordFlash from being reached by later tests.
  platform::registerModule("user32.dll", nullptr);

  // Back in front, the device is rebuilt once it can be reset. Until then it answers so to
  // every question: on Direct3D 9 the seams' draw asks first, and finds it lost.
  this->input.focus = true;
  // On Direct3D 9 a second D3DERR_DEVICENOTRESET answer is queued because the seams' draw asks
  // first and uses up one answer.
  fake.cooperativeLevels = {D3DERR_DEVICENOTRESET};
  if (!TypeParam::kResetsInBackground) fake.cooperativeLevels.push_back(D3DERR_DEVICENOTRESET);
  this->window->flipBackBuffer(false);
  EXPECT_FALSE(this->window->resetting);
  EXPECT_TRUE(fake.inScene());
}

// ---- Capture ----

TYPED_TEST(KWindowD3DTest, CaptureReadsTheDrawnAreaOfEveryFormat) {
  struct Row {
    const char* name;
    int bits;
    std::set<D3DFORMAT> accepted;
    D3DCOLOR colour;
    // The expected pixel is the row colour rearranged with red in the low byte and alpha FF:
    // 0x00102030 becomes 0xFF302010. White in 5-6-5 reads back as F8, FC, F8, because the low bits
    // of each channel are lost.
    uint32_t pixel;  // red in the low byte
  };
  const Row rows[] = {
      {"32 bits", 32, {D3DFMT_X8R8G8B8}, 0x00102030, 0xFF302010},
      {"24 bits", 32, {D3DFMT_R8G8B8}, 0x00102030, 0xFF302010},
      {"5-6-5 white", 16, {D3DFMT_R5G6B5}, 0x00FFFFFF, 0xFFF8FCF8},
      {"5-5-5 white", 16, {D3DFMT_X1R5G5B5}, 0x00FFFFFF, 0xFFF8F8F8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->useDisplay(1920, 1080);
    this->fake = std::make_unique<test::FakeDirect3D>();
    this->fake->adapter.displayFormats = row.accepted;
    ASSERT_TRUE(this->open(false, row.bits));
    auto* device = this->window->device;
    // Red bars, the drawn area in the row's colour.
    D3DVIEWPORT whole{0, 0, 1920, 1080, 0, 1}, drawn{240, 0, 1440, 1080, 0, 1};
    device->SetViewport(&whole);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FF0000, 1, 0);
    device->SetViewport(&drawn);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, row.colour, 1, 0);
    KPixelBuffer picture;
    ASSERT_TRUE(this->window->getBackBufferAsImage(1024, 768, &picture));
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 768);
    EXPECT_FALSE(picture.hasAlpha);
    for (int index : {0, 1023, 1024 * 767, 1024 * 768 - 1})
      EXPECT_EQ(picture.pixels[index], row.pixel) << index;
    this->window.reset();
  }
}

TYPED_TEST(KWindowD3DTest, SavingWritesAGameSizedPictureOrSaysWhyNot) {
  test::TempFolder folder;
  ASSERT_TRUE(this->open());
  auto& window = *this->window;
  const std::string path = folder.path() + "/shot.png";
  // The PNG must decode back to the 1024x768 game size.
  ASSERT_TRUE(window.saveBackBuffer(path.c_str(), K_IMAGE_PNG, 0, 0));
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  KPixelBuffer decoded;
  ASSERT_TRUE(decoded.decode(K_IMAGE_PNG, bytes.data(), long(bytes.size())));
  EXPECT_EQ(decoded.width, 1024);
  EXPECT_EQ(decoded.height, 768);

  const std::string unwritable = folder.path() + "/missing/shot.png";
  // A missing folder fails the save. A GIF request fails with the encode log line.
  EXPECT_FALSE(window.saveBackBuffer(unwritable.c_str(), K_IMAGE_PNG, 0, 0));
  EXPECT_FALSE(window.saveBackBuffer(path.c_str(), K_IMAGE_GIF, 0, 0));
  EXPECT_TRUE(
      this->log.contains(this->logged("failed to encode image in format 4 for saveBackBuffer")));
}

TYPED_TEST(KWindowD3DTest, CaptureRefusesAFormatItCannotRead) {
  // D3DFMT_A4R4G4B4 (0x1A) cannot be read back, so capture fails, logs the format and leaves
  // picture.pixels null.
  this->fake->adapter.displayMode.Format = D3DFMT_A4R4G4B4;
  ASSERT_TRUE(this->open());
  KPixelBuffer picture;
  EXPECT_FALSE(this->window->getBackBufferAsImage(1024, 768, &picture));
  EXPECT_EQ(picture.pixels, nullptr);
  EXPECT_TRUE(this->log.contains(
      this->logged("unsupported backbuffer format 0x1A in getBackBufferAsImage, ERROR")));
  // A failing GetBackBuffer also fails saveBackBuffer, and the log names getBackBufferAsImage, so
  // saving goes through the capture.
  this->fake->failCall("GetBackBuffer", 1, D3DERR_INVALIDCALL);
  EXPECT_FALSE(this->window->saveBackBuffer("unused.png", K_IMAGE_PNG, 0, 0));
  EXPECT_TRUE(this->log.contains(this->logged(
      format("GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR",
             unsigned(D3DERR_INVALIDCALL)))));
}

using KWindowD3D9Test = KWindowD3DTest<D3D9Api>;

// In full screen a frame waits for the device's event query; one that never signals does
// not hold the game: the wait gives up within its bound, says so once, and later frames go
// on without waiting.
TEST_F(KWindowD3D9Test, AFrameWaitThatNeverEndsGivesUpOnceAndFramesGoOn) {
  test::FakeClock clock;
  // Each clock read moves time on by 1 ms, so a polling loop sees time pass.
  clock.setAdvancePerRead(1);
  ASSERT_TRUE(open(false));
  fake->clearCalls();
  // GetData answers S_FALSE twice and then finishes, so the first frame polls three times.
  fake->failCall("GetData", 1, S_FALSE);
  fake->failCall("GetData", 2, S_FALSE);
  window->flipBackBuffer(false);
  EXPECT_EQ(fake->countOf("GetData"), 3) << "a frame the device finishes late is waited for";

  fake->clearCalls();
  // With GetData never done, the frame must still end within 3000 ms after polling more than once.
  // Later frames issue no new query, all four frames present, and the give-up line appears once.
  fake->answerEveryCall("GetData", S_FALSE);
  const int start = getMilliseconds();
  window->flipBackBuffer(false);
  EXPECT_LT(getMilliseconds() - start, 3000);
  EXPECT_GT(fake->countOf("GetData"), 1);
  EXPECT_EQ(fake->countOf("Issue"), 1);
  for (int frame = 0; frame < 3; ++frame) window->flipBackBuffer(false);
  EXPECT_EQ(fake->countOf("Issue"), 1) << "later frames wait no more";
  EXPECT_EQ(fake->countOf("Present"), 4);
  const std::string giveUp = "D3D9: the device did not finish a frame within";
  EXPECT_EQ(std::count_if(log.messages().begin(), log.messages().end(),
                          [&](const std::string& line) { return line.find(giveUp) != std::string::npos; }),
            1);
}

// The copy of the back buffer into memory can fail at either of its steps; the log names
// the step that failed.
TEST_F(KWindowD3D9Test, ACaptureWhoseCopyFailsNamesTheStep) {
  ASSERT_TRUE(open());
  // Each step fails once in turn, and the log must name that step. No CreateTexture failure may be
  // logged.
  for (const char* step : {"GetRenderTargetData", "GetSurfaceLevel"}) {
    SCOPED_TRACE(step);
    fake->failCall(step, 1, D3DERR_INVALIDCALL);
    KPixelBuffer picture;
    EXPECT_FALSE(window->getBackBufferAsImage(1024, 768, &picture));
    EXPECT_TRUE(log.contains(logged(
        format((std::string(step) + " returned 0x%X for getBackBufferAsImage, ERROR").c_str(),
               unsigned(D3DERR_INVALIDCALL)))));
  }
  EXPECT_FALSE(log.contains(logged("CreateTexture returned")));
}

// With no fake runtime, both Direct3D windows fail to open their libraries and are skipped in
// order, and OpenGL is tried last. Without a display the OpenGL part is skipped; otherwise it must
// become the renderer, and RendererKind is put back to -1.
TEST(KWindowD3DOrderTest, TheApplicationsOrderEndsOnOpenGLWithoutRuntimes) {
  test::LogCapture log;
  std::unique_ptr<KWindow> opened;
  for (KRendererKind kind : {K_RENDERER_DIRECT3D9, K_RENDERER_DIRECT3D8, K_RENDERER_OPENGL}) {
    std::unique_ptr<KWindow> window(createKWindow(kind, true));
    ASSERT_NE(window, nullptr);
    window->setAspectCorrection(true);
    if (!window->createGameWindow(320, 240, 32, true, "order", 0)) continue;
    opened = std::move(window);
    break;
  }
  EXPECT_TRUE(log.contains("D3D9: couldn't open d3d9.dll, ERROR"));
  EXPECT_TRUE(log.contains("D3D8: couldn't open d3d8.dll, ERROR"));
  if (!platform::initVideo()) GTEST_SKIP() << "no display for the OpenGL window";
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(RendererKind, K_RENDERER_OPENGL);
  opened.reset();
  RendererKind = -1;
}

}  // namespace
