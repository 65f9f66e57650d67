/*
 * Provides the window behaviour that every drawing back end shares: the full-screen aspect layout
 * and its black bars, cursor clipping and mouse mapping, frame pacing with a running mean frame
 * time, and the window procedure. computeAspectLayout produces a KAspectLayout that applyLayout
 * copies into the window's fields. letterbox, mapMouseForFullScreen and applyMouseTransform read
 * those same fields, so a layout must be applied before they are used. Each message passes
 * windowProc, handleMessage, translateMessage and deliverEvent, reaches the event callback, then
 * gets default handling unless the callback consumed it. paceFrame and waitWhileInactive share
 * lastFrameTime, and waiting resets it so background time is never measured as a frame.
 */
#include "engine/KWindowBase.h"

#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KSystem.h"
#include "engine/KTouch.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformInput.h"
#include "platform/TextConversion.h"
#include "platform/PlatformWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame time reported before any frame has been measured: 1000/60 ms, one frame at 60 Hz.
constexpr double kDefaultFrameTime = 16.666666666666668;
// Upper bound in milliseconds on one recorded frame delta, so a single long stall cannot swamp the
// eight-frame mean.
constexpr int kMaxFrameDelta = 2000;

}  // namespace

// ---- Aspect correction ----

KAspectLayout computeAspectLayout(int gameWidth, int gameHeight, int screenWidth, int screenHeight,
                                  bool fullScreen, bool allowCorrection, const char* logPrefix) {
  // Every exit before the scaled branches returns the game size for both the drawn area and the
  // display, unscaled and at offset zero.
  KAspectLayout layout;
  layout.actualWidth = layout.displayWidth = gameWidth;
  layout.actualHeight = layout.displayHeight = gameHeight;
  if (!fullScreen) return layout;
  const char* prefix = logPrefix;
  if (!allowCorrection) {
    if (prefix) engineLog("%s: actual game window: %d x %d", prefix, gameWidth, gameHeight);
    return layout;
  }
  // Worked widescreen case: an 800x600 game on 1920x1080 gives ratios 1.333 and 1.778, so scale =
  // 1080/600 = 1.8, actualWidth = 1440, actualHeight = 1080 and offsetX = (1920-1440)/2 = 240
  // pixels of bar on each side.
  float gameRatio = float(gameWidth) / float(gameHeight);
  float screenRatio = float(screenWidth) / float(screenHeight);
  // Screens wider than the game are pillarboxed only below ratio 2. From 2 up, this branch is
  // skipped, and since such a screen is not narrower than the game it ends in the uncorrected else
  // case.
  if (gameRatio <= screenRatio && screenRatio < 2) {
    if (prefix)
      engineLog("%s: desktop dimensions are %dx%d: widescreen", prefix, screenWidth, screenHeight);
    layout.widescreen = true;
    layout.scale = float(screenHeight) / float(gameHeight);
    layout.actualWidth = int(std::floor(layout.scale * float(gameWidth)));
    layout.actualHeight = int(std::floor(float(gameHeight) * layout.scale));
    layout.offsetX = (screenWidth - layout.actualWidth) / 2;
  } else if (screenRatio < gameRatio - 0.01f && screenRatio > 1) {
    if (prefix)
      engineLog("%s: desktop dimensions are %dx%d: narrow", prefix, screenWidth, screenHeight);
    layout.scale = float(screenWidth) / float(gameWidth);
    layout.actualWidth = int(std::floor(float(gameWidth) * layout.scale));
    layout.actualHeight = int(std::floor(layout.scale * float(gameHeight)));
    layout.offsetY = (screenHeight - layout.actualHeight) / 2;
  } else {
    if (prefix)
      engineLog("%s: desktop dimensions are %dx%d: 4:3 screen", prefix, screenWidth, screenHeight);
    return layout;
  }
  // Only the two scaled branches reach this point. The display then covers the whole screen, while
  // actualWidth x actualHeight is the part drawn.
  layout.aspectCorrected = true;
  layout.displayWidth = screenWidth;
  layout.displayHeight = screenHeight;
  if (prefix)
    engineLog("%s: enabling 4:3 aspect correction, actual game window resized to %dx%d", prefix,
              layout.actualWidth, layout.actualHeight);
  return layout;
}

void KWindowBase::applyLayout(const KAspectLayout& layout) {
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

// The inverse of applyLayout, so a layout can be read back and reapplied field for field.
KAspectLayout KWindowBase::currentLayout() const {
  KAspectLayout layout;
  layout.scale = scale;
  layout.actualWidth = actualWidth;
  layout.actualHeight = actualHeight;
  layout.offsetX = offsetX;
  layout.offsetY = offsetY;
  layout.displayWidth = displayWidth;
  layout.displayHeight = displayHeight;
  layout.widescreen = widescreen;
  layout.aspectCorrected = aspectCorrected;
  return layout;
}

bool KWindowBase::writePicture(const char* logPrefix, const char* path, int format,
                               KPixelBuffer& picture) {
  unsigned char* data = nullptr;
  long size = 0;
  // Encoding also counts as failed when it reports success but yields no bytes, and any buffer it
  // did return is freed here.
  if (!encodePixelBuffer(format, picture, &data, &size) || !data || size <= 0) {
    delete[] data;
    engineLog("%s: failed to encode image in format %d for saveBackBuffer", logPrefix, format);
    return false;
  }
  // The pixels are released only once the encoded copy exists, as the header's contract says.
  picture.releasePixels();
  // A screenshot that could not be written is a failure too.
  bool written = platform::replaceFile(path, data, size_t(size));
  delete[] data;
  return written;
}

// The seams lie in game units just past the right and bottom edges (w-0.5 to w+2 and h-0.5 to
// h+2), reaching one unit beyond the picture along the other axis.
KLetterbox KWindowBase::letterbox() const {
  KLetterbox bars;
  float w = float(gameWidth), h = float(gameHeight);
  bars.seams[0] = {w - 0.5f, -1, w + 2, h + 1};
  bars.seams[1] = {-1, h - 0.5f, w + 1, h + 2};
  // With no offset the picture fills the display, and marginCount stays 0.
  if (offsetX <= 0 && offsetY <= 0) return bars;
  float ox = float(offsetX), oy = float(offsetY);
  float aw = float(actualWidth), ah = float(actualHeight);
  // Margins are in display pixels. With offsetX 240 and a 1440x1080 drawn area, the left bar spans
  // -1..240 and the right bar 1680..1921, both -1..1081 vertically; the extra pixel of overlap
  // leaves no gap at the edges.
  bars.marginCount = 2;
  if (offsetX > 0) {
    bars.margins[0] = {-1, -1, ox, ah + 1};
    bars.margins[1] = {aw + ox, -1, aw + 2 * ox + 1, ah + 1};
  } else {
    bars.margins[0] = {-1, -1, aw + 1, oy};
    bars.margins[1] = {-1, ah + oy, aw + 1, ah + 2 * oy + 1};
  }
  return bars;
}

// ---- The mouse ----

void KWindowBase::applyMouseTransform() {
  // The scale maps display pixels back to game units, e.g. 600/1080 ≈ 0.556 in the widescreen
  // example. Without correction the transform is left as it is.
  if (aspectCorrected) setMouseTransform(offsetX, offsetY, float(gameHeight) / float(actualHeight));
}

void KWindowBase::releaseCursorClip() {
  if (window) platform::confineCursor(window, nullptr);
}

void KWindowBase::mapMouseForFullScreen() {
  // The position is read in game units before the transform changes, so the cursor can be put back
  // at the same game point.
  int mouseX = getMouseX();
  int mouseY = getMouseY();
  platform::CursorRect clip;
  bool changed;
  // The corrected mapping is skipped when the cursor is hidden and the picture is scaled up
  // (actualHeight >= gameHeight); that case falls to the 1:1 mapping below.
  if (aspectCorrected && !(isMouseCursorHidden() && actualHeight >= gameHeight)) {
    // The clip rectangle's right and bottom edges are inclusive, hence the -1.
    clip = {offsetX, offsetY, offsetX + actualWidth - 1, offsetY + actualHeight - 1};
    changed = setMouseTransform(offsetX, offsetY, float(gameHeight) / float(actualHeight));
  } else {
    // A hidden cursor over a scaled-up picture moves 1:1 over a game-sized area, while
    // the software cursor is drawn in the scaled picture.
    clip = {0, 0, gameWidth - 1, gameHeight - 1};
    changed = setMouseTransform(0, 0, 1);
  }
  platform::confineCursor(window, &clip);
  // The cursor is moved only when setMouseTransform reports a changed mapping; that keeps its game
  // position.
  if (changed) setMousePosition(mouseX, mouseY);
}

// A cursor over the frame (cursorOutside) and an unfocused window both count as outside.
bool KWindowBase::isMouseInWindow() { return !cursorOutside && hasFocus(); }

// ---- Simple queries ----

void KWindowBase::setMinimumRequirements(int minTexture, int, bool renderTargetsNeeded) {
  // The video-memory minimum, the unnamed parameter, is not stored.
  minTextureSize = minTexture;
  requireRenderTargets = renderTargetsNeeded;
}

int KWindowBase::getDesktopWidth() { return platform::desktopDisplayMode().width; }
int KWindowBase::getDesktopHeight() { return platform::desktopDisplayMode().height; }

int KWindowBase::getRefreshRate() {
  // In full screen this reports the rate recorded when the mode was entered. Windowed, it queries
  // the display on each call.
  return fullScreen ? refreshRate : platform::currentDisplayMode().refreshRate;
}

bool KWindowBase::canFitDesktop(int width, int height) {
  int usableWidth = 0, usableHeight = 0;
  platform::usableDesktopSize(&usableWidth, &usableHeight);
  return width <= usableWidth && height <= usableHeight;
}

std::string widenWindowTitle(const char* title) {
  std::string text = title ? title : "";
  // The title is cut to 255 bytes before widening, so the UTF-8 result can reach 510 bytes when
  // every byte is above 127.
  if (text.size() > 255) text.resize(255);
  return platform::latin1ToUtf8(text);
}

void KWindowBase::setTitle(const char* text) {
  // Without a window the title is neither set nor stored.
  if (!window) return;
  title = widenWindowTitle(text);
  platform::setWindowTitle(window, title);
}

bool KWindowBase::hasFocus() { return platform::windowHasFocus(window); }

void KWindowBase::minimize() {
  if (window) platform::minimizeWindow(window);
}

void KWindowBase::restore() {
  if (window) platform::restoreWindow(window);
}

void KWindowBase::setClearColor(float r, float g, float b, float a) {
  clearColour[0] = r;
  clearColour[1] = g;
  clearColour[2] = b;
  clearColour[3] = a;
}

void KWindowBase::setPixelShaderConstant(int index, const float* values) {
  if (pixelShader) pixelShader->setConstant(index, values);
}

void KWindowBase::suspendFullScreen() {
  // Windowed mode has nothing to suspend, and returnToFullScreen is left untouched.
  if (!fullScreen) return;
  toggleFullScreen(false);
  // Marks that full screen was left on purpose and should be re-entered later.
  returnToFullScreen = true;
}

// ---- Frames ----

void KWindowBase::resetFrameTiming() {
  // -1 tells paceFrame there is no previous frame, so it neither waits nor records a real delta.
  lastFrameTime = -1;
  meanFrameTime = 0;
  frameCount = 0;
}

double KWindowBase::getFrameTime() { return meanFrameTime > 0 ? meanFrameTime : kDefaultFrameTime; }

void KWindowBase::processEvents() {
  platform::Message message;
  while (window && platform::peekMessage(window, &message)) platform::dispatchMessage(message);
}

void KWindowBase::waitWhileInactive(int focusWaitLimitMs) {
  // Set on a windowed deactivation, so one more frame completes before blocking begins.
  if (skipNextWait) {
    skipNextWait = false;
    return;
  }
  // The loop ends on focus, on a quit request, when the window is gone, or once focusWaitLimitMs
  // has passed; a negative limit never ends it.
  int start = getMilliseconds();
  while (window && !quitRequested && !hasFocus()) {
    if (focusWaitLimitMs >= 0 && getMilliseconds() - start >= focusWaitLimitMs) break;
    platform::Message message;
    // Each wait lasts at most 100 ms, so the time limit and the loop conditions are checked again
    // regularly.
    if (platform::waitMessage(window, &message, 100)) {
      if (message.message == WM_QUIT) {
        // The quit message is posted again rather than dispatched, so the game's own loop still
        // finds it after this wait returns.
        platform::postMessage(window, WM_QUIT, message.wParam, message.lParam);
        break;
      }
      platform::dispatchMessage(message);
    }
    // Time spent in the background must not count as a frame, so timing restarts after each pass.
    resetFrameTiming();
  }
}

void KWindowBase::paceFrame(int frameCap) {
  int now = getMilliseconds();
  if (touchMode && eventCallback) flushTouchRelease(now - lastFrameTime, eventCallback);
  // Pacing at frameCap 60: the period is 16.67 ms and the first target is int(0 + 16.67) = 16. If
  // 16 ms pass, paceCarry becomes 0.67 and the next target is int(17.33) = 17. The carry keeps the
  // average at the cap despite whole-millisecond targets.
  if (frameCap > 0 && lastFrameTime != -1) {
    float period = 1000.0f / float(frameCap);
    int target = int(paceCarry + period);
    int elapsed;
    for (;;) {
      // Elapsed time counts as at least 1 ms, so a zero clock step still makes progress.
      elapsed = std::max(1, now - lastFrameTime);
      if (elapsed >= target) break;
      // One-millisecond sleeps poll the clock until the target is reached.
      platform::sleepClockMilliseconds(1);
      now = getMilliseconds();
    }
    paceCarry = paceCarry + period - float(elapsed);
  }
  // The first frame after a reset records 0. Later deltas are clamped to 0..kMaxFrameDelta, so a
  // clock that stepped back counts as 0.
  int delta = lastFrameTime == -1 ? 0 : std::clamp(now - lastFrameTime, 0, kMaxFrameDelta);
  lastFrameTime = now;
  // frameTimes is a sliding window of eight deltas, oldest first, with the newest in slot 7.
  std::copy(frameTimes + 1, frameTimes + 8, frameTimes);
  frameTimes[7] = delta;
  frameCount = std::min(frameCount + 1, 8);
  meanFrameTime = meanOfFrameTimes();
}

double KWindowBase::meanOfFrameTimes() const {
  double sum = 0;
  for (double time : frameTimes) sum += time;
  // When called from paceFrame, frameCount is already between 1 and 8.
  return sum / frameCount;
}

// ---- The window procedure ----

LRESULT KWindowBase::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<KWindowBase*>(platform::windowUserData(hwnd));
  // Messages sent while the window is being made (before its maker knows its handle) get
  // the default handling: the object has no window to answer for yet.
  if (!self || self->window != hwnd) return platform::defWindowProc(hwnd, message, wParam, lParam);
  return self->handleMessage(message, wParam, lParam);
}

void KWindowBase::onActivate(bool active) {
  // Losing focus always frees the cursor clip.
  if (!active) {
    releaseCursorClip();
    if (!fullScreen) {
      // Windowed, a hidden game cursor would leave no pointer over other windows, so the system
      // cursor is shown while the window is in the background.
      if (isMouseCursorHidden()) setSystemCursorVisible(true);
      skipNextWait = true;
    }
  } else if (fullScreen) {
    // Regaining focus in full screen restores the window and gives it the keyboard focus again.
    platform::restoreWindow(window);
    platform::focusWindow(window);
  } else if (isMouseCursorHidden()) {
    setSystemCursorVisible(false);
  }
}

void KWindowBase::translateMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                   KWindowEvent& event) {
  switch (message) {
    case WM_ACTIVATE: {
      // The low word of wParam holds the activation state, and any state other than inactive
      // counts as active.
      bool active = loWord(wParam) != WA_INACTIVE;
      event.type = active ? KEVENT_ACTIVATED : KEVENT_DEACTIVATED;
      onActivate(active);
      break;
    }
    case WM_CONTEXTMENU:
      event.type = KEVENT_CONTEXTMENU;
      break;
    case WM_KEYDOWN:
      event.type = KEVENT_KEYDOWN;
      event.virtualKey = int32_t(wParam);
      event.keyCode = engineKeyFromVirtualKey(int(wParam));
      // For key-down, bits 16–23 of lParam hold the hardware scan code.
      event.scanCode = uint8_t((lParam >> 16) & 0xFF);
      break;
    case WM_KEYUP:
      event.type = KEVENT_KEYUP;
      event.keyCode = engineKeyFromVirtualKey(int(wParam));
      event.virtualKey = int32_t(wParam);
      // Key-up takes its scan code from the low byte of wParam.
      event.scanCode = uint8_t(wParam & 0xFF);
      break;
    case WM_CHAR:
      // A byte-sized character is first sent alone as an early event, with the code in scanCode.
      // The callback's answer to that event is ignored.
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
  // Button messages come in groups of three (down, up, double click) starting at WM_LBUTTONDOWN,
  // so the group index gives 1 left, 2 right, 3 middle. WM_RBUTTONUP lies four past the start: 4/3
  // + 1 = 2.
  if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
    event.button = int32_t((message - WM_LBUTTONDOWN) / 3 + 1);
  event.message = message;
  // Every event, whatever its type, carries the current mouse position in game units.
  event.x = getMouseX();
  event.y = getMouseY();
  event.lParam = int32_t(lParam);
}

bool KWindowBase::deliverEvent(KWindowEvent& event) {
  // With no callback nothing can consume the message, so default handling goes on.
  if (!eventCallback) return true;
  // Touch mode may rewrite the event, possibly into a touch event, before it is handed over.
  if (touchMode) translateTouchEvent(&event, eventCallback);
  bool handed = false;
  if (event.type == KEVENT_TOUCH) {
    handed = true;
    // A false answer means the callback consumed the message: delivery stops and handleMessage
    // returns 0.
    if (!eventCallback(&event)) return false;
  } else if (event.type != KEVENT_NONE) {
    // A double click is a press first.
    if (event.type == KEVENT_DOUBLECLICK) {
      KWindowEvent press = event;
      press.type = KEVENT_MOUSEDOWN;
      if (!eventCallback(&press)) return false;
    }
    handed = true;
    if (!eventCallback(&event)) return false;
  }
  // Only events that reached the callback are replayed to touch handling.
  if (touchMode && handed) replayTouchEvent(&event, eventCallback);
  return true;
}

void KWindowBase::trackCursorCrossing(bool leaving) {
  // Crossings are tracked only in windowed mode, and only when the state actually changes.
  if (fullScreen || cursorOutside == leaving) return;
  // Leaving is always recorded. Coming back counts only while the window has focus, so an
  // unfocused window keeps cursorOutside set.
  if (leaving || hasFocus()) {
    if (isMouseCursorHidden()) setSystemCursorVisible(leaving);
    cursorOutside = leaving;
  }
}

LRESULT KWindowBase::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A hook that returns false keeps the message from becoming an event, but the handling below
  // still runs.
  if (!messageHook || messageHook(window, message, wParam, lParam)) {
    KWindowEvent event;
    translateMessage(message, wParam, lParam, event);
    if (!deliverEvent(event)) return 0;
  }
  switch (message) {
    case WM_CLOSE:
    case WM_DESTROY:
      // Returning 1 skips default handling, which would otherwise destroy the window on close. The
      // request is left in quitRequested for the game to read.
      requestQuit();
      return 1;
    case WM_NCMOUSEMOVE:
      // Non-client mouse movement means the cursor is over the frame or the title bar.
      trackCursorCrossing(true);
      break;
    case WM_SYSCOMMAND: {
      // The system uses the low four bits of a system command internally, so they are masked off
      // before comparing.
      WPARAM command = wParam & 0xFFF0;
      // Swallowing these commands keeps the screen saver and monitor power-off from starting.
      if (command == SC_SCREENSAVE || command == SC_MONITORPOWER) return 0;
      break;
    }
    case WM_MOUSEMOVE:
      trackCursorCrossing(false);
      break;
    default:
      break;
  }
  return platform::defWindowProc(window, message, wParam, lParam);
}
