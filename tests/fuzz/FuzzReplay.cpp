// The main of a fuzz target in the normal test build: runs the target once over every
// file of the folders (or files) named on the command line, so the seeds and the inputs
// of mended faults are checked on every test run, under the sanitizers, without fuzzing.
#include "tests/fuzz/FuzzInput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

void runFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  int inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    if (!std::filesystem::exists(path)) continue;  // a target without regression inputs
    if (!std::filesystem::is_directory(path)) {
      runFile(path);
      ++inputs;
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (!entry.is_regular_file()) continue;
      runFile(entry.path());
      ++inputs;
    }
  }
  std::printf("%d inputs ran\n", inputs);
  // An empty corpus would check nothing.
  return inputs > 0 ? 0 : 1;
}
