/*
 * Does the benchmark's drawing and decoding work with OpenGL, libpng and libjpeg-turbo alone.
 * BareDrawing uploads a square texture and makes a vertex buffer when built, frees both when
 * destroyed, and drawQuads refills that buffer on each call. The constructor, drawQuads and
 * makeTexture each first build a SavedState, so the engine finds its state as it left it. Both
 * decoders return packed RGBA pixels, one uint32_t each.
 */
#include "tools/bench/BarePaths.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace bench {

namespace {

// The engine caches what it has bound and enabled: everything the bare path changes is
// put back before the engine draws again.
struct SavedState {
  // Pushes all attribute groups and both matrices; the destructor pops them in reverse order, so
  // each SavedState must outlive the changes it guards.
  SavedState() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
  }
  ~SavedState() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
  }
};

}  // namespace

BareDrawing::BareDrawing(int width, int height, const std::vector<uint32_t>& pixels, int side)
    : screenWidth(width), screenHeight(height) {
  SavedState saved;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The vector must hold side*side pixels, read as R, G, B, A bytes.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  glGenBuffers(1, &buffer);
}

BareDrawing::~BareDrawing() {
  glDeleteBuffers(1, &buffer);
  glDeleteTextures(1, &texture);
}

void BareDrawing::drawQuads(const std::vector<Quad>& quads) {
  SavedState saved;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Top edge 0 and bottom screenHeight, so y grows downward.
  glOrtho(0, screenWidth, screenHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
  // Cleared but not freed, so the capacity from the last call is reused; each quad adds 16 floats,
  // 32000 for 2000 quads.
  vertices.clear();
  for (const Quad& q : quads) {
    const float corners[4][4] = {{q.x, q.y, q.u1, q.v1},
                                 {q.x + q.w, q.y, q.u2, q.v1},
                                 {q.x + q.w, q.y + q.h, q.u2, q.v2},
                                 {q.x, q.y + q.h, q.u1, q.v2}};
    for (const auto& c : corners) vertices.insert(vertices.end(), c, c + 4);
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
               GL_STREAM_DRAW);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  // Offsets into the bound buffer: a 16-byte stride, positions at byte 0 and texture coordinates
  // at byte 8.
  glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), nullptr);
  glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float),
                    reinterpret_cast<const void*>(2 * sizeof(float)));
  glDrawArrays(GL_QUADS, 0, GLsizei(quads.size() * 4));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BareDrawing::makeTexture(const uint32_t* pixels, int width, int height) {
  SavedState saved;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Waits for the upload to complete before the texture is deleted.
  glFinish();
  glDeleteTextures(1, &name);
}

bool decodePngBare(const std::string& data, std::vector<uint32_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Reads only the header, for width and height; the RGBA format then makes the finishing read
  // write 4 bytes per pixel, and a stride of 0 means width times 4.
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(size_t(image.width) * image.height);
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return read;
}

namespace {
// manager is first, so the err pointer the library keeps also points at the whole JpegFailure.
struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};
// Replaces the library's exit on error with a jump back to decodeJpegBare's setjmp.
void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->back, 1); }
}  // namespace

bool decodeJpegBare(const std::string& data, std::vector<uint32_t>& pixels) {
  jpeg_decompress_struct info{};
  JpegFailure failure;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = leave;
  // Zero when first set; nonzero when leave jumps here from any error later in the decode.
  if (setjmp(failure.back) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  jpeg_read_header(&info, TRUE);
  // 4 bytes per pixel, so each scanline is read straight into the vector at row times width.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  pixels.resize(size_t(info.output_width) * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&pixels[size_t(info.output_scanline) * info.output_width]);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace bench
