// Pixel values as the tests write them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace test {

// Bytes R, G, B, A in memory (0xAABBGGRR read as a number): the layout of KPixelBuffer,
// of image bits and of pixels read back from a window.
constexpr uint32_t rgba(int r, int g, int b, int a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// The colours the drawing tests paint with, as read back.
namespace colours {
constexpr uint32_t kBlack = rgba(0, 0, 0);
constexpr uint32_t kWhite = rgba(255, 255, 255);
constexpr uint32_t kRed = rgba(255, 0, 0);
constexpr uint32_t kGreen = rgba(0, 255, 0);
constexpr uint32_t kBlue = rgba(0, 0, 255);
}  // namespace colours

// Each colour channel within the tolerance of the expected pixel (blending rounds).
inline ::testing::AssertionResult nearPixel(uint32_t actual, uint32_t expected, int tolerance = 2) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = int(actual >> shift & 255), e = int(expected >> shift & 255);
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure()
             << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace test
