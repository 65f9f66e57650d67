// A decoded picture, and the choice of codec by image type or file extension.
#pragma once

#include <cstdint>

// The number that selects a codec.
enum KImageType {
  K_IMAGE_BMP = 0,
  K_IMAGE_JPG = 1,
  K_IMAGE_TGA = 2,
  K_IMAGE_PNG = 3,
  K_IMAGE_GIF = 4,  // decoded only
};

// Pictures wider or higher than this are refused: their sizes come from files.
constexpr int kMaxPictureSide = 16384;

// width x height pixels, rows from the top. Each pixel holds its bytes in memory in the
// order red, green, blue, alpha; pictures without alpha have alpha 255.
class KPixelBuffer {
 public:
  KPixelBuffer() = default;
  ~KPixelBuffer();
  KPixelBuffer(const KPixelBuffer&) = delete;
  KPixelBuffer& operator=(const KPixelBuffer&) = delete;

  void releasePixels();
  // Decodes a file of the given type into this buffer; false for an unknown type or bad
  // data, which leaves the buffer as it was.
  bool decode(int type, const unsigned char* data, long size);
  // Replaces the pixels by a copy of the new size, each pixel the average of four.
  void resample(int newWidth, int newHeight);
  uint32_t* getPixels() const { return pixels; }
  // Takes the new[] pixel array (releasing any it held).
  void set(int newWidth, int newHeight, bool newHasAlpha, uint32_t* newPixels);

  int width = 0;
  int height = 0;
  unsigned char hasAlpha = 0;
  uint32_t* pixels = nullptr;
};

// Encodes with quality 94 into a new[] block that the caller delete[]s; false for an
// unknown type, GIF or a failure.
bool encodePixelBuffer(int type, const KPixelBuffer& buffer, unsigned char** data, long* size);

// The image type of a path from its extension (".bmp", ".jpg", ".tga", ".png", ".gif",
// any letter case), or -1.
int imageTypeFromExtension(const char* path);
