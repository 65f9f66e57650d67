#include "engine/d3d/KGraphicD3D.h"

#include "engine/d3d/KWindowD3D.h"

#include "engine/KPictureTiling.h"
#include "engine/KResourceArchive.h"

#include <algorithm>
#include <cstring>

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

// The list of live pictures holds every back end's: only this one's are visited.
template <class Api>
void KD3DDeviceResources<Api>::releaseDeviceTextures(bool all) {
  releaseBackBufferSurfaces();
  auto& list = KGraphic::liveInstances;
  for (KGraphic* picture = list.first; picture; picture = list.after(picture)) {
    auto* own = dynamic_cast<KGraphicD3DBackend<Api>*>(picture);
    if (own && (all || own->isRenderTarget)) own->freePicture();
  }
}

// Only render targets live in the default pool, and these pictures cannot be made render
// targets yet: a reset leaves nothing to make again.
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

// ---- Pixel conversion ----

namespace {

constexpr D3DFORMAT kAlphaFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4};

bool bleeds(D3DFORMAT format) {
  return std::find(std::begin(kAlphaFormats), std::end(kAlphaFormats), format) !=
         std::end(kAlphaFormats);
}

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
  const uint32_t* pixels;
  const uint32_t* mask;
  int width, height;
  bool keyed;
  uint32_t key;

  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  // A neighbour's alpha as it is, without the colour key.
  uint32_t rawAlpha(int x, int y) const {
    const size_t i = size_t(y) * size_t(width) + size_t(x);
    return mask ? (mask[i] >> 8) & 0xFF : pixels[i] >> 24;
  }
  uint32_t alpha(int x, int y) const {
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
  const char* const name = mask ? "preparePixelsWithMask" : "preparePixels";
  D3DSURFACE_DESC desc{};
  if (HRESULT result = texture->GetLevelDesc(UINT(level), &desc); failed(result)) {
    logD3D<Api>("GetLevelDesc returned 0x%X for %s, ERROR", unsigned(result), name);
    return;
  }
  D3DLOCKED_RECT locked{};
  if (HRESULT result = texture->LockRect(UINT(level), &locked, nullptr, Api::kTextureLockFlags);
      failed(result)) {
    logD3D<Api>("LockRect returned 0x%X for %s, ERROR", unsigned(result), name);
    return;
  }
  const D3DFORMAT format = desc.Format;
  const int texel = bytesPerTexel(format);
  if (texel == 0 || (mask && format == D3DFMT_R5G6B5)) {
    logD3D<Api>("unsupported texture format %d for %s, ERROR", int(format), name);
    texture->UnlockRect(UINT(level));
    return;
  }
  const ConversionSource source{pixels, mask, pictureWidth, pictureHeight,
                                picture.colorKeyEnabled, picture.colorKey};
  auto* bytes = static_cast<uint8_t*>(locked.pBits);
  for (int y = y1; y < y2; ++y) {
    uint8_t* row = bytes + size_t(offsetY + y - y1) * size_t(locked.Pitch);
    for (int x = x1; x < x2; ++x) {
      const uint32_t a = source.alpha(x, y);
      const uint32_t colour = a == 0 && bleeds(format) ? source.bledColour(x, y) : source.at(x, y);
      packTexel(format, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, a,
                mask != nullptr, row + size_t(offsetX + x - x1) * size_t(texel));
    }
  }
  texture->UnlockRect(UINT(level));
}

// ---- Pictures ----

namespace {

constexpr int kMaxTextureIndex = 6;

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
    while (count < kMaxPictureTiles && given[count].x1 < given[count].x2) {
      asked[count] = given[count];
      ++count;
    }
  } else {
    count = getScreenTileLayout(width, asked, height);
  }
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    KPictureTile tile = asked[i];
    if (tile.texture < 0 || tile.texture > kMaxTextureIndex) continue;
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
  std::copy(tiles, tiles + count, out);
  out[count] = KPictureTile();
}

}  // namespace

template <class Api>
KGraphicD3DBackend<Api>::~KGraphicD3DBackend() {
  freePicture();
}

template <class Api>
void KGraphicD3DBackend<Api>::setColorKey(bool enable, uint8_t k1, uint8_t k2, uint8_t k3) {
  colorKeyEnabled = enable;
  colorKey = enable ? uint32_t(k1) << 16 | uint32_t(k2) << 8 | k3 : 0;
}

template <class Api>
void KGraphicD3DBackend<Api>::freePicture() {
  for (int i = 0; i < kMaxTextures; ++i) releaseTexture(i);
  textureCount = 0;
  tileCount = 0;
  decoded.releasePixels();
  decodedMask.releasePixels();
}

template <class Api>
void KGraphicD3DBackend<Api>::releaseTexture(int index) {
  if (textures[index]) textures[index]->Release();
  textures[index] = nullptr;
  textureFormats[index] = -1;
}

template <class Api>
bool KGraphicD3DBackend<Api>::waitForDevice() {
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
  return data && size > 0 && into.decode(imageTypeFromExtension(name), data, size);
}

// A load from a file or from memory replaces the picture: the kept array goes with it.
template <class Api>
bool KGraphicD3DBackend<Api>::loadPictureFromMemory(const char* name, const uint8_t* data,
                                                    int size, bool highQuality, bool alpha,
                                                    bool tiled, int step,
                                                    const KPictureTile* tileList) {
  if (step < 0 || step > 2) return false;
  if (step != 2) {
    freePicture();
    arrayCopy.clear();
    sourceArray = nullptr;
    if (!decode(decoded, name, data, size)) return false;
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
  if (step == 2) return loadPictureFromMemory(path, nullptr, 0, highQuality, alpha, tiled, 2,
                                              tileList);
  unsigned char* data = nullptr;
  long size = 0;
  if (!path || !readWholeResource(path, &data, &size)) return false;
  picturePath = std::string(path).substr(0, 259);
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
  if (!sourceArray || arrayCopy.empty()) return false;
  std::copy(sourceArray, sourceArray + arrayCopy.size(), arrayCopy.begin());
  KPictureTile own[kMaxPictureTiles + 1];
  copyTiles(tiles, tileCount, own);
  return uploadPixels(own, arrayCopy.data(), nullptr, arrayWidth, arrayHeight, tileCount != 0);
}

template <class Api>
bool KGraphicD3DBackend<Api>::grabBackBuffer(KGrabFilter, bool tiled,
                                             const KPictureTile* tileList) {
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
D3DFORMAT KGraphicD3DBackend<Api>::chooseFormat() const {
  const KWindowD3DBackend<Api>& window = *moduleOf<Api>().currentWindow;
  auto supported = [&](D3DFORMAT format) {
    for (int i = 0; i < KWindowD3DBackend<Api>::kFormatCount; ++i)
      if (KWindowD3DBackend<Api>::kFormats[i] == format) return window.textureFormatSupported[i];
    return false;
  };
  if (hasAlpha) {
    if (hiQuality && supported(D3DFMT_A8R8G8B8)) return D3DFMT_A8R8G8B8;
    return binaryAlpha && supported(D3DFMT_A1R5G5B5) ? D3DFMT_A1R5G5B5 : D3DFMT_A4R4G4B4;
  }
  if (hiQuality) {
    if (supported(D3DFMT_R8G8B8)) return D3DFMT_R8G8B8;
    if (supported(D3DFMT_X8R8G8B8)) return D3DFMT_X8R8G8B8;
  }
  return supported(D3DFMT_R5G6B5) ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
}

// A texture of the picture's format at the index; one of that format and size stays.
template <class Api>
bool KGraphicD3DBackend<Api>::createTexture(int index, int w, int h, int levels) {
  const D3DFORMAT format = chooseFormat();
  if (textures[index] && textureFormats[index] == int(format) &&
      textureWidths[index] == float(w) && textureHeights[index] == float(h))
    return true;
  releaseTexture(index);
  typename Api::Device* device = moduleOf<Api>().currentWindow->device;
  typename Api::Texture* texture = nullptr;
  if (failed(Api::createTexture(device, UINT(w), UINT(h), UINT(levels), 0, format,
                                D3DPOOL_MANAGED, &texture)) ||
      !texture)
    return false;
  D3DLOCKED_RECT locked{};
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
  if (!textures[index]) return;
  // A mask only gives alpha to a picture that keeps it.
  preparePixels<Api>(*this, pixels, hasAlpha ? mask : nullptr, pictureWidth, pictureHeight,
                     textures[index], x1, y1, x2, y2, offsetX, offsetY, level);
}

template <class Api>
bool KGraphicD3DBackend<Api>::uploadPixels(const KPictureTile* tileList, const uint32_t* pixels,
                                           const uint32_t* mask, int w, int h, bool tiled) {
  KWindowD3DBackend<Api>* window = moduleOf<Api>().currentWindow;
  if (!window || !window->device || !pixels || w <= 0 || h <= 0) return false;
  return tiled ? uploadTiled(tileList, pixels, mask, w, h) : uploadWhole(pixels, mask, w, h);
}

template <class Api>
bool KGraphicD3DBackend<Api>::uploadTiled(const KPictureTile* tileList, const uint32_t* pixels,
                                          const uint32_t* mask, int w, int h) {
  const bool nonSquare = moduleOf<Api>().currentWindow->nonSquareTextures;
  const int oldCount = textureCount;
  tileCount = takeTiles(tileList, w, h, tiles);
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
  for (int i = textureCount; i < oldCount; ++i) releaseTexture(i);
  for (int index = 0; index < textureCount; ++index) {
    int tw = std::max(powerOfTwo(needed[index][0]), 64);
    int th = std::max(powerOfTwo(needed[index][1]), 64);
    if (!nonSquare) tw = th = std::max(tw, th);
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
  int tw = powerOfTwo(w), th = powerOfTwo(h);
  if (!nonSquare || mipmapsEnabled) tw = th = std::max(tw, th);
  for (int i = 1; i < textureCount; ++i) releaseTexture(i);
  textureCount = 1;
  tileCount = 0;
  if (!mipmapsEnabled) {
    if (createTexture(0, tw, th, 1)) convert(pixels, mask, w, h, 0, 0, 0, w, h, 0, 0, 0);
    return true;
  }
  int levels = 1;
  for (int side = tw; side > 64; side /= 2) ++levels;
  if (!createTexture(0, tw, th, levels)) return true;
  // Each level is the picture halved again, alpha and all.
  KPixelBuffer working, workingMask;
  working.set(w, h, true, new uint32_t[size_t(w) * size_t(h)]);
  std::copy(pixels, pixels + size_t(w) * size_t(h), working.pixels);
  if (mask) {
    workingMask.set(w, h, true, new uint32_t[size_t(w) * size_t(h)]);
    std::copy(mask, mask + size_t(w) * size_t(h), workingMask.pixels);
  }
  for (int level = 0; level < levels; ++level) {
    convert(working.pixels, workingMask.pixels, working.width, working.height, 0, 0, 0,
            working.width, working.height, 0, 0, level);
    if (level + 1 == levels) break;
    const int nextWidth = std::max(working.width / 2, 1);
    const int nextHeight = std::max(working.height / 2, 1);
    working.resample(nextWidth, nextHeight);
    if (workingMask.pixels) workingMask.resample(nextWidth, nextHeight);
  }
  return true;
}

template void preparePixels<D3D9Api>(const KGraphicD3D9&, const uint32_t*, const uint32_t*, int,
                                     int, d3d9::IDirect3DTexture9*, int, int, int, int, int, int,
                                     int);
template void preparePixels<D3D8Api>(const KGraphicD3D&, const uint32_t*, const uint32_t*, int,
                                     int, d3d8::IDirect3DTexture8*, int, int, int, int, int, int,
                                     int);
template class KGraphicD3DBackend<D3D9Api>;
template class KGraphicD3DBackend<D3D8Api>;
