/*
 * Turns left-button mouse input into single-finger touch events and, after the application has
 * handled each one, replays it as mouse events. The three entry points share one file-level state.
 * translateTouchEvent runs before the callback, replayTouchEvent runs after it, and
 * flushTouchRelease runs each frame. Once its 20 ms have passed, flushTouchRelease sends the
 * held-back button-up and a move to (-1000, -1000).
 */
#include "engine/KTouch.h"

#include "engine/KSystem.h"

namespace {

// Delay of the replayed button-up after a touch ends, counted down by flushTouchRelease.
constexpr int kReleaseDelayMs = 20;
// Two presses closer than this on the engine clock make a double tap.
constexpr int kDoubleTapMs = 500;
constexpr int kAwayPosition = -1000;

struct TouchState {
  bool touchDown = false;
  int lastX = -1, lastY = -1;
  int pendingRelease = -1;  // milliseconds left, -1 none
  int releaseX = 0, releaseY = 0;
  int lastTapTime = -1;  // engine clock of the last press, -1 none
  int pendingDoubleClicks = 0;
};
TouchState touch;

void send(KEventCallback callback, int type, int x, int y) {
  KWindowEvent event;
  event.type = type;
  event.button = 1;
  event.x = x;
  event.y = y;
  callback(&event);
}

// The button-up and the move away that end a touch for the application.
void sendRelease(KEventCallback callback) {
  send(callback, KEVENT_MOUSEUP, touch.releaseX, touch.releaseY);
  send(callback, KEVENT_MOUSEMOVE, kAwayPosition, kAwayPosition);
}

// Phase 0 begins, 1 moves and 2 ends. A beginning has no previous position (-1), while later
// phases take the last recorded one, so this must run before lastX and lastY are updated.
void makeTouch(KWindowEvent* event, int phase, int x, int y) {
  event->type = KEVENT_TOUCH;
  event->touchPhase = phase;
  event->touchCount = 1;
  event->touchIndex = 0;
  event->touchActive = 1;
  event->touchX = x;
  event->touchY = y;
  event->touchPreviousX = phase == 0 ? -1 : touch.lastX;
  event->touchPreviousY = phase == 0 ? -1 : touch.lastY;
  event->x = 0;
  event->y = 0;
}

void beginTouch(KWindowEvent* event, KEventCallback callback) {
  // A new press at once ends a held touch or a pending release, so only one touch is live.
  if (touch.touchDown || touch.pendingRelease >= 0) {
    touch.pendingRelease = -1;
    touch.touchDown = false;
    touch.lastX = touch.lastY = -1;
    sendRelease(callback);
  }
  int x = event->x, y = event->y;
  makeTouch(event, 0, x, y);
  touch.touchDown = true;
  touch.lastX = x;
  touch.lastY = y;

  // Example: presses at 1000 and 1300 ms give 300 < 500, which reports a double tap and clears
  // lastTapTime, so a third quick press starts a new pair.
  int now = getMilliseconds();
  if (touch.lastTapTime < 0 || now - touch.lastTapTime >= kDoubleTapMs) {
    touch.lastTapTime = now;
    return;
  }
  KWindowEvent doubleTap;
  doubleTap.type = KEVENT_DOUBLETAP;
  doubleTap.touchX = x;
  doubleTap.touchY = y;
  callback(&doubleTap);
  ++touch.pendingDoubleClicks;
  touch.lastTapTime = -1;
}

}  // namespace

void translateTouchEvent(KWindowEvent* event, KEventCallback callback) {
  switch (event->type) {
    case KEVENT_MOUSEDOWN:
    case KEVENT_DOUBLECLICK:
      if (event->button != 1) {
        event->type = KEVENT_NONE;
        return;
      }
      beginTouch(event, callback);
      return;
    case KEVENT_MOUSEMOVE:
      if (!touch.touchDown) return;
      makeTouch(event, 1, event->x, event->y);
      touch.lastX = event->touchX;
      touch.lastY = event->touchY;
      return;
    case KEVENT_MOUSEUP:
    case KEVENT_DEACTIVATED: {
      // Deactivation ends a held touch whatever the button. A button-up with no touch held, or
      // from another button, is swallowed.
      bool ends = touch.touchDown && (event->type == KEVENT_DEACTIVATED || event->button == 1);
      if (ends) {
        makeTouch(event, 2, event->x, event->y);
        touch.touchDown = false;
        touch.lastX = touch.lastY = -1;
      } else if (event->type == KEVENT_MOUSEUP) {
        event->type = KEVENT_NONE;
      }
      return;
    }
    default: return;
  }
}

void replayTouchEvent(KWindowEvent* event, KEventCallback callback) {
  if (event->type == KEVENT_TOUCH) {
    switch (event->touchPhase) {
      case 0:
        send(callback, KEVENT_MOUSEDOWN, event->touchX, event->touchY);
        send(callback, KEVENT_MOUSEMOVE, event->touchX, event->touchY);
        break;
      case 1: send(callback, KEVENT_MOUSEMOVE, event->touchX, event->touchY); break;
      case 2:
        touch.releaseX = event->touchX;
        touch.releaseY = event->touchY;
        touch.pendingRelease = kReleaseDelayMs;
        break;
      default: break;
    }
  }
  for (; touch.pendingDoubleClicks > 0; --touch.pendingDoubleClicks)
    send(callback, KEVENT_DOUBLECLICK, event->touchX, event->touchY);
}

// Example: a release armed at 20 with 16 ms frames has 4 left after the first call and is sent on
// the second.
void flushTouchRelease(int elapsed, KEventCallback callback) {
  if (touch.pendingRelease < 0) return;
  if (elapsed < touch.pendingRelease) {
    touch.pendingRelease -= elapsed;
    return;
  }
  touch.pendingRelease = -1;
  sendRelease(callback);
}
