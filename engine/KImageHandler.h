// The codec interface, and what the codecs share: pixel packing, the size limit, bounded
// reads of little-endian fields and the bottom-up rows of TGA and BMP.
#pragma once

#include "engine/KObject.h"
#include "engine/KPixelBuffer.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// A codec, made for one call and deleted after it.
class KImageHandler : public KObjectBase {
 public:
  virtual ~KImageHandler();
  // Fills `out` only on success.
  virtual bool decodeImage(const unsigned char* data, long size, KPixelBuffer* out) = 0;
  // A new[] block that the caller delete[]s.
  virtual bool encodeImage(unsigned char** data, long* size, const KPixelBuffer& in,
                           int quality) = 0;
};

inline uint32_t makePixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  const uint8_t bytes[4] = {red, green, blue, alpha};
  uint32_t pixel;
  std::memcpy(&pixel, bytes, 4);
  return pixel;
}

// Red, green, blue and alpha of a pixel.
inline void pixelChannels(uint32_t pixel, uint8_t channels[4]) { std::memcpy(channels, &pixel, 4); }

// A 16-bit value with red in bits 10-14, green 5-9 and blue 0-4; opaque.
inline uint32_t pixelFrom555(unsigned value) {
  return makePixel(uint8_t(((value >> 10) & 31) << 3), uint8_t(((value >> 5) & 31) << 3),
                   uint8_t((value & 31) << 3), 255);
}

// Pixels for a picture of that size, or null (logged with the codec's prefix) when a
// side is below 1 or above kMaxPictureSide. Decoders call it only once the file has shown
// it holds the data for such a picture.
std::unique_ptr<uint32_t[]> allocatePicture(const char* prefix, int64_t width, int64_t height);

// Bytes of picture memory the decoders have allocated since the program started: what a
// file made them commit, checked by the tests of hostile files.
uint64_t decodedPictureBytes();

// Whether a side lies within 1 and kMaxPictureSide; logs the size otherwise.
bool isAcceptedPictureSize(const char* prefix, int64_t width, int64_t height);

// Whether compressed data of that many bytes, each giving at most pixelsPerByte pixels,
// can fill a picture of that size; logs the size otherwise. Pictures up to 4M pixels are
// always made: only a tiny file claiming a huge, almost empty picture is refused.
bool dataCanFill(const char* prefix, int64_t width, int64_t height, uint64_t dataBytes,
                 uint64_t pixelsPerByte);

// Whether a buffer holds a picture the encoders can write.
bool isEncodable(const KPixelBuffer& buffer);

// Hands the bytes to the caller in a new[] block.
bool handOverBytes(const std::vector<uint8_t>& bytes, unsigned char** data, long* size);

// The rows from the bottom up, each pixel blue, green, red (and alpha when withAlpha);
// rows padded with zeros to a multiple of `rowAlignment` bytes.
void appendBottomUpRows(std::vector<uint8_t>* out, const KPixelBuffer& buffer, bool withAlpha,
                        size_t rowAlignment);

void appendLittleEndian(std::vector<uint8_t>* out, uint32_t value, int bytes);

// The bytes of a file with bounds-checked little-endian reads.
class KByteSource {
 public:
  KByteSource(const unsigned char* data, long size)
      : data_(data), size_(data && size > 0 ? size_t(size) : 0) {}
  size_t size() const { return size_; }
  bool has(uint64_t offset, uint64_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }
  // Callers check has() first.
  const unsigned char* at(size_t offset) const { return data_ + offset; }
  unsigned u8(size_t offset) const { return data_[offset]; }
  unsigned u16(size_t offset) const { return data_[offset] | unsigned(data_[offset + 1]) << 8; }
  uint32_t u32(size_t offset) const { return u16(offset) | uint32_t(u16(offset + 2)) << 16; }

 private:
  const unsigned char* data_;
  size_t size_;
};
