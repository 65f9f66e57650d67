/*
 * Decodes TGA bytes into a KPixelBuffer and encodes a KPixelBuffer as an uncompressed TGA.
 * decodeImage reads the 18-byte header and skips the ID field. It loads an optional 24-bit colour
 * map into a 256-entry table and checks the pixel depth and the picture size. Only after checking
 * that the bytes can hold every pixel does it allocate the picture. It then fills it through
 * decodeRaw or decodeRunLength, and store turns file order into top-down, left-to-right buffer
 * order. encodeImage writes a fixed header and then the rows bottom-up.
 */
#include "engine/KImageHandlerTga.h"

#include "engine/KLog.h"

namespace {

// The ID field, whose length is the header's byte 0, follows these 18 bytes.
constexpr size_t kHeaderSize = 18;

// The header fields needed to place pixels. rightToLeft and topDown come from bits 0x10 and 0x20
// of the descriptor byte.
struct TgaLayout {
  int width = 0;
  int height = 0;
  int depth = 0;
  bool rightToLeft = false;
  bool topDown = false;
};

// File pixels store blue first. 15 and 16 bits are both read as one two-byte little-endian value.
// The default case serves 32 bits only, because decodeImage rejects every other depth before
// decoding.
uint32_t readPixel(const unsigned char* p, int depth, const uint32_t* colorTable) {
  switch (depth) {
    case 8: return colorTable[p[0]];
    case 15:
    case 16: return pixelFrom555(p[0] | unsigned(p[1]) << 8);
    case 24: return makePixel(p[2], p[1], p[0], 255);
    default: return makePixel(p[2], p[1], p[0], p[3]);
  }
}

// Example: width 4, height 3, a bottom-up file with left-to-right order: x 1 of file row 0 goes to
// row 2, index 2 × 4 + 1 = 9.
void store(uint32_t* pixels, const TgaLayout& t, int64_t x, int64_t fileRow, uint32_t pixel) {
  int64_t column = t.rightToLeft ? t.width - 1 - x : x;
  int64_t row = t.topDown ? fileRow : t.height - 1 - fileRow;
  pixels[row * t.width + column] = pixel;
}

bool decodeRunLength(const KByteSource& in, size_t offset, const TgaLayout& t,
                     const uint32_t* colorTable, uint32_t* pixels) {
  // Partial bytes round up, so depth 15 takes 2 bytes and depth 24 takes 3.
  const size_t bytesPerPixel = size_t(t.depth + 7) / 8;
  for (int row = 0; row < t.height; ++row) {
    for (int x = 0; x < t.width;) {
      if (!in.has(offset, 1)) {
        engineLog("TGA: end of file met while decompressing");
        return false;
      }
      unsigned packet = in.u8(offset++);
      // The low seven bits hold the count minus one, so a packet gives 1 to 128 pixels.
      int count = int(packet & 127) + 1;
      // A packet may not cross into the next row, which keeps every store within the picture.
      if (x + count > t.width) {
        engineLog("TGA: decompressing past the end of the current scanline at %d,%d; length was %d",
                  x, row, count);
        return false;
      }
      bool repeated = (packet & 128) != 0;
      // A repeated packet carries one pixel value for all its count; a raw packet carries one
      // value per pixel.
      size_t dataBytes = bytesPerPixel * (repeated ? 1 : size_t(count));
      if (!in.has(offset, dataBytes)) {
        engineLog("TGA: end of file met while decompressing");
        return false;
      }
      for (int i = 0; i < count; ++i, ++x) {
        const unsigned char* p = in.at(offset + (repeated ? 0 : size_t(i) * bytesPerPixel));
        store(pixels, t, x, row, readPixel(p, t.depth, colorTable));
      }
      offset += dataBytes;
    }
  }
  return true;
}

// Whether the data from `offset` can hold every pixel: uncompressed pixels must all be
// there, and a run-length packet of 1 + one pixel's bytes gives at most 128 pixels. Checked
// before the picture is allocated, so a short file cannot make it allocate much.
bool holdsPixels(const KByteSource& in, size_t offset, const TgaLayout& t, bool runLength) {
  // Uses 64-bit sizes so that width × height × bytes cannot overflow.
  const uint64_t bytesPerPixel = uint64_t(t.depth + 7) / 8;
  const uint64_t pixels = uint64_t(t.width) * uint64_t(t.height);
  if (!runLength) {
    if (in.has(offset, pixels * bytesPerPixel)) return true;
    engineLog("TGA: file is too short");
    return false;
  }
  // The offset is tested first so that size() - offset cannot wrap below zero when the offset lies
  // past the end.
  const uint64_t left = in.has(offset, 0) ? in.size() - offset : 0;
  // Rounds up the number of packets the bytes could form. Example: 10 bytes left at 3 bytes per
  // pixel gives (10 + 3) / 4 = 3 packets, at most 384 pixels. decodeRunLength still checks each
  // packet.
  if ((left + bytesPerPixel) / (1 + bytesPerPixel) * 128 >= pixels) return true;
  engineLog("TGA: end of file met while decompressing");
  return false;
}

// Does no bounds checks: decodeImage calls it only after holdsPixels has found every pixel's bytes
// present.
void decodeRaw(const KByteSource& in, size_t offset, const TgaLayout& t, const uint32_t* colorTable,
               uint32_t* pixels) {
  const size_t bytesPerPixel = size_t(t.depth + 7) / 8;
  for (int row = 0; row < t.height; ++row)
    for (int x = 0; x < t.width; ++x, offset += bytesPerPixel)
      store(pixels, t, x, row, readPixel(in.at(offset), t.depth, colorTable));
}

}  // namespace

bool KImageHandlerTga::decodeImage(const unsigned char* data, long size, KPixelBuffer* out) {
  KByteSource in(data, size);
  // The ID length at byte 0 is read only once the header is known to be there.
  if (!in.has(0, kHeaderSize) || !in.has(kHeaderSize, in.u8(0))) {
    engineLog("TGA: file is too short");
    return false;
  }
  // Pixel data, or the colour map, starts after the header and the ID field.
  size_t offset = kHeaderSize + in.u8(0);
  const bool hasColorMap = in.u8(1) == 1;
  // Only bit 3 of the image type is read here; it selects run-length packets.
  const bool runLength = (in.u8(2) & 8) != 0;
  // The map length is the two bytes at 5; its entry size in bits is byte 7.
  const unsigned mapLength = in.u16(5);
  TgaLayout t;
  t.width = int(in.u16(12));
  t.height = int(in.u16(14));
  t.depth = int(in.u8(16));
  t.rightToLeft = (in.u8(17) & 0x10) != 0;
  t.topDown = (in.u8(17) & 0x20) != 0;

  // Without a colour map, 8-bit pixels are grey levels.
  uint32_t colorTable[256];
  for (int i = 0; i < 256; ++i) colorTable[i] = makePixel(uint8_t(i), uint8_t(i), uint8_t(i), 255);
  if (hasColorMap) {
    if (in.u8(7) != 24) {
      engineLog("TGA: unsupported color map entry size of %d bits", int(in.u8(7)));
      return false;
    }
    // The whole map must be present, even entries past 256, since the offset skips all of them.
    if (!in.has(offset, uint64_t(mapLength) * 3)) {
      engineLog("TGA: file is too short");
      return false;
    }
    // Entries past 256 cannot be indexed by 8-bit pixels: they are skipped.
    for (unsigned i = 0; i < mapLength && i < 256; ++i) {
      const unsigned char* e = in.at(offset + 3 * i);
      colorTable[i] = makePixel(e[2], e[1], e[0], 255);
    }
    offset += size_t(mapLength) * 3;
  }
  if (t.depth != 8 && t.depth != 15 && t.depth != 16 && t.depth != 24 && t.depth != 32) {
    engineLog("TGA: unsupported pixel depth of %d", t.depth);
    return false;
  }
  // Both checks come before the allocation, so a bad header or a short file fails without
  // allocating.
  if (!isAcceptedPictureSize("TGA", t.width, t.height) || !holdsPixels(in, offset, t, runLength))
    return false;
  std::unique_ptr<uint32_t[]> pixels = allocatePicture("TGA", t.width, t.height);
  if (!pixels) return false;
  if (runLength) {
    if (!decodeRunLength(in, offset, t, colorTable, pixels.get())) return false;
  } else {
    decodeRaw(in, offset, t, colorTable, pixels.get());
  }
  // Alpha is kept only for 32-bit files. release hands the pixel array's ownership to out.
  out->set(t.width, t.height, t.depth == 32, pixels.release());
  return true;
}

bool KImageHandlerTga::encodeImage(unsigned char** data, long* size, const KPixelBuffer& in,
                                   int quality) {
  if (!isEncodable(in)) return false;
  // Header bytes 0 to 11: no ID, no colour map, type 2 (uncompressed true colour), origin zero.
  // Width, height, depth and descriptor follow, bringing the total to 18 bytes.
  std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  appendLittleEndian(&bytes, uint32_t(in.width), 2);
  appendLittleEndian(&bytes, uint32_t(in.height), 2);
  bytes.push_back(in.hasAlpha ? 32 : 24);
  bytes.push_back(0);  // bottom-up, left to right
  appendBottomUpRows(&bytes, in, in.hasAlpha, 1);
  // The encoded bytes are returned through data and size.
  return handOverBytes(bytes, data, size);
}
