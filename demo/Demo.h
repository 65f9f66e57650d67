// The demo program shows what the engine and the framework can do so far, one file per
// area. main.cpp is the list of steps: what each area reports before the window opens,
// then the step each area draws in every frame. A new area adds a file and its line there.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/KSound.h"

class KWindow;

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

// Sound (DemoSound.cpp): a chime played once as a sample and a tune looping as a music
// stream, both playing while the object lives.
struct DemoSounds {
  KSound chime;
  KSound tune;
};
void startSound(DemoSounds& sounds);

// Window (DemoWindow.cpp): the first renderer that opens a 1024 x 768 window, and the
// frame loop: each frame is cleared, drawn step by step and shown until the window is
// closed; the first one is saved as a screenshot in the per-user folder.
std::unique_ptr<KWindow> openGameWindow();
void runFrames(KWindow& window, const std::vector<DemoStep>& steps);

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
