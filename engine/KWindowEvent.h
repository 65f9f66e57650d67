// The input event record a window procedure hands to the application.
#pragma once

#include <cstdint>

enum KEventType : int32_t {
  KEVENT_NONE = 0,
  KEVENT_MOUSEMOVE = 1,
  KEVENT_MOUSEUP = 2,
  KEVENT_MOUSEDOWN = 3,
  KEVENT_CHARACTER_EARLY = 5,
  KEVENT_KEYDOWN = 6,
  KEVENT_KEYUP = 7,
  KEVENT_DOUBLECLICK = 8,
  KEVENT_WHEEL = 11,
  KEVENT_CONTEXTMENU = 12,
  KEVENT_ACTIVATED = 13,
  KEVENT_DEACTIVATED = 14,
  KEVENT_CHARACTER = 50,
  KEVENT_TOUCH = 100,
  KEVENT_DOUBLETAP = 106,
  KEVENT_TOGGLESCREEN = 200,
};

// Engine key code of an event that carries no key.
constexpr int32_t kNoKeyCode = 100;

struct KWindowEvent {
  int32_t type = KEVENT_NONE;
  int32_t x = 0;            // mouse position in game coordinates
  int32_t y = 0;
  int32_t button = 0;       // 1 left, 2 right, 3 middle
  int16_t wheel = 0;        // multiples of 120 per notch
  uint8_t scanCode = 0;
  int32_t virtualKey = 0;
  uint32_t message = 0;     // the window message that produced the event
  int32_t keyCode = kNoKeyCode;
  int32_t lParam = 0;
  int32_t character = 0;
  int32_t touchPhase = 0;   // 0 began, 1 moved, 2 ended
  int32_t touchCount = 0;
  int32_t touchIndex = 0;
  int32_t touchActive = 0;
  int32_t touchX = 0;
  int32_t touchY = 0;
  int32_t touchPreviousX = 0;
  int32_t touchPreviousY = 0;
  int32_t reserved[5] = {0, 0, 0, 0, 0};
};
