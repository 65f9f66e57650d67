/*
 * Routes every pointer, keyboard and focus query through one replaceable InputSource. By default
 * that source is backed by SDL and finds the platform window's SDL window. The free functions only
 * forward to the current source. showCursor keeps a Windows-style display count here, apart from
 * any source, and passes the resulting visibility on at each call.
 */
#include "platform/PlatformInput.h"

#include "platform/PlatformEvents.h"
#include "platform/PlatformTermination.h"

#include <SDL.h>

namespace platform {

// Window's SDL handle, kept private to the window module.
SDL_Window* sdlWindowOf(HWND window);

namespace {

class SystemInput : public InputSource {
 public:
  bool cursorPosition(HWND window, int* x, int* y) override {
    SDL_Window* sdl = sdlWindowOf(window);
    if (!sdl) return false;
    const DisplayWait waiting;
    // Over the window SDL's own record follows every motion event, while the global state
    // can lag behind a pointer moved without raw device events (XTest, remote desktops).
    if (SDL_GetMouseFocus() == sdl) {
      SDL_GetMouseState(x, y);
      return true;
    }
    // Outside the window the position is the screen-wide pointer minus the window's position, so
    // it can be negative or beyond the window's size.
    int globalX, globalY, windowX, windowY;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(sdl, &windowX, &windowY);
    *x = globalX - windowX;
    *y = globalY - windowY;
    return true;
  }

  void warpCursor(HWND window, int x, int y) override {
    const DisplayWait waiting;
    if (SDL_Window* sdl = sdlWindowOf(window)) SDL_WarpMouseInWindow(sdl, x, y);
  }

  void confineCursor(HWND window, const CursorRect* rect) override {
    SDL_Window* sdl = sdlWindowOf(window);
    if (!sdl) return;
    const DisplayWait waiting;
    if (!rect) {
      SDL_SetWindowMouseRect(sdl, nullptr);
      return;
    }
    // Right and bottom are included, so each size adds one: left 10 and right 19 give a width of
    // 10.
    SDL_Rect area{rect->left, rect->top, rect->right - rect->left + 1,
                  rect->bottom - rect->top + 1};
    SDL_SetWindowMouseRect(sdl, &area);
  }

  bool isVirtualKeyDown(int virtualKey) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // Each pressed scancode's current keycode is compared with the virtual key. The answer
    // therefore follows the keyboard layout, and any of several keys that map to the same virtual
    // key counts.
    for (int scancode = 0; scancode < count; ++scancode)
      if (state[scancode] &&
          virtualKeyFromKeycode(SDL_GetKeyFromScancode(SDL_Scancode(scancode))) == virtualKey)
        return true;
    return false;
  }

  bool hasFocus(HWND window) override {
    SDL_Window* sdl = sdlWindowOf(window);
    return sdl && SDL_GetKeyboardFocus() == sdl;
  }

  void setCursorVisible(bool visible) override {
    const DisplayWait waiting;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
};

SystemInput systemInput;
InputSource* source = &systemInput;
int cursorDisplayCount = 0;

}  // namespace

void setInputSource(InputSource* replacement) {
  source = replacement ? replacement : &systemInput;
}

bool cursorPosition(HWND window, int* x, int* y) { return source->cursorPosition(window, x, y); }
void warpCursor(HWND window, int x, int y) { source->warpCursor(window, x, y); }
void confineCursor(HWND window, const CursorRect* rect) { source->confineCursor(window, rect); }
bool isVirtualKeyDown(int virtualKey) { return source->isVirtualKeyDown(virtualKey); }
bool windowHasFocus(HWND window) { return source->hasFocus(window); }

int showCursor(bool show) {
  // From 0, one hide gives -1 and hides the cursor, and a later show brings it back to 0 and
  // visible. The count is not clamped, and the source is told the visibility at every call.
  cursorDisplayCount += show ? 1 : -1;
  source->setCursorVisible(cursorDisplayCount >= 0);
  return cursorDisplayCount;
}

}  // namespace platform
