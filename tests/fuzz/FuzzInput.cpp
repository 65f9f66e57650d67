#include "tests/fuzz/FuzzInput.h"

#include "engine/KResourceArchive.h"
#include "engine/KLog.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>

namespace fuzz {

void prepareEngine() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setEngineLogSink([](const std::string&) {});
  openFolderArchive();
}

std::string inputFile(const uint8_t* data, size_t size, const std::string& name) {
  static test::TempFolder folder;
  const std::string path = folder.file(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return path;
}

}  // namespace fuzz
