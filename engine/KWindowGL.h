// The OpenGL window: one top-level window with an OpenGL context, drawing in a fixed game
// size that full screen shows scaled and centred, and the OpenGL drawing state that the
// OpenGL pictures and batches share with it.
#pragma once

#include "engine/KWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class KGraphicGL;
class KBatchGL;

// Where the game picture lies on the display (full screen may pillar- or letterbox it).
struct KAspectLayout {
  float scale = 1;
  int actualWidth = 0, actualHeight = 0;  // the drawn area
  int offsetX = 0, offsetY = 0;           // its position on the display
  int displayWidth = 0, displayHeight = 0;
  bool widescreen = false;  // pillarbox
  bool aspectCorrected = false;
};
// The layout of a game of gameWidth x gameHeight on a screen of screenWidth x
// screenHeight; windowed, or without permission to correct, it is the game size.
KAspectLayout computeAspectLayout(int gameWidth, int gameHeight, int screenWidth,
                                  int screenHeight, bool fullScreen, bool allowCorrection,
                                  bool log);

class KWindowGL : public KWindow {
 public:
  explicit KWindowGL(bool depthBuffer);
  ~KWindowGL() override;

  void setAspectCorrection(bool allow) override { aspectCorrection = allow; }
  void setMinimumRequirements(int minTextureSize, int minVideoMemoryBytes,
                              bool requireRenderTargets) override;
  int getDesktopWidth() override;
  int getDesktopHeight() override;
  int getRefreshRate() override;
  bool canFitDesktop(int width, int height) override;
  bool createGameWindow(int width, int height, int depth, bool windowed, const char* title,
                        int reserved) override;
  bool toggleFullScreen(bool fullScreen) override;
  void setTitle(const char* title) override;
  void setBrightness(float level) override { brightness = level; }
  void reserved11(int) override {}
  void reserved12(int) override {}
  bool isQuitRequested() override { return quitRequested; }
  void setQuitRequested(bool quit) override { quitRequested = quit; }
  void terminate() override { quitRequested = true; }
  bool hasFocus() override;
  HWND getWindowHandle() override { return window; }
  bool isHardwareAccelerated() override;
  bool isWidescreen() override { return widescreen; }
  void minimize() override;
  void restore() override;
  int getWidth() override { return gameWidth; }
  int getHeight() override { return gameHeight; }
  int getActualWidth() override { return actualWidth; }
  int getActualHeight() override { return actualHeight; }
  int getDepth() override { return depth; }
  int getVideoMemoryKB() override { return -1; }
  int getAvailableTextureMemoryKB() override { return 0; }
  void getAdapterName(char* buffer, int length) override;
  bool getMaxTextureSize(int* width, int* height) override;
  bool isNonSquareTextureSupported() override { return nonSquareTextures; }
  void reserved32(int) override {}
  void setMaxFrameRate(int fps) override;
  void resetFrameTiming() override;
  double getFrameTime() override;
  void setClearColor(float r, float g, float b, float a) override;
  void setWorldView(float x, float y, float angle, float zoom, bool clear) override;
  void resetWorldView() override { setWorldView(0, 0, 0, 1, false); }
  void setWorldMatrix(const KMatrix4* matrix) override;
  void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;
  void begin3D(bool clearDepth, bool writeDepth, int cullMode) override;
  void set3DMatrix(int kind, const KMatrix4* matrix) override;
  void setAmbientLight(float r, float g, float b, float a) override;
  void setLight(int index, const KLight* light) override;
  void setMaterial(float r, float g, float b, float a) override;
  void end3D() override;
  void processEvents() override;
  void flipBackBuffer(bool waitWhileInactive) override;
  void setMessageHook(KMessageHook hook) override { messageHook = hook; }
  void setEventCallback(KEventCallback callback) override { eventCallback = callback; }
  void setSoftwareCursor(bool enable) override { softwareCursor = enable; }
  bool isMouseInWindow() override;
  bool saveBackBuffer(const char* path, int format, int width, int height) override;
  void setPixelShader(KPixelShader* shader) override { pixelShader = shader; }
  void setPixelShaderConstant(int index, const float* values) override;
  bool isTouchMode() override { return touchMode; }
  void setTouchMode(bool touch) override { touchMode = touch; }
  void suspendFullScreen() override;

  // The window procedure's work for one message of this window (tests feed it directly).
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class KGraphicGL;
  friend class KBatchGL;
  friend void resetGLDrawingState(KWindowGL* window);
  friend void fillRectGL(float x1, float y1, float x2, float y2, float r, float g, float b,
                         float a);

  static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void applyLayout(const KAspectLayout& layout);
  void fallBackToWindowed();
  bool failCreation(const char* message);
  void setUpDrawing();
  void probeDriver();
  bool checkRequirements();
  void applySwapInterval();
  void mapMouseForFullScreen();
  void releaseCursorClip();
  void setViewportToDrawnArea();
  void restoreDrawnAreaScissor();
  // flipBackBuffer with a limit on the wait for the focus (-1 none): creation and mode
  // switches must not hang where no window manager gives the focus.
  void presentFrame(bool waitWhileInactive, int focusWaitLimitMs);
  void drawBars();
  void waitWhileInactive(int focusWaitLimitMs);
  void paceFrame();
  void cleanup();
  // The drawn area of the back buffer, top row first, as opaque R, G, B, A bytes.
  std::vector<uint32_t> readDrawnArea();

  bool depthBuffer;
  bool aspectCorrection = false;
  bool accelerationTest = false;
  int minTextureSize = 512;
  bool requireRenderTargets = false;
  HWND window = nullptr;
  std::string className;
  int gameWidth = 0, gameHeight = 0;
  int actualWidth = 0, actualHeight = 0;
  int offsetX = 0, offsetY = 0;
  int viewWidth = 0, viewHeight = 0;
  int displayWidth = 0, displayHeight = 0;
  int depth = -1;
  int refreshRate = 60;
  bool widescreen = false;
  bool aspectCorrected = false;
  float scale = 1;
  bool fullScreen = false;
  bool returnToFullScreen = false;
  bool skipNextWait = false;
  int maxFrameRate = 0;
  int lastFrameTime = -1;
  float paceCarry = 0;
  double frameTimes[8] = {};
  int frameCount = 0;
  double meanFrameTime = 0;
  bool renderingToTarget = false;
  bool quitRequested = false;
  float brightness = 1;
  float clearColour[4] = {0, 0, 0, 1};
  bool clipEnabled = false;
  KMessageHook messageHook = nullptr;
  KEventCallback eventCallback = nullptr;
  std::string title;  // UTF-8 of the widened 8-bit title
  std::string adapterName;
  std::string glExtensions;
  int maxTextureSize = 0;
  bool accelerationTested = false;
  bool hardwareAccelerated = false;
  bool nonSquareTextures = false;
  bool swapControl = false;
  bool multitexture = false;
  int clampToEdge = 0;  // 0 none, 1 through the SGIS extension, 2 standard
  bool renderTargets = false;
  bool vertexBuffers = false;
  bool pixelShaders = false;
  bool softwareCursor = false;
  bool cursorOutside = false;
  KPixelShader* pixelShader = nullptr;
  bool touchMode = false;
  KMatrix4 projection3D;
  KMatrix4 view3D;
};

// ---- The drawing state the OpenGL window, pictures and batches share ----

// Entry points beyond OpenGL 1.1, looked up when a window is created; null when missing.
struct KGLEntryPoints {
  void (*activeTexture)(unsigned int) = nullptr;
  void (*clientActiveTexture)(unsigned int) = nullptr;
  void (*multiTexCoord2f)(unsigned int, float, float) = nullptr;
  void (*genBuffers)(int, unsigned int*) = nullptr;
  void (*bindBuffer)(unsigned int, unsigned int) = nullptr;
  void (*bufferData)(unsigned int, long, const void*, unsigned int) = nullptr;
  void (*deleteBuffers)(int, const unsigned int*) = nullptr;
  void (*genFramebuffers)(int, unsigned int*) = nullptr;
  void (*bindFramebuffer)(unsigned int, unsigned int) = nullptr;
  void (*framebufferTexture2D)(unsigned int, unsigned int, unsigned int, unsigned int,
                               int) = nullptr;
  void (*genRenderbuffers)(int, unsigned int*) = nullptr;
  void (*bindRenderbuffer)(unsigned int, unsigned int) = nullptr;
  void (*renderbufferStorage)(unsigned int, unsigned int, int, int) = nullptr;
  void (*framebufferRenderbuffer)(unsigned int, unsigned int, unsigned int,
                                  unsigned int) = nullptr;
  unsigned int (*checkFramebufferStatus)(unsigned int) = nullptr;
  void (*deleteFramebuffers)(int, const unsigned int*) = nullptr;
  void (*deleteRenderbuffers)(int, const unsigned int*) = nullptr;
};
extern KGLEntryPoints GLEntry;

constexpr int kRenderTargetDepth = 4;

extern KWindowGL* CurrentGLWindow;
// Game y becomes OpenGL y as TargetFlipHeight - y: the game height on the screen, 0 in a
// render target (whose picture is stored top row first).
extern float TargetFlipHeight;
extern int BoundTextureTarget;  // -1 none
extern int BoundTexture;        // -1 none
extern float TexCoordDivisorX;
extern float TexCoordDivisorY;
extern int CachedBlendSource;  // -1 unknown
extern int CachedBlendDestination;
extern bool ColourModulated;  // the OpenGL colour may differ from opaque white
extern KBatchGL* ActiveGLBatch;
// The current render target first, then up to three enclosing ones.
extern KGraphicGL* RenderTargetStack[kRenderTargetDepth];
// The arrays every single primitive is drawn from.
extern float QuadPositions[8];
extern float QuadTexCoords[8];

// Extensions that windows created afterwards treat as missing, as a driver without them
// would (tests reach the fallbacks this way); an empty list restores the driver's own.
void setMissingGLExtensions(const std::string& names);

void resetGLDrawingState(KWindowGL* window);
// End of a frame: unfinished render targets are ended and the caches reset.
void endFrameGLDrawing();
void fillRectGL(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
// Shared steps of every primitive.
void unbindGLTexture();
void applyGLBlend(int source, int destination);
// Points the arrays back at the quad arrays when a batch had them.
void useQuadArrays();
