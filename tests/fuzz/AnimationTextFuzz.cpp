// An ".anm" text from the input: what the parser takes must hold together and come back
// whole from its compiled twin; then the file is played from disk (writing the twin) looped
// both ways and for a counted number of passes.
#include "game/shell/MeshAnimation.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdio>

namespace {

void checkHoldsTogether(const AnimationData& data) {
  const size_t corners = 3 * size_t(data.triangle_count);
  if (data.texture_coords.size() != corners) __builtin_trap();
  for (const AnimationFrame& frame : data.frames)
    if (frame.vertices.size() != corners || !(frame.rotation >= 0 && frame.rotation <= 360)) __builtin_trap();
}

void play(MeshAnimation& animation, int updates) {
  for (int i = 0; i < updates; ++i) {
    animation.Update();
    const float frame = animation.GetCurrentFrame();
    if (animation.GetFrameCount() > 0 && !(frame >= 0 && frame <= float(animation.GetFrameCount())))
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  AnimationData parsed;
  parsed.path = "fuzz.anm";
  if (MeshAnimation::ParseAnmText(text, parsed)) {
    checkHoldsTogether(parsed);
    AnimationData twin;
    const std::string bytes = MeshAnimation::EncodeBnm(parsed);
    if (!MeshAnimation::DecodeBnm(bytes, twin) || MeshAnimation::EncodeBnm(twin) != bytes) __builtin_trap();
  } else if (!parsed.frames.empty() || parsed.triangle_count != 0) {
    __builtin_trap();
  }

  const std::string path = fuzz::inputFile(data, size, "fuzz.anm");
  std::remove(fuzz::scratchFile("fuzz.bnm").c_str());
  FreeAnimationCache();
  MeshAnimation animation(path);
  play(animation, 40);
  animation.ReverseDirection();
  animation.SetSpeed(7.5f);
  play(animation, 40);
  animation.SetLooped(false);
  animation.SetLoopCount(2);
  animation.ReverseDirection();
  play(animation, 40);
  FreeAnimationCache();
  return 0;
}
