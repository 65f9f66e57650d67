// The demo program: shows what the engine can do so far.
#include "engine/KCrashHandler.h"
#include "engine/KRenderer.h"
#include "engine/KSystem.h"
#include "engine/KWindow.h"

#include <cstdio>
#include <cstring>
#include <memory>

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

}  // namespace

int main(int argc, char** argv) {
  installCrashHandler(&printCrashReport);
  if (argc > 1 && std::strcmp(argv[1], "--crash") == 0) return divideByZero();

  std::printf("system: %s\n", getOSDescription().c_str());
  std::printf("program folder: %s\n", getDataPath().c_str());
  std::printf("clock: %d ms since start\n", getMilliseconds());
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
