// The demo's list of steps: what each area reports before the window opens, then the step
// each area draws in every frame.
#include "demo/Demo.h"

int runDemo(std::function<void()> afterFirstFrame) {
  reportSystem();
  reportResources();
  reportText();
  DemoSounds sounds;
  startMusic(sounds);
  return runDemoApp(
      [] {
        return std::vector<DemoStep>{
            pictureStep(),
            graphicsStep(),
            textStep(),
            particleStep(),
            widgetStep(),
            controlsStep(),
        };
      },
      std::move(afterFirstFrame));
}
