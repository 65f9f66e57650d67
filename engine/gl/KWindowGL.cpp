/*
 * Creates, runs and tears down the OpenGL game window. createGameWindow computes the aspect
 * layout, opens a platform window (trying fullscreen and falling back to windowed), makes its
 * context current, sets up a bottom-left-origin 2D projection, probes the driver into gl.caps and
 * gl.entry, and checks the game's requirements. isHardwareAccelerated builds a second, hidden
 * KWindowGL with accelerationTest set; that window skips drawing setup, input and logging and is
 * used only to read the driver. Each frame, presentFrame closes open render targets, draws the
 * cursor, letterbox bars and brightness fade, then swaps and paces. The view, clip, render-target
 * and 3D methods drive fixed-function matrices, while OpenGLBackend hands out this backend's
 * windows, pictures and batches.
 */
#include "engine/gl/KWindowGL.h"

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KSystem.h"
#include "engine/KTextFace.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGraphicGL.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformWindow.h"
#include "platform/TextConversion.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Extension names listed here count as absent in probeExtensions even when the driver reports
// them. The list is matched with listsExtension, so it is a space-separated list like
// GL_EXTENSIONS, and it is read afresh at each probe.
std::string MissingGLExtensions;

// Window class name of the hidden acceleration-test window, so that it does not use the game
// window's class name.
constexpr char kAccelerationTestClass[] = "__ziror_opengl_acceltest_class_";
// A window that is not shown yet when it is created or switched waits this long at most
// for the focus.
constexpr int kFocusWaitLimitMs = 1000;

const char* supported(bool flag) { return flag ? "supported" : "NOT supported"; }

// Accepts a match only when it is a whole space-separated token. For example, in "GL_A_ext_more
// GL_B", searching "GL_A_ext" is found at 0, but the next character is '_', not a space or the
// end. The search then resumes at at + 1 and fails.
bool listsExtension(const std::string& list, const char* name) {
  size_t length = std::strlen(name);
  for (size_t at = list.find(name); at != std::string::npos; at = list.find(name, at + 1)) {
    bool startOk = at == 0 || list[at - 1] == ' ';
    bool endOk = at + length == list.size() || list[at + length] == ' ';
    if (startOk && endOk) return true;
  }
  return false;
}

// Stores the looked-up address, cast to the entry's own function-pointer type, and reports whether
// it was non-null. The entry is overwritten either way.
template <class F>
bool resolve(F& entry, const char* name) {
  entry = reinterpret_cast<F>(platform::glProcAddress(name));
  return entry != nullptr;
}

// glGetString can return null, and an empty string is returned in its place. Version parsing and
// extension searches then see nothing instead of dereferencing null.
std::string glString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}


// The OpenGL factory: each call returns a newly allocated window, picture or batch of this
// backend's classes.
class OpenGLBackend : public KRendererBackend {
 public:
  KWindow* makeWindow(bool depthBuffer) override { return new KWindowGL(depthBuffer); }
  KGraphic* makeGraphic() override { return new KGraphicGL; }
  KBatch* makeBatch() override { return new KBatchGL; }
};

}  // namespace

// A function-local static, so a single backend exists and it is built on the first call.
KRendererBackend& openGLBackend() {
  static OpenGLBackend backend;
  return backend;
}

void setMissingGLExtensions(const std::string& names) { MissingGLExtensions = names; }

// ---- Construction and the driver's queries ----

KWindowGL::KWindowGL(bool depthBuffer) : depthBuffer(depthBuffer) {}

// The hooks are cleared first so that no message or event callback reaches this window during
// teardown. Only a real game window with a live handle frees the shared text batch, input, and
// every live batch's and picture's GPU buffers. That happens before cleanup releases the context
// those objects were made in, whereas the hidden test window leaves them alone.
KWindowGL::~KWindowGL() {
  messageHook = nullptr;
  eventCallback = nullptr;
  if (!accelerationTest && window) {
    releaseCursorClip();
    delete SharedTextBatch;
    SharedTextBatch = nullptr;
    closeInput();
    for (KBatch* batch = KBatch::liveInstances.first; batch;
         batch = KObjectList<KBatch>::after(batch))
      batch->freeBuffer();
    for (KGraphic* picture = KGraphic::liveInstances.first; picture;
         picture = KObjectList<KGraphic>::after(picture))
      picture->freePicture();
  }
  // Global pointers to this window are dropped before cleanup destroys the platform window.
  if (ActiveWindow == this) ActiveWindow = nullptr;
  if (currentGLWindow() == this) setCurrentGLWindow(nullptr);
  cleanup();
}

// Copies at most length - 1 bytes and always ends with a terminator; for example, with length 4
// the name "abcdefg" becomes "abc". A null buffer or a non-positive length writes nothing.
void KWindowGL::getAdapterName(char* buffer, int length) {
  if (!buffer || length <= 0) return;
  size_t count = std::min(adapterName.size(), size_t(length - 1));
  std::memcpy(buffer, adapterName.data(), count);
  buffer[count] = '\0';
}

// Both outputs get the same single maximum side that the driver reports. Null pointers are skipped
// and the call always succeeds.
bool KWindowGL::getMaxTextureSize(int* width, int* height) {
  if (width) *width = gl.caps.maxTextureSize;
  if (height) *height = gl.caps.maxTextureSize;
  return true;
}

// The answer is cached after the first test. The test window lives in its own scope, so its
// destructor destroys it and its context before the result is marked as tested. That is why the
// game window's context must be made current again afterwards.
bool KWindowGL::isHardwareAccelerated() {
  if (accelerationTested) return hardwareAccelerated;
  {
    KWindowGL test(false);
    // accelerationTest must be set before createGameWindow: it selects the test class name and the
    // hidden window spec, suppresses logging and skips drawing setup and input.
    test.accelerationTest = true;
    test.createGameWindow(800, 600, -1, true, "_dravlin_opengl_acceleration", 0);
    hardwareAccelerated = test.hardwareAccelerated;
  }
  accelerationTested = true;
  if (window) platform::makeContextCurrent(window);
  return hardwareAccelerated;
}

// ---- Creation ----

void KWindowGL::fallBackToWindowed() {
  if (!accelerationTest)
    engineLog("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
  fullScreen = false;
  applyLayout(computeAspectLayout(gameWidth, gameHeight, 0, 0, false, false, nullptr));
  platform::setClientSize(window, gameWidth, gameHeight);
}

// Logs (except for the test window), destroys whatever was made, and returns false, so creation
// steps can end with return failCreation(...).
bool KWindowGL::failCreation(const char* message) {
  if (!accelerationTest) engineLog("%s", message);
  cleanup();
  return false;
}

// Fullscreen opens at the display size, and windowed opens at the layout's actualWidth by
// actualHeight. The test window is created hidden with no window object for the window procedure,
// and only a real window is shown and focused.
bool KWindowGL::openWindow(bool windowed, const char* titleText) {
  const bool log = !accelerationTest;
  platform::WindowSpec spec;
  spec.className = className;
  spec.title = title = widenWindowTitle(titleText);
  spec.width = fullScreen ? displayWidth : actualWidth;
  spec.height = fullScreen ? displayHeight : actualHeight;
  spec.colourBits = depth;
  spec.depthBuffer = depthBuffer;
  spec.hidden = accelerationTest;
  KWindowBase* self = accelerationTest ? nullptr : this;
  window = platform::createWindow(spec, &KWindowBase::windowProc, self);
  if (!window) return false;
  if (fullScreen) {
    if (platform::enterFullScreen(window, displayWidth, displayHeight, depth)) {
      if (log)
        engineLog("OpenGL: switched to fullscreen mode, %dx%dx%d", displayWidth, displayHeight,
                  depth);
    } else {
      fallBackToWindowed();
    }
  }
  if (!accelerationTest) {
    platform::showWindow(window);
    platform::focusWindow(window);
  }
  return true;
}

// cleanup runs first, so calling this again destroys the previous window and its context before
// making a new one. bits of -1 means the current display mode's colour depth, and the last
// argument is ignored.
bool KWindowGL::createGameWindow(int width, int height, int bits, bool windowed,
                                 const char* titleText, int) {
  const bool log = !accelerationTest;
  className =
      accelerationTest ? kAccelerationTestClass : platform::wideToUtf8(getWindowClassName());
  cleanup();
  if (log)
    engineLog("OpenGL: creating %dx%d game window (%s mode)", width, height,
              windowed ? "windowed" : "fullscreen");
  if (width <= 0 || height <= 0) return failCreation("OpenGL: CreateWindowEx ERROR");

  gameWidth = width;
  gameHeight = height;
  fullScreen = !windowed;
  returnToFullScreen = false;
  skipNextWait = false;
  platform::DisplayMode desktop = platform::desktopDisplayMode();
  applyLayout(computeAspectLayout(width, height, desktop.width, desktop.height, fullScreen,
                                  aspectCorrection, log ? "OpenGL" : nullptr));
  platform::DisplayMode mode = platform::currentDisplayMode();
  depth = bits == -1 ? mode.bits : bits;
  refreshRate = mode.refreshRate;

  // The context must be current before any GL call, since setUpDrawing and probeDriver both issue
  // them.
  if (!openWindow(windowed, titleText)) return failCreation("OpenGL: CreateWindowEx ERROR");
  if (!platform::makeContextCurrent(window)) return failCreation("OpenGL: wglMakeCurrent ERROR");

  // The test window skips drawing setup but still probes the driver, and that probe is where it
  // sets hardwareAccelerated.
  if (!accelerationTest) setUpDrawing();
  probeDriver();

  releaseCursorClip();
  if (!accelerationTest && fullScreen) mapMouseForFullScreen();
  viewWidth = gameWidth;
  viewHeight = gameHeight;
  renderingToTarget = false;
  // Only a real window becomes the current screen and runs the requirement checks. A failed check
  // destroys the window and fails the whole creation.
  if (!accelerationTest) {
    startScreen();
    if (!checkRequirements()) {
      cleanup();
      return false;
    }
    applySwapInterval();
  }
  resetFrameTiming();
  // Handles the messages that window creation queued before the first frame is drawn.
  processEvents();
  return true;
}

// A new screen: this window becomes the one drawn into, with fresh state and input.
void KWindowGL::startScreen() {
  // The window becomes the current GL window before gl.reset, input and the mouse transform are
  // set up. The gameHeight passed to gl.reset is the same value drawBars and leaveRenderTarget
  // restore as the flip height.
  setCurrentGLWindow(this);
  gl.reset(float(gameHeight));
  initInput(this);
  applyMouseTransform();
  ActiveWindow = this;
}

// The projection maps game coordinates, with the origin at the bottom left, onto the letterboxed
// drawn area. Clearing twice with a present in between blackens both front and back buffers,
// because each present swaps them.
void KWindowGL::setUpDrawing() {
  glShadeModel(GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, gameWidth, 0, gameHeight, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  setViewportToDrawnArea();
  // Both buffers start black.
  glClearColor(0, 0, 0, 1);
  for (int i = 0; i < 2; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    presentShownFrame();
  }
  engineLog("OpenGL: game window successfully created, actual size is %dx%d", actualWidth,
            actualHeight);
}

// The version is read as a leading number, so "2.1.2 text" gives 2.1; text with no leading number
// falls back to 1.0. The renderer name kept for getAdapterName is cut to 255 characters.
void KWindowGL::probeDriver() {
  const bool log = !accelerationTest;
  std::string versionText = glString(GL_VERSION);
  char* end = nullptr;
  double version = std::strtod(versionText.c_str(), &end);
  if (end == versionText.c_str()) version = 1.0;
  std::string vendor = glString(GL_VENDOR);
  std::string renderer = glString(GL_RENDERER);
  if (log) {
    engineLog("OpenGL: system supports version %g", version);
    engineLog("OpenGL: display adapter is '%s' '%s'", vendor.c_str(), renderer.c_str());
  }
  adapterName = renderer.substr(0, 255);

  hardwareAccelerated = true;
  // Only a renderer name containing "gdi generic" marks the driver as not accelerated. The vendor
  // check below only logs and leaves hardwareAccelerated true.
  if (platform::asciiLowerCase(renderer).find("gdi generic") != std::string::npos) {
    if (log) engineLog("OpenGL: driver seems to do software rendering");
    hardwareAccelerated = false;
  } else if (platform::asciiLowerCase(vendor).find("microsoft corporation") != std::string::npos) {
    if (log) engineLog("OpenGL: driver seems to do software rendering");
  }

  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  KGLCapabilities caps;
  // A driver that reports 0 or leaves the query unanswered gets 1024 as the texture limit, so
  // maxTextureSize is never below 1.
  caps.maxTextureSize = size > 0 ? size : 1024;
  if (log)
    engineLog("OpenGL: display adapter supports %dx%d textures", caps.maxTextureSize,
              caps.maxTextureSize);

  // glExtensions must be filled before probeExtensions, because its has lambda searches it. The
  // caps and entry points are built in locals and only stored into gl once probing is done.
  glExtensions = glString(GL_EXTENSIONS);
  KGLEntryPoints entry;
  probeExtensions(version, caps, entry);
  gl.caps = caps;
  gl.entry = entry;
  if (log) logCapabilities();
}

void KWindowGL::probeExtensions(double version, KGLCapabilities& caps, KGLEntryPoints& entry) {
  auto has = [&](const char* name) {
    return listsExtension(glExtensions, name) && !listsExtension(MissingGLExtensions, name);
  };
  // has() requires a name to be in the driver's list and not in MissingGLExtensions. Any one of
  // the three rectangle-texture extensions counts as support for non-square textures.
  caps.nonSquareTextures = has("GL_NV_texture_rectangle") || has("GL_EXT_texture_rectangle") ||
                           has("GL_ARB_texture_rectangle");
  caps.textureSwizzle = has("GL_ARB_texture_swizzle") || has("GL_EXT_texture_swizzle");
  // Swap control is detected by actually setting the interval now: 1 when maxFrameRate is 0 or
  // more, otherwise 0.
  caps.swapControl = platform::setSwapInterval(maxFrameRate >= 0 ? 1 : 0);
  caps.multitexture = has("GL_ARB_multitexture") &&
                      resolve(entry.multiTexCoord2f, "glMultiTexCoord2fARB") &&
                      resolve(entry.activeTexture, "glActiveTextureARB") &&
                      resolve(entry.clientActiveTexture, "glClientActiveTextureARB");
  // Clamp-to-edge support has three levels: 2 for GL 1.2 or later or the EXT extension, 1 when
  // only the SGIS one is present, and 0 for none. For example, version 1.1 with only SGIS gives 1.
  caps.clampToEdge = version >= 1.2 || has("GL_EXT_texture_edge_clamp") ? 2
                     : has("GL_SGIS_texture_edge_clamp")                ? 1
                                                                        : 0;
  caps.vertexBuffers = has("GL_ARB_vertex_buffer_object") &&
                       resolve(entry.genBuffers, "glGenBuffersARB") &&
                       resolve(entry.bindBuffer, "glBindBufferARB") &&
                       resolve(entry.bufferData, "glBufferDataARB") &&
                       resolve(entry.deleteBuffers, "glDeleteBuffersARB");
  // The && chain stops at the first failure, which can leave some entries resolved. Clearing all
  // four means callers see either the full set or none.
  if (!caps.vertexBuffers) {
    entry.genBuffers = nullptr;
    entry.bindBuffer = nullptr;
    entry.bufferData = nullptr;
    entry.deleteBuffers = nullptr;
  }
  // The five program entry points are looked up only to test that they exist. Each lookup
  // overwrites the same local, and none is kept.
  void (*program)() = nullptr;
  caps.pixelShaders =
      has("GL_ARB_shading_language_100") && has("GL_ARB_shader_objects") &&
      resolve(program, "glProgramStringARB") && resolve(program, "glBindProgramARB") &&
      resolve(program, "glGenProgramsARB") && resolve(program, "glDeleteProgramsARB") &&
      resolve(program, "glProgramLocalParameter4fARB");
  // Render targets are framebuffer objects drawn in the window's own context.
  caps.renderTargets = (version >= 3.0 || has("GL_ARB_framebuffer_object")) &&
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
  // Render targets do not need glBlitFramebuffer: it is kept only when targets are supported and
  // the function resolves, and is null otherwise.
  if (!caps.renderTargets || !resolve(entry.blitFramebuffer, "glBlitFramebuffer"))
    entry.blitFramebuffer = nullptr;
  if (!has("GL_ARB_clear_texture") || !resolve(entry.clearTexSubImage, "glClearTexSubImage"))
    entry.clearTexSubImage = nullptr;
}

void KWindowGL::logCapabilities() {
  const KGLCapabilities& caps = gl.caps;
  engineLog("OpenGL: non-square textures are %s", supported(caps.nonSquareTextures));
  engineLog("OpenGL: wait for vertical blank is %s", supported(caps.swapControl));
  engineLog("OpenGL: multitexturing is %s", supported(caps.multitexture));
  engineLog("OpenGL: clamp to edge is %s", supported(caps.clampToEdge != 0));
  engineLog("OpenGL: render targets are %s", supported(caps.renderTargets));
  engineLog("OpenGL: VBOs are %s", supported(caps.vertexBuffers));
  engineLog("OpenGL: pixel shaders are %s", supported(caps.pixelShaders));
  // When pixel shaders are reported, fragment programs are switched off, so drawing starts with
  // none enabled.
  if (caps.pixelShaders) glDisable(GL_FRAGMENT_PROGRAM_ARB);
}

bool KWindowGL::checkRequirements() {
  // The >= 1 test always holds after probeDriver, so only the size is compared. For example, a
  // minTextureSize of 2048 against a 1024 limit fails creation.
  if (gl.caps.maxTextureSize >= 1 && gl.caps.maxTextureSize < minTextureSize) {
    engineLog("OpenGL: minimum requirement of %dx%d textures not met, ERROR", minTextureSize,
              minTextureSize);
    return false;
  }
  if (!requireRenderTargets) return true;
  // Render target support is proven by building a real 256 by 256 target with alpha and no depth
  // buffer, then deleting it at once.
  KGraphic* picture = createKGraphic();
  bool made = picture && picture->makeRenderTarget(256, 256, 0, true, false);
  delete picture;
  if (made) return true;
  engineLog("OpenGL: render target test failed");
  engineLog("OpenGL: GL extensions: %s", glExtensions.c_str());
  engineLog("OpenGL: minimum requirement of render targets support not met, ERROR");
  return false;
}

void KWindowGL::applySwapInterval() {
  if (gl.caps.swapControl) platform::setSwapInterval(maxFrameRate >= 0 ? 1 : 0);
}

void KWindowGL::cleanup() {
  // Does nothing without a window, so repeated calls after teardown have no effect. The context is
  // released before leaving fullscreen and destroying the window.
  if (!window) return;
  releaseCursorClip();
  platform::releaseContext();
  if (fullScreen) {
    platform::leaveFullScreen(window);
    if (!accelerationTest) engineLog("OpenGL: switched back to windowed mode");
  }
  platform::destroyWindow(window);
  window = nullptr;
  if (!accelerationTest) engineLog("OpenGL: cleaned up");
}

// ---- Display modes ----

void KWindowGL::setViewportToDrawnArea() {
  // The viewport covers only the drawn area, offset by the letterbox margins.
  glViewport(offsetX, offsetY, actualWidth, actualHeight);
}

void KWindowGL::restoreDrawnAreaScissor() {
  // Keeps drawing inside the drawn area; with aspect correction on, this takes the place of
  // disabling the scissor.
  glScissor(offsetX, offsetY, actualWidth, actualHeight);
  glEnable(GL_SCISSOR_TEST);
}

// Asking for the current mode succeeds at once, and without a window the call fails. The mouse
// position is read first and put back after startScreen, which sets up input and the mouse
// transform again. A failed switch to fullscreen falls back to windowed and returns false, but all
// the restart steps below still run.
bool KWindowGL::toggleFullScreen(bool toFullScreen) {
  if (toFullScreen == fullScreen) return true;
  if (!window) return false;
  int mouseX = getMouseX();
  int mouseY = getMouseY();
  releaseCursorClip();
  bool result = true;
  if (toFullScreen) {
    fullScreen = true;
    platform::DisplayMode desktop = platform::desktopDisplayMode();
    applyLayout(computeAspectLayout(gameWidth, gameHeight, desktop.width, desktop.height, true,
                                    aspectCorrection, "OpenGL"));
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
      result = false;
    }
  } else {
    engineLog("OpenGL: toggling to windowed mode");
    platform::leaveFullScreen(window);
    fullScreen = false;
    applyLayout(computeAspectLayout(gameWidth, gameHeight, 0, 0, false, false, nullptr));
    depth = platform::currentDisplayMode().bits;
    platform::setClientSize(window, gameWidth, gameHeight);
    platform::showWindow(window);
    platform::focusWindow(window);
    setViewportToDrawnArea();
  }
  viewWidth = gameWidth;
  viewHeight = gameHeight;
  renderingToTarget = false;
  startScreen();
  setMousePosition(mouseX, mouseY);
  // The scissor is off for the clears so the whole surface, bars included, turns black. Clear,
  // present, clear blackens both buffers, and the drawn-area scissor is restored afterwards when
  // aspect correction is on.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  presentShownFrame();
  glClear(GL_COLOR_BUFFER_BIT);
  if (aspectCorrected) restoreDrawnAreaScissor();
  // When the cursor had left the window and the game hides its cursor, the system cursor is hidden
  // again now that the window is rebuilt.
  if (cursorOutside) {
    if (isMouseCursorHidden()) setSystemCursorVisible(false);
    cursorOutside = false;
  }
  applySwapInterval();
  resetFrameTiming();
  processEvents();
  return result;
}

// ---- Frames ----

void KWindowGL::setMaxFrameRate(int fps) {
  maxFrameRate = fps;
  applySwapInterval();
}

// Passes -1 as the focus wait limit, where presentShownFrame passes kFocusWaitLimitMs.
void KWindowGL::flipBackBuffer(bool waitWhileInactive) { presentFrame(waitWhileInactive, -1); }

// A window that shows already is drawn into without waiting for the focus, which a virtual
// display or a tiling desktop may never hand out.
void KWindowGL::presentShownFrame() {
  // Waits for focus only when the window is not shown, and then for at most kFocusWaitLimitMs,
  // which is 1000 ms.
  presentFrame(!platform::windowIsShown(window), kFocusWaitLimitMs);
}

// The order matters: targets are closed and the world view is reset before the cursor overlay,
// bars and fade are drawn, and all of these come before the swap. The fade is black with alpha 1 -
// brightness, so a brightness of 0.75 draws it at 0.25, one unit past each edge. Frame pacing runs
// even without a window, and a pending return to fullscreen happens only after the frame.
void KWindowGL::presentFrame(bool waitInactive, int focusWaitLimitMs) {
  if (window) {
    // The cursor, the bars and the fade belong on the screen, not in a target left open.
    gl.endRenderTargets();
    if (fullScreen) mapMouseForFullScreen();
    if (clipEnabled) setClipRect(false, 0, 0, 0, 0);
    if (softwareCursor && !cursorOutside && currentGLWindow() == this && hasFocus())
      drawSoftwareCursor();
    resetWorldView();
    drawBars();
    if (brightness < 1)
      gl.fillRect(-1, -1, float(gameWidth + 1), float(gameHeight + 1), 0, 0, 0, 1 - brightness);
    platform::swapBuffers(window);
    gl.endFrame();
    processEvents();
    if (waitInactive) waitWhileInactive(focusWaitLimitMs);
  }
  paceFrame(maxFrameRate);
  if (returnToFullScreen) {
    returnToFullScreen = false;
    toggleFullScreen(true);
  }
}

// Seams are drawn in game coordinates first. The margins lie outside the game's viewport, so they
// get a display-wide viewport and projection, and the flip height is switched to displayHeight
// while they are drawn and then set back to gameHeight. With no margins the game viewport is left
// untouched.
void KWindowGL::drawBars() {
  if (!aspectCorrected) return;
  KLetterbox bars = letterbox();
  for (const KBarRect& seam : bars.seams)
    gl.fillRect(seam.x1, seam.y1, seam.x2, seam.y2, 0, 0, 0, 1);
  if (bars.marginCount == 0) return;
  // The margins lie outside the game's viewport: they are drawn over the whole display.
  glViewport(0, 0, displayWidth, displayHeight);
  glDisable(GL_SCISSOR_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, displayWidth, 0, displayHeight, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gl.targetFlipHeight = float(displayHeight);
  for (int i = 0; i < bars.marginCount; ++i) {
    const KBarRect& margin = bars.margins[i];
    gl.fillRect(margin.x1, margin.y1, margin.x2, margin.y2, 0, 0, 0, 1);
  }
  setViewportToDrawnArea();
  restoreDrawnAreaScissor();
  resetWorldView();
  gl.targetFlipHeight = float(gameHeight);
}

// ---- Views, clipping and 3D ----

bool KWindowGL::screenPixelOrigin(int* x, int* y) const {
  if (renderingToTarget || actualWidth != gameWidth || actualHeight != gameHeight ||
      viewWidth != gameWidth || viewHeight != gameHeight)
    return false;
  *x = offsetX;
  *y = offsetY;
  return true;
}

// Drawing is limited to the texture size, and the scissor and clip are dropped. setWorldView
// clears with clearColour, so it is zeroed only for that call and then restored. Because
// renderingToTarget is already true, setWorldView builds the target's top-down projection.
void KWindowGL::enterRenderTarget(int textureWidth, int textureHeight, bool clear) {
  viewWidth = textureWidth;
  viewHeight = textureHeight;
  renderingToTarget = true;
  glViewport(0, 0, viewWidth, viewHeight);
  glDisable(GL_SCISSOR_TEST);
  clipEnabled = false;
  // A target is cleared to transparent black, whatever the screen's clear colour.
  float saved[4];
  std::copy(clearColour, clearColour + 4, saved);
  std::fill(clearColour, clearColour + 4, 0.0f);
  setWorldView(0, 0, 0, 1, clear);
  std::copy(saved, saved + 4, clearColour);
  gl.resetForTarget(0);
}

void KWindowGL::leaveRenderTarget() {
  // The flip height returns to gameHeight, the value startScreen passed to gl.reset, before the
  // screen viewport, scissor and world view are restored.
  gl.resetForTarget(float(gameHeight));
  viewWidth = gameWidth;
  viewHeight = gameHeight;
  renderingToTarget = false;
  setViewportToDrawnArea();
  clipEnabled = false;
  if (aspectCorrected)
    restoreDrawnAreaScissor();
  else
    glDisable(GL_SCISSOR_TEST);
  resetWorldView();
}

// An open clip is closed first. Inside a target the projection runs top to bottom, while on screen
// it runs bottom to top. In both branches rotation and zoom pivot on the centre of the game or
// view area, halved in integers first, so a width of 801 pivots at 400.
void KWindowGL::setWorldView(float x, float y, float angle, float zoom, bool clear) {
  if (clipEnabled) setClipRect(false, 0, 0, 0, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (renderingToTarget)
    glOrtho(0, viewWidth, viewHeight, 0, -100, 100);
  else
    glOrtho(0, viewWidth, 0, viewHeight, -100, 100);
  if (clear) {
    // A target clear is reported to gl, and the depth buffer is cleared only when this window was
    // created with one.
    if (renderingToTarget) gl.targetCleared();
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | (depthBuffer ? GL_DEPTH_BUFFER_BIT : 0));
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (renderingToTarget) {
    float halfWidth = float(gameWidth / 2), halfHeight = float(gameHeight / 2);
    glTranslatef(0, float(viewHeight - gameHeight), 0);
    glTranslatef(x, y, 0);
    glTranslatef(halfWidth, halfHeight, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    glTranslatef(-halfWidth, -halfHeight, 0);
    glTranslatef(0, float(gameHeight), 0);
  } else {
    float halfWidth = float(viewWidth / 2), halfHeight = float(viewHeight / 2);
    glTranslatef(x + halfWidth, y + halfHeight, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    glTranslatef(-halfWidth, -halfHeight, 0);
  }
}

// The matrix is applied between a shift up by the flip height and a shift back down. Inside a
// target an extra shift by viewHeight comes first. A null matrix leaves only those shifts.
void KWindowGL::setWorldMatrix(const KMatrix4* matrix) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (renderingToTarget) glTranslatef(0, float(viewHeight), 0);
  glTranslatef(0, gl.targetFlipHeight, 0);
  if (matrix) glMultMatrixf(matrix->m);
  glTranslatef(0, -gl.targetFlipHeight, 0);
}

// Disabling does nothing when no clip is open; otherwise it puts back the drawn-area scissor when
// aspect correction is on. Coordinates are clamped to the view and, on screen, scaled to the drawn
// area and flipped, since the scissor counts up from the bottom. For example, with a view of 800
// by 600, a drawn area of 1600 by 1200 and no offset, y from 100 to 200 gives a scissor from 800
// to 1000. An inverted rectangle gives a zero size.
void KWindowGL::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
  if (!enable) {
    if (!clipEnabled) return;
    if (aspectCorrected)
      restoreDrawnAreaScissor();
    else
      glDisable(GL_SCISSOR_TEST);
    clipEnabled = false;
    return;
  }
  auto limit = [](float value, int most) {
    return int(std::min(std::max(value, 0.0f), float(most)));
  };
  int left = limit(x1, viewWidth), right = limit(x2, viewWidth);
  int top = limit(y1, viewHeight), bottom = limit(y2, viewHeight);
  if (renderingToTarget) {
    glScissor(left, top, std::max(0, right - left), std::max(0, bottom - top));
  } else {
    int screenLeft = offsetX + left * actualWidth / viewWidth;
    int screenRight = offsetX + right * actualWidth / viewWidth;
    int screenBottom = offsetY + actualHeight - bottom * actualHeight / viewHeight;
    int screenTop = offsetY + actualHeight - top * actualHeight / viewHeight;
    glScissor(screenLeft, screenBottom, std::max(0, screenRight - screenLeft),
              std::max(0, screenTop - screenBottom));
  }
  glEnable(GL_SCISSOR_TEST);
  clipEnabled = true;
}

// cullMode 0 turns culling off. 1 culls back faces with clockwise fronts, and any other value
// culls them with counter-clockwise fronts. The scissor is switched off for 3D drawing.
void KWindowGL::begin3D(bool clearDepth, bool writeDepth, int cullMode) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(writeDepth ? GL_TRUE : GL_FALSE);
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
  glDisable(GL_SCISSOR_TEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// Kinds 0 and 1 store the projection or view and load projection times view into GL's projection
// matrix. That leaves the modelview free for kind 2, the world matrix. A null matrix or any other
// kind is ignored.
void KWindowGL::set3DMatrix(int kind, const KMatrix4* matrix) {
  if (!matrix) return;
  switch (kind) {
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

// Type 1 is directional, using direction with w = 0; every other type is positional, using
// position with w = 1. The modelview is set to identity around glLightfv because GL transforms the
// light position by the current modelview, so the values take effect as given. The front material
// is set to white, so the light's diffuse colour shows unchanged.
void KWindowGL::setLight(int index, const KLight* light) {
  GLenum name = GL_LIGHT0 + GLenum(index);
  if (!light) {
    glDisable(name);
    return;
  }
  const GLfloat none[4] = {0, 0, 0, 1};
  const GLfloat full[4] = {1, 1, 1, 1};
  GLfloat position[4];
  const float* source = light->type == 1 ? light->direction : light->position;
  std::copy(source, source + 3, position);
  position[3] = light->type == 1 ? 0.0f : 1.0f;
  glMatrixMode(GL_MODELVIEW);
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
  glMaterialfv(GL_FRONT, GL_AMBIENT, full);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, full);
  glEnable(name);
  glEnable(GL_LIGHTING);
}

void KWindowGL::setMaterial(float r, float g, float b, float a) {
  const GLfloat colour[4] = {r, g, b, a};
  glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
}

// Undoes the 3D state, including depth writes and culling, and sets the ambient light to zero.
void KWindowGL::end3D() {
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  setAmbientLight(0, 0, 0, 0);
}

// ---- Screenshots ----

std::vector<uint32_t> KWindowGL::readDrawnArea() {
  size_t width = size_t(std::max(actualWidth, 0)), height = size_t(std::max(actualHeight, 0));
  std::vector<uint8_t> rgb(width * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(offsetX, offsetY, GLsizei(width), GLsizei(height), GL_RGB, GL_UNSIGNED_BYTE,
               rgb.data());
  std::vector<uint32_t> pixels(width * height);
  // OpenGL's first row is the bottom one.
  for (size_t row = 0; row < height; ++row) {
    const uint8_t* from = &rgb[(height - 1 - row) * width * 3];
    uint32_t* to = &pixels[row * width];
    for (size_t x = 0; x < width; ++x, from += 3)
      to[x] = uint32_t(from[0]) | uint32_t(from[1]) << 8 | uint32_t(from[2]) << 16 | 0xFF000000u;
  }
  return pixels;
}

// The drawn area is read at its actual size, then resampled, where a width or height of 0 means
// the game's size. The format is passed unchanged to writePicture.
bool KWindowGL::saveBackBuffer(const char* path, int format, int width, int height) {
  if (!window || !path) return false;
  std::vector<uint32_t> read = readDrawnArea();
  auto* pixels = new uint32_t[read.size()];
  std::copy(read.begin(), read.end(), pixels);
  KPixelBuffer picture;
  picture.set(actualWidth, actualHeight, false, pixels);
  picture.resample(width ? width : gameWidth, height ? height : gameHeight);
  return writePicture("OpenGL", path, format, picture);
}
