// The demo program (see Demo.h).
#include <cstring>

#include "demo/Demo.h"
#include "framework/graphics/AppFolders.h"

int main(int argc, char** argv) {
  // Each report line goes out as it is made, also into a file or a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Its own name, before anything is written: its own per-user folder, settings and
  // single-instance lock, apart from the game's.
  Voro::ProductName = L"Tavorund Demo";
  installDemoCrashHandler();
  if (argc > 1 && std::strcmp(argv[1], "--crash") == 0) return crashOnPurpose();
  return runDemo();
}
