// The game's strips and text drawn through OpenGL and read back.
#include "engine/KPixelBuffer.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/GameStrips.h"
#include "game/shell/GameText.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {


using namespace test::colours;

class GameDrawing : public test::GLWindowTest {};

TEST_F(GameDrawing, TheBarRepeatsItsMiddleAWholeNumberOfTimes) {
  auto left = test::unfilteredImage(4, 6, kRed), middle = test::unfilteredImage(4, 6, kGreen), right = test::unfilteredImage(6, 6, kBlue);
  Voro::Graphics g;
  // (28 - 4 - 6) / 4 = 4 middles: left 10..13, middles 14..29, right 30..35; the two
  // pixels the middles cannot fill stay empty after the right piece.
  DrawHorizontalBar(&g, 10, 10, 28, left.get(), middle.get(), right.get());
  const struct {
    int x;
    uint32_t colour;
  } expected[] = {{10, kRed},  {13, kRed},  {14, kGreen}, {29, kGreen},
                  {30, kBlue}, {35, kBlue}, {36, kBlack}, {37, kBlack}};
  for (const auto& e : expected) EXPECT_EQ(pixel(e.x, 12), e.colour) << e.x;
}

TEST_F(GameDrawing, TheBarNeedsAllThreePiecesAndAMiddleWithWidth) {
  auto left = test::unfilteredImage(4, 6, kRed), empty = test::unfilteredImage(0, 0, kGreen), right = test::unfilteredImage(6, 6, kBlue);
  Voro::Graphics g;
  DrawHorizontalBar(&g, 10, 10, 40, left.get(), empty.get(), right.get());
  EXPECT_EQ(pixel(11, 12), kRed);
  EXPECT_EQ(pixel(15, 12), kBlue);  // the right piece follows the left at once
  DrawHorizontalBar(&g, 10, 30, 40, left.get(), nullptr, right.get());
  EXPECT_EQ(pixel(11, 32), kBlack);
}

// An image font whose "A" and "B" are white blocks 8 wide and 10 high (ascent 10).
TEST_F(GameDrawing, ColouredWordWrappedTextLandsOnItsLines) {
  test::TempFolder folder;
  std::vector<uint32_t> white(16 * 16, kWhite);
  folder.write("font.png", test::encodedPicture(K_IMAGE_PNG, 16, 16, true, white));
  const std::string descriptor = folder.write(
      "font.txt", test::utf16LittleEndian(
                      L"SetDefaultPointSize 10;\n"
                      L"CreateLayer Main; LayerSetImage Main 'font.png'; LayerSetAscent Main 10;\n"
                      L"LayerSetImageMap Main ('A' 'B' ' ') ((0 0 8 10) (0 0 8 10) (0 0 1 1));\n"
                      L"LayerSetCharWidths Main ('A' 'B' ' ') (8 8 8);\n"));
  test::RecordingFontHost host;
  Voro::ImageFont font(&host, descriptor);
  ASSERT_TRUE(host.messages.empty());
  Voro::Graphics g;
  g.SetColor(Voro::Color(255, 255, 255));
  // 35 pixels hold "AA B" but not "AA BB": the second word goes to the next line.
  DrawWordWrappedText(&font, &g, Voro::Rect(20, 20, 35, 0), L"^FF0000^AA ^00FF00^BB", 15, -1,
                      nullptr, -1, nullptr);
  EXPECT_EQ(pixel(24, 25), kRed);     // "AA" on the first line
  EXPECT_EQ(pixel(33, 25), kRed);
  EXPECT_EQ(pixel(24, 40), kGreen);   // "BB" one line spacing (15) lower
  EXPECT_EQ(pixel(24, 32), kBlack);   // between the lines
  EXPECT_EQ(pixel(50, 25), kBlack);   // nothing after the first word
}

}  // namespace
