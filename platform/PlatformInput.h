// The pointer, the keyboard state and the focus. Tests install an InputSource to drive
// them without a display.
#pragma once

#include "platform/PlatformMessages.h"

namespace platform {

struct CursorRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // client pixels, right/bottom included
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // The pointer in the window's client pixels; false when unknown.
  virtual bool cursorPosition(HWND window, int* x, int* y) = 0;
  virtual void warpCursor(HWND window, int x, int y) = 0;
  // Keeps the pointer inside rect; null releases it.
  virtual void confineCursor(HWND window, const CursorRect* rect) = 0;
  virtual bool isVirtualKeyDown(int virtualKey) = 0;
  virtual bool hasFocus(HWND window) = 0;
  virtual void setCursorVisible(bool visible) = 0;
};
// Replaces the system's input; null restores it.
void setInputSource(InputSource* source);

bool cursorPosition(HWND window, int* x, int* y);
void warpCursor(HWND window, int x, int y);
void confineCursor(HWND window, const CursorRect* rect);
bool isVirtualKeyDown(int virtualKey);
bool windowHasFocus(HWND window);
// The system cursor's display count, as Windows keeps it: each show adds one, each hide
// takes one away, and the cursor is visible while the count is at least 0. Answers the
// new count.
int showCursor(bool show);

}  // namespace platform
