// Small image files of every variant the codecs read, built byte by byte (BMP, TGA,
// GIF with a small LZW encoder) or through libpng and libjpeg, each with the picture it
// must decode to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KPixelBuffer;

namespace test {

class RecordingRenderer;
class TempFolder;

// value as `bytes` little-endian bytes.
std::string le(uint32_t value, int bytes);

struct ImageFixture {
  std::string name;
  int type = 0;  // KImageType
  std::string bytes;
  bool decodes = true;  // false: decoding must fail
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<uint32_t> pixels;  // rows from the top
  int tolerance = 0;             // per channel, for lossy formats
};

// Every fixture, in a fixed order.
const std::vector<ImageFixture>& imageFixtures();
const ImageFixture& imageFixture(const std::string& name);

// The 3 x 2 reference picture most fixtures show: colours that survive 5-bit channels,
// and with alpha the alpha values 255, 128, 0 / 64, 255, 200.
std::vector<uint32_t> referencePixels(bool withAlpha);

// The picture as the engine's encoder of the type writes it (PNG, TGA, BMP or JPEG);
// empty when the encoder refuses it.
std::string encodeToBytes(int type, const KPixelBuffer& buffer);
std::string encodedPicture(int type, int width, int height, bool hasAlpha,
                           const std::vector<uint32_t>& pixels);
// Writes the encoded picture into the folder and lets the recording renderer load it at its
// size, by its path under either slash direction.
void writeDeclaredPicture(TempFolder& folder, RecordingRenderer& renderer, const std::string& file,
                          int type, int width, int height, bool hasAlpha,
                          const std::vector<uint32_t>& pixels);

// A GIF: logical screen, optional global table (3 bytes an entry), then the blocks
// and the trailer.
std::string gifFile(int screenWidth, int screenHeight, const std::string& globalTable,
                    int background, const std::string& blocks);
// An image descriptor with its optional local table and LZW data for `indices` (in
// the file's row order).
std::string gifImage(int left, int top, int width, int height, bool interlaced,
                     const std::string& localTable, int minimumCodeSize,
                     const std::vector<uint8_t>& indices);

// A grey JPEG of one-bit Huffman codes, whose zero bytes each code four flat blocks of
// level 128: the start-of-frame marker (0xC0 sequential, 0xC2 progressive), the size and
// the number of data bytes.
std::string tinyJpeg(int frameMarker, uint16_t width, uint16_t height, size_t dataBytes);

}  // namespace test
