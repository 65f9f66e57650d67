// The demo program shows what the engine and the framework can do so far, one file per
// area. DemoRun.cpp is the list of steps: what each area reports before the window opens,
// then the step each area draws in every frame. A new area adds a file and its line there.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/KSound.h"

class KWindow;
namespace Voro {
class SoundManager;
}

// What an area draws in every frame; the step owns what it draws.
using DemoStep = std::function<void(KWindow&)>;

// System (DemoSystem.cpp): the crash report goes to stderr; "--crash" divides by zero to
// show it.
void installDemoCrashHandler();
int crashOnPurpose();
void reportSystem();
// Archives and codecs: mounts "main.pak" when it lies beside the program and round-trips
// a small picture through PNG.
void reportResources();

// Sound (DemoSound.cpp): a tune looping as a music stream while the object lives, and a
// chime written as a WAV file, loaded into the sound manager and played once.
struct DemoSounds {
  KSound tune;
};
void startMusic(DemoSounds& sounds);
void playChime(Voro::SoundManager& manager);

// The whole demo (DemoRun.cpp): the reports, the sounds and the application with every
// area's step. Given afterFirstFrame, it ends once that ran after the first frame was
// presented (the benchmark times the demo's start so).
int runDemo(std::function<void()> afterFirstFrame = nullptr);

// The application (DemoApp.cpp): the framework's application base opens a 1024 x 768
// window with the first renderer that works and runs its fixed-step loop until the window
// is closed (or afterFirstFrame ran); the steps are made once the window is open, every
// frame draws them, and the second frame is saved as a screenshot.
int runDemoApp(std::function<std::vector<DemoStep>()> makeSteps,
               std::function<void()> afterFirstFrame);

// Pictures (DemoPictures.cpp): a tiled background decoded from PNG, a turning and a
// tinted sprite, and a picture drawn into a render target.
DemoStep pictureStep();

// The framework's drawing context (DemoGraphics.cpp): images drawn through Graphics.
DemoStep graphicsStep();

// Text (DemoText.cpp): a line measured before the window opens, then a line of TrueType
// text, a line of bitmap text and a line in a generated image font drawn every frame.
void reportText();
DemoStep textStep();

// Particles (DemoParticles.cpp): the demo particle data written beside the program and
// started as the game starts it; the first emitter runs at the centre and two copies of
// "help_particles" circle near the bottom.
DemoStep particleStep();

// Widgets (DemoWidgets.cpp): a small widget tree with coloured, word-wrapped TrueType text,
// updated and drawn every frame.
DemoStep widgetStep();

// Controls (DemoControls.cpp): a modal dialog in the application's widget manager with an
// edit field, a list with a scroll bar, a check box and a slider, drawn over the others.
DemoStep controlsStep();
