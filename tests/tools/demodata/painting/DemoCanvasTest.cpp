// The painter's canvases: pixels that live apart, however their memory is reused, and words
// in the face their look asks for.
#include "tools/demodata/painting/DemoCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tools::DemoCanvas;
using tools::Rgba;

// Compares all four channels exactly, with no tolerance.
bool Same(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Every pixel of the canvas is the colour.
bool AllOf(const DemoCanvas& canvas, const Rgba& colour) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (!Same(canvas.at(x, y), colour)) return false;
  return true;
}

const Rgba kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kClear{0, 0, 0, 0};

// Sizes of a small icon and of pictures as large as the game's backdrops.
class CanvasMemory : public ::testing::TestWithParam<std::pair<int, int>> {};

// A canvas is painted red and freed first. Canvases of the same size made after it must hold only
// their own background: clear by default, or the colour given.
TEST_P(CanvasMemory, ANewCanvasStartsWithItsBackgroundWhereAnEarlierOneWasPainted) {
  const auto [width, height] = GetParam();
  {
    DemoCanvas painted(width, height);
    // The box covers the whole canvas, so every pixel turns red.
    painted.fill(tools::Box(0, 0, float(width), float(height)), kRed);
    ASSERT_TRUE(AllOf(painted, kRed));
  }
  EXPECT_TRUE(AllOf(DemoCanvas(width, height), kClear));
  EXPECT_TRUE(AllOf(DemoCanvas(width, height, kBlue), kBlue));
}

TEST_P(CanvasMemory, CanvasesAliveTogetherKeepTheirOwnPixels) {
  const auto [width, height] = GetParam();
  // Some canvases freed first, so that the ones drawn next may take their memory.
  for (int i = 0; i < 3; ++i) DemoCanvas(width, height);
  std::vector<std::unique_ptr<DemoCanvas>> canvases;
  for (int i = 0; i < 4; ++i) canvases.push_back(std::make_unique<DemoCanvas>(width, height));
  canvases[1]->fill(tools::Box(0, 0, float(width), float(height)), kRed);
  // The copy is taken before the original is freed. It must stay red after the original is gone
  // and a blue canvas is made.
  DemoCanvas copy = *canvases[1];
  canvases[1].reset();
  const DemoCanvas after(width, height, kBlue);
  EXPECT_TRUE(AllOf(copy, kRed));
  EXPECT_TRUE(AllOf(*canvases[0], kClear));
  EXPECT_TRUE(AllOf(*canvases[2], kClear));
  EXPECT_TRUE(AllOf(*canvases[3], kClear));
  EXPECT_TRUE(AllOf(after, kBlue));
}

// Each test runs at 32 by 32, 1024 by 768 and 800 by 600.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasMemory,
                         ::testing::Values(std::make_pair(32, 32), std::make_pair(1024, 768),
                                           std::make_pair(800, 600)));

bool SamePixels(const DemoCanvas& a, const DemoCanvas& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!Same(a.at(x, y), b.at(x, y))) return false;
  return true;
}

// The same word is drawn at size 28 in the same place, so two calls differ only by bold.
DemoCanvas Words(bool bold) {
  DemoCanvas canvas(160, 48);
  canvas.write(L"Mirrors", tools::TextLook{28, bold, kRed}, 80, 36);
  return canvas;
}

TEST(CanvasWords, EachLineIsSetInTheFaceItsLookAsksForWhicheverWasReadFirst) {
  const tools::DemoFontFiles fonts = tools::FindDemoFontFiles();
  // When no regular font file is found, the test is skipped rather than failed.
  if (fonts.regular.empty()) GTEST_SKIP() << "no fonts installed";
  const tools::UsePictureFonts use(fonts);
  const DemoCanvas bold = Words(true);
  const DemoCanvas regular = Words(false);
  // The order is bold, regular, then bold again. The second bold must match the first pixel for
  // pixel, so the face chosen does not depend on which face was read before.
  const DemoCanvas boldAgain = Words(true);
  ASSERT_TRUE(bold.fault().empty() && regular.fault().empty()) << bold.fault() << regular.fault();
  EXPECT_FALSE(AllOf(bold, kClear));
  EXPECT_FALSE(SamePixels(bold, regular));
  EXPECT_TRUE(SamePixels(bold, boldAgain));
  EXPECT_TRUE(SamePixels(regular, Words(false)));
}

}  // namespace
