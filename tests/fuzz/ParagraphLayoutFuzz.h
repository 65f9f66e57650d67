// The input of the paragraph-layout target, shared with the seed maker that writes it:
// a glyph table, then the box and spacing, then the text as 16-bit code points.
#pragma once

#include <cstdint>

namespace fuzz {

struct LayoutGlyph {
  uint16_t codePoint;
  int8_t left, top, right, bottom;
  int8_t advance, lineHeight;
  uint8_t page;
  int8_t offsetX, offsetY;
};

struct LayoutBox {
  int32_t left, top, right, bottom;
  int32_t offsetX, offsetY;
  uint8_t alignment;
  float spacing, lineHeight, lineSpacing;
  int32_t charIndex, hitX, hitY;
};

// Input: a glyph count (at most kMaxLayoutGlyphs), the glyphs, the box, then the text.
constexpr int kMaxLayoutGlyphs = 16;
constexpr int kMaxLayoutText = 512;

}  // namespace fuzz
