// What the Windows program leaves out of the engine: PNG and JPEG (their libraries are not
// built for Windows here), the archives (a file is read from its folder) and the text
// batch of the fonts.
#include "engine/KBatch.h"
#include "engine/KImageHandlerJpg.h"
#include "engine/KImageHandlerPng.h"
#include "engine/KResourceArchive.h"
#include "platform/PlatformFiles.h"

#include <cstring>
#include <string>

bool KImageHandlerPng::decodeImage(const unsigned char*, long, KPixelBuffer*) { return false; }
bool KImageHandlerPng::encodeImage(unsigned char**, long*, const KPixelBuffer&, int) {
  return false;
}
bool KImageHandlerJpg::decodeImage(const unsigned char*, long, KPixelBuffer*) { return false; }
bool KImageHandlerJpg::encodeImage(unsigned char**, long*, const KPixelBuffer&, int) {
  return false;
}

// Resources in the tests are small pictures and archives.
constexpr int64_t kMaxResourceBytes = int64_t(1) << 30;

bool readWholeResource(const char* path, unsigned char** data, long* size) {
  std::string bytes;
  if (!path || platform::readFile(path, bytes, kMaxResourceBytes) != platform::ReadResult::Read)
    return false;
  *data = new unsigned char[bytes.size() + 1];
  std::memcpy(*data, bytes.data(), bytes.size());
  *size = long(bytes.size());
  return true;
}

KBatch* SharedTextBatch = nullptr;
