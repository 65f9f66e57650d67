// Replaces the pointer, keyboard and focus while it lives, so input code runs without a
// display: a test sets where the pointer is, which virtual keys are down and whether the
// window has the focus, and reads back warps, confinement and the cursor's visibility.
#pragma once

#include "platform/PlatformInput.h"

#include <optional>
#include <set>

namespace test {

class FakeInput : public platform::InputSource {
 public:
  FakeInput();
  ~FakeInput() override;
  FakeInput(const FakeInput&) = delete;
  FakeInput& operator=(const FakeInput&) = delete;

  int cursorX = 0, cursorY = 0;  // client pixels; warps move it
  std::set<int> keysDown;        // virtual keys
  bool focus = true;
  bool cursorVisible = true;
  std::optional<platform::CursorRect> confinement;

  bool cursorPosition(HWND window, int* x, int* y) override;
  void warpCursor(HWND window, int x, int y) override;
  void confineCursor(HWND window, const platform::CursorRect* rect) override;
  bool isVirtualKeyDown(int virtualKey) override { return keysDown.count(virtualKey) != 0; }
  bool hasFocus(HWND window) override { return focus; }
  void setCursorVisible(bool visible) override { cursorVisible = visible; }
};

}  // namespace test
