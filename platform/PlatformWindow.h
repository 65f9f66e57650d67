// Top-level windows, with an OpenGL context or without, their message queues and the
// display.
// A window has a window procedure and user data, like a Windows window: its messages
// (translated from SDL's events, or posted) are taken one at a time with peekMessage or
// waitMessage and handed to the procedure with dispatchMessage.
#pragma once

#include "platform/PlatformMessages.h"

#include <string>

namespace platform {

using WindowProc = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Starts SDL's video once; false without a display (callers then make no window).
bool initVideo();

struct WindowSpec {
  std::string className;  // windows of a class are raised by a second copy's request
  std::string title;      // UTF-8
  int width = 0;          // client size
  int height = 0;
  int colourBits = 32;    // 16 gives a 5/6/5 frame buffer, else 8/8/8
  bool depthBuffer = false;
  bool hidden = false;
  // Without a context the window only shows what another renderer draws into it; it can
  // be made even where there is no display (then it has a message queue and no surface).
  bool openGL = true;
};

// Creates the window centred on the desktop, with an OpenGL compatibility context made
// current when asked; null on failure (nothing stays open). The screen saver stays off while any
// window exists.
HWND createWindow(const WindowSpec& spec, WindowProc proc, void* userData);
void destroyWindow(HWND window);
void* windowUserData(HWND window);

void setWindowTitle(HWND window, const std::string& utf8);
void showWindow(HWND window);
void minimizeWindow(HWND window);
void restoreWindow(HWND window);
// Raises the window and gives it the keyboard focus.
void focusWindow(HWND window);
// Shown on the desktop and not minimized: what is drawn into it can be seen.
bool windowIsShown(HWND window);
// True once after the desktop showed the window afresh, its first showing included: what
// it shows may be gone until a frame is presented again.
bool takeWindowExposure(HWND window);
void setClientSize(HWND window, int width, int height);

// OpenGL.
bool makeContextCurrent(HWND window);
void releaseContext();
void swapBuffers(HWND window);
// False when the driver cannot change the swap interval.
bool setSwapInterval(int interval);
void* glProcAddress(const char* name);

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bits = 0;
  int refreshRate = 0;  // 0 when unknown
};
DisplayMode desktopDisplayMode();
DisplayMode currentDisplayMode();
// Tests set the display's mode (desktop and current alike, and the usable desktop size);
// null restores the real display.
void setDisplayModeOverride(const DisplayMode* mode);
// Width and height of the desktop area a window may use.
void usableDesktopSize(int* width, int* height);
// Switches the window to full screen in exactly this mode; false (and windowed) when the
// display has no such mode or refuses.
bool enterFullScreen(HWND window, int width, int height, int bits);
void leaveFullScreen(HWND window);

// Messages. Each call first moves SDL's pending events into the windows' queues.
void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool peekMessage(HWND window, Message* message);
// Waits up to timeoutMs for a message of the window.
bool waitMessage(HWND window, Message* message, int timeoutMs);
LRESULT dispatchMessage(const Message& message);
// What a window procedure passes on: a right-button release asks for the context menu.
LRESULT defWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
