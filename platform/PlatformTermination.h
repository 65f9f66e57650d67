// Requests to end the program: SIGTERM, SIGINT (Ctrl+C) and SIGHUP (the terminal or the
// session went away). Each is caught and counted; the window layer hands every window a
// close request for it, so the game shuts down as from its close button and saves what it
// saves, and a message box open at that moment is closed.
//
// The close request is only seen between frames. A main thread held inside a call that
// waits on the display (an X server that stopped answering: Mesa asks it for the window's
// size at a frame's first draw, the swap waits on it, and a cursor change, the pointer's
// position or the reading of events write to it and may ask it) would keep the request,
// and the saves, waiting with it. So a watchdog thread looks again a few seconds after
// each request: when the program is still running and its main thread is inside such a
// wait, the watchdog makes the shut-down save itself and ends the program. The main
// thread cannot leave the wait meanwhile, so the save never meets a game that is changing.
#pragma once

#include <functional>

namespace platform {

// Installs the handlers and starts the watchdog once; SDL is told to leave these signals
// alone.
void catchTerminationSignals();

// How many requests arrived so far.
unsigned terminationRequests();

// Test seam: forgets the requests.
void clearTerminationRequests();

// The save the watchdog makes before it ends the program; empty for none (the program is
// not yet, or no longer, in a state to save from another thread: it saves at its own
// shut-down), and one that does nothing once the shut-down has saved. Replacing it waits
// for a save the watchdog is making.
void setTerminationSave(std::function<void()> save);

// Marks a call of the main thread that may wait on the display, for as long as it lives:
// every call into the display the platform makes, and the game's drawing of a frame. The
// main thread is the one that caught the signals; on other threads it marks nothing.
// Leaving it waits for a save the watchdog is making.
class DisplayWait {
 public:
  DisplayWait();
  ~DisplayWait();
  DisplayWait(const DisplayWait&) = delete;
  DisplayWait& operator=(const DisplayWait&) = delete;

 private:
  bool counted;
};

// Test seam: how long a request may go unanswered before the watchdog looks (5 seconds).
void setTerminationGraceMilliseconds(int ms);

}  // namespace platform
