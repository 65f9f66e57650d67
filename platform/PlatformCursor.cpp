/*
 * Maps cursor shapes to SDL cursors, making stock and blank cursors lazily and caching them, and
 * records the last shape in currentShape even without SDL video, so currentCursorShape still
 * answers. Bitmap cursors are wrapped in SystemCursor, and destroying one first falls back to the
 * arrow if a custom cursor is showing. Each call that makes, sets or frees an SDL cursor holds a
 * DisplayWait.
 */
#include "platform/PlatformCursor.h"

#include "platform/PlatformTermination.h"

#include <SDL.h>

#include <map>
#include <vector>

namespace platform {

struct SystemCursor {
  SDL_Cursor* sdl = nullptr;
};

namespace {

CursorShape currentShape = CursorShape::Arrow;

SDL_SystemCursor StockCursorOf(CursorShape shape) {
  switch (shape) {
    case CursorShape::Hand:
      return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::IBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::No:
      return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::SizeAll:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::SizeNESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::SizeNS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeNWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::Wait:
      return SDL_SYSTEM_CURSOR_WAIT;
    // Arrow and Custom land here; None never does, because setCursorShape gives it the blank
    // cursor.
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// Stock cursors are made once and kept for the life of the display.
SDL_Cursor* StockCursor(CursorShape shape) {
  static std::map<CursorShape, SDL_Cursor*> made;
  // operator[] inserts a null entry on first use, so a failed creation is tried again on the next
  // call.
  SDL_Cursor*& cursor = made[shape];
  if (!cursor) cursor = SDL_CreateSystemCursor(StockCursorOf(shape));
  return cursor;
}

SDL_Cursor* BlankCursor() {
  static SDL_Cursor* blank = nullptr;
  if (!blank) {
    // All-zero data and mask leave every pixel of the 8x8 cursor transparent.
    const uint8_t nothing[8] = {};
    blank = SDL_CreateCursor(nothing, nothing, 8, 8, 0, 0);
  }
  return blank;
}

bool VideoStarted() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

SystemCursor* createMonochromeCursor(const uint8_t* colour, const uint8_t* mask, int width,
                                     int height, int hotX, int hotY) {
  if (!VideoStarted()) return nullptr;
  const DisplayWait waiting;
  // SDL's pairs: data 1 + mask 1 is black, data 0 + mask 1 white.
  const int bytes = width / 8 * height;
  std::vector<uint8_t> data(bytes, 0);
  // Colour 1 with mask 1 gives data 0, which is white; colour 0 with mask 1 gives data 1, which is
  // black; mask 0 stays transparent.
  for (int i = 0; i < bytes; ++i) data[i] = mask[i] & ~colour[i];
  SDL_Cursor* sdl = SDL_CreateCursor(data.data(), mask, width, height, hotX, hotY);
  return sdl ? new SystemCursor{sdl} : nullptr;
}

void destroySystemCursor(SystemCursor* cursor) {
  if (!cursor) return;
  // Whatever custom cursor is showing is replaced before the free, whether or not it is this one.
  if (currentShape == CursorShape::Custom) setCursorShape(CursorShape::Arrow);
  const DisplayWait waiting;
  SDL_FreeCursor(cursor->sdl);
  delete cursor;
}

void setCursorShape(CursorShape shape) {
  currentShape = shape;
  if (!VideoStarted()) return;
  const DisplayWait waiting;
  SDL_SetCursor(shape == CursorShape::None ? BlankCursor() : StockCursor(shape));
}

void setCustomCursor(SystemCursor* cursor) {
  if (!cursor) {
    setCursorShape(CursorShape::Arrow);
    return;
  }
  currentShape = CursorShape::Custom;
  const DisplayWait waiting;
  SDL_SetCursor(cursor->sdl);
}

CursorShape currentCursorShape() { return currentShape; }

}  // namespace platform
