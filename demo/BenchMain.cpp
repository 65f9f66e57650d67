// tavorund-bench-demo FOLDER: the demo's side of the benchmark (tools/bench), which runs it
// once per round: the demo started with FOLDER as its program folder (its particle data is
// written there), reporting "RESULT" lines of its start once the first frame is presented.
#include <cstdio>

#include "demo/Demo.h"
#include "platform/PlatformFiles.h"
#include "tools/bench/BenchShared.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavorund-bench-demo FOLDER\n");
    return 2;
  }
  platform::setProgramFolderOverride(argv[1]);
  runDemo(bench::reportStart);
  return 0;
}
