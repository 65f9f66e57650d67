/*
 * Implements an OpenGL game window: creating and destroying the window and its context, probing
 * the driver, switching to full screen with aspect correction, presenting and pacing frames, 2D
 * views, clipping, fixed-function 3D state, screenshots and the window procedure. createGameWindow
 * runs, in order, the layout, window creation, the context, probeDriver and checkRequirements;
 * isHardwareAccelerated reuses it with a hidden test window that only probes. The file-scope
 * globals form one drawing state shared by all GL drawing. resetGLDrawingState binds that state to
 * a window, fillRectGL and the helpers below read and update it, and endFrameGLDrawing resets it
 * after each swap. presentFrame draws the bars, swaps, paces and, when one is pending, carries out
 * a return to full screen.
 */
#include "engine/KWindowGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KGraphicGL.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KSystem.h"
#include "engine/KTextFace.h"
#include "engine/KTouch.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformText.h"
#include "platform/PlatformWindow.h"

// Entry points published by a real window's probeDriver; the test window never writes them.
KGLEntryPoints GLEntry;
// The window that owns the shared drawing state. resetGLDrawingState sets it, and it is cleared
// when that window is destroyed.
KWindowGL* CurrentGLWindow = nullptr;
// The height fillRectGL uses to turn top-down y into OpenGL's bottom-up y: the game height
// normally, the display height while margins are drawn.
float TargetFlipHeight = 0;
// -1 means no texture is bound; unbindGLTexture and resetGLCaches restore it.
int BoundTextureTarget = -1;
int BoundTexture = -1;
float TexCoordDivisorX = 1;
float TexCoordDivisorY = 1;
// -1 never equals a real blend factor, so after a reset the next applyGLBlend always reaches
// OpenGL.
int CachedBlendSource = -1;
int CachedBlendDestination = -1;
bool ColourModulated = false;
KBatchGL* ActiveGLBatch = nullptr;
// The stack of open render targets; endFrameGLDrawing ends any left in slot 0 at the end of a
// frame.
KGraphicGL* RenderTargetStack[kRenderTargetDepth] = {};
// Shared position and texture-coordinate arrays for single quads; the GL array pointers are aimed
// at them whenever no batch is active.
float QuadPositions[8] = {};
float QuadTexCoords[8] = {};

namespace {

// Names set through setMissingGLExtensions; probeDriver treats them as absent even when the driver
// lists them.
std::string MissingGLExtensions;

// Class name of the hidden acceleration-test window, kept apart from the game's window class.
constexpr char kAccelerationTestClass[] = "__ziror_opengl_acceltest_class_";
// Where no window manager hands out the focus, creation and mode switches stop waiting
// for it after this long.
constexpr int kFocusWaitLimitMs = 1000;
constexpr double kDefaultFrameTime = 16.666666666666668;
constexpr int kMaxFrameDelta = 2000;

const char* supported(bool flag) { return flag ? "supported" : "NOT supported"; }

// A whole-word search in a space-separated list. Searching "GL_EXT_texture" in
// "GL_EXT_texture_rectangle GL_EXT_texture" rejects the hit at 0, which is followed by '_', and
// accepts the later one.
bool listsExtension(const std::string& list, const char* name) {
  size_t length = std::strlen(name);
  for (size_t at = list.find(name); at != std::string::npos; at = list.find(name, at + 1)) {
    bool startOk = at == 0 || list[at - 1] == ' ';
    bool endOk = at + length == list.size() || list[at + length] == ' ';
    if (startOk && endOk) return true;
  }
  return false;
}

template <class F>
bool resolve(F& entry, const char* name) {
  // The looked-up pointer is stored even when null, so a failed resolve leaves the entry cleared.
  entry = reinterpret_cast<F>(platform::glProcAddress(name));
  return entry != nullptr;
}

std::string glString(GLenum name) {
  const GLubyte* text = glGetString(name);
  // A null string, as with no current context, becomes empty so callers can search it.
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::string lowerCase(std::string text) {
  // The cast keeps bytes above 127 from reaching tolower as negative values, which the C library
  // does not accept.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Titles are 8-bit: each byte widens to one character.
std::string widenTitle(const char* title) {
  // At most 255 bytes are kept, then each byte is widened into UTF-8.
  std::string text = title ? title : "";
  if (text.size() > 255) text.resize(255);
  return platform::latin1ToUtf8(text);
}

}  // namespace

// ---- Aspect correction ----

KAspectLayout computeAspectLayout(int gameWidth, int gameHeight, int screenWidth, int screenHeight,
                                  bool fullScreen, bool allowCorrection, bool log) {
  // Game-size layout unless full screen and correction is allowed. Screens wider than the game,
  // below ratio 2, are pillarboxed to full height; screens narrower than the game by more than
  // 0.01, but wider than tall, are letterboxed to full width; any other screen stays uncorrected.
  // Called with a zero screen and fullScreen false, it yields the plain game-size layout.
  KAspectLayout layout;
  layout.actualWidth = layout.displayWidth = gameWidth;
  layout.actualHeight = layout.displayHeight = gameHeight;
  if (!fullScreen) return layout;
  if (!allowCorrection) {
    if (log) engineLog("OpenGL: actual game window: %d x %d", gameWidth, gameHeight);
    return layout;
  }
  float gameRatio = float(gameWidth) / float(gameHeight);
  float screenRatio = float(screenWidth) / float(screenHeight);
  if (gameRatio <= screenRatio && screenRatio < 2) {
    if (log)
      engineLog("OpenGL: desktop dimensions are %dx%d: widescreen", screenWidth, screenHeight);
    layout.widescreen = true;
    layout.scale = float(screenHeight) / float(gameHeight);
    layout.actualWidth = int(std::floor(layout.scale * float(gameWidth)));
    layout.actualHeight = int(std::floor(float(gameHeight) * layout.scale));
    layout.offsetX = (screenWidth - layout.actualWidth) / 2;
  } else if (screenRatio < gameRatio - 0.01f && screenRatio > 1) {
    if (log) engineLog("OpenGL: desktop dimensions are %dx%d: narrow", screenWidth, screenHeight);
    layout.scale = float(screenWidth) / float(gameWidth);
    layout.actualWidth = int(std::floor(float(gameWidth) * layout.scale));
    layout.actualHeight = int(std::floor(layout.scale * float(gameHeight)));
    layout.offsetY = (screenHeight - layout.actualHeight) / 2;
  } else {
    if (log)
      engineLog("OpenGL: desktop dimensions are %dx%d: 4:3 screen", screenWidth, screenHeight);
    return layout;
  }
  layout.aspectCorrected = true;
  layout.displayWidth = screenWidth;
  layout.displayHeight = screenHeight;
  if (log)
    engineLog("OpenGL: enabling 4:3 aspect correction, actual game window resized to %dx%d",
              layout.actualWidth, layout.actualHeight);
  return layout;
}

// ---- Construction and the simple queries ----

KWindowGL::KWindowGL(bool depthBuffer) : depthBuffer(depthBuffer) {}

KWindowGL::~KWindowGL() {
  // The hooks are cleared first, so messages sent during teardown no longer reach the game.
  messageHook = nullptr;
  eventCallback = nullptr;
  // Only a real, created window frees the shared text batch, the input and the GL resources; the
  // test window skips this.
  if (!accelerationTest && window) {
    releaseCursorClip();
    delete SharedTextBatch;
    SharedTextBatch = nullptr;
    closeInput();
    // Every live batch buffer and picture is freed before cleanup releases the context they were
    // made in.
    for (KBatch* batch = KBatch::liveInstances.first; batch;
         batch = KObjectList<KBatch>::after(batch))
      batch->freeBuffer();
    for (KGraphic* picture = KGraphic::liveInstances.first; picture;
         picture = KObjectList<KGraphic>::after(picture))
      picture->freePicture();
  }
  // Globals still pointing at this window are cleared, so nothing reaches a destroyed object.
  if (ActiveWindow == this) ActiveWindow = nullptr;
  if (CurrentGLWindow == this) CurrentGLWindow = nullptr;
  cleanup();
}

void KWindowGL::setMinimumRequirements(int minTexture, int, bool renderTargetsNeeded) {
  // The video-memory minimum is not stored.
  minTextureSize = minTexture;
  requireRenderTargets = renderTargetsNeeded;
}

int KWindowGL::getDesktopWidth() { return platform::desktopDisplayMode().width; }
int KWindowGL::getDesktopHeight() { return platform::desktopDisplayMode().height; }

int KWindowGL::getRefreshRate() {
  return fullScreen ? refreshRate : platform::currentDisplayMode().refreshRate;
}

bool KWindowGL::canFitDesktop(int width, int height) {
  int usableWidth = 0, usableHeight = 0;
  platform::usableDesktopSize(&usableWidth, &usableHeight);
  return width <= usableWidth && height <= usableHeight;
}

void KWindowGL::setTitle(const char* text) {
  if (!window) return;
  title = widenTitle(text);
  platform::setWindowTitle(window, title);
}

bool KWindowGL::hasFocus() { return platform::windowHasFocus(window); }

void KWindowGL::minimize() {
  if (window) platform::minimizeWindow(window);
}

void KWindowGL::restore() {
  if (window) platform::restoreWindow(window);
}

void KWindowGL::getAdapterName(char* buffer, int length) {
  // At most length-1 bytes are copied and the result is always terminated: with length 8, a long
  // name yields 7 characters.
  if (!buffer || length <= 0) return;
  size_t count = std::min(adapterName.size(), size_t(length - 1));
  std::memcpy(buffer, adapterName.data(), count);
  buffer[count] = '\0';
}

bool KWindowGL::getMaxTextureSize(int* width, int* height) {
  // The texture size is reported as a square, and either pointer may be null.
  if (width) *width = maxTextureSize;
  if (height) *height = maxTextureSize;
  return true;
}

bool KWindowGL::isMouseInWindow() { return !cursorOutside && hasFocus(); }

void KWindowGL::setPixelShaderConstant(int index, const float* values) {
  if (pixelShader) pixelShader->setConstant(index, values);
}

void KWindowGL::suspendFullScreen() {
  if (!fullScreen) return;
  toggleFullScreen(false);
  returnToFullScreen = true;
}

bool KWindowGL::isHardwareAccelerated() {
  // The probe runs once per object; later calls return the stored answer.
  if (accelerationTested) return hardwareAccelerated;
  {
    // The test window lives in its own scope, so its destructor destroys it and its context before
    // this window's context is made current again.
    KWindowGL test(false);
    test.accelerationTest = true;
    // Creation for a test window only probes the driver: no drawing setup, input or requirement
    // checks.
    test.createGameWindow(800, 600, -1, true, "_dravlin_opengl_acceleration", 0);
    hardwareAccelerated = test.hardwareAccelerated;
  }
  accelerationTested = true;
  // Creating the test window made its own context current, so this window's context is restored.
  if (window) platform::makeContextCurrent(window);
  return hardwareAccelerated;
}

// ---- Creation ----

void KWindowGL::applyLayout(const KAspectLayout& layout) {
  scale = layout.scale;
  actualWidth = layout.actualWidth;
  actualHeight = layout.actualHeight;
  offsetX = layout.offsetX;
  offsetY = layout.offsetY;
  displayWidth = layout.displayWidth;
  displayHeight = layout.displayHeight;
  widescreen = layout.widescreen;
  aspectCorrected = layout.aspectCorrected;
}

// Used when entering full screen fails. A zero screen with fullScreen false gives the uncorrected
// game-size layout, and the client area is set back to the game size.
void KWindowGL::fallBackToWindowed() {
  if (!accelerationTest)
    engineLog("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
  fullScreen = false;
  applyLayout(computeAspectLayout(gameWidth, gameHeight, 0, 0, false, false, false));
  platform::setClientSize(window, gameWidth, gameHeight);
}

bool KWindowGL::failCreation(const char* message) {
  // A test window fails without logging.
  if (!accelerationTest) engineLog("%s", message);
  cleanup();
  return false;
}

bool KWindowGL::createGameWindow(int width, int height, int bits, bool windowed,
                                 const char* titleText, int) {
  const bool log = !accelerationTest;
  // The test window gets its own class, while a real window converts the game's wide class name to
  // UTF-8.
  className =
      accelerationTest ? kAccelerationTestClass : platform::wideToUtf8(getWindowClassName());
  // Any previous window is destroyed first, so calling this again rebuilds the window from
  // scratch.
  cleanup();
  if (log)
    engineLog("OpenGL: creating %dx%d game window (%s mode)", width, height,
              windowed ? "windowed" : "fullscreen");
  // A zero or negative size fails before anything is created, with the same message as a failed
  // window creation.
  if (width <= 0 || height <= 0) return failCreation("OpenGL: CreateWindowEx ERROR");

  gameWidth = width;
  gameHeight = height;
  fullScreen = !windowed;
  // A new window starts with no pending return to full screen and no skipped wait.
  returnToFullScreen = false;
  skipNextWait = false;
  platform::DisplayMode desktop = platform::desktopDisplayMode();
  applyLayout(computeAspectLayout(width, height, desktop.width, desktop.height, fullScreen,
                                  aspectCorrection, log));
  platform::DisplayMode mode = platform::currentDisplayMode();
  // bits -1 takes the current display depth.
  depth = bits == -1 ? mode.bits : bits;
  refreshRate = mode.refreshRate;

  platform::WindowSpec spec;
  spec.className = className;
  spec.title = title = widenTitle(titleText);
  // Full screen asks for the display size: the desktop when aspect corrected, otherwise the game
  // size. Windowed, the drawn size equals the game size.
  spec.width = fullScreen ? displayWidth : actualWidth;
  spec.height = fullScreen ? displayHeight : actualHeight;
  spec.colourBits = depth;
  spec.depthBuffer = depthBuffer;
  spec.hidden = accelerationTest;
  // The test window is given no object, so windowProc sends all its messages to default handling.
  window = platform::createWindow(spec, &KWindowGL::windowProc, accelerationTest ? nullptr : this);
  if (!window) return failCreation("OpenGL: CreateWindowEx ERROR");
  if (fullScreen) {
    if (platform::enterFullScreen(window, displayWidth, displayHeight, depth)) {
      if (log)
        engineLog("OpenGL: switched to fullscreen mode, %dx%dx%d", displayWidth, displayHeight,
                  depth);
    } else {
      // A failed switch continues in windowed mode instead of failing creation.
      fallBackToWindowed();
    }
  }
  if (!accelerationTest) {
    platform::showWindow(window);
    platform::focusWindow(window);
  }
  // Every GL call below needs this window's context to be current.
  if (!platform::makeContextCurrent(window)) return failCreation("OpenGL: wglMakeCurrent ERROR");

  if (!accelerationTest) setUpDrawing();
  // The test window runs only this probe, which fills the hardwareAccelerated flag that
  // isHardwareAccelerated reads.
  probeDriver();

  // Any clip left by an earlier window is dropped; full screen then sets its own.
  releaseCursorClip();
  if (!accelerationTest && fullScreen) mapMouseForFullScreen();
  viewWidth = gameWidth;
  viewHeight = gameHeight;
  renderingToTarget = false;
  if (!accelerationTest) {
    resetGLDrawingState(this);
    initInput(this);
    // The transform is set after initInput, in the same order toggleFullScreen uses.
    if (aspectCorrected)
      setMouseTransform(offsetX, offsetY, float(gameHeight) / float(actualHeight));
    ActiveWindow = this;
    // A failed requirement destroys the window; the caller gets false, with the reason logged.
    if (!checkRequirements()) {
      cleanup();
      return false;
    }
    applySwapInterval();
  }
  // Creation time must not be counted as the first frame.
  resetFrameTiming();
  processEvents();
  return true;
}

void KWindowGL::setUpDrawing() {
  glShadeModel(GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The projection puts the origin at the bottom left with y up, one unit per game pixel; the
  // viewport then maps it onto the drawn area.
  glOrtho(0, gameWidth, 0, gameHeight, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  setViewportToDrawnArea();
  // Both buffers start black.
  glClearColor(0, 0, 0, 1);
  // Clearing and presenting twice blanks both buffers, so neither shows stale content.
  for (int i = 0; i < 2; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The wait for focus is limited to kFocusWaitLimitMs, so creation cannot hang where focus
    // never arrives.
    presentFrame(true, kFocusWaitLimitMs);
  }
  engineLog("OpenGL: game window successfully created, actual size is %dx%d", actualWidth,
            actualHeight);
}

void KWindowGL::probeDriver() {
  const bool log = !accelerationTest;
  std::string versionText = glString(GL_VERSION);
  char* end = nullptr;
  // strtod reads only the leading number, so "2.1.2 ..." parses as 2.1 because the second dot ends
  // it. Text that starts with no number counts as version 1.0.
  double version = std::strtod(versionText.c_str(), &end);
  if (end == versionText.c_str()) version = 1.0;
  std::string vendor = glString(GL_VENDOR);
  std::string renderer = glString(GL_RENDERER);
  if (log) {
    engineLog("OpenGL: system supports version %g", version);
    engineLog("OpenGL: display adapter is '%s' '%s'", vendor.c_str(), renderer.c_str());
  }
  // At most 255 characters of the renderer name are kept.
  adapterName = renderer.substr(0, 255);

  // The driver is assumed accelerated. Only a renderer name containing "gdi generic" clears the
  // flag; the vendor match below only logs.
  hardwareAccelerated = true;
  if (lowerCase(renderer).find("gdi generic") != std::string::npos) {
    if (log) engineLog("OpenGL: driver seems to do software rendering");
    hardwareAccelerated = false;
  } else if (lowerCase(vendor).find("microsoft corporation") != std::string::npos) {
    if (log) engineLog("OpenGL: driver seems to do software rendering");
  }

  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  // A failed or non-positive query falls back to 1024.
  maxTextureSize = size > 0 ? size : 1024;
  if (log)
    engineLog("OpenGL: display adapter supports %dx%d textures", maxTextureSize, maxTextureSize);

  glExtensions = glString(GL_EXTENSIONS);
  // An extension counts only when the driver lists it and MissingGLExtensions does not name it.
  auto has = [&](const char* name) {
    return listsExtension(glExtensions, name) && !listsExtension(MissingGLExtensions, name);
  };
  // Entry points are gathered locally and published to GLEntry only for a real window, at the end.
  KGLEntryPoints entry;
  nonSquareTextures = has("GL_NV_texture_rectangle") || has("GL_EXT_texture_rectangle") ||
                      has("GL_ARB_texture_rectangle");
  // Asks for swap interval 1 (wait for vertical blank) when maxFrameRate is 0 or more and 0 when
  // it is negative; swapControl keeps the call's result.
  swapControl = platform::setSwapInterval(maxFrameRate >= 0 ? 1 : 0);
  // Each && stops at the first missing piece, so a feature is on only when its extension is listed
  // and every entry point resolves.
  multitexture = has("GL_ARB_multitexture") &&
                 resolve(entry.multiTexCoord2f, "glMultiTexCoord2fARB") &&
                 resolve(entry.activeTexture, "glActiveTextureARB") &&
                 resolve(entry.clientActiveTexture, "glClientActiveTextureARB");
  // Three levels: 2 for core OpenGL 1.2 or the EXT extension, 1 for the SGIS extension only, 0 for
  // neither.
  clampToEdge = version >= 1.2 || has("GL_EXT_texture_edge_clamp") ? 2
                : has("GL_SGIS_texture_edge_clamp")                ? 1
                                                                   : 0;
  vertexBuffers = has("GL_ARB_vertex_buffer_object") &&
                  resolve(entry.genBuffers, "glGenBuffersARB") &&
                  resolve(entry.bindBuffer, "glBindBufferARB") &&
                  resolve(entry.bufferData, "glBufferDataARB") &&
                  resolve(entry.deleteBuffers, "glDeleteBuffersARB");
  // A partial resolve would leave some buffer entry points set, so all four are cleared together.
  if (!vertexBuffers) {
    entry.genBuffers = nullptr;
    entry.bindBuffer = nullptr;
    entry.bufferData = nullptr;
    entry.deleteBuffers = nullptr;
  }
  // A throwaway pointer: the five program functions are only checked for existence, not kept.
  void (*program)() = nullptr;
  pixelShaders = has("GL_ARB_shading_language_100") && has("GL_ARB_shader_objects") &&
                 resolve(program, "glProgramStringARB") && resolve(program, "glBindProgramARB") &&
                 resolve(program, "glGenProgramsARB") && resolve(program, "glDeleteProgramsARB") &&
                 resolve(program, "glProgramLocalParameter4fARB");
  // Render targets are framebuffer objects drawn in the window's own context.
  renderTargets = (version >= 3.0 || has("GL_ARB_framebuffer_object")) &&
                  resolve(entry.genFramebuffers, "glGenFramebuffers") &&
                  resolve(entry.bindFramebuffer, "glBindFramebuffer") &&
                  resolve(entry.framebufferTexture2D, "glFramebufferTexture2D") &&
                  resolve(entry.genRenderbuffers, "glGenRenderbuffers") &&
                  resolve(entry.bindRenderbuffer, "glBindRenderbuffer") &&
                  resolve(entry.renderbufferStorage, "glRenderbufferStorage") &&
                  resolve(entry.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
                  resolve(entry.checkFramebufferStatus, "glCheckFramebufferStatus") &&
                  resolve(entry.deleteFramebuffers, "glDeleteFramebuffers") &&
                  resolve(entry.deleteRenderbuffers, "glDeleteRenderbuffers");
  // The test window stops here, leaving GLEntry and the log untouched.
  if (!log) return;
  GLEntry = entry;
  engineLog("OpenGL: non-square textures are %s", supported(nonSquareTextures));
  engineLog("OpenGL: wait for vertical blank is %s", supported(swapControl));
  engineLog("OpenGL: multitexturing is %s", supported(multitexture));
  engineLog("OpenGL: clamp to edge is %s", supported(clampToEdge != 0));
  engineLog("OpenGL: render targets are %s", supported(renderTargets));
  engineLog("OpenGL: VBOs are %s", supported(vertexBuffers));
  engineLog("OpenGL: pixel shaders are %s", supported(pixelShaders));
  // Fragment programs start out disabled.
  if (pixelShaders) glDisable(GL_FRAGMENT_PROGRAM_ARB);
}

bool KWindowGL::checkRequirements() {
  // A maxTextureSize below 1 is not treated as a failure. With minTextureSize 1024 and a driver
  // limit of 512, creation fails.
  if (maxTextureSize >= 1 && maxTextureSize < minTextureSize) {
    engineLog("OpenGL: minimum requirement of %dx%d textures not met, ERROR", minTextureSize,
              minTextureSize);
    return false;
  }
  if (!requireRenderTargets) return true;
  // Render-target support is tested by actually making a 256x256 target and then deleting it.
  KGraphic* picture = createKGraphic();
  bool made = picture && picture->makeRenderTarget(256, 256, 0, true, false);
  delete picture;
  if (made) return true;
  engineLog("OpenGL: render target test failed");
  // The extension list is logged to help diagnose the failure.
  engineLog("OpenGL: GL extensions: %s", glExtensions.c_str());
  engineLog("OpenGL: minimum requirement of render targets support not met, ERROR");
  return false;
}

void KWindowGL::applySwapInterval() {
  // Without swap control the interval call is skipped.
  if (swapControl) platform::setSwapInterval(maxFrameRate >= 0 ? 1 : 0);
}

void KWindowGL::cleanup() {
  // Without a window there is nothing to undo, so a second call does nothing.
  if (!window) return;
  releaseCursorClip();
  // The context is released before full screen is left and the window destroyed.
  platform::releaseContext();
  if (fullScreen) {
    platform::leaveFullScreen(window);
    if (!accelerationTest) engineLog("OpenGL: switched back to windowed mode");
  }
  platform::destroyWindow(window);
  window = nullptr;
  if (!accelerationTest) engineLog("OpenGL: cleaned up");
}

// ---- Display modes and the mouse ----

void KWindowGL::releaseCursorClip() {
  if (window) platform::confineCursor(window, nullptr);
}

void KWindowGL::mapMouseForFullScreen() {
  // Read in game units before the transform changes, so the cursor can be returned to the same
  // game point.
  int mouseX = getMouseX();
  int mouseY = getMouseY();
  platform::CursorRect clip;
  bool changed;
  if (aspectCorrected && !(isMouseCursorHidden() && actualHeight >= gameHeight)) {
    // Inclusive right and bottom edges, hence the -1.
    clip = {offsetX, offsetY, offsetX + actualWidth - 1, offsetY + actualHeight - 1};
    changed = setMouseTransform(offsetX, offsetY, float(gameHeight) / float(actualHeight));
  } else {
    // A hidden cursor over a scaled-up picture moves 1:1 over a game-sized area, while
    // the software cursor is drawn in the scaled picture.
    clip = {0, 0, gameWidth - 1, gameHeight - 1};
    changed = setMouseTransform(0, 0, 1);
  }
  platform::confineCursor(window, &clip);
  if (changed) setMousePosition(mouseX, mouseY);
}

void KWindowGL::setViewportToDrawnArea() {
  // Window pixels counted from the bottom left, so offsetY is the bottom margin.
  glViewport(offsetX, offsetY, actualWidth, actualHeight);
}

void KWindowGL::restoreDrawnAreaScissor() {
  glScissor(offsetX, offsetY, actualWidth, actualHeight);
  // Keeps later drawing off the bars while aspect corrected.
  glEnable(GL_SCISSOR_TEST);
}

bool KWindowGL::toggleFullScreen(bool toFullScreen) {
  // When already in the requested mode there is nothing to do, and the call reports success.
  if (toFullScreen == fullScreen) return true;
  if (!window) return false;
  // The mouse position in game units is kept across the switch and restored below.
  int mouseX = getMouseX();
  int mouseY = getMouseY();
  releaseCursorClip();
  bool result = true;
  if (toFullScreen) {
    fullScreen = true;
    platform::DisplayMode desktop = platform::desktopDisplayMode();
    applyLayout(computeAspectLayout(gameWidth, gameHeight, desktop.width, desktop.height, true,
                                    aspectCorrection, true));
    // Depth and refresh rate come from the display's current mode, not from the bits passed at
    // creation.
    platform::DisplayMode mode = platform::currentDisplayMode();
    depth = mode.bits;
    refreshRate = mode.refreshRate;
    engineLog("OpenGL: toggling display mode to fullscreen");
    if (platform::enterFullScreen(window, displayWidth, displayHeight, depth)) {
      engineLog("OpenGL: toggled to fullscreen mode, %dx%dx%d", displayWidth, displayHeight, depth);
      setViewportToDrawnArea();
      mapMouseForFullScreen();
    } else {
      fallBackToWindowed();
      // The window stays usable in windowed mode, but the caller learns that the switch failed.
      result = false;
    }
  } else {
    engineLog("OpenGL: toggling to windowed mode");
    // Full screen is left before the layout changes to the game size.
    platform::leaveFullScreen(window);
    fullScreen = false;
    applyLayout(computeAspectLayout(gameWidth, gameHeight, 0, 0, false, false, false));
    depth = platform::currentDisplayMode().bits;
    platform::setClientSize(window, gameWidth, gameHeight);
    platform::showWindow(window);
    platform::focusWindow(window);
    setViewportToDrawnArea();
  }
  // Both directions end here: any render target is dropped, and the drawing and input state are
  // rebuilt for the new layout.
  viewWidth = gameWidth;
  viewHeight = gameHeight;
  renderingToTarget = false;
  resetGLDrawingState(this);
  initInput(this);
  if (aspectCorrected) setMouseTransform(offsetX, offsetY, float(gameHeight) / float(actualHeight));
  setMousePosition(mouseX, mouseY);
  ActiveWindow = this;
  // The scissor is off so the clears cover the whole display, bar areas included; clearing,
  // presenting and clearing again blanks both buffers.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  presentFrame(true, kFocusWaitLimitMs);
  glClear(GL_COLOR_BUFFER_BIT);
  // The drawn-area scissor returns only when bars exist.
  if (aspectCorrected) restoreDrawnAreaScissor();
  // After a switch the cursor counts as inside again, and a hidden game cursor hides the system
  // one.
  if (cursorOutside) {
    if (isMouseCursorHidden()) setSystemCursorVisible(false);
    cursorOutside = false;
  }
  applySwapInterval();
  // The switch's duration is not counted as a frame.
  resetFrameTiming();
  processEvents();
  return result;
}

// ---- Frames ----

void KWindowGL::setMaxFrameRate(int fps) {
  // 0 means wait for vertical blank with no cap; a positive value also caps frames in paceFrame; a
  // negative value turns the vertical-blank wait off.
  maxFrameRate = fps;
  applySwapInterval();
}

void KWindowGL::resetFrameTiming() {
  lastFrameTime = -1;
  meanFrameTime = 0;
  frameCount = 0;
}

double KWindowGL::getFrameTime() { return meanFrameTime > 0 ? meanFrameTime : kDefaultFrameTime; }

// -1 lets the wait for focus last without limit.
void KWindowGL::flipBackBuffer(bool waitWhileInactive) { presentFrame(waitWhileInactive, -1); }

void KWindowGL::presentFrame(bool waitInactive, int focusWaitLimitMs) {
  if (window) {
    // In full screen the cursor is clipped and mapped again on every frame.
    if (fullScreen) mapMouseForFullScreen();
    // A clip still open from the game would cut off the cursor, the bars and the brightness
    // overlay.
    if (clipEnabled) setClipRect(false, 0, 0, 0, 0);
    // The software cursor is drawn only while the pointer is inside, this window owns the drawing
    // state and it has focus.
    if (softwareCursor && !cursorOutside && CurrentGLWindow == this && hasFocus())
      drawSoftwareCursor();
    // The bars and the overlay are drawn in plain game units, whatever view the game set.
    resetWorldView();
    drawBars();
    // Brightness below 1 dims the frame with a black overlay of alpha 1 - brightness, so 0.75
    // gives alpha 0.25; at 1 or above nothing is drawn.
    if (brightness < 1)
      fillRectGL(-1, -1, float(gameWidth + 1), float(gameHeight + 1), 0, 0, 0, 1 - brightness);
    platform::swapBuffers(window);
    // Render targets still open and the drawing caches are reset after every swap.
    endFrameGLDrawing();
    processEvents();
    if (waitInactive) waitWhileInactive(focusWaitLimitMs);
  }
  // Pacing runs even without a window, so frame timing still advances.
  paceFrame();
  // A pending return to full screen, set by suspendFullScreen, happens here, once the frame is
  // complete.
  if (returnToFullScreen) {
    returnToFullScreen = false;
    toggleFullScreen(true);
  }
}

void KWindowGL::drawBars() {
  if (!aspectCorrected) return;
  float w = float(gameWidth), h = float(gameHeight);
  // Hide the half pixel the scaled picture leaves at its right and bottom edges.
  fillRectGL(w - 0.5f, -1, w + 2, h + 1, 0, 0, 0, 1);
  fillRectGL(-1, h - 0.5f, w + 1, h + 2, 0, 0, 0, 1);
  // Margins are needed only when the picture leaves part of the display uncovered.
  if (offsetX <= 0 && offsetY <= 0) return;
  // Margins are drawn over the whole display in display pixels, so the viewport, projection and
  // flip height switch to display size, and the scissor is turned off so the drawn area does not
  // clip them.
  glViewport(0, 0, displayWidth, displayHeight);
  glDisable(GL_SCISSOR_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, displayWidth, 0, displayHeight, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  TargetFlipHeight = float(displayHeight);
  float ox = float(offsetX), oy = float(offsetY);
  float aw = float(actualWidth), ah = float(actualHeight);
  // offsetX > 0 means a pillarbox, with bars left and right; otherwise the bars go above and
  // below. With offsetX 240 and a 1440x1080 picture, the right bar spans x 1680..1921.
  if (offsetX > 0) {
    fillRectGL(-1, -1, ox, ah + 1, 0, 0, 0, 1);
    fillRectGL(aw + ox, -1, aw + 2 * ox + 1, ah + 1, 0, 0, 0, 1);
  } else {
    fillRectGL(-1, -1, aw + 1, oy, 0, 0, 0, 1);
    fillRectGL(-1, ah + oy, aw + 1, ah + 2 * oy + 1, 0, 0, 0, 1);
  }
  // The drawn-area viewport, scissor, game view and flip height are restored for the next frame's
  // drawing.
  setViewportToDrawnArea();
  restoreDrawnAreaScissor();
  resetWorldView();
  TargetFlipHeight = h;
}

void KWindowGL::waitWhileInactive(int focusWaitLimitMs) {
  if (skipNextWait) {
    skipNextWait = false;
    return;
  }
  // The wait ends on focus, a quit request, a lost window or the time limit. Waits of 100 ms let
  // the limit be checked again, and timing restarts after each pass.
  int start = getMilliseconds();
  while (window && !quitRequested && !hasFocus()) {
    if (focusWaitLimitMs >= 0 && getMilliseconds() - start >= focusWaitLimitMs) break;
    platform::Message message;
    if (platform::waitMessage(window, &message, 100)) platform::dispatchMessage(message);
    resetFrameTiming();
  }
}

void KWindowGL::paceFrame() {
  int now = getMilliseconds();
  if (touchMode && eventCallback) flushTouchRelease(now - lastFrameTime, eventCallback);
  // At 60 fps the targets alternate between 16 and 17 ms through paceCarry, so the average meets
  // the cap; a rate of 0 or less only records timing.
  if (maxFrameRate > 0 && lastFrameTime != -1) {
    float period = 1000.0f / float(maxFrameRate);
    int target = int(paceCarry + period);
    int elapsed;
    for (;;) {
      elapsed = std::max(1, now - lastFrameTime);
      if (elapsed >= target) break;
      platform::sleepClockMilliseconds(1);
      now = getMilliseconds();
    }
    paceCarry = paceCarry + period - float(elapsed);
  }
  // The first frame after a reset records 0; other deltas are clamped to 0..2000 ms.
  int delta = lastFrameTime == -1 ? 0 : std::clamp(now - lastFrameTime, 0, kMaxFrameDelta);
  lastFrameTime = now;
  std::copy(frameTimes + 1, frameTimes + 8, frameTimes);
  frameTimes[7] = delta;
  frameCount = std::min(frameCount + 1, 8);
  double sum = 0;
  for (double time : frameTimes) sum += time;
  // frameCount is at least 1 here, so the division is always defined.
  meanFrameTime = sum / frameCount;
}

void KWindowGL::processEvents() {
  platform::Message message;
  while (window && platform::peekMessage(window, &message)) platform::dispatchMessage(message);
}

// ---- Views, clipping and 3D ----

void KWindowGL::setClearColor(float r, float g, float b, float a) {
  clearColour[0] = r;
  clearColour[1] = g;
  clearColour[2] = b;
  clearColour[3] = a;
}

void KWindowGL::setWorldView(float x, float y, float angle, float zoom, bool clear) {
  // A clip still open is closed first, since it was computed for the previous view.
  if (clipEnabled) setClipRect(false, 0, 0, 0, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A render target uses a y-down projection with row 0 at the top; the window uses y-up.
  if (renderingToTarget)
    glOrtho(0, viewWidth, viewHeight, 0, -100, 100);
  else
    glOrtho(0, viewWidth, 0, viewHeight, -100, 100);
  if (clear) {
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    // The depth buffer is cleared only when the window was made with one.
    glClear(GL_COLOR_BUFFER_BIT | (depthBuffer ? GL_DEPTH_BUFFER_BIT : 0));
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (renderingToTarget) {
    // Rotation and zoom pivot about the centre of the game area, with integer halves: an 801-wide
    // game pivots at x 400.
    float halfWidth = float(gameWidth / 2), halfHeight = float(gameHeight / 2);
    glTranslatef(0, float(viewHeight - gameHeight), 0);
    glTranslatef(x, y, 0);
    glTranslatef(halfWidth, halfHeight, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    glTranslatef(-halfWidth, -halfHeight, 0);
    glTranslatef(0, float(gameHeight), 0);
  } else {
    // In the window the pivot is the view centre moved by (x, y). Zoom 2 on an 800x600 view with x
    // = y = 0 keeps (400, 300) fixed.
    float halfWidth = float(viewWidth / 2), halfHeight = float(viewHeight / 2);
    glTranslatef(x + halfWidth, y + halfHeight, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    glTranslatef(-halfWidth, -halfHeight, 0);
  }
}

void KWindowGL::setWorldMatrix(const KMatrix4* matrix) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The matrix is applied between an upward and a downward shift of TargetFlipHeight, after a
  // shift by viewHeight when drawing into a target.
  if (renderingToTarget) glTranslatef(0, float(viewHeight), 0);
  glTranslatef(0, TargetFlipHeight, 0);
  if (matrix) glMultMatrixf(matrix->m);
  glTranslatef(0, -TargetFlipHeight, 0);
}

void KWindowGL::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
  if (!enable) {
    // Disabling when no clip is open does nothing.
    if (!clipEnabled) return;
    // Corrected windows fall back to the drawn-area scissor rather than none, so drawing stays off
    // the bars.
    if (aspectCorrected)
      restoreDrawnAreaScissor();
    else
      glDisable(GL_SCISSOR_TEST);
    clipEnabled = false;
    return;
  }
  // Coordinates are clamped to 0..view size and truncated to whole pixels.
  auto limit = [](float value, int most) {
    return int(std::min(std::max(value, 0.0f), float(most)));
  };
  int left = limit(x1, viewWidth), right = limit(x2, viewWidth);
  int top = limit(y1, viewHeight), bottom = limit(y2, viewHeight);
  if (renderingToTarget) {
    // On a render target the clamped rectangle is used as it is, with y1 as the scissor's lower
    // edge.
    glScissor(left, top, std::max(0, right - left), std::max(0, bottom - top));
  } else {
    // In the window, view units scale to drawn pixels and y flips, because scissor y runs up from
    // the bottom. An 800x600 view drawn at 1440x1080 with offsetX 240 turns (100,50)-(300,150)
    // into glScissor(420, 810, 360, 180).
    int screenLeft = offsetX + left * actualWidth / viewWidth;
    int screenRight = offsetX + right * actualWidth / viewWidth;
    int screenBottom = offsetY + actualHeight - bottom * actualHeight / viewHeight;
    int screenTop = offsetY + actualHeight - top * actualHeight / viewHeight;
    // Reversed rectangles get zero size instead of a negative one.
    glScissor(screenLeft, screenBottom, std::max(0, screenRight - screenLeft),
              std::max(0, screenTop - screenBottom));
  }
  glEnable(GL_SCISSOR_TEST);
  clipEnabled = true;
}

void KWindowGL::begin3D(bool clearDepth, bool writeDepth, int cullMode) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(writeDepth ? GL_TRUE : GL_FALSE);
  // cullMode 0 culls nothing. Otherwise back faces are culled, with clockwise front faces for 1
  // and counter-clockwise ones for any other value.
  if (cullMode == 0) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(cullMode == 1 ? GL_CW : GL_CCW);
  }
  if (clearDepth) {
    glClearDepth(1);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // The scissor is turned off for 3D drawing, whatever clip was open.
  glDisable(GL_SCISSOR_TEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void KWindowGL::set3DMatrix(int kind, const KMatrix4* matrix) {
  // A null matrix changes nothing.
  if (!matrix) return;
  switch (kind) {
    // Kind 0 stores the projection and kind 1 the view. Both are kept, so either can change while
    // the other stays, and their product is reloaded; kind 2 loads the world matrix, and other
    // kinds are ignored.
    case 0:
    case 1:
      (kind == 0 ? projection3D : view3D) = *matrix;
      // Points go through the view, then the projection.
      glMatrixMode(GL_PROJECTION);
      glLoadMatrixf(projection3D.m);
      glMultMatrixf(view3D.m);
      glMatrixMode(GL_MODELVIEW);
      break;
    case 2:
      glMatrixMode(GL_MODELVIEW);
      glLoadMatrixf(matrix->m);
      break;
    default:
      break;
  }
}

void KWindowGL::setAmbientLight(float r, float g, float b, float a) {
  const GLfloat colour[4] = {r, g, b, a};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
}

void KWindowGL::setLight(int index, const KLight* light) {
  // Lights count from GL_LIGHT0, so index 0 is the first; a null light only switches that light
  // off.
  GLenum name = GL_LIGHT0 + GLenum(index);
  if (!light) {
    glDisable(name);
    return;
  }
  const GLfloat none[4] = {0, 0, 0, 1};
  const GLfloat full[4] = {1, 1, 1, 1};
  GLfloat position[4];
  // Type 1 is directional and its direction goes in with w = 0; any other type is positional, with
  // w = 1.
  const float* source = light->type == 1 ? light->direction : light->position;
  std::copy(source, source + 3, position);
  position[3] = light->type == 1 ? 0.0f : 1.0f;
  glMatrixMode(GL_MODELVIEW);
  // OpenGL transforms a light position by the current modelview, so identity is loaded here and
  // the caller's matrix is restored afterwards.
  glPushMatrix();
  glLoadIdentity();
  glLightfv(name, GL_AMBIENT, none);
  glLightfv(name, GL_DIFFUSE, light->diffuse);
  glLightfv(name, GL_SPECULAR, full);
  glLightfv(name, GL_POSITION, position);
  glLightf(name, GL_CONSTANT_ATTENUATION, light->constantAttenuation);
  glLightf(name, GL_LINEAR_ATTENUATION, light->linearAttenuation);
  glLightf(name, GL_QUADRATIC_ATTENUATION, light->quadraticAttenuation);
  glPopMatrix();
  // A white front material shows the light's diffuse colour unaltered until setMaterial changes
  // it.
  glMaterialfv(GL_FRONT, GL_AMBIENT, full);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, full);
  glEnable(name);
  glEnable(GL_LIGHTING);
}

void KWindowGL::setMaterial(float r, float g, float b, float a) {
  const GLfloat colour[4] = {r, g, b, a};
  glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
}

void KWindowGL::end3D() {
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  // Depth writes go off and the ambient term is zeroed, so later 2D drawing is not affected.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  setAmbientLight(0, 0, 0, 0);
}

// ---- Screenshots ----

std::vector<uint32_t> KWindowGL::readDrawnArea() {
  // Negative sizes read as an empty picture.
  size_t width = size_t(std::max(actualWidth, 0)), height = size_t(std::max(actualHeight, 0));
  std::vector<uint8_t> rgb(width * height * 3);
  // Alignment 1 packs rows of width*3 bytes with no padding to four bytes, matching the vector's
  // layout.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(offsetX, offsetY, GLsizei(width), GLsizei(height), GL_RGB, GL_UNSIGNED_BYTE,
               rgb.data());
  std::vector<uint32_t> pixels(width * height);
  // OpenGL's first row is the bottom one.
  for (size_t row = 0; row < height; ++row) {
    const uint8_t* from = &rgb[(height - 1 - row) * width * 3];
    uint32_t* to = &pixels[row * width];
    // Each pixel packs red in the low byte, then green, then blue, with opaque alpha on top.
    for (size_t x = 0; x < width; ++x, from += 3)
      to[x] = uint32_t(from[0]) | uint32_t(from[1]) << 8 | uint32_t(from[2]) << 16 | 0xFF000000u;
  }
  return pixels;
}

bool KWindowGL::saveBackBuffer(const char* path, int format, int width, int height) {
  // With no window or path there is nothing to read or write.
  if (!window || !path) return false;
  std::vector<uint32_t> read = readDrawnArea();
  // The picture is given its own heap copy of the pixels.
  auto* pixels = new uint32_t[read.size()];
  std::copy(read.begin(), read.end(), pixels);
  KPixelBuffer picture;
  picture.set(actualWidth, actualHeight, false, pixels);
  // A width or height of 0 means the game size, so the drawn-area pixels are resampled to it, e.g.
  // from 1440x1080 back to 800x600.
  picture.resample(width ? width : gameWidth, height ? height : gameHeight);
  unsigned char* data = nullptr;
  long size = 0;
  if (!encodePixelBuffer(format, picture, &data, &size)) {
    engineLog("OpenGL: failed to encode image in format %d for saveBackBuffer", format);
    return false;
  }
  // A screenshot that could not be written is a failure too.
  bool written = platform::replaceFile(path, data, size_t(size));
  delete[] data;
  return written;
}

// ---- The window procedure ----

LRESULT KWindowGL::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<KWindowGL*>(platform::windowUserData(hwnd));
  // A window with no object (the test window) gets default handling for every message.
  if (!self) return platform::defWindowProc(hwnd, message, wParam, lParam);
  return self->handleMessage(message, wParam, lParam);
}

LRESULT KWindowGL::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!messageHook || messageHook(window, message, wParam, lParam)) {
    KWindowEvent event;
    switch (message) {
      case WM_ACTIVATE:
        // On deactivation the cursor clip is released. Windowed, a hidden game cursor gives way to
        // the system cursor, and the next wait for focus is skipped once.
        if (loWord(wParam) == WA_INACTIVE) {
          event.type = KEVENT_DEACTIVATED;
          releaseCursorClip();
          if (!fullScreen) {
            if (isMouseCursorHidden()) setSystemCursorVisible(true);
            skipNextWait = true;
          }
        } else {
          event.type = KEVENT_ACTIVATED;
          // On activation in full screen the window is restored and focused.
          if (fullScreen) {
            platform::restoreWindow(window);
            platform::focusWindow(window);
          } else if (isMouseCursorHidden()) {
            setSystemCursorVisible(false);
          }
        }
        break;
      case WM_CONTEXTMENU:
        event.type = KEVENT_CONTEXTMENU;
        break;
      case WM_KEYDOWN:
        event.type = KEVENT_KEYDOWN;
        event.virtualKey = int32_t(wParam);
        event.keyCode = engineKeyFromVirtualKey(int(wParam));
        // Bits 16–23 of lParam hold the hardware scan code.
        event.scanCode = uint8_t((lParam >> 16) & 0xFF);
        break;
      case WM_KEYUP:
        event.type = KEVENT_KEYUP;
        event.keyCode = engineKeyFromVirtualKey(int(wParam));
        event.virtualKey = int32_t(wParam);
        event.scanCode = uint8_t(wParam & 0xFF);
        break;
      case WM_CHAR:
        // A byte-sized character first goes out alone as an early event, and the callback's answer
        // to it is ignored.
        if (wParam < 256 && eventCallback) {
          KWindowEvent early;
          early.type = KEVENT_CHARACTER_EARLY;
          early.scanCode = uint8_t(wParam);
          eventCallback(&early);
        }
        event.type = KEVENT_CHARACTER;
        event.character = int32_t(wParam);
        break;
      case WM_MOUSEMOVE:
        event.type = KEVENT_MOUSEMOVE;
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        event.type = KEVENT_MOUSEDOWN;
        break;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
        event.type = KEVENT_MOUSEUP;
        break;
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
        event.type = KEVENT_DOUBLECLICK;
        break;
      case WM_MOUSEWHEEL:
        event.type = KEVENT_WHEEL;
        // The high word is the signed wheel delta, so the cast keeps a backward turn negative.
        event.wheel = int16_t(hiWord(wParam));
        break;
      default:
        break;
    }
    // Buttons run in groups of three messages from WM_LBUTTONDOWN, giving 1 left, 2 right, 3
    // middle.
    if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
      event.button = int32_t((message - WM_LBUTTONDOWN) / 3 + 1);
    event.message = message;
    event.x = getMouseX();
    event.y = getMouseY();
    event.lParam = int32_t(lParam);

    // A false answer from the callback consumes the message, which returns 0 with no default
    // handling. A double click is first delivered as a press, and only events that reached the
    // callback are replayed to touch handling.
    if (eventCallback) {
      if (touchMode) translateTouchEvent(&event, eventCallback);
      bool handed = false;
      if (event.type == KEVENT_TOUCH) {
        handed = true;
        if (!eventCallback(&event)) return 0;
      } else if (event.type != KEVENT_NONE) {
        if (event.type == KEVENT_DOUBLECLICK) {
          KWindowEvent press = event;
          press.type = KEVENT_MOUSEDOWN;
          if (!eventCallback(&press)) return 0;
        }
        handed = true;
        if (!eventCallback(&event)) return 0;
      }
      if (touchMode && handed) replayTouchEvent(&event, eventCallback);
    }
  }

  switch (message) {
    case WM_CLOSE:
    case WM_DESTROY:
      // Returning 1 skips default handling, which would destroy the window on close; the quit is
      // only recorded.
      quitRequested = true;
      return 1;
    case WM_NCMOUSEMOVE:
      // Windowed, the cursor has moved over the frame: a hidden game cursor shows the system one
      // while outside.
      if (!fullScreen && !cursorOutside) {
        if (isMouseCursorHidden()) setSystemCursorVisible(true);
        cursorOutside = true;
      }
      break;
    case WM_SYSCOMMAND: {
      // The low four bits are masked off before comparing, and the screen saver and monitor
      // power-off commands are swallowed.
      WPARAM command = wParam & 0xFFF0;
      if (command == SC_SCREENSAVE || command == SC_MONITORPOWER) return 0;
      break;
    }
    case WM_MOUSEMOVE:
      // Coming back inside counts only while the window has focus.
      if (!fullScreen && cursorOutside && hasFocus()) {
        if (isMouseCursorHidden()) setSystemCursorVisible(false);
        cursorOutside = false;
      }
      break;
    default:
      break;
  }
  return platform::defWindowProc(window, message, wParam, lParam);
}

// ---- The shared drawing state ----

void useQuadArrays() {
  // Does nothing unless a batch's arrays are active; then the colour array goes off and the
  // pointers return to the shared quad arrays.
  if (!ActiveGLBatch) return;
  ActiveGLBatch = nullptr;
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, QuadPositions);
  glTexCoordPointer(2, GL_FLOAT, 0, QuadTexCoords);
}

void unbindGLTexture() {
  // GL texture state is touched only when something is bound, but the cached values are reset
  // either way.
  if (BoundTexture != -1 || BoundTextureTarget != -1) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  BoundTexture = -1;
  BoundTextureTarget = -1;
  TexCoordDivisorX = TexCoordDivisorY = 1;
}

void applyGLBlend(int source, int destination) {
  // glBlendFunc is skipped when the pair matches the last one set.
  if (source == CachedBlendSource && destination == CachedBlendDestination) return;
  glBlendFunc(GLenum(source), GLenum(destination));
  CachedBlendSource = source;
  CachedBlendDestination = destination;
}

namespace {
void resetGLCaches() {
  TexCoordDivisorX = TexCoordDivisorY = 1;
  BoundTextureTarget = -1;
  BoundTexture = -1;
  CachedBlendSource = CachedBlendDestination = -1;
  ColourModulated = false;
  // The stack is emptied without ending the targets in it.
  std::fill(RenderTargetStack, RenderTargetStack + kRenderTargetDepth, nullptr);
}
}  // namespace

void setMissingGLExtensions(const std::string& names) { MissingGLExtensions = names; }

void resetGLDrawingState(KWindowGL* window) {
  TargetFlipHeight = float(window->gameHeight);
  CurrentGLWindow = window;
  resetGLCaches();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glShadeModel(GL_SMOOTH);
  glEnableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, QuadPositions);
  glTexCoordPointer(2, GL_FLOAT, 0, QuadTexCoords);
  ActiveGLBatch = nullptr;
  // Set directly while the cache stays at -1, so the next applyGLBlend still calls OpenGL.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
}

void endFrameGLDrawing() {
  // Each target still open is logged and ended, and the loop repeats until slot 0 is empty.
  while (RenderTargetStack[0]) {
    engineLog("OpenGL: missing endRenderToTarget");
    RenderTargetStack[0]->endRenderToTarget();
  }
  resetGLCaches();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glColor4f(1, 1, 1, 1);
}

void fillRectGL(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  // A non-positive alpha draws nothing.
  if (a <= 0) return;
  unbindGLTexture();
  glEnable(GL_BLEND);
  applyGLBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ColourModulated = true;
  glColor4f(r, g, b, a);
  useQuadArrays();
  // With TargetFlipHeight 600, y1 = 0 and y2 = 10 give top 600 and bottom 590, so game row 0 is at
  // the top.
  float top = TargetFlipHeight - y1, bottom = TargetFlipHeight - y2;
  // The corners go top-left, top-right, bottom-left, bottom-right, forming the strip's two
  // triangles.
  const float corners[8] = {x1, top, x2, top, x1, bottom, x2, bottom};
  std::copy(corners, corners + 8, QuadPositions);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
