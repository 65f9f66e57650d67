// Format-specific failures and the limits on what a file may make the codecs do.
#include "engine/KImageHandler.h"

#include "tests/support/ImageFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using test::le;

bool decode(KPixelBuffer* buffer, int type, const std::string& bytes) {
  std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return buffer->decode(type, copy.get(), long(bytes.size()));
}

std::string tgaHeader(int imageType, int width, int height, int depth) {
  return std::string("\0\0", 2) + char(imageType) + std::string(9, '\0') + le(uint32_t(width), 2) +
         le(uint32_t(height), 2) + char(depth) + '\0';
}

std::string bmpHeader(int32_t width, int32_t height, int depth, int compression) {
  std::string info = le(40, 4) + le(uint32_t(width), 4) + le(uint32_t(height), 4) + le(1, 2) +
                     le(uint32_t(depth), 2) + le(uint32_t(compression), 4) + std::string(20, '\0');
  return "BM" + le(54 + 64, 4) + le(0, 4) + le(54, 4) + info + std::string(64, '\0');
}

// A run-length BMP whose stream ends the picture at once, leaving it all colour 0.
std::string rleEndedAtOnce(int32_t width, int32_t height) {
  std::string file = bmpHeader(width, height, 8, 1);
  file[55] = '\1';
  return file;
}

// An RLE8 BMP over a grey palette (entry i is grey i).
std::string greyRle8File(int32_t width, int32_t height, const std::string& rle) {
  std::string palette;
  for (int i = 0; i < 256; ++i) palette += std::string{char(i), char(i), char(i), '\0'};
  const uint32_t offset = 14 + 40 + 1024;
  std::string info = le(40, 4) + le(uint32_t(width), 4) + le(uint32_t(height), 4) + le(1, 2) +
                     le(8, 2) + le(1, 4) + le(uint32_t(rle.size()), 4) + std::string(16, '\0');
  return "BM" + le(offset + uint32_t(rle.size()), 4) + le(0, 4) + le(offset, 4) + info + palette +
         rle;
}

struct Refusal {
  const char* what;
  int type;
  std::string bytes;
  const char* message;
};

// Sizes whose 32-bit products would wrap, and data the files promise but do not hold:
// each fails with its message and allocates nothing large.
TEST(KImageHandler, OversizedAndTruncatedPicturesFailWithTheirMessage) {
  const Refusal cases[] = {
      {"TGA of 65535 x 65535", K_IMAGE_TGA, tgaHeader(2, 65535, 65535, 32) + "abcd",
       "TGA: unsupported picture size 65535 x 65535"},
      {"TGA too short for its pixels", K_IMAGE_TGA, tgaHeader(2, 4, 4, 24) + "abc",
       "TGA: file is too short"},
      {"TGA header cut", K_IMAGE_TGA, tgaHeader(2, 4, 4, 24).substr(0, 10),
       "TGA: file is too short"},
      {"TGA run-length data cut", K_IMAGE_TGA, tgaHeader(10, 4, 1, 24) + char(0x83) + "ab",
       "TGA: end of file met while decompressing"},
      {"TGA run across a row", K_IMAGE_TGA,
       tgaHeader(10, 2, 2, 24) + char(0x02) + std::string(9, 'x'),
       "TGA: decompressing past the end of the current scanline at 0,0; length was 3"},
      {"TGA depth 12", K_IMAGE_TGA, tgaHeader(2, 1, 1, 12) + "ab",
       "TGA: unsupported pixel depth of 12"},
      {"BMP with the most negative height", K_IMAGE_BMP, bmpHeader(2, INT32_MIN, 24, 0),
       "BMP: unsupported picture size 2 x 2147483648"},
      {"BMP of 65536 x 65536", K_IMAGE_BMP, bmpHeader(65536, 65536, 24, 0),
       "BMP: unsupported picture size"},
      {"BMP with a negative width", K_IMAGE_BMP, bmpHeader(-4, 4, 24, 0),
       "BMP: unsupported picture size"},
      {"BMP too short for its pixels", K_IMAGE_BMP, bmpHeader(100, 100, 24, 0),
       "BMP: file is too short"},
      {"BMP depth 2", K_IMAGE_BMP, bmpHeader(1, 1, 2, 0),
       "BMP: unsupported bit depth of 2 for uncompressed data"},
      {"BMP RLE8 at depth 4", K_IMAGE_BMP, bmpHeader(1, 1, 4, 1),
       "BMP: unsupported bit depth of 4 for RLE8 method"},
      {"BMP RLE4 at depth 8", K_IMAGE_BMP, bmpHeader(1, 1, 8, 2),
       "BMP: unsupported bit depth of 8 for RLE4 method"},
      {"BMP bit fields at depth 24", K_IMAGE_BMP, bmpHeader(1, 1, 24, 3),
       "BMP: unsupported bit depth of 24 for bitfields method"},
      {"GIF screen of 65535 x 65535", K_IMAGE_GIF,
       test::gifFile(65535, 65535, "", 0, test::gifImage(0, 0, 1, 1, false, "", 2, {0})),
       "GIF: unsupported picture size 65535 x 65535"},
      {"GIF picture pushed past the limit", K_IMAGE_GIF,
       test::gifFile(1, 1, "", 0, test::gifImage(65000, 0, 1000, 1, false, "", 2, {0})),
       "GIF: unsupported picture size 66000 x 1"},
  };
  for (const Refusal& c : cases) {
    test::LogCapture log;
    KPixelBuffer buffer;
    EXPECT_FALSE(decode(&buffer, c.type, c.bytes)) << c.what;
    EXPECT_TRUE(log.contains(c.message)) << c.what;
    EXPECT_EQ(buffer.pixels, nullptr) << c.what;
  }
}

TEST(KImageHandler, PngRefusesGreyWithAlphaAndCutFiles) {
  test::LogCapture log;
  KPixelBuffer buffer;
  EXPECT_FALSE(decode(&buffer, K_IMAGE_PNG, test::imageFixture("png-grey-alpha").bytes));
  EXPECT_TRUE(log.contains("PNG: unsupported number of channels (2)"));
  const std::string& rgb = test::imageFixture("png-rgb").bytes;
  EXPECT_FALSE(decode(&buffer, K_IMAGE_PNG, rgb.substr(0, rgb.size() - 20)));
  EXPECT_TRUE(log.contains("PNG: library error: "));
}

TEST(KImageHandler, PngRefusesPicturesAboveTheLimit) {
  test::LogCapture log;
  KPixelBuffer buffer;
  EXPECT_FALSE(decode(&buffer, K_IMAGE_PNG, test::imageFixture("png-wider-than-the-limit").bytes));
  EXPECT_TRUE(log.contains("Image width exceeds user limit"));

  KPixelBuffer wide;
  wide.set(20000, 1, false, new uint32_t[20000]());
  unsigned char* data = nullptr;
  long size = 0;
  EXPECT_FALSE(encodePixelBuffer(K_IMAGE_PNG, wide, &data, &size))
      << "the encoders keep the limit too";
}

TEST(KImageHandler, JpegRefusesFourComponentsAndHugeSizes) {
  test::LogCapture log;
  KPixelBuffer buffer;
  EXPECT_FALSE(decode(&buffer, K_IMAGE_JPG, test::imageFixture("jpeg-cmyk").bytes));
  EXPECT_TRUE(log.contains("Jpeg: unsupported number of color components (4)"));

  std::string huge = test::imageFixture("jpeg-rgb").bytes;
  size_t frame = huge.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  huge[frame + 5] = char(0xEA);  // height 60000
  huge[frame + 6] = char(0x60);
  EXPECT_FALSE(decode(&buffer, K_IMAGE_JPG, huge));
  EXPECT_TRUE(log.contains("Jpeg: unsupported picture size 32 x 60000"));
}

TEST(KImageHandler, JpegWithCutDataStillDecodes) {
  const std::string& rgb = test::imageFixture("jpeg-rgb").bytes;
  KPixelBuffer buffer;
  EXPECT_TRUE(decode(&buffer, K_IMAGE_JPG, rgb.substr(0, rgb.size() - 40)))
      << "the memory source ends the data with an end-of-image marker";
  EXPECT_EQ(buffer.width, 32);
}

TEST(KImageHandler, GifCanvasCoversScreenAndPicture) {
  KPixelBuffer buffer;
  std::vector<uint8_t> indices(400, 3);
  ASSERT_TRUE(
      decode(&buffer, K_IMAGE_GIF,
             test::gifFile(16, 16, "", 7, test::gifImage(10, 10, 20, 20, false, "", 2, indices))));
  EXPECT_EQ(buffer.width, 30);
  EXPECT_EQ(buffer.height, 30);
  EXPECT_FALSE(buffer.hasAlpha);
  EXPECT_EQ(buffer.pixels[0], makePixel(7, 7, 7, 255)) << "background";
  EXPECT_EQ(buffer.pixels[29 * 30 + 29], makePixel(3, 3, 3, 255));
}

TEST(KImageHandler, GifStopsAtTheLastPixel) {
  // 64 pixels of codes for a 2 x 1 picture: the long strings would run far past it.
  KPixelBuffer buffer;
  ASSERT_TRUE(
      decode(&buffer, K_IMAGE_GIF,
             test::gifFile(2, 1, "", 0,
                           test::gifImage(0, 0, 2, 1, false, "", 2, std::vector<uint8_t>(64, 1)))));
  EXPECT_EQ(buffer.pixels[1], makePixel(1, 1, 1, 255));
}

TEST(KImageHandler, GifInvalidCodeKeepsWhatWasDecoded) {
  test::LogCapture log;
  // Codes of 3 bits: clear (4), colour 1, then 7 while the next free code is 6.
  std::string data = std::string(1, char(4 | 1 << 3 | 7 << 6)) + char(7 >> 2);
  std::string image = std::string(",") + le(0, 2) + le(0, 2) + le(3, 2) + le(1, 2) + '\0' +
                      char(2) + char(data.size()) + data + '\0';
  KPixelBuffer buffer;
  ASSERT_TRUE(decode(&buffer, K_IMAGE_GIF, test::gifFile(3, 1, "", 9, image)));
  EXPECT_TRUE(log.contains("GIF: invalid LZW code"));
  EXPECT_EQ(buffer.pixels[0], makePixel(1, 1, 1, 255));
  EXPECT_EQ(buffer.pixels[1], makePixel(9, 9, 9, 255));
}

std::string pngChunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
  std::string length = le(uint32_t(data.size()), 4), check = le(crc, 4);
  return std::string(length.rbegin(), length.rend()) + body +
         std::string(check.rbegin(), check.rend());
}

// A PNG claiming the size, with a few bytes of compressed rows.
std::string tinyPng(uint32_t width, uint32_t height) {
  auto be = [](uint32_t v) {
    std::string bytes = le(v, 4);
    return std::string(bytes.rbegin(), bytes.rend());
  };
  const std::string rows(64, '\0');
  uLongf packedSize = compressBound(uLong(rows.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
           reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
  packed.resize(packedSize);
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         pngChunk("IHDR", be(width) + be(height) + std::string("\x08\x02\0\0\0", 5)) +
         pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

// Files of a few dozen bytes whose headers claim 16384 x 16384: each decoder checks that
// the data can be there before it allocates, so none commits more than a little memory.
TEST(KImageHandler, TinyFilesClaimingHugePicturesAllocateNothingLarge) {
  const Refusal cases[] = {
      {"uncompressed TGA", K_IMAGE_TGA, tgaHeader(2, 16384, 16384, 32) + "abcdefghijkl",
       "TGA: file is too short"},
      {"run-length TGA", K_IMAGE_TGA, tgaHeader(10, 16384, 16384, 24) + std::string(40, '\xFF'),
       "TGA: end of file met while decompressing"},
      {"uncompressed BMP", K_IMAGE_BMP, bmpHeader(16384, -16384, 24, 0), "BMP: file is too short"},
      {"run-length BMP of end-of-line escapes that never ends its picture", K_IMAGE_BMP,
       bmpHeader(2048, 2048, 8, 1), "BMP: RLE data ends before the end of the picture"},
      {"run-length BMP that ends its picture at once", K_IMAGE_BMP, rleEndedAtOnce(16384, 16384),
       "BMP: picture of 16384 x 16384 is larger than its data can fill"},
      {"PNG", K_IMAGE_PNG, tinyPng(16384, 16384), "PNG: file is too short for a picture"},
      {"GIF", K_IMAGE_GIF,
       test::gifFile(16384, 16384, "", 0, test::gifImage(0, 0, 1, 1, false, "", 2, {0})),
       "GIF: picture of 16384 x 16384 is larger than its data can fill"},
      {"JPEG", K_IMAGE_JPG, test::tinyJpeg(0xC0, 16384, 16384, 4),
       "Jpeg: picture of 16384 x 16384 is larger than its data can fill"},
      {"progressive JPEG, held whole within libjpeg's memory limit", K_IMAGE_JPG,
       test::tinyJpeg(0xC2, 16384, 16384, 4), "Jpeg: library error: Backing store not supported"},
  };
  for (const Refusal& c : cases) {
    test::LogCapture log;
    const uint64_t before = decodedPictureBytes();
    KPixelBuffer buffer;
    EXPECT_LT(c.bytes.size(), 200u) << c.what;
    EXPECT_FALSE(decode(&buffer, c.type, c.bytes)) << c.what;
    EXPECT_TRUE(log.contains(c.message)) << c.what;
    EXPECT_EQ(decodedPictureBytes() - before, 0u) << c.what;
  }
}

// Pictures whose data can fill them still decode: a small PNG, a JPEG with just the data
// for its blocks, and a GIF whose screen is larger than its picture but within what is
// always made.
TEST(KImageHandler, SizeChecksKeepPicturesTheDataCanFill) {
  KPixelBuffer png;
  ASSERT_TRUE(decode(&png, K_IMAGE_PNG, tinyPng(4, 4)));
  EXPECT_EQ(png.width, 4);
  EXPECT_EQ(png.pixels[15], makePixel(0, 0, 0, 255));
  KPixelBuffer jpeg;
  ASSERT_TRUE(decode(&jpeg, K_IMAGE_JPG, test::tinyJpeg(0xC0, 64, 32, 8)));
  EXPECT_EQ(jpeg.height, 32);
  EXPECT_EQ(jpeg.pixels[64 * 32 - 1], makePixel(128, 128, 128, 255));
  KPixelBuffer gif;
  const uint64_t before = decodedPictureBytes();
  ASSERT_TRUE(
      decode(&gif, K_IMAGE_GIF,
             test::gifFile(1024, 512, "", 5, test::gifImage(0, 0, 1, 1, false, "", 2, {0}))));
  EXPECT_EQ(decodedPictureBytes() - before, 1024u * 512u * 4u);
  EXPECT_EQ(gif.pixels[1], makePixel(5, 5, 5, 255));

  // A run-length BMP of ordinary size may end early; a huge one whose runs cover it decodes.
  KPixelBuffer ended;
  ASSERT_TRUE(decode(&ended, K_IMAGE_BMP, rleEndedAtOnce(2048, 2048)));
  EXPECT_EQ(ended.width, 2048);
  std::string row;
  for (int run = 0; run < 8; ++run) row += std::string{'\xFF', '\x07'};
  row += std::string("\x08\x07\0\0", 4);
  std::string rle;
  for (int y = 0; y < 2049; ++y) rle += row;
  rle += std::string("\0\x01", 2);
  KPixelBuffer covered;
  ASSERT_TRUE(decode(&covered, K_IMAGE_BMP, greyRle8File(2048, 2049, rle)));
  EXPECT_EQ(covered.pixels[2048 * 2049 - 1], makePixel(7, 7, 7, 255));
}

// Tools write each RLE8 row as runs that cover the row padded to an even width, then the
// end-of-line escape: the padding pixels are dropped, not carried into the next row.
TEST(KImageHandler, BmpRle8WithPaddedRowsDecodesExactly) {
  // Each row and its end-of-line escape: 4 x 1 (one dropped); 2 x 2, 2 x 3 (one dropped);
  // 4 5 6 as a literal padded to an even length. Then the end of the picture.
  const std::string rle = std::string("\x04\x01\0\0", 4) + std::string("\x02\x02\x02\x03\0\0", 6) +
                          std::string("\0\x03\x04\x05\x06\0\0\0", 8) + std::string("\0\x01", 2);
  KPixelBuffer buffer;
  ASSERT_TRUE(decode(&buffer, K_IMAGE_BMP, greyRle8File(3, 3, rle)));
  auto grey = [](int v) { return makePixel(uint8_t(v), uint8_t(v), uint8_t(v), 255); };
  // Stored bottom-up: the first row in the file is the picture's last.
  const std::vector<uint32_t> expected = {grey(4), grey(5), grey(6),  //
                                          grey(2), grey(2), grey(3),  //
                                          grey(1), grey(1), grey(1)};
  EXPECT_EQ(std::vector<uint32_t>(buffer.pixels, buffer.pixels + 9), expected);
}

}  // namespace
