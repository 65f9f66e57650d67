/*
 * Shared fuzz helpers: an engine setup done once per process, and scratch files in one temporary
 * folder that hold the input for parsers that read by path.
 */
#include "tests/fuzz/FuzzInput.h"

#include "engine/KResourceArchive.h"
#include "engine/KLog.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fuzz {

void prepareEngine() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  // The final 0 keeps any audio driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setEngineLogSink([](const std::string&) {});
  openFolderArchive();
}

std::string scratchFile(const std::string& name) {
  // One folder serves the whole process, so every call names files in the same place.
  static test::TempFolder folder;
  return folder.file(name);
}

std::string inputFile(const uint8_t* data, size_t size, const std::string& name) {
  const std::string path = scratchFile(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return path;
}

std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> parts(count);
  const char* at = reinterpret_cast<const char*>(data);
  const char* end = at + size;
  for (size_t i = 0; i < count && at <= end; ++i) {
    // Only the last part ignores zero bytes. For "ab\0cd\0ef\0g" with count 3, the parts are ab,
    // cd and "ef\0g". With input "ab" the loop stops after the first part, and the other parts
    // stay empty.
    const char* cut = i + 1 < count ? std::find(at, end, '\0') : end;
    parts[i].assign(at, cut);
    at = cut + 1;
  }
  return parts;
}

}  // namespace fuzz
