// The system cursor's shape: the stock shapes, cursors made from a monochrome bitmap, and
// none at all. Without a display the choice is remembered but nothing is shown.
#pragma once

#include <cstdint>

namespace platform {

enum class CursorShape {
  None,  // no cursor over the window
  Arrow,
  Hand,
  IBeam,
  No,
  SizeAll,
  SizeNESW,
  SizeNS,
  SizeNWSE,
  SizeWE,
  Wait,
  Custom  // a SystemCursor made by createMonochromeCursor
};

// A cursor made from a bitmap; owned by its maker.
struct SystemCursor;

// Rows of width / 8 bytes, most significant bit leftmost. A pixel is white where both its
// colour and mask bits are set, black where only the mask bit is, transparent elsewhere.
// Null when it cannot be made (no display).
SystemCursor* createMonochromeCursor(const uint8_t* colour, const uint8_t* mask, int width,
                                     int height, int hotX, int hotY);
void destroySystemCursor(SystemCursor* cursor);

void setCursorShape(CursorShape shape);
// A null cursor sets the arrow.
void setCustomCursor(SystemCursor* cursor);
// The shape set last (Arrow at start).
CursorShape currentCursorShape();

}  // namespace platform
