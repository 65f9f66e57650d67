// The main of the fuzz targets in the normal test build: runs the target named first once
// over every file of the folders (or files) named after it, so the seeds and the inputs of
// mended faults are checked on every test run, under the sanitizers, without fuzzing.
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Run = decltype(fuzz::Target::run);

Run findTarget(const char* name) {
  for (const fuzz::Target& target : fuzz::targets()) {
    if (std::strcmp(target.name, name) == 0) return target.run;
  }
  return nullptr;
}

void runFile(Run run, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  run(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  const Run run = argc > 1 ? findTarget(argv[1]) : nullptr;
  if (run == nullptr) {
    std::fprintf(stderr, "usage: %s <target> <file or folder>...\ntargets:", argv[0]);
    for (const fuzz::Target& target : fuzz::targets()) std::fprintf(stderr, " %s", target.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  int inputs = 0;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    if (!std::filesystem::exists(path)) continue;  // a target without regression inputs
    if (!std::filesystem::is_directory(path)) {
      runFile(run, path);
      ++inputs;
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (!entry.is_regular_file()) continue;
      runFile(run, entry.path());
      ++inputs;
    }
  }
  std::printf("%d inputs ran\n", inputs);
  // An empty corpus would check nothing.
  return inputs > 0 ? 0 : 1;
}
