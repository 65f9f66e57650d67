#include "tests/support/StrikeFont.h"

#include <cstdint>
#include <vector>

namespace test {

namespace {

constexpr int kGlyphSide = 8;

std::string be(uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += char(uint8_t(value >> (8 * i)));
  return out;
}

// The glyph's rows, byte-aligned, most significant bits first.
std::string glyphRows(int bitDepth) {
  const unsigned top = (1u << bitDepth) - 1;
  const unsigned levels[4] = {0, top / 3, top * 2 / 3, top};
  std::string rows;
  for (int y = 0; y < kGlyphSide; ++y) {
    std::vector<uint8_t> row(size_t((kGlyphSide * bitDepth + 7) / 8), 0);
    for (int x = 0; x < kGlyphSide; ++x) {
      const int bit = x * bitDepth;
      row[size_t(bit / 8)] |= uint8_t(levels[x % 4] << (8 - bitDepth - bit % 8));
    }
    rows.append(row.begin(), row.end());
  }
  return rows;
}

std::string fontHeader() {
  // Version, revision, checksum, magic number, flags, units per em, two dates, the
  // bounding box, style, smallest size, direction, location and glyph formats.
  return be(0x00010000, 4) + be(0, 4) + be(0, 4) + be(0x5F0F3CF5, 4) + be(0, 2) +
         be(1024, 2) + std::string(16 + 8 + 10, '\0');
}

// Format 0 under the Windows Unicode encoding: every code from 0 to 255 is glyph 1.
std::string characterMap() {
  return be(0, 2) + be(1, 2) + be(3, 2) + be(1, 2) + be(12, 4) + be(0, 2) + be(262, 2) +
         be(0, 2) + std::string(256, '\x01');
}

std::string horizontalHeader() {
  return be(0x00010000, 4) + be(8 * 64, 2) + be(uint16_t(-2 * 64), 2) + be(0, 2) +
         be(9 * 64, 2) + std::string(22, '\0') + be(2, 2);
}

// A line of metrics: ascender 8, descender -2, widest glyph 8.
std::string lineMetrics() {
  return std::string{8, char(-2), char(kGlyphSide), 1, 0, 0, 0, 0, 8, 0, 0, 0};
}

// One strike with one index subtable (format 1, images in format 1) for glyph 1.
std::string bitmapLocations(int bitDepth, int pixelsPerEm, uint32_t imageBytes) {
  const uint32_t arrayOffset = 8 + 48;
  const std::string subtable = be(1, 2) + be(1, 2) + be(4, 4) + be(0, 4) + be(imageBytes, 4);
  const std::string array = be(1, 2) + be(1, 2) + be(8, 4);
  const std::string size =
      be(arrayOffset, 4) + be(uint32_t(array.size() + subtable.size()), 4) + be(1, 4) +
      be(0, 4) + lineMetrics() + lineMetrics() + be(1, 2) + be(1, 2) + char(pixelsPerEm) +
      char(pixelsPerEm) + char(bitDepth) + char(1);
  return be(0x00020000, 4) + be(1, 4) + size + array + subtable;
}

// Small metrics (height, width, bearing x and y, advance), then the rows.
std::string bitmapData(int bitDepth) {
  return be(0x00020000, 4) + std::string{char(kGlyphSide), char(kGlyphSide), 0, 8, 9} +
         glyphRows(bitDepth);
}

}  // namespace

std::string strikeFont(int bitDepth, int pixelsPerEm) {
  const std::string data = bitmapData(bitDepth);
  const std::vector<std::pair<std::string, std::string>> tables = {
      {"EBDT", data},
      {"EBLC", bitmapLocations(bitDepth, pixelsPerEm, uint32_t(data.size() - 4))},
      {"cmap", characterMap()},
      {"head", fontHeader()},
      {"hhea", horizontalHeader()},
      {"hmtx", be(9 * 64, 2) + be(0, 2) + be(9 * 64, 2) + be(0, 2)},
      {"maxp", be(0x00005000, 4) + be(2, 2)},
  };
  std::string directory = be(0x00010000, 4) + be(uint32_t(tables.size()), 2) + std::string(6, '\0');
  std::string body;
  uint32_t offset = uint32_t(12 + 16 * tables.size());
  for (const auto& [tag, bytes] : tables) {
    directory += tag + be(0, 4) + be(offset + uint32_t(body.size()), 4) +
                 be(uint32_t(bytes.size()), 4);
    body += bytes;
    body.append((4 - body.size() % 4) % 4, '\0');
  }
  return directory + body;
}

}  // namespace test
