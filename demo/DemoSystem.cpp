// The demo's system area: the crash handler, the system report, archives and codecs.
#include <cstdint>
#include <cstdio>
#include <string>

#include "demo/Demo.h"
#include "engine/KCrashHandler.h"
#include "engine/KPixelBuffer.h"
#include "engine/KResourceArchive.h"
#include "engine/KSystem.h"

namespace {

// Writes the name and code in hex, adds the address only for an access violation, then writes one
// line per stack frame with its module.
void printCrashReport(bool isAssertion, uint32_t code, const char* name, int accessViolation,
                      const void* address, const char* file, int line, int frameCount,
                      const void* const* frames, const char* const* modules) {
  std::fprintf(stderr, "crash: %s (0x%08X)", name, unsigned(code));
  if (accessViolation) std::fprintf(stderr, " at %p", address);
  std::fprintf(stderr, "\n");
  for (int i = 0; i < frameCount; ++i) std::fprintf(stderr, "  %p %s\n", frames[i], modules[i]);
}

// Being volatile, the operands are read at run time, so the compiler cannot work out the division
// beforehand.
volatile int crashDividend = 1;
volatile int crashDivisor = 0;

}  // namespace

void installDemoCrashHandler() { installCrashHandler(&printCrashReport); }

// Left to the processor, so the crash handler sees it even in a sanitizer build.
__attribute__((no_sanitize("undefined"), noinline)) int crashOnPurpose() {
  return crashDividend / crashDivisor;
}

void reportSystem() {
  std::printf("system: %s\n", getOSDescription().c_str());
  std::printf("program folder: %s\n", getDataPath().c_str());
  std::printf("clock: %d ms since start\n", getMilliseconds());
}

void reportResources() {
  std::string pak = getDataPath() + "/main.pak";
  // The archive counts as mounted only when registerArchive returns K_RES_OK.
  std::printf("main.pak: %s\n", registerArchive(pak.c_str(), 1, nullptr) == K_RES_OK
                                    ? "mounted, searched before the folder"
                                    : "not present, files come from the folder");
  KPixelBuffer picture;
  picture.set(2, 2, true, new uint32_t[4]{0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80FFFFFFu});
  unsigned char* png = nullptr;
  long size = 0;
  KPixelBuffer decoded;
  // The && stops at a failed encode, so decode only runs on bytes that were made; the report then
  // checks only the width.
  bool roundTrip = encodePixelBuffer(K_IMAGE_PNG, picture, &png, &size) &&
                   decoded.decode(K_IMAGE_PNG, png, size);
  // png stays null if encoding failed, and delete[] of null does nothing.
  delete[] png;
  std::printf("codecs: 2 x 2 picture to a %ld-byte PNG and back: %s\n", size,
              roundTrip && decoded.width == 2 ? "same size" : "failed");
}
