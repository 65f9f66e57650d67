/*
 * Tests KPixelBuffer decoding and encoding for PNG, TGA, BMP, JPEG and GIF data, along with its
 * resampling, the pixel byte layout, the choice of type from a file name, and reading pictures
 * through the resource archives. Most decoding works from an exactly sized heap copy, so a read
 * past the end is caught. Pictures are compared channel by channel within a tolerance. Fixtures
 * from the support code supply encoded bytes with the expected size, pixels and alpha. Round trips
 * encode a generated buffer and decode it back.
 */
#include "engine/KPixelBuffer.h"

#include "engine/KImageHandler.h"
#include "engine/KResourceArchive.h"
#include "platform/PlatformFiles.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<uint32_t[]> copyPixels(const std::vector<uint32_t>& pixels) {
  std::unique_ptr<uint32_t[]> copy(new uint32_t[pixels.size()]);
  std::copy(pixels.begin(), pixels.end(), copy.get());
  return copy;
}

void fill(KPixelBuffer* buffer, int width, int height, bool hasAlpha,
          const std::vector<uint32_t>& pixels) {
  // release hands the array over to set, and nothing here frees it afterwards.
  buffer->set(width, height, hasAlpha, copyPixels(pixels).release());
}

std::vector<uint32_t> pixelsOf(const KPixelBuffer& buffer) {
  // The pixel count is multiplied as size_t, so a large width times height doesn't overflow int.
  return std::vector<uint32_t>(buffer.pixels,
                               buffer.pixels + size_t(buffer.width) * size_t(buffer.height));
}

// Decodes from an exactly sized heap copy, so that reading past the end is caught.
bool decodeCopy(KPixelBuffer* buffer, int type, const std::string& bytes, size_t length) {
  // At least one byte is allocated so that a zero length still passes a real pointer, while decode
  // is told the true length.
  std::unique_ptr<unsigned char[]> copy(new unsigned char[std::max<size_t>(length, 1)]);
  std::copy(bytes.begin(), bytes.begin() + long(length), copy.get());
  return buffer->decode(type, copy.get(), long(length));
}

::testing::AssertionResult samePicture(const KPixelBuffer& buffer, int width, int height,
                                       const std::vector<uint32_t>& expected, int tolerance) {
  // A size mismatch fails before any pixel is read, since expected is laid out for the expected
  // width.
  if (buffer.width != width || buffer.height != height)
    return ::testing::AssertionFailure() << "size " << buffer.width << " x " << buffer.height
                                         << ", expected " << width << " x " << height;
  for (size_t i = 0; i < expected.size(); ++i) {
    uint8_t got[4], want[4];
    pixelChannels(buffer.pixels[i], got);
    pixelChannels(expected[i], want);
    // Each of the four channels from pixelChannels may differ by at most tolerance. The first miss
    // reports x and y, worked out from the flat index.
    for (int c = 0; c < 4; ++c)
      if (std::abs(int(got[c]) - int(want[c])) > tolerance)
        return ::testing::AssertionFailure()
               << "pixel " << i % size_t(width) << "," << i / size_t(width) << " channel " << c
               << " is " << int(got[c]) << ", expected " << int(want[c]);
  }
  return ::testing::AssertionSuccess();
}

TEST(KPixelBuffer, PixelBytesLieInMemoryAsRedGreenBlueAlpha) {
  // makePixel(1, 2, 3, 4) must put red, green, blue and alpha at bytes 0 to 3 in memory.
  uint32_t pixel = makePixel(1, 2, 3, 4);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&pixel);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[3], 4);
}

TEST(KPixelBuffer, EveryFixtureDecodesToItsPicture) {
  for (const test::ImageFixture& f : test::imageFixtures()) {
    SCOPED_TRACE(f.name);
    KPixelBuffer buffer;
    bool decoded = decodeCopy(&buffer, f.type, f.bytes, f.bytes.size());
    ASSERT_EQ(decoded, f.decodes);
    if (!decoded) {
      EXPECT_EQ(buffer.pixels, nullptr) << "a failed decode leaves the buffer empty";
      continue;
    }
    EXPECT_TRUE(samePicture(buffer, f.width, f.height, f.pixels, f.tolerance));
    EXPECT_EQ(bool(buffer.hasAlpha), f.hasAlpha);
  }
}

TEST(KPixelBuffer, EveryPrefixOfEveryFixtureDecodesSafely) {
  test::LogCapture quiet;
  for (const test::ImageFixture& f : test::imageFixtures()) {
    // Every length short of the full data is tried, 0 included. A decode may fail, but one that
    // succeeds must give a non-empty picture.
    for (size_t length = 0; length < f.bytes.size(); ++length) {
      KPixelBuffer buffer;
      if (decodeCopy(&buffer, f.type, f.bytes, length)) {
        ASSERT_GT(buffer.width, 0) << f.name << " cut to " << length;
        ASSERT_NE(buffer.pixels, nullptr) << f.name << " cut to " << length;
      }
    }
  }
}

TEST(KPixelBuffer, LosslessRoundTripsKeepEveryPixel) {
  // Odd widths exercise the BMP row padding.
  for (int type : {K_IMAGE_PNG, K_IMAGE_TGA, K_IMAGE_BMP}) {
    for (bool withAlpha : {false, true}) {
      for (int width : {1, 3, 5}) {
        SCOPED_TRACE(testing::Message()
                     << "type " << type << " alpha " << withAlpha << " width " << width);
        std::vector<uint32_t> pixels;
        // Channel values wrap in uint8_t, which spreads them over the three rows. Without alpha
        // every pixel is given 255, so the opaque decode can match it exactly.
        for (int i = 0; i < width * 3; ++i)
          pixels.push_back(makePixel(uint8_t(i * 37), uint8_t(i * 91), uint8_t(255 - i * 13),
                                     withAlpha ? uint8_t(i * 53) : 255));
        KPixelBuffer original;
        fill(&original, width, 3, withAlpha, pixels);
        std::string bytes = test::encodeToBytes(type, original);
        ASSERT_FALSE(bytes.empty());
        KPixelBuffer decoded;
        ASSERT_TRUE(decodeCopy(&decoded, type, bytes, bytes.size()));
        // With tolerance 0, every channel of every pixel must come back exactly.
        EXPECT_TRUE(samePicture(decoded, width, 3, pixels, 0));
        EXPECT_EQ(bool(decoded.hasAlpha), withAlpha);
      }
    }
  }
}

TEST(KPixelBuffer, JpegRoundTripStaysClose) {
  const test::ImageFixture& source = test::imageFixture("jpeg-rgb");
  KPixelBuffer original;
  // The source is marked as having alpha, yet the JPEG must decode without it and with alpha 255
  // on every pixel.
  fill(&original, source.width, source.height, true, source.pixels);
  std::string bytes = test::encodeToBytes(K_IMAGE_JPG, original);
  ASSERT_FALSE(bytes.empty());
  KPixelBuffer decoded;
  ASSERT_TRUE(decodeCopy(&decoded, K_IMAGE_JPG, bytes, bytes.size()));
  EXPECT_FALSE(decoded.hasAlpha) << "alpha is dropped";
  // Chroma is subsampled: compare the average error, which stays small for flat areas.
  long error = 0;
  for (size_t i = 0; i < source.pixels.size(); ++i) {
    uint8_t got[4], want[4];
    pixelChannels(decoded.pixels[i], got);
    pixelChannels(source.pixels[i], want);
    for (int c = 0; c < 3; ++c) error += std::abs(int(got[c]) - int(want[c]));
    EXPECT_EQ(got[3], 255);
  }
  // The mean absolute error over the red, green and blue channels of all pixels must stay below 4.
  EXPECT_LT(double(error) / double(source.pixels.size() * 3), 4.0);
}

TEST(KPixelBuffer, EncodingRefusesGifUnknownTypesAndEmptyBuffers) {
  test::LogCapture log;
  KPixelBuffer picture;
  fill(&picture, 1, 1, false, {makePixel(1, 2, 3, 255)});
  unsigned char* data = nullptr;
  long size = 0;
  EXPECT_FALSE(encodePixelBuffer(K_IMAGE_GIF, picture, &data, &size));
  EXPECT_TRUE(log.contains("GIF: encoding isn't supported"));
  // An unknown type number is refused as well, and every encoder refuses an empty buffer.
  EXPECT_FALSE(encodePixelBuffer(7, picture, &data, &size));
  KPixelBuffer empty;
  for (int type : {K_IMAGE_BMP, K_IMAGE_JPG, K_IMAGE_TGA, K_IMAGE_PNG})
    EXPECT_FALSE(encodePixelBuffer(type, empty, &data, &size)) << type;
  // Decoding refuses an unknown type too.
  EXPECT_FALSE(picture.decode(9, reinterpret_cast<const unsigned char*>("x"), 1));
}

TEST(KPixelBuffer, ImageTypeFromExtension) {
  // The extension is matched without regard to case and only at the end of the path. So '.jpeg' is
  // not recognised, a '.png' folder name does not count, and a trailing '.bak' hides the '.png'.
  const std::pair<const char*, int> cases[] = {{"a/b/picture.PNG", K_IMAGE_PNG},
                                               {"x.bmp", K_IMAGE_BMP},
                                               {"x.Tga", K_IMAGE_TGA},
                                               {"x.jpg", K_IMAGE_JPG},
                                               {"x.gif", K_IMAGE_GIF},
                                               {"photo.jpeg", -1},
                                               {"noextension", -1},
                                               {"dir.png/file", -1},
                                               {"x.png.bak", -1}};
  for (const auto& [path, type] : cases) EXPECT_EQ(imageTypeFromExtension(path), type) << path;
}

TEST(KPixelBuffer, ResampleAveragesFourNeighbours) {
  // Pixel (x, y) of the 4 x 4 source has red x, green y and blue 10 x + y.
  std::vector<uint32_t> source;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      source.push_back(makePixel(uint8_t(x * 40), uint8_t(y * 40), uint8_t(10 * x + y), 255));
  KPixelBuffer buffer;
  fill(&buffer, 4, 4, false, source);
  // The bottom right pixel averages (1,1), (2,1), (1,2) and (2,2). Red is (40 + 80 + 40 + 80) / 4
  // = 60 and green is the same. Blue is (11 + 21 + 12 + 22) / 4 = 16.5 and is expected as 16, so
  // the fraction is dropped.
  buffer.resample(2, 2);
  ASSERT_EQ(buffer.width, 2);
  ASSERT_EQ(buffer.height, 2);
  // Top left: the sample point lies below 1 both ways, so all four are pixel (0,0).
  EXPECT_EQ(buffer.pixels[0], source[0]);
  // Bottom right: pixels (1,1), (2,1), (1,2) and (2,2).
  EXPECT_EQ(buffer.pixels[3], makePixel(60, 60, 16, 255));
}

TEST(KPixelBuffer, ResampleChangesNothingForSameZeroOrHugeSizes) {
  std::vector<uint32_t> source = test::referencePixels(true);
  for (std::pair<int, int> size :
       {std::pair{3, 2}, {0, 5}, {5, 0}, {-1, 2}, {70000, 70000}, {2, 1 << 30}}) {
    KPixelBuffer buffer;
    fill(&buffer, 3, 2, true, source);
    uint32_t* before = buffer.pixels;
    buffer.resample(size.first, size.second);
    EXPECT_EQ(buffer.pixels, before) << size.first << " x " << size.second;
    EXPECT_EQ(buffer.width, 3);
  }
  // A change of shape alone counts as a new size, even with the same 6 pixels.
  KPixelBuffer reshaped;
  fill(&reshaped, 3, 2, true, source);
  reshaped.resample(2, 3);  // same pixel count, other shape
  EXPECT_EQ(reshaped.width, 2);
  EXPECT_EQ(reshaped.height, 3);
}

TEST(KPixelBuffer, PicturesInMainPakDecodeLikeTheFolderCopies) {
  // The program folder points at a temporary folder, so the data path read below lies inside it.
  test::TempFolder folder;
  platform::setProgramFolderOverride(folder.path());
  const char* names[] = {"png-rgba", "jpeg-rgb", "tga-rle", "bmp-rle8", "gif-interlaced-no-table"};
  std::vector<test::ZipItem> items;
  test::TarBuilder tar;
  // Each fixture is written under the same path three times: loose in the folder, into a zip and
  // into a tar, both archives named main.pak.
  for (const char* name : names) {
    const test::ImageFixture& f = test::imageFixture(name);
    std::string path = "data/images/" + std::string(name);
    folder.write(path, f.bytes);
    items.push_back({path, f.bytes});
    tar.add(path, f.bytes);
  }
  folder.write("zip/main.pak", "");  // makes the folder
  ASSERT_TRUE(test::writeZip(folder.file("zip/main.pak"), items));
  folder.write("tar/main.pak", tar.bytes());

  auto decodeThrough = [](const std::string& path, int type, KPixelBuffer* buffer) {
    unsigned char* data = nullptr;
    long size = 0;
    if (!readWholeResource(path.c_str(), &data, &size)) return false;
    bool decoded = buffer->decode(type, data, size);
    delete[] data;
    return decoded;
  };
  for (const char* archive : {"zip/main.pak", "tar/main.pak"}) {
    for (const char* name : names) {
      SCOPED_TRACE(std::string(archive) + " " + name);
      int type = test::imageFixture(name).type;
      std::string path = getDataPath() + "/data/images/" + name;
      KPixelBuffer fromFolder, fromArchive;
      ASSERT_TRUE(decodeThrough(path, type, &fromFolder));
      ASSERT_EQ(registerArchive(folder.file(archive).c_str(), 0, nullptr), K_RES_OK);
      // Once the archive is registered, the loose copy is overwritten with junk, so a decode that
      // still succeeds shows the bytes came from the archive.
      folder.write("data/images/" + std::string(name), "not a picture any more");
      ASSERT_TRUE(decodeThrough(path, type, &fromArchive)) << "read from the archive first";
      // The loose copy is restored and the archives reset, so the next pass starts from the folder
      // again.
      folder.write("data/images/" + std::string(name), test::imageFixture(name).bytes);
      closeAllArchives();
      openFolderArchive();
      // With tolerance 0, the archive copy must decode to exactly the folder copy's pixels.
      EXPECT_TRUE(
          samePicture(fromArchive, fromFolder.width, fromFolder.height, pixelsOf(fromFolder), 0));
    }
  }
  platform::setProgramFolderOverride("");
}

}  // namespace
