/*
 * Installs itself as the platform input source for its lifetime, answers cursor queries from its
 * public fields, and stores warps and confinement back into them.
 */
#include "tests/support/FakeInput.h"

namespace test {

FakeInput::FakeInput() { platform::setInputSource(this); }

FakeInput::~FakeInput() { platform::setInputSource(nullptr); }

bool FakeInput::cursorPosition(HWND, int* x, int* y) {
  *x = cursorX;
  *y = cursorY;
  return true;
}

void FakeInput::warpCursor(HWND, int x, int y) {
  cursorX = x;
  cursorY = y;
}

// A null rectangle lifts the confinement, so the optional is emptied rather than kept at an old
// rectangle.
void FakeInput::confineCursor(HWND, const platform::CursorRect* rect) {
  if (rect)
    confinement = *rect;
  else
    confinement.reset();
}

}  // namespace test
