// Windows' own windows: a registered class whose window procedure hands every message to
// the procedure the caller gave, and the thread's message queue. Only the Direct3D path
// runs here: a window never has an OpenGL context.
#include "platform/PlatformWindow.h"

#include "platform/TextConversion.h"

#include <windows.h>

#include <map>

namespace platform {

namespace {

// Created by createWindow, stored in GWLP_USERDATA by windowThunk at WM_NCCREATE, and deleted by
// windowThunk after WM_NCDESTROY.
struct WindowRecord {
  WindowProc proc;
  void* userData;
};

std::map<std::string, bool> registeredClasses;
// When non-null, both display-mode queries return overrideMode; only its nullness is read, because
// setDisplayModeOverride copies the mode itself.
const DisplayMode* displayOverride = nullptr;
DisplayMode overrideMode;

WindowRecord* recordOf(HWND window) {
  return reinterpret_cast<WindowRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Storing the record before reading it lets the caller's procedure see WM_NCCREATE too, while
// messages that arrive earlier go to DefWindowProcW. At WM_NCDESTROY the caller's procedure runs
// first, and only then is the slot cleared and the record freed.
LRESULT CALLBACK windowThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
  }
  WindowRecord* record = recordOf(window);
  if (!record) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = record->proc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete record;
  }
  return result;
}

// Removing a class of the same name first lets registration repeat. While windows of that class
// still exist, the removal fails, so RegisterClassExW fails and createWindow returns null.
bool registerClass(const std::wstring& name) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = windowThunk;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(160));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = name.c_str();
  UnregisterClassW(name.c_str(), windowClass.hInstance);
  return RegisterClassExW(&windowClass) != 0;
}

// There is no sizing border or maximize box; createWindow sizes and creates with this same style,
// so the client area matches the spec.
constexpr DWORD kWindowedStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Refresh rates of 0 and 1 both mean the hardware default and become 0; 60 stays 60.
DisplayMode modeOf(const DEVMODEW& devMode) {
  return {int(devMode.dmPelsWidth), int(devMode.dmPelsHeight), int(devMode.dmBitsPerPel),
          devMode.dmDisplayFrequency > 1 ? int(devMode.dmDisplayFrequency) : 0};
}

}  // namespace

bool initVideo() { return true; }

// For an 800 x 600 client, AdjustWindowRectEx moves left and top below 0 and right and bottom past
// 800 and 600. The resulting outer size is centred on the desktop mode, not the current one, and
// the record reaches windowThunk as the creation parameter.
HWND createWindow(const WindowSpec& spec, WindowProc proc, void* userData) {
  std::wstring className = utf8ToWide(spec.className);
  if (!registerClass(className)) return nullptr;
  RECT outer{0, 0, spec.width, spec.height};
  AdjustWindowRectEx(&outer, kWindowedStyle, FALSE, 0);
  int width = outer.right - outer.left, height = outer.bottom - outer.top;
  DisplayMode desktop = desktopDisplayMode();
  auto* record = new WindowRecord{proc, userData};
  HWND window = CreateWindowExW(0, className.c_str(), utf8ToWide(spec.title).c_str(),
                                kWindowedStyle, (desktop.width - width) / 2,
                                (desktop.height - height) / 2, width, height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), record);
  if (!window) delete record;
  return window;
}

// DestroyWindow sends WM_NCDESTROY, so windowThunk frees the window's record.
void destroyWindow(HWND window) {
  if (window) DestroyWindow(window);
}

void* windowUserData(HWND window) {
  WindowRecord* record = window ? recordOf(window) : nullptr;
  return record ? record->userData : nullptr;
}

void setWindowTitle(HWND window, const std::string& utf8) {
  SetWindowTextW(window, utf8ToWide(utf8).c_str());
}

void showWindow(HWND window) {
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
}
void minimizeWindow(HWND window) { ShowWindow(window, SW_MINIMIZE); }
void restoreWindow(HWND window) { ShowWindow(window, SW_SHOWNORMAL); }
void focusWindow(HWND window) {
  SetForegroundWindow(window);
  SetFocus(window);
}

// Uses the window's present style rather than kWindowedStyle, so the added frame matches the one
// it has; the flags change only the size.
void setClientSize(HWND window, int width, int height) {
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, DWORD(GetWindowLongW(window, GWL_STYLE)), FALSE, 0);
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool makeContextCurrent(HWND) { return false; }
void releaseContext() {}
void swapBuffers(HWND) {}
bool setSwapInterval(int) { return false; }
void* glProcAddress(const char*) { return nullptr; }

// Returns the mode saved in the registry; if that call fails or reports a width of 0, the current
// mode is returned instead.
DisplayMode desktopDisplayMode() {
  if (displayOverride) return overrideMode;
  DEVMODEW devMode{};
  devMode.dmSize = sizeof devMode;
  if (!EnumDisplaySettingsW(nullptr, ENUM_REGISTRY_SETTINGS, &devMode) || !devMode.dmPelsWidth)
    return currentDisplayMode();
  return modeOf(devMode);
}

DisplayMode currentDisplayMode() {
  if (displayOverride) return overrideMode;
  DEVMODEW devMode{};
  devMode.dmSize = sizeof devMode;
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &devMode))
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 32, 0};
  return modeOf(devMode);
}

void setDisplayModeOverride(const DisplayMode* mode) {
  displayOverride = mode;
  if (mode) overrideMode = *mode;
}

void usableDesktopSize(int* width, int* height) {
  DisplayMode mode = desktopDisplayMode();
  *width = mode.width;
  *height = mode.height;
}

// Direct3D changes the display mode itself.
bool enterFullScreen(HWND, int, int, int) { return false; }
void leaveFullScreen(HWND) {}

// WM_QUIT goes to the thread's queue through PostQuitMessage with wParam as its exit code,
// whatever window is named.
void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUIT)
    PostQuitMessage(int(wParam));
  else
    PostMessageW(window, message, wParam, lParam);
}

namespace {
// A message of the thread's queue; key presses get their character messages.
bool take(MSG* msg, Message* message) {
  TranslateMessage(msg);
  *message = {msg->hwnd, msg->message, msg->wParam, msg->lParam};
  return true;
}
}  // namespace

// The window argument is unused: any message of the thread is taken, including windowless ones
// such as WM_QUIT.
bool peekMessage(HWND, Message* message) {
  MSG msg;
  return PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && take(&msg, message);
}

// A waiting message returns at once. Otherwise it sleeps until input arrives or timeoutMs passes,
// then looks once more and returns false if nothing came; a timeout of -1 becomes INFINITE through
// the DWORD cast.
bool waitMessage(HWND window, Message* message, int timeoutMs) {
  if (peekMessage(window, message)) return true;
  MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(timeoutMs), QS_ALLINPUT);
  return peekMessage(window, message);
}

// Time and point reach the procedure as 0. DispatchMessageW calls the class procedure, which is
// windowThunk for windows made here, and returns its result.
LRESULT dispatchMessage(const Message& message) {
  MSG msg{message.window, message.message, message.wParam, message.lParam, 0, {}};
  return DispatchMessageW(&msg);
}

LRESULT defWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform
