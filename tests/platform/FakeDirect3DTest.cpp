// The test runtime that stands in for Direct3D: the rules it enforces are what the
// Direct3D back ends' tests rely on, so they are pinned down here.
#include "tests/support/FakeDirect3D.h"

#include "platform/PlatformDirect3D8.h"
#include "platform/PlatformDirect3D9.h"
#include "platform/PlatformModules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace d3d;

// Violations are matched by their exact rule text, so these strings must match the wording the
// fake records.
bool violated(const test::FakeDirect3D& fake, const std::string& rule) {
  const auto& all = fake.violations();
  return std::find(all.begin(), all.end(), rule) != all.end();
}

// Fixture that reaches the fake through the platform module loader, as a back end would, and
// creates a 64 x 48 windowed X8R8G8B8 device. TearDown requires every object to have been
// released, so each test must release what it creates.
class FakeDirect3D9Test : public ::testing::Test {
 protected:
  // Declared first, the fake exists before SetUp looks up "Direct3DCreate9" and outlives every
  // object released in TearDown.
  test::FakeDirect3D fake;
  d3d9::IDirect3D9* d3d = nullptr;
  d3d9::IDirect3DDevice9* device = nullptr;
  // Kept as a member so tests can Reset with the same parameters, or change one field first.
  d3d9::D3DPRESENT_PARAMETERS pp{};

  void SetUp() override {
    auto create = reinterpret_cast<d3d9::Direct3DCreate9Function>(
        platform::moduleSymbol(platform::loadModule("d3d9.dll"), "Direct3DCreate9"));
    ASSERT_NE(create, nullptr);
    d3d = create(d3d9::D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    pp.BackBufferWidth = 64;
    pp.BackBufferHeight = 48;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = true;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                &pp, &device),
              D3D_OK);
  }
  // The device is released before the object that created it. Afterwards the live-object count
  // must be zero.
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
    EXPECT_EQ(fake.liveObjects(), 0);
  }
  // This helper uses EXPECT rather than ASSERT because it returns a value. On failure it returns
  // null, which callers check.
  d3d9::IDirect3DTexture9* texture(UINT w, UINT h, D3DFORMAT format, D3DPOOL pool,
                                   UINT levels = 1, DWORD usage = 0) {
    d3d9::IDirect3DTexture9* made = nullptr;
    EXPECT_EQ(device->CreateTexture(w, h, levels, usage, format, pool, &made, nullptr), D3D_OK);
    return made;
  }
};

// With levels = 0, a full mip chain is made. Each level halves the previous size, rounding down
// and never going below 1: 100 x 30 gives widths 100, 50, 25, 12, 6, 3, 1 and heights 30, 15, 7,
// 3, 1, 1, 1. That is seven levels, so asking for level 7 fails.
TEST_F(FakeDirect3D9Test, LockedLevelsHavePaddedPitchAndExactSizes) {
  struct Case {
    D3DFORMAT format;
    int bytes;
  };
  for (Case c : {Case{D3DFMT_A8R8G8B8, 4}, Case{D3DFMT_R8G8B8, 3}, Case{D3DFMT_R5G6B5, 2}}) {
    d3d9::IDirect3DTexture9* made = texture(100, 30, c.format, D3DPOOL_MANAGED, 0);
    ASSERT_NE(made, nullptr);
    const UINT widths[] = {100, 50, 25, 12, 6, 3, 1}, heights[] = {30, 15, 7, 3, 1, 1, 1};
    for (UINT level = 0; level < 7; ++level) {
      d3d9::D3DSURFACE_DESC desc{};
      ASSERT_EQ(made->GetLevelDesc(level, &desc), D3D_OK);
      EXPECT_EQ(desc.Width, widths[level]);
      EXPECT_EQ(desc.Height, heights[level]);
      D3DLOCKED_RECT locked{};
      ASSERT_EQ(made->LockRect(level, &locked, nullptr, 0), D3D_OK);
      // The pitch must be strictly larger than the row bytes. For A8R8G8B8 at level 0, a row is
      // 100 * 4 = 400 bytes, so the pitch must exceed 400. Code that assumes pitch equals width
      // times bytes per pixel would then go wrong.
      EXPECT_GT(locked.Pitch, int(widths[level]) * c.bytes) << "rows are padded";
      // The whole level is writable row by row through the pitch.
      auto* bytes = static_cast<uint8_t*>(locked.pBits);
      for (UINT y = 0; y < heights[level]; ++y)
        std::memset(bytes + size_t(y) * locked.Pitch, 0xAB, widths[level] * c.bytes);
      EXPECT_EQ(made->UnlockRect(level), D3D_OK);
    }
    d3d9::D3DSURFACE_DESC beyond{};
    // Failure is a negative result, not one particular error code.
    EXPECT_LT(made->GetLevelDesc(7, &beyond), 0);
    made->Release();
  }
  EXPECT_TRUE(fake.violations().empty());
}

// Two things block Reset: a live default-pool buffer, then a held back-buffer reference. Each
// refusal records its own violation. Once both are released, Reset succeeds, and the total is
// exactly two violations.
TEST_F(FakeDirect3D9Test, ResetIsRefusedWhileADefaultPoolBufferOrABackBufferReferenceLives) {
  d3d9::IDirect3DVertexBuffer9* buffer = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(240, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_DEFAULT, &buffer,
                                       nullptr),
            D3D_OK);
  EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL);
  EXPECT_TRUE(violated(fake, "Reset with live default-pool resources"));
  // After a refused Reset, the cooperative level stays "not reset" until a Reset succeeds.
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET) << "until a reset succeeds";
  buffer->Release();

  d3d9::IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  EXPECT_LT(device->Reset(&pp), 0);
  EXPECT_TRUE(violated(fake, "Reset with surface references"));
  backBuffer->Release();

  EXPECT_EQ(device->Reset(&pp), D3D_OK);
  EXPECT_EQ(fake.violations().size(), 2u);
}

// A successful Reset puts render states back to their defaults, so lighting returns to 1. It also
// sizes the viewport to the new 128-pixel-wide back buffer, and a managed texture can still be
// locked.
TEST_F(FakeDirect3D9Test, ResetRestoresTheDefaultStateAndKeepsManagedTextures) {
  d3d9::IDirect3DTexture9* kept = texture(64, 64, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
  device->SetRenderState(D3DRS_LIGHTING, 0);
  device->SetTexture(0, kept);
  d3d9::D3DVIEWPORT9 corner{0, 0, 10, 10, 0, 1};
  device->SetViewport(&corner);
  pp.BackBufferWidth = 128;
  ASSERT_EQ(device->Reset(&pp), D3D_OK);
  EXPECT_EQ(fake.renderState(D3DRS_LIGHTING), 1u);
  EXPECT_EQ(fake.viewport().Width, 128u);
  EXPECT_EQ(fake.backBufferWidth(), 128u);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(kept->LockRect(0, &locked, nullptr, 0), D3D_OK) << "the managed texture survives";
  kept->UnlockRect(0);
  kept->Release();
}

// The budget is 1 << 20 = 1,048,576 bytes. The managed texture takes 480 * 480 * 4 = 921,600 bytes
// and the target needs 256 * 256 * 4 = 262,144, which together exceed the budget. Once the managed
// texture is released, the target fits.
TEST_F(FakeDirect3D9Test, DefaultPoolRunsOutOfMemoryUntilAManagedTextureGoes) {
  fake.videoMemoryBudget = 1 << 20;
  d3d9::IDirect3DTexture9* managed = texture(480, 480, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
  d3d9::IDirect3DTexture9* target = nullptr;
  EXPECT_EQ(device->CreateTexture(256, 256, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                  D3DPOOL_DEFAULT, &target, nullptr),
            D3DERR_OUTOFVIDEOMEMORY);
  // A failed create leaves the output pointer null.
  EXPECT_EQ(target, nullptr);
  managed->Release();
  EXPECT_EQ(device->CreateTexture(256, 256, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                  D3DPOOL_DEFAULT, &target, nullptr),
            D3D_OK);
  ASSERT_NE(target, nullptr);
  target->Release();
}

// Seven rule breaks are counted, in order. They are: locking a render target; locking a
// non-lockable back buffer; reading render-target data into a non-system-memory surface; a
// viewport reaching x = 74 on a 64-wide target; EndScene outside a scene; a nested BeginScene; and
// Present inside a scene.
TEST_F(FakeDirect3D9Test, BrokenRulesAreRefusedAndCounted) {
  D3DLOCKED_RECT locked{};
  d3d9::IDirect3DTexture9* target =
      texture(64, 64, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, 1, D3DUSAGE_RENDERTARGET);
  EXPECT_LT(target->LockRect(0, &locked, nullptr, 0), 0);
  d3d9::IDirect3DSurface9* backBuffer = nullptr;
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  EXPECT_LT(backBuffer->LockRect(&locked, nullptr, 0), 0);
  d3d9::IDirect3DTexture9* copy = texture(64, 48, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED);
  d3d9::IDirect3DSurface9* level = nullptr;
  copy->GetSurfaceLevel(0, &level);
  EXPECT_LT(device->GetRenderTargetData(backBuffer, level), 0) << "not system memory";
  // Direct3D 9 takes a viewport beyond the target and a Present inside a scene, as the
  // runtime does; they are counted all the same.
  d3d9::D3DVIEWPORT9 outside{10, 0, 64, 48, 0, 1};
  EXPECT_EQ(device->SetViewport(&outside), D3D_OK);
  EXPECT_LT(device->EndScene(), 0);
  EXPECT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_LT(device->BeginScene(), 0);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(device->EndScene(), D3D_OK);
  EXPECT_EQ(fake.violations().size(), 7u);
  level->Release();
  copy->Release();
  backBuffer->Release();
  target->Release();
}

TEST_F(FakeDirect3D9Test, ScriptsFailTheNthCallAndSequenceTheCooperativeLevel) {
  // Calls are numbered from 1, so the second BeginScene fails and the first and third succeed.
  fake.failCall("BeginScene", 2, D3DERR_INVALIDCALL);
  // TestCooperativeLevel takes these values one per call. The last one keeps being returned until
  // a Reset succeeds.
  fake.cooperativeLevels = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
  EXPECT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_EQ(device->EndScene(), D3D_OK);
  EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_EQ(device->EndScene(), D3D_OK);
  // The count includes the call that was made to fail.
  EXPECT_EQ(fake.countOf("BeginScene"), 3);
  // A lost device refuses Reset and Present; one that is not reset yet refuses Present
  // and keeps saying so until a Reset succeeds.
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Reset(&pp), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device->Reset(&pp), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// The projection scales x by 2/64 and y by 2/48, so x in [-32, 32] and y in [-24, 24] fill the
// target. The vertex (-32, 24) maps to pixel (0, 0) and (32, -24) to pixel (64, 48). Pixel y grows
// downward while the vertex y grows upward.
TEST_F(FakeDirect3D9Test, DrawsKeepTheirStateAndMapVerticesToPixels) {
  // A 64 x 48 view of the target, y up, centred: the orthographic projection of a game
  // screen of that size.
  D3DMATRIX projection{};
  projection.m[0][0] = 2.0f / 64;
  projection.m[1][1] = 2.0f / 48;
  projection.m[2][2] = 1;
  projection.m[3][3] = 1;
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetFVF(D3DFVF_XYZ);
  const float corners[] = {-32, 24, 0, 32, -24, 0};
  device->BeginScene();
  // One line-list primitive uses two vertices. The stride is 12 bytes, which is three floats per
  // D3DFVF_XYZ vertex.
  device->DrawPrimitiveUP(D3DPT_LINELIST, 1, corners, 12);
  device->EndScene();
  ASSERT_EQ(fake.draws().size(), 1u);
  const test::FakeD3DDraw& draw = fake.draws()[0];
  EXPECT_EQ(draw.vertexCount(), 2);
  float x = 0, y = 0;
  draw.pixel(0, &x, &y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  draw.pixel(1, &x, &y);
  EXPECT_FLOAT_EQ(x, 64);
  EXPECT_FLOAT_EQ(y, 48);
}

// The Direct3D 8 entry point uses the same core as Direct3D 9. It is found under an upper-case
// module name and rejects the Direct3D 9 SDK version. When a lockable back buffer is requested,
// the back buffer can be read after a Clear.
TEST(FakeDirect3D8Test, TheSecondFaceSharesTheCoreAndItsRules) {
  test::FakeDirect3D fake;
  auto create = reinterpret_cast<d3d8::Direct3DCreate8Function>(
      platform::moduleSymbol(platform::loadModule("D3D8.DLL"), "Direct3DCreate8"));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create(d3d9::D3D_SDK_VERSION), nullptr) << "the wrong SDK version";
  d3d8::IDirect3D8* d3d = create(d3d8::D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  d3d8::D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = 32;
  pp.BackBufferHeight = 32;
  pp.BackBufferFormat = D3DFMT_R5G6B5;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  d3d8::IDirect3DDevice8* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                              &pp, &device),
            D3D_OK);
  EXPECT_EQ(fake.deviceVersion(), 8);
  EXPECT_EQ(fake.backBufferFormat(), D3DFMT_R5G6B5);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0);
  d3d8::IDirect3DSurface8* backBuffer = nullptr;
  ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK)
      << "a lockable back buffer was asked for";
  // Clearing to 0xFFFFFFFF on an R5G6B5 target turns every bit of the 16-bit pixel on.
  EXPECT_EQ(*static_cast<uint16_t*>(locked.pBits), 0xFFFF);
  backBuffer->UnlockRect();
  // The live back-buffer reference still counts as the one violation checked below. Direct3D 8
  // answers it with a different error from Direct3D 9.
  EXPECT_EQ(device->Reset(&pp), D3DERR_DEVICELOST) << "Direct3D 8's answer to a live reference";
  backBuffer->Release();
  EXPECT_EQ(device->Reset(&pp), D3D_OK);
  EXPECT_EQ(fake.violations().size(), 1u);
  device->Release();
  d3d->Release();
  EXPECT_EQ(fake.liveObjects(), 0);
}

}  // namespace
