// The demo program (see Demo.h).
#include <cstring>

#include "demo/Demo.h"

int main(int argc, char** argv) {
  installDemoCrashHandler();
  if (argc > 1 && std::strcmp(argv[1], "--crash") == 0) return crashOnPurpose();
  return runDemo();
}
