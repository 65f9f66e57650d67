// The Direct3D game windows: one back end written once over the traits of the two
// Direct3D versions. KWindowD3D9 draws through Direct3D 9, KWindowD3D through Direct3D 8.
// The runtime is looked up in the platform's module table, the only source of one: no
// library file is ever opened by name, so a runtime placed beside the game is never run.
// Where the table has none (always, in a normal run), creation fails and the application
// goes on to the next renderer.
//
// Each back end keeps module state shared by its window, pictures and batches; it lives in
// the namespace of the back end (d3d9backend, d3d8backend).
#pragma once

#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KWindowBase.h"
#include "engine/d3d/KD3DApi.h"
#include "engine/d3d/KGraphicD3D.h"
#include "platform/PlatformModules.h"

#include <string>

template <class Api>
class KWindowD3DBackend;

// A pixel shader of a Direct3D back end: the device's shader and the function tokens it is
// made from again after a device reset. Records are listed per back end while they live.
template <class Api>
class KPixelShaderD3D : public KPixelShader, public KObjectListable {
 public:
  explicit KPixelShaderD3D(const d3d::DWORD* tokens);
  ~KPixelShaderD3D() override;
  KPixelShaderD3D(const KPixelShaderD3D&) = delete;
  KPixelShaderD3D& operator=(const KPixelShaderD3D&) = delete;

  void setConstant(int index, const float* values) override;

  typename Api::ShaderObject shader{};
  const d3d::DWORD* tokens;
};

template <class Api>
struct KD3DModuleState {
  // The device's present parameters, kept for every later Reset.
  typename Api::PresentParameters presentParameters{};
  // The desktop's format: the back buffer's in windowed mode.
  d3d::D3DFORMAT desktopFormat = d3d::D3DFMT_UNKNOWN;
  // The window whose device pixel shaders and device resets use.
  KWindowD3DBackend<Api>* currentWindow = nullptr;
  d3d::D3DMATRIX viewMatrix{};
  KObjectList<KPixelShaderD3D<Api>> pixelShaders;
  KD3DDrawState<Api> drawState;
  // The device's back buffer and depth surface, taken when the device is handed to the
  // pictures; drawing returns to them from a render target.
  typename Api::Surface* backBufferSurface = nullptr;
  typename Api::Surface* backBufferDepthSurface = nullptr;
  // The render target drawn into first, then the ones it was begun inside.
  KGraphicD3DBackend<Api>* renderTargets[kD3DRenderTargetDepth] = {};
  KD3DScreenMapping screenMapping;
};

namespace d3d9backend {
extern KD3DModuleState<D3D9Api> Module;
}
namespace d3d8backend {
extern KD3DModuleState<D3D8Api> Module;
}

template <class Api>
KD3DModuleState<Api>& moduleOf();
template <>
KD3DModuleState<D3D9Api>& moduleOf<D3D9Api>();
template <>
KD3DModuleState<D3D8Api>& moduleOf<D3D8Api>();

// What a device reset must release and make again besides the window's own state; the
// window calls them in a fixed order around every Reset.
template <class Api>
struct KD3DDeviceResources {
  // The back buffer's surfaces, and the textures of the render targets only, or of every
  // picture when all is set.
  static void releaseDeviceTextures(bool all);
  static void releaseBackBufferSurfaces();
  static void reloadAfterReset();
  // A new or reset device goes to the pictures: fresh drawing state, the back buffer's
  // surfaces taken again.
  static void attachDevice(KWindowD3DBackend<Api>* window);
  // Render targets left open at the end of a frame are closed and the drawing state reset.
  static void endFrameTargets();
  // Each batch's next lock of a frame starts its buffer afresh.
  static void rewindBatches();
  // Every batch gives its vertex buffer back (and learns that its contents are lost); after
  // the reset each gets a new one of its capacity and kind.
  static void releaseBatches();
  static void recreateBatches();
  static void bindBatches(KWindowD3DBackend<Api>* window);
  static void releasePixelShaders();
  static void recreatePixelShaders();
};

template <class Api>
class KWindowD3DBackend : public KWindowBase {
 public:
  explicit KWindowD3DBackend(bool withDepthBuffer);
  ~KWindowD3DBackend() override;

  void setMinimumRequirements(int minTexture, int minVideoMemoryBytes,
                              bool renderTargets) override;
  bool createGameWindow(int width, int height, int depth, bool windowed, const char* title,
                        int reserved) override;
  bool toggleFullScreen(bool fullScreen) override;
  bool isHardwareAccelerated() override { return true; }
  int getVideoMemoryKB() override { return int((uint64_t(textureMemoryAtStart) + 1023) / 1024); }
  int getAvailableTextureMemoryKB() override;
  void getAdapterName(char* buffer, int length) override;
  bool getMaxTextureSize(int* width, int* height) override;
  bool isNonSquareTextureSupported() override { return nonSquareTextures; }
  void setWorldView(float x, float y, float angle, float zoom, bool clear) override;
  void setWorldMatrix(const KMatrix4* matrix) override;
  void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;
  void begin3D(bool clearDepth, bool writeDepth, int cullMode) override;
  void set3DMatrix(int kind, const KMatrix4* matrix) override;
  void setAmbientLight(float r, float g, float b, float a) override;
  void setLight(int index, const KLight* light) override;
  void setMaterial(float r, float g, float b, float a) override;
  void end3D() override;
  void flipBackBuffer(bool waitWhileInactive) override;
  void setMaxFrameRate(int fps) override;
  bool saveBackBuffer(const char* path, int format, int width, int height) override;
  void setPixelShader(KPixelShader* shader) override;
  void setPixelShaderConstant(int index, const float* values) override;

  // The back buffer's game area as 32-bit pixels (red in the low byte), resampled to
  // width x height; false (logged) when the device cannot give it.
  bool getBackBufferAsImage(int width, int height, KPixelBuffer* out);

  // What the pictures and batches of the back end read.
  typename Api::Device* device = nullptr;
  bool resetting = false;
  bool withDepthBuffer;
  using KWindowBase::gameWidth;
  using KWindowBase::gameHeight;
  using KWindowBase::actualWidth;
  using KWindowBase::actualHeight;
  using KWindowBase::offsetX;
  using KWindowBase::offsetY;
  using KWindowBase::viewWidth;
  using KWindowBase::viewHeight;
  using KWindowBase::scale;
  using KWindowBase::aspectCorrected;
  using KWindowBase::renderingToTarget;
  using KWindowBase::clearColour;
  // Between BeginScene and EndScene.
  bool inScene = false;
  // The texture size of the surface drawn into (the game size on the screen).
  int viewTextureWidth = 0, viewTextureHeight = 0;
  bool nonSquareTextures = false;
  // Per format of kFormats: usable as a texture, and as a render-target texture.
  static constexpr int kFormatCount = 7;
  static const d3d::D3DFORMAT kFormats[kFormatCount];
  bool textureFormatSupported[kFormatCount] = {};
  bool renderTargetFormatSupported[kFormatCount] = {};

 private:
  // Creation, step by step; each false has logged and cleaned up.
  bool fail();
  bool loadRuntime();
  void startGeometry(int width, int height, int bits, bool windowed);
  bool openWindow(const char* titleText);
  void fillPresentParameters(UINT backBufferWidth, UINT backBufferHeight);
  void readAdapterIdentity();
  void chooseBackBufferFormat();
  int chooseDepthFormat();
  bool createDevice();
  void reportDevice(int depthBits);
  bool readDeviceCaps();
  uint32_t readVideoMemory(uint32_t totalVideoMemory);
  void probeFormats();
  void placeWindow();
  void setDefaultRenderStates();
  void clearBothBuffers(d3d::D3DCOLOR colour);
  void bindDevice();
  bool meetsRequirements(uint32_t videoMemory);
  void cleanUp();

  // Presentation.
  void drawBars();
  void presentFrame();
  void resetLostDevice();
  void resetInBackground();
  int frameCap() const;
  void openNextScene();
  // After a Reset: default states, both buffers cleared with the colour, the drawn area's
  // viewport and the view.
  void restartDevice(d3d::D3DCOLOR clearColour);
  // The pictures, batches and pixel shaders before and after a Reset that is not a lost
  // device's.
  void releaseForReset();
  void recreateAfterReset();
  void resetForPresentation();
  double meanOfFrameTimes() const override;
  void requestQuit() override;
  void translateMessage(UINT message, WPARAM wParam, LPARAM lParam,
                        KWindowEvent& event) override;

  // Screen modes.
  // The layout and present parameters of the mode.
  void choosePresentationFor(bool fullScreen);
  int backBufferDepth() const;
  bool waitForDevice(bool* loggedWait);
  bool resetForMode(bool* loggedWait);
  void placeForMode();

  // Capture.
  bool readDrawnArea(const d3d::D3DLOCKED_RECT& locked, d3d::D3DFORMAT format, int width,
                     int height, KPixelBuffer* out);

  // View and clipping.
  void endClip();
  void setViewport(int x, int y, int width, int height);
  d3d::D3DMATRIX viewToSurface(int width, int height) const;

  uint32_t minVideoMemory = 0x400000;
  const platform::Module* d3dLibrary = nullptr;
  typename Api::Direct3D* d3d = nullptr;
  int requestedDepth = -1;
  float clipRect[4] = {};
  char adapterName[256] = {};
  int maxTextureWidth = 0, maxTextureHeight = 0;
  uint32_t textureMemoryAtStart = 0;
  // Direct3D 8 holds a windowed frame to it.
  int desktopRefreshRate = 60;
  // The device once let a frame run past the wait's limit: frames go on without waiting.
  bool frameWaitGivenUp = false;
};

using KWindowD3D9 = KWindowD3DBackend<D3D9Api>;
using KWindowD3D = KWindowD3DBackend<D3D8Api>;

extern template class KWindowD3DBackend<D3D9Api>;
extern template class KWindowD3DBackend<D3D8Api>;

// The factory's back ends of the two kinds; engine start-up registers them.
KRendererBackend& direct3D9Backend();
KRendererBackend& direct3D8Backend();
