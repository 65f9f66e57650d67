/*
 * Helpers shared by the image codecs: size checks that log and refuse, a picture allocator that
 * adds every allocation to a process-wide byte counter, and encoder helpers that copy bytes into a
 * new[] block and write bottom-up pixel rows and little-endian fields. The checks only log and
 * return false; allocatePicture runs the size check itself and returns null instead of allocating.
 */
#include "engine/KImageHandler.h"

#include "engine/KLog.h"

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so allocations from several threads add up without a lock.
std::atomic<uint64_t> pictureBytes{0};

}  // namespace

KImageHandler::~KImageHandler() = default;

bool isAcceptedPictureSize(const char* prefix, int64_t width, int64_t height) {
  if (width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide)
    return true;
  engineLog("%s: unsupported picture size %lld x %lld", prefix, (long long)width,
            (long long)height);
  return false;
}

bool dataCanFill(const char* prefix, int64_t width, int64_t height, uint64_t dataBytes,
                 uint64_t pixelsPerByte) {
  // 1 << 22 = 4,194,304 pixels are allowed whatever the data size. A 10000 x 10000 picture from
  // 1000 bytes at 128 pixels per byte can fill only 128,000 of its 100,000,000 pixels, so it is
  // refused.
  constexpr uint64_t kFreePixels = uint64_t(1) << 22;
  const uint64_t pixels = uint64_t(width) * uint64_t(height);
  if (pixels <= kFreePixels || pixels <= dataBytes * pixelsPerByte) return true;
  engineLog("%s: picture of %lld x %lld is larger than its data can fill", prefix,
            (long long)width, (long long)height);
  return false;
}

std::unique_ptr<uint32_t[]> allocatePicture(const char* prefix, int64_t width, int64_t height) {
  if (!isAcceptedPictureSize(prefix, width, height)) return nullptr;
  // Both sides have passed the kMaxPictureSide check, which bounds the product.
  size_t count = size_t(width) * size_t(height);
  pictureBytes += count * sizeof(uint32_t);
  return std::unique_ptr<uint32_t[]>(new uint32_t[count]);
}

uint64_t decodedPictureBytes() { return pictureBytes; }

bool isEncodable(const KPixelBuffer& buffer) {
  return buffer.pixels && buffer.width >= 1 && buffer.height >= 1 &&
         buffer.width <= kMaxPictureSide && buffer.height <= kMaxPictureSide;
}

bool handOverBytes(const std::vector<uint8_t>& bytes, unsigned char** data, long* size) {
  *data = new unsigned char[bytes.size()];
  std::copy(bytes.begin(), bytes.end(), *data);
  *size = long(bytes.size());
  return true;
}

void appendBottomUpRows(std::vector<uint8_t>* out, const KPixelBuffer& buffer, bool withAlpha,
                        size_t rowAlignment) {
  size_t rowBytes = size_t(buffer.width) * (withAlpha ? 4 : 3);
  // rowAlignment must be nonzero. For width 5 without alpha, rowBytes is 15 and alignment 4 gives
  // (4 - 3) % 4 = 1 padding byte; the outer % turns a full 4 into 0 for rows already aligned.
  size_t padding = (rowAlignment - rowBytes % rowAlignment) % rowAlignment;
  for (int y = buffer.height - 1; y >= 0; --y) {
    const uint32_t* row = buffer.pixels + size_t(y) * size_t(buffer.width);
    for (int x = 0; x < buffer.width; ++x) {
      uint8_t c[4];
      pixelChannels(row[x], c);
      // pixelChannels yields red, green, blue, alpha, so indices 2, 1, 0 write blue, green, red.
      out->insert(out->end(), {c[2], c[1], c[0]});
      if (withAlpha) out->push_back(c[3]);
    }
    out->insert(out->end(), padding, 0);
  }
}

void appendLittleEndian(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  // Low byte first: 0x0102 with 2 bytes appends 0x02 then 0x01.
  for (int i = 0; i < bytes; ++i) out->push_back(uint8_t(value >> (8 * i)));
}
