// The demo program: shows what the engine can do so far.
#include "engine/KCrashHandler.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KResourceArchive.h"
#include "engine/KSystem.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "platform/PlatformFonts.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Tries the renderers in the application's order and keeps the first that opens.
std::unique_ptr<KWindow> openGameWindow() {
  for (KRendererKind kind : {K_RENDERER_DIRECT3D9, K_RENDERER_DIRECT3D8, K_RENDERER_OPENGL}) {
    std::unique_ptr<KWindow> window(createKWindow(kind, true));
    std::printf("renderer %d: %s\n", int(kind), window ? "made" : "not available");
    if (window && window->createGameWindow(1024, 768, -1, true, "Tavorund", 0)) return window;
  }
  return nullptr;
}

// Crash report: printed to stderr; "--crash" divides by zero to show it.
void printCrashReport(bool isAssertion, uint32_t code, const char* name, int accessViolation,
                      const void* address, const char* file, int line, int frameCount,
                      const void* const* frames, const char* const* modules) {
  std::fprintf(stderr, "crash: %s (0x%08X)", name, unsigned(code));
  if (accessViolation) std::fprintf(stderr, " at %p", address);
  std::fprintf(stderr, "\n");
  for (int i = 0; i < frameCount; ++i) std::fprintf(stderr, "  %p %s\n", frames[i], modules[i]);
}

volatile int crashDividend = 1;
volatile int crashDivisor = 0;

// Left to the processor, so the crash handler sees it even in a sanitizer build.
__attribute__((no_sanitize("undefined"), noinline)) int divideByZero() {
  return crashDividend / crashDivisor;
}

// Archives and codecs: mounts "main.pak" when it lies beside the program, then encodes
// a small picture to PNG and decodes it back.
void reportResources() {
  std::string pak = getDataPath() + "/main.pak";
  std::printf("main.pak: %s\n", registerArchive(pak.c_str(), 1, nullptr) == K_RES_OK
                                     ? "mounted, searched before the folder"
                                     : "not present, files come from the folder");
  KPixelBuffer picture;
  picture.set(2, 2, true, new uint32_t[4]{0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80FFFFFFu});
  unsigned char* png = nullptr;
  long size = 0;
  KPixelBuffer decoded;
  bool roundTrip = encodePixelBuffer(K_IMAGE_PNG, picture, &png, &size) &&
                   decoded.decode(K_IMAGE_PNG, png, size);
  delete[] png;
  std::printf("codecs: 2 x 2 picture to a %ld-byte PNG and back: %s\n", size,
              roundTrip && decoded.width == 2 ? "same size" : "failed");
}

// Text: lays a line out with the TrueType face of the game's dialogs ("arial.ttf" in the
// fonts folder) and measures it; drawing waits for the window's pictures.
void reportText() {
  const char* line = "The quick brown fox jumps over the lazy dog";
  const std::string font = platform::windowsFontsFolder() + "arial.ttf";
  KTrueText face(font.c_str());
  face.setHeightPix(12);
  if (face.getHeight() == 0) {
    std::printf("text: no TrueType font at %s\n", font.c_str());
    return;
  }
  const int width = int(face.getStringWidth(line, 0, 1, K_ENCODING_8BIT));
  const int wrapped = face.measureParagraphHeight({line, 0, 160, 0, K_ALIGN_LEFT, 0, -1});
  std::printf("text: \"%s\" at line height %d is %d pixels wide; wrapped at 160 pixels it "
              "takes %d rows\n",
              line, face.getHeight(), width, wrapped / face.getHeight());
}

}  // namespace

int main(int argc, char** argv) {
  installCrashHandler(&printCrashReport);
  if (argc > 1 && std::strcmp(argv[1], "--crash") == 0) return divideByZero();

  std::printf("system: %s\n", getOSDescription().c_str());
  std::printf("program folder: %s\n", getDataPath().c_str());
  std::printf("clock: %d ms since start\n", getMilliseconds());
  reportResources();
  reportText();
  if (activateRunningInstance("Tavorund-88d106b0-1fc6-11df")) {
    std::printf("another copy is running\n");
    return 0;
  }
  std::unique_ptr<KWindow> window = openGameWindow();
  if (!window) {
    std::printf("no renderer could open a window yet\n");
    return 0;
  }
  while (!window->isQuitRequested()) window->flipBackBuffer(false);
  return 0;
}
