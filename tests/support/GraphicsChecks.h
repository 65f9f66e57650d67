// Checks shared by the framework drawing tests (header only: the tests link the framework).
#pragma once

#include "framework/graphics/Rect.h"
#include "framework/graphics/VoroImage.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace test {

// The image's bits (VoroImage::GetBits), row by row; empty without bits.
inline std::vector<uint32_t> pixelsOf(Voro::VoroImage& image) {
  uint32_t* bits = image.GetBits();
  if (!bits) return {};
  return std::vector<uint32_t>(bits, bits + image.GetWidth() * image.GetHeight());
}

// An image of the pixels, drawn unfiltered so that every screen pixel is one of them.
inline std::unique_ptr<Voro::VoroImage> unfilteredImage(int width, int height,
                                                        const std::vector<uint32_t>& pixels) {
  auto made = std::make_unique<Voro::VoroImage>();
  made->SetBits(pixels.data(), width, height);
  made->SetNoSmoothing(true);
  return made;
}

// The same, of one colour.
inline std::unique_ptr<Voro::VoroImage> unfilteredImage(int width, int height, uint32_t colour) {
  return unfilteredImage(width, height, std::vector<uint32_t>(size_t(width * height), colour));
}

inline void expectRect(const Voro::Rect& actual, const Voro::Rect& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

}  // namespace test
