// Touch mode, shared by every window procedure: mouse input becomes touch events, and
// after the application has seen each touch it is replayed as ordinary mouse events,
// with the release held back for a short time. One touch at a time.
#pragma once

#include "engine/KWindow.h"

// Rewrites a mouse event into a touch event, or swallows it (type 0); may send extra
// events through the callback first.
void translateTouchEvent(KWindowEvent* event, KEventCallback callback);
// After the callback has seen the event: sends the mouse events the touch stands for.
void replayTouchEvent(KWindowEvent* event, KEventCallback callback);
// Counts the held-back release down by the frame's elapsed milliseconds and sends it
// when due.
void flushTouchRelease(int elapsed, KEventCallback callback);
