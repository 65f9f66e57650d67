// Requests to end the program: SIGTERM, SIGINT (Ctrl+C) and SIGHUP (the terminal or the
// session went away). Each is caught and counted; the window layer hands every window a
// close request for it, so the game shuts down as from its close button and saves what it
// saves, and a message box open at that moment is closed.
#pragma once

namespace platform {

// Installs the handlers once; SDL is told to leave these signals alone.
void catchTerminationSignals();

// How many requests arrived so far.
unsigned terminationRequests();

// Test seam: forgets the requests.
void clearTerminationRequests();

}  // namespace platform
