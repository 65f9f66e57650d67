/*
 * These tests cover pixel helpers that edit an image's 32-bit ARGB words in place: one pixel's
 * alpha, a fill, alpha taken from a grey image, a wedge mask and hit masks. Each builds a small
 * image from known words, runs one helper and compares the words read back. The hit masks also
 * depend on a global alpha threshold, which the fixture restores after each test.
 */
#include "game/shell/ImagePixels.h"

#include "framework/graphics/VoroImage.h"
#include "tests/support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ImagePixelsTest : public ::testing::Test {
 protected:
  std::unique_ptr<Voro::VoroImage> image(int width, int height, std::vector<uint32_t> pixels) {
    auto made = std::make_unique<Voro::VoroImage>();
    made->SetBits(pixels.data(), width, height);
    return made;
  }
  // Copies width * height words, in row order, from the image's bits.
  static std::vector<uint32_t> bitsOf(Voro::VoroImage& image) {
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + image.GetWidth() * image.GetHeight());
  }
  // HitMaskAlphaThreshold is global, so it is reset here before any later test reads it.
  ~ImagePixelsTest() override { HitMaskAlphaThreshold = DefaultHitMaskThreshold; }

  test::RecordingRenderer renderer;
};

// Only the top byte of the pixel at (1, 0) changes. Points off the image and a null image are
// ignored.
TEST_F(ImagePixelsTest, PixelAlphaKeepsTheColourAndIgnoresPointsOutside) {
  auto picture = image(2, 1, {0xFF112233u, 0xFF445566u});
  SetImagePixelAlpha(picture.get(), 1, 0, 0x40);
  SetImagePixelAlpha(picture.get(), 2, 0, 0);
  SetImagePixelAlpha(picture.get(), 0, -1, 0);
  SetImagePixelAlpha(nullptr, 0, 0, 0);
  EXPECT_EQ(bitsOf(*picture), (std::vector<uint32_t>{0xFF112233u, 0x40445566u}));
}

// The four arguments fill the word from the top byte down: 255, 0x10, 0x20 and 0x30 give
// 0xFF102030 in every pixel.
TEST_F(ImagePixelsTest, FillPutsRedIntoTheBlueByte) {
  auto picture = image(2, 1, {0, 0});
  FillImage(picture.get(), 255, 0x10, 0x20, 0x30);
  EXPECT_EQ(bitsOf(*picture), (std::vector<uint32_t>{0xFF102030u, 0xFF102030u}));
}

TEST_F(ImagePixelsTest, AlphaFromGreyTakesTheMeanOnlyForEqualSizes) {
  auto picture = image(2, 1, {0xFF0000FFu, 0xFF00FF00u});
  auto grey = image(2, 1, {0xFF0A141Eu, 0x00FFFFFFu});
  AlphaFromGrayImage(picture.get(), grey.get());
  // (10 + 20 + 30) / 3 = 20; white gives 255 whatever its own alpha.
  EXPECT_EQ(bitsOf(*picture), (std::vector<uint32_t>{0x140000FFu, 0xFF00FF00u}));

  // A grey image of a different size leaves the picture unchanged.
  auto small = image(1, 1, {0});
  AlphaFromGrayImage(picture.get(), small.get());
  EXPECT_EQ(bitsOf(*picture)[0], 0x140000FFu);
}

// A wedge from 0 to 0 clears every pixel's alpha, and one from 0 to 360 keeps every pixel opaque.
TEST_F(ImagePixelsTest, TheWedgeKeepsOnlyTheAnglesInside) {
  // 3 x 3 around the centre (1.5, 1.5); offset 90 starts the wedge above the centre.
  auto picture = image(3, 3, std::vector<uint32_t>(9, 0xFFFFFFFFu));
  MaskImageToWedge(picture.get(), 0, 0, 90);
  for (uint32_t pixel : bitsOf(*picture)) EXPECT_EQ(pixel >> 24, 0u);

  auto full = image(3, 3, std::vector<uint32_t>(9, 0xFFFFFFFFu));
  MaskImageToWedge(full.get(), 0, 360, 0);
  for (uint32_t pixel : bitsOf(*full)) EXPECT_EQ(pixel >> 24, 0xFFu);
}

// With the default threshold, 0x0F misses and 0x10 hits. With the chest lid threshold, 0x9F misses
// and 0xA0 hits. A null image and an image with no pixels give empty masks.
TEST_F(ImagePixelsTest, HitMasksCompareAlphaWithTheThreshold) {
  auto picture = image(4, 1, {0x0F0000FFu, 0x100000FFu, 0x9F0000FFu, 0xA00000FFu});
  EXPECT_EQ(MakeHitMask(picture.get()), (std::vector<uint8_t>{0, 1, 1, 1}));
  HitMaskAlphaThreshold = ChestLidHitMaskThreshold;
  EXPECT_EQ(MakeHitMask(picture.get()), (std::vector<uint8_t>{0, 0, 0, 1}));
  EXPECT_TRUE(MakeHitMask(nullptr).empty());
  Voro::VoroImage empty;
  EXPECT_TRUE(MakeHitMask(&empty).empty());
}

}  // namespace
