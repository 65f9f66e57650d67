/*
 * Keeps the program's windows as Window records behind HWND handles, each pairing an SDL window,
 * an optional OpenGL context, a window procedure and a queue of translated messages. pumpEvents
 * drains SDL's events into the queues of the windows they name, then adds close requests for
 * termination signals and brings forward windows with a pending activation request. peekMessage
 * and waitMessage pump, then hand out the front of one window's queue, and dispatchMessage calls
 * that window's procedure. Calls that may wait on the display hold a DisplayWait so the
 * termination watchdog can see them. Calls given a handle first look it up in openWindows, so a
 * destroyed handle is ignored.
 */
#include "platform/PlatformWindow.h"

#include "platform/PlatformEvents.h"
#include "platform/PlatformInstance.h"
#include "platform/PlatformTermination.h"

#include <SDL.h>
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace platform {

// One open window; sdl is null only for a window made while video could not start and no OpenGL
// was asked for.
struct Window {
  SDL_Window* sdl = nullptr;
  SDL_GLContext context = nullptr;
  WindowProc proc = nullptr;
  void* userData = nullptr;
  // Compared with activation requests from a second copy of the program.
  std::string className;
  std::deque<Message> queue;
  // Set by an expose event in queueEvent; read and cleared by takeWindowExposure.
  bool exposed = false;
};

namespace {

std::vector<Window*> openWindows;  // main thread only
// When set, the display mode queries answer with it and never ask SDL; the mode it points to must
// outlive the override.
const DisplayMode* displayModeOverride = nullptr;

// Event types with no window, and ids that match no open window, give null, and queueEvent then
// drops the event.
Window* windowOfEvent(const SDL_Event& event) {
  uint32_t id = 0;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: id = event.key.windowID; break;
    case SDL_TEXTINPUT: id = event.text.windowID; break;
    case SDL_MOUSEMOTION: id = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
    case SDL_MOUSEWHEEL: id = event.wheel.windowID; break;
    case SDL_WINDOWEVENT: id = event.window.windowID; break;
    default: return nullptr;
  }
  for (Window* window : openWindows)
    if (window->sdl && SDL_GetWindowID(window->sdl) == id) return window;
  return nullptr;
}

// Appends whatever translateEvent produces for the event, in its order, behind the messages
// already waiting.
void queueTranslated(const SDL_Event& event, Window* window) {
  std::vector<Message> messages;
  translateEvent(event, window, messages);
  window->queue.insert(window->queue.end(), messages.begin(), messages.end());
}

void queueEvent(const SDL_Event& event) {
  // The quit of the whole program belongs to no window: every window hears it.
  if (event.type == SDL_QUIT) {
    // Every open window gets its own translation of the quit.
    for (Window* window : openWindows) queueTranslated(event, window);
    return;
  }
  Window* window = windowOfEvent(event);
  if (!window) return;
  // The exposure is kept as a flag as well, apart from the queued messages.
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
    window->exposed = true;
  queueTranslated(event, window);
}

// Each request to end the program reaches every window as a close request, as SDL's
// quit would.
void passOnTerminationRequests() {
  // Counts the requests already turned into close messages, so each pump adds only new ones: with
  // 3 arrived and 1 passed on, each window gets two WM_CLOSE.
  static unsigned passedOn = 0;
  const unsigned arrived = terminationRequests();
  // Without this reset, requests arriving after a clear would be skipped until the count climbed
  // past the old total.
  if (arrived < passedOn) passedOn = arrived;  // the requests were forgotten
  for (; passedOn < arrived; ++passedOn)
    for (Window* window : openWindows) window->queue.push_back({window, WM_CLOSE, 0, 0});
}

// A second copy of the program asks the running one to come forward.
void answerActivationRequests() {
  // Each window whose class has a request waiting is restored and given the focus.
  for (Window* window : openWindows) {
    if (!takeActivationRequest(window->className)) continue;
    restoreWindow(window);
    focusWindow(window);
  }
}

// With no window open nothing is pumped, so SDL's events stay in its own queue until one exists.
void pumpEvents() {
  if (openWindows.empty()) return;
  // Held for the whole pump, since polling events may write to the display and wait on it.
  const DisplayWait waiting;
  SDL_Event event;
  while (SDL_PollEvent(&event)) queueEvent(event);
  passOnTerminationRequests();
  answerActivationRequests();
}

// Messages leave in the order they were queued.
bool takeQueued(Window* window, Message* message) {
  if (!window || window->queue.empty()) return false;
  *message = window->queue.front();
  window->queue.pop_front();
  return true;
}

// Compares the handle by address alone, so a handle whose window was deleted is never dereferenced
// here.
bool isOpen(HWND window) {
  return std::find(openWindows.begin(), openWindows.end(), window) != openWindows.end();
}

}  // namespace

SDL_Window* sdlWindowOf(HWND window) { return isOpen(window) ? window->sdl : nullptr; }

// Once the video subsystem is up everything below is skipped; after a failed start the next call
// tries again.
bool initVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, std::to_string(kDoubleClickMilliseconds).c_str());
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, std::to_string(kDoubleClickRadius).c_str());
  // A click that gives the window focus is also a click for the game, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Comes before SDL starts its video subsystem, so the hint telling SDL to install no signal
  // handlers is already set.
  catchTerminationSignals();
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

namespace {

SDL_Window* createGLWindow(const WindowSpec& spec, SDL_GLContext* context) {
  // 16-bit colour asks for a 5-6-5 framebuffer; any other value asks for 8 bits per channel.
  bool sixteen = spec.colourBits == 16;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, sixteen ? 5 : 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, sixteen ? 6 : 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, sixteen ? 5 : 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, spec.depthBuffer ? 16 : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The compatibility profile keeps the fixed-function GL calls available.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);

  // Created hidden; showWindow reveals it.
  SDL_Window* sdl =
      SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       spec.width, spec.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!sdl) return nullptr;
  *context = SDL_GL_CreateContext(sdl);
  // A window without its context is destroyed, and the whole creation fails.
  if (!*context) {
    SDL_DestroyWindow(sdl);
    return nullptr;
  }
  return sdl;
}

}  // namespace

// With neither video nor OpenGL, a Window with a null SDL window is still returned; it only holds
// posted messages.
HWND createWindow(const WindowSpec& spec, WindowProc proc, void* userData) {
  bool video = initVideo();
  if (spec.openGL && !video) return nullptr;
  SDL_GLContext context = nullptr;
  SDL_Window* sdl = nullptr;
  if (spec.openGL)
    sdl = createGLWindow(spec, &context);
  else if (video)
    sdl = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           spec.width, spec.height, SDL_WINDOW_HIDDEN);
  // Fails only when an SDL window was actually attempted.
  if (!sdl && (spec.openGL || video)) return nullptr;
  // exposed starts false.
  auto* window = new Window{sdl, context, proc, userData, spec.className, {}};
  openWindows.push_back(window);
  // The screen saver stays off while windows exist, and text input is started so SDL reports typed
  // text.
  if (video) {
    SDL_DisableScreenSaver();
    SDL_StartTextInput();
  }
  return window;
}

void destroyWindow(HWND window) {
  if (!isOpen(window)) return;
  const DisplayWait waiting;
  // Removed first, so the handle fails isOpen from here on.
  openWindows.erase(std::find(openWindows.begin(), openWindows.end(), window));
  if (window->context) {
    // A context still current on this thread is unbound before it is deleted.
    if (SDL_GL_GetCurrentContext() == window->context) SDL_GL_MakeCurrent(window->sdl, nullptr);
    SDL_GL_DeleteContext(window->context);
  }
  if (window->sdl) SDL_DestroyWindow(window->sdl);
  delete window;
  // The screen saver comes back only with the last window.
  if (openWindows.empty() && SDL_WasInit(SDL_INIT_VIDEO)) SDL_EnableScreenSaver();
}

void* windowUserData(HWND window) { return isOpen(window) ? window->userData : nullptr; }

void setWindowTitle(HWND window, const std::string& utf8) {
  const DisplayWait waiting;
  if (isOpen(window)) SDL_SetWindowTitle(window->sdl, utf8.c_str());
}

void showWindow(HWND window) {
  const DisplayWait waiting;
  if (isOpen(window)) SDL_ShowWindow(window->sdl);
}

void minimizeWindow(HWND window) {
  const DisplayWait waiting;
  if (isOpen(window)) SDL_MinimizeWindow(window->sdl);
}

void restoreWindow(HWND window) {
  const DisplayWait waiting;
  if (isOpen(window)) SDL_RestoreWindow(window->sdl);
}

void focusWindow(HWND window) {
  if (!isOpen(window)) return;
  const DisplayWait waiting;
  SDL_RaiseWindow(window->sdl);
  // Without a window manager nobody answers the raise request: take the focus directly.
  SDL_SetWindowInputFocus(window->sdl);
}

// Minimised or hidden wins over shown; a window with no SDL window never counts as shown.
bool windowIsShown(HWND window) {
  if (!isOpen(window) || !window->sdl) return false;
  const Uint32 flags = SDL_GetWindowFlags(window->sdl);
  return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

// Read and clear, so each exposure is reported once.
bool takeWindowExposure(HWND window) {
  if (!isOpen(window)) return false;
  const bool exposed = window->exposed;
  window->exposed = false;
  return exposed;
}

void setClientSize(HWND window, int width, int height) {
  if (!isOpen(window)) return;
  const DisplayWait waiting;
  SDL_SetWindowSize(window->sdl, width, height);
  // After the resize the window is centred again.
  SDL_SetWindowPosition(window->sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool makeContextCurrent(HWND window) {
  const DisplayWait waiting;
  return isOpen(window) && SDL_GL_MakeCurrent(window->sdl, window->context) == 0;
}

void releaseContext() {
  const DisplayWait waiting;
  // Unbinds whatever context is current on this thread, whichever window it belongs to.
  if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
}

void swapBuffers(HWND window) {
  const DisplayWait waiting;
  if (isOpen(window)) SDL_GL_SwapWindow(window->sdl);
}

// Acts on the context current on the calling thread; false when the interval is refused.
bool setSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void* glProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

namespace {
DisplayMode fromSdl(const SDL_DisplayMode& mode) {
  return {mode.w, mode.h, int(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
}
}  // namespace

void setDisplayModeOverride(const DisplayMode* mode) { displayModeOverride = mode; }

// Display 0 only, and a zeroed mode when video cannot start or SDL fails; the desktop mode is the
// one from before any full-screen change.
DisplayMode desktopDisplayMode() {
  if (displayModeOverride) return *displayModeOverride;
  SDL_DisplayMode mode{};
  if (!initVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return fromSdl(mode);
}

DisplayMode currentDisplayMode() {
  if (displayModeOverride) return *displayModeOverride;
  SDL_DisplayMode mode{};
  if (!initVideo() || SDL_GetCurrentDisplayMode(0, &mode) != 0) return {};
  return fromSdl(mode);
}

void usableDesktopSize(int* width, int* height) {
  if (displayModeOverride) {
    *width = displayModeOverride->width;
    *height = displayModeOverride->height;
    return;
  }
  // The bounds start at zero, so with no video the size is 0 by 0.
  SDL_Rect bounds{0, 0, 0, 0};
  if (initVideo()) SDL_GetDisplayUsableBounds(0, &bounds);
  *width = bounds.w;
  *height = bounds.h;
}

bool enterFullScreen(HWND window, int width, int height, int bits) {
  if (!isOpen(window)) return false;
  const DisplayWait waiting;
  int display = SDL_GetWindowDisplayIndex(window->sdl);
  // Uses the first mode of the window's display whose width and height match.
  for (int i = 0, count = SDL_GetNumDisplayModes(display); i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    if (mode.w != width || mode.h != height) continue;
    if (SDL_SetWindowDisplayMode(window->sdl, &mode) == 0 &&
        SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN) == 0)
      return true;
    // When that mode cannot be set the window goes back to windowed, and no later mode is tried.
    SDL_SetWindowFullscreen(window->sdl, 0);
    return false;
  }
  return false;
}

void leaveFullScreen(HWND window) {
  const DisplayWait waiting;
  if (isOpen(window)) SDL_SetWindowFullscreen(window->sdl, 0);
}

// Queued behind the events already waiting; a closed handle drops the message.
void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (isOpen(window)) window->queue.push_back({window, message, wParam, lParam});
}

// Never blocks: false when nothing is waiting.
bool peekMessage(HWND window, Message* message) {
  pumpEvents();
  return isOpen(window) && takeQueued(window, message);
}

// The timeout runs from the call; with 0 or less the queue is still pumped and checked once.
bool waitMessage(HWND window, Message* message, int timeoutMs) {
  if (!isOpen(window)) return false;
  uint32_t start = SDL_GetTicks();
  for (;;) {
    pumpEvents();
    if (takeQueued(window, message)) return true;
    // Unsigned subtraction keeps the elapsed time right across the tick counter's wrap.
    int left = timeoutMs - int(SDL_GetTicks() - start);
    if (left <= 0) return false;
    // Short waits, so a second copy's request is answered while the game waits.
    SDL_Event event;
    // pumpEvents holds its own, so this one covers only the wait.
    const DisplayWait waiting;
    // A 250 ms timeout waits 100, 100, then about 50 ms; an event the wait takes is queued like a
    // polled one and is taken on the next turn.
    if (SDL_WaitEventTimeout(&event, std::min(left, 100))) queueEvent(event);
  }
}

// A closed window, or one with no procedure, gives 0.
LRESULT dispatchMessage(const Message& message) {
  if (!isOpen(message.window) || !message.window->proc) return 0;
  return message.window->proc(message.window, message.message, message.wParam,
                              message.lParam);
}

LRESULT defWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A right-button release passed here is followed by a WM_CONTEXTMENU with the same lParam,
  // queued behind what is waiting.
  if (message == WM_RBUTTONUP) postMessage(window, WM_CONTEXTMENU, 0, lParam);
  return 0;
}

}  // namespace platform
