/*
 * Maps the engine's key codes to and from virtual keys: a forward table, plus a reverse table
 * built once at start-up. One window's input state lives in file-level variables. The mouse offset
 * and scale turn client pixels into game coordinates for getMouseX and getMouseY, and back for
 * setMousePosition. initInput sets the window and makes the software cursor's picture from an
 * embedded PNG, and drawSoftwareCursor draws it at the mouse. Before initInput, or after
 * closeInput, the mouse reads as 0 and the cursor is not drawn.
 */
#include "engine/KInput.h"

#include "engine/KGraphic.h"
#include "engine/KRenderer.h"
#include "engine/KWindow.h"
#include "platform/PlatformInput.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Indexed by engine code. Shift sits at codes 5 and 6 and control at 8 and 9. The final -1 fills
// code 100, kNoEngineKey.
const int EngineKeyTable[kEngineKeyCount] = {
    VK_LEFT, VK_UP, VK_DOWN, VK_RIGHT, VK_SPACE, VK_SHIFT, VK_SHIFT, VK_RETURN, VK_CONTROL,
    VK_CONTROL,
    // F1 to F12
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
    VK_BACK, VK_TAB, VK_ESCAPE,
    // A to Z
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
    'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
    // 0 to 9, then the keypad's
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 96, 97, 98, 99, 100, 101, 102, 103, 104,
    105,
    VK_MULTIPLY, VK_ADD, VK_SUBTRACT, VK_DECIMAL, VK_DIVIDE, VK_CLEAR, VK_MENU, VK_LWIN, VK_RWIN,
    VK_NUMLOCK, VK_SCROLL,
    // punctuation (US layout)
    186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222,
    VK_END, VK_HOME, VK_DELETE, VK_INSERT, VK_SNAPSHOT, VK_PRIOR, VK_NEXT,
    -1};

namespace {

// The built-in cursor: a 16 x 23 arrow with its tip at (1, 1).
constexpr uint8_t kCursorPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x17, 0x08, 0x06, 0x00, 0x00, 0x00, 0x02,
    0xF6, 0xCF, 0xD9, 0x00, 0x00, 0x00, 0x69, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0xAD, 0xD4,
    0x41, 0x0A, 0x00, 0x20, 0x08, 0x04, 0xC0, 0x1E, 0xE1, 0xFF, 0x1F, 0xEA, 0xA5, 0xE8, 0x10,
    0x44, 0x68, 0xAE, 0xAE, 0x42, 0xA7, 0x72, 0x88, 0x6A, 0x1B, 0xA3, 0xA3, 0x44, 0x64, 0xD2,
    0x00, 0x85, 0xEC, 0x66, 0x55, 0xAD, 0x23, 0x07, 0x28, 0x23, 0x37, 0x50, 0x42, 0x5E, 0x20,
    0x8D, 0x58, 0x40, 0x0A, 0xF1, 0x00, 0x18, 0xF9, 0x01, 0x10, 0x12, 0x01, 0x21, 0x82, 0x00,
    0x5F, 0x04, 0x05, 0x5C, 0x24, 0x3A, 0xC4, 0x77, 0x40, 0x0F, 0xA9, 0x7C, 0x0B, 0xA7, 0x21,
    0x85, 0x58, 0x61, 0x4A, 0x03, 0xD6, 0x22, 0x18, 0xF1, 0x26, 0xE9, 0x94, 0xB6, 0x47, 0x9D,
    0xDA, 0x05, 0xFD, 0x6F, 0x7A, 0xB5, 0x00, 0x9E, 0x70, 0x7F, 0x44, 0x4A, 0x07, 0x14, 0xEE,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

std::array<int, 256> buildReverseTable() {
  std::array<int, 256> table;
  // Virtual keys without an engine code read back as 100. The -1 entry is skipped by the test
  // below.
  table.fill(kNoEngineKey);
  for (int code = 0; code < kEngineKeyCount; ++code)
    if (EngineKeyTable[code] >= 0) table[size_t(EngineKeyTable[code])] = code;
  return table;
}
// Built during static initialisation. EngineKeyTable is constant-initialised in this file, so it
// is already filled when this runs.
const std::array<int, 256> reverseKeyTable = buildReverseTable();

KWindow* InputWindow = nullptr;
float MouseScale = 1.0f;
int mouseOffsetX = 0;
int mouseOffsetY = 0;
KGraphic* CursorGraphic = nullptr;
bool CursorHidden = false;

HWND inputHandle() { return InputWindow ? InputWindow->getWindowHandle() : nullptr; }

int gameCoordinate(int client, int offset) {
  return int((float(client) + 0.5f - float(offset)) * MouseScale);
}

}  // namespace

void initInput(KWindow* window) {
  InputWindow = window;
  MouseScale = 1.0f;
  mouseOffsetX = 0;
  mouseOffsetY = 0;
  // A repeated initInput replaces the previous picture rather than keeping it.
  delete CursorGraphic;
  CursorGraphic = createKGraphic();
  // If no graphic can be made, drawSoftwareCursor does nothing.
  if (!CursorGraphic) return;
  CursorGraphic->setTextureQuality(true);
  CursorGraphic->loadPictureFromMemory(".png", kCursorPng, int(sizeof kCursorPng), true, true,
                                       false, 0, nullptr);
}

void closeInput() {
  delete CursorGraphic;
  CursorGraphic = nullptr;
  InputWindow = nullptr;
}

int engineKeyFromVirtualKey(int virtualKey) {
  // Keeps the index inside the 256-entry reverse table.
  if (virtualKey < 0 || virtualKey > 255) return kNoEngineKey;
  return reverseKeyTable[size_t(virtualKey)];
}

bool isKeyDown(int engineKey) {
  // Excludes 100 and up, so the -1 entry is never passed to the platform.
  if (engineKey < 0 || engineKey >= kNoEngineKey) return false;
  return platform::isVirtualKeyDown(EngineKeyTable[engineKey]);
}

bool setMouseTransform(int offsetX, int offsetY, float scale) {
  // The floats are compared exactly, so any change of scale counts.
  bool changed = offsetX != mouseOffsetX || offsetY != mouseOffsetY || scale != MouseScale;
  mouseOffsetX = offsetX;
  mouseOffsetY = offsetY;
  MouseScale = scale;
  return changed;
}

int getMouseX() {
  int x = 0, y = 0;
  // Also 0 when the platform cannot report the position.
  if (!InputWindow || !platform::cursorPosition(inputHandle(), &x, &y)) return 0;
  return gameCoordinate(x, mouseOffsetX);
}

int getMouseY() {
  int x = 0, y = 0;
  if (!InputWindow || !platform::cursorPosition(inputHandle(), &x, &y)) return 0;
  return gameCoordinate(y, mouseOffsetY);
}

void setMousePosition(int x, int y) {
  if (!InputWindow) return;
  // The inverse of gameCoordinate, without the half pixel. Example: game 40, scale 0.5, offset 20
  // gives 80 + 20 = 100.
  platform::warpCursor(inputHandle(), int(float(x) / MouseScale + float(mouseOffsetX)),
                       int(float(y) / MouseScale + float(mouseOffsetY)));
}

void setSystemCursorVisible(bool visible) {
  if (visible) {
    // Each loop calls showCursor until its returned count crosses zero, whatever count earlier
    // calls have left.
    while (platform::showCursor(true) < 0) {
    }
  } else {
    while (platform::showCursor(false) >= 0) {
    }
  }
}

void showMouseCursor() {
  CursorHidden = false;
  setSystemCursorVisible(true);
}

void hideMouseCursor() {
  CursorHidden = true;
  setSystemCursorVisible(false);
}

bool isMouseCursorHidden() { return CursorHidden; }

void drawSoftwareCursor() {
  if (!CursorGraphic || !InputWindow) return;
  InputWindow->setWorldView(0, 0, 0, 1, false);
  // The -1 puts the arrow's tip, at (1, 1) in the picture, on the mouse point.
  CursorGraphic->blitAlphaRect(0, 0, CursorGraphic->getWidth(), CursorGraphic->getHeight(),
                               short(getMouseX() - 1), short(getMouseY() - 1), false, false);
}
