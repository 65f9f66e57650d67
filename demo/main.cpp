// The demo program: shows what the engine can do so far.
#include "engine/KCrashHandler.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KResourceArchive.h"
#include "engine/KSound.h"
#include "engine/KSystem.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformFonts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// Sound: a chime written as a WAV file and played once as a sample, and a tune made by a
// fill function and played as a looping music stream while the window is open.
constexpr int kDemoRate = 22050;
int tuneFrame = 0;

int16_t bell(double frequency, int frame, double decay) {
  const double t = double(frame) / kDemoRate;
  return int16_t(6000 * std::exp(-decay * t) * std::sin(2 * M_PI * frequency * t));
}

void rewindTune(int) { tuneFrame = 0; }

int fillTune(int, void* buffer, int bytes) {
  static const double notes[] = {261.63, 329.63, 392.00, 523.25, 392.00, 329.63};
  const int noteFrames = kDemoRate / 4, total = noteFrames * 6;
  int16_t* out = static_cast<int16_t*>(buffer);
  const int count = std::min(bytes / 2, total - tuneFrame);
  for (int i = 0; i < count; ++i, ++tuneFrame)
    out[i] = bell(notes[tuneFrame / noteFrames], tuneFrame % noteFrames, 4);
  return count * 2;
}

std::string chimeWav() {
  auto little = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
  };
  std::string pcm;
  for (int frame = 0; frame < kDemoRate / 2; ++frame)
    pcm += little(uint16_t(bell(880, frame, 8)), 2);
  return "RIFF" + little(uint32_t(36 + pcm.size()), 4) + "WAVEfmt " + little(16, 4) +
         little(1, 2) + little(1, 2) + little(kDemoRate, 4) + little(kDemoRate * 2, 4) +
         little(2, 2) + little(16, 2) + "data" + little(uint32_t(pcm.size()), 4) + pcm;
}

struct DemoSounds {
  KSound chime;
  KSound tune;
};

void startSound(DemoSounds& sounds) {
  if (!DirectSoundDevice) {
    std::printf("sound: no audio output, the game runs silent\n");
    return;
  }
  const std::string path = platform::perUserFolder() + "/demo-chime.wav";
  const std::string wav = chimeWav();
  const bool written = platform::replaceFile(path, wav.data(), wav.size());
  const bool loaded = written && sounds.chime.loadSample(path.c_str(), 80, false, 2);
  std::remove(path.c_str());  // the sample keeps the file's bytes
  sounds.chime.playSample();
  sounds.tune.openCallbackStream(1, 16, kDemoRate, &rewindTune, &fillTune, 0, 8192);
  sounds.tune.setVolume(60);
  sounds.tune.playStream(true);
  std::printf("sound: chime sample %s; looping music stream %s\n",
              loaded ? "played" : "could not be loaded",
              sounds.tune.isPlaying() ? "playing" : "not playing");
}

// Pictures: a 1024 x 768 background encoded to PNG and decoded again (tiled), a sprite
// drawn rotated and tinted, and a picture drawn into a render target.
struct DemoPictures {
  std::unique_ptr<KGraphic> background, sprite, target;
  float angle = 0;
};

void makePictures(DemoPictures& pictures) {
  KPixelBuffer generated;
  auto* pixels = new uint32_t[1024 * 768];
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x)
      pixels[y * 1024 + x] = uint32_t(x / 4) | uint32_t(y / 3) << 8 | uint32_t(((x ^ y) & 32) ? 160 : 90) << 16 | 0xFF000000u;
  generated.set(1024, 768, false, pixels);
  unsigned char* png = nullptr;
  long size = 0;
  pictures.background.reset(createKGraphic());
  if (pictures.background && encodePixelBuffer(K_IMAGE_PNG, generated, &png, &size)) {
    bool loaded = pictures.background->loadPictureFromMemory("background.png", png, int(size), true,
                                                             false, true, 0, nullptr);
    std::printf("background PNG of %ld bytes: %s\n", size, loaded ? "decoded, tiled" : "failed");
  }
  delete[] png;

  static uint32_t spritePixels[64 * 64];
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int dx = x - 32, dy = y - 32;
      spritePixels[y * 64 + x] = dx * dx + dy * dy < 900 ? (x < 32 ? 0xFFFFFFFFu : 0xFF2080FFu) : 0;
    }
  pictures.sprite.reset(createKGraphic());
  if (pictures.sprite) pictures.sprite->makePictureFromArray(spritePixels, 64, 64, true, true, false, nullptr);

  pictures.target.reset(createKGraphic());
  if (pictures.target && pictures.target->makeRenderTarget(256, 128, 0, true, false) && pictures.sprite) {
    pictures.target->beginRenderToTarget();
    for (int i = 0; i < 4; ++i) pictures.sprite->blitAlphaRect(0, 0, 64, 64, short(i * 64), short(i * 16), false, false);
    pictures.target->endRenderToTarget();
  }
}

void drawPictures(DemoPictures& pictures) {
  if (pictures.background) pictures.background->blitRect(0, 0, 1024, 768, 0, 0, false, false);
  if (pictures.sprite) {
    pictures.angle += 1;
    pictures.sprite->setBlitColor(1, 1, 1, 1);
    pictures.sprite->blitAlphaRectFx(0, 0, 64, 64, 200, 300, pictures.angle, 2, 1, false, false, 0, 0);
    pictures.sprite->setBlitColor(1, 0.3f, 0.3f, 1);
    pictures.sprite->blitAlphaRect(0, 0, 64, 64, 400, 300, false, false);
    pictures.sprite->setBlitColor(1, 1, 1, 1);
  }
  if (pictures.target) pictures.target->blitAlphaRect(0, 0, 256, 128, 600, 500, false, false);
}

// Framework drawing: images made in memory and drawn through Graphics inside a nine-part
// box: a checker image, the four cels of a strip and the strip animated, the checker
// turning about its centre, and lines, a polygon and an image cut by a clip rectangle.
struct DemoDrawing {
  Voro::VoroImage frame, checker, strip;
};

void fillImage(Voro::VoroImage& image, int width, int height,
               const std::function<uint32_t(int x, int y)>& colour) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[size_t(y) * size_t(width) + size_t(x)] = colour(x, y);
  image.SetBits(pixels.data(), width, height);
}

// Pixels are bytes R, G, B, A in memory.
constexpr uint32_t demoPixel(int r, int g, int b, int a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

void makeDrawingImages(DemoDrawing& drawing) {
  fillImage(drawing.frame, 30, 30, [](int x, int y) {
    const bool border = x < 3 || y < 3 || x >= 27 || y >= 27;
    const bool stud = (x == 5 || x == 24) && (y == 5 || y == 24);
    return border || stud ? demoPixel(230, 190, 90) : demoPixel(20, 30, 60, 210);
  });
  fillImage(drawing.checker, 48, 48, [](int x, int y) {
    return ((x / 8 + y / 8) & 1) ? demoPixel(240, 240, 240) : demoPixel(200, 40, 60);
  });
  // Four 32 x 32 cels side by side: a disc that grows from cel to cel.
  fillImage(drawing.strip, 128, 32, [](int x, int y) {
    const int cel = x / 32, dx = x % 32 - 16, dy = y - 16, radius = 5 + 3 * cel;
    return dx * dx + dy * dy < radius * radius ? demoPixel(80, 200 - 40 * cel, 120 + 40 * cel) : 0u;
  });
  drawing.strip.SetCols(4);
  Voro::AnimInfo timing;
  timing.kind = Voro::AnimInfo::PingPong;
  timing.frameDelay = 150;
  timing.Compute(4, 0, 0);
  drawing.strip.SetAnimInfo(timing);
  std::printf("drawing: Graphics draws images, cels, a nine-part box, a turning image and "
              "clipped shapes\n");
}

void drawThroughGraphics(DemoDrawing& drawing, Voro::Graphics& g, int time) {
  g.DrawImageBoxFull(Voro::Rect(20, 20, 620, 200), &drawing.frame);
  g.PushState();
  g.Translate(40, 40);
  g.DrawImage(&drawing.checker, 0, 0);
  for (int cel = 0; cel < 4; ++cel) g.DrawImageCel(&drawing.strip, 70 + cel * 40, 8, cel, 0);
  g.DrawImageAnim(&drawing.strip, 70, 70, time);
  g.DrawImageRotated(&drawing.checker, 250, 40, float(time / 10 % 360), nullptr);

  // Everything below is cut to a 140 x 120 window.
  g.SetColor(Voro::Color(230, 190, 90));
  g.DrawRect(389, 19, 141, 121);
  g.SetClipRect(390, 20, 140, 120);
  g.DrawImageStretched(&drawing.checker, 350, 60, 120, 120);
  g.SetColor(Voro::Color(90, 220, 255));
  for (int i = 0; i < 12; ++i) g.DrawLine(360 + i * 20 + (time / 20) % 20, 0, 300 + i * 20, 180);
  const int triangle[3][2] = {{470, 60}, {600, 100}, {450, 200}};
  g.SetColor(Voro::Color(120, 255, 120, 160));
  g.PolyFill(triangle, 3);
  g.PopState();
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
  DemoSounds sounds;
  startSound(sounds);
  std::unique_ptr<KWindow> window = openGameWindow();
  if (!window) {
    std::printf("no renderer could open a window yet\n");
    if (sounds.tune.isPlaying()) std::this_thread::sleep_for(std::chrono::seconds(3));
    return 0;
  }
  window->setSoftwareCursor(true);
  hideMouseCursor();
  window->setClearColor(0.1f, 0.12f, 0.2f, 1);
  DemoPictures pictures;
  makePictures(pictures);
  DemoDrawing drawing;
  makeDrawingImages(drawing);
  Voro::Graphics graphics;
  // What the demo draws each frame, in order; each part of the engine adds its own step.
  const std::vector<std::function<void(KWindow&)>> frameSteps = {
      [](KWindow& w) { w.setWorldView(0, 0, 0, 1, true); },
      [&](KWindow&) { drawPictures(pictures); },
      [&](KWindow& w) {
        drawThroughGraphics(drawing, graphics, getMilliseconds());
        w.setClipRect(false, 0, 0, 0, 0);  // the steps above draw unclipped
      },
  };
  bool screenshotSaved = false;
  while (!window->isQuitRequested()) {
    for (const auto& step : frameSteps) step(*window);
    if (!screenshotSaved) {
      screenshotSaved = true;
      std::string shot = platform::perUserFolder() + "/demo_screenshot.png";
      std::printf("screenshot %s: %s\n", shot.c_str(),
                  window->saveBackBuffer(shot.c_str(), K_IMAGE_PNG, 0, 0) ? "saved" : "failed");
    }
    window->flipBackBuffer(true);
  }
  return 0;
}
