// The pointer, the keyboard and the focus of Windows' own windows.
#include "platform/PlatformInput.h"

#include <windows.h>

namespace platform {

namespace {
// When set by setInputSource, each function below hands its call to this source; only showCursor
// also calls the system.
InputSource* installed = nullptr;
}  // namespace

void setInputSource(InputSource* source) { installed = source; }

bool cursorPosition(HWND window, int* x, int* y) {
  if (installed) return installed->cursorPosition(window, x, y);
  POINT point;
  if (!GetCursorPos(&point) || !ScreenToClient(window, &point)) return false;
  *x = point.x;
  *y = point.y;
  return true;
}

void warpCursor(HWND window, int x, int y) {
  if (installed) return installed->warpCursor(window, x, y);
  POINT point{x, y};
  if (ClientToScreen(window, &point)) SetCursorPos(point.x, point.y);
}

void confineCursor(HWND window, const CursorRect* rect) {
  if (installed) return installed->confineCursor(window, rect);
  if (!rect) {
    ClipCursor(nullptr);
    return;
  }
  // The given rectangle includes its right and bottom edges, while a RECT excludes them, hence the
  // +1.
  POINT topLeft{rect->left, rect->top}, bottomRight{rect->right + 1, rect->bottom + 1};
  ClientToScreen(window, &topLeft);
  ClientToScreen(window, &bottomRight);
  RECT clip{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  ClipCursor(&clip);
}

bool isVirtualKeyDown(int virtualKey) {
  if (installed) return installed->isVirtualKeyDown(virtualKey);
  // The high bit of GetAsyncKeyState means the key is down at this moment.
  return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

bool windowHasFocus(HWND window) {
  if (installed) return installed->hasFocus(window);
  // A null window never has focus.
  return window && GetForegroundWindow() == window;
}

int showCursor(bool show) {
  if (installed) installed->setCursorVisible(show);
  // Returns the system's cursor display counter even when a source is installed.
  return ShowCursor(show ? TRUE : FALSE);
}

}  // namespace platform
