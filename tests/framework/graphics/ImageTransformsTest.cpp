/*
 * Tests the pixel transforms applied in place to a VoroImage's bits: right-angle rotation, mirror
 * and flip, colorize, hue rotation and scaling, plus loading from a file and duplicating. imageOf
 * puts a row-major pixel list straight into an image, and pixelsOf reads it back in the same
 * order, so each result is compared as a plain list. Refusals are checked too: bad angles, null
 * images and images without bits return false or null and leave the image as it was.
 */
#include "framework/graphics/ImageTransforms.h"

#include "engine/KPixelBuffer.h"
#include "framework/graphics/VoroImage.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::pixelsOf;
using test::rgba;
using Voro::Color;
using Voro::VoroImage;

class ImageTransforms : public ::testing::Test {
 protected:
  // An image holding the pixels as its bits.
  std::unique_ptr<VoroImage> imageOf(int width, int height, const std::vector<uint32_t>& pixels) {
    std::unique_ptr<VoroImage> image(new VoroImage);
    image->SetBits(pixels.data(), width, height);
    return image;
  }

  // Present for the whole test, so LoadImageFile can read the stub picture through it.
  test::RecordingRenderer renderer;
};

// The 3 x 2 picture
//   1 2 3
//   4 5 6
const std::vector<uint32_t> kThreeByTwo = {1, 2, 3, 4, 5, 6};

// At 90 the right column read from top down, 3 and 6, becomes the top row, and width and height
// swap to 2 x 3; 270 takes the left column from the bottom up.
TEST_F(ImageTransforms, RotateImage90TurnsByRightAngles) {
  struct Case {
    int degrees, width, height;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {90, 2, 3, {3, 6, 2, 5, 1, 4}},  // counter-clockwise on the screen
      {180, 3, 2, {6, 5, 4, 3, 2, 1}},
      {270, 2, 3, {4, 1, 5, 2, 6, 3}},  // clockwise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    auto image = imageOf(3, 2, kThreeByTwo);
    EXPECT_TRUE(Voro::RotateImage90(image.get(), c.degrees));
    EXPECT_EQ(image->GetWidth(), c.width);
    EXPECT_EQ(image->GetHeight(), c.height);
    EXPECT_EQ(pixelsOf(*image), c.pixels);
  }
}

// An angle that is not a right angle is logged and leaves size and pixels untouched; an image
// without bits and a null image are refused without a log check.
TEST_F(ImageTransforms, RotateImage90RefusesOtherAnglesAndMissingBits) {
  test::LogCapture log;
  auto image = imageOf(3, 2, kThreeByTwo);
  EXPECT_FALSE(Voro::RotateImage90(image.get(), 45));
  EXPECT_TRUE(log.contains("invalid rotation: 45"));
  EXPECT_EQ(image->GetWidth(), 3);
  EXPECT_EQ(pixelsOf(*image), kThreeByTwo);
  VoroImage empty;
  EXPECT_FALSE(Voro::RotateImage90(&empty, 90));
  EXPECT_FALSE(Voro::RotateImage90(nullptr, 90));
}

// Mirror reverses each row left to right, and flip swaps the top and bottom rows.
TEST_F(ImageTransforms, MirrorReversesRowsAndFlipReversesColumns) {
  auto mirrored = imageOf(3, 2, kThreeByTwo);
  Voro::MirrorImage(mirrored.get());
  EXPECT_EQ(pixelsOf(*mirrored), (std::vector<uint32_t>{3, 2, 1, 6, 5, 4}));
  auto flipped = imageOf(3, 2, kThreeByTwo);
  Voro::FlipImage(flipped.get());
  EXPECT_EQ(pixelsOf(*flipped), (std::vector<uint32_t>{4, 5, 6, 1, 2, 3}));
}

TEST_F(ImageTransforms, ColorizeMultipliesEachChannelByItsOwn) {
  // The colour's red tints the pixel's red byte.
  auto image = imageOf(2, 1, {rgba(255, 255, 255, 255), rgba(100, 200, 40, 128)});
  Voro::ColorizeImage(image.get(), Color(255, 128, 0, 255));
  EXPECT_EQ(pixelsOf(*image),
            (std::vector<uint32_t>{rgba(254, 127, 0, 254), rgba(99, 100, 0, 127)}));

  // Channels above 255 brighten, up to 255.
  auto bright = imageOf(1, 1, {rgba(100, 200, 40, 128)});
  // A red of 510 doubles the pixel's red from 100 to 200, green at 255 keeps 200, and an alpha of
  // 255 leaves 128 as it was.
  Voro::ColorizeImage(bright.get(), Color(510, 255, 0, 255));
  EXPECT_EQ(pixelsOf(*bright), (std::vector<uint32_t>{rgba(200, 200, 0, 128)}));
}

// Hue steps of 256 make a whole circle, so 85 takes pure red to green and pure blue to near red;
// grey and black have no hue and stay put, and every alpha is kept.
TEST_F(ImageTransforms, HueRotationTurnsColoursAndKeepsGreysAndAlpha) {
  auto image = imageOf(
      4, 1,
      {rgba(255, 0, 0, 200), rgba(0, 0, 255, 255), rgba(128, 128, 128, 10), rgba(0, 0, 0, 255)});
  Voro::RotateImageHue(image.get(), 85);  // a third of the circle
  const std::vector<uint32_t> turned = pixelsOf(*image);
  EXPECT_EQ(turned, (std::vector<uint32_t>{rgba(0, 254, 0, 200), rgba(254, 0, 2, 255),
                                           rgba(128, 128, 128, 10), rgba(0, 0, 0, 255)}));

  // A negative turn and one past a whole circle land on the same hue.
  for (int delta : {85 - 256, 85 + 256}) {
    auto again = imageOf(
        4, 1,
        {rgba(255, 0, 0, 200), rgba(0, 0, 255, 255), rgba(128, 128, 128, 10), rgba(0, 0, 0, 255)});
    Voro::RotateImageHue(again.get(), delta);
    EXPECT_EQ(pixelsOf(*again), turned) << delta;
  }
}

// Width 4 scaled by 0.5 is 2 and height 4 by 1.5 is 6, giving 12 pixels; a uniform picture stays
// uniform.
TEST_F(ImageTransforms, ScaleImageBitsResamplesToTheScaledSize) {
  std::vector<uint32_t> pixels(16, rgba(10, 20, 30, 255));
  auto image = imageOf(4, 4, pixels);
  EXPECT_TRUE(Voro::ScaleImageBits(image.get(), 0.5f, 1.5f));
  EXPECT_EQ(image->GetWidth(), 2);
  EXPECT_EQ(image->GetHeight(), 6);
  EXPECT_EQ(pixelsOf(*image), std::vector<uint32_t>(12, rgba(10, 20, 30, 255)));

  // A zero factor, a null image (which logs) and an image without bits all return false, and the
  // earlier image keeps its width of 2.
  test::LogCapture log;
  EXPECT_FALSE(Voro::ScaleImageBits(image.get(), 0, 1));
  EXPECT_FALSE(Voro::ScaleImageBits(nullptr, 1, 1));
  EXPECT_TRUE(log.contains("Attempting to pass NULL Pointer"));
  VoroImage empty;
  EXPECT_FALSE(Voro::ScaleImageBits(&empty, 2, 2));
  EXPECT_EQ(image->GetWidth(), 2);
}

// A missing file gives null rather than an empty image, and duplicating null gives null. The copy
// carries the loaded pixels exactly, alpha included.
TEST_F(ImageTransforms, LoadImageFileGivesNullOnFailureAndDuplicateCopies) {
  test::TempFolder folder;
  const std::string path = folder.write(
      "f.tga", test::encodedPicture(K_IMAGE_TGA, 2, 1, true, {rgba(1, 2, 3, 4), rgba(5, 6, 7, 8)}));
  renderer.setPictureSize(path, 2, 1);
  EXPECT_EQ(Voro::LoadImageFile(folder.file("nothing.png"), false), nullptr);
  std::unique_ptr<VoroImage> loaded(Voro::LoadImageFile(path, false));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetWidth(), 2);

  EXPECT_EQ(Voro::DuplicateImage(nullptr), nullptr);
  std::unique_ptr<VoroImage> copy(Voro::DuplicateImage(loaded.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pixelsOf(*copy), (std::vector<uint32_t>{rgba(1, 2, 3, 4), rgba(5, 6, 7, 8)}));
}

}  // namespace
