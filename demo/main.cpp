// The demo program: the steps of each area in order (see Demo.h).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "demo/Demo.h"
#include "engine/KSystem.h"
#include "engine/KWindow.h"

int main(int argc, char** argv) {
  installDemoCrashHandler();
  if (argc > 1 && std::strcmp(argv[1], "--crash") == 0) return crashOnPurpose();

  reportSystem();
  reportResources();
  reportText();
  if (activateRunningInstance("Tavorund-88d106b0-1fc6-11df")) {
    std::printf("another copy is running\n");
    return 0;
  }
  DemoSounds sounds;
  startSound(sounds);
  std::unique_ptr<KWindow> window = openGameWindow();
  if (!window) {
    std::printf("no renderer could open a window yet\n");
    if (sounds.tune.isPlaying()) std::this_thread::sleep_for(std::chrono::seconds(3));
    return 0;
  }
  // What the demo draws each frame, in order: one step per area.
  const std::vector<DemoStep> frameSteps = {
      pictureStep(),
      graphicsStep(),
      textStep(),
      particleStep(),
      widgetStep(),
  };
  runFrames(*window, frameSteps);
  return 0;
}
