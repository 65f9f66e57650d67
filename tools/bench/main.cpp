// The engine against bare library calls, in one run on one machine: each measure times the
// engine's way and the bare way alternately, round after round, so that both see the same
// load, and reports the median times and the smallest and median ratio engine / bare.
//
// Usage: tavorund-bench [rounds]   (needs a display; 15 rounds unless given)
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KSound.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "platform/PlatformFonts.h"
#include "platform/PlatformWindow.h"
#include "tools/bench/BarePaths.h"

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kAtlasSide = 256, kSpriteSide = 32, kSpriteCount = 2000;
constexpr int kTextLines = 40;
const char kTextLine[] = "The quick brown fox jumps over the lazy dog, 0123456789 times.";

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& work, int repeats) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < repeats; ++i) work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repeats;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Engine and bare alternately, the one that goes first changing every round.
void compare(const char* name, int rounds, int repeats, const std::function<void()>& engine,
             const std::function<void()>& bare) {
  engine();
  bare();
  std::vector<double> engineTimes, bareTimes, ratios;
  for (int round = 0; round < rounds; ++round) {
    double e, b;
    if (round % 2 == 0) {
      e = millisecondsOf(engine, repeats);
      b = millisecondsOf(bare, repeats);
    } else {
      b = millisecondsOf(bare, repeats);
      e = millisecondsOf(engine, repeats);
    }
    engineTimes.push_back(e);
    bareTimes.push_back(b);
    ratios.push_back(e / b);
  }
  std::printf("%-34s %9.3f %9.3f %7.3f %7.3f\n", name, median(engineTimes), median(bareTimes),
              *std::min_element(ratios.begin(), ratios.end()), median(ratios));
  std::fflush(stdout);
}

// A picture with smooth areas and noise, so that the codecs have work of both kinds.
std::vector<uint32_t> makeTestPicture(int width, int height, bool alpha) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  uint32_t seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t noise = (seed >> 24) & 31;
      const uint32_t r = (x * 255 / width + noise) & 255, g = (y * 255 / height) & 255;
      const uint32_t b = ((x ^ y) & 255), a = alpha ? ((x + y) & 255) : 255;
      pixels[size_t(y) * size_t(width) + size_t(x)] = r | g << 8 | b << 16 | a << 24;
    }
  return pixels;
}

std::string encoded(int type, const std::vector<uint32_t>& pixels, int width, int height) {
  KPixelBuffer buffer;
  buffer.set(width, height, false, new uint32_t[pixels.size()]);
  std::copy(pixels.begin(), pixels.end(), buffer.pixels);
  unsigned char* data = nullptr;
  long size = 0;
  if (!encodePixelBuffer(type, buffer, &data, &size)) return std::string();
  std::string bytes(reinterpret_cast<char*>(data), size_t(size));
  delete[] data;
  return bytes;
}

struct Sprite {
  short x, y;
  float sx, sy;
};

std::vector<Sprite> makeSprites() {
  std::vector<Sprite> sprites;
  uint32_t seed = 777;
  for (int i = 0; i < kSpriteCount; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int cell = int(seed >> 28) % ((kAtlasSide / kSpriteSide) * (kAtlasSide / kSpriteSide));
    sprites.push_back({short((seed >> 8) % (kScreenWidth - kSpriteSide)),
                       short((seed >> 16) % (kScreenHeight - kSpriteSide)),
                       float(cell % (kAtlasSide / kSpriteSide) * kSpriteSide),
                       float(cell / (kAtlasSide / kSpriteSide) * kSpriteSide)});
  }
  return sprites;
}

std::vector<bench::Quad> quadsOf(const std::vector<Sprite>& sprites) {
  std::vector<bench::Quad> quads;
  const float unit = 1.0f / kAtlasSide;
  for (const Sprite& s : sprites)
    quads.push_back({float(s.x), float(s.y), kSpriteSide, kSpriteSide, s.sx * unit, s.sy * unit,
                     (s.sx + kSpriteSide) * unit, (s.sy + kSpriteSide) * unit});
  return quads;
}

// One quad per character, row by row, of the face's height and its mean advance.
std::vector<bench::Quad> textQuads(int glyphHeight, float glyphWidth) {
  std::vector<bench::Quad> quads;
  for (int line = 0; line < kTextLines; ++line)
    for (size_t i = 0; i + 1 < sizeof kTextLine; ++i)
      quads.push_back({10 + i * glyphWidth, 10.0f + line * glyphHeight, glyphWidth,
                       float(glyphHeight), 0, 0, glyphWidth / kAtlasSide,
                       float(glyphHeight) / kAtlasSide});
  return quads;
}

void measureStart(int rounds) {
  compare("start to first frame", std::max(3, rounds / 3), 1,
          [] {
            std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL, true));
            if (!window || !window->createGameWindow(kScreenWidth, kScreenHeight, -1, true,
                                                     "bench", 0))
              std::exit(2);
            window->setWorldView(0, 0, 0, 1, true);
            window->flipBackBuffer(false);
            glFinish();
          },
          [] {
            platform::WindowSpec spec;
            spec.className = spec.title = "bench";
            spec.width = kScreenWidth;
            spec.height = kScreenHeight;
            HWND window = platform::createWindow(spec, platform::defWindowProc, nullptr);
            if (!window) std::exit(2);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            platform::swapBuffers(window);
            glFinish();
            platform::destroyWindow(window);
          });
}

void measureSoundStart() {
  const Clock::time_point start = Clock::now();
  KSound first;
  std::printf("%-34s %9.3f (the first sound opens the device)\n", "sound start",
              std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void measureDrawing(KWindow& window, int rounds) {
  const std::vector<uint32_t> atlas = makeTestPicture(kAtlasSide, kAtlasSide, true);
  std::unique_ptr<KGraphic> picture(createKGraphic());
  picture->makePictureFromArray(atlas.data(), kAtlasSide, kAtlasSide, true, true, false, nullptr);
  bench::BareDrawing bare(kScreenWidth, kScreenHeight, atlas, kAtlasSide);
  const std::vector<Sprite> sprites = makeSprites();
  const std::vector<bench::Quad> quads = quadsOf(sprites);
  auto drawBare = [&] {
    bare.drawQuads(quads);
    glFinish();
  };
  window.setWorldView(0, 0, 0, 1, true);
  compare("sprites one by one", rounds, 5,
          [&] {
            for (const Sprite& s : sprites)
              picture->blitAlphaRect(s.sx, s.sy, s.sx + kSpriteSide, s.sy + kSpriteSide, s.x, s.y,
                                     false, false);
            glFinish();
          },
          drawBare);
  std::unique_ptr<KBatch> batch(createKBatch());
  batch->allocateQuads(kSpriteCount);
  compare("sprites batched", rounds, 5,
          [&] {
            batch->beginBatch(picture.get());
            for (const Sprite& s : sprites)
              batch->blitAlphaRectFx(s.sx, s.sy, s.sx + kSpriteSide, s.sy + kSpriteSide, s.x, s.y,
                                     0, 1, 1, false, false, 0, 0);
            batch->endBatch();
            glFinish();
          },
          drawBare);

  KTrueText face((platform::windowsFontsFolder() + "/arial.ttf").c_str());
  face.setHeightPix(16);
  const float meanAdvance =
      face.getStringWidth(kTextLine, 0, 1, K_ENCODING_8BIT) / float(sizeof kTextLine - 1);
  const std::vector<bench::Quad> glyphs = textQuads(face.getHeight(), meanAdvance);
  compare("text", rounds, 5,
          [&] {
            for (int line = 0; line < kTextLines; ++line)
              face.drawStringFromLeft(kTextLine, 10, 10 + line * face.getHeight(), 0,
                                      K_ENCODING_8BIT);
            glFinish();
          },
          [&] {
            bare.drawQuads(glyphs);
            glFinish();
          });
  window.flipBackBuffer(false);
}

void measurePictureMaking(int rounds) {
  for (bool alpha : {false, true}) {
    const std::vector<uint32_t> pixels = makeTestPicture(kScreenWidth, kScreenHeight, alpha);
    compare(alpha ? "picture making 1024x768, alpha" : "picture making 1024x768, opaque", rounds,
            3,
            [&] {
              std::unique_ptr<KGraphic> picture(createKGraphic());
              picture->makePictureFromArray(pixels.data(), kScreenWidth, kScreenHeight, true,
                                            alpha, false, nullptr);
              glFinish();
            },
            [&] { bench::BareDrawing::makeTexture(pixels.data(), kScreenWidth, kScreenHeight); });
  }
}

void measureDecoding(int rounds) {
  const std::vector<uint32_t> pixels = makeTestPicture(kScreenWidth, kScreenHeight, false);
  const struct {
    const char* name;
    int type;
    bool (*bare)(const std::string&, std::vector<uint32_t>&);
  } codecs[] = {{"PNG decoding 1024x768", K_IMAGE_PNG, bench::decodePngBare},
                {"JPEG decoding 1024x768", K_IMAGE_JPG, bench::decodeJpegBare}};
  for (const auto& codec : codecs) {
    const std::string data = encoded(codec.type, pixels, kScreenWidth, kScreenHeight);
    std::vector<uint32_t> decoded;
    compare(codec.name, rounds, 3,
            [&] {
              KPixelBuffer buffer;
              if (!buffer.decode(codec.type, reinterpret_cast<const unsigned char*>(data.data()),
                                 long(data.size())))
                std::exit(3);
            },
            [&] {
              if (!codec.bare(data, decoded)) std::exit(3);
            });
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
  if (!platform::initVideo()) {
    std::fprintf(stderr, "tavorund-bench needs a display\n");
    return 1;
  }
  std::printf("%-34s %9s %9s %7s %7s\n", "measure (ms)", "engine", "bare", "min", "median");
  measureStart(rounds);
  measureSoundStart();
  std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL, true));
  if (!window || !window->createGameWindow(kScreenWidth, kScreenHeight, -1, true, "bench", 0)) {
    std::fprintf(stderr, "tavorund-bench could not open the engine's window\n");
    return 1;
  }
  measureDrawing(*window, rounds);
  measurePictureMaking(rounds);
  measureDecoding(rounds);
  return 0;
}
