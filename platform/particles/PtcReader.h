// The reader of ".ptc" emitter files (described in ptc-format.txt beside this file).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One emitter as its file describes it. Angles are degrees, 0 pointing right and 90 up;
// times are seconds, distances pixels; colours 0xAARRGGBB.
struct MP_EmitterDesc {
  std::string name;
  std::string texture;  // file name in the textures folder; empty: nothing is drawn
  int textureWidth = 16, textureHeight = 16;
  bool additive = false;
  int loopMode = 1;  // 0 once, then stop; 1 looped; 2 once, then stay running and empty
  float duration = 1;
  float rate = 50;  // particles per second while emitting
  float life = 1;
  float speed = 50;
  float direction = 90;
  float spread = 360;  // the whole width of the cone of directions
  float sizeStart = 16, sizeEnd = 16;
  uint32_t colorStart = 0xFFFFFFFF, colorEnd = 0x00FFFFFF;
  float gravity = 0;  // downwards, pixels per second squared
  int maxParticles = 500;
};

constexpr int kMaxParticlesPerEmitter = 2000;
constexpr int kMaxTextureSide = 1024;

using PtcLog = std::function<void(const std::string& message)>;

// The emitters of a file's text, in file order. Every line that cannot be used is
// reported through the log with the file name and line number, and skipped; values out
// of range are clamped (and reported).
std::vector<MP_EmitterDesc> ReadPtc(const std::string& text, const std::string& fileName,
                                    const PtcLog& log);
