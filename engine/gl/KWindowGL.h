// The OpenGL window: one top-level window with an OpenGL context, drawing in a fixed game
// size that full screen shows scaled and centred. It owns the drawing state that the
// OpenGL pictures and batches share with it.
#pragma once

#include "engine/KWindowBase.h"
#include "engine/gl/KGLDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

class KRendererBackend;

class KWindowGL : public KWindowBase {
 public:
  explicit KWindowGL(bool depthBuffer);
  ~KWindowGL() override;

  bool createGameWindow(int width, int height, int depth, bool windowed, const char* title,
                        int reserved) override;
  bool toggleFullScreen(bool fullScreen) override;
  bool isHardwareAccelerated() override;
  int getVideoMemoryKB() override { return -1; }
  int getAvailableTextureMemoryKB() override { return 0; }
  void getAdapterName(char* buffer, int length) override;
  bool getMaxTextureSize(int* width, int* height) override;
  bool isNonSquareTextureSupported() override { return gl.caps.nonSquareTextures; }
  void setMaxFrameRate(int fps) override;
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
  bool saveBackBuffer(const char* path, int format, int width, int height) override;

  // The drawing state this window's pictures and batches share.
  KGLDrawing& drawing() { return gl; }

  // Render targets: drawing goes to a picture of textureWidth x textureHeight (cleared
  // first when asked), and back to the screen.
  void enterRenderTarget(int textureWidth, int textureHeight, bool clear);
  void leaveRenderTarget();
  // The drawn area of the back buffer, top row first, as opaque R, G, B, A bytes.
  std::vector<uint32_t> readDrawnArea();
  // The drawn area's size, and whether it is scaled from the game size.
  bool isAspectCorrected() const { return aspectCorrected; }
  // Where the screen's game pixel (0, 0) lies in the window (OpenGL's y upwards) while the
  // screen is drawn to and its game pixels are the window's pixels; false otherwise.
  bool screenPixelOrigin(int* x, int* y) const;

 private:
  void fallBackToWindowed();
  bool failCreation(const char* message);
  bool openWindow(bool windowed, const char* titleText);
  void setUpDrawing();
  void probeDriver();
  void probeExtensions(double version, KGLCapabilities& caps, KGLEntryPoints& entry);
  void logCapabilities();
  bool checkRequirements();
  void applySwapInterval();
  void startScreen();
  void setViewportToDrawnArea();
  void restoreDrawnAreaScissor();
  // flipBackBuffer with a limit on the wait for the focus (-1 none): creation and mode
  // switches must not hang where no window manager gives the focus.
  void presentFrame(bool waitWhileInactive, int focusWaitLimitMs);
  // The frames of creation and mode switches.
  void presentShownFrame();
  void drawBars();
  void cleanup();

  bool depthBuffer;
  bool accelerationTest = false;
  std::string className;
  std::string adapterName;
  std::string glExtensions;
  bool accelerationTested = false;
  bool hardwareAccelerated = false;
  KGLDrawing gl;
  KMatrix4 projection3D;
  KMatrix4 view3D;
};

// Extensions that windows created afterwards treat as missing, as a driver without them
// would (tests reach the fallbacks this way); an empty list restores the driver's own.
void setMissingGLExtensions(const std::string& names);

// What the OpenGL renderer kind makes: its windows, pictures and batches.
KRendererBackend& openGLBackend();
