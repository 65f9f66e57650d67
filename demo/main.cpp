// The demo program: the steps of each area in order (see Demo.h).
#include <cstdio>
#include <cstring>
#include <vector>

#include "demo/Demo.h"
#include "engine/KSystem.h"

int main(int argc, char** argv) {
  installDemoCrashHandler();
  if (argc > 1 && std::strcmp(argv[1], "--crash") == 0) return crashOnPurpose();

  reportSystem();
  reportResources();
  reportText();
  DemoSounds sounds;
  startMusic(sounds);
  // What the demo draws each frame, in order: one step per area.
  return runDemoApp([] {
    return std::vector<DemoStep>{
        pictureStep(),
        graphicsStep(),
        textStep(),
        particleStep(),
        widgetStep(),
        controlsStep(),
    };
  });
}
