/*
 * Implements the Direct3D 9 and Direct3D 8 windows as one template over version traits: the calls
 * that differ between the versions (presentation, back-buffer reads, shader calls) are the D3D9Api
 * and D3D8Api functions, and KWindowD3DBackend builds everything else on them. createGameWindow
 * loads the runtime, opens the platform window, fills the present parameters held in the version's
 * module state, creates the device, probes texture formats and binds the device to the pictures,
 * batches and shaders. flipBackBuffer ends each frame, presents it, rebuilds a lost device and
 * opens the next scene. Every device reset (lost device, a frame-rate sign change, a screen-mode
 * toggle) follows the same order: close the scene, release pictures, batches and shaders, Reset,
 * restartDevice, recreate them and rebind. The view, clip and 3D setters turn game coordinates
 * into the view and projection transforms, and the two factories at the end hand out windows,
 * pictures and batches of one version.
 */
#include "engine/d3d/KWindowD3D.h"

#include "engine/d3d/KBatchD3D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KSystem.h"
#include "engine/KTextFace.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformModules.h"
#include "platform/TextConversion.h"
#include "platform/PlatformWindow.h"

using namespace d3d;
using namespace d3dmatrix;

namespace d3d9backend {
// One module state per version. Windows, pictures, batches and shaders of that version share it
// through moduleOf: the present parameters, the view matrix, the current window and the shader
// list.
KD3DModuleState<D3D9Api> Module;
}
namespace d3d8backend {
KD3DModuleState<D3D8Api> Module;
}

// moduleOf is declared as a template and only these two specialisations exist, so each version
// reaches its own namespace's state.
template <>
KD3DModuleState<D3D9Api>& moduleOf<D3D9Api>() {
  return d3d9backend::Module;
}
template <>
KD3DModuleState<D3D8Api>& moduleOf<D3D8Api>() {
  return d3d8backend::Module;
}

template <class Api>
void logD3D(const char* format, ...) {
  // The message is formatted into 1024 bytes; vsnprintf cuts a longer one short but still
  // terminates it. Each line goes to the engine log behind the version's prefix.
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  engineLog("%s: %s", Api::kLogPrefix, text);
}

// ---- What the two versions do differently ----

void D3D9Api::setPresentation(PresentParameters& pp, bool, int maxFrameRate) {
  // A negative maxFrameRate means presenting at once, without waiting for vertical sync; 0 or any
  // positive cap presents once per refresh. The full-screen flag does not matter to Direct3D 9.
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.PresentationInterval = maxFrameRate < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE
                                             : D3DPRESENT_INTERVAL_ONE;
}

// The Direct3D 8 back buffer is lockable: presentation and capture read it directly.
void D3D8Api::setPresentation(PresentParameters& pp, bool fullScreen, int maxFrameRate) {
  // The copy swap effect is used only in full screen with vertical sync; every other case
  // discards. Windowed mode gets an interval of 0, the default that a windowed device takes.
  pp.SwapEffect = fullScreen && maxFrameRate >= 0 ? D3DSWAPEFFECT_COPY : D3DSWAPEFFECT_DISCARD;
  pp.FullScreen_PresentationInterval = !fullScreen          ? 0
                                       : maxFrameRate < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE
                                                          : D3DPRESENT_INTERVAL_ONE;
  // Without a lockable back buffer, neither D3D8Api::waitForFrame nor D3D8Api::readBackBuffer
  // could lock it.
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
}

void D3D9Api::logCreateDeviceFailure(HRESULT result, D3DFORMAT) {
  // The format argument is not logged for Direct3D 9; Direct3D 8 adds it, because its full-screen
  // format is chosen by chooseBackBufferFormat.
  logD3D<D3D9Api>("CreateDevice returned 0x%08X, ERROR", unsigned(result));
}

void D3D8Api::logCreateDeviceFailure(HRESULT result, D3DFORMAT format) {
  logD3D<D3D8Api>("CreateDevice returned 0x%08X for pixel format %d, ERROR", unsigned(result),
                  int(format));
}

// In full screen the frame waits until the device has finished it: Direct3D 9 polls an
// event query, Direct3D 8 locks a corner of the back buffer. A driver that never signals
// the query would hold the game for good: the poll gives up after a second, far longer
// than any frame takes.
constexpr int kFrameWaitLimitMs = 1000;

bool D3D9Api::waitForFrame(Device* device, HRESULT, bool fullScreen, int maxFrameRate) {
  // Nothing is waited for in a window or when presenting without sync. A query that cannot be made
  // counts as a finished frame, so the caller never gives up waiting because of it.
  if (!fullScreen || maxFrameRate < 0) return true;
  d3d9::IDirect3DQuery9* query = nullptr;
  if (failed(device->CreateQuery(d3d9::D3DQUERYTYPE_EVENT, &query)) || !query) return true;
  query->Issue(d3d9::D3DISSUE_END);
  DWORD done = 0;
  const int start = getMilliseconds();
  bool finished = true;
  // GetData returns S_FALSE until the device reaches the end marker issued above; the loop spins
  // without sleeping. For example, starting at 5000 ms and still seeing S_FALSE at 6000 ms gives
  // false.
  while (query->GetData(&done, sizeof done, d3d9::D3DGETDATA_FLUSH) == S_FALSE) {
    if (getMilliseconds() - start >= kFrameWaitLimitMs) {
      finished = false;
      break;
    }
  }
  // The query is released on both exits, so each frame makes a new one.
  query->Release();
  return finished;
}

bool D3D8Api::waitForFrame(Device* device, HRESULT presented, bool fullScreen, int) {
  // Only a successful full-screen Present is waited for. This version always returns true, so
  // presentFrame never gives up waiting on a Direct3D 8 device.
  if (!fullScreen || presented != D3D_OK) return true;
  Surface* backBuffer = nullptr;
  if (failed(getBackBuffer(device, &backBuffer)) || !backBuffer) return true;
  const RECT corner{0, 0, 32, 32};
  const DWORD flags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
  D3DLOCKED_RECT locked{};
  // A read-only lock of the 32 by 32 corner is tried first and the whole buffer second. Only a
  // lock that succeeded is undone; a failure of both is ignored.
  if (!failed(backBuffer->LockRect(&locked, &corner, flags)) ||
      !failed(backBuffer->LockRect(&locked, nullptr, flags)))
    backBuffer->UnlockRect();
  backBuffer->Release();
  return true;
}

// Direct3D 9 takes the vertex format through SetFVF; Direct3D 8 takes the same FVF code as its
// fixed-function vertex shader.
HRESULT D3D9Api::setVertexFormat(Device* device, DWORD fvf) { return device->SetFVF(fvf); }

HRESULT D3D8Api::setVertexFormat(Device* device, DWORD fvf) {
  return device->SetVertexShader(fvf);
}

// Swap chain 0 and back buffer 0; Direct3D 8 has no swap-chain argument.
HRESULT D3D9Api::getBackBuffer(Device* device, Surface** surface) {
  return device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, surface);
}

HRESULT D3D8Api::getBackBuffer(Device* device, Surface** surface) {
  return device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, surface);
}

// Direct3D 9 takes an extra shared-handle argument, which is always null here.
HRESULT D3D9Api::createTexture(Device* device, UINT width, UINT height, UINT levels,
                               DWORD usage, D3DFORMAT format, D3DPOOL pool, Texture** texture) {
  return device->CreateTexture(width, height, levels, usage, format, pool, texture, nullptr);
}

HRESULT D3D8Api::createTexture(Device* device, UINT width, UINT height, UINT levels,
                               DWORD usage, D3DFORMAT format, D3DPOOL pool, Texture** texture) {
  return device->CreateTexture(width, height, levels, usage, format, pool, texture);
}

namespace {

// The back buffer and its description, for a capture; null (logged) when unavailable.
template <class Api>
typename Api::Surface* captureBackBuffer(typename Api::Device* device,
                                        typename Api::SurfaceDesc* desc) {
  // On success the caller owns one reference to the returned surface and must Release it. On
  // failure nothing is left to release.
  typename Api::Surface* backBuffer = nullptr;
  HRESULT result = Api::getBackBuffer(device, &backBuffer);
  if (failed(result) || !backBuffer) {
    logD3D<Api>("GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
    return nullptr;
  }
  if (result = backBuffer->GetDesc(desc); failed(result)) {
    logD3D<Api>("GetDesc returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
    backBuffer->Release();
    return nullptr;
  }
  return backBuffer;
}

// Direct3D 9's back buffer cannot be locked: it is copied into system memory first.
d3d9::IDirect3DTexture9* copyToSystemMemory(d3d9::IDirect3DDevice9* device,
                                            d3d9::IDirect3DSurface9* backBuffer,
                                            const d3d9::D3DSURFACE_DESC& desc) {
  d3d9::IDirect3DTexture9* copy = nullptr;
  // A single-level texture in system memory with the back buffer's size and format, which
  // GetRenderTargetData can fill and LockRect can read.
  HRESULT result = device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format,
                                         D3DPOOL_SYSTEMMEM, &copy, nullptr);
  if (failed(result) || !copy) {
    logD3D<D3D9Api>("CreateTexture returned 0x%X for getBackBufferAsImage, ERROR",
                    unsigned(result));
    return nullptr;
  }
  d3d9::IDirect3DSurface9* level = nullptr;
  // step names the call that failed, so that one log line covers both calls.
  const char* step = "GetSurfaceLevel";
  result = copy->GetSurfaceLevel(0, &level);
  if (!failed(result)) {
    step = "GetRenderTargetData";
    result = device->GetRenderTargetData(backBuffer, level);
  }
  // The level's reference is dropped whether or not the copy worked. The texture keeps its own
  // surface.
  if (level) level->Release();
  if (failed(result)) {
    logD3D<D3D9Api>("%s returned 0x%X for getBackBufferAsImage, ERROR", step, unsigned(result));
    copy->Release();
    return nullptr;
  }
  return copy;
}

}  // namespace

bool D3D9Api::readBackBuffer(Device* device, const KBackBufferReader& reader) {
  // The back buffer is released as soon as its copy exists; only the copy is locked.
  SurfaceDesc desc{};
  Surface* backBuffer = captureBackBuffer<D3D9Api>(device, &desc);
  if (!backBuffer) return false;
  d3d9::IDirect3DTexture9* copy = copyToSystemMemory(device, backBuffer, desc);
  backBuffer->Release();
  if (!copy) return false;
  D3DLOCKED_RECT locked{};
  HRESULT result = copy->LockRect(0, &locked, nullptr, 0);
  if (failed(result)) {
    logD3D<D3D9Api>("LockRect returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
    copy->Release();
    return false;
  }
  // The reader's answer is returned. The copy is unlocked and released whatever the reader did.
  bool read = reader(locked, desc.Format);
  copy->UnlockRect(0);
  copy->Release();
  return read;
}

bool D3D8Api::readBackBuffer(Device* device, const KBackBufferReader& reader) {
  SurfaceDesc desc{};
  // Direct3D 8 locks the back buffer itself, which needs the lockable flag set in
  // D3D8Api::setPresentation.
  Surface* backBuffer = captureBackBuffer<D3D8Api>(device, &desc);
  if (!backBuffer) return false;
  D3DLOCKED_RECT locked{};
  HRESULT result =
      backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE);
  if (failed(result)) {
    logD3D<D3D8Api>("LockRect returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
    backBuffer->Release();
    return false;
  }
  bool read = reader(locked, desc.Format);
  backBuffer->UnlockRect();
  backBuffer->Release();
  return read;
}

HRESULT D3D9Api::setPixelShader(Device* device, ShaderObject shader) {
  return device->SetPixelShader(shader);
}

HRESULT D3D8Api::setPixelShader(Device* device, ShaderObject shader) {
  return device->SetPixelShader(shader);
}

HRESULT D3D9Api::setPixelShaderConstant(Device* device, int index, const float* values) {
  // Direct3D 9 writes one float4 register. Direct3D 8 ignores constants and reports success.
  return device->SetPixelShaderConstantF(UINT(index), values, 1);
}

HRESULT D3D8Api::setPixelShaderConstant(Device*, int, const float*) { return D3D_OK; }

HRESULT D3D9Api::createPixelShader(Device* device, const DWORD* tokens, ShaderObject* shader) {
  return device->CreatePixelShader(tokens, shader);
}

HRESULT D3D8Api::createPixelShader(Device* device, const DWORD* tokens, ShaderObject* shader) {
  return device->CreatePixelShader(tokens, shader);
}

void D3D9Api::releasePixelShader(Device*, ShaderObject& shader) {
  // Direct3D 9 shaders are COM objects, released on their own.
  if (shader) shader->Release();
  shader = nullptr;
}

void D3D8Api::releasePixelShader(Device* device, ShaderObject& shader) {
  // A Direct3D 8 shader is a handle only the device can delete: without a device it is just
  // forgotten. Both versions clear the handle, so a second release does nothing.
  if (shader && device) device->DeletePixelShader(shader);
  shader = 0;
}

namespace {

// ---- Matrices ----

D3DMATRIX identity() { return identityD3DMatrix(); }

D3DMATRIX orthographic(float width, float height) {
  D3DMATRIX m;
  // A projection over width by height units with depth from 0 to 1, built by makeOrthoMatrix.
  makeOrthoMatrix(&m.m[0][0], width, height, 0, 1);
  return m;
}

D3DMATRIX fromKMatrix(const KMatrix4& matrix) {
  D3DMATRIX m;
  // The 16 floats are copied in memory order, so KMatrix4's element order has to match D3DMATRIX's
  // rows.
  std::copy(matrix.m, matrix.m + 16, &m.m[0][0]);
  return m;
}

D3DCOLORVALUE colorValue(float r, float g, float b, float a) { return {r, g, b, a}; }

const D3DCOLORVALUE kWhite = colorValue(1, 1, 1, 1);
// Unlike kWhite, this black has zero alpha.
const D3DCOLORVALUE kBlack = colorValue(0, 0, 0, 0);

D3DMATERIAL material(const D3DCOLORVALUE& diffuse) {
  // Ambient and specular are white and emissive is black, so only the diffuse colour tints a lit
  // surface.
  D3DMATERIAL m{};
  m.Diffuse = diffuse;
  m.Ambient = kWhite;
  m.Specular = kWhite;
  m.Emissive = kBlack;
  return m;
}

// Indexed in step with kFormats below: both lists have seven entries in the same order, and
// probeFormats reads both with one index.
const char* const kFormatNames[] = {"X1R5G5B5", "R5G6B5",   "A1R5G5B5", "A4R4G4B4",
                                    "R8G8B8",   "X8R8G8B8", "A8R8G8B8"};

struct DepthCandidate {
  D3DFORMAT format;
  int bits;
};
// Tried in this order and the first that passes wins, so a 16-bit depth buffer is preferred to
// deeper ones. The bits are only logged.
const DepthCandidate kDepthCandidates[] = {{D3DFMT_D16, 16},   {D3DFMT_D15S1, 15},
                                           {D3DFMT_D24X8, 24}, {D3DFMT_D32, 32},
                                           {D3DFMT_D24S8, 24}, {D3DFMT_D24X4S4, 24}};

const char* supported(bool flag) { return flag ? "supported" : "NOT supported"; }

}  // namespace

// ---- Pixel shaders ----

template <class Api>
KPixelShaderD3D<Api>::KPixelShaderD3D(const DWORD* functionTokens) : tokens(functionTokens) {
  // Each shader joins the version's list, which is how releasePixelShaders and
  // recreatePixelShaders reach it around a device reset.
  moduleOf<Api>().pixelShaders.link(this);
}

template <class Api>
KPixelShaderD3D<Api>::~KPixelShaderD3D() {
  // The shader was made on the current window's device and is released through it. With no window,
  // a Direct3D 8 handle cannot be deleted and is only cleared.
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  Api::releasePixelShader(window ? window->device : nullptr, shader);
  moduleOf<Api>().pixelShaders.unlink(this);
}

template <class Api>
void KPixelShaderD3D<Api>::setConstant(int index, const float* values) {
  // Constants go to whichever window is current; with none they are dropped.
  if (KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow)
    window->setPixelShaderConstant(index, values);
}

// ---- Construction and the simple queries ----

template <class Api>
const D3DFORMAT KWindowD3DBackend<Api>::kFormats[kFormatCount] = {
    D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
    D3DFMT_R8G8B8,   D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8};

template <class Api>
KWindowD3DBackend<Api>::KWindowD3DBackend(bool depthBuffer) : withDepthBuffer(depthBuffer) {}

template <class Api>
KWindowD3DBackend<Api>::~KWindowD3DBackend() {
  // No event may reach the application while the window goes.
  messageHook = nullptr;
  eventCallback = nullptr;
  cleanUp();
  if (ActiveWindow == this) ActiveWindow = nullptr;
  if (moduleOf<Api>().currentWindow == this) moduleOf<Api>().currentWindow = nullptr;
}

template <class Api>
void KWindowD3DBackend<Api>::setMinimumRequirements(int minTexture, int minVideoMemoryBytes,
                                                    bool renderTargets) {
  KWindowBase::setMinimumRequirements(minTexture, minVideoMemoryBytes, renderTargets);
  // The base keeps its own copy; this back end keeps the bytes as uint32_t to compare with the
  // memory read at creation.
  minVideoMemory = uint32_t(minVideoMemoryBytes);
}

template <class Api>
int KWindowD3DBackend<Api>::getAvailableTextureMemoryKB() {
  // Bytes are rounded up to whole kilobytes: 1025 bytes gives 2. The widening to 64 bits keeps a
  // value near 4 GB from overflowing when 1023 is added.
  return device ? int((uint64_t(device->GetAvailableTextureMem()) + 1023) / 1024) : 0;
}

template <class Api>
void KWindowD3DBackend<Api>::getAdapterName(char* buffer, int length) {
  // A length of 0 or less leaves no byte to write, not even the terminator.
  if (!buffer || length <= 0) return;
  // strncpy leaves out the terminator when the name fills the buffer, so the last byte is set by
  // hand. With a length of 8 and a longer name, 7 characters are kept.
  std::strncpy(buffer, adapterName, size_t(length));
  buffer[length - 1] = '\0';
}

template <class Api>
bool KWindowD3DBackend<Api>::getMaxTextureSize(int* width, int* height) {
  if (width) *width = maxTextureWidth;
  if (height) *height = maxTextureHeight;
  // Both out pointers are optional. The sizes are 0 until readDeviceCaps has run.
  return true;
}

// ---- Presentation ----

// The black over the seams of the scaled game and, when it does not fill the back buffer,
// over the margins beside or above and below it; the margins are outside the game's
// viewport, so they are painted in back-buffer pixels through a viewport of their own.
template <class Api>
void KWindowD3DBackend<Api>::drawBars() {
  // The seams lie inside the game's area and are drawn with the current game transforms.
  const KLetterbox bars = letterbox();
  for (const KBarRect& seam : bars.seams)
    KD3DDrawing<Api>::fillRectangle(seam.x1, seam.y1, seam.x2, seam.y2, 0, 0, 0, 1);
  if (bars.marginCount == 0) return;
  const auto& pp = moduleOf<Api>().presentParameters;
  // From here on the units are back-buffer pixels: the viewport covers the whole buffer and the
  // view moves the origin to the top-left. For 1920 by 1080 the view is a translation of -960,
  // 540.
  const int width = int(pp.BackBufferWidth), height = int(pp.BackBufferHeight);
  // The viewport is changed only between EndScene and BeginScene, as everywhere in this file.
  device->EndScene();
  setViewport(0, 0, width, height);
  device->BeginScene();
  D3DMATRIX projection = orthographic(float(width), float(height));
  device->SetTransform(D3DTS_PROJECTION, &projection);
  D3DMATRIX view = translation(-float(width / 2), float(height / 2), 0);
  device->SetTransform(D3DTS_VIEW, &view);
  D3DMATRIX world = identity();
  device->SetTransform(D3DTS_WORLD, &world);
  for (int i = 0; i < bars.marginCount; ++i) {
    const KBarRect& margin = bars.margins[i];
    KD3DDrawing<Api>::fillRectangle(margin.x1, margin.y1, margin.x2, margin.y2, 0, 0, 0, 1);
  }
  device->EndScene();
  // The drawn area's viewport and the game's world view come back, so the fade drawn after the
  // bars is in game units again.
  setViewport(offsetX, offsetY, actualWidth, actualHeight);
  device->BeginScene();
  setWorldView(0, 0, 0, 1, false);
}

template <class Api>
void KWindowD3DBackend<Api>::flipBackBuffer(bool waitInactive) {
  if (!device) return;
  // Clipping goes first, so the cursor, bars and fade cover the whole drawn area and not the last
  // clip rectangle.
  if (clipEnabled) setClipRect(false, 0, 0, 0, 0);
  KD3DDeviceResources<Api>::endFrameTargets();
  if (softwareCursor && !cursorOutside && hasFocus()) drawSoftwareCursor();
  setWorldView(0, 0, 0, 1, false);
  if (aspectCorrected) drawBars();
  // The fade covers the game plus one unit on each side; a brightness of 0.75, for instance, lays
  // black at alpha 0.25 over the frame.
  if (brightness < 1)
    KD3DDrawing<Api>::fillRectangle(-1, -1, float(gameWidth + 1), float(gameHeight + 1), 0, 0,
                                    0, 1 - brightness);
  if (inScene) {
    device->EndScene();
    inScene = false;
  }
  // The batches rewind after the scene closes and before Present.
  KD3DDeviceResources<Api>::rewindBatches();
  presentFrame();
  processEvents();
  if constexpr (Api::kResetsInBackground) {
    if (fullScreen && window && !hasFocus()) resetInBackground();
  }
  if (waitInactive) waitWhileInactive(-1);
  // A device that is gone, being reset or not ready opens no new scene; inScene then stays false
  // and the next flip skips EndScene.
  if (!device || resetting || device->TestCooperativeLevel() != D3D_OK) return;
  if (fullScreen) mapMouseForFullScreen();
  paceFrame(frameCap());
  openNextScene();
}

// A lost device skips the frame; one that can be reset again is rebuilt first.
template <class Api>
void KWindowD3DBackend<Api>::presentFrame() {
  // Any failure marks the device as resetting. Only DEVICENOTRESET can be reset now: a device that
  // is merely lost skips presenting, and each later frame tests again.
  HRESULT level = device->TestCooperativeLevel();
  if (failed(level)) {
    resetting = true;
    if (level == D3DERR_DEVICENOTRESET) resetLostDevice();
  }
  // After a successful rebuild resetting is false again, so the cleared frame is presented at
  // once.
  if (resetting) return;
  HRESULT presented = device->Present(nullptr, nullptr, nullptr, nullptr);
  // Once frameWaitGivenUp is set, waitForFrame is no longer called at all.
  if (frameWaitGivenUp || Api::waitForFrame(device, presented, fullScreen, maxFrameRate)) return;
  // A device that let one frame run past the limit is not waited for again: each frame
  // would stand still that long.
  frameWaitGivenUp = true;
  logD3D<Api>("the device did not finish a frame within %d ms: frames no longer wait for it, ERROR",
              kFrameWaitLimitMs);
}

template <class Api>
void KWindowD3DBackend<Api>::resetLostDevice() {
  logD3D<Api>("device lost, resetting");
  // Everything in the default pool goes before Reset, which cannot succeed while such resources
  // exist. Shaders and batches go too, and all of them are made again below.
  KD3DDeviceResources<Api>::releaseDeviceTextures(false);
  KD3DDeviceResources<Api>::releaseBatches();
  KD3DDeviceResources<Api>::releasePixelShaders();
  HRESULT result = device->Reset(&moduleOf<Api>().presentParameters);
  // A failed Reset is only logged; the rebuild goes on, and the next frame's cooperative-level
  // test decides again.
  if (failed(result))
    logD3D<Api>("Reset returned 0x%X for flipBackBuffer, ERROR", unsigned(result));
  resetting = false;
  // Both swap-chain buffers are cleared to opaque black before anything is drawn again.
  restartDevice(0xFF000000);
  KD3DDeviceResources<Api>::reloadAfterReset();
  KD3DDeviceResources<Api>::recreateBatches();
  KD3DDeviceResources<Api>::recreatePixelShaders();
  // The rebuilt pictures and batches are given the device again, and this window becomes current
  // for shaders and constants.
  KD3DDeviceResources<Api>::attachDevice(this);
  KD3DDeviceResources<Api>::bindBatches(this);
  moduleOf<Api>().currentWindow = this;
}

// A full-screen Direct3D 8 device in the background gives up the display at once: it is
// reset (the lost-device path rebuilds it when the window returns) and the window is
// minimised, its flashing in the taskbar stopped first.
template <class Api>
void KWindowD3DBackend<Api>::resetInBackground() {
  // resetting stays true after this, so presentFrame skips Present and flipBackBuffer opens no
  // scene until the lost-device path rebuilds everything.
  resetting = true;
  // While quitting, the device is left as it is.
  if (quitRequested) return;
  KD3DDeviceResources<Api>::releasePixelShaders();
  KD3DDeviceResources<Api>::releaseBatches();
  KD3DDeviceResources<Api>::releaseDeviceTextures(false);
  // The result is ignored: the device is expected to come back through presentFrame's test.
  device->Reset(&moduleOf<Api>().presentParameters);
  // FlashWindowEx is looked up at run time; without the module or the symbol the flash is simply
  // not stopped.
  if (const platform::Module* user32 = platform::loadModule("user32.dll")) {
    auto flash = reinterpret_cast<platform::FlashWindowExFunction>(
        platform::moduleSymbol(user32, "FlashWindowEx"));
    if (flash) {
      platform::FLASHWINFO info{sizeof(platform::FLASHWINFO), window, platform::FLASHW_STOP, 0,
                                0};
      flash(&info);
    }
  }
  platform::minimizeWindow(window);
}

// Windowed Direct3D 8 presents without vertical sync: without a cap of its own the frame is
// held to the desktop's rate.
template <class Api>
int KWindowD3DBackend<Api>::frameCap() const {
  // For example, windowed Direct3D 8 with maxFrameRate 0 and a 60 Hz desktop is held to 60. Every
  // other case passes maxFrameRate through unchanged, negative values included.
  if (Api::kWindowedCapAtDesktopRate && maxFrameRate == 0 && !fullScreen)
    return desktopRefreshRate;
  return maxFrameRate;
}

template <class Api>
double KWindowD3DBackend<Api>::meanOfFrameTimes() const {
  double sum = 0;
  // frameTimes keeps eight slots, and the newest frameCount of them sit at the end: a frameCount
  // of 3 averages slots 5, 6 and 7. frameCount has to be between 1 and 8.
  for (int i = 8 - frameCount; i < 8; ++i) sum += frameTimes[i];
  return sum / frameCount;
}

template <class Api>
void KWindowD3DBackend<Api>::openNextScene() {
  setViewport(offsetX, offsetY, actualWidth, actualHeight);
  // A failed BeginScene leaves inScene false, and the deferred return to full screen waits for a
  // frame that opens its scene.
  if (failed(device->BeginScene())) return;
  inScene = true;
  if (!returnToFullScreen) return;
  returnToFullScreen = false;
  // toggleFullScreen itself ends by opening a scene, so the frame still gets one.
  toggleFullScreen(true);
}

// A reset drops any render target drawn into: drawing goes on on the screen.
template <class Api>
void KWindowD3DBackend<Api>::restartDevice(D3DCOLOR clearColour) {
  // The view goes back to the game's size, because a render target's size no longer applies.
  viewWidth = viewTextureWidth = gameWidth;
  viewHeight = viewTextureHeight = gameHeight;
  renderingToTarget = false;
  setDefaultRenderStates();
  const auto& pp = moduleOf<Api>().presentParameters;
  // The whole back buffer is cleared, margins included, before the viewport narrows to the drawn
  // area again.
  setViewport(0, 0, int(pp.BackBufferWidth), int(pp.BackBufferHeight));
  clearBothBuffers(clearColour);
  setViewport(offsetX, offsetY, actualWidth, actualHeight);
  setWorldView(0, 0, 0, 1, false);
}

template <class Api>
void KWindowD3DBackend<Api>::releaseForReset() {
  resetting = true;
  // The scene is closed before anything is released, and resetting keeps setClipRect and
  // presentFrame away until the caller clears it.
  if (inScene) {
    device->EndScene();
    inScene = false;
  }
  KD3DDeviceResources<Api>::releasePixelShaders();
  KD3DDeviceResources<Api>::releaseBatches();
  KD3DDeviceResources<Api>::releaseDeviceTextures(false);
}

template <class Api>
void KWindowD3DBackend<Api>::recreateAfterReset() {
  // The same rebuild as the end of resetLostDevice. resetting is left as it is; each caller clears
  // it.
  KD3DDeviceResources<Api>::reloadAfterReset();
  KD3DDeviceResources<Api>::recreateBatches();
  KD3DDeviceResources<Api>::recreatePixelShaders();
  KD3DDeviceResources<Api>::attachDevice(this);
  KD3DDeviceResources<Api>::bindBatches(this);
  moduleOf<Api>().currentWindow = this;
}

template <class Api>
void KWindowD3DBackend<Api>::setMaxFrameRate(int fps) {
  const int old = maxFrameRate;
  maxFrameRate = fps;
  // Only a change of sign changes the presentation: 60 to 30 changes nothing further, while 60 to
  // -1 or -1 to 0 resets the device.
  if ((old < 0) == (fps < 0)) return;
  // The presentation interval changes with the sign: only a device reset applies it.
  Api::setPresentation(moduleOf<Api>().presentParameters, fullScreen, maxFrameRate);
  // Without a device the new parameters simply wait for the next device creation or reset.
  if (device) resetForPresentation();
}

template <class Api>
void KWindowD3DBackend<Api>::resetForPresentation() {
  releaseForReset();
  HRESULT result = device->Reset(&moduleOf<Api>().presentParameters);
  if (failed(result))
    logD3D<Api>("Reset returned 0x%X for setMaxFrameRate, ERROR", unsigned(result));
  // Cleared to black with zero alpha, unlike the opaque black of the lost-device path.
  restartDevice(0);
  recreateAfterReset();
  resetting = false;
  // This runs in the middle of a frame, so a scene is reopened for the drawing still to come.
  inScene = true;
  device->BeginScene();
}

// ---- The window procedure ----

template <class Api>
void KWindowD3DBackend<Api>::requestQuit() {
  KWindowBase::requestQuit();
  // WM_QUIT is posted to the window's thread, so a message loop waiting for input wakes and ends.
  if (window) platform::postMessage(window, WM_QUIT, 0, 0);
}

template <class Api>
void KWindowD3DBackend<Api>::translateMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                              KWindowEvent& event) {
  KWindowBase::translateMessage(message, wParam, lParam, event);
  // For versions that report system keys, a key pressed with Alt (WM_SYSKEYDOWN) becomes an engine
  // event: Alt+Enter toggles the screen mode and any other key is a plain key press.
  if (!Api::kSystemKeyEvents || message != WM_SYSKEYDOWN) return;
  event.type = wParam == WPARAM(VK_RETURN) ? KEVENT_TOGGLESCREEN : KEVENT_KEYDOWN;
  event.virtualKey = int32_t(wParam);
  event.keyCode = engineKeyFromVirtualKey(int(wParam));
  // The scan code sits in bits 16 to 23 of lParam: 0x001C0001 gives 0x1C.
  event.scanCode = uint8_t((lParam >> 16) & 0xFF);
}

// ---- Screen modes ----

// Waits while the device is lost; false when it cannot come back (another failure, or the
// game is ending).
template <class Api>
void KWindowD3DBackend<Api>::choosePresentationFor(bool toFullScreen) {
  // The mode is switched in the present parameters only: fullScreen, the aspect layout against the
  // desktop, the back-buffer size and format, and the presentation. The device itself is reset
  // later.
  fullScreen = toFullScreen;
  const platform::DisplayMode desktop = platform::desktopDisplayMode();
  applyLayout(computeAspectLayout(gameWidth, gameHeight, desktop.width, desktop.height,
                                  fullScreen, aspectCorrection, Api::kLogPrefix));
  // The refresh rate is read only when going to full screen.
  if (fullScreen) refreshRate = platform::currentDisplayMode().refreshRate;
  auto& pp = moduleOf<Api>().presentParameters;
  pp.BackBufferWidth = UINT(displayWidth);
  pp.BackBufferHeight = UINT(displayHeight);
  pp.Windowed = !fullScreen;
  Api::setPresentation(pp, fullScreen, maxFrameRate);
  if (fullScreen)
    chooseBackBufferFormat();
  else
    pp.BackBufferFormat = moduleOf<Api>().desktopFormat;
  // chooseDepthFormat returns at once when a depth format was already chosen, so the format picked
  // at creation carries over.
  if (withDepthBuffer) chooseDepthFormat();
}

template <class Api>
int KWindowD3DBackend<Api>::backBufferDepth() const {
  D3DFORMAT format = moduleOf<Api>().presentParameters.BackBufferFormat;
  // 24-bit R8G8B8 also counts as 32; every other format counts as 16.
  return format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8 ? 32 : 16;
}

template <class Api>
bool KWindowD3DBackend<Api>::waitForDevice(bool* loggedWait) {
  for (;;) {
    // Ready means usable now or resettable. A device that is merely lost pumps messages and sleeps
    // 3 ms between tests; any other code, or a quit request, ends the wait with false.
    HRESULT level = device->TestCooperativeLevel();
    if (level == D3D_OK || level == D3DERR_DEVICENOTRESET) return true;
    // The flag is shared with resetForMode, so one toggle logs one waiting line at most.
    if (!*loggedWait) {
      logD3D<Api>("waiting for device in toggleFullScreen, TestCooperativeLevel returned 0x%X",
                  unsigned(level));
      *loggedWait = true;
    }
    if (level != D3DERR_DEVICELOST || quitRequested) return false;
    processEvents();
    platform::sleepClockMilliseconds(3);
  }
}

template <class Api>
bool KWindowD3DBackend<Api>::resetForMode(bool* loggedWait) {
  for (;;) {
    // Reset is retried in the same way while it reports a lost device. Any other failure, or a
    // quit request, returns false.
    HRESULT result = device->Reset(&moduleOf<Api>().presentParameters);
    if (!failed(result)) return true;
    if (!*loggedWait) {
      logD3D<Api>("waiting for device in toggleFullScreen, Reset returned 0x%X",
                  unsigned(result));
      *loggedWait = true;
    }
    if (result != D3DERR_DEVICELOST || quitRequested) return false;
    processEvents();
    platform::sleepClockMilliseconds(3);
  }
}

template <class Api>
void KWindowD3DBackend<Api>::placeForMode() {
  const auto& pp = moduleOf<Api>().presentParameters;
  // Full screen sizes the client area to the back buffer.
  if (fullScreen) {
    platform::setClientSize(window, int(pp.BackBufferWidth), int(pp.BackBufferHeight));
    platform::showWindow(window);
    return;
  }
  // A window gets the game's size and is restored and focused, so it comes back from a minimised
  // or background state.
  platform::setClientSize(window, gameWidth, gameHeight);
  platform::showWindow(window);
  platform::restoreWindow(window);
  platform::focusWindow(window);
}

template <class Api>
bool KWindowD3DBackend<Api>::toggleFullScreen(bool toFullScreen) {
  // Asking for the current mode succeeds without touching the device.
  if (toFullScreen == fullScreen) return true;
  if (!device) return false;
  const bool wasFullScreen = fullScreen;
  const KAspectLayout oldLayout = currentLayout();
  // Layout and present parameters are saved, so that a failed switch can restore the old mode
  // exactly.
  const auto oldParameters = moduleOf<Api>().presentParameters;
  // The mouse position is kept as 16-bit signed values and set again once the new mapping is in
  // place.
  const int mouseX = int16_t(getMouseX()), mouseY = int16_t(getMouseY());
  releaseCursorClip();
  choosePresentationFor(toFullScreen);

  // Everything in the default pool goes before the wait, so Reset can succeed as soon as the
  // device allows it.
  releaseForReset();
  bool loggedWait = false;
  bool reset = waitForDevice(&loggedWait);
  if (reset) {
    depth = backBufferDepth();
    logD3D<Api>("toggling display mode to %s, depth %d", fullScreen ? "fullscreen" : "windowed",
                depth);
    reset = resetForMode(&loggedWait);
  }
  if (!reset) {
    // The old mode comes back; a device that cannot take it yet stays lost, and the next
    // frame resets it.
    fullScreen = wasFullScreen;
    applyLayout(oldLayout);
    moduleOf<Api>().presentParameters = oldParameters;
    depth = backBufferDepth();
    // If even the old mode cannot be restored, the window is placed but resetting stays true, so
    // frames skip presenting until presentFrame rebuilds the device.
    if (failed(device->Reset(&moduleOf<Api>().presentParameters))) {
      placeForMode();
      return false;
    }
  } else if (fullScreen) {
    logD3D<Api>("toggled to fullscreen mode, %dx%d", displayWidth, displayHeight);
  }
  placeForMode();
  resetting = false;
  restartDevice(0);
  recreateAfterReset();
  // Full screen with aspect correction gets its mapping from mapMouseForFullScreen at the next
  // frame. Otherwise the scale is game pixels per drawn pixel: a 600-line game drawn 900 high
  // gives 0.667.
  if (!(fullScreen && aspectCorrected))
    setMouseTransform(offsetX, offsetY, float(gameHeight) / float(actualHeight));
  setMousePosition(mouseX, mouseY);
  if (cursorOutside) {
    if (isMouseCursorHidden()) setSystemCursorVisible(false);
    cursorOutside = false;
  }
  resetFrameTiming();
  processEvents();
  inScene = true;
  device->BeginScene();
  // true when the new mode took effect; false when the old mode came back.
  return reset;
}

// ---- Capture ----

namespace {

// A back-buffer pixel as red, green and blue bytes (red lowest) with alpha 255; false for
// a format the capture cannot read.
bool readBackBufferRow(D3DFORMAT format, const uint8_t* row, int count, uint32_t* out) {
  // Each pixel is memcpy'd, so the row's alignment does not matter. The output keeps red in the
  // low byte, matching the pictures' pixels.
  for (int i = 0; i < count; ++i) {
    uint32_t r, g, b;
    switch (format) {
      case D3DFMT_X8R8G8B8:
      case D3DFMT_A8R8G8B8: {
        uint32_t p;
        std::memcpy(&p, row + 4 * i, 4);
        r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        break;
      }
      case D3DFMT_R8G8B8:
        // R8G8B8 stores blue at the lowest address.
        b = row[3 * i], g = row[3 * i + 1], r = row[3 * i + 2];
        break;
      case D3DFMT_R5G6B5: {
        uint16_t p;
        std::memcpy(&p, row + 2 * i, 2);
        // The 5- and 6-bit channels are shifted up without filling the low bits: full red 0x1F
        // becomes 248, not 255.
        r = ((p >> 11) & 0x1F) << 3, g = ((p >> 5) & 0x3F) << 2, b = (p & 0x1F) << 3;
        break;
      }
      case D3DFMT_X1R5G5B5:
      case D3DFMT_A1R5G5B5: {
        uint16_t p;
        std::memcpy(&p, row + 2 * i, 2);
        r = ((p >> 10) & 0x1F) << 3, g = ((p >> 5) & 0x1F) << 3, b = (p & 0x1F) << 3;
        break;
      }
      default:
        return false;
    }
    // The packed value has red in the low byte and alpha always 255.
    out[i] = 0xFF000000u | b << 16 | g << 8 | r;
  }
  return true;
}

// The switch above is the only list of readable formats: converting one zero pixel tells whether a
// format is in it.
bool readableBackBufferFormat(D3DFORMAT format) {
  uint32_t unused;
  static const uint8_t zero[4] = {};
  return readBackBufferRow(format, zero, 1, &unused);
}

}  // namespace

// Reads the drawn area of locked back-buffer pixels into a new picture.
template <class Api>
bool KWindowD3DBackend<Api>::readDrawnArea(const D3DLOCKED_RECT& locked, D3DFORMAT format,
                                            int width, int height, KPixelBuffer* out) {
  if (!readableBackBufferFormat(format)) {
    logD3D<Api>("unsupported backbuffer format 0x%X in getBackBufferAsImage, ERROR",
                unsigned(format));
    return false;
  }
  // Only the drawn area is read, so the margins of an aspect-corrected screen are left out.
  auto* pixels = new uint32_t[size_t(actualWidth) * size_t(actualHeight)];
  const int pixelBytes = format == D3DFMT_R8G8B8 ? 3 : format == D3DFMT_X8R8G8B8 ||
                                                               format == D3DFMT_A8R8G8B8
                                                           ? 4
                                                           : 2;
  const auto* bytes = static_cast<const uint8_t*>(locked.pBits);
  // Rows step by the locked pitch, and each row starts offsetX pixels in: with 4-byte pixels and
  // an offsetX of 240, that is 960 bytes after the row's start.
  for (int y = 0; y < actualHeight; ++y)
    readBackBufferRow(format, bytes + size_t(offsetY + y) * size_t(locked.Pitch) +
                                  size_t(offsetX) * size_t(pixelBytes),
                      actualWidth, pixels + size_t(y) * size_t(actualWidth));
  out->set(actualWidth, actualHeight, false, pixels);
  // The drawn area, at its actual size, is scaled to the size the caller asked for.
  out->resample(width, height);
  return true;
}

template <class Api>
bool KWindowD3DBackend<Api>::getBackBufferAsImage(int width, int height, KPixelBuffer* out) {
  if (!device || !out) return false;
  // The reader is called while readBackBuffer still has the pixels locked, so capturing by
  // reference is enough.
  return Api::readBackBuffer(device, [&](const D3DLOCKED_RECT& locked, D3DFORMAT format) {
    return readDrawnArea(locked, format, width, height, out);
  });
}

template <class Api>
bool KWindowD3DBackend<Api>::saveBackBuffer(const char* path, int format, int width,
                                            int height) {
  if (!device || !path) return false;
  KPixelBuffer picture;
  // A width or height of 0 means the game's size.
  if (!getBackBufferAsImage(width ? width : gameWidth, height ? height : gameHeight, &picture))
    return false;
  return writePicture(Api::kLogPrefix, path, format, picture);
}

// ---- Creation ----

template <class Api>
bool KWindowD3DBackend<Api>::createGameWindow(int width, int height, int bits, bool windowed,
                                              const char* titleText, int) {
  // Any earlier window, device and runtime are released first, so a second call starts fresh.
  cleanUp();
  const int64_t queried = queryTotalVideoMemory();
  // A total outside 1 to 0xFFFFFFFF bytes is treated as unknown (0), and readVideoMemory then
  // falls back to the device's available texture memory.
  const uint32_t totalVideoMemory = queried > 0 && queried <= INT64_C(0xFFFFFFFF)
                                        ? uint32_t(queried)
                                        : 0;
  logD3D<Api>("creating %dx%d game window (%s mode)", width, height,
              windowed ? "windowed" : "fullscreen");
  // From here on, every failure goes through fail(), which undoes what was already made.
  if (!loadRuntime()) return false;

  startGeometry(width, height, bits, windowed);
  platform::DisplayMode desktop = platform::desktopDisplayMode();
  applyLayout(computeAspectLayout(width, height, desktop.width, desktop.height, fullScreen,
                                  aspectCorrection, Api::kLogPrefix));
  refreshRate = platform::currentDisplayMode().refreshRate;
  if (!openWindow(titleText)) {
    logD3D<Api>("CreateWindowEx ERROR");
    return fail();
  }

  D3DDISPLAYMODE mode{};
  // The desktop's format becomes the windowed back-buffer format, and the default until
  // chooseBackBufferFormat runs.
  d3d->GetAdapterDisplayMode(0, &mode);
  moduleOf<Api>().desktopFormat = mode.Format;
  fillPresentParameters(UINT(displayWidth), UINT(displayHeight));
  readAdapterIdentity();
  if (fullScreen) chooseBackBufferFormat();
  int depthBits = 0;
  // A depth buffer was asked for, but no candidate passed both checks against this back-buffer
  // format.
  if (withDepthBuffer && (depthBits = chooseDepthFormat()) == 0) {
    logD3D<Api>("couldn't find suitable depth buffer format for backbuffer format 0x%X, ERROR",
                unsigned(moduleOf<Api>().presentParameters.BackBufferFormat));
    return fail();
  }
  if (!createDevice()) return fail();
  reportDevice(depthBits);
  if (!readDeviceCaps()) return fail();
  const uint32_t videoMemory = readVideoMemory(totalVideoMemory);
  probeFormats();

  placeWindow();
  setDefaultRenderStates();
  // The same start as restartDevice, except that here a failed viewport is an error.
  viewWidth = viewTextureWidth = gameWidth;
  viewHeight = viewTextureHeight = gameHeight;
  renderingToTarget = false;
  clearBothBuffers(0);
  D3DVIEWPORT drawnArea{DWORD(offsetX), DWORD(offsetY), DWORD(actualWidth), DWORD(actualHeight),
                        0, 1};
  if (HRESULT result = device->SetViewport(&drawnArea); failed(result)) {
    logD3D<Api>("SetViewport returned 0x%X, ERROR", unsigned(result));
    return fail();
  }
  setWorldView(0, 0, 0, 1, false);
  // The device is bound before the requirements are checked, because the render-target test makes
  // a picture on it.
  bindDevice();
  if (!meetsRequirements(videoMemory)) return fail();

  logD3D<Api>("game window successfully created, actual size is %dx%d", actualWidth,
              actualHeight);
  resetFrameTiming();
  processEvents();
  inScene = true;
  device->BeginScene();
  return true;
}

template <class Api>
bool KWindowD3DBackend<Api>::fail() {
  cleanUp();
  return false;
}

// The runtime comes from the platform's module table only; a library file is never opened.
template <class Api>
bool KWindowD3DBackend<Api>::loadRuntime() {
  // loadModule is given the version's library name from the traits.
  d3dLibrary = platform::loadModule(Api::kLibrary);
  if (!d3dLibrary) {
    logD3D<Api>("couldn't open %s, ERROR", Api::kLibrary);
    return false;
  }
  auto create = reinterpret_cast<typename Api::CreateFunction>(
      platform::moduleSymbol(d3dLibrary, Api::kEntryPoint));
  if (!create) {
    logD3D<Api>("couldn't map %s, ERROR", Api::kEntryPoint);
    return fail();
  }
  // The version's SDK constant is handed to the runtime's creation function; a null interface
  // means the runtime refused it.
  d3d = create(Api::kSdkVersion);
  if (!d3d) {
    logD3D<Api>("failed to initialize %s interface, ERROR", Api::kInterfaceName);
    return fail();
  }
  return true;
}

template <class Api>
void KWindowD3DBackend<Api>::startGeometry(int width, int height, int bits, bool windowed) {
  fullScreen = !windowed;
  gameWidth = width;
  gameHeight = height;
  returnToFullScreen = skipNextWait = false;
  // requestedDepth keeps the caller's bits for chooseBackBufferFormat, while depth is replaced by
  // the real format's depth once the device exists.
  requestedDepth = depth = bits;
}

template <class Api>
bool KWindowD3DBackend<Api>::openWindow(const char* titleText) {
  title = widenWindowTitle(titleText);
  platform::WindowSpec spec;
  spec.className = platform::wideToUtf8(getWindowClassName());
  spec.title = title;
  // The window opens at the drawn size; placeWindow later gives it the back buffer's size in full
  // screen.
  spec.width = actualWidth;
  spec.height = actualHeight;
  spec.openGL = false;
  window = platform::createWindow(spec, &KWindowBase::windowProc, this);
  return window != nullptr;
}

template <class Api>
void KWindowD3DBackend<Api>::fillPresentParameters(UINT backBufferWidth, UINT backBufferHeight) {
  auto& pp = moduleOf<Api>().presentParameters;
  // Zeroed first, so nothing from an earlier window or mode survives. The auto depth-stencil stays
  // off until chooseDepthFormat turns it on.
  pp = {};
  pp.BackBufferWidth = backBufferWidth;
  pp.BackBufferHeight = backBufferHeight;
  pp.BackBufferFormat = moduleOf<Api>().desktopFormat;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  // With no device window, Direct3D uses the window passed to CreateDevice.
  pp.hDeviceWindow = nullptr;
  pp.Windowed = !fullScreen;
  pp.EnableAutoDepthStencil = false;
  Api::setPresentation(pp, fullScreen, maxFrameRate);
}

template <class Api>
void KWindowD3DBackend<Api>::readAdapterIdentity() {
  // The name stays empty if the adapter cannot be identified.
  adapterName[0] = '\0';
  typename Api::AdapterIdentifier identifier{};
  if (failed(d3d->GetAdapterIdentifier(0, 0, &identifier))) return;
  // The last byte of each fixed-size string is forced to a terminator before it is logged or
  // copied.
  identifier.Description[sizeof identifier.Description - 1] = '\0';
  identifier.Driver[sizeof identifier.Driver - 1] = '\0';
  logD3D<Api>("display adapter is '%s': vendor 0x%04X, device 0x%04X, subsystem 0x%08X",
              identifier.Description, unsigned(identifier.VendorId),
              unsigned(identifier.DeviceId), unsigned(identifier.SubSysId));
  std::strncpy(adapterName, identifier.Description, sizeof adapterName - 1);
  adapterName[sizeof adapterName - 1] = '\0';
  logD3D<Api>("display driver is '%s'", identifier.Driver);
}

template <class Api>
void KWindowD3DBackend<Api>::chooseBackBufferFormat() {
  // Any success code counts, which is why the result is compared with zero rather than with
  // D3D_OK.
  auto accepts = [&](D3DFORMAT format) {
    return d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, format, Api::kBackBufferCheckUsage,
                                  D3DRTYPE_SURFACE, format) >= 0;
  };
  // With no other format accepted, X1R5G5B5 is used without a check. A request of 24 or 32 bits
  // prefers X8R8G8B8, then R8G8B8; any other request goes straight to R5G6B5, for example 16 bits
  // gives R5G6B5 when the adapter accepts it.
  D3DFORMAT chosen = D3DFMT_X1R5G5B5;
  if ((requestedDepth == 24 || requestedDepth == 32) && accepts(D3DFMT_X8R8G8B8))
    chosen = D3DFMT_X8R8G8B8;
  else if ((requestedDepth == 24 || requestedDepth == 32) && accepts(D3DFMT_R8G8B8))
    chosen = D3DFMT_R8G8B8;
  else if (accepts(D3DFMT_R5G6B5))
    chosen = D3DFMT_R5G6B5;
  moduleOf<Api>().presentParameters.BackBufferFormat = chosen;
}

template <class Api>
int KWindowD3DBackend<Api>::chooseDepthFormat() {
  auto& pp = moduleOf<Api>().presentParameters;
  // 0 here means a depth format is already chosen; createGameWindow's check cannot see it, because
  // fillPresentParameters has just turned the flag off.
  if (pp.EnableAutoDepthStencil) return 0;
  for (const DepthCandidate& candidate : kDepthCandidates) {
    // A candidate must be usable as a depth surface and must match the back-buffer format.
    if (d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, pp.BackBufferFormat, D3DUSAGE_DEPTHSTENCIL,
                               D3DRTYPE_SURFACE, candidate.format) != D3D_OK ||
        d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, pp.BackBufferFormat, pp.BackBufferFormat,
                                    candidate.format) != D3D_OK)
      continue;
    pp.EnableAutoDepthStencil = true;
    pp.AutoDepthStencilFormat = candidate.format;
    return candidate.bits;
  }
  return 0;
}

template <class Api>
bool KWindowD3DBackend<Api>::createDevice() {
  typename Api::Caps caps{};
  if (HRESULT result = d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps); failed(result)) {
    logD3D<Api>("GetDeviceCaps returned 0x%X, ERROR", unsigned(result));
    return false;
  }
  // This adapter's driver misreports its hardware vertex processing.
  bool hardware = caps.VertexProcessingCaps != 0 &&
                  std::strstr(adapterName, "Mobile Intel(R) 965") == nullptr;
  auto& pp = moduleOf<Api>().presentParameters;
  HRESULT result = d3d->CreateDevice(0, D3DDEVTYPE_HAL, window,
                                     hardware ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                              : D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                     &pp, &device);
  // A failed hardware device is tried once more with software vertex processing.
  if (failed(result) && hardware)
    result = d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                               &device);
  if (failed(result)) {
    // device is nulled, so cleanUp does not release an object that was never made.
    device = nullptr;
    Api::logCreateDeviceFailure(result, pp.BackBufferFormat);
    return false;
  }
  return true;
}

template <class Api>
void KWindowD3DBackend<Api>::reportDevice(int depthBits) {
  const auto& pp = moduleOf<Api>().presentParameters;
  logD3D<Api>("device created successfully");
  // The depth comes from the format actually chosen, not from the bits the caller asked for.
  depth = backBufferDepth();
  if (fullScreen)
    logD3D<Api>("switched to fullscreen mode, %dx%dx%d", int(pp.BackBufferWidth),
                int(pp.BackBufferHeight), depth);
  if (pp.EnableAutoDepthStencil) logD3D<Api>("created %d bits depth buffer", depthBits);
  D3DDEVICE_CREATION_PARAMETERS parameters{};
  if (failed(device->GetCreationParameters(&parameters))) return;
  logD3D<Api>("display adapter uses %s vertex processing",
              parameters.BehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING ? "hardware"
                                                                             : "software");
}

template <class Api>
bool KWindowD3DBackend<Api>::readDeviceCaps() {
  typename Api::Caps caps{};
  if (HRESULT result = device->GetDeviceCaps(&caps); failed(result)) {
    logD3D<Api>("GetDeviceCaps returned 0x%X, ERROR", unsigned(result));
    return false;
  }
  // These limits are what meetsRequirements compares with and what the pictures read when they
  // size their textures.
  nonSquareTextures = !(caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY);
  maxTextureWidth = int(caps.MaxTextureWidth);
  maxTextureHeight = int(caps.MaxTextureHeight);
  logD3D<Api>("non-square textures are %s", supported(nonSquareTextures));
  logD3D<Api>("display adapter supports %dx%d textures", maxTextureWidth, maxTextureHeight);
  return true;
}

template <class Api>
uint32_t KWindowD3DBackend<Api>::readVideoMemory(uint32_t totalVideoMemory) {
  // The available memory at start is kept on the window; the caller's total takes precedence when
  // known.
  textureMemoryAtStart = device->GetAvailableTextureMem();
  uint32_t bytes = totalVideoMemory ? totalVideoMemory : textureMemoryAtStart;
  logD3D<Api>("%u bytes (%u MB) of VRAM available", bytes,
              unsigned((uint64_t(bytes) + 0xFFFFF) / 0x100000));
  return bytes;
}

template <class Api>
void KWindowD3DBackend<Api>::probeFormats() {
  D3DFORMAT backBuffer = moduleOf<Api>().presentParameters.BackBufferFormat;
  auto accepts = [&](DWORD usage, D3DFORMAT format) {
    return d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, backBuffer, usage, D3DRTYPE_TEXTURE,
                                  format) == D3D_OK;
  };
  // Support is checked against the back-buffer format just chosen, so the answers can differ
  // between windowed and full-screen windows.
  for (int i = 0; i < kFormatCount; ++i) {
    textureFormatSupported[i] = accepts(0, kFormats[i]);
    logD3D<Api>("%s textures are %s", kFormatNames[i], supported(textureFormatSupported[i]));
  }
  for (int i = 0; i < kFormatCount; ++i) {
    renderTargetFormatSupported[i] = accepts(D3DUSAGE_RENDERTARGET, kFormats[i]);
    logD3D<Api>("%s render targets are %s", kFormatNames[i],
                supported(renderTargetFormatSupported[i]));
  }
}

template <class Api>
void KWindowD3DBackend<Api>::placeWindow() {
  const auto& pp = moduleOf<Api>().presentParameters;
  if (fullScreen)
    platform::setClientSize(window, int(pp.BackBufferWidth), int(pp.BackBufferHeight));
  platform::showWindow(window);
  platform::focusWindow(window);
}

template <class Api>
void KWindowD3DBackend<Api>::setDefaultRenderStates() {
  // The 2D defaults: no blending, dithering, specular, lighting, depth or culling, with vertex
  // colours used.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  device->SetRenderState(D3DRS_DITHERENABLE, 0);
  device->SetRenderState(D3DRS_SPECULARENABLE, 0);
  device->SetRenderState(D3DRS_LIGHTING, 0);
  device->SetRenderState(D3DRS_COLORVERTEX, 1);
  device->SetRenderState(D3DRS_ZENABLE, 0);
  device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  // Stage 0's alpha is the texture's alpha times the current alpha; stage 1 is off, and no pixel
  // shader is bound.
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
  Api::setPixelShader(device, {});
  // The desktop's refresh rate is read again at each reset, so frameCap follows changes to the
  // display.
  desktopRefreshRate = platform::currentDisplayMode().refreshRate;
}

// Both buffers of the swap chain start black.
template <class Api>
void KWindowD3DBackend<Api>::clearBothBuffers(D3DCOLOR colour) {
  // Two rounds of clear and present cover both the front and the back buffer of the swap chain.
  for (int i = 0; i < 2; ++i) {
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1, 0);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
}

// The cursor is confined in full screen only once input knows the window: that resets
// the mouse mapping the confinement sets.
template <class Api>
void KWindowD3DBackend<Api>::bindDevice() {
  releaseCursorClip();
  KD3DDeviceResources<Api>::attachDevice(this);
  KD3DDeviceResources<Api>::bindBatches(this);
  moduleOf<Api>().currentWindow = this;
  // Input is started only after the module knows the current window.
  initInput(this);
  if (fullScreen) mapMouseForFullScreen();
  ActiveWindow = this;
}

template <class Api>
bool KWindowD3DBackend<Api>::meetsRequirements(uint32_t videoMemory) {
  // A size of 0 means the caps were not read, and the size check is then skipped.
  if (maxTextureWidth > 0 && maxTextureHeight > 0 &&
      (maxTextureWidth < minTextureSize || maxTextureHeight < minTextureSize)) {
    logD3D<Api>("minimum requirement of %dx%d textures not met, ERROR", minTextureSize,
                minTextureSize);
    return false;
  }
  // Video memory of 0 is unknown and passes.
  if (videoMemory != 0 && videoMemory < minVideoMemory) {
    logD3D<Api>("minimum requirement of %d MB of VRAM not met, ERROR",
                int((uint64_t(minVideoMemory) + 0xFFFFF) / 0x100000));
    return false;
  }
  if (!requireRenderTargets) return true;
  // Render-target support is proved by making a 256 by 256 target and deleting it again. A back
  // end that makes no picture passes.
  KGraphic* picture = createKGraphic();
  if (!picture) return true;
  bool made = picture->makeRenderTarget(256, 256, true, true, false);
  delete picture;
  logD3D<Api>("render targets are %s", supported(made));
  if (made) return true;
  logD3D<Api>("minimum requirement of render targets support not met, ERROR");
  return false;
}

template <class Api>
void KWindowD3DBackend<Api>::cleanUp() {
  releaseCursorClip();
  // The shared text batch goes first, ahead of the other batches.
  delete SharedTextBatch;
  SharedTextBatch = nullptr;
  closeInput();
  // Shaders, batches and textures are released while the device still exists, the device before
  // the runtime object.
  KD3DDeviceResources<Api>::releasePixelShaders();
  KD3DDeviceResources<Api>::releaseBatches();
  KD3DDeviceResources<Api>::releaseDeviceTextures(true);
  if (device) device->Release();
  device = nullptr;
  inScene = false;
  if (d3d) d3d->Release();
  d3d = nullptr;
  // The module is only forgotten; nothing here unloads it.
  d3dLibrary = nullptr;
  // Every released pointer is nulled, so cleanUp can run again, as fail and the destructor both
  // do. Only a window that existed leaves a log line.
  if (!window) return;
  platform::destroyWindow(window);
  window = nullptr;
  logD3D<Api>("cleaned up");
}

// ---- View, clipping and 3D state ----

template <class Api>
void KWindowD3DBackend<Api>::setViewport(int x, int y, int width, int height) {
  // The depth range is always 0 to 1.
  D3DVIEWPORT viewport{DWORD(x), DWORD(y), DWORD(width), DWORD(height), 0, 1};
  device->SetViewport(&viewport);
}

// Back to the whole drawing surface: a render target's own size, else the drawn area.
template <class Api>
void KWindowD3DBackend<Api>::endClip() {
  if (inScene) device->EndScene();
  // A render target's viewport starts at its own corner; the screen's starts at the drawn area's
  // offset.
  if (renderingToTarget)
    setViewport(0, 0, viewWidth, viewHeight);
  else
    setViewport(offsetX, offsetY, actualWidth, actualHeight);
  if (inScene) device->BeginScene();
}

// Keeps the game's top-left at the surface's top-left when the surface (a render target)
// is not the game's size.
template <class Api>
D3DMATRIX KWindowD3DBackend<Api>::viewToSurface(int width, int height) const {
  // Halves use integer division, so an odd size rounds down. A game of 800 by 600 drawn into a 256
  // by 256 target gives a translation of 272, -172.
  return translation(float(gameWidth / 2) - float(width / 2),
                     float(height / 2) - float(gameHeight / 2), 0);
}

template <class Api>
void KWindowD3DBackend<Api>::setWorldView(float x, float y, float angle, float zoom, bool clear) {
  if (!device) return;
  // A new view always cancels clipping, whose viewport and projection depend on the old view.
  if (clipEnabled) {
    endClip();
    clipEnabled = false;
  }
  D3DMATRIX& view = moduleOf<Api>().viewMatrix;
  // Row vectors, so the left factor applies first: the game is centred, turned by angle degrees
  // (90 gives about 1.5708 radians), zoomed, and then moved by x and y. The result is kept in the
  // module for setWorldMatrix and setClipRect.
  view = translation(-float(gameWidth / 2), float(gameHeight / 2), 0) *
         rotationZ(angle * 3.1415927f / 180) * scaling(zoom) * translation(x, y, 0);
  D3DMATRIX projection = orthographic(float(viewWidth), float(viewHeight));
  device->SetTransform(D3DTS_PROJECTION, &projection);
  D3DMATRIX onSurface = view * viewToSurface(viewWidth, viewHeight);
  device->SetTransform(D3DTS_VIEW, &onSurface);
  D3DMATRIX world = identity();
  device->SetTransform(D3DTS_WORLD, &world);
  // The clear uses the window's clear colour, each channel held to 0..1 by packD3DColor.
  if (clear) device->Clear(0, nullptr, D3DCLEAR_TARGET, packD3DColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]), 1, 0);
}

template <class Api>
void KWindowD3DBackend<Api>::setWorldMatrix(const KMatrix4* matrix) {
  if (!device) return;
  D3DMATRIX& view = moduleOf<Api>().viewMatrix;
  // Here the caller's matrix applies before the centring. A null matrix uses a default-built
  // KMatrix4.
  view = fromKMatrix(matrix ? *matrix : KMatrix4()) *
         translation(-float(gameWidth / 2), float(gameHeight / 2), 0);
  D3DMATRIX shown = view;
  if (clipEnabled) {
    // The clip rectangle's centre stays the origin, as setClipRect made it.
    const float *c = clipRect, vw = float(viewWidth), vh = float(viewHeight);
    // With view 800 by 600 and clip 100, 50 to 300, 250, this moves by 200, -150, the same shift
    // setClipRect's two translations give.
    shown = shown * translation(0.5f * (vw - c[2]) - 0.5f * c[0], 0.5f * c[1] - 0.5f * (vh - c[3]),
                                0);
  }
  D3DMATRIX onSurface = shown * viewToSurface(viewWidth, viewHeight);
  device->SetTransform(D3DTS_VIEW, &onSurface);
}

template <class Api>
void KWindowD3DBackend<Api>::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
  // Nothing changes while the device is being reset. clipEnabled then keeps its value.
  if (resetting || !device) return;
  const D3DMATRIX& view = moduleOf<Api>().viewMatrix;
  if (!enable) {
    if (clipEnabled) {
      endClip();
      D3DMATRIX projection = orthographic(float(viewWidth), float(viewHeight));
      device->SetTransform(D3DTS_PROJECTION, &projection);
      D3DMATRIX onSurface = view * viewToSurface(viewWidth, viewHeight);
      device->SetTransform(D3DTS_VIEW, &onSurface);
    }
    clipEnabled = false;
    return;
  }
  // The corners are held inside the view, so the viewport never leaves the surface.
  x1 = std::clamp(x1, 0.0f, float(viewWidth));
  x2 = std::clamp(x2, 0.0f, float(viewWidth));
  y1 = std::clamp(y1, 0.0f, float(viewHeight));
  y2 = std::clamp(y2, 0.0f, float(viewHeight));
  int px1 = int(x1), py1 = int(y1), px2 = int(x2), py2 = int(y2);
  // On the screen, game units become back-buffer pixels: with a view of 800, a drawn width of 1200
  // and an offsetX of 160, x1 = 100 gives 1200 * 100 / 800 + 160 = 310. Integer division
  // truncates. A render target uses the units as pixels.
  if (!renderingToTarget) {
    px1 = actualWidth * px1 / viewWidth + offsetX;
    px2 = actualWidth * px2 / viewWidth + offsetX;
    py1 = actualHeight * py1 / viewHeight + offsetY;
    py2 = actualHeight * py2 / viewHeight + offsetY;
  }
  if (inScene) device->EndScene();
  setViewport(px1, py1, px2 - px1, py2 - py1);
  if (inScene) device->BeginScene();
  // The unclamped-to-pixels corners are kept for setWorldMatrix, which rebuilds the same offset
  // from them.
  clipRect[0] = x1;
  clipRect[1] = y1;
  clipRect[2] = x2;
  clipRect[3] = y2;
  // The projection spans the clip rectangle alone, and the view moves its centre to the origin, so
  // game coordinates still land on the same pixels.
  D3DMATRIX projection = orthographic(x2 - x1, y2 - y1);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  D3DMATRIX centred = view * translation(-x1, y1, 0) *
                      translation(float(gameWidth / 2) - (x2 - x1) / 2,
                                  (y2 - y1) / 2 - float(gameHeight / 2), 0);
  device->SetTransform(D3DTS_VIEW, &centred);
  clipEnabled = true;
}

template <class Api>
void KWindowD3DBackend<Api>::begin3D(bool clearDepth, bool writeDepth, int cullMode) {
  if (!device) return;
  device->SetRenderState(D3DRS_ZENABLE, 1);
  device->SetRenderState(D3DRS_ZWRITEENABLE, writeDepth ? 1 : 0);
  // 1 culls clockwise faces, 2 counter-clockwise ones, and any other value culls nothing.
  device->SetRenderState(D3DRS_CULLMODE, cullMode == 1   ? D3DCULL_CW
                                         : cullMode == 2 ? D3DCULL_CCW
                                                         : D3DCULL_NONE);
  if (clearDepth) device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1, 0);
}

template <class Api>
void KWindowD3DBackend<Api>::set3DMatrix(int kind, const KMatrix4* matrix) {
  if (!device || !matrix) return;
  D3DMATRIX m = fromKMatrix(*matrix);
  // 0 is the projection, 1 the view and 2 the world; any other kind is ignored.
  switch (kind) {
    case 0: {
      // Direct3D samples at pixel centres: half a pixel moves the view onto them.
      D3DMATRIX projection = translation(-0.5f, 0.5f, 0) * m;
      device->SetTransform(D3DTS_PROJECTION, &projection);
      break;
    }
    case 1: device->SetTransform(D3DTS_VIEW, &m); break;
    case 2: device->SetTransform(D3DTS_WORLD, &m); break;
    default: break;
  }
}

template <class Api>
void KWindowD3DBackend<Api>::setAmbientLight(float r, float g, float b, float a) {
  if (!device) return;
  // Ambient light needs lighting on; the white material lets the ambient colour through unchanged.
  device->SetRenderState(D3DRS_LIGHTING, 1);
  device->SetRenderState(D3DRS_AMBIENT, packD3DColor(r, g, b, a));
  D3DMATERIAL white = material(kWhite);
  device->SetMaterial(&white);
}

template <class Api>
void KWindowD3DBackend<Api>::setLight(int index, const KLight* light) {
  // The unsigned cast also rejects negative indices: -1 becomes 4294967295. Eight lights, 0 to 7,
  // are accepted.
  if (!device || unsigned(index) > 7) return;
  if (!light) {
    device->LightEnable(DWORD(index), false);
    return;
  }
  D3DLIGHT made{};
  // Type 1 is directional; every other type makes a point light.
  made.Type = light->type == 1 ? D3DLIGHT_DIRECTIONAL : D3DLIGHT_POINT;
  made.Diffuse = colorValue(light->diffuse[0], light->diffuse[1], light->diffuse[2],
                            light->diffuse[3]);
  made.Specular = kWhite;
  made.Ambient = kBlack;
  made.Position = {light->position[0], light->position[1], light->position[2]};
  // The direction's sign is flipped before Direct3D gets it.
  made.Direction = {-light->direction[0], -light->direction[1], -light->direction[2]};
  // sqrt(FLT_MAX) gives the light an effectively unlimited range.
  made.Range = std::sqrt(FLT_MAX);
  made.Falloff = 1;
  made.Attenuation0 = light->constantAttenuation;
  made.Attenuation1 = light->linearAttenuation;
  made.Attenuation2 = light->quadraticAttenuation;
  device->SetLight(DWORD(index), &made);
  device->LightEnable(DWORD(index), true);
  device->SetRenderState(D3DRS_LIGHTING, 1);
}

template <class Api>
void KWindowD3DBackend<Api>::setMaterial(float r, float g, float b, float a) {
  if (!device) return;
  D3DMATERIAL m = material(colorValue(r, g, b, a));
  device->SetMaterial(&m);
}

template <class Api>
void KWindowD3DBackend<Api>::end3D() {
  if (!device) return;
  // The defaults of setDefaultRenderStates come back. Lights stay enabled, but lighting is off, so
  // none of them has any effect.
  device->SetRenderState(D3DRS_ZENABLE, 0);
  device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_LIGHTING, 0);
  device->SetRenderState(D3DRS_AMBIENT, 0);
  D3DMATERIAL white = material(kWhite);
  device->SetMaterial(&white);
}

template <class Api>
void KWindowD3DBackend<Api>::setPixelShader(KPixelShader* shader) {
  // The shader is recorded even without a device, and is applied to the current window's device,
  // which need not be this window's.
  pixelShader = shader;
  KWindowD3DBackend* current = moduleOf<Api>().currentWindow;
  if (!current || !current->device) return;
  if (!shader) {
    Api::setPixelShader(current->device, {});
    return;
  }
  // A shader of the other version, or one whose object is not made yet, is not applied, and
  // whatever shader was bound stays bound.
  auto* record = dynamic_cast<KPixelShaderD3D<Api>*>(shader);
  if (record && record->shader) Api::setPixelShader(current->device, record->shader);
}

template <class Api>
void KWindowD3DBackend<Api>::setPixelShaderConstant(int index, const float* values) {
  KWindowD3DBackend* current = moduleOf<Api>().currentWindow;
  // Null values are ignored; on Direct3D 8 the call does nothing.
  if (current && current->device && values)
    Api::setPixelShaderConstant(current->device, index, values);
}

namespace {

// The windows find their runtime when they are opened; where it is missing that fails and
// the application goes on to the next kind.
template <class Api>
class Direct3DBackend : public KRendererBackend {
 public:
  // Creating a window does not touch the runtime; createGameWindow's loadRuntime is where a
  // missing runtime shows.
  KWindow* makeWindow(bool depthBuffer) override {
    return new KWindowD3DBackend<Api>(depthBuffer);
  }
  KGraphic* makeGraphic() override { return new KGraphicD3DBackend<Api>(); }
  KBatch* makeBatch() override { return new KBatchD3DBackend<Api>(); }
};

}  // namespace

// Each factory is a function-local static, made on first use and shared by every caller.
KRendererBackend& direct3D9Backend() {
  static Direct3DBackend<D3D9Api> backend;
  return backend;
}

KRendererBackend& direct3D8Backend() {
  static Direct3DBackend<D3D8Api> backend;
  return backend;
}

// The template definitions live only in this file, so each version's functions and classes are
// instantiated here for other files to link against.
template void logD3D<D3D9Api>(const char* format, ...);
template void logD3D<D3D8Api>(const char* format, ...);
template class KPixelShaderD3D<D3D9Api>;
template class KPixelShaderD3D<D3D8Api>;
template class KWindowD3DBackend<D3D9Api>;
template class KWindowD3DBackend<D3D8Api>;
