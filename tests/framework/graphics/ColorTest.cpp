/*
 * Tests the Color packing: alpha, red, green and blue take the bytes of an int from the top down.
 * ColorFromPacked reads a zero alpha byte as opaque, while an alpha passed in explicitly is kept
 * as given.
 */
#include "framework/graphics/Color.h"

#include <gtest/gtest.h>

namespace {

using Voro::Color;

void expectColor(const Color& c, int r, int g, int b, int a) {
  EXPECT_EQ(c.red, r);
  EXPECT_EQ(c.green, g);
  EXPECT_EQ(c.blue, b);
  EXPECT_EQ(c.alpha, a);
}

TEST(Color, PackedWithZeroAlphaByteIsOpaque) {
  // An alpha byte of 0 becomes 255, and 0x80 stays 128.
  expectColor(Color::ColorFromPacked(0x00FF8000), 255, 128, 0, 255);
  expectColor(Color::ColorFromPacked(0x80FF8000), 255, 128, 0, 128);
  expectColor(Color::ColorFromPacked(int(0xFF010203u)), 1, 2, 3, 255);
}

TEST(Color, ExplicitAlphaZeroStaysTransparent) {
  // The top byte 0x12 of the packed argument is ignored in favour of the explicit alpha 0. A
  // default Color is opaque black.
  expectColor(Color::ColorFromRGBAlpha(0x12345678, 0), 0x34, 0x56, 0x78, 0);
  expectColor(Color::ColorOpaqueCopy(Color(9, 8, 7, 6)), 9, 8, 7, 255);
  expectColor(Color(), 0, 0, 0, 255);
}

TEST(Color, ToIntPacksAlphaRedGreenBlueFromTheTop) {
  EXPECT_EQ(static_cast<unsigned>(Color(1, 2, 3, 4).ToInt()), 0x04010203u);
  // An opaque colour sets the sign bit and must round-trip through the packed form.
  Color opaque(200, 100, 50, 255);
  // 200, 100 and 50 are C8, 64 and 32, and alpha FF at the top makes the int negative.
  // ColorFromPacked must still read that byte as 255.
  EXPECT_EQ(static_cast<unsigned>(opaque.ToInt()), 0xFFC86432u);
  EXPECT_EQ(Color::ColorFromPacked(opaque.ToInt()), opaque);
  EXPECT_NE(opaque, Color(200, 100, 50, 254));
}

}  // namespace
