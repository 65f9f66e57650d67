#include "engine/KImageHandlerGif.h"

#include "engine/KLog.h"

#include <algorithm>

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeWidth = 12;
constexpr int kMaxStringLength = 4095;
// Each LZW code takes at least 2 bits and gives at most 4096 colours.
constexpr uint64_t kMaxPixelsPerByte = 16384;

// Where the decoded colours go: the picture's rectangle on the canvas, row by row in
// the file's row order. Colours past the last row are dropped.
class PictureWriter {
 public:
  PictureWriter(uint32_t* canvas, int canvasWidth, int left, int top, int width, int height,
                bool interlaced)
      : canvas_(canvas), canvasWidth_(canvasWidth), left_(left), top_(top), width_(width) {
    if (!interlaced) {
      for (int y = 0; y < height; ++y) rows_.push_back(y);
      return;
    }
    const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto& pass : passes)
      for (int y = pass[0]; y < height; y += pass[1]) rows_.push_back(y);
  }

  bool full() const { return width_ == 0 || rowIndex_ >= rows_.size(); }

  void write(uint32_t color) {
    if (full()) return;
    size_t row = size_t(top_ + rows_[rowIndex_]);
    canvas_[row * size_t(canvasWidth_) + size_t(left_ + column_)] = color;
    if (++column_ == width_) {
      column_ = 0;
      ++rowIndex_;
    }
  }

 private:
  uint32_t* canvas_;
  int canvasWidth_, left_, top_, width_;
  std::vector<int> rows_;
  size_t rowIndex_ = 0;
  int column_ = 0;
};

// LZW codes from the image data sub-blocks, least significant bit first.
class CodeReader {
 public:
  CodeReader(const KByteSource& in, size_t position) : in_(in), position_(position) {}

  // 0 with the error flag set once the data has ended.
  int read(int width) {
    while (bitCount_ < width) {
      if (bytesLeft_ == 0) {
        if (!in_.has(position_, 1) || in_.u8(position_) == 0) return fail();
        bytesLeft_ = in_.u8(position_++);
      }
      if (!in_.has(position_, 1)) return fail();
      bitBuffer_ |= uint32_t(in_.u8(position_++)) << bitCount_;
      bitCount_ += 8;
      --bytesLeft_;
    }
    int code = int(bitBuffer_ & ((1u << width) - 1));
    bitBuffer_ >>= width;
    bitCount_ -= width;
    return code;
  }

  bool error() const { return error_; }

 private:
  int fail() {
    error_ = true;
    return 0;
  }
  const KByteSource& in_;
  size_t position_;
  unsigned bytesLeft_ = 0;
  uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
  bool error_ = false;
};

// Decodes one picture's LZW stream. Errors in the stream end it; what was written stays.
void decodeLzw(const KByteSource& in, size_t position, const uint32_t* colorTable,
               PictureWriter* picture) {
  if (!in.has(position, 1)) return;
  const int minimumCodeSize = int(in.u8(position));
  // Colour indices must stay below 256, the size of the colour table.
  if (minimumCodeSize < 1 || minimumCodeSize > 8) {
    engineLog("GIF: invalid LZW code");
    return;
  }
  CodeReader codes(in, position + 1);
  const int clearCode = 1 << minimumCodeSize;
  const int endCode = clearCode + 1;
  int codeWidth = minimumCodeSize + 1;
  int largestCode = (1 << codeWidth) - 1;
  int nextFree = clearCode + 2;
  std::vector<uint16_t> prefix(kMaxCodes, 0);
  std::vector<uint8_t> suffix(kMaxCodes, 0);
  std::vector<uint8_t> string(kMaxCodes);

  codes.read(codeWidth);  // the clear code that opens the stream
  bool first = true;
  int previous = 0;
  int firstColor = 0;
  while (!picture->full()) {
    const int code = codes.read(codeWidth);
    if (codes.error() || code == endCode) return;
    if (code == clearCode) {
      codeWidth = minimumCodeSize + 1;
      largestCode = (1 << codeWidth) - 1;
      nextFree = clearCode + 2;
      first = true;
      continue;
    }
    if (first) {
      if (code > clearCode) {
        engineLog("GIF: invalid LZW code");
        return;
      }
      picture->write(colorTable[code]);
      previous = firstColor = code;
      first = false;
      continue;
    }
    // The string is collected backwards, from its last colour to its first.
    int length = 0;
    int walk = code;
    if (code == nextFree) {
      string[length++] = uint8_t(firstColor);
      walk = previous;
    } else if (code > nextFree) {
      engineLog("GIF: invalid LZW code");
      return;
    }
    while (walk >= clearCode) {
      if (length >= kMaxStringLength) {
        engineLog("GIF: stack overflow");
        return;
      }
      string[length++] = suffix[size_t(walk)];
      walk = prefix[size_t(walk)];
    }
    string[length++] = uint8_t(walk);
    firstColor = walk;
    while (length > 0) picture->write(colorTable[string[size_t(--length)]]);

    if (nextFree < kMaxCodes) {
      prefix[size_t(nextFree)] = uint16_t(previous);
      suffix[size_t(nextFree)] = uint8_t(firstColor);
      ++nextFree;
      if (nextFree > largestCode && codeWidth < kMaxCodeWidth) {
        ++codeWidth;
        largestCode = (1 << codeWidth) - 1;
      }
    }
    previous = code;
  }
}

// Overwrites the first entries of the colour table; false when the table does not fit
// in the `needed` bytes the file must hold from `position`.
bool loadColorTable(const KByteSource& in, size_t position, unsigned flags, size_t needed,
                    uint32_t* colorTable, size_t* tableBytes) {
  const size_t entries = size_t(2) << (flags & 7);
  if (!in.has(position, needed + 3 * entries)) return false;
  for (size_t i = 0; i < entries; ++i) {
    const unsigned char* e = in.at(position + 3 * i);
    colorTable[i] = makePixel(e[0], e[1], e[2], 255);
  }
  *tableBytes = 3 * entries;
  return true;
}

}  // namespace

bool KImageHandlerGif::decodeImage(const unsigned char* data, long size, KPixelBuffer* out) {
  KByteSource in(data, size);
  if (in.size() <= 12 || std::memcmp(in.at(0), "GIF", 3) != 0) return false;
  const int screenWidth = int(in.u16(6)), screenHeight = int(in.u16(8));
  const unsigned screenFlags = in.u8(10), background = in.u8(11);

  // A grey ramp stands in for entries that no colour table gives.
  uint32_t colorTable[256];
  for (int i = 0; i < 256; ++i) colorTable[i] = makePixel(uint8_t(i), uint8_t(i), uint8_t(i), 255);
  size_t position = 13;
  if (screenFlags & 0x80) {
    size_t tableBytes = 0;
    if (!loadColorTable(in, position, screenFlags, 13, colorTable, &tableBytes)) return false;
    position += tableBytes;
  }

  while (in.has(position, 1)) {
    const unsigned block = in.u8(position);
    if (block == 0x21) {
      // Extensions (the graphic control one included) have no effect: skip their sub-blocks.
      position += 2;
      for (;;) {
        if (!in.has(position, 1)) return false;
        const size_t length = in.u8(position++);
        if (length == 0) break;
        position += length;
      }
    } else if (block == 0x2C) {
      if (!in.has(position, 10)) return false;
      const int left = int(in.u16(position + 1)), top = int(in.u16(position + 3));
      const int width = int(in.u16(position + 5)), height = int(in.u16(position + 7));
      const unsigned flags = in.u8(position + 9);
      position += 10;
      if (flags & 0x80) {
        size_t tableBytes = 0;
        if (!loadColorTable(in, position, flags, 13, colorTable, &tableBytes)) return false;
        position += tableBytes;
      }
      const int canvasWidth = std::max(screenWidth, left + width);
      const int canvasHeight = std::max(screenHeight, top + height);
      if (!isAcceptedPictureSize("GIF", canvasWidth, canvasHeight) ||
          !dataCanFill("GIF", canvasWidth, canvasHeight,
                       in.has(position, 0) ? in.size() - position : 0, kMaxPixelsPerByte))
        return false;
      std::unique_ptr<uint32_t[]> canvas = allocatePicture("GIF", canvasWidth, canvasHeight);
      if (!canvas) return false;
      std::fill(canvas.get(), canvas.get() + size_t(canvasWidth) * size_t(canvasHeight),
                colorTable[background]);
      PictureWriter picture(canvas.get(), canvasWidth, left, top, width, height,
                            (flags & 0x40) != 0);
      decodeLzw(in, position, colorTable, &picture);
      out->set(canvasWidth, canvasHeight, false, canvas.release());
      return true;
    } else {
      // The trailer (0x3B) before any picture, or a byte that starts no block.
      return false;
    }
  }
  return false;
}

bool KImageHandlerGif::encodeImage(unsigned char**, long*, const KPixelBuffer&, int) {
  engineLog("GIF: encoding isn't supported");
  return false;
}
