// Drawing cases every back end must draw alike, with the pixels read back afterwards:
// shared by the OpenGL tests and the Windows program that runs the Direct3D back ends.
#pragma once

#include "tests/support/Pixels.h"

#include <cstdint>

namespace test {

// A 2 x 2 picture of one colour blitted with an alpha mode over grey 64.
struct AlphaModeCase {
  int mode;
  uint32_t source;  // with its alpha
  uint32_t expected;
};
constexpr uint32_t kAlphaModeBackground = rgba(64, 64, 64);
constexpr AlphaModeCase kAlphaModeCases[] = {
    {0, rgba(128, 64, 0), rgba(192, 128, 64)},      // added
    {1, rgba(255, 0, 0, 128), rgba(160, 32, 32)},   // mixed by alpha
    {2, rgba(128, 64, 0, 128), rgba(160, 96, 32)},  // premultiplied
    {3, rgba(255, 255, 255), rgba(0, 0, 0)},        // erased
    {5, rgba(128, 255, 0), rgba(32, 64, 0)},        // multiplied
};

// The colours of the 800 x 600 picture the tiled cases split over two textures.
constexpr uint32_t tiledPictureColour(int x, int y) {
  return rgba(x & 255, y & 255, (x / 256) * 60 + (y / 256) * 20);
}

}  // namespace test
