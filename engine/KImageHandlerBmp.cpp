#include "engine/KImageHandlerBmp.h"

#include "engine/KLog.h"

#include <algorithm>
#include <functional>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kBitFieldsOffset = 54;
// A run packet of two bytes gives at most 255 pixels.
constexpr uint64_t kMaxRunPixelsPerByte = 128;

struct BmpLayout {
  int64_t width = 0;
  int64_t height = 0;  // rows, always positive
  bool topDown = false;
  int depth = 0;
  uint32_t compression = 0;
  size_t dataOffset = 0;
  uint32_t palette[256] = {};
};

// Reads one pixel of a stored row.
using RowReader = std::function<uint32_t(const unsigned char* row, int64_t x)>;

uint32_t* pictureRow(uint32_t* pixels, const BmpLayout& b, int64_t storedRow) {
  int64_t row = b.topDown ? storedRow : b.height - 1 - storedRow;
  return pixels + row * b.width;
}

// Palette entries that lie inside the file; the others stay black.
void readPalette(const KByteSource& in, size_t offset, size_t entrySize, BmpLayout* b) {
  size_t count = b->depth == 1 ? 2 : b->depth == 4 ? 16 : b->depth == 8 ? 256 : 0;
  for (size_t i = 0; i < 256; ++i) {
    size_t at = offset + i * entrySize;
    b->palette[i] =
        i < count && in.has(at, 3)
            ? makePixel(uint8_t(in.u8(at + 2)), uint8_t(in.u8(at + 1)), uint8_t(in.u8(at)), 255)
            : makePixel(0, 0, 0, 255);
  }
}

// Whether the file holds every stored row; checked before the picture is allocated.
bool holdsRows(const KByteSource& in, const BmpLayout& b) {
  const uint64_t stride = (uint64_t(b.width) * uint64_t(b.depth) + 31) / 32 * 4;
  if (in.has(b.dataOffset, stride * uint64_t(b.height))) return true;
  engineLog("BMP: file is too short");
  return false;
}

void decodeRows(const KByteSource& in, const BmpLayout& b, const RowReader& read,
                uint32_t* pixels) {
  const uint64_t stride = (uint64_t(b.width) * uint64_t(b.depth) + 31) / 32 * 4;
  for (int64_t r = 0; r < b.height; ++r) {
    const unsigned char* row = in.at(b.dataOffset + size_t(r) * stride);
    uint32_t* out = pictureRow(pixels, b, r);
    for (int64_t x = 0; x < b.width; ++x) out[x] = read(row, x);
  }
}

uint32_t bgr(const unsigned char* p, uint8_t alpha) { return makePixel(p[2], p[1], p[0], alpha); }

// Uncompressed rows; answers the reader, or null for a depth it cannot read.
RowReader uncompressedReader(const BmpLayout& b) {
  const uint32_t* palette = b.palette;
  switch (b.depth) {
    case 1:
      return [palette](const unsigned char* row, int64_t x) {
        return palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
      };
    case 4:
      return [palette](const unsigned char* row, int64_t x) {
        return palette[(x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4];
      };
    case 8: return [palette](const unsigned char* row, int64_t x) { return palette[row[x]]; };
    case 16:
      return [](const unsigned char* row, int64_t x) {
        return pixelFrom555(row[2 * x] | unsigned(row[2 * x + 1]) << 8);
      };
    case 24: return [](const unsigned char* row, int64_t x) { return bgr(row + 3 * x, 255); };
    case 32:
      return [](const unsigned char* row, int64_t x) { return bgr(row + 4 * x, row[4 * x + 3]); };
    default: return nullptr;
  }
}

// The four bit-field layouts the engine knows; null for any other.
RowReader bitFieldReader(const KByteSource& in, const BmpLayout& b, bool* hasAlpha) {
  if (!in.has(kBitFieldsOffset, 12)) return nullptr;
  const uint32_t red = in.u32(kBitFieldsOffset), green = in.u32(kBitFieldsOffset + 4),
                 blue = in.u32(kBitFieldsOffset + 8);
  if (b.depth == 16 && red == 0x7C00 && green == 0x03E0 && blue == 0x001F)
    return uncompressedReader(b);
  if (b.depth == 16 && red == 0xF800 && green == 0x07E0 && blue == 0x001F)
    return [](const unsigned char* row, int64_t x) {
      unsigned v = row[2 * x] | unsigned(row[2 * x + 1]) << 8;
      return makePixel(uint8_t((v >> 11) << 3), uint8_t(((v >> 5) & 63) << 2),
                       uint8_t((v & 31) << 3), 255);
    };
  if (b.depth == 32 && red == 0xFF000000 && green == 0x00FF0000 && blue == 0x0000FF00)
    return [](const unsigned char* row, int64_t x) { return bgr(row + 4 * x + 1, 255); };
  if (b.depth == 32 && red == 0x00FF0000 && green == 0x0000FF00 && blue == 0x000000FF) {
    *hasAlpha = true;
    return uncompressedReader(b);
  }
  return nullptr;
}

// RLE8 and RLE4. Every write is checked against the picture: deltas and runs may point
// anywhere, and what falls outside is dropped. Pixels past the end of a row are dropped
// too: tools pad each row's runs, and only the end-of-line escape starts the next row.
// Without pixels it only walks the stream, to learn whether it reaches its end-of-picture.
bool decodeRunLength(const KByteSource& in, const BmpLayout& b, bool fourBit, uint32_t* pixels) {
  if (pixels) std::fill(pixels, pixels + b.width * b.height, b.palette[0]);
  int64_t x = 0, row = 0;
  auto put = [&](unsigned index) {
    if (pixels && x < b.width && row < b.height) pictureRow(pixels, b, row)[x] = b.palette[index];
    ++x;
  };
  size_t at = b.dataOffset;
  while (in.has(at, 2)) {
    const unsigned count = in.u8(at), value = in.u8(at + 1);
    at += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i)
        put(fourBit ? ((i & 1) ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++row;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (!in.has(at, 2)) break;
      x += in.u8(at);
      row += in.u8(at + 1);
      at += 2;
    } else {
      const size_t bytes = fourBit ? (value + 1) / 2 : value;
      if (!in.has(at, bytes + (bytes & 1))) break;
      for (unsigned i = 0; i < value; ++i) {
        unsigned byte = in.u8(at + (fourBit ? i / 2 : i));
        put(fourBit ? ((i & 1) ? byte & 15 : byte >> 4) : byte);
      }
      at += bytes + (bytes & 1);
    }
  }
  engineLog("BMP: RLE data ends before the end of the picture");
  return false;
}

// Reads the headers and the palette; false for a file that is not a BMP it can read.
bool readLayout(const KByteSource& in, BmpLayout* b) {
  if (!in.has(0, kFileHeaderSize) || in.u8(0) != 'B' || in.u8(1) != 'M') return false;
  if (!in.has(kFileHeaderSize, 4)) return false;
  b->dataOffset = in.u32(10);
  const uint32_t headerSize = in.u32(kFileHeaderSize);
  int64_t height;
  size_t entrySize;
  if (headerSize == 12 && in.has(kFileHeaderSize, 12)) {
    b->width = in.u16(18);
    height = in.u16(20);
    b->depth = int(in.u16(24));
    entrySize = 3;
  } else if (headerSize >= kInfoHeaderSize && in.has(kFileHeaderSize, kInfoHeaderSize)) {
    b->width = int32_t(in.u32(18));
    height = int32_t(in.u32(22));
    b->depth = int(in.u16(28));
    b->compression = in.u32(30);
    entrySize = 4;
  } else {
    engineLog("BMP: unsupported header");
    return false;
  }
  // In 64 bits: the most negative height has no positive 32-bit twin.
  b->topDown = height < 0;
  b->height = height < 0 ? -height : height;
  readPalette(in, kFileHeaderSize + headerSize, entrySize, b);
  return true;
}

// The reader of uncompressed or bit-field rows; null (logged) for a depth or layout the
// engine does not read.
RowReader rowReader(const KByteSource& in, const BmpLayout& b, bool* hasAlpha) {
  if (b.compression == 0) {
    RowReader read = uncompressedReader(b);
    if (!read) engineLog("BMP: unsupported bit depth of %d for uncompressed data", b.depth);
    *hasAlpha = b.depth == 32;
    return read;
  }
  if (b.depth != 16 && b.depth != 32) {
    engineLog("BMP: unsupported bit depth of %d for bitfields method", b.depth);
    return nullptr;
  }
  RowReader read = bitFieldReader(in, b, hasAlpha);
  if (!read) engineLog("BMP: unsupported bit fields");
  return read;
}

bool decodeRunLengthPicture(const KByteSource& in, const BmpLayout& b, KPixelBuffer* out) {
  const bool fourBit = b.compression == 2;
  if (b.depth != (fourBit ? 4 : 8)) {
    engineLog(fourBit ? "BMP: unsupported bit depth of %d for RLE4 method"
                      : "BMP: unsupported bit depth of %d for RLE8 method",
              b.depth);
    return false;
  }
  // A stream may end its picture at any point, leaving the rest colour 0, so its length
  // does not bound a picture of ordinary size; but one that never ends it, or a huge one
  // its runs (at most 255 pixels per two bytes) cannot fill, fails before any allocation.
  const uint64_t dataBytes = in.has(b.dataOffset, 0) ? in.size() - b.dataOffset : 0;
  if (!dataCanFill("BMP", b.width, b.height, dataBytes, kMaxRunPixelsPerByte) ||
      !decodeRunLength(in, b, fourBit, nullptr))
    return false;
  std::unique_ptr<uint32_t[]> pixels = allocatePicture("BMP", b.width, b.height);
  if (!pixels || !decodeRunLength(in, b, fourBit, pixels.get())) return false;
  out->set(int(b.width), int(b.height), false, pixels.release());
  return true;
}

}  // namespace

bool KImageHandlerBmp::decodeImage(const unsigned char* data, long size, KPixelBuffer* out) {
  KByteSource in(data, size);
  BmpLayout b;
  if (!readLayout(in, &b) || !isAcceptedPictureSize("BMP", b.width, b.height)) return false;
  if (b.compression == 1 || b.compression == 2) return decodeRunLengthPicture(in, b, out);
  if (b.compression != 0 && b.compression != 3) {
    engineLog("BMP: unsupported compression method %u", b.compression);
    return false;
  }
  bool hasAlpha = false;
  RowReader read = rowReader(in, b, &hasAlpha);
  if (!read || !holdsRows(in, b)) return false;
  std::unique_ptr<uint32_t[]> pixels = allocatePicture("BMP", b.width, b.height);
  if (!pixels) return false;
  decodeRows(in, b, read, pixels.get());
  out->set(int(b.width), int(b.height), hasAlpha, pixels.release());
  return true;
}

bool KImageHandlerBmp::encodeImage(unsigned char** data, long* size, const KPixelBuffer& in,
                                   int quality) {
  if (!isEncodable(in)) return false;
  const uint32_t rowBytes = (uint32_t(in.width) * (in.hasAlpha ? 4 : 3) + 3) / 4 * 4;
  const uint32_t dataOffset = uint32_t(kFileHeaderSize + kInfoHeaderSize);
  std::vector<uint8_t> bytes = {'B', 'M'};
  appendLittleEndian(&bytes, dataOffset + rowBytes * uint32_t(in.height), 4);
  appendLittleEndian(&bytes, 0, 4);
  appendLittleEndian(&bytes, dataOffset, 4);
  appendLittleEndian(&bytes, uint32_t(kInfoHeaderSize), 4);
  appendLittleEndian(&bytes, uint32_t(in.width) % 65536, 4);
  appendLittleEndian(&bytes, uint32_t(in.height) % 65536, 4);
  appendLittleEndian(&bytes, 1, 2);
  appendLittleEndian(&bytes, in.hasAlpha ? 32 : 24, 2);
  appendLittleEndian(&bytes, 0, 4);     // no compression
  appendLittleEndian(&bytes, 0, 4);     // image size
  appendLittleEndian(&bytes, 2835, 4);  // pixels per metre
  appendLittleEndian(&bytes, 2835, 4);
  appendLittleEndian(&bytes, 0, 4);  // colours used
  appendLittleEndian(&bytes, 0, 4);  // important colours
  appendBottomUpRows(&bytes, in, in.hasAlpha, 4);
  return handOverBytes(bytes, data, size);
}
