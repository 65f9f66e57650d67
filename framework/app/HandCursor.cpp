/*
 * Packs the 32 by 32 character rows below into the two 1-bit planes a platform monochrome cursor
 * takes, and passes them with the hot spot.
 */
#include "framework/app/HandCursor.h"

#include "platform/PlatformCursor.h"

#include <cstdint>

namespace Voro {

namespace {

// kSide must be a multiple of 8 for the byte packing; the hot spot is in pixels from the top left.
constexpr int kSide = 32;
constexpr int kHotX = 15;
constexpr int kHotY = 10;

// '.' white, '#' black, ' ' transparent.
constexpr const char* kHandRows[kSide] = {
    "                                ",
    "                                ",
    "             ###                ",
    "            ##.##               ",
    "            #...####            ",
    "         ####...##.##           ",
    "        ##.##...#...#           ",
    "        #...#...#...#           ",
    "        #...#...#...####        ",
    "        #...#...#...#..#        ",
    "        #...#...#...#..#        ",
    "        #...#...#...#..#        ",
    "        #...#...#...#..#        ",
    "   ######...#...#...#..#        ",
    "   #........#...#...#..#        ",
    "   #........#...#...#..#        ",
    "   ##.......#...#...#..#        ",
    "    #..................#        ",
    "    ##.................#        ",
    "     #.................#        ",
    "     ##................#        ",
    "      #................#        ",
    "      ##...............#        ",
    "       ##..............#        ",
    "        #..............#        ",
    "        #..............#        ",
    "        #..............#        ",
    "        ##............##        ",
    "         ##..........##         ",
    "          #..........#          ",
    "          ############          ",
    "                                ",
};

}  // namespace

platform::SystemCursor* MakeHandCursor() {
  uint8_t colour[kSide * kSide / 8] = {};
  uint8_t mask[kSide * kSide / 8] = {};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const char pixel = kHandRows[y][x];
      // Each row takes 4 bytes, leftmost pixel in the high bit: x 10, y 2 gives byte 2 * 32 / 8 +
      // 1 = 9, bit 0x80 >> 2 = 0x20.
      const int byte = y * kSide / 8 + x / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      // Every non-space pixel is opaque in the mask; only '.' sets the colour bit, so '#' is
      // opaque with a clear colour bit.
      if (pixel != ' ') mask[byte] |= bit;
      if (pixel == '.') colour[byte] |= bit;
    }
  }
  return platform::createMonochromeCursor(colour, mask, kSide, kSide, kHotX, kHotY);
}

}  // namespace Voro
