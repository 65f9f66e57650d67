/*
 * Implements the Direct3D drawing back end once for both versions, as templates over the D3D8Api
 * and D3D9Api traits, whose version-specific members are defined near the top. Per-version module
 * state holds the current window, a cache of device state (bound texture and its size, blending,
 * filter, addressing, world matrix) and a stack of render targets. KD3DDrawing reads and updates
 * that cache so repeated device calls are skipped, and any code that changes device state outside
 * it resets the cached fields. Pictures decode files, memory or arrays into 32-bit pixels, convert
 * them into managed textures (whole, mip-mapped or tiled) and draw through the cache. After a
 * reset, render targets are rebuilt and pixel shaders are made again from their kept tokens.
 */
#include "engine/d3d/KGraphicD3D.h"

#include "engine/d3d/KWindowD3D.h"

#include "engine/KMatrix4.h"
#include "engine/KPictureTiling.h"
#include "engine/KResourceArchive.h"

#include <algorithm>
#include <cstring>

using namespace d3d;
using namespace d3dmatrix;

// Each channel is clamped to 0..1, scaled to 0..255 by truncation and packed as ARGB: r=1, g=0.5,
// b=0, a=2 gives 0xFFFF7F00, since 0.5*255=127.5 truncates to 0x7F and a clamps to 1.
D3DCOLOR packD3DColor(float r, float g, float b, float a) {
  auto channel = [](float value) { return DWORD(std::clamp(value, 0.0f, 1.0f) * 255); };
  return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

D3DMATRIX identityD3DMatrix() {
  D3DMATRIX m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
  return m;
}

namespace d3dmatrix {

// Both operands are handed to multiplyMatrix4 as 16 contiguous floats, the layout D3DMATRIX has.
D3DMATRIX operator*(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX out;
  multiplyMatrix4(&out.m[0][0], &a.m[0][0], &b.m[0][0]);
  return out;
}

// The offset sits in the fourth row, as Direct3D's row-vector convention expects, so a point (x,
// y, z, 1) times this matrix moves by x, y and z.
D3DMATRIX translation(float x, float y, float z) {
  D3DMATRIX m = identityD3DMatrix();
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

D3DMATRIX rotationZ(float radians) {
  D3DMATRIX m;
  makeRotationZMatrix(&m.m[0][0], radians);
  return m;
}

// Only x and y are scaled; z keeps 1, as every vertex built here has z 0.
D3DMATRIX scaling(float s) {
  D3DMATRIX m = identityD3DMatrix();
  m.m[0][0] = s;
  m.m[1][1] = s;
  return m;
}

}  // namespace d3dmatrix

// ---- What the two versions do differently ----

void D3D9Api::setFilter(Device* device, DWORD stage, DWORD filter, bool mip) {
  // Direct3D 9 keeps filtering in sampler states, where Direct3D 8 keeps it in texture-stage
  // states; one filter value serves magnification, minification and, when asked, mip selection.
  device->SetSamplerState(stage, D3DSAMP_MAGFILTER, filter);
  device->SetSamplerState(stage, D3DSAMP_MINFILTER, filter);
  if (mip) device->SetSamplerState(stage, D3DSAMP_MIPFILTER, filter);
}

void D3D8Api::setFilter(Device* device, DWORD stage, DWORD filter, bool mip) {
  device->SetTextureStageState(stage, D3DTSS_MAGFILTER, filter);
  device->SetTextureStageState(stage, D3DTSS_MINFILTER, filter);
  if (mip) device->SetTextureStageState(stage, D3DTSS_MIPFILTER, filter);
}

void D3D9Api::setAddressing(Device* device, DWORD stage, DWORD mode) {
  // Only U and V are set, since every texture here is two-dimensional.
  device->SetSamplerState(stage, D3DSAMP_ADDRESSU, mode);
  device->SetSamplerState(stage, D3DSAMP_ADDRESSV, mode);
}

void D3D8Api::setAddressing(Device* device, DWORD stage, DWORD mode) {
  device->SetTextureStageState(stage, D3DTSS_ADDRESSU, mode);
  device->SetTextureStageState(stage, D3DTSS_ADDRESSV, mode);
}

void D3D9Api::setRenderTarget(Device* device, Surface* colour, Surface* depth) {
  // Colour goes to target index 0; a null colour or depth leaves the one already bound in place.
  if (colour) device->SetRenderTarget(0, colour);
  if (depth) device->SetDepthStencilSurface(depth);
}

void D3D8Api::setRenderTarget(Device* device, Surface* colour, Surface* depth) {
  // Direct3D 8 sets colour and depth in one call, so nothing changes when colour is null, and the
  // depth pointer, null or not, goes with the colour.
  if (colour) device->SetRenderTarget(colour, depth);
}

HRESULT D3D9Api::createDepthStencilSurface(Device* device, UINT width, UINT height,
                                           D3DFORMAT format, Surface** surface) {
  // No multisampling and quality 0; the true is Direct3D 9's discard flag for the depth contents,
  // and the last null is the shared-handle argument.
  return device->CreateDepthStencilSurface(width, height, format, D3DMULTISAMPLE_NONE, 0, true,
                                           surface, nullptr);
}

HRESULT D3D8Api::createDepthStencilSurface(Device* device, UINT width, UINT height,
                                           D3DFORMAT format, Surface** surface) {
  return device->CreateDepthStencilSurface(width, height, format, D3DMULTISAMPLE_NONE, surface);
}

HRESULT D3D9Api::createVertexBuffer(Device* device, UINT length, DWORD usage, DWORD fvf,
                                    VertexBuffer** buffer) {
  // Vertex buffers are made in the default pool; the trailing null is the shared-handle argument
  // Direct3D 9 takes and Direct3D 8 lacks.
  return device->CreateVertexBuffer(length, usage, fvf, D3DPOOL_DEFAULT, buffer, nullptr);
}

HRESULT D3D8Api::createVertexBuffer(Device* device, UINT length, DWORD usage, DWORD fvf,
                                    VertexBuffer** buffer) {
  return device->CreateVertexBuffer(length, usage, fvf, D3DPOOL_DEFAULT, buffer);
}

HRESULT D3D9Api::lockVertexBuffer(VertexBuffer* buffer, DWORD flags, void** data) {
  // Offset 0 with size 0 locks the whole buffer.
  return buffer->Lock(0, 0, data, flags);
}

HRESULT D3D8Api::lockVertexBuffer(VertexBuffer* buffer, DWORD flags, void** data) {
  // Direct3D 8's Lock hands back a BYTE pointer, so it lands in a local of that type before being
  // stored through the void pointer.
  d3d8::BYTE* bytes = nullptr;
  HRESULT result = buffer->Lock(0, 0, &bytes, flags);
  *data = bytes;
  return result;
}

HRESULT D3D9Api::setStreamSource(Device* device, VertexBuffer* buffer, UINT stride) {
  // Stream 0 from byte offset 0; Direct3D 8 has no offset argument.
  return device->SetStreamSource(0, buffer, 0, stride);
}

HRESULT D3D8Api::setStreamSource(Device* device, VertexBuffer* buffer, UINT stride) {
  return device->SetStreamSource(0, buffer, stride);
}

namespace {

template <class Api>
typename Api::Device* deviceOf() {
  // Null when no window is current or the window has no device, so callers check before
  // dereferencing.
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  return window ? window->device : nullptr;
}

// The pictures of this back end among every live picture, oldest first.
template <class Api, class Visit>
void forEachPicture(Visit visit) {
  // Walks every live KGraphic and keeps those of this Api's back end through dynamic_cast, so
  // pictures of the other Direct3D version are skipped.
  auto& list = KGraphic::liveInstances;
  for (KGraphic* picture = list.first; picture; picture = list.after(picture))
    if (auto* own = dynamic_cast<KGraphicD3DBackend<Api>*>(picture)) visit(own);
}

}  // namespace

// ---- The drawing state ----

template <class Api>
void KD3DDrawing<Api>::resetState() {
  // The cache goes back to its defaults first; with a device, the device is then put into the
  // matching state (no texture on unit 0, no blending, identity world). Without a device only the
  // cache is reset.
  KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  state = KD3DDrawState<Api>();
  typename Api::Device* device = deviceOf<Api>();
  if (!device) return;
  device->SetTexture(0, nullptr);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  D3DMATRIX identity = identityD3DMatrix();
  device->SetTransform(D3DTS_WORLD, &identity);
}

template <class Api>
void KD3DDrawing<Api>::applyUntexturedState(DWORD srcBlend, DWORD dstBlend) {
  KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  typename Api::Device* device = deviceOf<Api>();
  if (state.boundTexture) {
    device->SetTexture(0, nullptr);
    state.boundTexture = nullptr;
    state.boundTextureWidth = state.boundTextureHeight = 1;
  }
  applyBlending(srcBlend, dstBlend);
}

template <class Api>
void KD3DDrawing<Api>::applyBlending(DWORD srcBlend, DWORD dstBlend) {
  KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  typename Api::Device* device = deviceOf<Api>();
  // Device calls happen only where the cache differs; a cached factor of -1, as setAlphaMode and
  // setBlendFactors leave, never equals a real factor and so forces both to be sent.
  if (!state.blending) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    state.blending = true;
  }
  if (state.srcBlend != int(srcBlend) || state.dstBlend != int(dstBlend)) {
    device->SetRenderState(D3DRS_SRCBLEND, srcBlend);
    device->SetRenderState(D3DRS_DESTBLEND, dstBlend);
    state.srcBlend = int(srcBlend);
    state.dstBlend = int(dstBlend);
  }
}

template <class Api>
void KD3DDrawing<Api>::useIdentityWorld() {
  KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  // worldMatrixDirty is set by useWorld, so the identity is sent once after a transformed draw
  // instead of before every plain one.
  if (!state.worldMatrixDirty) return;
  D3DMATRIX identity = identityD3DMatrix();
  deviceOf<Api>()->SetTransform(D3DTS_WORLD, &identity);
  state.worldMatrixDirty = false;
}

template <class Api>
void KD3DDrawing<Api>::useWorld(const D3DMATRIX& world) {
  // A transformed world is always sent and marks the world dirty for the next useIdentityWorld.
  deviceOf<Api>()->SetTransform(D3DTS_WORLD, &world);
  moduleOf<Api>().drawState.worldMatrixDirty = true;
}

template <class Api>
bool KD3DDrawing<Api>::deviceReady() {
  // Once the cooperative level test fails, resetting is set and stays set, and every later draw
  // returns false without testing again until resetting is cleared elsewhere.
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  if (!window || !window->device) return false;
  if (window->resetting || window->device->TestCooperativeLevel() != D3D_OK) {
    window->resetting = true;
    return false;
  }
  return true;
}

template <class Api>
void KD3DDrawing<Api>::draw(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                            UINT stride, DWORD fvf) {
  // Vertices come from user memory through DrawPrimitiveUP, so they need only live for the call;
  // the vertex format is set on each draw because masked blits use a different one.
  if (!deviceReady()) return;
  typename Api::Device* device = deviceOf<Api>();
  Api::setVertexFormat(device, fvf);
  device->DrawPrimitiveUP(type, count, vertices, stride);
}

template <class Api>
void KD3DDrawing<Api>::fillRectangle(float x1, float y1, float x2, float y2, float r, float g,
                                     float b, float a) {
  // The negated comparison makes a zero, negative or NaN alpha draw nothing.
  if (!(a > 0) || !deviceOf<Api>()) return;
  applyUntexturedState(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  useIdentityWorld();
  const D3DCOLOR colour = packD3DColor(r, g, b, a);
  // Device y grows upward while screen y grows down, so y is negated; the order top-left,
  // top-right, bottom-left, bottom-right makes a two-triangle strip.
  const KD3DVertex strip[4] = {{x1, -y1, 0, colour, 0, 0},
                               {x2, -y1, 0, colour, 0, 0},
                               {x1, -y2, 0, colour, 0, 0},
                               {x2, -y2, 0, colour, 0, 0}};
  draw(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(KD3DVertex), kD3DVertexFormat);
}

template <class Api>
void KD3DDrawing<Api>::mapToScreen() {
  // The window's aspect correction, scale and offsets are copied into the module for drawing to
  // map game coordinates to the screen; with no window the default mapping is used.
  KD3DModuleState<Api>& module = moduleOf<Api>();
  const KWindowD3DBackend<Api>* window = module.currentWindow;
  if (!window) {
    module.screenMapping = KD3DScreenMapping();
    return;
  }
  module.screenMapping = {window->aspectCorrected, window->scale, float(window->offsetX),
                          float(window->offsetY)};
}

// ---- The device and the pictures ----

template <class Api>
void KD3DDeviceResources<Api>::attachDevice(KWindowD3DBackend<Api>* window) {
  // The window becomes current first because mapToScreen, resetState and the surface queries all
  // read it. The render-target stack is emptied without ending any target, and earlier back-buffer
  // references are released before new ones are taken, so each is held once.
  KD3DModuleState<Api>& module = moduleOf<Api>();
  module.currentWindow = window;
  KD3DDrawing<Api>::mapToScreen();
  KD3DDrawing<Api>::resetState();
  std::fill(std::begin(module.renderTargets), std::end(module.renderTargets), nullptr);
  releaseBackBufferSurfaces();
  // On failure the pointer is nulled, so releaseBackBufferSurfaces skips it and endRenderToTarget
  // passes null, which setRenderTarget ignores.
  if (HRESULT result = Api::getBackBuffer(window->device, &module.backBufferSurface);
      failed(result)) {
    module.backBufferSurface = nullptr;
    logD3D<Api>("GetBackBuffer returned 0x%X, ERROR", unsigned(result));
  }
  // Without a window depth buffer the depth pointer stays null from releaseBackBufferSurfaces
  // above.
  if (!window->withDepthBuffer) return;
  if (HRESULT result = window->device->GetDepthStencilSurface(&module.backBufferDepthSurface);
      failed(result)) {
    module.backBufferDepthSurface = nullptr;
    logD3D<Api>("GetStencilDepthBuffer returned 0x%X, ERROR", unsigned(result));
  }
}

template <class Api>
void KD3DDeviceResources<Api>::releaseBackBufferSurfaces() {
  // Drops the references attachDevice took; both pointers are nulled, so a second call finds
  // nothing to release.
  KD3DModuleState<Api>& module = moduleOf<Api>();
  if (module.backBufferDepthSurface) module.backBufferDepthSurface->Release();
  module.backBufferDepthSurface = nullptr;
  if (module.backBufferSurface) module.backBufferSurface->Release();
  module.backBufferSurface = nullptr;
}

template <class Api>
void KD3DDeviceResources<Api>::releaseDeviceTextures(bool all) {
  // With all false only render targets lose their textures; the comment above reloadAfterReset
  // gives why only they need remaking. With all true every picture of this version is freed.
  releaseBackBufferSurfaces();
  forEachPicture<Api>([&](KGraphicD3DBackend<Api>* picture) {
    if (all || picture->isRenderTarget) picture->freePicture();
  });
}

// Render targets are the only pictures in the default pool: they alone are made again.
template <class Api>
void KD3DDeviceResources<Api>::reloadAfterReset() {
  forEachPicture<Api>([](KGraphicD3DBackend<Api>* picture) {
    if (picture->isRenderTarget) picture->reloadPicture();
  });
}

// Ends the targets a frame left open while its scene is still open, so that the cursor,
// bars and fade that close the frame reach the screen.
template <class Api>
void KD3DDeviceResources<Api>::endFrameTargets() {
  // endRenderToTarget pops the top target and, if one encloses it, pops and begins that one again,
  // which puts it back on top; the loop is bounded by the stack depth. With A over B, the first
  // pass ends A and restarts B, the second ends B.
  auto& stack = moduleOf<Api>().renderTargets;
  for (int i = 0; i < kD3DRenderTargetDepth && stack[0]; ++i) {
    logD3D<Api>("missing endRenderToTarget");
    stack[0]->endRenderToTarget();
  }
  std::fill(std::begin(stack), std::end(stack), nullptr);
  KD3DDrawing<Api>::resetState();
}

// ---- Pixel shaders ----

template <class Api>
void KD3DDeviceResources<Api>::releasePixelShaders() {
  // With no window a null device is passed; releasePixelShader takes each record's shader by
  // reference and clears it.
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  auto& list = moduleOf<Api>().pixelShaders;
  for (KPixelShaderD3D<Api>* record = list.first; record; record = list.after(record))
    Api::releasePixelShader(window ? window->device : nullptr, record->shader);
}

template <class Api>
void KD3DDeviceResources<Api>::recreatePixelShaders() {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  // Records without tokens are skipped and keep the shader they hold. A failed create leaves the
  // record's shader as {}, which is null for Direct3D 9 and 0 for Direct3D 8.
  if (!window || !window->device) return;
  auto& list = moduleOf<Api>().pixelShaders;
  for (KPixelShaderD3D<Api>* record = list.first; record; record = list.after(record)) {
    if (!record->tokens) continue;
    Api::releasePixelShader(window->device, record->shader);
    HRESULT result = Api::createPixelShader(window->device, record->tokens, &record->shader);
    if (failed(result)) {
      logD3D<Api>("CreatePixelShader returned 0x%X, ERROR", unsigned(result));
      record->shader = {};
    }
  }
}

// Member by member: the batch members are instantiated where they are defined, and one
// explicit instantiation of the whole class would instantiate them a second time wherever
// both files meet in one unit.
template void KD3DDeviceResources<D3D9Api>::attachDevice(KWindowD3DBackend<D3D9Api>*);
template void KD3DDeviceResources<D3D9Api>::releaseBackBufferSurfaces();
template void KD3DDeviceResources<D3D9Api>::releaseDeviceTextures(bool);
template void KD3DDeviceResources<D3D9Api>::reloadAfterReset();
template void KD3DDeviceResources<D3D9Api>::endFrameTargets();
template void KD3DDeviceResources<D3D9Api>::releasePixelShaders();
template void KD3DDeviceResources<D3D9Api>::recreatePixelShaders();
template void KD3DDeviceResources<D3D8Api>::attachDevice(KWindowD3DBackend<D3D8Api>*);
template void KD3DDeviceResources<D3D8Api>::releaseBackBufferSurfaces();
template void KD3DDeviceResources<D3D8Api>::releaseDeviceTextures(bool);
template void KD3DDeviceResources<D3D8Api>::reloadAfterReset();
template void KD3DDeviceResources<D3D8Api>::endFrameTargets();
template void KD3DDeviceResources<D3D8Api>::releasePixelShaders();
template void KD3DDeviceResources<D3D8Api>::recreatePixelShaders();
template struct KD3DDrawing<D3D9Api>;
template struct KD3DDrawing<D3D8Api>;

// ---- Pixel conversion ----

namespace {

// Only in these formats does a transparent texel take a neighbour's colour through bledColour.
constexpr D3DFORMAT kAlphaFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4};

bool bleeds(D3DFORMAT format) {
  return std::find(std::begin(kAlphaFormats), std::end(kAlphaFormats), format) !=
         std::end(kAlphaFormats);
}

// 0 marks a format this converter cannot write; preparePixels refuses such a texture.
int bytesPerTexel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      return 4;
    case D3DFMT_R8G8B8:
      return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
      return 2;
    default:
      return 0;
  }
}

// Writes one texel of red, green, blue and alpha in the format. The spare top bit of
// X1R5G5B5 stays 0 unless it is to carry a mask's top bit.
void packTexel(D3DFORMAT format, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
               bool alphaInSpareBit, uint8_t* out) {
  // Channels narrow by dropping low bits: r=200 in R5G6B5 becomes 200>>3=25 in bits 11 to 15. Only
  // the format's byte count is copied from the low end of the word on the little-endian platform,
  // so R8G8B8 writes its three bytes itself.
  uint32_t word = 0;
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      word = a << 24 | r << 16 | g << 8 | b;
      break;
    case D3DFMT_R8G8B8:
      out[0] = uint8_t(b), out[1] = uint8_t(g), out[2] = uint8_t(r);
      return;
    case D3DFMT_R5G6B5:
      word = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
      break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      word = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
      // The top bit of alpha becomes the one-bit alpha: a=128 or more sets bit 15, a=127 leaves it
      // clear.
      if (format == D3DFMT_A1R5G5B5 || alphaInSpareBit) word |= (a >> 7) << 15;
      break;
    case D3DFMT_A4R4G4B4:
      word = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
      break;
    default:
      return;
  }
  std::memcpy(out, &word, size_t(bytesPerTexel(format)));
}

// The source of one conversion: pixels, the optional mask giving alpha, the colour key.
struct ConversionSource {
  // Pixels of width times height, row-major, red in the low byte and alpha in the top byte, as
  // preparePixels unpacks them; mask has the same layout and may be null.
  const uint32_t* pixels;
  const uint32_t* mask;
  int width, height;
  bool keyed;
  uint32_t key;

  // Indexes row-major with size_t so that large pictures do not overflow int arithmetic.
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  // A neighbour's alpha as it is, without the colour key.
  uint32_t rawAlpha(int x, int y) const {
    const size_t i = size_t(y) * size_t(width) + size_t(x);
    // With a mask, alpha is the mask pixel's second byte, its green channel in the red-low layout;
    // without one it is the pixel's own top byte.
    return mask ? (mask[i] >> 8) & 0xFF : pixels[i] >> 24;
  }
  uint32_t alpha(int x, int y) const {
    // A pixel whose low 24 bits equal the key is fully transparent whatever its stored alpha.
    if (keyed && (at(x, y) & 0xFFFFFF) == key) return 0;
    return rawAlpha(x, y);
  }
  // The colour a transparent pixel takes: its first opaque neighbour's, below first, then
  // above, above-left, above-right, then below-left, below-right, left, right; its own
  // when none is opaque.
  uint32_t bledColour(int x, int y) const {
    static const int kOrder[8][2] = {{0, 1},  {0, -1}, {-1, -1}, {1, -1},
                                     {-1, 1}, {1, 1},  {-1, 0},  {1, 0}};
    for (const auto& step : kOrder) {
      const int nx = x + step[0], ny = y + step[1];
      // Neighbours outside the picture are skipped, so the corner pixel (0, 0) checks only (0,1),
      // (1,1) and (1,0).
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      if (rawAlpha(nx, ny) != 0) return at(nx, ny);
    }
    return at(x, y);
  }
};

}  // namespace

template <class Api>
void preparePixels(const KGraphicD3DBackend<Api>& picture, const uint32_t* pixels,
                   const uint32_t* mask, int pictureWidth, int pictureHeight,
                   typename Api::Texture* texture, int x1, int y1, int x2, int y2, int offsetX,
                   int offsetY, int level) {
  // name only labels log lines. The level's description gives the format the texture really has,
  // which decides how each texel is packed.
  const char* const name = mask ? "preparePixelsWithMask" : "preparePixels";
  typename Api::SurfaceDesc desc{};
  if (HRESULT result = texture->GetLevelDesc(UINT(level), &desc); failed(result)) {
    logD3D<Api>("GetLevelDesc returned 0x%X for %s, ERROR", unsigned(result), name);
    return;
  }
  D3DLOCKED_RECT locked{};
  // The whole level is locked with the version's flags: none for Direct3D 9, discard for Direct3D
  // 8.
  if (HRESULT result = texture->LockRect(UINT(level), &locked, nullptr, Api::kTextureLockFlags);
      failed(result)) {
    logD3D<Api>("LockRect returned 0x%X for %s, ERROR", unsigned(result), name);
    return;
  }
  const D3DFORMAT format = desc.Format;
  const int texel = bytesPerTexel(format);
  // An unknown format cannot be written, and a mask needs somewhere to put alpha: R5G6B5 has no
  // spare bit, while X1R5G5B5 carries the mask's top bit. The level is unlocked before returning.
  if (texel == 0 || (mask && format == D3DFMT_R5G6B5)) {
    logD3D<Api>("unsupported texture format %d for %s, ERROR", int(format), name);
    texture->UnlockRect(UINT(level));
    return;
  }
  const ConversionSource source{pixels, mask, pictureWidth, pictureHeight,
                                picture.colorKeyEnabled, picture.colorKey};
  auto* bytes = static_cast<uint8_t*>(locked.pBits);
  // Rows are addressed by Pitch, which may exceed width times texel size. Source pixel (x, y)
  // lands at (offsetX + x - x1, offsetY + y - y1): a tile with x1=256 and offsetX=0 writes picture
  // column 256 into texel column 0.
  for (int y = y1; y < y2; ++y) {
    uint8_t* row = bytes + size_t(offsetY + y - y1) * size_t(locked.Pitch);
    for (int x = x1; x < x2; ++x) {
      const uint32_t a = source.alpha(x, y);
      // Only transparent texels of alpha formats take the bled colour; every other texel keeps its
      // own.
      const uint32_t colour = a == 0 && bleeds(format) ? source.bledColour(x, y) : source.at(x, y);
      // Red is the source's low byte; passing mask != nullptr lets an X1R5G5B5 texture keep the
      // mask's top alpha bit.
      packTexel(format, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, a,
                mask != nullptr, row + size_t(offsetX + x - x1) * size_t(texel));
    }
  }
  texture->UnlockRect(UINT(level));
}

// ---- Pictures ----

namespace {

// The highest texture index a tile may name; takeTiles drops tiles naming any other.
constexpr int kMaxTextureIndex = 6;

// The smallest power of two not below n: 100 gives 128, 128 gives 128, and 0 or less gives 1.
int powerOfTwo(int n) {
  int side = 1;
  while (side < n) side *= 2;
  return side;
}

// The tiles a load asked for: the caller's list up to its end marker, else the screen
// layout. Tiles naming a texture outside 0 to 6 are dropped and the rest cut to the
// picture, so no conversion reads or writes outside it.
int takeTiles(const KPictureTile* given, int width, int height, KPictureTile* out) {
  KPictureTile asked[kMaxPictureTiles];
  int count = 0;
  if (given) {
    // The caller's list ends at the first tile whose x1 is not below its x2, or after
    // kMaxPictureTiles; copyTiles appends a default tile as that marker.
    while (count < kMaxPictureTiles && given[count].x1 < given[count].x2) {
      asked[count] = given[count];
      ++count;
    }
  } else {
    // Without a list, the layout comes from getScreenTileLayout for the picture's size.
    count = getScreenTileLayout(width, asked, height);
  }
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    KPictureTile tile = asked[i];
    if (tile.texture < 0 || tile.texture > kMaxTextureIndex) continue;
    // Edges are clipped to the picture: a tile from x -10 to 300 on a 256-wide picture becomes 0
    // to 256, and negative texture offsets become 0.
    tile.x1 = std::clamp(tile.x1, 0.0f, float(width));
    tile.x2 = std::clamp(tile.x2, 0.0f, float(width));
    tile.y1 = std::clamp(tile.y1, 0.0f, float(height));
    tile.y2 = std::clamp(tile.y2, 0.0f, float(height));
    tile.offsetX = std::max(tile.offsetX, 0.0f);
    tile.offsetY = std::max(tile.offsetY, 0.0f);
    out[kept++] = tile;
  }
  return kept;
}

// A copy of the picture's own tiles, ended by a marker, for an upload that replaces them.
void copyTiles(const KPictureTile* tiles, int count, KPictureTile* out) {
  // out needs count + 1 slots for the tiles and the marker.
  std::copy(tiles, tiles + count, out);
  out[count] = KPictureTile();
}

}  // namespace

template <class Api>
KGraphicD3DBackend<Api>::~KGraphicD3DBackend() {
  leaveStack();
  freePicture();
}

template <class Api>
void KGraphicD3DBackend<Api>::setColorKey(bool enable, uint8_t k1, uint8_t k2, uint8_t k3) {
  // A disabled key is stored as 0. k1 fills bits 16 to 23 and k3 bits 0 to 7, compared against the
  // pixel's low 24 bits as stored.
  colorKeyEnabled = enable;
  colorKey = enable ? uint32_t(k1) << 16 | uint32_t(k2) << 8 | k3 : 0;
}

template <class Api>
void KGraphicD3DBackend<Api>::freePicture() {
  // contentsLost is set only when a render surface existed, so isRenderTargetLost reports the loss
  // once. Textures go through releaseTexture so the draw cache forgets them; tile counts and
  // decoded pixels are cleared, while the kept array and paths remain for reloading.
  if (depthSurface) depthSurface->Release();
  depthSurface = nullptr;
  if (renderSurface) {
    contentsLost = true;
    renderSurface->Release();
    renderSurface = nullptr;
  }
  for (int i = 0; i < kMaxTextures; ++i) releaseTexture(i);
  textureCount = 0;
  tileCount = 0;
  decoded.releasePixels();
  decodedMask.releasePixels();
}

template <class Api>
void KGraphicD3DBackend<Api>::releaseTexture(int index) {
  // A texture made later may reuse the address: the cache must not take it for bound.
  KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  // The device is unbound too, so cache and device still agree.
  if (textures[index] && state.boundTexture == textures[index]) {
    if (typename Api::Device* device = deviceOf<Api>()) device->SetTexture(0, nullptr);
    state.boundTexture = nullptr;
    state.boundTextureWidth = state.boundTextureHeight = 1;
  }
  if (textures[index]) textures[index]->Release();
  textures[index] = nullptr;
  // -1 is the format slot's value for no texture in createTexture's match.
  textureFormats[index] = -1;
}

template <class Api>
bool KGraphicD3DBackend<Api>::waitForDevice() {
  // Loops while the device is lost or resetting, calling flipBackBuffer(true) on each pass;
  // returns false as soon as a quit is requested, and false when there is no window or device.
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  while (window && window->device &&
         (window->resetting || window->device->TestCooperativeLevel() != D3D_OK)) {
    logD3D<Api>("device lost, waiting for reset");
    window->flipBackBuffer(true);
    if (window->isQuitRequested()) return false;
  }
  return window && window->device;
}

template <class Api>
bool KGraphicD3DBackend<Api>::decode(KPixelBuffer& into, const char* name, const uint8_t* data,
                                     int size) {
  // Null data or a non-positive size fails before decoding; the image type is chosen from the
  // name's extension.
  return data && size > 0 && into.decode(imageTypeFromExtension(name), data, size);
}

// A load from a file or from memory replaces the picture: the kept array goes with it.
template <class Api>
bool KGraphicD3DBackend<Api>::loadPictureFromMemory(const char* name, const uint8_t* data,
                                                    int size, bool highQuality, bool alpha,
                                                    bool tiled, int step,
                                                    const KPictureTile* tileList) {
  // step 0 decodes and uploads, step 1 only decodes, step 2 only uploads what an earlier step 1
  // decoded; any other step fails.
  if (step < 0 || step > 2) return false;
  if (step != 2) {
    // arrayCopy is cleared so reloadPicture goes to the file path and not an older array;
    // sourceArray is cleared so reloadPictureFromArray fails.
    freePicture();
    arrayCopy.clear();
    sourceArray = nullptr;
    if (!decode(decoded, name, data, size)) return false;
    // hasAlpha is taken as asked here; uploadDecoded may lower it when the decoded image has no
    // transparency.
    hiQuality = highQuality;
    hasAlpha = alpha;
    width = float(decoded.width);
    height = float(decoded.height);
  }
  if (step == 1) return true;
  return uploadDecoded(tiled, tileList);
}

template <class Api>
bool KGraphicD3DBackend<Api>::uploadDecoded(bool tiled, const KPictureTile* tileList) {
  // Fails without decoded pixels, as for a step 2 with no step 1 before. Decoded pixels are
  // released whether or not the upload ran, so a repeated step 2 fails.
  if (!decoded.pixels) return false;
  bool uploaded = false;
  if (waitForDevice()) {
    // A picture without transparency of any kind is stored without alpha.
    if (!decoded.hasAlpha && !decodedMask.pixels && !colorKeyEnabled) hasAlpha = false;
    uploaded = uploadPixels(tileList, decoded.pixels, decodedMask.pixels, decoded.width,
                            decoded.height, tiled);
  }
  decoded.releasePixels();
  decodedMask.releasePixels();
  return uploaded;
}

template <class Api>
bool KGraphicD3DBackend<Api>::loadPicture(const char* path, bool highQuality, bool alpha,
                                          bool tiled, int step, const KPictureTile* tileList) {
  if (step < 0 || step > 2) return false;
  // Step 2 reads no file and uploads what an earlier step 1 decoded.
  if (step == 2) return loadPictureFromMemory(path, nullptr, 0, highQuality, alpha, tiled, 2,
                                              tileList);
  unsigned char* data = nullptr;
  long size = 0;
  if (!path || !readWholeResource(path, &data, &size)) return false;
  // The path is kept, up to 259 characters, for reloadPicture and flushing.
  picturePath = std::string(path).substr(0, 259);
  // A size above 2^31 - 1 cannot pass as int and fails; the data is freed either way.
  bool loaded = size <= 0x7FFFFFFF &&
                loadPictureFromMemory(path, data, int(size), highQuality, alpha, tiled, step,
                                      tileList);
  delete[] data;
  return loaded;
}

template <class Api>
bool KGraphicD3DBackend<Api>::loadPictureWithMaskFromMemory(
    const char* name, const uint8_t* data, int size, const char* maskName,
    const uint8_t* maskData, int maskSize, bool highQuality, bool tiled, int step,
    const KPictureTile* tileList) {
  if (step < 0 || step > 2) return false;
  if (step != 2) {
    freePicture();
    arrayCopy.clear();
    sourceArray = nullptr;
    if (!decode(decoded, name, data, size)) return false;
    // The mask is read pixel for pixel with the picture: another size cannot be used.
    if (!decode(decodedMask, maskName, maskData, maskSize) ||
        decodedMask.width != decoded.width || decodedMask.height != decoded.height) {
      decoded.releasePixels();
      decodedMask.releasePixels();
      return false;
    }
    hiQuality = highQuality;
    // A masked picture always keeps alpha, as the mask gives it.
    hasAlpha = true;
    width = float(decoded.width);
    height = float(decoded.height);
  }
  if (step == 1) return true;
  return uploadDecoded(tiled, tileList);
}

template <class Api>
bool KGraphicD3DBackend<Api>::loadPictureWithMask(const char* path, const char* mask,
                                                  bool highQuality, bool tiled, int step,
                                                  const KPictureTile* tileList) {
  if (step < 0 || step > 2) return false;
  if (step == 2)
    return loadPictureWithMaskFromMemory(path, nullptr, 0, mask, nullptr, 0, highQuality, tiled,
                                         2, tileList);
  unsigned char *data = nullptr, *maskData = nullptr;
  long size = 0, maskSize = 0;
  // Both resources must be read; when the mask cannot be, the picture's data is freed before
  // failing.
  if (!path || !mask || !readWholeResource(path, &data, &size)) return false;
  if (!readWholeResource(mask, &maskData, &maskSize)) {
    delete[] data;
    return false;
  }
  picturePath = std::string(path).substr(0, 259);
  maskPath = std::string(mask).substr(0, 259);
  bool loaded = size <= 0x7FFFFFFF && maskSize <= 0x7FFFFFFF &&
                loadPictureWithMaskFromMemory(path, data, int(size), mask, maskData,
                                              int(maskSize), highQuality, tiled, step, tileList);
  delete[] data;
  delete[] maskData;
  return loaded;
}

template <class Api>
bool KGraphicD3DBackend<Api>::keepArray(const uint32_t* pixels, int w, int h) {
  // The caller's pixels are copied so the picture can be rebuilt without them: 640x480 keeps
  // 307200 words. Null or empty input or a side above kMaxPictureSide fails and leaves the old
  // copy.
  if (!pixels || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  arrayCopy.assign(pixels, pixels + size_t(w) * size_t(h));
  arrayWidth = w;
  arrayHeight = h;
  return true;
}

template <class Api>
bool KGraphicD3DBackend<Api>::makePictureFromArray(const uint32_t* pixels, int w, int h,
                                                   bool highQuality, bool alpha, bool tiled,
                                                   const KPictureTile* tileList) {
  // sourceArray is recorded only after a successful upload; reloadPictureFromArray reads it again,
  // so the caller's array must stay valid as long as that may be called.
  if (!keepArray(pixels, w, h) || !waitForDevice()) return false;
  width = float(w);
  height = float(h);
  hiQuality = highQuality;
  hasAlpha = alpha;
  if (!uploadPixels(tileList, arrayCopy.data(), nullptr, w, h, tiled)) return false;
  sourceArray = pixels;
  return true;
}

template <class Api>
bool KGraphicD3DBackend<Api>::reloadPictureFromArray() {
  // Refreshes the copy from the caller's array (arrayCopy.size() words) and uploads it with the
  // current tiles; a tile count of 0 means a whole upload.
  if (!sourceArray || arrayCopy.empty()) return false;
  std::copy(sourceArray, sourceArray + arrayCopy.size(), arrayCopy.begin());
  KPictureTile own[kMaxPictureTiles + 1];
  copyTiles(tiles, tileCount, own);
  return uploadPixels(own, arrayCopy.data(), nullptr, arrayWidth, arrayHeight, tileCount != 0);
}

template <class Api>
bool KGraphicD3DBackend<Api>::grabBackBuffer(KGrabFilter, bool tiled,
                                             const KPictureTile* tileList) {
  // The frame is read at the game's size. No alpha and high quality make chooseFormat pick R8G8B8
  // or X8R8G8B8 where supported; sourceArray is cleared so reloads use the kept copy.
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  KPixelBuffer grabbed;
  if (!window || !window->getBackBufferAsImage(window->gameWidth, window->gameHeight, &grabbed))
    return false;
  keepArray(grabbed.pixels, grabbed.width, grabbed.height);
  sourceArray = nullptr;
  width = float(grabbed.width);
  height = float(grabbed.height);
  hasAlpha = false;
  hiQuality = true;
  uploadPixels(tileList, arrayCopy.data(), nullptr, arrayWidth, arrayHeight, tiled);
  return true;
}

// ---- Upload ----

template <class Api>
D3DFORMAT KGraphicD3DBackend<Api>::chooseFormat(bool renderTarget) const {
  // Dereferences the current window, which callers have checked exists.
  const KWindowD3DBackend<Api>& window = *moduleOf<Api>().currentWindow;
  const bool* flags =
      renderTarget ? window.renderTargetFormatSupported : window.textureFormatSupported;
  // A format absent from the window's kFormats list counts as unsupported.
  auto supported = [&](D3DFORMAT format) {
    for (int i = 0; i < KWindowD3DBackend<Api>::kFormatCount; ++i)
      if (KWindowD3DBackend<Api>::kFormats[i] == format) return flags[i];
    return false;
  };
  // With alpha, high quality prefers A8R8G8B8 and binaryAlpha A1R5G5B5, else A4R4G4B4; a render
  // target takes A8R8G8B8 when A4R4G4B4 is unsupported and it is not.
  if (hasAlpha) {
    if (hiQuality && supported(D3DFMT_A8R8G8B8)) return D3DFMT_A8R8G8B8;
    if (binaryAlpha && supported(D3DFMT_A1R5G5B5)) return D3DFMT_A1R5G5B5;
    // Many adapters draw into no 16-bit format with alpha: a target takes 32 bits then.
    if (renderTarget && !supported(D3DFMT_A4R4G4B4) && supported(D3DFMT_A8R8G8B8))
      return D3DFMT_A8R8G8B8;
    return D3DFMT_A4R4G4B4;
  }
  // Without alpha, high quality tries R8G8B8 then X8R8G8B8; otherwise R5G6B5, or X1R5G5B5 where
  // R5G6B5 is unsupported, as for a low-quality opaque picture on such an adapter.
  if (hiQuality) {
    if (supported(D3DFMT_R8G8B8)) return D3DFMT_R8G8B8;
    if (supported(D3DFMT_X8R8G8B8)) return D3DFMT_X8R8G8B8;
  }
  return supported(D3DFMT_R5G6B5) ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
}

// A texture of the picture's format at the index; one of that format and size stays.
template <class Api>
bool KGraphicD3DBackend<Api>::createTexture(int index, int w, int h, int levels) {
  // A texture matching format and size is kept with its contents, which convert then overwrites
  // where tiles lie; any other is replaced.
  const D3DFORMAT format = chooseFormat(false);
  if (textures[index] && textureFormats[index] == int(format) &&
      textureWidths[index] == float(w) && textureHeights[index] == float(h))
    return true;
  releaseTexture(index);
  typename Api::Device* device = moduleOf<Api>().currentWindow->device;
  typename Api::Texture* texture = nullptr;
  // Textures are made in the managed pool, which the runtime keeps through a device reset.
  if (failed(Api::createTexture(device, UINT(w), UINT(h), UINT(levels), 0, format,
                                D3DPOOL_MANAGED, &texture)) ||
      !texture)
    return false;
  D3DLOCKED_RECT locked{};
  // Level 0 is zeroed so texels no tile writes are transparent black in alpha formats and black
  // otherwise; a failed lock skips the clearing.
  if (!failed(texture->LockRect(0, &locked, nullptr, Api::kTextureLockFlags))) {
    std::memset(locked.pBits, 0, size_t(h) * size_t(locked.Pitch));
    texture->UnlockRect(0);
  }
  textures[index] = texture;
  textureFormats[index] = int(format);
  textureWidths[index] = float(w);
  textureHeights[index] = float(h);
  return true;
}

template <class Api>
void KGraphicD3DBackend<Api>::convert(const uint32_t* pixels, const uint32_t* mask,
                                      int pictureWidth, int pictureHeight, int index, int x1,
                                      int y1, int x2, int y2, int offsetX, int offsetY,
                                      int level) {
  // Does nothing for an index without a texture, as when createTexture failed.
  if (!textures[index]) return;
  // A mask only gives alpha to a picture that keeps it.
  preparePixels<Api>(*this, pixels, hasAlpha ? mask : nullptr, pictureWidth, pictureHeight,
                     textures[index], x1, y1, x2, y2, offsetX, offsetY, level);
}

template <class Api>
bool KGraphicD3DBackend<Api>::uploadPixels(const KPictureTile* tileList, const uint32_t* pixels,
                                           const uint32_t* mask, int w, int h, bool tiled) {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  // Any upload makes the picture a plain texture picture, so isRenderTarget is cleared.
  if (!window || !window->device || !pixels || w <= 0 || h <= 0) return false;
  isRenderTarget = false;
  return tiled ? uploadTiled(tileList, pixels, mask, w, h) : uploadWhole(pixels, mask, w, h);
}

template <class Api>
bool KGraphicD3DBackend<Api>::uploadTiled(const KPictureTile* tileList, const uint32_t* pixels,
                                          const uint32_t* mask, int w, int h) {
  // Each texture's size is the largest extent its tiles reach, offset included: tiles 0 to 300 at
  // offset 0 and 0 to 200 at offset 150 on texture 0 need 350, so 512 after rounding.
  const bool nonSquare = moduleOf<Api>().currentWindow->nonSquareTextures;
  const int oldCount = textureCount;
  tileCount = uploadedTileCount = takeTiles(tileList, w, h, tiles);
  int needed[kMaxTextures][2] = {};
  textureCount = 0;
  for (int i = 0; i < tileCount; ++i) {
    const KPictureTile& tile = tiles[i];
    textureCount = std::max(textureCount, tile.texture + 1);
    needed[tile.texture][0] =
        std::max(needed[tile.texture][0], int(tile.x2 - tile.x1 + tile.offsetX));
    needed[tile.texture][1] =
        std::max(needed[tile.texture][1], int(tile.y2 - tile.y1 + tile.offsetY));
  }
  // Textures beyond the new count from an earlier upload are released; those within it may be kept
  // by createTexture.
  for (int i = textureCount; i < oldCount; ++i) releaseTexture(i);
  for (int index = 0; index < textureCount; ++index) {
    // Sides below 64 become 64, and without non-square support both take the larger.
    int tw = std::max(powerOfTwo(needed[index][0]), 64);
    int th = std::max(powerOfTwo(needed[index][1]), 64);
    if (!nonSquare) tw = th = std::max(tw, th);
    // A texture that cannot be made leaves its tiles without pixels; the other textures are still
    // filled.
    if (!createTexture(index, tw, th, 1)) continue;
    for (int i = 0; i < tileCount; ++i) {
      const KPictureTile& tile = tiles[i];
      if (tile.texture != index) continue;
      convert(pixels, mask, w, h, index, int(tile.x1), int(tile.y1), int(tile.x2), int(tile.y2),
              int(tile.offsetX), int(tile.offsetY), 0);
    }
  }
  return true;
}

template <class Api>
bool KGraphicD3DBackend<Api>::uploadWhole(const uint32_t* pixels, const uint32_t* mask, int w,
                                          int h) {
  const bool nonSquare = moduleOf<Api>().currentWindow->nonSquareTextures;
  // Each side is rounded up to a power of two, and mip-mapping forces a square: a 300x100 picture
  // gets 512x128 with non-square support, otherwise 512x512.
  int tw = powerOfTwo(w), th = powerOfTwo(h);
  if (!nonSquare || mipmapsEnabled) tw = th = std::max(tw, th);
  // Textures 1 and up from a tiled upload are released; index 0 is kept or replaced by
  // createTexture.
  for (int i = 1; i < textureCount; ++i) releaseTexture(i);
  textureCount = 1;
  // A tile count of 0 makes the blits draw straight from texture 0.
  tileCount = uploadedTileCount = 0;
  if (!mipmapsEnabled) {
    if (createTexture(0, tw, th, 1)) convert(pixels, mask, w, h, 0, 0, 0, w, h, 0, 0, 0);
    return true;
  }
  int levels = 1;
  // Levels run down to a 64-texel side: a 512 square gets 512, 256, 128 and 64, four levels.
  for (int side = tw; side > 64; side /= 2) ++levels;
  if (!createTexture(0, tw, th, levels)) return true;
  // Each level is the picture halved again, alpha and all.
  KPixelBuffer working, workingMask;
  // The working buffers are copies so resampling never changes the caller's pixels or mask.
  working.set(w, h, true, new uint32_t[size_t(w) * size_t(h)]);
  std::copy(pixels, pixels + size_t(w) * size_t(h), working.pixels);
  if (mask) {
    workingMask.set(w, h, true, new uint32_t[size_t(w) * size_t(h)]);
    std::copy(mask, mask + size_t(w) * size_t(h), workingMask.pixels);
  }
  // Level n takes the picture halved n times, written at its top-left: 300x300 in a 512 texture
  // gives 300, 150, 75 and 37 pixels in levels of 512, 256, 128 and 64.
  for (int level = 0; level < levels; ++level) {
    convert(working.pixels, workingMask.pixels, working.width, working.height, 0, 0, 0,
            working.width, working.height, 0, 0, level);
    // No resampling after the last level.
    if (level + 1 == levels) break;
    const int nextWidth = std::max(working.width / 2, 1);
    const int nextHeight = std::max(working.height / 2, 1);
    working.resample(nextWidth, nextHeight);
    if (workingMask.pixels) workingMask.resample(nextWidth, nextHeight);
  }
  return true;
}

// ---- Reloading ----

template <class Api>
void KGraphicD3DBackend<Api>::reloadPicture() {
  // Tiles come from uploadedTileCount before freePicture zeroes the counts. The source is chosen
  // in order: render target, kept array, then file path with or without mask; a picture with none
  // keeps its state.
  KPictureTile own[kMaxPictureTiles + 1];
  copyTiles(tiles, uploadedTileCount, own);
  const bool tiled = uploadedTileCount != 0;
  if (isRenderTarget) {
    makeRenderTargetTexture(int(width), int(height));
  } else if (!arrayCopy.empty()) {
    // freePicture leaves arrayCopy, so the upload below uses it.
    freePicture();
    uploadPixels(own, arrayCopy.data(), nullptr, arrayWidth, arrayHeight, tiled);
  } else if (!picturePath.empty()) {
    freePicture();
    // Path and mask are copied first because the loads assign picturePath and maskPath while
    // reading them.
    const std::string path = picturePath, mask = maskPath;
    if (mask.empty())
      loadPicture(path.c_str(), hiQuality, hasAlpha, tiled, 0, own);
    else
      loadPictureWithMask(path.c_str(), mask.c_str(), hiQuality, tiled, 0, own);
  }
  KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  // Whatever was bound may have been replaced, so device and cache unbind unit 0.
  if (typename Api::Device* device = deviceOf<Api>()) device->SetTexture(0, nullptr);
  state.boundTexture = nullptr;
  state.boundTextureWidth = state.boundTextureHeight = 1;
}

// ---- Render targets ----

template <class Api>
bool KGraphicD3DBackend<Api>::makeRenderTarget(int w, int h, int quality, bool alpha,
                                               bool depth) {
  // A nonzero quality asks for high quality; depth is honoured only when the window has a depth
  // buffer too.
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || !waitForDevice())
    return false;
  hiQuality = quality != 0;
  hasAlpha = alpha;
  withDepth = depth;
  return makeRenderTargetTexture(w, h);
}

template <class Api>
bool KGraphicD3DBackend<Api>::makeRenderTargetTexture(int w, int h) {
  freePicture();
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  if (!window || !window->device) return false;
  // Sides at least 64 and powers of two, square without non-square support: 320x200 gives 512x256,
  // or 512x512 without it.
  int tw = std::max(powerOfTwo(w), 64), th = std::max(powerOfTwo(h), 64);
  if (!window->nonSquareTextures) tw = th = std::max(tw, th);
  if (!createRenderTargetTexture(tw, th)) return false;
  // Drawing goes into level 0's surface; without it renderSurface stays null and
  // beginRenderToTarget does nothing.
  if (failed(textures[0]->GetSurfaceLevel(0, &renderSurface))) renderSurface = nullptr;
  textureCount = 1;
  // Asked-for depth that cannot be made frees the whole target, so with a window depth buffer no
  // target runs without its depth.
  if (withDepth && window->withDepthBuffer && !createDepthSurface()) {
    freePicture();
    return false;
  }
  tileCount = uploadedTileCount = 0;
  isRenderTarget = true;
  // clearPending makes the first redirectInto clear the target.
  clearPending = true;
  width = float(w);
  height = float(h);
  return true;
}

template <class Api>
bool KGraphicD3DBackend<Api>::createRenderTargetTexture(int w, int h) {
  // Render targets need the default pool; an out-of-video-memory failure goes to
  // flushForRenderTarget to free room and retry.
  releaseTexture(0);
  const D3DFORMAT format = chooseFormat(true);
  typename Api::Texture* texture = nullptr;
  HRESULT result = Api::createTexture(deviceOf<Api>(), UINT(w), UINT(h), 1,
                                      D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &texture);
  if (failed(result)) texture = flushForRenderTarget(UINT(w), UINT(h), format, &result);
  if (!texture) return false;
  textures[0] = texture;
  textureFormats[0] = int(format);
  textureWidths[0] = float(w);
  textureHeights[0] = float(h);
  return true;
}

// Managed textures of pictures loaded from files take video memory that a render target
// cannot do without: they are freed one by one until the target fits, then loaded again
// (into the managed pool, which the runtime pages as it needs).
template <class Api>
typename Api::Texture* KGraphicD3DBackend<Api>::flushForRenderTarget(UINT w, UINT h,
                                                                      D3DFORMAT format,
                                                                      HRESULT* result) {
  // Only out-of-video-memory is worth flushing for; any other failure is logged and gives null.
  if (*result != D3DERR_OUTOFVIDEOMEMORY) {
    logD3D<Api>("CreateSurface returned 0x%08X for a render target, size %dx%d, pixel format %d, "
                "ERROR",
                unsigned(*result), int(w), int(h), int(format));
    return nullptr;
  }
  logD3D<Api>("out of VRAM for render target, size %dx%d, pixel format %d, flushing", int(w),
              int(h), int(format));
  // Only pictures with a file path are freed, since reloadPicture loads them again from it; this
  // picture and render targets are spared.
  auto flushable = [this](KGraphicD3DBackend* picture) {
    return picture != this && !picture->isRenderTarget && !picture->picturePath.empty();
  };
  typename Api::Texture* texture = nullptr;
  int visited = 0, flushed = 0;
  bool done = false;
  // Pictures are freed oldest first, one at a time, retrying the target after each until the
  // result is anything but out of video memory; visited counts how far the walk went.
  forEachPicture<Api>([&](KGraphicD3DBackend* picture) {
    if (done) return;
    ++visited;
    if (!flushable(picture)) return;
    picture->freePicture();
    *result = Api::createTexture(deviceOf<Api>(), w, h, 1, D3DUSAGE_RENDERTARGET, format,
                                 D3DPOOL_DEFAULT, &texture);
    ++flushed;
    done = *result != D3DERR_OUTOFVIDEOMEMORY;
  });
  int reloaded = 0;
  forEachPicture<Api>([&](KGraphicD3DBackend* picture) {
    // The second walk reaches only the first visited pictures, so every picture the flush freed is
    // reloaded after the target exists.
    if (reloaded++ < visited && flushable(picture)) picture->reloadPicture();
  });
  if (failed(*result)) {
    logD3D<Api>("CreateSurface (render target) returned 0x%X after flushing managed textures, "
                "size %dx%d, pixel format %d, ERROR",
                unsigned(*result), int(w), int(h), int(format));
    // A texture pointer the failed call left is released before giving null.
    if (texture) texture->Release();
    return nullptr;
  }
  logD3D<Api>("render target created after flushing %d texture%s", flushed,
              flushed >= 2 ? "s" : "");
  return texture;
}

template <class Api>
bool KGraphicD3DBackend<Api>::createDepthSurface() {
  // Formats are tried in this order, at the texture's size so depth matches the colour surface;
  // the first success is kept.
  static const D3DFORMAT kDepthFormats[] = {D3DFMT_D16,  D3DFMT_D15S1, D3DFMT_D24X8,
                                            D3DFMT_D32,  D3DFMT_D24S8, D3DFMT_D24X4S4};
  HRESULT result = D3DERR_NOTAVAILABLE;
  for (D3DFORMAT format : kDepthFormats) {
    result = Api::createDepthStencilSurface(deviceOf<Api>(), UINT(textureWidths[0]),
                                            UINT(textureHeights[0]), format, &depthSurface);
    if (!failed(result) && depthSurface) return true;
    depthSurface = nullptr;
  }
  logD3D<Api>("CreateDepthStencilSurface returned 0x%X while creating render target depth "
              "buffer, ERROR",
              unsigned(result));
  return false;
}

template <class Api>
bool KGraphicD3DBackend<Api>::isRenderTargetLost() {
  // The flag clears on reading, so a second call gives false until freePicture sets it again.
  if (!isRenderTarget) return false;
  const bool lost = contentsLost;
  contentsLost = false;
  return lost;
}

template <class Api>
void KGraphicD3DBackend<Api>::beginRenderToTarget() {
  KD3DModuleState<Api>& module = moduleOf<Api>();
  if (!isRenderTarget || !renderSurface || !deviceOf<Api>()) return;
  auto& stack = module.renderTargets;
  // Pushes this picture on top, shifting the rest down; at kD3DRenderTargetDepth entries the
  // bottom one falls off.
  std::copy_backward(stack, stack + kD3DRenderTargetDepth - 1, stack + kD3DRenderTargetDepth);
  stack[0] = this;
  redirectInto();
}

template <class Api>
void KGraphicD3DBackend<Api>::redirectInto() {
  KD3DModuleState<Api>& module = moduleOf<Api>();
  KWindowD3DBackend<Api>& window = *module.currentWindow;
  typename Api::Device* device = window.device;
  // The scene is closed around the change of render target and viewport and reopened after, when
  // the window has one open.
  if (window.inScene) device->EndScene();
  Api::setRenderTarget(device, renderSurface, depthSurface);
  // The viewport is the picture's size, not its texture's: a 300x200 target in a 512x256 texture
  // draws into its top-left 300x200.
  D3DVIEWPORT viewport{0, 0, DWORD(width), DWORD(height), 0, 1};
  device->SetViewport(&viewport);
  if (window.inScene) device->BeginScene();
  // Drawing into a target uses the default mapping, without the window's aspect correction, scale
  // or offset.
  module.screenMapping = KD3DScreenMapping();
  window.viewWidth = int(width);
  window.viewHeight = int(height);
  window.viewTextureWidth = int(textureWidths[0]);
  window.viewTextureHeight = int(textureHeights[0]);
  window.renderingToTarget = true;
  // A target is cleared to transparent black, whatever the screen's clear colour.
  float screenColour[4];
  std::copy(window.clearColour, window.clearColour + 4, screenColour);
  std::fill(window.clearColour, window.clearColour + 4, 0.0f);
  // setWorldView is told to clear only while clearPending; it sees the zeroed colour, and the
  // screen's colour is put back right after.
  window.setWorldView(0, 0, 0, 1, clearPending);
  std::copy(screenColour, screenColour + 4, window.clearColour);
  clearPending = false;
  // The cache is reset because the target change left the device state unknown to it.
  KD3DDrawing<Api>::resetState();
}

template <class Api>
void KGraphicD3DBackend<Api>::endRenderToTarget() {
  KD3DModuleState<Api>& module = moduleOf<Api>();
  if (!isRenderTarget || !deviceOf<Api>()) return;
  KWindowD3DBackend<Api>& window = *module.currentWindow;
  typename Api::Device* device = window.device;
  if (window.inScene) device->EndScene();
  // Drawing returns to the back buffer and the window's viewport at its offset and actual size,
  // then the screen mapping and the game-sized view come back.
  Api::setRenderTarget(device, module.backBufferSurface, module.backBufferDepthSurface);
  D3DVIEWPORT viewport{DWORD(window.offsetX), DWORD(window.offsetY), DWORD(window.actualWidth),
                       DWORD(window.actualHeight), 0, 1};
  device->SetViewport(&viewport);
  if (window.inScene) device->BeginScene();
  KD3DDrawing<Api>::resetState();
  KD3DDrawing<Api>::mapToScreen();
  window.viewWidth = window.viewTextureWidth = window.gameWidth;
  window.viewHeight = window.viewTextureHeight = window.gameHeight;
  window.renderingToTarget = false;
  window.setWorldView(0, 0, 0, 1, false);
  // Drawing continues in the enclosing target, which begins again and so goes back on top.
  auto& stack = module.renderTargets;
  // Pops the top entry. If another remains it is popped too and begun again, which pushes it back
  // and sends drawing into it: with B over A, ending B leaves drawing in A.
  std::copy(stack + 1, stack + kD3DRenderTargetDepth, stack);
  stack[kD3DRenderTargetDepth - 1] = nullptr;
  if (KGraphicD3DBackend* enclosing = stack[0]) {
    std::copy(stack + 1, stack + kD3DRenderTargetDepth, stack);
    stack[kD3DRenderTargetDepth - 1] = nullptr;
    enclosing->beginRenderToTarget();
  }
}

// A picture that goes while drawn into ends its drawing first; the stack never keeps it.
template <class Api>
void KGraphicD3DBackend<Api>::leaveStack() {
  auto& stack = moduleOf<Api>().renderTargets;
  // Ending first hands drawing to the enclosing target; every remaining entry of this picture is
  // then removed and the rest closed up in order, [X, this, Y, null] becoming [X, Y, null, null].
  if (stack[0] == this) endRenderToTarget();
  std::replace(stack, stack + kD3DRenderTargetDepth, this,
               static_cast<KGraphicD3DBackend*>(nullptr));
  std::stable_partition(stack, stack + kD3DRenderTargetDepth,
                        [](KGraphicD3DBackend* target) { return target != nullptr; });
}

// ---- Drawing state of a picture ----

template <class Api>
void KGraphicD3DBackend<Api>::setTextureQuality(bool linear) {
  // The cached filter becomes -1, so the next applyTextureState sends this picture's filter.
  filter = linear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  moduleOf<Api>().drawState.filter = -1;
}

template <class Api>
void KGraphicD3DBackend<Api>::setAlphaMode(int mode) {
  // Modes 0 to 5 pick source and destination factors; mode 1 is ordinary alpha blending and modes
  // 0 and 4 add. Other modes keep the factors.
  static const DWORD kModes[6][2] = {
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE},    {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA}, {D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA},
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE},    {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR}};
  if (mode < 0 || mode > 5) return;
  srcBlend = kModes[mode][0];
  dstBlend = kModes[mode][1];
  // -1 in the cache forces both factors to be sent at the next blended draw.
  moduleOf<Api>().drawState.srcBlend = moduleOf<Api>().drawState.dstBlend = -1;
}

template <class Api>
void KGraphicD3DBackend<Api>::setBlendFactors(int source, int destination) {
  static const DWORD kFactors[11] = {
      D3DBLEND_ZERO,         D3DBLEND_ONE,         D3DBLEND_DESTCOLOR,   D3DBLEND_INVDESTCOLOR,
      D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA, D3DBLEND_DESTALPHA,   D3DBLEND_INVDESTALPHA,
      D3DBLEND_SRCALPHASAT,  D3DBLEND_SRCCOLOR,    D3DBLEND_INVSRCCOLOR};
  // Indices 0 to 10 pick from the table; out of range, the source falls back to SRCALPHA and the
  // destination to ONE. 4 and 5 give ordinary alpha blending.
  srcBlend = source >= 0 && source <= 10 ? kFactors[source] : D3DBLEND_SRCALPHA;
  dstBlend = destination >= 0 && destination <= 10 ? kFactors[destination] : D3DBLEND_ONE;
  moduleOf<Api>().drawState.srcBlend = moduleOf<Api>().drawState.dstBlend = -1;
}

template <class Api>
void KGraphicD3DBackend<Api>::setTextureWrap(int mode) {
  // 0 clamps, 1 wraps, 2 mirrors; other values keep the mode, which applyTextureState sends when
  // the cache differs.
  static const DWORD kModes[3] = {D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR};
  if (mode >= 0 && mode <= 2) addressMode = kModes[mode];
}

template <class Api>
void KGraphicD3DBackend<Api>::setBlitColor(float r, float g, float b, float a) {
  const float given[4] = {r, g, b, a};
  for (int i = 0; i < 4; ++i) blitColor[i] = std::clamp(given[i], 0.0f, 1.0f);
}

template <class Api>
D3DCOLOR KGraphicD3DBackend<Api>::blitColour(float alpha) const {
  // The blit alpha is scaled by the call's alpha: 0.5 with 0.5 gives 0.25, packed as 63.
  return packD3DColor(blitColor[0], blitColor[1], blitColor[2], blitColor[3] * alpha);
}

template <class Api>
bool KGraphicD3DBackend<Api>::applyTextureState(int index, bool blended) {
  // Returns false, with unit 0 unbound, when the index is out of range or has no texture, so
  // callers skip the draw. Otherwise it binds the texture, records its size for dividing texture
  // coordinates, and brings filter, addressing and blending to this picture's settings where the
  // cache differs.
  typename Api::Device* device = deviceOf<Api>();
  if (!device) return false;
  KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  typename Api::Texture* texture = index >= 0 && index < kMaxTextures ? textures[index] : nullptr;
  if (!texture) {
    if (state.boundTexture) device->SetTexture(0, nullptr);
    state.boundTexture = nullptr;
    state.boundTextureWidth = state.boundTextureHeight = 1;
    return false;
  }
  if (texture != state.boundTexture) {
    device->SetTexture(0, texture);
    state.boundTexture = texture;
    state.boundTextureWidth = textureWidths[index];
    state.boundTextureHeight = textureHeights[index];
  }
  if (state.filter != int(filter)) {
    Api::setFilter(device, 0, filter, true);
    state.filter = int(filter);
  }
  if (state.addressMode != int(addressMode)) {
    Api::setAddressing(device, 0, addressMode);
    state.addressMode = int(addressMode);
  }
  if (blended) {
    KD3DDrawing<Api>::applyBlending(srcBlend, dstBlend);
  } else if (state.blending) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    state.blending = false;
  }
  return true;
}

// ---- Untextured primitives ----

template <class Api>
void KGraphicD3DBackend<Api>::drawUntextured(D3DPRIMITIVETYPE type, UINT count,
                                             const KD3DVertex* vertices, DWORD source,
                                             DWORD destination) {
  // Untextured drawing unbinds unit 0 and draws in the identity world with the given blend
  // factors.
  if (!deviceOf<Api>()) return;
  KD3DDrawing<Api>::applyUntexturedState(source, destination);
  KD3DDrawing<Api>::useIdentityWorld();
  KD3DDrawing<Api>::draw(type, count, vertices, sizeof(KD3DVertex), kD3DVertexFormat);
}

template <class Api>
void KGraphicD3DBackend<Api>::drawPoint(float x, float y, float r, float g, float b, float a) {
  // A point uses this picture's blend factors, though no texture is drawn.
  const KD3DVertex point[1] = {{x, -y, 0, packD3DColor(r, g, b, a), 0, 0}};
  drawUntextured(D3DPT_POINTLIST, 1, point, srcBlend, dstBlend);
}

template <class Api>
void KGraphicD3DBackend<Api>::drawLine(float x1, float y1, float x2, float y2, float r, float g,
                                       float b, float a) {
  const D3DCOLOR c = packD3DColor(r, g, b, a);
  const KD3DVertex line[2] = {{x1, -y1, 0, c, 0, 0}, {x2, -y2, 0, c, 0, 0}};
  drawUntextured(D3DPT_LINELIST, 1, line, srcBlend, dstBlend);
}

template <class Api>
void KGraphicD3DBackend<Api>::drawRect(float x1, float y1, float x2, float y2, float r, float g,
                                       float b, float a) {
  // Filled, as a quad of the four corners clockwise from top-left.
  drawQuad(x1, y1, x2, y1, x2, y2, x1, y2, r, g, b, a);
}

template <class Api>
void KGraphicD3DBackend<Api>::drawQuad(float x1, float y1, float x2, float y2, float x3,
                                       float y3, float x4, float y4, float r, float g, float b,
                                       float a) {
  const D3DCOLOR c = packD3DColor(r, g, b, a);
  // The corners go in strip order 1, 2, 4, 3 so the two triangles cover the quad given around its
  // edge.
  const KD3DVertex strip[4] = {
      {x1, -y1, 0, c, 0, 0}, {x2, -y2, 0, c, 0, 0}, {x4, -y4, 0, c, 0, 0}, {x3, -y3, 0, c, 0, 0}};
  drawUntextured(D3DPT_TRIANGLESTRIP, 2, strip, srcBlend, dstBlend);
}

// ---- Blits ----

template <class Api>
void KGraphicD3DBackend<Api>::drawTexturedQuad(float sx1, float sy1, float sx2, float sy2,
                                               float left, float top, float right, float bottom,
                                               bool flipX, bool flipY, float alpha) {
  // Source pixels are divided by the bound texture's size: 0 to 300 in a 512 texture gives u 0 to
  // 0.586. Flips swap destination edges, not texture coordinates.
  const KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  // Needs a bound texture; callers run applyTextureState first.
  if (!state.boundTexture) return;
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  const float u1 = sx1 / state.boundTextureWidth, u2 = sx2 / state.boundTextureWidth;
  const float v1 = sy1 / state.boundTextureHeight, v2 = sy2 / state.boundTextureHeight;
  const D3DCOLOR c = blitColour(alpha);
  const KD3DVertex strip[4] = {{left, top, 0, c, u1, v1},
                               {right, top, 0, c, u2, v1},
                               {left, bottom, 0, c, u1, v2},
                               {right, bottom, 0, c, u2, v2}};
  KD3DDrawing<Api>::draw(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(KD3DVertex), kD3DVertexFormat);
}

// Texel centres fall on pixel centres half a pixel up and left of a screen destination.
template <class Api>
void KGraphicD3DBackend<Api>::blitPlain(bool blended, float sx1, float sy1, float sx2, float sy2,
                                        float dx, float dy, bool flipX, bool flipY) {
  // A tiled picture goes through blitTiled with no turn, zoom 1 and alpha 1.
  if (tileCount != 0) {
    blitTiled(blended, sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
    return;
  }
  if (!applyTextureState(0, blended)) return;
  KD3DDrawing<Api>::useIdentityWorld();
  // dx=10, dy=20 with a 32x32 source gives x 9.5 to 41.5 and device y -19.5 to -51.5.
  const float x = dx - 0.5f, y = 0.5f - dy;
  drawTexturedQuad(sx1, sy1, sx2, sy2, x, y, x + (sx2 - sx1), y - (sy2 - sy1), flipX, flipY, 1);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitRect(float sx1, float sy1, float sx2, float sy2, short dx,
                                       short dy, bool flipX, bool flipY) {
  blitPlain(false, sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx,
                                        float dy, bool flipX, bool flipY) {
  blitPlain(false, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx,
                                            short dy, bool flipX, bool flipY) {
  blitPlain(true, sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2,
                                             float dx, float dy, bool flipX, bool flipY) {
  blitPlain(true, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

// Zooms, then turns (counter-clockwise on the screen for a positive angle), then places the
// pivot, which is hw, hh from the destination's top-left.
template <class Api>
D3DMATRIX KGraphicD3DBackend<Api>::pivotMatrix(float hw, float hh, float dx, float dy,
                                               float angle, float zoom) {
  // The quad is built around the pivot at the origin, so zoom and turn happen about it; the
  // translation then puts the pivot at dx + hw, dy + hh with the half-pixel shift and y negated.
  // The angle is in degrees.
  return scaling(zoom) * rotationZ(angle * 3.1415927f / 180) *
         translation(dx + hw - 0.5f, 0.5f - (dy + hh), 0);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitTransformed(bool blended, float sx1, float sy1, float sx2,
                                              float sy2, float dx, float dy, float angle,
                                              float zoom, float alpha, bool flipX, bool flipY,
                                              float cx, float cy) {
  // Zero, negative or NaN zoom or alpha draws nothing.
  if (!(zoom > 0) || !(alpha > 0)) return;
  if (tileCount != 0) {
    blitTiled(blended, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
    return;
  }
  // The pivot is the source's centre moved by cx, cy: a 64x32 source with cx=cy=0 pivots at 32,
  // 16, so the quad spans x -32 to 32 and y 16 to -16 before the matrix.
  const float hw = (sx2 - sx1) / 2 + cx, hh = (sy2 - sy1) / 2 + cy;
  if (!applyTextureState(0, blended)) return;
  // useWorld marks the world dirty, so the next plain draw restores the identity.
  KD3DDrawing<Api>::useWorld(pivotMatrix(hw, hh, dx, dy, angle, zoom));
  drawTexturedQuad(sx1, sy1, sx2, sy2, -hw, hh, sx2 - sx1 - hw, hh - (sy2 - sy1), flipX, flipY,
                   alpha);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx,
                                         short dy, float angle, float zoom, bool flipX,
                                         bool flipY, float cx, float cy) {
  blitTransformed(false, sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, 1, flipX, flipY,
                  cx, cy);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                          float dy, float angle, float zoom, bool flipX,
                                          bool flipY, float cx, float cy) {
  blitTransformed(false, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, flipX, flipY, cx, cy);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2,
                                              short dx, short dy, float angle, float zoom,
                                              float alpha, bool flipX, bool flipY, float cx,
                                              float cy) {
  blitTransformed(true, sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, alpha, flipX,
                  flipY, cx, cy);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2,
                                               float dx, float dy, float angle, float zoom,
                                               float alpha, bool flipX, bool flipY, float cx,
                                               float cy) {
  blitTransformed(true, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitTiledRectFx(float sx1, float sy1, float sx2, float sy2,
                                              short dx, short dy, float angle, float zoom,
                                              bool flipX, bool flipY, float cx, float cy) {
  blitTiled(false, sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, 1, flipX, flipY, cx,
            cy);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2,
                                                   short dx, short dy, float angle, float zoom,
                                                   float alpha, bool flipX, bool flipY, float cx,
                                                   float cy) {
  blitTiled(true, sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, alpha, flipX, flipY,
            cx, cy);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2,
                                               float dx, float dy, float angle, float zoom,
                                               bool flipX, bool flipY, float cx, float cy) {
  blitTiled(false, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, flipX, flipY, cx, cy);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2,
                                                    float dx, float dy, float angle, float zoom,
                                                    float alpha, bool flipX, bool flipY,
                                                    float cx, float cy) {
  blitTiled(true, sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
}

// The pieces of the tiles are drawn in one world matrix, each where its pixels lie in the
// source rectangle (mirrored with the flips).
template <class Api>
void KGraphicD3DBackend<Api>::blitTiled(bool blended, float sx1, float sy1, float sx2,
                                        float sy2, float dx, float dy, float angle, float zoom,
                                        float alpha, bool flipX, bool flipY, float cx,
                                        float cy) {
  // Tiled pictures draw nothing when zoom is zero, negative or NaN or there is no device.
  if (tileCount == 0 || !(zoom > 0) || !deviceOf<Api>()) return;
  const float hw = (sx2 - sx1) / 2 + cx, hh = (sy2 - sy1) / 2 + cy;
  KD3DDrawing<Api>::useWorld(pivotMatrix(hw, hh, dx, dy, angle, zoom));
  // Each piece walkTileBands hands over is placed from the pivot: a piece from x 128 to 256 of a
  // source 0 to 256, with hw 128, lands at left 0.
  walkTileBands(tileCount, tiles, sx1, sy1, sx2, sy2, [&](const KTilePiece& piece) {
    // A piece whose texture is missing is skipped on its own.
    if (!applyTextureState(piece.texture, blended)) return;
    const float w = piece.x2 - piece.x1, h = piece.y2 - piece.y1;
    const float left = (flipX ? sx2 - piece.x2 : piece.x1 - sx1) - hw;
    const float top = hh - (flipY ? sy2 - piece.y2 : piece.y1 - sy1);
    // Left and top above mirror where a piece sits, and the flips passed here swap its own edges.
    drawTexturedQuad(piece.textureX, piece.textureY, piece.textureX + w, piece.textureY + h, left,
                     top, left + w, top - h, flipX, flipY, alpha);
  });
}

template <class Api>
void KGraphicD3DBackend<Api>::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2,
                                               float dx1, float dy1, float dx2, float dy2,
                                               float alpha, float angle, bool flipX, bool flipY,
                                               float cx, float cy) {
  // The destination rectangle sets the quad's size, so the source is stretched to it; the pivot
  // works as in blitTransformed with zoom 1, always blended.
  const float w = dx2 - dx1, h = dy2 - dy1;
  const float hw = w / 2 + cx, hh = h / 2 + cy;
  if (!applyTextureState(0, true)) return;
  KD3DDrawing<Api>::useWorld(pivotMatrix(hw, hh, dx1, dy1, angle, 1));
  drawTexturedQuad(sx1, sy1, sx2, sy2, -hw, hh, w - hw, hh - h, flipX, flipY, alpha);
}

template <class Api>
void KGraphicD3DBackend<Api>::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2,
                                                float sx3, float sy3, float sx4, float sy4,
                                                float dx1, float dy1, float dx2, float dy2,
                                                float dx3, float dy3, float dx4, float dy4) {
  const float source[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
  const float destination[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
  if (tileCount != 0) {
    blitArbitraryQuadTiled(source, destination);
    return;
  }
  // Destination corners get the half-pixel shift and negated y, and source corners become texture
  // coordinates of the bound texture, in the identity world.
  if (!applyTextureState(0, true)) return;
  KD3DDrawing<Api>::useIdentityWorld();
  const KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  const D3DCOLOR c = blitColour(1);
  KD3DVertex strip[4];
  // Corners come around the quad; 0, 1, 3, 2 is their strip order.
  const int order[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    const int k = order[i];
    strip[i] = {destination[2 * k] - 0.5f, 0.5f - destination[2 * k + 1], 0, c,
                source[2 * k] / state.boundTextureWidth,
                source[2 * k + 1] / state.boundTextureHeight};
  }
  KD3DDrawing<Api>::draw(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(KD3DVertex), kD3DVertexFormat);
}

// Each tile's area of the picture takes the parts of the quad's two triangles that fall
// in it; every part is drawn from that tile's texture where it lands in the destination.
template <class Api>
void KGraphicD3DBackend<Api>::blitArbitraryQuadTiled(const float (&source)[8],
                                                     const float (&destination)[8]) {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  // Nothing is drawn while the device resets, and the walk stops once a draw has marked it
  // resetting.
  if (!window || !window->device || window->resetting) return;
  static const int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
  constexpr int kMaxAreas = 64;
  KPictureTile areas[kMaxAreas];
  // Up to 64 areas, each one tile's part of the picture with its texture and offset.
  const int areaCount = splitAreaOverTiles(tileCount, tiles, width, height, areas, kMaxAreas);
  const D3DCOLOR c = blitColour(1);
  for (int a = 0; a < areaCount; ++a) {
    const KPictureTile& area = areas[a];
    if (area.x2 - area.x1 <= 0 || area.y2 - area.y1 <= 0) continue;
    // The quad is split into triangles 0, 1, 2 and 0, 2, 3.
    for (const auto& corners : kTriangles) {
      float s[6], d[6];
      for (int i = 0; i < 3; ++i) {
        s[2 * i] = source[2 * corners[i]], s[2 * i + 1] = source[2 * corners[i] + 1];
        d[2 * i] = destination[2 * corners[i]], d[2 * i + 1] = destination[2 * corners[i] + 1];
      }
      // Twice the signed area of the source triangle: (0,0), (10,0), (0,10) gives 100.
      const float twiceArea = (s[2] - s[0]) * (s[5] - s[1]) - (s[4] - s[0]) * (s[3] - s[1]);
      float clipped[kMaxClippedTriangles * 6];
      // The source triangle is clipped to the area in picture space, giving count triangles.
      const int count = clipTriangleToRect(s[0], s[1], s[2], s[3], s[4], s[5], area.x1, area.y1,
                                           area.x2, area.y2, clipped);
      // A flat source triangle covers nothing and has no barycentric image.
      if (count == 0 || twiceArea == 0 || !applyTextureState(area.texture, true)) continue;
      KD3DDrawing<Api>::useIdentityWorld();
      const KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
      for (int t = 0; t < count; ++t) {
        KD3DVertex triangle[3];
        for (int i = 0; i < 3; ++i) {
          // Each clipped vertex is a source point: interpolateTexCoords gives its destination
          // position, and its texture coordinate is its place in the area plus the area's texture
          // offset.
          const float px = clipped[t * 6 + 2 * i], py = clipped[t * 6 + 2 * i + 1];
          float x = 0, y = 0;
          interpolateTexCoords(twiceArea, s[0], s[1], s[2], s[3], s[4], s[5], px, py, d[0], d[1],
                               d[2], d[3], d[4], d[5], &x, &y);
          triangle[i] = {x - 0.5f, 0.5f - y, 0, c,
                         (px - area.x1 + area.offsetX) / state.boundTextureWidth,
                         (py - area.y1 + area.offsetY) / state.boundTextureHeight};
        }
        KD3DDrawing<Api>::draw(D3DPT_TRIANGLELIST, 1, triangle, sizeof(KD3DVertex),
                               kD3DVertexFormat);
      }
    }
    if (window->resetting) return;
  }
}

template <class Api>
void KGraphicD3DBackend<Api>::blitRectWithMask(float sx1, float sy1, float sx2, float sy2,
                                               KGraphic* maskPicture, float mx1, float my1,
                                               float mx2, float my2, float dx1, float dy1,
                                               float dx2, float dy2, bool flipX, bool flipY) {
  // The mask must be a picture of the same version with a texture 0; otherwise nothing is drawn.
  auto* mask = dynamic_cast<KGraphicD3DBackend*>(maskPicture);
  if (!mask || !mask->textures[0] || !applyTextureState(0, true)) return;
  typename Api::Device* device = deviceOf<Api>();
  KD3DDrawing<Api>::useIdentityWorld();
  // Stage 1 keeps the colour from stage 0 and multiplies its alpha by the mask's alpha, with the
  // mask's filter, no mip filter, and its addressing.
  device->SetTexture(1, mask->textures[0]);
  Api::setFilter(device, 1, mask->filter, false);
  Api::setAddressing(device, 1, mask->addressMode);
  device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  struct MaskedVertex {
    float x, y, z;
    D3DCOLOR colour;
    float u, v, mu, mv;
  };
  // Corners come straight from the destination rectangle with the half-pixel shift and negated y.
  float left = dx1 - 0.5f, right = dx2 - 0.5f, top = 0.5f - dy1, bottom = 0.5f - dy2;
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  const KD3DDrawState<Api>& state = moduleOf<Api>().drawState;
  const float u1 = sx1 / state.boundTextureWidth, u2 = sx2 / state.boundTextureWidth;
  const float v1 = sy1 / state.boundTextureHeight, v2 = sy2 / state.boundTextureHeight;
  // Mask coordinates are divided by the mask's own texture size.
  const float mu1 = mx1 / mask->textureWidths[0], mu2 = mx2 / mask->textureWidths[0];
  const float mv1 = my1 / mask->textureHeights[0], mv2 = my2 / mask->textureHeights[0];
  const D3DCOLOR c = blitColour(1);
  const MaskedVertex strip[4] = {{left, top, 0, c, u1, v1, mu1, mv1},
                                 {right, top, 0, c, u2, v1, mu2, mv1},
                                 {left, bottom, 0, c, u1, v2, mu1, mv2},
                                 {right, bottom, 0, c, u2, v2, mu2, mv2}};
  // Two texture-coordinate sets need this vertex layout and format; draw sets the format for this
  // call.
  KD3DDrawing<Api>::draw(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(MaskedVertex),
                         D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2);
  // Stage 1 is unbound and disabled after the draw; the cache tracks only stage 0.
  device->SetTexture(1, nullptr);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

template void preparePixels<D3D9Api>(const KGraphicD3D9&, const uint32_t*, const uint32_t*, int,
                                     int, d3d9::IDirect3DTexture9*, int, int, int, int, int, int,
                                     int);
template void preparePixels<D3D8Api>(const KGraphicD3D&, const uint32_t*, const uint32_t*, int,
                                     int, d3d8::IDirect3DTexture8*, int, int, int, int, int, int,
                                     int);
template class KGraphicD3DBackend<D3D9Api>;
template class KGraphicD3DBackend<D3D8Api>;
