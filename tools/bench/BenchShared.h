// What both sides of the benchmark share: the work they are given (pictures, sprites, the
// text line), their clocks and the way they report. Only the standard library: the bare
// side uses nothing of the engine's.
//
// Every measure is taken in processor time of the whole process (every thread, so also the
// renderer's own threads), which other programs on a shared machine disturb far less than
// the wall clock. A side prints one line per measure: "RESULT <name> <value>".
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kAtlasSide = 256, kSpriteSide = 32, kSpriteCount = 2000;
constexpr int kTextLines = 40;
constexpr int kTextSize = 16;  // the engine's height in pixels: a nominal size at 96 dpi
constexpr char kTextLine[] = "The quick brown fox jumps over the lazy dog, 0123456789 times.";
// A round of a drawing or decoding measure repeats its work for at least this long.
constexpr double kRoundCpuMs = 200;
// Frames drawn back to back for the cost of one frame, and seconds of a still scene.
constexpr int kSceneFrames = 60;
constexpr int kIdleSeconds = 30;
// The pointer of the pointer frames: its side, and where it swings to and fro.
constexpr int kPointerSide = 32;
constexpr int kPointerX = 512, kPointerY = 40, kPointerSwing = 6;

// The pointer's place in the frame-th pointer frame.
inline int pointerX(int frame) {
  const int swing = frame % (2 * kPointerSwing);
  return kPointerX + (swing < kPointerSwing ? swing : 2 * kPointerSwing - swing);
}

inline double millisecondsOf(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
inline double cpuMilliseconds() { return millisecondsOf(CLOCK_PROCESS_CPUTIME_ID); }
inline double wallMilliseconds() { return millisecondsOf(CLOCK_MONOTONIC); }

// Wall time since the driver started this program (it passes its clock in BENCH_LAUNCH).
inline double millisecondsSinceLaunch() {
  const char* launch = std::getenv("BENCH_LAUNCH");
  return launch ? wallMilliseconds() - std::strtod(launch, nullptr) : 0;
}

inline void report(const std::string& name, double value) {
  std::printf("RESULT %s %.4f\n", name.c_str(), value);
  std::fflush(stdout);
}

// Processor time of one run of the work: once to warm up, then as often as it takes to
// fill a round.
inline double cpuPerRun(const std::function<void()>& work) {
  work();
  const double start = cpuMilliseconds();
  int runs = 0;
  double spent = 0;
  do {
    work();
    ++runs;
    spent = cpuMilliseconds() - start;
  } while (spent < kRoundCpuMs);
  return spent / runs;
}

// The start of a program measured up to its first frame.
inline void reportStart() {
  report("start-cpu", cpuMilliseconds());
  report("start-wall", millisecondsSinceLaunch());
}

// The alpha of a test picture: none (opaque); on every pixel but never fully transparent,
// a picture that can go to the renderer as it is stored; or every level from 0 to 255, whose
// fully transparent pixels the engine gives their neighbours' colours.
enum class Alpha { Opaque, NoneClear, AllLevels };

// Each kind of picture made from memory, with the name both sides report it under.
struct PictureKind {
  const char* name;
  Alpha alpha;
};
constexpr PictureKind kPictureKinds[] = {{"picture-opaque", Alpha::Opaque},
                                         {"picture-alpha", Alpha::NoneClear},
                                         {"picture-alpha-clear", Alpha::AllLevels}};

// A picture with smooth areas and noise, so that the codecs have work of both kinds;
// 0xAABBGGRR, that is R, G, B, A bytes in memory.
inline std::vector<uint32_t> makeTestPicture(int width, int height, Alpha alpha) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  uint32_t seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t noise = (seed >> 24) & 31;
      const uint32_t r = (x * 255 / width + noise) & 255, g = (y * 255 / height) & 255;
      const uint32_t b = ((x ^ y) & 255);
      const uint32_t a = alpha == Alpha::Opaque      ? 255
                         : alpha == Alpha::NoneClear ? 1 + (x + y) % 255
                                                     : (x + y) & 255;
      pixels[size_t(y) * size_t(width) + size_t(x)] = r | g << 8 | b << 16 | a << 24;
    }
  return pixels;
}

// A sprite: where it goes and the corner of its cell in the atlas.
struct Sprite {
  short x, y;
  float sx, sy;
};

inline std::vector<Sprite> makeSprites() {
  constexpr int kCellsPerRow = kAtlasSide / kSpriteSide;
  std::vector<Sprite> sprites;
  uint32_t seed = 777;
  for (int i = 0; i < kSpriteCount; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int cell = int(seed >> 28) % (kCellsPerRow * kCellsPerRow);
    sprites.push_back({short((seed >> 8) % (kScreenWidth - kSpriteSide)),
                       short((seed >> 16) % (kScreenHeight - kSpriteSide)),
                       float(cell % kCellsPerRow * kSpriteSide),
                       float(cell / kCellsPerRow * kSpriteSide)});
  }
  return sprites;
}

}  // namespace bench
