// tavorund-bench-ours: the engine's and the game's side of the benchmark (the demo's is the
// demo's own, tavorund-bench-demo); the driver (tavorund-bench) runs it once per measure and
// round. Each measure prints "RESULT <name> <value>" lines (see BenchShared.h).
//
//   tavorund-bench-ours fixtures FOLDER        the pictures both sides decode; "FONT <path>"
//   tavorund-bench-ours draw FIXTURES FONT     sprites, text, picture making, decoding
//   tavorund-bench-ours game-start DATA        start to the first frame with content
//   tavorund-bench-ours scene DATA LEVEL       settled: processor share idle; frame costs
//   tavorund-bench-ours load DATA LEVEL MODE   the level's load once the menu shows, MODE
//                                              "screen" (through the loading screen) or
//                                              "direct"
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/bench/Ours.h"

namespace ours {

void fail(const std::string& what) {
  std::fprintf(stderr, "tavorund-bench-ours: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace ours

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "fixtures" && argc == 3) {
    ours::writeFixtures(argv[2]);
  } else if (mode == "draw" && argc == 4) {
    ours::measureDrawing(argv[2], argv[3]);
  } else if (mode == "game-start" && argc == 3) {
    ours::measureGameStart(argv[2]);
  } else if (mode == "scene" && argc == 4) {
    ours::measureScene(argv[2], argv[3]);
  } else if (mode == "load" && argc == 5) {
    ours::measureLevelLoad(argv[2], argv[3], std::string(argv[4]) == "screen");
  } else {
    std::fprintf(stderr, "usage: see the head of tools/bench/OursMain.cpp\n");
    return 2;
  }
  return 0;
}
