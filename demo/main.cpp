// The demo program: shows what the engine can do so far.
#include "engine/KRenderer.h"
#include "engine/KSystem.h"
#include "engine/KWindow.h"

#include <cstdio>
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

}  // namespace

int main() {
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
