/*
 * Decodes PNG bytes held in memory into the engine's RGBA picture and encodes a picture back into
 * PNG bytes, both through libpng. decodeImage hands libpng a PngRead whose position readFromMemory
 * advances. readPicture then reads the header, refuses pictures the remaining data cannot fill or
 * whose format it cannot reduce to four 8-bit channels, allocates the picture and lets libpng
 * write rows straight into it. encodeImage packs pixels into rows in writePicture, and
 * writeToMemory collects libpng's output in a vector that handOverBytes passes to the caller. Any
 * libpng error goes through logError back to the setjmp of the running call, which always destroys
 * the libpng structs.
 */
#include "engine/KImageHandlerPng.h"

#include "engine/KLog.h"

#include <png.h>

#include <csetjmp>

// libpng leaves through longjmp: everything that must survive one lives in these states,
// made before setjmp, and the functions libpng calls back into hold no objects with
// destructors.
namespace {

// Reached by readFromMemory through libpng's io pointer; pixels stays owned here until decodeImage
// releases it to the output buffer.
struct PngRead {
  const unsigned char* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rowPointers;
  std::unique_ptr<uint32_t[]> pixels;
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
};

struct PngWrite {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_byte> rows;
  std::vector<png_bytep> rowPointers;
  std::vector<uint8_t> output;
};

// png_longjmp returns to the setjmp in decodeImage or encodeImage; png_error calls made in this
// file end up here too.
void logError(png_structp png, png_const_charp message) {
  engineLog("PNG: library error: %s", message);
  png_longjmp(png, 1);
}

void logWarning(png_structp, png_const_charp message) {
  engineLog("PNG: library warning: %s", message);
}

// A file that ends early is an error, not a picture padded with stale bytes.
void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  PngRead* state = static_cast<PngRead*>(png_get_io_ptr(png));
  // Compared against the bytes left, so no sum can overflow. With size 100, position 90 and count
  // 16, 16 > 10 fails; with size 0 every read fails.
  if (count > state->size - state->position) png_error(png, "file is too short");
  std::memcpy(out, state->data + state->position, count);
  state->position += count;
}

void writeToMemory(png_structp png, png_bytep bytes, png_size_t count) {
  PngWrite* state = static_cast<PngWrite*>(png_get_io_ptr(png));
  state->output.insert(state->output.end(), bytes, bytes + count);
}

void flushNothing(png_structp) {}

// Deflate turns one byte into at most 1032: rows that need more than that from the data
// left cannot be there, and nothing is allocated for them.
bool dataCanHoldRows(PngRead* s) {
  constexpr uint64_t kDeflateMaxRatio = 1032;
  // Called before setTransforms, so this is the stored row size: an 8-bit RGB row 1000 wide gives
  // 3000 + 1 = 3001 bytes.
  const uint64_t rowBytes = uint64_t(png_get_rowbytes(s->png, s->info)) + 1;  // + filter byte
  const uint64_t left = s->size - s->position;
  // With 100 bytes left, at most 103200 row bytes can come out; 1000 rows of 3001 bytes need
  // 3001000 and are refused before allocation.
  if (rowBytes * png_get_image_height(s->png, s->info) <= left * kDeflateMaxRatio) return true;
  engineLog("PNG: file is too short for a picture of %u x %u",
            unsigned(png_get_image_width(s->png, s->info)),
            unsigned(png_get_image_height(s->png, s->info)));
  return false;
}

// Every picture arrives as 8-bit red, green, blue and alpha, the byte order of the
// engine's pixels, so libpng writes the rows straight into the picture.
bool setTransforms(PngRead* s) {
  const int colorType = png_get_color_type(s->png, s->info);
  if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    engineLog("PNG: unsupported number of channels (2)");
    return false;
  }
  // Sixteen-bit samples drop to 8 bits and packed 1, 2 or 4-bit samples widen to one byte each.
  png_set_strip_16(s->png);
  png_set_packing(s->png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s->png);
  if (colorType == PNG_COLOR_TYPE_GRAY) {
    png_set_expand_gray_1_2_4_to_8(s->png);
    png_set_gray_to_rgb(s->png);
  }
  s->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
  if (png_get_valid(s->png, s->info, PNG_INFO_tRNS)) {
    png_set_tRNS_to_alpha(s->png);
    s->hasAlpha = true;
  }
  // Adds 255 as the fourth byte of every pixel, so opaque pictures also fill four bytes per pixel.
  if (!s->hasAlpha) png_set_add_alpha(s->png, 0xFF, PNG_FILLER_AFTER);
  // Lets png_read_image merge every interlace pass into the final rows.
  png_set_interlace_handling(s->png);
  // Refreshes depth and channels to their post-transform values; the checks below reject any
  // format these transforms did not bring to 8-bit RGBA.
  png_read_update_info(s->png, s->info);
  const int depth = png_get_bit_depth(s->png, s->info);
  if (depth != 8) {
    engineLog("PNG: unsupported bit depth (%d)", depth);
    return false;
  }
  const int channels = png_get_channels(s->png, s->info);
  if (channels != 4) {
    engineLog("PNG: unsupported number of channels (%d)", channels);
    return false;
  }
  return true;
}

// Runs between setjmp and the end of the decode; false for a picture it refuses.
bool readPicture(PngRead* s) {
  // Wider or taller headers make png_read_info fail through logError.
  png_set_user_limits(s->png, kMaxPictureSide, kMaxPictureSide);
  png_read_info(s->png, s->info);
  // Both checks run before anything is allocated for the picture.
  if (!dataCanHoldRows(s) || !setTransforms(s)) return false;
  s->width = int(png_get_image_width(s->png, s->info));
  s->height = int(png_get_image_height(s->png, s->info));
  s->pixels = allocatePicture("PNG", s->width, s->height);
  if (!s->pixels) return false;
  s->rowPointers.resize(size_t(s->height));
  // Each uint32_t pixel holds the four bytes one output pixel needs, so a row of width pixels
  // matches libpng's row.
  for (int y = 0; y < s->height; ++y)
    s->rowPointers[size_t(y)] =
        reinterpret_cast<png_bytep>(s->pixels.get() + size_t(y) * size_t(s->width));
  png_read_image(s->png, s->rowPointers.data());
  png_read_end(s->png, nullptr);
  return true;
}

void writePicture(PngWrite* s, const KPixelBuffer& buffer) {
  int channels = buffer.hasAlpha ? 4 : 3;
  png_set_IHDR(s->png, s->info, png_uint_32(buffer.width), png_uint_32(buffer.height), 8,
               buffer.hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  size_t rowBytes = size_t(buffer.width) * size_t(channels);
  s->rows.resize(rowBytes * size_t(buffer.height));
  s->rowPointers.resize(size_t(buffer.height));
  png_byte* out = s->rows.data();
  for (size_t i = 0, count = size_t(buffer.width) * size_t(buffer.height); i < count; ++i) {
    uint8_t c[4];
    pixelChannels(buffer.pixels[i], c);
    // With three channels the alpha byte of pixelChannels' output is left out.
    std::memcpy(out, c, size_t(channels));
    out += channels;
  }
  for (int y = 0; y < buffer.height; ++y)
    s->rowPointers[size_t(y)] = &s->rows[size_t(y) * rowBytes];
  png_write_info(s->png, s->info);
  png_write_image(s->png, s->rowPointers.data());
  png_write_end(s->png, nullptr);
}

}  // namespace

bool KImageHandlerPng::decodeImage(const unsigned char* data, long size, KPixelBuffer* out) {
  PngRead s;
  s.data = data;
  // Null data or a size below 1 count as empty, so the first read fails with "file is too short".
  s.size = data && size > 0 ? size_t(size) : 0;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, logError, logWarning);
  if (!s.png) {
    engineLog("PNG: k_png_create_read_struct failed to initialize for decoding");
    return false;
  }
  s.info = png_create_info_struct(s.png);
  if (!s.info) {
    engineLog("PNG: k_png_create_info_struct failed to initialize for decoding");
    png_destroy_read_struct(&s.png, nullptr, nullptr);
    return false;
  }
  // volatile keeps its value reliable after a longjmp.
  volatile bool decoded = false;
  if (setjmp(png_jmpbuf(s.png)) == 0) {
    png_set_read_fn(s.png, &s, readFromMemory);
    decoded = readPicture(&s);
  }
  // Runs after success and after a longjmp alike; pixels not released are freed by the unique_ptr.
  png_destroy_read_struct(&s.png, &s.info, nullptr);
  if (!decoded) return false;
  out->set(s.width, s.height, s.hasAlpha, s.pixels.release());
  return true;
}

bool KImageHandlerPng::encodeImage(unsigned char** data, long* size, const KPixelBuffer& in,
                                   int quality) {
  if (!isEncodable(in)) return false;
  PngWrite s;
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, logError, logWarning);
  if (!s.png) return false;
  s.info = png_create_info_struct(s.png);
  volatile bool written = false;
  // Without an info struct nothing is written, and the structs are still destroyed below.
  if (s.info && setjmp(png_jmpbuf(s.png)) == 0) {
    png_set_write_fn(s.png, &s, writeToMemory, flushNothing);
    writePicture(&s, in);
    written = true;
  }
  png_destroy_write_struct(&s.png, &s.info);
  return written && handOverBytes(s.output, data, size);
}
