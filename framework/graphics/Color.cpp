/*
 * Packs colours into 32-bit integers and unpacks them, with the bytes laid out as alpha, red,
 * green, blue from the top down.
 */
#include "framework/graphics/Color.h"

#include <cstdint>

namespace Voro {

Color Color::ColorFromPacked(int packed) {
  uint32_t bits = static_cast<uint32_t>(packed);
  // A zero top byte reads as opaque, so 0x336699 gives alpha 255 and 0x80336699 gives 128.
  int alpha = bits < 0x1000000u ? 255 : int(bits >> 24);
  return ColorFromRGBAlpha(packed, alpha);
}

Color Color::ColorFromRGBAlpha(int packed, int alpha) {
  uint32_t bits = static_cast<uint32_t>(packed);
  return Color(int((bits >> 16) & 0xFF), int((bits >> 8) & 0xFF), int(bits & 0xFF), alpha);
}

int Color::ToInt() const {
  // Shifted as unsigned: an alpha above 127 would overflow a signed shift.
  uint32_t bits = (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) |
                  uint32_t(blue);
  return static_cast<int>(bits);
}

}  // namespace Voro
