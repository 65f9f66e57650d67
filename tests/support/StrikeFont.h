// A TrueType font of embedded bitmaps only, built byte by byte: one strike whose single
// glyph, 8 x 8 pixels, stands for every character from 0 to 255.
#pragma once

#include <string>

namespace test {

// Each row of the glyph holds the levels 0, a third, two thirds and the top of its depth,
// twice: a depth of 1, 2, 4 or 8 bits gives alphas 0, 85, 170, 255 (1 bit: 0, 0, 0, 255).
// `pixelsPerEm` is the strike's size, which FreeType must be asked for exactly.
std::string strikeFont(int bitDepth, int pixelsPerEm);

}  // namespace test
