// The mesh animations' compiled-twin reader over the input: whatever it accepts must hold
// together, every frame with one vertex per corner of every triangle.
#include "game/shell/MeshAnimation.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AnimationData animation;
  if (!MeshAnimation::DecodeBnm(std::string(reinterpret_cast<const char*>(data), size), animation)) return 0;
  const size_t corners = 3 * size_t(animation.triangle_count);
  if (animation.texture_coords.size() != corners) __builtin_trap();
  for (const AnimationFrame& frame : animation.frames)
    if (frame.vertices.size() != corners || !(frame.rotation >= 0 && frame.rotation <= 360)) __builtin_trap();
  return 0;
}
