// Pixel values as the tests write them.
#pragma once

#include <cstdint>

namespace test {

// Bytes R, G, B, A in memory (0xAABBGGRR read as a number): the layout of KPixelBuffer,
// of image bits and of pixels read back from a window.
constexpr uint32_t rgba(int r, int g, int b, int a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

}  // namespace test
