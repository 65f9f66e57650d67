// The demo's window: the renderers tried in the application's order, and the frame loop.
#include <cstdio>
#include <string>

#include "demo/Demo.h"
#include "engine/KInput.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KWindow.h"
#include "platform/PlatformFiles.h"

// Tries Direct3D 9, then Direct3D 8, then OpenGL, and returns the first window that is both made
// and opens as a 1024 x 768 game window. A window that fails to open is freed when its unique_ptr
// leaves scope at the continue; null when every renderer fails.
std::unique_ptr<KWindow> openGameWindow() {
  for (KRendererKind kind : {K_RENDERER_DIRECT3D9, K_RENDERER_DIRECT3D8, K_RENDERER_OPENGL}) {
    std::unique_ptr<KWindow> window(createKWindow(kind, true));
    std::printf("renderer %d: %s\n", int(kind), window ? "made" : "not available");
    if (!window || !window->createGameWindow(1024, 768, -1, true, "Tavorund", 0)) continue;
    window->setSoftwareCursor(true);
    hideMouseCursor();
    window->setClearColor(0.1f, 0.12f, 0.2f, 1);
    return window;
  }
  return nullptr;
}

// Steps run in vector order every frame, so a later step draws over an earlier one.
void runFrames(KWindow& window, const std::vector<DemoStep>& steps) {
  bool screenshotSaved = false;
  while (!window.isQuitRequested()) {
    window.setWorldView(0, 0, 0, 1, true);
    for (const DemoStep& step : steps) step(window);
    // Only the first frame is saved, before the flip, while the back buffer still holds what the
    // steps drew.
    if (!screenshotSaved) {
      screenshotSaved = true;
      std::string shot = platform::perUserFolder() + "/demo_screenshot.png";
      std::printf("screenshot %s: %s\n", shot.c_str(),
                  window.saveBackBuffer(shot.c_str(), K_IMAGE_PNG, 0, 0) ? "saved" : "failed");
    }
    window.flipBackBuffer(true);
  }
}
