#include "engine/d3d/KGraphicD3D.h"

#include "engine/d3d/KWindowD3D.h"

#include <algorithm>

using namespace d3d;

D3DCOLOR packD3DColor(float r, float g, float b, float a) {
  auto channel = [](float value) { return DWORD(std::clamp(value, 0.0f, 1.0f) * 255); };
  return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

D3DMATRIX identityD3DMatrix() {
  D3DMATRIX m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
  return m;
}

namespace {

template <class Api>
typename Api::Device* deviceOf() {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  return window ? window->device : nullptr;
}

}  // namespace

// ---- The drawing state ----

template <class Api>
void KD3DDrawing<Api>::resetState() {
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
  if (!state.worldMatrixDirty) return;
  D3DMATRIX identity = identityD3DMatrix();
  deviceOf<Api>()->SetTransform(D3DTS_WORLD, &identity);
  state.worldMatrixDirty = false;
}

template <class Api>
void KD3DDrawing<Api>::draw(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                            UINT stride, DWORD fvf) {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  if (!window || !window->device) return;
  if (window->resetting || window->device->TestCooperativeLevel() != D3D_OK) {
    window->resetting = true;
    return;
  }
  Api::setVertexFormat(window->device, fvf);
  window->device->DrawPrimitiveUP(type, count, vertices, stride);
}

template <class Api>
void KD3DDrawing<Api>::fillRectangle(float x1, float y1, float x2, float y2, float r, float g,
                                     float b, float a) {
  if (!(a > 0) || !deviceOf<Api>()) return;
  applyUntexturedState(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  useIdentityWorld();
  const D3DCOLOR colour = packD3DColor(r, g, b, a);
  const KD3DVertex strip[4] = {{x1, -y1, 0, colour, 0, 0},
                               {x2, -y1, 0, colour, 0, 0},
                               {x1, -y2, 0, colour, 0, 0},
                               {x2, -y2, 0, colour, 0, 0}};
  draw(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(KD3DVertex), kD3DVertexFormat);
}

// ---- The device and the pictures ----

template <class Api>
void KD3DDeviceResources<Api>::attachDevice(KWindowD3DBackend<Api>* window) {
  KD3DModuleState<Api>& module = moduleOf<Api>();
  module.currentWindow = window;
  KD3DDrawing<Api>::resetState();
  releaseBackBufferSurfaces();
  if (HRESULT result = Api::getBackBuffer(window->device, &module.backBufferSurface);
      failed(result)) {
    module.backBufferSurface = nullptr;
    logD3D<Api>("GetBackBuffer returned 0x%X, ERROR", unsigned(result));
  }
  if (!window->withDepthBuffer) return;
  if (HRESULT result = window->device->GetDepthStencilSurface(&module.backBufferDepthSurface);
      failed(result)) {
    module.backBufferDepthSurface = nullptr;
    logD3D<Api>("GetStencilDepthBuffer returned 0x%X, ERROR", unsigned(result));
  }
}

template <class Api>
void KD3DDeviceResources<Api>::releaseBackBufferSurfaces() {
  KD3DModuleState<Api>& module = moduleOf<Api>();
  if (module.backBufferDepthSurface) module.backBufferDepthSurface->Release();
  module.backBufferDepthSurface = nullptr;
  if (module.backBufferSurface) module.backBufferSurface->Release();
  module.backBufferSurface = nullptr;
}

// Pictures of these back ends are not made by the factory yet, and none is a render
// target: there are only the back buffer's surfaces to give back.
template <class Api>
void KD3DDeviceResources<Api>::releaseDeviceTextures(bool) {
  releaseBackBufferSurfaces();
}

template <class Api>
void KD3DDeviceResources<Api>::reloadAfterReset() {}

template <class Api>
void KD3DDeviceResources<Api>::endFrameTargets() {
  KD3DDrawing<Api>::resetState();
}

// ---- Batches and pixel shaders ----

// Vertex batches of these back ends are not built yet: their walks have no list to visit.
template <class Api>
void KD3DDeviceResources<Api>::rewindBatches() {}
template <class Api>
void KD3DDeviceResources<Api>::releaseBatches() {}
template <class Api>
void KD3DDeviceResources<Api>::recreateBatches() {}
template <class Api>
void KD3DDeviceResources<Api>::createBatchVertexBuffers() {}
template <class Api>
void KD3DDeviceResources<Api>::bindBatches(KWindowD3DBackend<Api>*) {}

template <class Api>
void KD3DDeviceResources<Api>::releasePixelShaders() {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  auto& list = moduleOf<Api>().pixelShaders;
  for (KPixelShaderD3D<Api>* record = list.first; record; record = list.after(record))
    Api::releasePixelShader(window ? window->device : nullptr, record->shader);
}

template <class Api>
void KD3DDeviceResources<Api>::recreatePixelShaders() {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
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

template struct KD3DDeviceResources<D3D9Api>;
template struct KD3DDeviceResources<D3D8Api>;
template struct KD3DDrawing<D3D9Api>;
template struct KD3DDrawing<D3D8Api>;
