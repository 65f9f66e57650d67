/*
 * Fakes the Direct3D 8 and 9 runtimes so that the rendering back ends can be tested without a GPU.
 * The constructor registers modules whose Direct3DCreate8 and Direct3DCreate9 entry points reach
 * one Core through ActiveCore. Every object the fake hands out holds that core: it logs each call
 * through Core::enter, where a scripted answer can replace the method, and records each broken
 * runtime rule as a violation. Each version's interface is a "face" that inherits an Unused layer
 * for methods the back ends never call, plus a version-neutral object holding the logic, so both
 * versions share one rule set. Draws are stored as snapshots of the device state, while Clear and
 * GetRenderTargetData move real bytes that tests read back.
 */
#include "tests/support/FakeDirect3D.h"

#include "platform/PlatformDirect3D8.h"
#include "platform/PlatformDirect3D9.h"
#include "platform/PlatformModules.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <type_traits>

namespace test {

using namespace d3d;

namespace {

// Only one fake lives at a time; the runtimes' entry points reach it here.
FakeDirect3D::Core* ActiveCore = nullptr;


// An unset transform reads as this matrix.
D3DMATRIX identity() {
  D3DMATRIX m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
  return m;
}

// An empty pack ends the recursion.
void appendArgs(std::ostringstream&) {}
// Joins values with single spaces: pointers print as "object" or "null", bools as 0 or 1, and
// anything else as streamed. A string literal binds as an array rather than a pointer, so it
// prints as text; args("texture", 2u, 0u) gives "texture 2 0".
template <class T, class... Rest>
void appendArgs(std::ostringstream& out, const T& first, const Rest&... rest) {
  // A space goes in only once something has been written, so there is none before the first value.
  if (out.tellp() > 0) out << ' ';
  if constexpr (std::is_pointer_v<T>)
    out << (first ? "object" : "null");
  else if constexpr (std::is_same_v<T, bool>)
    out << (first ? 1 : 0);
  else
    out << first;
  appendArgs(out, rest...);
}
template <class... T>
std::string args(const T&... values) {
  std::ostringstream out;
  appendArgs(out, values...);
  return out.str();
}

// A colour of the runtime (alpha, red, green, blue from the high byte down) as stored in
// a pixel of the format.
uint32_t packColour(D3DCOLOR colour, D3DFORMAT format) {
  // Splits the runtime's colour into its four channels.
  uint32_t a = colour >> 24, r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  switch (format) {
    // Keeps the top 5, 6 and 5 bits: red 255 becomes 31 << 11, that is 0xF800, and green 128
    // becomes 32 << 5.
    case D3DFMT_R5G6B5: return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case D3DFMT_X1R5G5B5: return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    // Only alpha's top bit survives, so alpha 128 or more sets bit 15.
    case D3DFMT_A1R5G5B5: return (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case D3DFMT_A4R4G4B4: return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
    // Packed formats drop alpha; every other format keeps the colour unchanged.
    case D3DFMT_R8G8B8: return colour & 0xFFFFFF;
    default: return colour;
  }
}

// What the runtime starts a device with, and what Reset restores.
DWORD defaultRenderState(DWORD state, bool autoDepth) {
  // A render state that has not been set since creation or the last Reset reads through this
  // switch.
  switch (state) {
    case D3DRS_ZENABLE: return autoDepth ? 1 : 0;
    case D3DRS_ZWRITEENABLE: return 1;
    case D3DRS_SRCBLEND: return D3DBLEND_ONE;
    case D3DRS_DESTBLEND: return 1;
    case D3DRS_CULLMODE: return D3DCULL_CCW;
    case D3DRS_LIGHTING: return 1;
    case D3DRS_COLORVERTEX: return 1;
    default: return 0;
  }
}

// An unset stage reads as the following: stage 0 modulates colour and takes alpha from argument 1,
// later stages are disabled, and each stage reads its own texture coordinate set.
DWORD defaultStageState(DWORD stage, DWORD state) {
  switch (state) {
    case D3DTSS_COLOROP: return stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    case D3DTSS_ALPHAOP: return stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    case D3DTSS_COLORARG1:
    case D3DTSS_ALPHAARG1: return D3DTA_TEXTURE;
    case D3DTSS_ALPHAARG2: return D3DTA_CURRENT;
    case D3DTSS_TEXCOORDINDEX: return stage;
    case D3DTSS_MAGFILTER:
    case D3DTSS_MINFILTER: return D3DTEXF_POINT;
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV: return D3DTADDRESS_WRAP;
    default: return 0;
  }
}

// Gives how many vertices a primitive count uses: 2 strip triangles use 4 vertices and 2 list
// triangles use 6. Any other type gives 0, so its draws copy no vertex bytes.
UINT verticesOf(D3DPRIMITIVETYPE type, UINT primitives) {
  switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return 2 * primitives;
    case D3DPT_TRIANGLELIST: return 3 * primitives;
    case D3DPT_TRIANGLESTRIP: return primitives + 2;
  }
  return 0;
}

}  // namespace

// A surface description of either version (a member of the surfaces and textures below).
struct SurfaceDesc {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  DWORD Usage;
  D3DPOOL Pool;
  // Width and Height are in pixels.
  UINT Width, Height;
};

namespace {

// The Direct3D 9 layout, with no multisampling and quality 0.
void describe(const SurfaceDesc& desc, d3d9::D3DSURFACE_DESC* out) {
  *out = {desc.Format, desc.Type, desc.Usage, desc.Pool, D3DMULTISAMPLE_NONE, 0, desc.Width,
          desc.Height};
}
// Direct3D 8 has a Size field, computed here without pitch padding: a 64 × 32 R5G6B5 surface
// reports 4096 bytes.
void describe(const SurfaceDesc& desc, d3d8::D3DSURFACE_DESC* out) {
  *out = {desc.Format, desc.Type,  desc.Usage, desc.Pool, desc.Width * desc.Height *
          UINT(fakeD3DBytesPerPixel(desc.Format)), D3DMULTISAMPLE_NONE, desc.Width, desc.Height};
}

// Only the device type and the four fields copied from FakeD3DCaps are set; every other caps field
// reads as zero.
template <class Caps>
void describe(const FakeD3DCaps& caps, Caps* out) {
  *out = {};
  out->DeviceType = D3DDEVTYPE_HAL;
  out->TextureCaps = caps.TextureCaps;
  out->MaxTextureWidth = caps.MaxTextureWidth;
  out->MaxTextureHeight = caps.MaxTextureHeight;
  out->VertexProcessingCaps = caps.VertexProcessingCaps;
}

}  // namespace

// Returns 3 bytes per pixel for R8G8B8, 4 for the 32-bit colour and depth formats, and 2 for
// anything else, D16 included.
int fakeD3DBytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_D24X8:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X4S4: return 4;
    default: return 2;
  }
}

// Rounds the row up to 16 bytes and adds 16 more, so the pitch always exceeds the row: 100 R5G6B5
// pixels take 200 bytes, giving a pitch of 224. Code that assumes pitch equals width × bytes per
// pixel reads the wrong pixels.
int fakeD3DPitch(int rowBytes) { return (rowBytes + 15) / 16 * 16 + 16; }

FakeD3DAdapter::FakeD3DAdapter()
    : textureFormats{D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5,
                     D3DFMT_A4R4G4B4, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8},
      renderTargetFormats{D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8},
      displayFormats{D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5},
      depthFormats{D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8} {}

// Finds where vertex i lands on screen. Pre-transformed XYZRHW vertices give x and y as stored.
// Other vertices pass through world, view and projection, are divided by w and then mapped into
// the viewport: clip (0, 0) in an 800 × 600 viewport at the origin lands at (400, 300), and ndcY =
// 1 lands on the top row.
void FakeD3DDraw::pixel(int i, float* x, float* y) const {
  // Vertex i starts i × stride bytes into the snapshot's copy; position is read as its first
  // floats.
  const float* v = reinterpret_cast<const float*>(vertices.data() + size_t(i) * stride);
  if (fvf & D3DFVF_XYZRHW) {
    *x = v[0];
    *y = v[1];
    return;
  }
  // A position gets w = 1 before the transforms.
  float point[4] = {v[0], v[1], v[2], 1};
  for (const D3DMATRIX* m : {&world, &view, &projection}) {
    float out[4] = {};
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) out[c] += point[r] * m->m[r][c];
    std::copy(out, out + 4, point);
  }
  float ndcX = point[0] / point[3], ndcY = point[1] / point[3];
  *x = float(viewport.X) + (ndcX + 1) * float(viewport.Width) / 2;
  *y = float(viewport.Y) + (1 - ndcY) * float(viewport.Height) / 2;
}

// ---- The core: calls, scripts, rules and objects ----

struct Level {
  // The pixel bytes of one surface or texture level.
  UINT width = 0, height = 0;
  int pitch = 0;
  std::vector<uint8_t> bytes;
  // Set between LockRect and UnlockRect, so a second lock or an extra unlock of the same level is
  // recorded as a violation.
  bool locked = false;
};

// Each side is clamped to at least 1, so deep mip levels never vanish: level 7 of a 256 × 64
// texture is 2 × 1. The bytes start zeroed and cover pitch × height.
Level makeLevel(D3DFORMAT format, UINT width, UINT height) {
  Level level;
  level.width = std::max(1u, width);
  level.height = std::max(1u, height);
  level.pitch = fakeD3DPitch(int(level.width) * fakeD3DBytesPerPixel(format));
  level.bytes.assign(size_t(level.pitch) * level.height, 0);
  return level;
}

struct Object;
struct SurfaceObject;
struct DeviceObject;

// The state every fake object shares: the call log, scripted answers, recorded violations and the
// objects still alive.
struct FakeDirect3D::Core {
  std::vector<FakeD3DCall> calls;
  // One snapshot per accepted draw, in call order.
  std::vector<FakeD3DDraw> draws;
  std::vector<std::string> violations;
  // Counts every call of a method, including those answered by a script, so the scripts' call
  // numbers match the log.
  std::map<std::string, int> callCounts;
  // Scripted answers, keyed by method and then by the call's number for that method.
  std::map<std::string, std::map<int, HRESULT>> failures;
  // A steady answer for a method wins over its numbered failures.
  std::map<std::string, HRESULT> steadyAnswers;
  // Objects that makeLive created and that destroy or the fake's destructor delete. Level surfaces
  // and the device's own surfaces are never in this list.
  std::vector<Object*> live;
  // The most recently created device; its destructor sets this back to null.
  DeviceObject* device = nullptr;
  // The Direct3D 8 pixel shader handles that are still valid, counted by liveObjects.
  std::set<DWORD> shaderHandles;
  DWORD nextShaderHandle = 1;
  // The modules registered as "d3d9.dll" and "d3d8.dll", each holding one create entry point.
  platform::Module module9, module8;
  // The owning FakeDirect3D, which supplies the adapter, the memory budget and the
  // cooperative-level script.
  FakeDirect3D* owner = nullptr;

  // Logs the call; a scripted failure answers instead of the method.
  std::optional<HRESULT> enter(const std::string& method, const std::string& arguments) {
    // The call is logged before any script is consulted, so a scripted failure still appears in
    // calls and counts. For example, failures["Present"][3] answers only the third Present call.
    calls.push_back({method, arguments});
    int nth = ++callCounts[method];
    if (auto steady = steadyAnswers.find(method); steady != steadyAnswers.end()) return steady->second;
    auto script = failures.find(method);
    if (script == failures.end()) return std::nullopt;
    auto failure = script->second.find(nth);
    if (failure == script->second.end()) return std::nullopt;
    return failure->second;
  }
  // Records the broken rule and answers the way the runtime refuses a call.
  HRESULT violate(const std::string& rule) {
    violations.push_back(rule);
    return D3DERR_INVALIDCALL;
  }
  // A breach the runtime lets pass: counted all the same, answered with success.
  HRESULT tolerate(const std::string& rule) {
    violations.push_back(rule);
    return D3D_OK;
  }
  void destroy(Object* object);
  uint64_t usedMemory() const;
};

struct Object {
  FakeDirect3D::Core* core;
  // A new object starts with one reference, its creator's.
  int refs = 1;
  bool ownedByParent = false;  // level surfaces and the device's own surfaces
  Object* parent = nullptr;    // a level surface keeps its texture alive
  explicit Object(FakeDirect3D::Core* core) : core(core) {}
  virtual ~Object() = default;
  // By default an object lives in system memory, so it counts toward no video memory; queries,
  // shaders, devices and Direct3D objects keep this default.
  virtual D3DPOOL pool() const { return D3DPOOL_SYSTEMMEM; }
  virtual uint64_t memory() const { return 0; }

  // Releasing an object with no references left is recorded and changes nothing. Otherwise the
  // count drops, an object reaching zero is destroyed unless its parent owns it, and the parent is
  // released too, because GetSurfaceLevel added one reference to both.
  ULONG release() {
    if (refs <= 0) {
      core->violate("Release of an object without references");
      return 0;
    }
    ULONG left = ULONG(--refs);
    // The parent is read before destroy, because destroy deletes this object.
    Object* holder = parent;
    // An object owned by its parent stays alive at zero references; the texture's surfaces vector
    // or the device's unique_ptr deletes it later.
    if (refs == 0 && !ownedByParent) core->destroy(this);
    if (holder) holder->release();
    return left;
  }
};

void FakeDirect3D::Core::destroy(Object* object) {
  // Removing an object that is not listed changes nothing, so only listed objects leave live.
  live.erase(std::remove(live.begin(), live.end(), object), live.end());
  delete object;
}

// Sums the memory of live objects outside system memory, managed and default pools alike. The
// device's back buffer and depth surface are not in live, so they never count.
uint64_t FakeDirect3D::Core::usedMemory() const {
  uint64_t used = 0;
  for (Object* object : live)
    if (object->pool() != D3DPOOL_SYSTEMMEM) used += object->memory();
  return used;
}

template <class T, class... A>
T* makeLive(FakeDirect3D::Core* core, A&&... arguments) {
  // The caller gets the creator's single reference; the core keeps only an unowned pointer for its
  // bookkeeping.
  T* object = new T(core, std::forward<A>(arguments)...);
  core->live.push_back(object);
  return object;
}

// ---- Methods the back ends never call ----

// Every runtime method the back ends leave alone answers as a refused call and is counted
// as a violation, so a test notices when the engine starts to call one.
template <class R>
R unusedMethod(const char* name) {
  // A violation is recorded only while a fake is active; the refusal is returned either way.
  if (ActiveCore) ActiveCore->violate(std::string("call of ") + name + ", never used");
  // HRESULT methods answer D3DERR_INVALIDCALL, other non-void methods answer a value-initialised
  // result, and void methods return nothing.
  if constexpr (std::is_same_v<R, HRESULT>) return D3DERR_INVALIDCALL;
  if constexpr (!std::is_void_v<R> && !std::is_same_v<R, HRESULT>) return R{};
}
// Defines an override that refuses the call and names the method in the violation.
#define FAKE_UNUSED(R, name, ...) \
  R name(__VA_ARGS__) override { return unusedMethod<R>(#name); }

// What a face leaves to this layer: the interface's methods the back ends never call.
template <class I>
struct Unused;

// The resource methods that surfaces, textures and vertex buffers of one version share.
#define FAKE_UNUSED_RESOURCE(Device)                                \
  FAKE_UNUSED(HRESULT, QueryInterface, REFIID, void**)              \
  FAKE_UNUSED(HRESULT, GetDevice, Device**)                         \
  FAKE_UNUSED(HRESULT, SetPrivateData, REFGUID, const void*, DWORD, DWORD) \
  FAKE_UNUSED(HRESULT, GetPrivateData, REFGUID, void*, DWORD*)      \
  FAKE_UNUSED(HRESULT, FreePrivateData, REFGUID)                    \
  FAKE_UNUSED(DWORD, SetPriority, DWORD)                            \
  FAKE_UNUSED(DWORD, GetPriority)                                   \
  FAKE_UNUSED(void, PreLoad)                                        \
  FAKE_UNUSED(D3DRESOURCETYPE, GetType)

// The surface methods the back ends leave alone; the surface face adds the rest.
template <>
struct Unused<d3d9::IDirect3DSurface9> : d3d9::IDirect3DSurface9 {
  FAKE_UNUSED_RESOURCE(d3d9::IDirect3DDevice9)
  FAKE_UNUSED(HRESULT, GetContainer, REFIID, void**)
  FAKE_UNUSED(HRESULT, GetDC, HDC*)
  FAKE_UNUSED(HRESULT, ReleaseDC, HDC)
};
// Direct3D 8 surfaces list their unused methods one by one instead of using the shared resource
// set.
template <>
struct Unused<d3d8::IDirect3DSurface8> : d3d8::IDirect3DSurface8 {
  FAKE_UNUSED(HRESULT, QueryInterface, REFIID, void**)
  FAKE_UNUSED(HRESULT, GetDevice, d3d8::IDirect3DDevice8**)
  FAKE_UNUSED(HRESULT, SetPrivateData, REFGUID, const void*, DWORD, DWORD)
  FAKE_UNUSED(HRESULT, GetPrivateData, REFGUID, void*, DWORD*)
  FAKE_UNUSED(HRESULT, FreePrivateData, REFGUID)
  FAKE_UNUSED(HRESULT, GetContainer, REFIID, void**)
};
template <>
struct Unused<d3d9::IDirect3DTexture9> : d3d9::IDirect3DTexture9 {
  FAKE_UNUSED_RESOURCE(d3d9::IDirect3DDevice9)
  FAKE_UNUSED(DWORD, SetLOD, DWORD)
  FAKE_UNUSED(DWORD, GetLOD)
  FAKE_UNUSED(DWORD, GetLevelCount)
  FAKE_UNUSED(HRESULT, SetAutoGenFilterType, D3DTEXTUREFILTERTYPE)
  FAKE_UNUSED(D3DTEXTUREFILTERTYPE, GetAutoGenFilterType)
  FAKE_UNUSED(void, GenerateMipSubLevels)
  FAKE_UNUSED(HRESULT, AddDirtyRect, const RECT*)
};
template <>
struct Unused<d3d8::IDirect3DTexture8> : d3d8::IDirect3DTexture8 {
  FAKE_UNUSED_RESOURCE(d3d8::IDirect3DDevice8)
  FAKE_UNUSED(DWORD, SetLOD, DWORD)
  FAKE_UNUSED(DWORD, GetLOD)
  FAKE_UNUSED(DWORD, GetLevelCount)
  FAKE_UNUSED(HRESULT, AddDirtyRect, const RECT*)
};
template <>
struct Unused<d3d9::IDirect3DVertexBuffer9> : d3d9::IDirect3DVertexBuffer9 {
  FAKE_UNUSED_RESOURCE(d3d9::IDirect3DDevice9)
  FAKE_UNUSED(HRESULT, GetDesc, D3DVERTEXBUFFER_DESC*)
};
template <>
struct Unused<d3d8::IDirect3DVertexBuffer8> : d3d8::IDirect3DVertexBuffer8 {
  FAKE_UNUSED_RESOURCE(d3d8::IDirect3DDevice8)
  FAKE_UNUSED(HRESULT, GetDesc, D3DVERTEXBUFFER_DESC*)
};
template <>
struct Unused<d3d9::IDirect3DQuery9> : d3d9::IDirect3DQuery9 {
  FAKE_UNUSED(HRESULT, QueryInterface, REFIID, void**)
  FAKE_UNUSED(HRESULT, GetDevice, d3d9::IDirect3DDevice9**)
  FAKE_UNUSED(d3d9::D3DQUERYTYPE, GetType)
  FAKE_UNUSED(DWORD, GetDataSize)
};
template <>
struct Unused<d3d9::IDirect3DPixelShader9> : d3d9::IDirect3DPixelShader9 {
  FAKE_UNUSED(HRESULT, QueryInterface, REFIID, void**)
  FAKE_UNUSED(HRESULT, GetDevice, d3d9::IDirect3DDevice9**)
  FAKE_UNUSED(HRESULT, GetFunction, void*, UINT*)
};

// The Direct3D object's unused methods; Direct3DFace implements the ones the back ends call.
template <>
struct Unused<d3d9::IDirect3D9> : d3d9::IDirect3D9 {
  FAKE_UNUSED(HRESULT, QueryInterface, REFIID, void**)
  FAKE_UNUSED(HRESULT, RegisterSoftwareDevice, void*)
  FAKE_UNUSED(UINT, GetAdapterCount)
  FAKE_UNUSED(UINT, GetAdapterModeCount, UINT, D3DFORMAT)
  FAKE_UNUSED(HRESULT, EnumAdapterModes, UINT, D3DFORMAT, UINT, D3DDISPLAYMODE*)
  FAKE_UNUSED(HRESULT, CheckDeviceType, UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, BOOL)
  FAKE_UNUSED(HRESULT, CheckDeviceMultiSampleType, UINT, D3DDEVTYPE, D3DFORMAT, BOOL,
              D3DMULTISAMPLE_TYPE, DWORD*)
  FAKE_UNUSED(HRESULT, CheckDeviceFormatConversion, UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT)
  FAKE_UNUSED(HMONITOR, GetAdapterMonitor, UINT)
};
template <>
struct Unused<d3d8::IDirect3D8> : d3d8::IDirect3D8 {
  FAKE_UNUSED(HRESULT, QueryInterface, REFIID, void**)
  FAKE_UNUSED(HRESULT, RegisterSoftwareDevice, void*)
  FAKE_UNUSED(UINT, GetAdapterCount)
  FAKE_UNUSED(UINT, GetAdapterModeCount, UINT)
  FAKE_UNUSED(HRESULT, EnumAdapterModes, UINT, UINT, D3DDISPLAYMODE*)
  FAKE_UNUSED(HRESULT, CheckDeviceType, UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, BOOL)
  FAKE_UNUSED(HRESULT, CheckDeviceMultiSampleType, UINT, D3DDEVTYPE, D3DFORMAT, BOOL,
              D3DMULTISAMPLE_TYPE)
  FAKE_UNUSED(HMONITOR, GetAdapterMonitor, UINT)
};

// The aliases let the long list name the Direct3D 9 types briefly; Device9 and DeviceCommon
// implement every method not listed here.
template <>
struct Unused<d3d9::IDirect3DDevice9> : d3d9::IDirect3DDevice9 {
  using IDirect3DSurface9 = d3d9::IDirect3DSurface9;
  using IDirect3DBaseTexture9 = d3d9::IDirect3DBaseTexture9;
  using IDirect3DVertexBuffer9 = d3d9::IDirect3DVertexBuffer9;
  FAKE_UNUSED(HRESULT, QueryInterface, REFIID, void**)
  FAKE_UNUSED(HRESULT, EvictManagedResources)
  FAKE_UNUSED(HRESULT, GetDirect3D, d3d9::IDirect3D9**)
  FAKE_UNUSED(HRESULT, GetDisplayMode, UINT, D3DDISPLAYMODE*)
  FAKE_UNUSED(HRESULT, SetCursorProperties, UINT, UINT, IDirect3DSurface9*)
  FAKE_UNUSED(void, SetCursorPosition, int, int, DWORD)
  FAKE_UNUSED(BOOL, ShowCursor, BOOL)
  FAKE_UNUSED(HRESULT, CreateAdditionalSwapChain, d3d9::D3DPRESENT_PARAMETERS*,
              d3d9::IDirect3DSwapChain9**)
  FAKE_UNUSED(HRESULT, GetSwapChain, UINT, d3d9::IDirect3DSwapChain9**)
  FAKE_UNUSED(UINT, GetNumberOfSwapChains)
  FAKE_UNUSED(HRESULT, GetRasterStatus, UINT, D3DRASTER_STATUS*)
  FAKE_UNUSED(HRESULT, SetDialogBoxMode, BOOL)
  FAKE_UNUSED(void, SetGammaRamp, UINT, DWORD, const D3DGAMMARAMP*)
  FAKE_UNUSED(void, GetGammaRamp, UINT, D3DGAMMARAMP*)
  FAKE_UNUSED(HRESULT, CreateVolumeTexture, UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
              d3d9::IDirect3DVolumeTexture9**, d3d9::SharedHandle*)
  FAKE_UNUSED(HRESULT, CreateCubeTexture, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
              d3d9::IDirect3DCubeTexture9**, d3d9::SharedHandle*)
  FAKE_UNUSED(HRESULT, CreateIndexBuffer, UINT, DWORD, D3DFORMAT, D3DPOOL,
              d3d9::IDirect3DIndexBuffer9**, d3d9::SharedHandle*)
  FAKE_UNUSED(HRESULT, CreateRenderTarget, UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD,
              BOOL, IDirect3DSurface9**, d3d9::SharedHandle*)
  FAKE_UNUSED(HRESULT, UpdateSurface, IDirect3DSurface9*, const RECT*, IDirect3DSurface9*,
              const POINT*)
  FAKE_UNUSED(HRESULT, UpdateTexture, IDirect3DBaseTexture9*, IDirect3DBaseTexture9*)
  FAKE_UNUSED(HRESULT, GetFrontBufferData, UINT, IDirect3DSurface9*)
  FAKE_UNUSED(HRESULT, StretchRect, IDirect3DSurface9*, const RECT*, IDirect3DSurface9*,
              const RECT*, D3DTEXTUREFILTERTYPE)
  FAKE_UNUSED(HRESULT, ColorFill, IDirect3DSurface9*, const RECT*, D3DCOLOR)
  FAKE_UNUSED(HRESULT, CreateOffscreenPlainSurface, UINT, UINT, D3DFORMAT, D3DPOOL,
              IDirect3DSurface9**, d3d9::SharedHandle*)
  FAKE_UNUSED(HRESULT, GetRenderTarget, DWORD, IDirect3DSurface9**)
  FAKE_UNUSED(HRESULT, GetTransform, D3DTRANSFORMSTATETYPE, D3DMATRIX*)
  FAKE_UNUSED(HRESULT, MultiplyTransform, D3DTRANSFORMSTATETYPE, const D3DMATRIX*)
  FAKE_UNUSED(HRESULT, GetViewport, D3DVIEWPORT*)
  FAKE_UNUSED(HRESULT, GetMaterial, D3DMATERIAL*)
  FAKE_UNUSED(HRESULT, GetLight, DWORD, D3DLIGHT*)
  FAKE_UNUSED(HRESULT, GetLightEnable, DWORD, BOOL*)
  FAKE_UNUSED(HRESULT, SetClipPlane, DWORD, const float*)
  FAKE_UNUSED(HRESULT, GetClipPlane, DWORD, float*)
  FAKE_UNUSED(HRESULT, GetRenderState, D3DRENDERSTATETYPE, DWORD*)
  FAKE_UNUSED(HRESULT, CreateStateBlock, D3DSTATEBLOCKTYPE, d3d9::IDirect3DStateBlock9**)
  FAKE_UNUSED(HRESULT, BeginStateBlock)
  FAKE_UNUSED(HRESULT, EndStateBlock, d3d9::IDirect3DStateBlock9**)
  FAKE_UNUSED(HRESULT, SetClipStatus, const D3DCLIPSTATUS*)
  FAKE_UNUSED(HRESULT, GetClipStatus, D3DCLIPSTATUS*)
  FAKE_UNUSED(HRESULT, GetTexture, DWORD, IDirect3DBaseTexture9**)
  FAKE_UNUSED(HRESULT, GetTextureStageState, DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*)
  FAKE_UNUSED(HRESULT, GetSamplerState, DWORD, D3DSAMPLERSTATETYPE, DWORD*)
  FAKE_UNUSED(HRESULT, ValidateDevice, DWORD*)
  FAKE_UNUSED(HRESULT, SetPaletteEntries, UINT, const PALETTEENTRY*)
  FAKE_UNUSED(HRESULT, GetPaletteEntries, UINT, PALETTEENTRY*)
  FAKE_UNUSED(HRESULT, SetCurrentTexturePalette, UINT)
  FAKE_UNUSED(HRESULT, GetCurrentTexturePalette, UINT*)
  FAKE_UNUSED(HRESULT, SetScissorRect, const RECT*)
  FAKE_UNUSED(HRESULT, GetScissorRect, RECT*)
  FAKE_UNUSED(HRESULT, SetSoftwareVertexProcessing, BOOL)
  FAKE_UNUSED(BOOL, GetSoftwareVertexProcessing)
  FAKE_UNUSED(HRESULT, SetNPatchMode, float)
  FAKE_UNUSED(float, GetNPatchMode)
  FAKE_UNUSED(HRESULT, DrawIndexedPrimitive, D3DPRIMITIVETYPE, int32_t, UINT, UINT, UINT, UINT)
  FAKE_UNUSED(HRESULT, DrawIndexedPrimitiveUP, D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*,
              D3DFORMAT, const void*, UINT)
  FAKE_UNUSED(HRESULT, ProcessVertices, UINT, UINT, UINT, IDirect3DVertexBuffer9*,
              d3d9::IDirect3DVertexDeclaration9*, DWORD)
  FAKE_UNUSED(HRESULT, CreateVertexDeclaration, const d3d9::D3DVERTEXELEMENT9*,
              d3d9::IDirect3DVertexDeclaration9**)
  FAKE_UNUSED(HRESULT, SetVertexDeclaration, d3d9::IDirect3DVertexDeclaration9*)
  FAKE_UNUSED(HRESULT, GetVertexDeclaration, d3d9::IDirect3DVertexDeclaration9**)
  FAKE_UNUSED(HRESULT, GetFVF, DWORD*)
  FAKE_UNUSED(HRESULT, CreateVertexShader, const DWORD*, d3d9::IDirect3DVertexShader9**)
  FAKE_UNUSED(HRESULT, SetVertexShader, d3d9::IDirect3DVertexShader9*)
  FAKE_UNUSED(HRESULT, GetVertexShader, d3d9::IDirect3DVertexShader9**)
  FAKE_UNUSED(HRESULT, SetVertexShaderConstantF, UINT, const float*, UINT)
  FAKE_UNUSED(HRESULT, GetVertexShaderConstantF, UINT, float*, UINT)
  FAKE_UNUSED(HRESULT, SetVertexShaderConstantI, UINT, const int32_t*, UINT)
  FAKE_UNUSED(HRESULT, GetVertexShaderConstantI, UINT, int32_t*, UINT)
  FAKE_UNUSED(HRESULT, SetVertexShaderConstantB, UINT, const BOOL*, UINT)
  FAKE_UNUSED(HRESULT, GetVertexShaderConstantB, UINT, BOOL*, UINT)
  FAKE_UNUSED(HRESULT, GetStreamSource, UINT, IDirect3DVertexBuffer9**, UINT*, UINT*)
  FAKE_UNUSED(HRESULT, SetStreamSourceFreq, UINT, UINT)
  FAKE_UNUSED(HRESULT, GetStreamSourceFreq, UINT, UINT*)
  FAKE_UNUSED(HRESULT, SetIndices, d3d9::IDirect3DIndexBuffer9*)
  FAKE_UNUSED(HRESULT, GetIndices, d3d9::IDirect3DIndexBuffer9**)
  FAKE_UNUSED(HRESULT, GetPixelShader, d3d9::IDirect3DPixelShader9**)
  FAKE_UNUSED(HRESULT, GetPixelShaderConstantF, UINT, float*, UINT)
  FAKE_UNUSED(HRESULT, SetPixelShaderConstantI, UINT, const int32_t*, UINT)
  FAKE_UNUSED(HRESULT, GetPixelShaderConstantI, UINT, int32_t*, UINT)
  FAKE_UNUSED(HRESULT, SetPixelShaderConstantB, UINT, const BOOL*, UINT)
  FAKE_UNUSED(HRESULT, GetPixelShaderConstantB, UINT, BOOL*, UINT)
  FAKE_UNUSED(HRESULT, DrawRectPatch, UINT, const float*, const D3DRECTPATCH_INFO*)
  FAKE_UNUSED(HRESULT, DrawTriPatch, UINT, const float*, const D3DTRIPATCH_INFO*)
  FAKE_UNUSED(HRESULT, DeletePatch, UINT)
};

template <>
struct Unused<d3d8::IDirect3DDevice8> : d3d8::IDirect3DDevice8 {
  using IDirect3DSurface8 = d3d8::IDirect3DSurface8;
  using IDirect3DBaseTexture8 = d3d8::IDirect3DBaseTexture8;
  using IDirect3DVertexBuffer8 = d3d8::IDirect3DVertexBuffer8;
  FAKE_UNUSED(HRESULT, QueryInterface, REFIID, void**)
  FAKE_UNUSED(HRESULT, ResourceManagerDiscardBytes, DWORD)
  FAKE_UNUSED(HRESULT, GetDirect3D, d3d8::IDirect3D8**)
  FAKE_UNUSED(HRESULT, GetDisplayMode, D3DDISPLAYMODE*)
  FAKE_UNUSED(HRESULT, SetCursorProperties, UINT, UINT, IDirect3DSurface8*)
  FAKE_UNUSED(void, SetCursorPosition, int, int, DWORD)
  FAKE_UNUSED(BOOL, ShowCursor, BOOL)
  FAKE_UNUSED(HRESULT, CreateAdditionalSwapChain, d3d8::D3DPRESENT_PARAMETERS*,
              d3d8::IDirect3DSwapChain8**)
  FAKE_UNUSED(HRESULT, GetRasterStatus, D3DRASTER_STATUS*)
  FAKE_UNUSED(void, SetGammaRamp, DWORD, const D3DGAMMARAMP*)
  FAKE_UNUSED(void, GetGammaRamp, D3DGAMMARAMP*)
  FAKE_UNUSED(HRESULT, CreateVolumeTexture, UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
              d3d8::IDirect3DVolumeTexture8**)
  FAKE_UNUSED(HRESULT, CreateCubeTexture, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
              d3d8::IDirect3DCubeTexture8**)
  FAKE_UNUSED(HRESULT, CreateIndexBuffer, UINT, DWORD, D3DFORMAT, D3DPOOL,
              d3d8::IDirect3DIndexBuffer8**)
  FAKE_UNUSED(HRESULT, CreateRenderTarget, UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, BOOL,
              IDirect3DSurface8**)
  FAKE_UNUSED(HRESULT, CreateImageSurface, UINT, UINT, D3DFORMAT, IDirect3DSurface8**)
  FAKE_UNUSED(HRESULT, CopyRects, IDirect3DSurface8*, const RECT*, UINT, IDirect3DSurface8*,
              const POINT*)
  FAKE_UNUSED(HRESULT, UpdateTexture, IDirect3DBaseTexture8*, IDirect3DBaseTexture8*)
  FAKE_UNUSED(HRESULT, GetFrontBuffer, IDirect3DSurface8*)
  FAKE_UNUSED(HRESULT, GetRenderTarget, IDirect3DSurface8**)
  FAKE_UNUSED(HRESULT, GetTransform, D3DTRANSFORMSTATETYPE, D3DMATRIX*)
  FAKE_UNUSED(HRESULT, MultiplyTransform, D3DTRANSFORMSTATETYPE, const D3DMATRIX*)
  FAKE_UNUSED(HRESULT, GetViewport, D3DVIEWPORT*)
  FAKE_UNUSED(HRESULT, GetMaterial, D3DMATERIAL*)
  FAKE_UNUSED(HRESULT, GetLight, DWORD, D3DLIGHT*)
  FAKE_UNUSED(HRESULT, GetLightEnable, DWORD, BOOL*)
  FAKE_UNUSED(HRESULT, SetClipPlane, DWORD, const float*)
  FAKE_UNUSED(HRESULT, GetClipPlane, DWORD, float*)
  FAKE_UNUSED(HRESULT, GetRenderState, D3DRENDERSTATETYPE, DWORD*)
  FAKE_UNUSED(HRESULT, BeginStateBlock)
  FAKE_UNUSED(HRESULT, EndStateBlock, DWORD*)
  FAKE_UNUSED(HRESULT, ApplyStateBlock, DWORD)
  FAKE_UNUSED(HRESULT, CaptureStateBlock, DWORD)
  FAKE_UNUSED(HRESULT, DeleteStateBlock, DWORD)
  FAKE_UNUSED(HRESULT, CreateStateBlock, D3DSTATEBLOCKTYPE, DWORD*)
  FAKE_UNUSED(HRESULT, SetClipStatus, const D3DCLIPSTATUS*)
  FAKE_UNUSED(HRESULT, GetClipStatus, D3DCLIPSTATUS*)
  FAKE_UNUSED(HRESULT, GetTexture, DWORD, IDirect3DBaseTexture8**)
  FAKE_UNUSED(HRESULT, GetTextureStageState, DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*)
  FAKE_UNUSED(HRESULT, ValidateDevice, DWORD*)
  FAKE_UNUSED(HRESULT, GetInfo, DWORD, void*, DWORD)
  FAKE_UNUSED(HRESULT, SetPaletteEntries, UINT, const PALETTEENTRY*)
  FAKE_UNUSED(HRESULT, GetPaletteEntries, UINT, PALETTEENTRY*)
  FAKE_UNUSED(HRESULT, SetCurrentTexturePalette, UINT)
  FAKE_UNUSED(HRESULT, GetCurrentTexturePalette, UINT*)
  FAKE_UNUSED(HRESULT, DrawIndexedPrimitive, D3DPRIMITIVETYPE, UINT, UINT, UINT, UINT)
  FAKE_UNUSED(HRESULT, DrawIndexedPrimitiveUP, D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*,
              D3DFORMAT, const void*, UINT)
  FAKE_UNUSED(HRESULT, ProcessVertices, UINT, UINT, UINT, IDirect3DVertexBuffer8*, DWORD)
  FAKE_UNUSED(HRESULT, CreateVertexShader, const DWORD*, const DWORD*, DWORD*, DWORD)
  FAKE_UNUSED(HRESULT, GetVertexShader, DWORD*)
  FAKE_UNUSED(HRESULT, DeleteVertexShader, DWORD)
  FAKE_UNUSED(HRESULT, SetVertexShaderConstant, DWORD, const void*, DWORD)
  FAKE_UNUSED(HRESULT, GetVertexShaderConstant, DWORD, void*, DWORD)
  FAKE_UNUSED(HRESULT, GetVertexShaderDeclaration, DWORD, void*, DWORD*)
  FAKE_UNUSED(HRESULT, GetVertexShaderFunction, DWORD, void*, DWORD*)
  FAKE_UNUSED(HRESULT, GetStreamSource, UINT, IDirect3DVertexBuffer8**, UINT*)
  FAKE_UNUSED(HRESULT, SetIndices, d3d8::IDirect3DIndexBuffer8*, UINT)
  FAKE_UNUSED(HRESULT, GetIndices, d3d8::IDirect3DIndexBuffer8**, UINT*)
  FAKE_UNUSED(HRESULT, GetPixelShader, DWORD*)
  FAKE_UNUSED(HRESULT, SetPixelShaderConstant, DWORD, const void*, DWORD)
  FAKE_UNUSED(HRESULT, GetPixelShaderConstant, DWORD, void*, DWORD)
  FAKE_UNUSED(HRESULT, GetPixelShaderFunction, DWORD, void*, DWORD*)
  FAKE_UNUSED(HRESULT, DrawRectPatch, UINT, const float*, const D3DRECTPATCH_INFO*)
  FAKE_UNUSED(HRESULT, DrawTriPatch, UINT, const float*, const D3DTRIPATCH_INFO*)
  FAKE_UNUSED(HRESULT, DeletePatch, UINT)
};

// ---- Surfaces, textures, vertex buffers ----

struct SurfaceObject : Object {
  // The surface's format, pool, usage and size as reported by GetDesc.
  SurfaceDesc desc{};
  Level own;
  // Points at own, or at a texture's level, so locks and clears work on the very bytes the texture
  // holds.
  Level* level = &own;
  // False for back buffers except a lockable Direct3D 8 one, and for levels of default-pool
  // textures.
  bool lockable = true;

  // A texture passes its level to share; any other surface gets bytes of its own.
  SurfaceObject(FakeDirect3D::Core* core, SurfaceDesc description, Level* shared)
      : Object(core), desc(description) {
    if (shared)
      level = shared;
    else
      own = makeLevel(desc.Format, desc.Width, desc.Height);
  }
  D3DPOOL pool() const override { return desc.Pool; }
  // A texture level's memory is the texture's.
  uint64_t memory() const override { return parent ? 0 : level->bytes.size(); }

  // The call is logged and any script is applied first, then the lockability rule is checked, then
  // the level is locked.
  HRESULT lockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (auto result = core->enter("LockRect", args("surface", flags))) return *result;
    if (!lockable) return core->violate("lock of an unlockable back buffer");
    return lockLevel(core, *level, desc.Format, locked, rect);
  }
  HRESULT unlockRect() {
    if (auto result = core->enter("UnlockRect", "surface")) return *result;
    return unlockLevel(core, *level);
  }

  // Only one lock per level at a time. pBits points at the rectangle's top-left: left 4, top 2
  // with a pitch of 224 in R5G6B5 gives 2 × 224 + 4 × 2 = 456 bytes in. The rectangle's right and
  // bottom and the flags have no effect.
  static HRESULT lockLevel(FakeDirect3D::Core* core, Level& level, D3DFORMAT format,
                           D3DLOCKED_RECT* locked, const RECT* rect) {
    if (level.locked) return core->violate("lock of a locked level");
    level.locked = true;
    locked->Pitch = level.pitch;
    size_t at = rect ? size_t(rect->top) * level.pitch +
                           size_t(rect->left) * fakeD3DBytesPerPixel(format)
                     : 0;
    locked->pBits = level.bytes.data() + at;
    return D3D_OK;
  }
  // An unlock without a lock is recorded and refused.
  static HRESULT unlockLevel(FakeDirect3D::Core* core, Level& level) {
    if (!level.locked) return core->violate("unlock of a level that is not locked");
    level.locked = false;
    return D3D_OK;
  }
};

// The surface description of a surface's or texture's version.
template <class I>
using DescOf = std::conditional_t<std::is_same_v<I, d3d9::IDirect3DSurface9> ||
                                      std::is_same_v<I, d3d9::IDirect3DTexture9>,
                                  d3d9::D3DSURFACE_DESC, d3d8::D3DSURFACE_DESC>;

// A surface face joins the version's interface, through Unused, with the shared SurfaceObject that
// holds the state and rules.
template <class I>
struct SurfaceFace final : Unused<I>, SurfaceObject {
  using SurfaceObject::SurfaceObject;
  // AddRef adds to the surface's own count only.
  ULONG AddRef() override { return ULONG(++refs); }
  ULONG Release() override { return release(); }
  // The call is logged and any script is applied before the description is filled in.
  HRESULT GetDesc(DescOf<I>* out) override {
    if (auto result = core->enter("GetDesc", "")) return *result;
    describe(desc, out);
    return D3D_OK;
  }
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override {
    return lockRect(locked, rect, flags);
  }
  HRESULT UnlockRect() override { return unlockRect(); }
};

// A texture owns the bytes of every level; level surfaces are created only when first asked for.
struct TextureObject : Object {
  SurfaceDesc desc{};
  std::vector<Level> levels;
  std::vector<std::unique_ptr<SurfaceObject>> surfaces;

  TextureObject(FakeDirect3D::Core* core, SurfaceDesc description, UINT levelCount)
      : Object(core), desc(description) {
    // Each level halves both sides: a 256 × 64 texture with 3 levels has levels of 256 × 64, 128 ×
    // 32 and 64 × 16.
    for (UINT i = 0; i < levelCount; ++i)
      levels.push_back(makeLevel(desc.Format, desc.Width >> i, desc.Height >> i));
    // An empty slot means no surface has yet been requested for that level.
    surfaces.resize(levelCount);
  }
  D3DPOOL pool() const override { return desc.Pool; }
  // Counts the padded bytes of all levels, pitch included.
  uint64_t memory() const override {
    uint64_t total = 0;
    for (const Level& level : levels) total += level.bytes.size();
    return total;
  }
  // Copies the texture's description with the size of one level. Because GetSurfaceLevel calls
  // this too, each GetSurfaceLevel also appears in the log as a GetLevelDesc and counts toward
  // that method's scripts.
  HRESULT levelDesc(UINT level, SurfaceDesc* out) {
    if (auto result = core->enter("GetLevelDesc", args(level))) return *result;
    if (level >= levels.size()) return D3DERR_INVALIDCALL;
    *out = desc;
    out->Width = levels[level].width;
    out->Height = levels[level].height;
    return D3D_OK;
  }
  // A default-pool texture may be locked only when created with D3DUSAGE_DYNAMIC.
  HRESULT lockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (auto result = core->enter("LockRect", args("texture", level, flags))) return *result;
    if (level >= levels.size()) return D3DERR_INVALIDCALL;
    if (desc.Pool == D3DPOOL_DEFAULT && !(desc.Usage & D3DUSAGE_DYNAMIC))
      return core->violate("lock of a default-pool texture");
    return SurfaceObject::lockLevel(core, levels[level], desc.Format, locked, rect);
  }
  HRESULT unlockRect(UINT level) {
    if (auto result = core->enter("UnlockRect", args("texture", level))) return *result;
    if (level >= levels.size()) return D3DERR_INVALIDCALL;
    return SurfaceObject::unlockLevel(core, levels[level]);
  }
};

template <class I, class ISurface>
struct TextureFace final : Unused<I>, TextureObject {
  using TextureObject::TextureObject;
  ULONG AddRef() override { return ULONG(++refs); }
  ULONG Release() override { return release(); }
  // The version's description is filled in only when the generic lookup succeeds.
  HRESULT GetLevelDesc(UINT level, DescOf<I>* out) override {
    SurfaceDesc generic{};
    HRESULT result = levelDesc(level, &generic);
    if (!failed(result)) describe(generic, out);
    return result;
  }
  // The first request creates a surface that shares the level's bytes, belongs to the texture and
  // starts with no references. Each call then adds one reference to the surface and one to the
  // texture, so a held level surface keeps its texture alive. For example: GetSurfaceLevel,
  // texture Release, surface Release takes the texture's count from 1 to 2, to 1, to 0.
  HRESULT GetSurfaceLevel(UINT level, ISurface** out) override {
    if (auto result = core->enter("GetSurfaceLevel", args(level))) return *result;
    if (level >= levels.size()) return D3DERR_INVALIDCALL;
    if (!surfaces[level]) {
      SurfaceDesc surfaceDesc{};
      levelDesc(level, &surfaceDesc);
      auto* surface = new SurfaceFace<ISurface>(core, surfaceDesc, &levels[level]);
      surface->ownedByParent = true;
      surface->parent = this;
      surface->refs = 0;
      // Levels of default-pool textures are unlockable, like the back buffer.
      surface->lockable = desc.Pool != D3DPOOL_DEFAULT;
      surfaces[level].reset(surface);
    }
    ++surfaces[level]->refs;
    ++refs;
    *out = static_cast<SurfaceFace<ISurface>*>(surfaces[level].get());
    return D3D_OK;
  }
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override {
    return lockRect(level, locked, rect, flags);
  }
  HRESULT UnlockRect(UINT level) override { return unlockRect(level); }
};

// A vertex buffer's bytes, whose pool decides whether they count toward video memory.
struct BufferObject : Object {
  DWORD usage, fvf;
  D3DPOOL bufferPool;
  std::vector<uint8_t> bytes;
  bool locked = false;
  BufferObject(FakeDirect3D::Core* core, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
      : Object(core), usage(usage), fvf(fvf), bufferPool(pool), bytes(length) {}
  D3DPOOL pool() const override { return bufferPool; }
  uint64_t memory() const override { return bytes.size(); }
  // Size and flags are only logged. An offset equal to the length is accepted and yields the end
  // pointer; a larger offset is refused. Only one lock at a time is allowed.
  HRESULT lock(UINT offset, UINT size, uint8_t** data, DWORD flags) {
    if (auto result = core->enter("Lock", args(offset, size, flags))) return *result;
    if (locked) return core->violate("lock of a locked vertex buffer");
    if (offset > bytes.size()) return D3DERR_INVALIDCALL;
    locked = true;
    *data = bytes.data() + offset;
    return D3D_OK;
  }
  HRESULT unlock() {
    if (auto result = core->enter("Unlock", "")) return *result;
    if (!locked) return core->violate("unlock of a vertex buffer that is not locked");
    locked = false;
    return D3D_OK;
  }
};

// Byte is void for Direct3D 9 and BYTE for Direct3D 8, so the face matches each version's Lock
// signature.
template <class I, class Byte>
struct BufferFace final : Unused<I>, BufferObject {
  using BufferObject::BufferObject;
  ULONG AddRef() override { return ULONG(++refs); }
  ULONG Release() override { return release(); }
  // On any failure the caller receives a null pointer, because at is set only by a successful
  // lock.
  HRESULT Lock(UINT offset, UINT size, Byte** data, DWORD flags) override {
    uint8_t* at = nullptr;
    HRESULT result = lock(offset, size, &at, flags);
    *data = reinterpret_cast<Byte*>(at);
    return result;
  }
  HRESULT Unlock() override { return unlock(); }
};

// Issue and GetData only log and succeed unless a script answers; GetData writes nothing into the
// caller's buffer.
struct QueryFace final : Unused<d3d9::IDirect3DQuery9>, Object {
  using Object::Object;
  ULONG AddRef() override { return ULONG(++refs); }
  ULONG Release() override { return release(); }
  HRESULT Issue(DWORD flags) override {
    return core->enter("Issue", args(flags)).value_or(D3D_OK);
  }
  HRESULT GetData(void*, DWORD size, DWORD flags) override {
    return core->enter("GetData", args(size, flags)).value_or(D3D_OK);
  }
};

// A Direct3D 9 pixel shader carries nothing beyond its reference count.
struct PixelShaderFace final : Unused<d3d9::IDirect3DPixelShader9>, Object {
  using Object::Object;
  ULONG AddRef() override { return ULONG(++refs); }
  ULONG Release() override { return release(); }
};

// ---- The device ----

// Present parameters of either version.
struct PresentParameters {
  // Version-neutral present parameters, filled from either version's structure by generic().
  UINT width = 0, height = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  bool windowed = true, autoDepth = false;
  D3DFORMAT depthFormat = D3DFMT_UNKNOWN;
  DWORD flags = 0, swapEffect = 0, interval = 0;
};

// Direct3D 9 keeps the interval in PresentationInterval.
PresentParameters generic(const d3d9::D3DPRESENT_PARAMETERS& p) {
  return {p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat, p.Windowed != 0,
          p.EnableAutoDepthStencil != 0, p.AutoDepthStencilFormat, p.Flags, DWORD(p.SwapEffect),
          p.PresentationInterval};
}
// Direct3D 8 keeps the interval in FullScreen_PresentationInterval.
PresentParameters generic(const d3d8::D3DPRESENT_PARAMETERS& p) {
  return {p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat, p.Windowed != 0,
          p.EnableAutoDepthStencil != 0, p.AutoDepthStencilFormat, p.Flags, DWORD(p.SwapEffect),
          p.FullScreen_PresentationInterval};
}

struct DeviceObject : Object {
  // 8 or 9; this number chooses between the versions' differing rules.
  int version;
  DWORD behaviour;
  HWND window;
  PresentParameters pp;
  bool inScene = false;
  // D3D_OK, D3DERR_DEVICELOST while the program is in the background, then
  // D3DERR_DEVICENOTRESET until a Reset succeeds; as the script and the resets set it.
  HRESULT state = D3D_OK;
  // Holds only the states set since creation or the last Reset; unset ones read through the
  // defaults above.
  std::map<DWORD, DWORD> renderStates;
  std::map<std::pair<DWORD, DWORD>, DWORD> stageStates, samplerStates;
  std::map<DWORD, D3DMATRIX> transforms;
  D3DVIEWPORT viewport{};
  std::map<DWORD, D3DLIGHT> lights;
  std::set<DWORD> enabledLights;
  D3DMATERIAL material{};
  // One texture per stage for stages 0 to 7; binding one adds no reference.
  Object* textures[8] = {};
  DWORD fvf = 0;
  // The bound vertex buffer; binding adds no reference.
  BufferObject* stream = nullptr;
  UINT streamOffset = 0, streamStride = 0;
  // The Direct3D 9 shader object, or the Direct3D 8 handle stored as a pointer; null when none is
  // bound.
  const void* pixelShader = nullptr;
  // Owned by the device and not in live; a reference count above zero means the program still
  // holds them.
  std::unique_ptr<SurfaceObject> backBuffer, autoDepth;
  // The surface draws go to; not owned, and the back buffer after every reset.
  SurfaceObject* renderTarget = nullptr;

  DeviceObject(FakeDirect3D::Core* core, int version, DWORD behaviour, HWND window)
      : Object(core), version(version), behaviour(behaviour), window(window) {}
  ~DeviceObject() override {
    // Clears the core's pointer only if it still names this device, so a newer device's entry is
    // left alone.
    if (core->device == this) core->device = nullptr;
  }

  // Replaces the back buffer and depth surface, deleting the old ones, then resets state.
  // resetState must run last, because it aims the render target and viewport at the new back
  // buffer and size.
  template <class ISurface>
  void applyPresentParameters(const PresentParameters& parameters) {
    pp = parameters;
    backBuffer.reset(makeOwnedSurface<ISurface>(pp.format, pp.width, pp.height, 0));
    // The Direct3D 9 back buffer is never lockable here; the Direct3D 8 one when asked.
    backBuffer->lockable = version == 8 && (pp.flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
    autoDepth.reset(pp.autoDepth ? makeOwnedSurface<ISurface>(pp.depthFormat, pp.width,
                                                              pp.height, D3DUSAGE_DEPTHSTENCIL)
                                 : nullptr);
    resetState();
  }
  template <class ISurface>
  SurfaceObject* makeOwnedSurface(D3DFORMAT format, UINT width, UINT height, DWORD usage) {
    SurfaceDesc desc{format, D3DRTYPE_SURFACE, usage, D3DPOOL_DEFAULT, width, height};
    auto* surface = new SurfaceFace<ISurface>(core, desc, nullptr);
    surface->ownedByParent = true;
    surface->refs = 0;
    return surface;
  }
  // Restores the state of a fresh device: no scene, no states set, nothing bound, the back buffer
  // as target and a viewport covering it with z from 0 to 1.
  void resetState() {
    inScene = false;
    renderStates.clear();
    stageStates.clear();
    samplerStates.clear();
    transforms.clear();
    lights.clear();
    enabledLights.clear();
    material = {};
    std::fill(std::begin(textures), std::end(textures), nullptr);
    fvf = 0;
    stream = nullptr;
    pixelShader = nullptr;
    renderTarget = backBuffer.get();
    viewport = {0, 0, pp.width, pp.height, 0, 1};
  }
  // A state that has not been set reads its default, in which the depth test follows whether an
  // automatic depth buffer exists.
  DWORD renderState(DWORD state) const {
    auto it = renderStates.find(state);
    return it == renderStates.end() ? defaultRenderState(state, pp.autoDepth) : it->second;
  }
  D3DMATRIX transform(DWORD state) const {
    auto it = transforms.find(state);
    return it == transforms.end() ? identity() : it->second;
  }

  // Rules shared by both versions.
  HRESULT beginScene() {
    // Calls must alternate, BeginScene then EndScene; a second BeginScene inside a scene is
    // recorded and refused.
    if (auto result = core->enter("BeginScene", "")) return *result;
    if (inScene) return core->violate("BeginScene inside a scene");
    inScene = true;
    return D3D_OK;
  }
  HRESULT endScene() {
    if (auto result = core->enter("EndScene", "")) return *result;
    if (!inScene) return core->violate("EndScene outside a scene");
    inScene = false;
    return D3D_OK;
  }
  HRESULT present() {
    if (auto result = core->enter("Present", "")) return *result;
    // Any device state other than D3D_OK, D3DERR_DEVICENOTRESET included, makes Present answer
    // D3DERR_DEVICELOST.
    if (state != D3D_OK) return D3DERR_DEVICELOST;
    // Presenting inside a scene succeeds but still counts as a violation.
    if (inScene) return core->tolerate("Present inside a scene");
    return D3D_OK;
  }
  // Checks run in a fixed order: the script, a lost device, live default-pool objects, then held
  // back buffer or depth references. A lost device answers D3DERR_DEVICELOST and stays lost. Every
  // other refusal, a scripted one included, moves a working device to D3DERR_DEVICENOTRESET.
  // Managed and system-memory resources never block a Reset.
  HRESULT reset(const PresentParameters& parameters, bool (*rebuild)(DeviceObject*,
                                                                     const PresentParameters&)) {
    if (auto result = core->enter("Reset", args(parameters.width, parameters.height,
                                                unsigned(parameters.format), parameters.windowed)))
      return refuseReset(*result);
    if (state == D3DERR_DEVICELOST) return D3DERR_DEVICELOST;
    for (Object* object : core->live)
      if (object->pool() == D3DPOOL_DEFAULT)
        return refuseReset(refusalFor("Reset with live default-pool resources"));
    if ((backBuffer && backBuffer->refs > 0) || (autoDepth && autoDepth->refs > 0))
      return refuseReset(refusalFor("Reset with surface references"));
    // Rebuilding replaces the surfaces and clears all state, so the back ends must set their
    // states again after every Reset.
    rebuild(this, parameters);
    state = D3D_OK;
    return D3D_OK;
  }
  // A refused Reset leaves the device waiting for one that succeeds.
  HRESULT refuseReset(HRESULT result) {
    // A device already lost or waiting keeps that state.
    if (state == D3D_OK) state = D3DERR_DEVICENOTRESET;
    return result;
  }
  // Direct3D 8 calls a reset refused for what is still alive a lost device.
  HRESULT refusalFor(const std::string& rule) {
    core->violate(rule);
    // Direct3D 8 answers D3DERR_DEVICELOST, and Direct3D 9 answers D3DERR_INVALIDCALL.
    return version == 8 ? D3DERR_DEVICELOST : D3DERR_INVALIDCALL;
  }
  HRESULT setViewport(const D3DVIEWPORT* v) {
    if (auto result = core->enter("SetViewport", args(v->X, v->Y, v->Width, v->Height, v->MinZ,
                                                      v->MaxZ)))
      return *result;
    if (!renderTarget) return core->violate("viewport without a render target");
    // For example, a 1024 × 768 viewport on an 800 × 600 target is stored under Direct3D 9, though
    // counted as a violation, and refused under Direct3D 8.
    if (v->X + v->Width > renderTarget->desc.Width || v->Y + v->Height > renderTarget->desc.Height) {
      // Direct3D 9 takes it (and clips when drawing); Direct3D 8 refuses it.
      if (version == 8) return core->violate("viewport outside the render target");
      core->tolerate("viewport outside the render target");
    }
    viewport = *v;
    return D3D_OK;
  }
  // The rectangles are ignored: a target clear fills the viewport, cut to the level's size. Z and
  // stencil values are only logged. Asking to clear depth without an automatic depth buffer is
  // refused only while drawing to the back buffer.
  HRESULT clear(DWORD count, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
    if (auto result = core->enter("Clear", args(count, flags, colour, z, stencil))) return *result;
    if ((flags & D3DCLEAR_ZBUFFER) && !autoDepth && renderTarget == backBuffer.get())
      return core->violate("Clear of a depth buffer the device does not have");
    if (!(flags & D3DCLEAR_TARGET) || !renderTarget) return D3D_OK;
    Level& level = *renderTarget->level;
    // Writes the first size bytes of the packed value into each pixel, which on a little-endian
    // machine are its low bits.
    int size = fakeD3DBytesPerPixel(renderTarget->desc.Format);
    uint32_t packed = packColour(colour, renderTarget->desc.Format);
    for (UINT y = viewport.Y; y < viewport.Y + viewport.Height && y < level.height; ++y)
      for (UINT x = viewport.X; x < viewport.X + viewport.Width && x < level.width; ++x)
        std::memcpy(&level.bytes[size_t(y) * level.pitch + size_t(x) * size], &packed,
                    size_t(size));
    return D3D_OK;
  }
  // Only stages 0 to 7 exist; binding adds no reference.
  HRESULT setTexture(DWORD stage, Object* texture) {
    if (auto result = core->enter("SetTexture", args(stage, texture))) return *result;
    if (stage >= 8) return D3DERR_INVALIDCALL;
    textures[stage] = texture;
    return D3D_OK;
  }
  // Stores a snapshot of what the draw would use: the vertex bytes, the transforms, the viewport,
  // the render states set so far and the first texture. For example, a strip of 2 triangles with a
  // stride of 28 copies 4 × 28 = 112 bytes, so the caller must supply at least that many.
  HRESULT draw(const char* method, D3DPRIMITIVETYPE type, UINT count, const void* vertices,
               UINT stride) {
    if (auto result = core->enter(method, args(unsigned(type), count))) return *result;
    if (!inScene) return core->violate("draw outside a scene");
    FakeD3DDraw snapshot;
    snapshot.type = type;
    snapshot.primitives = count;
    snapshot.fvf = fvf;
    snapshot.stride = stride;
    const auto* from = static_cast<const uint8_t*>(vertices);
    snapshot.vertices.assign(from, from + size_t(verticesOf(type, count)) * stride);
    snapshot.world = transform(D3DTS_WORLD);
    snapshot.view = transform(D3DTS_VIEW);
    snapshot.projection = transform(D3DTS_PROJECTION);
    snapshot.viewport = viewport;
    snapshot.renderStates = renderStates;
    snapshot.texture0 = textures[0];
    // The texture size is filled in only when stage 0 holds a texture; otherwise it keeps its
    // default.
    if (const auto* texture = dynamic_cast<const TextureObject*>(textures[0])) {
      snapshot.textureWidth = texture->desc.Width;
      snapshot.textureHeight = texture->desc.Height;
    }
    // The target is the texture whose level is being drawn into, or null for the back buffer and
    // for surfaces without a parent.
    snapshot.target = renderTarget ? renderTarget->parent : nullptr;
    core->draws.push_back(std::move(snapshot));
    return D3D_OK;
  }
  // The buffer must be bound, unlocked and long enough: offset 0, stride 20, start 4 and one
  // triangle-list triangle need 80 + 60 = 140 bytes. A call refused by these checks is neither
  // logged nor numbered, and no script applies to it, because enter runs only inside draw.
  HRESULT drawFromStream(D3DPRIMITIVETYPE type, UINT start, UINT count) {
    if (!stream) return core->violate("DrawPrimitive without a vertex buffer");
    if (stream->locked) return core->violate("DrawPrimitive from a locked vertex buffer");
    size_t at = streamOffset + size_t(start) * streamStride;
    if (at + size_t(verticesOf(type, count)) * streamStride > stream->bytes.size())
      return core->violate("DrawPrimitive beyond the vertex buffer");
    return draw("DrawPrimitive", type, count, stream->bytes.data() + at, streamStride);
  }
};

// Type traits that map one version to its interfaces and structures, so DeviceCommon and
// Direct3DFace serve both versions.
struct Version9 {
  using Direct3D = d3d9::IDirect3D9;
  using Device = d3d9::IDirect3DDevice9;
  using Surface = d3d9::IDirect3DSurface9;
  using Texture = d3d9::IDirect3DTexture9;
  using Buffer = d3d9::IDirect3DVertexBuffer9;
  using Parameters = d3d9::D3DPRESENT_PARAMETERS;
  using BaseTexture = d3d9::IDirect3DBaseTexture9;
  using Caps = d3d9::D3DCAPS9;
  using Identifier = d3d9::D3DADAPTER_IDENTIFIER9;
  // Also stored in the device's version field, where it selects the version-specific rules.
  static constexpr int number = 9;
};
struct Version8 {
  using Direct3D = d3d8::IDirect3D8;
  using Device = d3d8::IDirect3DDevice8;
  using Surface = d3d8::IDirect3DSurface8;
  using Texture = d3d8::IDirect3DTexture8;
  using Buffer = d3d8::IDirect3DVertexBuffer8;
  using Parameters = d3d8::D3DPRESENT_PARAMETERS;
  using BaseTexture = d3d8::IDirect3DBaseTexture8;
  using Caps = d3d8::D3DCAPS8;
  using Identifier = d3d8::D3DADAPTER_IDENTIFIER8;
  static constexpr int number = 8;
};

// What both device faces share.
template <class V>
struct DeviceCommon : Unused<typename V::Device>, DeviceObject {
  using SurfaceType = SurfaceFace<typename V::Surface>;
  using TextureType = TextureFace<typename V::Texture, typename V::Surface>;
  using BufferType =
      BufferFace<typename V::Buffer, std::conditional_t<V::number == 9, void, d3d8::BYTE>>;

  // The device starts with a back buffer, and a depth surface when asked, built from the present
  // parameters.
  DeviceCommon(FakeDirect3D::Core* core, DWORD behaviour, HWND window,
               const PresentParameters& parameters)
      : DeviceObject(core, V::number, behaviour, window) {
    applyPresentParameters<typename V::Surface>(parameters);
  }
  // Passed to reset as a plain function, so DeviceObject can rebuild surfaces of the right version
  // without being a template.
  static bool rebuild(DeviceObject* device, const PresentParameters& parameters) {
    device->applyPresentParameters<typename V::Surface>(parameters);
    return true;
  }

  // Releasing the last reference while non-device resources outside system memory are still alive
  // is recorded, but the device is released all the same.
  ULONG Release() override {
    if (refs == 1) {
      int resources = 0;
      for (Object* object : core->live)
        if (object != this && dynamic_cast<DeviceObject*>(object) == nullptr &&
            object->pool() != D3DPOOL_SYSTEMMEM)
          ++resources;
      if (resources) core->violate("device released with live resources");
    }
    return release();
  }
  // Each call takes the next state from the owner's script and keeps it; with the script empty,
  // the last state repeats. With a script of LOST then NOTRESET, the answers are LOST, NOTRESET,
  // NOTRESET, and so on, until a Reset succeeds and sets D3D_OK.
  HRESULT TestCooperativeLevel() override {
    if (auto result = core->enter("TestCooperativeLevel", "")) return *result;
    auto& levels = core->owner->cooperativeLevels;
    if (!levels.empty()) {
      state = levels.front();
      levels.pop_front();
    }
    return state;
  }
  UINT GetAvailableTextureMem() override {
    // The call is logged but no script can change its answer.
    core->enter("GetAvailableTextureMem", "");
    uint64_t budget = core->owner->videoMemoryBudget, used = core->usedMemory();
    // The answer is the budget minus the memory in use, or 0 once the budget is spent: a 64 MiB
    // budget with 4 MiB used answers 60 MiB.
    return UINT(used >= budget ? 0 : budget - used);
  }
  ULONG AddRef() override { return ULONG(++refs); }
  HRESULT GetDeviceCaps(typename V::Caps* caps) override {
    if (auto result = core->enter("GetDeviceCaps", "")) return *result;
    describe(core->owner->adapter.caps, caps);
    return D3D_OK;
  }
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* out) override {
    if (auto result = core->enter("GetCreationParameters", "")) return *result;
    *out = {0, D3DDEVTYPE_HAL, window, behaviour};
    return D3D_OK;
  }
  HRESULT Reset(typename V::Parameters* parameters) override {
    return reset(generic(*parameters), &DeviceCommon::rebuild);
  }
  HRESULT Present(const RECT*, const RECT*, HWND, const RGNDATA*) override { return present(); }
  // The out pointer is cleared first, so every failure leaves it null.
  HRESULT createTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, typename V::Texture** out) {
    *out = nullptr;
    if (auto result = core->enter("CreateTexture", args(width, height, levels, usage,
                                                        unsigned(format), unsigned(pool))))
      return *result;
    if (width == 0 || height == 0) return D3DERR_INVALIDCALL;
    if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT)
      return core->violate("render-target texture outside the default pool");
    if ((usage & D3DUSAGE_RENDERTARGET) && !core->owner->adapter.renderTargetFormats.count(format))
      return D3DERR_INVALIDCALL;
    // The full mip chain counts levels until the larger side shifts to 0: 256 × 64 gives 9 levels,
    // from 256 down to 1. Asking for 0 levels, or more than the chain holds, gives the full chain.
    UINT chain = 1;
    while ((std::max(width, height) >> chain) > 0) ++chain;
    if (levels == 0 || levels > chain) levels = chain;
    SurfaceDesc desc{format, D3DRTYPE_TEXTURE, usage, pool, width, height};
    // The probe is not in live: it only measures memory, so a refused texture never appears among
    // the live objects.
    auto probe = std::make_unique<TextureObject>(core, desc, levels);
    // Only default-pool textures are checked against the budget; managed ones are never refused,
    // although they count toward it once created.
    if (pool == D3DPOOL_DEFAULT &&
        core->usedMemory() + probe->memory() > core->owner->videoMemoryBudget)
      return D3DERR_OUTOFVIDEOMEMORY;
    *out = makeLive<TextureType>(core, desc, levels);
    return D3D_OK;
  }
  HRESULT createVertexBuffer(UINT length, DWORD usage, DWORD format, D3DPOOL pool,
                             typename V::Buffer** out) {
    *out = nullptr;
    if (auto result =
            core->enter("CreateVertexBuffer", args(length, usage, format, unsigned(pool))))
      return *result;
    // The buffer's length in bytes is the memory checked against the budget.
    if (pool == D3DPOOL_DEFAULT && core->usedMemory() + length > core->owner->videoMemoryBudget)
      return D3DERR_OUTOFVIDEOMEMORY;
    *out = makeLive<BufferType>(core, length, usage, format, pool);
    return D3D_OK;
  }
  HRESULT createDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                    typename V::Surface** out) {
    *out = nullptr;
    if (auto result =
            core->enter("CreateDepthStencilSurface", args(width, height, unsigned(format))))
      return *result;
    // Only depth formats the adapter lists can be created.
    if (!core->owner->adapter.depthFormats.count(format)) return D3DERR_NOTAVAILABLE;
    SurfaceDesc desc{format, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT,
                         width, height};
    // The budget check uses unpadded width × height × bytes per pixel, while the live surface
    // later counts its padded bytes.
    if (core->usedMemory() + uint64_t(width) * height * fakeD3DBytesPerPixel(format) >
        core->owner->videoMemoryBudget)
      return D3DERR_OUTOFVIDEOMEMORY;
    *out = makeLive<SurfaceType>(core, desc, nullptr);
    return D3D_OK;
  }
  HRESULT getBackBuffer(typename V::Surface** out) {
    *out = nullptr;
    if (auto result = core->enter("GetBackBuffer", "")) return *result;
    // The added reference must be released before Reset, which refuses while it is held; at zero
    // the surface stays alive, since the device owns it.
    ++backBuffer->refs;
    *out = static_cast<SurfaceType*>(backBuffer.get());
    return D3D_OK;
  }
  HRESULT GetDepthStencilSurface(typename V::Surface** out) override {
    *out = nullptr;
    if (auto result = core->enter("GetDepthStencilSurface", "")) return *result;
    if (!autoDepth) return D3DERR_NOTAVAILABLE;
    ++autoDepth->refs;
    *out = static_cast<SurfaceType*>(autoDepth.get());
    return D3D_OK;
  }
  HRESULT BeginScene() override { return beginScene(); }
  HRESULT EndScene() override { return endScene(); }
  HRESULT Clear(DWORD count, const D3DRECT*, DWORD flags, D3DCOLOR colour, float z,
                DWORD stencil) override {
    return clear(count, flags, colour, z, stencil);
  }
  // The matrix is stored but not logged; only the state number is.
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override {
    if (auto result = core->enter("SetTransform", args(unsigned(state)))) return *result;
    transforms[state] = *matrix;
    return D3D_OK;
  }
  HRESULT SetViewport(const D3DVIEWPORT* v) override { return setViewport(v); }
  HRESULT SetMaterial(const D3DMATERIAL* m) override {
    if (auto result = core->enter("SetMaterial", "")) return *result;
    material = *m;
    return D3D_OK;
  }
  HRESULT SetLight(DWORD index, const D3DLIGHT* light) override {
    if (auto result = core->enter("SetLight", args(index))) return *result;
    lights[index] = *light;
    return D3D_OK;
  }
  HRESULT LightEnable(DWORD index, BOOL enable) override {
    if (auto result = core->enter("LightEnable", args(index, enable))) return *result;
    if (enable)
      enabledLights.insert(index);
    else
      enabledLights.erase(index);
    return D3D_OK;
  }
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    if (auto result = core->enter("SetRenderState", args(unsigned(state), value))) return *result;
    renderStates[state] = value;
    return D3D_OK;
  }
  HRESULT SetTexture(DWORD stage, typename V::BaseTexture* texture) override {
    // A base texture is treated as this fake's texture of the same version.
    return setTexture(stage, texture ? static_cast<TextureType*>(texture) : nullptr);
  }
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                               DWORD value) override {
    if (auto result = core->enter("SetTextureStageState", args(stage, unsigned(state), value)))
      return *result;
    stageStates[{stage, state}] = value;
    return D3D_OK;
  }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override {
    return drawFromStream(type, start, count);
  }
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                          UINT stride) override {
    return draw("DrawPrimitiveUP", type, count, vertices, stride);
  }
  // Direct3D 8 has no offset parameter, so its caller passes 0.
  void bindStream(typename V::Buffer* buffer, UINT offset, UINT stride) {
    stream = buffer ? static_cast<BufferType*>(buffer) : nullptr;
    streamOffset = offset;
    streamStride = stride;
  }
  SurfaceObject* surfaceOf(typename V::Surface* surface) {
    return surface ? static_cast<SurfaceType*>(surface) : nullptr;
  }
};

struct Device9 final : DeviceCommon<Version9> {
  using DeviceCommon::DeviceCommon;
  HRESULT GetBackBuffer(UINT, UINT, D3DBACKBUFFER_TYPE, d3d9::IDirect3DSurface9** out) override {
    return getBackBuffer(out);
  }
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, d3d9::IDirect3DTexture9** out,
                        d3d9::SharedHandle*) override {
    return createTexture(width, height, levels, usage, format, pool, out);
  }
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD format, D3DPOOL pool,
                             d3d9::IDirect3DVertexBuffer9** out, d3d9::SharedHandle*) override {
    return createVertexBuffer(length, usage, format, pool, out);
  }
  HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                    D3DMULTISAMPLE_TYPE, DWORD, BOOL,
                                    d3d9::IDirect3DSurface9** out, d3d9::SharedHandle*) override {
    return createDepthStencilSurface(width, height, format, out);
  }
  // The destination must be a system-memory surface with the source's size and format. Rows are
  // copied one by one, width × bytes per pixel each, so the pitch padding is not copied.
  HRESULT GetRenderTargetData(d3d9::IDirect3DSurface9* source,
                              d3d9::IDirect3DSurface9* destination) override {
    if (auto result = core->enter("GetRenderTargetData", "")) return *result;
    SurfaceObject* from = surfaceOf(source);
    SurfaceObject* to = surfaceOf(destination);
    if (!from || !to || to->pool() != D3DPOOL_SYSTEMMEM ||
        to->desc.Width != from->desc.Width || to->desc.Height != from->desc.Height ||
        to->desc.Format != from->desc.Format)
      return core->violate("GetRenderTargetData into a surface that is not its system twin");
    size_t row = size_t(from->desc.Width) * fakeD3DBytesPerPixel(from->desc.Format);
    for (UINT y = 0; y < from->desc.Height; ++y)
      std::memcpy(&to->level->bytes[size_t(y) * to->level->pitch],
                  &from->level->bytes[size_t(y) * from->level->pitch], row);
    return D3D_OK;
  }
  // Only target 0 is supported, and it must not be null. The viewport resets to cover the whole
  // new target, so a viewport set earlier must be set again.
  HRESULT SetRenderTarget(DWORD index, d3d9::IDirect3DSurface9* surface) override {
    if (auto result = core->enter("SetRenderTarget", args(index, surface))) return *result;
    if (index != 0 || !surface) return D3DERR_INVALIDCALL;
    renderTarget = surfaceOf(surface);
    viewport = {0, 0, renderTarget->desc.Width, renderTarget->desc.Height, 0, 1};
    return D3D_OK;
  }
  HRESULT SetDepthStencilSurface(d3d9::IDirect3DSurface9* surface) override {
    // The surface is only logged; no depth state changes.
    return core->enter("SetDepthStencilSurface", args(surface)).value_or(D3D_OK);
  }
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) override {
    if (auto result = core->enter("SetSamplerState", args(sampler, unsigned(state), value)))
      return *result;
    samplerStates[{sampler, state}] = value;
    return D3D_OK;
  }
  HRESULT SetFVF(DWORD format) override {
    if (auto result = core->enter("SetFVF", args(format))) return *result;
    fvf = format;
    return D3D_OK;
  }
  HRESULT SetStreamSource(UINT stream, d3d9::IDirect3DVertexBuffer9* buffer, UINT offset,
                          UINT stride) override {
    if (auto result = core->enter("SetStreamSource", args(stream, buffer, offset, stride)))
      return *result;
    bindStream(buffer, offset, stride);
    return D3D_OK;
  }
  HRESULT CreateQuery(d3d9::D3DQUERYTYPE type, d3d9::IDirect3DQuery9** out) override {
    *out = nullptr;
    if (auto result = core->enter("CreateQuery", args(unsigned(type)))) return *result;
    *out = makeLive<QueryFace>(core);
    return D3D_OK;
  }
  HRESULT CreatePixelShader(const DWORD*, d3d9::IDirect3DPixelShader9** out) override {
    *out = nullptr;
    if (auto result = core->enter("CreatePixelShader", "")) return *result;
    *out = makeLive<PixelShaderFace>(core);
    return D3D_OK;
  }
  HRESULT SetPixelShader(d3d9::IDirect3DPixelShader9* shader) override {
    if (auto result = core->enter("SetPixelShader", args(shader))) return *result;
    pixelShader = shader;
    return D3D_OK;
  }
  HRESULT SetPixelShaderConstantF(UINT start, const float* values, UINT count) override {
    // Logs the first four floats, so callers must pass at least four values.
    return core->enter("SetPixelShaderConstantF", args(start, values[0], values[1], values[2],
                                                       values[3], count))
        .value_or(D3D_OK);
  }
};

struct Device8 final : DeviceCommon<Version8> {
  using DeviceCommon::DeviceCommon;
  HRESULT GetBackBuffer(UINT, D3DBACKBUFFER_TYPE, d3d8::IDirect3DSurface8** out) override {
    return getBackBuffer(out);
  }
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, d3d8::IDirect3DTexture8** out) override {
    return createTexture(width, height, levels, usage, format, pool, out);
  }
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD format, D3DPOOL pool,
                             d3d8::IDirect3DVertexBuffer8** out) override {
    return createVertexBuffer(length, usage, format, pool, out);
  }
  HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                    D3DMULTISAMPLE_TYPE, d3d8::IDirect3DSurface8** out) override {
    return createDepthStencilSurface(width, height, format, out);
  }
  HRESULT SetRenderTarget(d3d8::IDirect3DSurface8* surface,
                          d3d8::IDirect3DSurface8* depth) override {
    if (auto result = core->enter("SetRenderTarget", args(surface, depth))) return *result;
    if (!surface) return D3DERR_INVALIDCALL;
    renderTarget = surfaceOf(surface);
    viewport = {0, 0, renderTarget->desc.Width, renderTarget->desc.Height, 0, 1};
    return D3D_OK;
  }
  // Direct3D 8 passes its FVF code through SetVertexShader, so it is stored as the vertex format.
  HRESULT SetVertexShader(DWORD handle) override {
    if (auto result = core->enter("SetVertexShader", args(handle))) return *result;
    fvf = handle;
    return D3D_OK;
  }
  HRESULT SetStreamSource(UINT stream, d3d8::IDirect3DVertexBuffer8* buffer,
                          UINT stride) override {
    if (auto result = core->enter("SetStreamSource", args(stream, buffer, stride)))
      return *result;
    bindStream(buffer, 0, stride);
    return D3D_OK;
  }
  HRESULT CreatePixelShader(const DWORD*, DWORD* handle) override {
    *handle = 0;
    if (auto result = core->enter("CreatePixelShader", "")) return *result;
    *handle = core->nextShaderHandle++;
    core->shaderHandles.insert(*handle);
    return D3D_OK;
  }
  HRESULT SetPixelShader(DWORD handle) override {
    if (auto result = core->enter("SetPixelShader", args(handle))) return *result;
    // Handle 0 unbinds the shader; any other handle must be one created and not yet deleted.
    if (handle && !core->shaderHandles.count(handle))
      return core->violate("SetPixelShader with an unknown handle");
    pixelShader = handle ? reinterpret_cast<const void*>(uintptr_t(handle)) : nullptr;
    return D3D_OK;
  }
  HRESULT DeletePixelShader(DWORD handle) override {
    if (auto result = core->enter("DeletePixelShader", args(handle))) return *result;
    // Deleting an unknown or already deleted handle is recorded and refused.
    if (!core->shaderHandles.erase(handle))
      return core->violate("DeletePixelShader with an unknown handle");
    return D3D_OK;
  }
};

// ---- The Direct3D object ----

template <class V, class DeviceType>
struct Direct3DFace final : Unused<typename V::Direct3D>, Object {
  using Object::Object;
  const FakeD3DAdapter& adapter() const { return core->owner->adapter; }

  ULONG AddRef() override { return ULONG(++refs); }
  ULONG Release() override { return release(); }
  // The identifier is zeroed first, so copying at most 511 characters always leaves a terminating
  // NUL.
  HRESULT GetAdapterIdentifier(UINT adapterIndex, DWORD flags,
                               typename V::Identifier* identifier) override {
    if (auto result = core->enter("GetAdapterIdentifier", args(adapterIndex, flags)))
      return *result;
    *identifier = {};
    std::strncpy(identifier->Description, adapter().description.c_str(), 511);
    std::strncpy(identifier->Driver, adapter().driver.c_str(), 511);
    identifier->VendorId = adapter().vendorId;
    identifier->DeviceId = adapter().deviceId;
    identifier->SubSysId = adapter().subSysId;
    return D3D_OK;
  }
  HRESULT GetAdapterDisplayMode(UINT adapterIndex, D3DDISPLAYMODE* mode) override {
    if (auto result = core->enter("GetAdapterDisplayMode", args(adapterIndex))) return *result;
    *mode = adapter().displayMode;
    return D3D_OK;
  }
  HRESULT CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT adapterFormat, DWORD usage,
                            D3DRESOURCETYPE type, D3DFORMAT format) override {
    if (auto result = core->enter("CheckDeviceFormat", args(unsigned(adapterFormat), usage,
                                                            unsigned(type), unsigned(format))))
      return *result;
    // The format set is chosen in order: depth usage first, then surface type, then render-target
    // usage, else textures. A render-target texture is therefore checked against
    // renderTargetFormats.
    const std::set<D3DFORMAT>& accepted =
        (usage & D3DUSAGE_DEPTHSTENCIL)  ? adapter().depthFormats
        : type == D3DRTYPE_SURFACE       ? adapter().displayFormats
        : (usage & D3DUSAGE_RENDERTARGET) ? adapter().renderTargetFormats
                                          : adapter().textureFormats;
    return accepted.count(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  HRESULT CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT adapterFormat,
                                 D3DFORMAT renderTargetFormat, D3DFORMAT depthFormat) override {
    if (auto result = core->enter("CheckDepthStencilMatch",
                                  args(unsigned(adapterFormat), unsigned(renderTargetFormat),
                                       unsigned(depthFormat))))
      return *result;
    // Only the depth format is checked; the adapter and render-target formats are just logged.
    return adapter().depthFormats.count(depthFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  HRESULT GetDeviceCaps(UINT, D3DDEVTYPE, typename V::Caps* caps) override {
    if (auto result = core->enter("GetDeviceCaps", "")) return *result;
    describe(adapter().caps, caps);
    return D3D_OK;
  }
  // Hardware vertex processing is refused when the adapter is set to refuse it. A fullscreen
  // device needs a listed display format. A windowed device always takes the desktop format,
  // whatever was asked for. The new device replaces the core's previous one.
  HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND window, DWORD flags,
                       typename V::Parameters* parameters,
                       typename V::Device** out) override {
    *out = nullptr;
    PresentParameters pp = generic(*parameters);
    if (auto result = core->enter("CreateDevice", args(flags, pp.width, pp.height,
                                                       unsigned(pp.format), pp.windowed)))
      return *result;
    if ((flags & D3DCREATE_HARDWARE_VERTEXPROCESSING) && adapter().refuseHardwareVertexProcessing)
      return D3DERR_NOTAVAILABLE;
    if (!pp.windowed && !adapter().displayFormats.count(pp.format)) return D3DERR_NOTAVAILABLE;
    if (pp.windowed) pp.format = adapter().displayMode.Format;
    auto* device = makeLive<DeviceType>(core, flags, window, pp);
    core->device = device;
    *out = device;
    return D3D_OK;
  }
};

// The entry point that the registered module hands out. It returns null when no fake is active,
// when the sdk version differs, and when any scripted answer exists for the call, even D3D_OK.
template <class V, class DeviceType, UINT kSdkVersion>
typename V::Direct3D* createDirect3D(UINT sdkVersion) {
  FakeDirect3D::Core* core = ActiveCore;
  if (!core) return nullptr;
  std::string method = V::number == 9 ? "Direct3DCreate9" : "Direct3DCreate8";
  if (core->enter(method, args(sdkVersion))) return nullptr;
  if (sdkVersion != kSdkVersion) return nullptr;
  return makeLive<Direct3DFace<V, DeviceType>>(core);
}

// ---- FakeDirect3D ----

FakeDirect3D::FakeDirect3D()
    : core_(std::make_unique<Core>()),
      calls_(core_->calls),
      draws_(core_->draws),
      violations_(core_->violations) {
  // From here on the runtimes' entry points reach this fake's core; the fake constructed last
  // wins.
  core_->owner = this;
  ActiveCore = core_.get();
  core_->module9.symbols["Direct3DCreate9"] = reinterpret_cast<void*>(
      &createDirect3D<Version9, Device9, d3d9::D3D_SDK_VERSION>);
  core_->module8.symbols["Direct3DCreate8"] = reinterpret_cast<void*>(
      &createDirect3D<Version8, Device8, d3d8::D3D_SDK_VERSION>);
  platform::registerModule("d3d9.dll", &core_->module9);
  platform::registerModule("d3d8.dll", &core_->module8);
}

// Names are unregistered only if they still resolve to this fake's modules. The live list is
// copied before destroying, because destroy edits it, and every object still alive is deleted.
FakeDirect3D::~FakeDirect3D() {
  // A newer fake (or a test's own module) may have taken the names over meanwhile.
  if (platform::loadModule("d3d9.dll") == &core_->module9)
    platform::registerModule("d3d9.dll", nullptr);
  if (platform::loadModule("d3d8.dll") == &core_->module8)
    platform::registerModule("d3d8.dll", nullptr);
  for (Object* object : std::vector<Object*>(core_->live)) core_->destroy(object);
  if (ActiveCore == core_.get()) ActiveCore = nullptr;
}

// nth counts from now, over the calls logged so far: after 3 Present calls, nth 1 fails the fourth
// call, the next one.
void FakeDirect3D::failCall(const std::string& method, int nth, HRESULT result) {
  core_->failures[method][core_->callCounts[method] + nth] = result;
}

void FakeDirect3D::answerEveryCall(const std::string& method, HRESULT result) {
  // The method answers this result on every call until it is set again; it wins over numbered
  // failures.
  core_->steadyAnswers[method] = result;
}

std::vector<std::string> FakeDirect3D::callsOf(const std::string& method) const {
  std::vector<std::string> found;
  for (const FakeD3DCall& call : calls_)
    if (call.method == method) found.push_back(call.args);
  return found;
}

int FakeDirect3D::countOf(const std::string& method) const {
  return int(callsOf(method).size());
}

// Lists method names from the first call of from onwards, or every call when from is empty: calls
// A, B, C, B with from "B" give B, C, B.
std::vector<std::string> FakeDirect3D::sequence(const std::string& from) const {
  std::vector<std::string> methods;
  for (const FakeD3DCall& call : calls_)
    if (!methods.empty() || from.empty() || call.method == from) methods.push_back(call.method);
  return methods;
}

// The log and the draws are cleared but not the call counts, so failCall keeps numbering from the
// total count.
void FakeDirect3D::clearCalls() {
  calls_.clear();
  draws_.clear();
}

// Counts live objects, including the Direct3D object and the device, plus valid shader handles,
// plus the device's back buffer and depth surface while the program holds them.
int FakeDirect3D::liveObjects() const {
  int count = int(core_->live.size() + core_->shaderHandles.size());
  if (const DeviceObject* device = core_->device) {
    if (device->backBuffer && device->backBuffer->refs > 0) ++count;
    if (device->autoDepth && device->autoDepth->refs > 0) ++count;
  }
  return count;
}

int FakeDirect3D::deviceVersion() const { return core_->device ? core_->device->version : 0; }
bool FakeDirect3D::inScene() const { return core_->device && core_->device->inScene; }

DWORD FakeDirect3D::renderState(D3DRENDERSTATETYPE state) const {
  return core_->device ? core_->device->renderState(state) : 0;
}

// A stage state that has not been set reads its default; with no device the answer is 0.
DWORD FakeDirect3D::textureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state) const {
  if (!core_->device) return 0;
  auto& states = core_->device->stageStates;
  auto it = states.find({stage, state});
  return it == states.end() ? defaultStageState(stage, state) : it->second;
}

D3DMATRIX FakeDirect3D::transform(D3DTRANSFORMSTATETYPE state) const {
  return core_->device ? core_->device->transform(state) : identity();
}

D3DVIEWPORT FakeDirect3D::viewport() const {
  return core_->device ? core_->device->viewport : D3DVIEWPORT{};
}

bool FakeDirect3D::lightEnabled(DWORD index) const {
  return core_->device && core_->device->enabledLights.count(index);
}

D3DLIGHT FakeDirect3D::light(DWORD index) const {
  if (!core_->device || !core_->device->lights.count(index)) return {};
  return core_->device->lights.at(index);
}

D3DMATERIAL FakeDirect3D::material() const {
  return core_->device ? core_->device->material : D3DMATERIAL{};
}

const void* FakeDirect3D::pixelShader() const {
  return core_->device ? core_->device->pixelShader : nullptr;
}

UINT FakeDirect3D::backBufferWidth() const { return core_->device ? core_->device->pp.width : 0; }
UINT FakeDirect3D::backBufferHeight() const {
  return core_->device ? core_->device->pp.height : 0;
}
D3DFORMAT FakeDirect3D::backBufferFormat() const {
  return core_->device ? core_->device->pp.format : D3DFMT_UNKNOWN;
}
bool FakeDirect3D::windowed() const { return core_->device && core_->device->pp.windowed; }
bool FakeDirect3D::autoDepthStencil() const {
  return core_->device && core_->device->pp.autoDepth;
}
D3DFORMAT FakeDirect3D::autoDepthStencilFormat() const {
  return core_->device ? core_->device->pp.depthFormat : D3DFMT_UNKNOWN;
}
UINT FakeDirect3D::presentationInterval() const {
  return core_->device ? core_->device->pp.interval : 0;
}
DWORD FakeDirect3D::swapEffect() const { return core_->device ? core_->device->pp.swapEffect : 0; }
DWORD FakeDirect3D::presentFlags() const { return core_->device ? core_->device->pp.flags : 0; }

DWORD FakeDirect3D::behaviourFlags() const {
  return core_->device ? core_->device->behaviour : 0;
}

// Returns the pixel's raw bytes as stored in the back buffer's format, not converted to a colour;
// x and y must lie inside the buffer.
uint32_t FakeDirect3D::backBufferPixel(int x, int y) const {
  if (!core_->device) return 0;
  const SurfaceObject& surface = *core_->device->backBuffer;
  int size = fakeD3DBytesPerPixel(surface.desc.Format);
  uint32_t value = 0;
  std::memcpy(&value, &surface.level->bytes[size_t(y) * surface.level->pitch + size_t(x) * size],
              size_t(size));
  return value;
}

}  // namespace test
