/*
 * Maps an image type to a codec handler and uses it to decode into, or encode from, a
 * KPixelBuffer. The buffer owns a new[] pixel array: set replaces it and releasePixels frees it.
 * resample builds its result in a separate array before handing it to set.
 */
#include "engine/KPixelBuffer.h"

#include "engine/KImageHandler.h"
#include "engine/KImageHandlerBmp.h"
#include "engine/KImageHandlerGif.h"
#include "engine/KImageHandlerJpg.h"
#include "engine/KImageHandlerPng.h"
#include "engine/KImageHandlerTga.h"
#include "platform/TextConversion.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kEncodeQuality = 94;

// Returns a fresh handler per call, or null for any number outside the five types, which makes
// decode and encodePixelBuffer return false.
std::unique_ptr<KImageHandler> makeHandler(int type) {
  switch (type) {
    case K_IMAGE_BMP: return std::make_unique<KImageHandlerBmp>();
    case K_IMAGE_JPG: return std::make_unique<KImageHandlerJpg>();
    case K_IMAGE_TGA: return std::make_unique<KImageHandlerTga>();
    case K_IMAGE_PNG: return std::make_unique<KImageHandlerPng>();
    case K_IMAGE_GIF: return std::make_unique<KImageHandlerGif>();
    default: return nullptr;
  }
}

}  // namespace

KPixelBuffer::~KPixelBuffer() { releasePixels(); }

void KPixelBuffer::releasePixels() {
  delete[] pixels;
  pixels = nullptr;
}

bool KPixelBuffer::decode(int type, const unsigned char* data, long size) {
  std::unique_ptr<KImageHandler> handler = makeHandler(type);
  return handler && handler->decodeImage(data, size, this);
}

// When the same array is passed again it is not freed, so set can update only the size or the
// alpha flag.
void KPixelBuffer::set(int newWidth, int newHeight, bool newHasAlpha, uint32_t* newPixels) {
  if (newPixels != pixels) releasePixels();
  width = newWidth;
  height = newHeight;
  hasAlpha = newHasAlpha;
  pixels = newPixels;
}

void KPixelBuffer::resample(int newWidth, int newHeight) {
  // Nothing changes for an empty buffer, a side of 0, a negative side or one over kMaxPictureSide,
  // or an unchanged size.
  if (width <= 0 || height <= 0 || !pixels) return;
  if (newWidth <= 0 || newHeight <= 0 || newWidth > kMaxPictureSide || newHeight > kMaxPictureSide)
    return;
  if (newWidth == width && newHeight == height) return;

  // The old pixels stay readable during the loop and are freed only when set takes the new array.
  std::unique_ptr<uint32_t[]> resampled(new uint32_t[size_t(newWidth) * size_t(newHeight)]);
  // Sample points in 16.16 fixed point, half a pixel in.
  const int64_t stepX = int64_t(width) * 65536 / newWidth;
  // Source pixels per output pixel in 16.16: 100 wide to 50 gives 100 * 65536 / 50 = 131072, two
  // pixels a step.
  const int64_t stepY = int64_t(height) * 65536 / newHeight;
  uint32_t* out = resampled.get();
  int64_t y = 32768;
  for (int row = 0; row < newHeight; ++row, y += stepY) {
    int64_t x = 32768;
    for (int column = 0; column < newWidth; ++column, x += stepX) {
      // Averages columns fx-1 and fx and rows fy-1 and fy; at x = 32768, fx is 0, so column -1
      // falls outside and is replaced.
      const int64_t fx = x >> 16, fy = y >> 16;
      // A neighbour outside the picture is replaced by the pixel nearest the sample point.
      const int64_t nearX = std::clamp<int64_t>(((x + 32768) >> 16) - 1, 0, width - 1);
      const int64_t nearY = std::clamp<int64_t>(((y + 32768) >> 16) - 1, 0, height - 1);
      unsigned sum[4] = {};
      for (int64_t sy : {fy - 1, fy}) {
        for (int64_t sx : {fx - 1, fx}) {
          bool inside = sx >= 0 && sx < width && sy >= 0 && sy < height;
          uint8_t c[4];
          pixelChannels(inside ? pixels[sy * width + sx] : pixels[nearY * width + nearX], c);
          for (int k = 0; k < 4; ++k) sum[k] += c[k];
        }
      }
      *out++ = makePixel(uint8_t(sum[0] / 4), uint8_t(sum[1] / 4), uint8_t(sum[2] / 4),
                         uint8_t(sum[3] / 4));
    }
  }
  set(newWidth, newHeight, hasAlpha, resampled.release());
}

bool encodePixelBuffer(int type, const KPixelBuffer& buffer, unsigned char** data, long* size) {
  std::unique_ptr<KImageHandler> handler = makeHandler(type);
  return handler && handler->encodeImage(data, size, buffer, kEncodeQuality);
}

// Only the text after the last dot counts, case-insensitively: "a.PNG" gives K_IMAGE_PNG, while
// "a.tar.gz" or no dot gives -1.
int imageTypeFromExtension(const char* path) {
  if (!path) return -1;
  const std::string lower = platform::asciiLowerCase(path);
  size_t dot = lower.rfind('.');
  if (dot == std::string::npos) return -1;
  const std::string extension = lower.substr(dot);
  const std::pair<const char*, int> known[] = {{".bmp", K_IMAGE_BMP},
                                               {".tga", K_IMAGE_TGA},
                                               {".png", K_IMAGE_PNG},
                                               {".jpg", K_IMAGE_JPG},
                                               {".gif", K_IMAGE_GIF}};
  for (const auto& [text, type] : known)
    if (extension == text) return type;
  return -1;
}
