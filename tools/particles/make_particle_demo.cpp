// Writes the demo particle data into a folder: make-particle-demo <folder>
#include "tools/particles/ParticleDemoData.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-particle-demo <folder>\n");
    return 2;
  }
  std::string error;
  if (!tools::WriteParticleDemoData(argv[1], &error)) {
    std::fprintf(stderr, "make-particle-demo: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
