// The demo's application: the framework's application base with the fixed-step main loop.
// Every frame draws the areas' steps; the chime plays through the sound manager; the loop
// ends when the window is closed.
#include <cstdio>
#include <functional>
#include <string>

#include "demo/Demo.h"
#include "engine/KInput.h"
#include "engine/KWindow.h"
#include "framework/app/SoundManager.h"
#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/StringUtils.h"

namespace {

class DemoApp : public Voro::VoroAppBase {
 public:
  DemoApp(std::function<std::vector<DemoStep>()> makeSteps, std::function<void()> afterFirstFrame)
      : makeSteps(std::move(makeSteps)), afterFirstFrame(std::move(afterFirstFrame)) {
    SetSize(1024, 768);
    windowed = true;
    startLoadingThread = false;
    // The areas draw straight into the window's frame: without this the framework would
    // compose its widgets in a picture of its own and copy it over all they drew.
    Voro::UseScreenTarget = false;
  }

  void InitHook() override {
    std::printf("renderer %d opened the window\n", rendererKind);
    window->setSoftwareCursor(true);
    hideMouseCursor();
    window->setClearColor(0.1f, 0.12f, 0.2f, 1);
    playChime(*GetSoundManager());
    steps = makeSteps();
  }

  // The steps draw moving pictures outside the widget tree: every frame is drawn again.
  void Update() override {
    VoroAppBase::Update();
    GetWidgetManager()->MarkAllDirty();
    ++updates;
  }

  void Draw(Voro::Graphics* g) override {
    VoroAppBase::Draw(g);
    for (const DemoStep& step : steps) step(*window);
    if (++frames == 2) {
      TakeScreenshot();
      std::printf("screenshot saved in the per-user folder's _screenshots\n");
    }
  }

  void Present(int* lastTime, double* accumulatedMs) override {
    VoroAppBase::Present(lastTime, accumulatedMs);
    if (!afterFirstFrame) return;
    afterFirstFrame();
    afterFirstFrame = nullptr;
    RequestQuit();
  }

  // The steps go while the caches whose entries they hold still exist.
  void ShutdownHook() override {
    std::printf("loop: %d fixed updates (10 ms each) and %d frames in %d ms\n", updates, frames,
                GetAppTime());
    steps.clear();
  }

 private:
  std::function<std::vector<DemoStep>()> makeSteps;
  std::function<void()> afterFirstFrame;
  std::vector<DemoStep> steps;
  int updates = 0;
  int frames = 0;
};

}  // namespace

int runDemoApp(std::function<std::vector<DemoStep>()> makeSteps,
               std::function<void()> afterFirstFrame) {
  DemoApp app(std::move(makeSteps), std::move(afterFirstFrame));
  if (!app.Init()) {
    std::printf("the application did not start (another copy runs, or no renderer)\n");
    return 0;
  }
  app.Run();
  return 0;
}
