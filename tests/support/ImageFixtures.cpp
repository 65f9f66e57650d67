/*
 * Builds a catalogue of small encoded pictures in BMP, TGA, GIF, PNG and JPEG, each paired with
 * its size, alpha flag and the top-row-first pixels a decoder should produce, or marked as one
 * that must fail to decode. BMP, TGA and GIF bytes are assembled by hand from little-endian
 * fields, padded rows and a small LZW encoder, while PNG and JPEG are written through libpng and
 * libjpeg. Most fixtures encode one shared 3 x 2 reference picture, so their expected pixels come
 * from referencePixels. The catalogue is built once on the first imageFixtures call and is looked
 * up by name. Further helpers encode pixels through the engine and write declared picture files
 * for renderer tests.
 */
#include "tests/support/ImageFixtures.h"

#include "engine/KImageHandler.h"
#include "engine/KPixelBuffer.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>

namespace test {

// Low byte first: le(0x1234, 2) gives the bytes 0x34 then 0x12, and any bits above `bytes` bytes
// are dropped.
std::string le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char(uint8_t(value >> (8 * i)));
  return out;
}

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The reference picture, rows from the top.
const Rgb kReference[6] = {{248, 0, 0},     {0, 248, 0}, {0, 0, 248},
                           {248, 248, 248}, {0, 0, 0},   {136, 64, 16}};
// One alpha per reference pixel, in the same order; these are used only by fixtures built with
// alpha.
const uint8_t kReferenceAlpha[6] = {255, 128, 0, 64, 255, 200};
constexpr int kRefWidth = 3;
constexpr int kRefHeight = 2;

// Each value is cut to its low byte.
std::string bytesOf(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += char(uint8_t(v));
  return out;
}

// Alpha defaults to opaque, matching fixtures without alpha.
uint32_t pixel(const Rgb& c, uint8_t alpha = 255) { return makePixel(c.r, c.g, c.b, alpha); }

// Rows of a picture, each padded to `alignment` bytes, from the bottom row up or the top
// row down; `bytesAt(x, y)` gives one pixel's bytes.
std::string packRows(int width, int height, bool bottomUp, size_t alignment,
                     const std::function<std::string(int, int)>& bytesAt) {
  std::string out;
  for (int i = 0; i < height; ++i) {
    int y = bottomUp ? height - 1 - i : i;
    std::string row;
    for (int x = 0; x < width; ++x) row += bytesAt(x, y);
    // Pads to the next multiple: a 9-byte row with alignment 4 gets (4 - 1) % 4 = 3 zero bytes,
    // giving 12. The outer modulo turns a full pad of `alignment` into 0 when the row is already
    // aligned.
    row.append((alignment - row.size() % alignment) % alignment, '\0');
    out += row;
  }
  return out;
}

// Row-major index, so (x, y) = (1, 1) is entry 4.
const Rgb& ref(int x, int y) { return kReference[y * kRefWidth + x]; }
uint8_t refAlpha(int x, int y) { return kReferenceAlpha[y * kRefWidth + x]; }
std::string bgr(const Rgb& c) { return bytesOf({c.b, c.g, c.r}); }
std::string rgb555(const Rgb& c) {
  // Five bits per channel with red highest. Every reference channel is a multiple of 8, so the
  // shift by 3 drops only zero bits and the expected pixels stay exact.
  return le(unsigned(c.r >> 3) << 10 | unsigned(c.g >> 3) << 5 | unsigned(c.b >> 3), 2);
}

// ---- BMP ----

std::string bmpFile(int headerSize, int width, int height, int depth, int compression,
                    const std::string& extra, const std::string& data) {
  // A 12-byte header stores the size in 16-bit fields. Any other size writes the 40-byte header
  // with 32-bit width and height, so a negative height is stored as its two's complement, plus the
  // compression and the pixel data length.
  std::string info;
  if (headerSize == 12) {
    info = le(12, 4) + le(uint32_t(width), 2) + le(uint32_t(height), 2) + le(1, 2) +
           le(uint32_t(depth), 2);
  } else {
    info = le(40, 4) + le(uint32_t(width), 4) + le(uint32_t(height), 4) + le(1, 2) +
           le(uint32_t(depth), 2) + le(uint32_t(compression), 4) + le(uint32_t(data.size()), 4) +
           le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4);
  }
  // The pixels start after the 14-byte file header, the info header and `extra` (a palette or the
  // bit masks). For bmp-24 this is 14 + 40 + 0 = 54, and the file size is 54 + 24 = 78.
  uint32_t offset = uint32_t(14 + info.size() + extra.size());
  return "BM" + le(offset + uint32_t(data.size()), 4) + le(0, 4) + le(offset, 4) + info + extra +
         data;
}

// The reference colours as a palette (index = position in the reference).
std::string referencePalette(int entrySize) {
  std::string out;
  // Entries of size 4 get a zero fourth byte, and entries of size 3 have none (used with the
  // 12-byte header). Index i is kReference[i], which is what refIndex relies on.
  for (const Rgb& c : kReference) out += bgr(c) + (entrySize == 4 ? std::string(1, '\0') : "");
  return out;
}

// ---- TGA ----

std::string tgaFile(const std::string& id, int mapType, int imageType, int mapLength, int mapBits,
                    int width, int height, int depth, int descriptor, const std::string& map,
                    const std::string& data) {
  // An 18-byte header: id length, map type, image type, map start 0, map length, map entry bits,
  // origin 0, 0, width, height, depth and descriptor. Then come the id, the map and the pixel
  // data.
  return bytesOf({int(id.size()), mapType, imageType}) + le(0, 2) + le(uint32_t(mapLength), 2) +
         bytesOf({mapBits}) + le(0, 2) + le(0, 2) + le(uint32_t(width), 2) +
         le(uint32_t(height), 2) + bytesOf({depth, descriptor}) + id + map + data;
}

// ---- GIF ----

class BitWriter {
 public:
  // Packs codes least significant bit first. After each call fewer than 8 bits stay pending, so a
  // code of up to 12 bits never overflows the 32-bit buffer. The code must fit in `width` bits, or
  // it spills into the next code's bits.
  void put(int code, int width) {
    buffer_ |= uint32_t(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      bytes_ += char(uint8_t(buffer_));
      buffer_ >>= 8;
      count_ -= 8;
    }
  }
  std::string finish() {
    // Writes the leftover bits as one last byte, with zeros above them.
    if (count_ > 0) bytes_ += char(uint8_t(buffer_));
    return bytes_;
  }

 private:
  std::string bytes_;
  uint32_t buffer_ = 0;
  int count_ = 0;
};

// A plain LZW encoder; its table runs one entry ahead of the decoder's, hence the
// widening test against `next > 2^width`.
std::string lzwEncode(const std::vector<uint8_t>& indices, int minimumCodeSize) {
  // With minimumCodeSize 2, the clear code is 4, the end code is 5, codes start 3 bits wide and
  // the first free table entry is 6.
  const int clearCode = 1 << minimumCodeSize;
  int width = minimumCodeSize + 1;
  int next = clearCode + 2;
  // Maps a string, written as its prefix code plus the next index, to its code.
  std::map<std::pair<int, int>, int> table;
  BitWriter out;
  out.put(clearCode, width);
  int current = -1;
  for (uint8_t c : indices) {
    // The first index only starts the current string. With no indices at all, only the clear and
    // end codes are written.
    if (current < 0) {
      current = c;
      continue;
    }
    auto found = table.find({current, c});
    if (found != table.end()) {
      current = found->second;
      continue;
    }
    // The current string cannot grow, so its code is emitted at the width in force before the new
    // entry is added.
    out.put(current, width);
    if (next < 4096) {
      table[{current, c}] = next++;
      // With clear code 4, adding entry 8 makes `next` 9, which is more than 8, so later codes use
      // 4 bits. Once the table reaches 4096 entries, nothing more is added and no clear code is
      // sent, so the width stays at 12.
      if (next > (1 << width) && width < 12) ++width;
    }
    current = c;
  }
  // Emits the final pending string.
  if (current >= 0) out.put(current, width);
  if (next >= (1 << width) && width < 12) ++width;  // the decoder's table after the last code
  out.put(clearCode + 1, width);
  return out.finish();
}

std::string subBlocks(const std::string& data) {
  std::string out;
  // Splits the data into chunks of at most 255 bytes, each led by its length: 300 bytes become a
  // 255-byte block, a 45-byte block and the zero terminator. Empty data gives only the terminator.
  for (size_t at = 0; at < data.size(); at += 255) {
    std::string chunk = data.substr(at, 255);
    out += char(uint8_t(chunk.size())) + chunk;
  }
  return out + '\0';
}

int tableSizeCode(const std::string& table) {
  int code = 0;
  while ((size_t(2) << code) * 3 < table.size()) ++code;
  return code;
}

std::string rgbTable(std::initializer_list<Rgb> colors, size_t entries) {
  std::string out;
  for (const Rgb& c : colors) out += bytesOf({c.r, c.g, c.b});
  // Fills the unused entries with zeros. `entries` must be at least the number of colours given.
  out.append(entries * 3 - out.size(), '\0');
  return out;
}

std::vector<uint8_t> interlacedOrder(int height) {
  std::vector<uint8_t> rows;
  // The four interlace passes as start row and step. A height of 10 gives the order 0, 8, 4, 2, 6,
  // 1, 3, 5, 7, 9.
  const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const auto& pass : passes)
    for (int y = pass[0]; y < height; y += pass[1]) rows.push_back(uint8_t(y));
  return rows;
}

// ---- PNG ----

struct PngSpec {
  int width, height, colorType, bitDepth;
  // `height` equal rows are stored back to back, and pngFile finds the row length by dividing, so
  // the size must be a multiple of the height.
  std::string rows;  // raw row bytes, no filter bytes
  std::string palette;
  std::string transparency;
};

void appendToString(png_structp png, png_bytep data, png_size_t length) {
  // The io pointer is the output string registered in pngFile, so libpng's output is appended to
  // it.
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

std::string pngFile(const PngSpec& spec) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any error, and the throw turns that jump into an exception for the
  // fixture builder.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng failed to write a fixture");
  png_set_write_fn(png, &out, appendToString, nullptr);
  png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.bitDepth,
               spec.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty())
    png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(spec.palette.data()),
                 int(spec.palette.size() / 3));
  if (!spec.transparency.empty())
    png_set_tRNS(png, info, reinterpret_cast<png_const_bytep>(spec.transparency.data()),
                 int(spec.transparency.size()), nullptr);
  png_write_info(png, info);
  // For png-rgb this gives 18 / 2 = 9 bytes per row.
  size_t rowBytes = spec.rows.size() / size_t(spec.height);
  for (int y = 0; y < spec.height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(spec.rows.data() + size_t(y) * rowBytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// ---- JPEG ----

std::string jpegFile(int width, int height, int components, J_COLOR_SPACE space,
                     const std::function<std::string(int, int)>& bytesAt) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* block = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output block and reports its size when compression finishes; the block
  // is copied and then freed below.
  jpeg_mem_dest(&info, &block, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  // No chroma subsampling: flat blocks then decode to their own colour up to rounding.
  for (int i = 0; i < info.num_components; ++i)
    info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  // Feeds one scanline at a time; `bytesAt` must return `components` bytes per pixel.
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += bytesAt(x, y);
    JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row.data())};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string out(reinterpret_cast<char*>(block), size);
  free(block);
  return out;
}

// 32 x 32 in four flat quadrants, so that each 16 x 16 block has one colour.
const Rgb kQuadrants[4] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {220, 220, 60}};
// The quadrant index is (y / 16) * 2 + x / 16, so (20, 5) gives 1 and (3, 30) gives 2. The
// boundaries at 16 fall on the edges of JPEG blocks.
const Rgb& quadrant(int x, int y) { return kQuadrants[(y / 16) * 2 + x / 16]; }

// ---- the catalogue ----

ImageFixture fixture(std::string name, int type, std::string bytes, int width, int height,
                     bool hasAlpha, std::vector<uint32_t> pixels) {
  // Fills in the expected size, alpha flag and pixels; other fields keep the defaults from the
  // header.
  ImageFixture f;
  f.name = std::move(name);
  f.type = type;
  f.bytes = std::move(bytes);
  f.width = width;
  f.height = height;
  f.hasAlpha = hasAlpha;
  f.pixels = std::move(pixels);
  return f;
}

// Only the name, type and bytes are set, and `decodes` is cleared: the test expects the decode to
// fail, so no size or pixels are given.
ImageFixture failing(std::string name, int type, std::string bytes) {
  ImageFixture f;
  f.name = std::move(name);
  f.type = type;
  f.bytes = std::move(bytes);
  f.decodes = false;
  return f;
}

// Every reference fixture is 3 x 2, and only fixtures created with `withAlpha` expect the
// reference alphas.
ImageFixture reference(std::string name, int type, std::string bytes, bool withAlpha = false) {
  return fixture(std::move(name), type, std::move(bytes), kRefWidth, kRefHeight, withAlpha,
                 referencePixels(withAlpha));
}

void addBmpFixtures(std::vector<ImageFixture>* all) {
  // BMP rows are padded to 4 bytes.
  auto rows = [](bool bottomUp, const std::function<std::string(int, int)>& at) {
    return packRows(kRefWidth, kRefHeight, bottomUp, 4, at);
  };
  auto ref24 = [](int x, int y) { return bgr(ref(x, y)); };
  // One byte per pixel holding its reference position, which referencePalette maps back to the
  // same colour.
  auto refIndex = [](int x, int y) { return std::string(1, char(y * kRefWidth + x)); };
  // Width 3 at 24 bits: rows of 9 bytes padded to 12.
  all->push_back(reference("bmp-24", K_IMAGE_BMP, bmpFile(40, 3, 2, 24, 0, "", rows(true, ref24))));
  // A height of -2 marks rows stored top-down, so the rows are packed top row first.
  all->push_back(
      reference("bmp-24-top-down", K_IMAGE_BMP, bmpFile(40, 3, -2, 24, 0, "", rows(false, ref24))));
  // Uncompressed 32-bit pixels whose fourth byte carries the reference alpha; the decoder is
  // expected to keep it.
  all->push_back(reference(
      "bmp-32-alpha", K_IMAGE_BMP,
      bmpFile(40, 3, 2, 32, 0, "",
              rows(true, [](int x, int y) { return bgr(ref(x, y)) + char(refAlpha(x, y)); })),
      true));
  // Uncompressed 16-bit pixels use the 5-5-5 layout written by rgb555.
  all->push_back(reference(
      "bmp-16", K_IMAGE_BMP,
      bmpFile(40, 3, 2, 16, 0, "", rows(true, [](int x, int y) { return rgb555(ref(x, y)); }))));
  // Compression 3 reads the three masks stored right after the header. Green has 6 bits here, so
  // it is shifted by 2: 248 >> 2 = 62, and 62 << 2 = 248 again.
  all->push_back(reference("bmp-16-565-fields", K_IMAGE_BMP,
                           bmpFile(40, 3, 2, 16, 3, le(0xF800, 4) + le(0x07E0, 4) + le(0x001F, 4),
                                   rows(true, [](int x, int y) {
                                     const Rgb& c = ref(x, y);
                                     return le(unsigned(c.r >> 3) << 11 | unsigned(c.g >> 2) << 5 |
                                                   unsigned(c.b >> 3),
                                               2);
                                   }))));
  all->push_back(reference("bmp-16-555-fields", K_IMAGE_BMP,
                           bmpFile(40, 3, 2, 16, 3, le(0x7C00, 4) + le(0x03E0, 4) + le(0x001F, 4),
                                   rows(true, [](int x, int y) { return rgb555(ref(x, y)); }))));
  // Read as little-endian words, the bytes 0x55, b, g, r give r << 24 | g << 16 | b << 8 | 0x55.
  // The masks select r, g and b, and the 0x55 filler is outside all of them and must be ignored.
  all->push_back(
      reference("bmp-32-rgb-fields", K_IMAGE_BMP,
                bmpFile(40, 3, 2, 32, 3, le(0xFF000000u, 4) + le(0x00FF0000, 4) + le(0x0000FF00, 4),
                        rows(true, [](int x, int y) { return char(0x55) + bgr(ref(x, y)); }))));
  // The masks cover only the low three bytes, yet the fixture expects the top byte to be taken as
  // alpha.
  all->push_back(reference(
      "bmp-32-bgra-fields", K_IMAGE_BMP,
      bmpFile(40, 3, 2, 32, 3, le(0x00FF0000, 4) + le(0x0000FF00, 4) + le(0x000000FF, 4),
              rows(true, [](int x, int y) { return bgr(ref(x, y)) + char(refAlpha(x, y)); })),
      true));
  all->push_back(reference("bmp-8", K_IMAGE_BMP,
                           bmpFile(40, 3, 2, 8, 0, referencePalette(4), rows(true, refIndex))));
  // Bottom row first; each row needs 2 bytes and is padded to 4.
  all->push_back(reference("bmp-4", K_IMAGE_BMP,
                           bmpFile(40, 3, 2, 4, 0, referencePalette(4),
                                   // indices 3 4 5 / 0 1 2, high nibble first
                                   bytesOf({0x34, 0x50, 0, 0, 0x01, 0x20, 0, 0}))));
  // Index 0 is kReference[0] and index 1 is kReference[2]. The bottom row 0x40 gives 0 1 0 and the
  // top row 0xA0 gives 1 0 1, so the expected top row reads kReference[2], kReference[0],
  // kReference[2].
  all->push_back(
      fixture("bmp-1", K_IMAGE_BMP,
              bmpFile(40, 3, 2, 1, 0, bgr(kReference[0]) + '\0' + bgr(kReference[2]) + '\0',
                      // 0 1 0 / 1 0 1, highest bit first
                      bytesOf({0x40, 0, 0, 0, 0xA0, 0, 0, 0})),
              3, 2, false,
              {pixel(kReference[2]), pixel(kReference[0]), pixel(kReference[2]),
               pixel(kReference[0]), pixel(kReference[2]), pixel(kReference[0])}));
  // The 12-byte core header with the same padded 24-bit rows.
  all->push_back(
      reference("bmp-core-24", K_IMAGE_BMP, bmpFile(12, 3, 2, 24, 0, "", rows(true, ref24))));
  // Core-header palettes have 3-byte entries.
  all->push_back(reference("bmp-core-8", K_IMAGE_BMP,
                           bmpFile(12, 3, 2, 8, 0, referencePalette(3), rows(true, refIndex))));

  // RLE8, 4 x 3: a run, an end of row, a padded literal, a delta, a run and the end.
  const Rgb black{0, 0, 0}, red{248, 0, 0}, green{0, 248, 0}, blue{0, 0, 248};
  // Indices 0 to 3 are black, red, green and blue.
  std::string palette4 = bgr(black) + '\0' + bgr(red) + '\0' + bgr(green) + '\0' + bgr(blue) + '\0';
  // Decoded bottom-up: 3,1 paints red red red on the bottom row; 0,0 ends the row; 0,3 is a
  // literal of 2, 3, 1 with a pad byte; 0,0 ends the row; 0,2,2,0 moves 2 right; 2,2 paints two
  // greens; 0,1 ends the picture. Pixels never written stay black.
  all->push_back(fixture("bmp-rle8", K_IMAGE_BMP,
                         bmpFile(40, 4, 3, 8, 1, palette4, bytesOf({3, 1, 0, 0, 0, 3, 2, 3, 1, 0,
                                                                    0, 0, 0, 2, 2, 0, 2, 2, 0, 1})),
                         4, 3, false,
                         {pixel(black), pixel(black), pixel(green), pixel(green),  //
                          pixel(green), pixel(blue), pixel(red), pixel(black),     //
                          pixel(red), pixel(red), pixel(red), pixel(black)}));
  // RLE4, 3 x 2: a run of 4 whose last pixel falls past the row's end and is dropped (as
  // tools pad rows), the end of the row, a literal of 3, the end.
  all->push_back(fixture(
      "bmp-rle4", K_IMAGE_BMP,
      bmpFile(40, 3, 2, 4, 2, palette4, bytesOf({4, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1})), 3, 2,
      false,
      {pixel(blue), pixel(red), pixel(green),  //
       pixel(red), pixel(green), pixel(red)}));
  // Deltas that point far past the picture and runs after them: every write is dropped.
  all->push_back(fixture("bmp-rle8-delta-outside", K_IMAGE_BMP,
                         bmpFile(40, 2, 2, 8, 1, palette4,
                                 bytesOf({1, 1, 0, 2, 255, 255, 0, 2, 255, 255, 255, 2, 0, 1})),
                         2, 2, false, {pixel(black), pixel(black), pixel(red), pixel(black)}));
  // A run with no end-of-picture code, which is expected to fail.
  all->push_back(failing("bmp-rle8-without-end", K_IMAGE_BMP,
                         bmpFile(40, 2, 2, 8, 1, palette4, bytesOf({2, 1}))));
  // The 54 header bytes plus 20 of the 24 pixel bytes.
  all->push_back(failing("bmp-pixels-cut-short", K_IMAGE_BMP,
                         bmpFile(40, 3, 2, 24, 0, "", rows(true, ref24)).substr(0, 54 + 20)));
}

void addTgaFixtures(std::vector<ImageFixture>* all) {
  auto ref24 = [](int x, int y) { return bgr(ref(x, y)); };
  auto ref32 = [](int x, int y) { return bgr(ref(x, y)) + char(refAlpha(x, y)); };
  // Image type 2 with descriptor 0 stores unpadded rows from the bottom up.
  all->push_back(
      reference("tga-24", K_IMAGE_TGA,
                tgaFile("", 0, 2, 0, 0, 3, 2, 24, 0, "", packRows(3, 2, true, 1, ref24))));
  // Descriptor 0x28 marks top-down rows (the 0x20 bit) and 8 alpha bits, so the rows are packed
  // top first.
  all->push_back(reference(
      "tga-32-top-down", K_IMAGE_TGA,
      tgaFile("", 0, 2, 0, 0, 3, 2, 32, 0x28, "", packRows(3, 2, false, 1, ref32)), true));
  // Descriptor bit 0x10 stores each row right to left, so column x holds reference column 2 - x.
  all->push_back(
      reference("tga-24-right-to-left", K_IMAGE_TGA,
                tgaFile("", 0, 2, 0, 0, 3, 2, 24, 0x10, "",
                        packRows(3, 2, true, 1, [](int x, int y) { return bgr(ref(2 - x, y)); }))));
  all->push_back(
      reference("tga-16", K_IMAGE_TGA,
                tgaFile("", 0, 2, 0, 0, 3, 2, 16, 0, "",
                        packRows(3, 2, true, 1, [](int x, int y) { return rgb555(ref(x, y)); }))));
  // A colour map of 24-bit entries in reference order.
  std::string map;
  for (const Rgb& c : kReference) map += bgr(c);
  auto refIndex = [](int x, int y) { return std::string(1, char(y * kRefWidth + x)); };
  // Image type 1 is colour-mapped. The 3-byte id "id!" sits between the header and the map and
  // must be skipped.
  all->push_back(
      reference("tga-8-color-map", K_IMAGE_TGA,
                tgaFile("id!", 1, 1, 6, 24, 3, 2, 8, 0, map, packRows(3, 2, true, 1, refIndex))));
  // 300 entries: more than 8-bit pixels can reach; the first 256 count.
  std::string longMap = map;
  // Entries 6 to 299 are filler that no pixel here refers to.
  longMap.append((300 - 6) * 3, char(0x7F));
  all->push_back(reference(
      "tga-8-long-color-map", K_IMAGE_TGA,
      tgaFile("", 1, 1, 300, 24, 3, 2, 8, 0, longMap, packRows(3, 2, true, 1, refIndex))));
  // Image type 3 is grey, one byte per pixel, stored top-down.
  all->push_back(fixture("tga-8-grey", K_IMAGE_TGA,
                         tgaFile("", 0, 3, 0, 0, 2, 1, 8, 0x20, "", bytesOf({10, 200})), 2, 1,
                         false, {makePixel(10, 10, 10, 255), makePixel(200, 200, 200, 255)}));
  // RLE 4 x 2 (top-down): a run of 3 and a raw pixel, then a raw pixel and a run of 3.
  const Rgb a{248, 0, 0}, b{0, 248, 0}, c{0, 0, 248}, d{136, 64, 16};
  // A packet byte with the top bit set is a run of (low 7 bits + 1) copies, so 0x82 gives 3. A
  // byte of 0x00 is one raw pixel.
  all->push_back(fixture(
      "tga-rle", K_IMAGE_TGA,
      tgaFile(
          "", 0, 10, 0, 0, 4, 2, 24, 0x20, "",
          char(0x82) + bgr(a) + char(0x00) + bgr(b) + char(0x00) + bgr(c) + char(0x82) + bgr(d)),
      4, 2, false,
      {pixel(a), pixel(a), pixel(a), pixel(b), pixel(c), pixel(d), pixel(d), pixel(d)}));
  // A run of 4 in a 2-pixel-wide picture crosses from the first row into the second, which is
  // expected to fail.
  all->push_back(failing("tga-rle-crossing-row", K_IMAGE_TGA,
                         tgaFile("", 0, 10, 0, 0, 2, 2, 24, 0, "", char(0x83) + bgr(a))));
  // A colour map with 16-bit entries, which is expected to be rejected.
  all->push_back(failing("tga-color-map-16-bit", K_IMAGE_TGA,
                         tgaFile("", 1, 1, 1, 16, 1, 1, 8, 0, "\0\0", "\0")));
}

void addGifFixtures(std::vector<ImageFixture>* all) {
  // Six colours padded to 8 entries, which tableSizeCode encodes as 2.
  std::string table = rgbTable(
      {kReference[0], kReference[1], kReference[2], kReference[3], kReference[4], kReference[5]},
      8);
  all->push_back(
      reference("gif-global-table", K_IMAGE_GIF,
                gifFile(3, 2, table, 0, gifImage(0, 0, 3, 2, false, "", 3, {0, 1, 2, 3, 4, 5}))));
  // Row y has grey level y * 20 (no colour table): stored in interlaced order.
  std::vector<uint8_t> rows = interlacedOrder(10);
  std::vector<uint8_t> levels;
  std::vector<uint32_t> expected;
  for (uint8_t y : rows) levels.push_back(uint8_t(y * 20));
  for (int y = 0; y < 10; ++y)
    expected.push_back(makePixel(uint8_t(y * 20), uint8_t(y * 20), uint8_t(y * 20), 255));
  // With no colour table, the expected grey equals the index (minimum code size 8).
  all->push_back(fixture("gif-interlaced-no-table", K_IMAGE_GIF,
                         gifFile(1, 10, "", 0, gifImage(0, 0, 1, 10, true, "", 8, levels)), 1, 10,
                         false, expected));
  // One colour over 8 x 2: the encoder's codes refer to strings still being built.
  std::vector<uint8_t> same(16, 1);
  // Index 1 throughout resolves to kReference[5] in the 2-entry table.
  all->push_back(fixture("gif-long-runs", K_IMAGE_GIF,
                         gifFile(8, 2, rgbTable({kReference[4], kReference[5]}, 2), 0,
                                 gifImage(0, 0, 8, 2, false, "", 2, same)),
                         8, 2, false, std::vector<uint32_t>(16, pixel(kReference[5]))));
  // A picture at (2, 1), 2 x 2, inside a 3 x 2 screen: a 4 x 3 canvas in the background
  // colour; a graphic control extension before it and a second picture after it change
  // nothing; the local table overrides the global one.
  std::string gce = bytesOf({0x21, 0xF9, 4, 1, 0, 0, 3, 0});
  std::string local = rgbTable({kReference[2], kReference[3]}, 2);
  std::string second = gifImage(0, 0, 1, 1, false, "", 2, {0});
  // The picture spans x 2..3 and y 1..2, which outgrows the 3 x 2 screen, hence a 4 x 3 canvas.
  // Background index 1 resolves through the local table to kReference[3]. The indices 0, 0, 0, 1
  // paint kReference[2] at (2,1), (3,1) and (2,2), and kReference[3] at (3,2).
  all->push_back(fixture(
      "gif-offset-local-table", K_IMAGE_GIF,
      gifFile(3, 2, rgbTable({kReference[0], kReference[1]}, 2), 1,
              gce + gifImage(2, 1, 2, 2, false, local, 2, {0, 0, 0, 1}) + second),
      4, 3, false,
      {pixel(kReference[3]), pixel(kReference[3]), pixel(kReference[3]), pixel(kReference[3]),
       pixel(kReference[3]), pixel(kReference[3]), pixel(kReference[2]), pixel(kReference[2]),
       pixel(kReference[3]), pixel(kReference[3]), pixel(kReference[2]), pixel(kReference[3])}));
  // The codes end after 3 of 6 pixels: the rest stays in the background colour (index 5).
  all->push_back(reference("gif-early-end", K_IMAGE_GIF,
                           gifFile(3, 2, table, 5, gifImage(0, 0, 3, 2, false, "", 3, {0, 1, 2}))));
  // Replaces the reference pixels: the last three pixels take the background, index 5.
  all->back().pixels = {pixel(kReference[0]), pixel(kReference[1]), pixel(kReference[2]),
                        pixel(kReference[5]), pixel(kReference[5]), pixel(kReference[5])};
  std::string bad = gifFile(3, 2, table, 0, gifImage(0, 0, 3, 2, false, "", 3, {0, 1, 2, 3, 4, 5}));
  // 13 is 6 signature bytes plus 7 screen bytes. After the global table comes the first block, so
  // its leading byte becomes 0x99, which is no valid block introducer.
  bad[13 + table.size()] = char(0x99);
  all->push_back(failing("gif-bad-block", K_IMAGE_GIF, bad));
  // Two control extensions and the trailer, but no image block.
  all->push_back(failing("gif-no-picture", K_IMAGE_GIF, gifFile(3, 2, table, 0, gce + gce)));
}

void addPngFixtures(std::vector<ImageFixture>* all) {
  std::string rgb, rgba, grey, index16;
  for (int y = 0; y < kRefHeight; ++y)
    for (int x = 0; x < kRefWidth; ++x) {
      const Rgb& c = ref(x, y);
      rgb += bytesOf({c.r, c.g, c.b});
      rgba += bytesOf({c.r, c.g, c.b, refAlpha(x, y)});
      // 16-bit samples are written as high byte then low byte, with the reference value high and
      // filler low, so the expected pixels are the reference values.
      index16 += bytesOf({c.r, 0x11, c.g, 0x22, c.b, 0x33});
    }
  all->push_back(
      reference("png-rgb", K_IMAGE_PNG, pngFile({3, 2, PNG_COLOR_TYPE_RGB, 8, rgb, "", ""})));
  all->push_back(reference("png-rgba", K_IMAGE_PNG,
                           pngFile({3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba, "", ""}), true));
  all->push_back(reference("png-16-bit", K_IMAGE_PNG,
                           pngFile({3, 2, PNG_COLOR_TYPE_RGB, 16, index16, "", ""})));
  std::string palette;
  for (const Rgb& c : kReference) palette += bytesOf({c.r, c.g, c.b});
  // One alpha per palette index, in reference order, for the transparency chunk.
  std::string alphas(reinterpret_cast<const char*>(kReferenceAlpha), 6);
  // Pixel indices 0 to 5 pick the reference colours in order, with their alphas.
  all->push_back(reference(
      "png-palette-transparency", K_IMAGE_PNG,
      pngFile({3, 2, PNG_COLOR_TYPE_PALETTE, 8, bytesOf({0, 1, 2, 3, 4, 5}), palette, alphas}),
      true));
  all->push_back(fixture("png-grey", K_IMAGE_PNG,
                         pngFile({2, 1, PNG_COLOR_TYPE_GRAY, 8, bytesOf({7, 250}), "", ""}), 2, 1,
                         false, {makePixel(7, 7, 7, 255), makePixel(250, 250, 250, 255)}));
  // 2-bit grey levels 0..3 expand to 0, 85, 170, 255.
  all->push_back(fixture("png-grey-2-bit", K_IMAGE_PNG,
                         pngFile({4, 1, PNG_COLOR_TYPE_GRAY, 2, bytesOf({0x1B}), "", ""}), 4, 1,
                         false,
                         {makePixel(0, 0, 0, 255), makePixel(85, 85, 85, 255),
                          makePixel(170, 170, 170, 255), makePixel(255, 255, 255, 255)}));
  // 20000 pixels wide, which the decoder is expected to reject.
  all->push_back(
      failing("png-wider-than-the-limit", K_IMAGE_PNG,
              pngFile({20000, 1, PNG_COLOR_TYPE_GRAY, 8, std::string(20000, '\0'), "", ""})));
  // Grey with alpha is expected to fail to decode.
  all->push_back(failing("png-grey-alpha", K_IMAGE_PNG,
                         pngFile({1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, bytesOf({9, 9}), "", ""})));
}

void addJpegFixtures(std::vector<ImageFixture>* all) {
  std::vector<uint32_t> quadrants, greys;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      quadrants.push_back(pixel(quadrant(x, y)));
      // Each grey fixture pixel uses the quadrant's red channel as its level, matching the bytes
      // passed to the encoder.
      greys.push_back(makePixel(quadrant(x, y).r, quadrant(x, y).r, quadrant(x, y).r, 255));
    }
  all->push_back(fixture("jpeg-rgb", K_IMAGE_JPG,
                         jpegFile(32, 32, 3, JCS_RGB,
                                  [](int x, int y) {
                                    const Rgb& c = quadrant(x, y);
                                    return bytesOf({c.r, c.g, c.b});
                                  }),
                         32, 32, false, quadrants));
  // Lossy compression shifts channels slightly, so the comparison allows a difference of 6.
  all->back().tolerance = 6;
  all->push_back(fixture(
      "jpeg-grey", K_IMAGE_JPG,
      jpegFile(32, 32, 1, JCS_GRAYSCALE, [](int x, int y) { return bytesOf({quadrant(x, y).r}); }),
      32, 32, false, greys));
  all->back().tolerance = 6;
  // Four-component CMYK is expected to fail to decode.
  all->push_back(failing("jpeg-cmyk", K_IMAGE_JPG, jpegFile(16, 16, 4, JCS_CMYK, [](int, int) {
                           return bytesOf({10, 20, 30, 40});
                         })));
}

std::vector<ImageFixture> buildFixtures() {
  std::vector<ImageFixture> all;
  addBmpFixtures(&all);
  addTgaFixtures(&all);
  addGifFixtures(&all);
  addPngFixtures(&all);
  addJpegFixtures(&all);
  return all;
}

}  // namespace

// Reference pixels top row first; without alpha, every pixel is opaque.
std::vector<uint32_t> referencePixels(bool withAlpha) {
  std::vector<uint32_t> out;
  for (int i = 0; i < kRefWidth * kRefHeight; ++i)
    out.push_back(pixel(kReference[i], withAlpha ? kReferenceAlpha[i] : 255));
  return out;
}

// Returns an empty string when encoding fails. On success the encoder's block is copied, then
// released with delete[].
std::string encodeToBytes(int type, const KPixelBuffer& buffer) {
  unsigned char* data = nullptr;
  long size = 0;
  if (!encodePixelBuffer(type, buffer, &data, &size)) return {};
  std::string bytes(reinterpret_cast<char*>(data), size_t(size));
  delete[] data;
  return bytes;
}

// The pixels are copied into a new[] array and passed to the buffer's set, and this function never
// frees that array.
std::string encodedPicture(int type, int width, int height, bool hasAlpha,
                           const std::vector<uint32_t>& pixels) {
  KPixelBuffer buffer;
  uint32_t* copy = new uint32_t[pixels.size()];
  std::copy(pixels.begin(), pixels.end(), copy);
  buffer.set(width, height, hasAlpha, copy);
  return encodeToBytes(type, buffer);
}

std::string gifFile(int screenWidth, int screenHeight, const std::string& globalTable,
                    int background, const std::string& blocks) {
  // The 0x80 flag marks a global table and its size code; the colour resolution and sort bits are
  // left 0.
  int flags = globalTable.empty() ? 0 : 0x80 | tableSizeCode(globalTable);
  return "GIF89a" + le(uint32_t(screenWidth), 2) + le(uint32_t(screenHeight), 2) +
         bytesOf({flags, background, 0}) + globalTable + blocks + ';';
}

std::string gifImage(int left, int top, int width, int height, bool interlaced,
                     const std::string& localTable, int minimumCodeSize,
                     const std::vector<uint8_t>& indices) {
  // Bit 0x80 with the size code marks a local table, and 0x40 marks interlaced rows.
  int flags = (localTable.empty() ? 0 : 0x80 | tableSizeCode(localTable)) | (interlaced ? 0x40 : 0);
  return ',' + le(uint32_t(left), 2) + le(uint32_t(top), 2) + le(uint32_t(width), 2) +
         le(uint32_t(height), 2) + bytesOf({flags}) + localTable + bytesOf({minimumCodeSize}) +
         subBlocks(lzwEncode(indices, minimumCodeSize));
}

// A function-local static is built once, on first use, and lives until exit.
const std::vector<ImageFixture>& imageFixtures() {
  static const std::vector<ImageFixture> all = buildFixtures();
  return all;
}

// First name match wins; an unknown name throws std::invalid_argument.
const ImageFixture& imageFixture(const std::string& name) {
  for (const ImageFixture& f : imageFixtures())
    if (f.name == name) return f;
  throw std::invalid_argument("no image fixture named " + name);
}

std::string tinyJpeg(int frameMarker, uint16_t width, uint16_t height, size_t dataBytes) {
  // Writes 16-bit values high byte first.
  auto be = [](uint16_t v) { return std::string{char(v >> 8), char(v & 255)}; };
  // Each table has class and id `classAndId`, one code of length 1 and one symbol.
  auto huffmanTable = [](char classAndId) {
    return std::string("\xFF\xC4\0\x14", 4) + classAndId + '\x01' + std::string(15, '\0') + '\0';
  };
  // A frame marker of 0xC2 writes 0 as the scan's last coefficient; every other marker writes 63.
  const char lastCoefficient = frameMarker == 0xC2 ? 0 : 63;
  // The frame has one component of the given width and height, and `dataBytes` zero bytes of scan
  // data sit before the end marker.
  return std::string("\xFF\xD8\xFF\xDB\0\x43\0", 7) + std::string(64, '\x01') + '\xFF' +
         char(frameMarker) + std::string("\0\x0B\x08", 3) + be(height) + be(width) +
         std::string("\x01\x01\x11\0", 4) + huffmanTable('\0') + huffmanTable('\x10') +
         std::string("\xFF\xDA\0\x08\x01\x01\0\0", 8) + lastCoefficient + '\0' +
         std::string(dataBytes, '\0') + "\xFF\xD9";
}

void writeDeclaredPicture(TempFolder& folder, RecordingRenderer& renderer, const std::string& file,
                          int type, int width, int height, bool hasAlpha,
                          const std::vector<uint32_t>& pixels) {
  // The file holds a real encoding of the pixels.
  folder.write(file, encodedPicture(type, width, height, hasAlpha, pixels));
  std::string backslashed = file;
  // The size is declared under the slash path and its backslash form, so a lookup with either
  // separator finds it: "a/b.png" also becomes "a\b.png".
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  renderer.setPictureSize(file, width, height);
  renderer.setPictureSize(backslashed, width, height);
}

}  // namespace test
