// tavorund-bench-bare: the benchmark's bare side, a small SDL2 + OpenGL program that uses
// nothing of the engine's, doing the work the engine and the game are timed on the way a
// program of its own would: one vertex buffer per draw, FreeType, libpng and libjpeg alone.
//
//   tavorund-bench-bare draw FIXTURES FONT   drawing, text, picture making and decoding
//   tavorund-bench-bare start PICTURE        start to the first frame showing the picture
//   tavorund-bench-bare scene PICTURE        a still screen of the picture: processor share
//                                            redrawn at 60 frames a second, cost per frame
//                                            (with and without a pointer) and per swap alone
//   tavorund-bench-bare load PICTURE FOLDER  the picture and every PNG of the folder decoded,
//                                            made textures and drawn in one frame
//
// Its windows open full screen, as the game's do.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/bench/BenchShared.h"

namespace {

using bench::report;

// A rectangle on screen at x,y with size w,h, in pixels with the origin at the top left and y
// growing downward (the projection set up in Screen), and the texture coordinates of its top-left
// (u1,v1) and bottom-right (u2,v2) corners, from 0 to 1 across the texture.
struct Quad {
  float x, y, w, h;
  float u1, v1, u2, v2;
};

// A file that cannot be opened gives an empty string rather than an error, so a missing file shows
// up only later, as a failed decode.
std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Exits with status 1; the driver treats any nonzero exit of a side as a failed run and stops.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "tavorund-bench-bare: %s\n", what.c_str());
  std::exit(1);
}

// The window, its context and the screen's projection; the state stays set for good.
class Screen {
 public:
  // The compatibility profile is required because everything drawn here uses fixed-function calls
  // (matrix stack, client arrays, GL_QUADS) that a core profile lacks. glOrtho maps the top edge
  // to 0 and the bottom edge to kScreenHeight, so (0,0) is the top-left pixel. Each vertex in the
  // buffer is four floats, x y u v: a 16-byte stride, with the texture coordinates 8 bytes in. The
  // blend function is set once here; callers switch blending on or off per draw.
  explicit Screen(bool fullScreen = false) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    const Uint32 flags = SDL_WINDOW_OPENGL | (fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              bench::kScreenWidth, bench::kScreenHeight, flags);
    if (!window) fail(SDL_GetError());
    context = SDL_GL_CreateContext(window);
    if (!context) fail(SDL_GetError());
    glViewport(0, 0, bench::kScreenWidth, bench::kScreenHeight);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, bench::kScreenWidth, bench::kScreenHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The buffer stays bound for the Screen's whole life. drawQuads uploads into whatever
    // GL_ARRAY_BUFFER is bound, so binding another buffer would send its vertices elsewhere.
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), nullptr);
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float),
                      reinterpret_cast<const void*>(2 * sizeof(float)));
  }
  // The buffer is deleted while its context still exists, so this happens before the context goes.
  // Textures made with makeTexture are not released here.
  ~Screen() {
    glDeleteBuffers(1, &buffer);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // The quads of one texture from one vertex buffer, in one draw call.
  void drawQuads(const std::vector<Quad>& quads) {
    // The vertex vector is cleared but keeps its capacity, so repeated calls do not reallocate.
    // Each quad becomes 4 corners × 4 floats = 16 floats, so 100 quads upload 1600 floats (6400
    // bytes). The caller must bind the texture and set blending first. An empty list uploads
    // nothing and draws zero vertices.
    vertices.clear();
    for (const Quad& q : quads) {
      // The corners run top-left, top-right, bottom-right, bottom-left, the winding GL_QUADS takes
      // as one quad.
      const float corners[4][4] = {{q.x, q.y, q.u1, q.v1},
                                   {q.x + q.w, q.y, q.u2, q.v1},
                                   {q.x + q.w, q.y + q.h, q.u2, q.v2},
                                   {q.x, q.y + q.h, q.u1, q.v2}};
      for (const auto& c : corners) vertices.insert(vertices.end(), c, c + 4);
    }
    // GL_STREAM_DRAW with fresh data each call replaces the buffer's storage, so every draw
    // uploads its vertices anew.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_QUADS, 0, GLsizei(quads.size() * 4));
  }

  // The picture over the whole screen, opaque, then the frame shown.
  void drawFrame(unsigned texture) {
    drawBackground(texture);
    present();
  }
  // Blending is off, so the picture overwrites the whole frame. The quad spans the screen with u,v
  // from 0 to 1, stretching a texture of any size to fit.
  void drawBackground(unsigned texture) {
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawQuads({{0, 0, bench::kScreenWidth, bench::kScreenHeight, 0, 0, 1, 1}});
  }
  void present() { SDL_GL_SwapWindow(window); }

 private:
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  unsigned buffer = 0;
  std::vector<float> vertices;
};

// An unpack alignment of 1 reads rows tightly packed, whatever their width. GL_ALPHA sources are
// stored as GL_ALPHA8, and everything else as RGBA8. No mipmaps are made, so only non-mipmap
// filters such as GL_LINEAR or GL_NEAREST give a complete texture. The new texture is left bound.
unsigned makeTexture(const void* pixels, int width, int height, GLenum format, GLenum filter) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_ALPHA ? GL_ALPHA8 : GL_RGBA8, width, height, 0,
               format, GL_UNSIGNED_BYTE, pixels);
  return name;
}

// ---- Decoding ----

bool decodePng(const std::string& data, std::vector<uint32_t>& pixels, int* width, int* height) {
  // The image must be zeroed and carry its version before the simplified libpng API accepts it.
  // Setting the format to RGBA after reading the header makes the output exactly four bytes per
  // pixel, which matches the uint32_t buffer. The row stride of 0 asks for packed rows.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(size_t(image.width) * image.height);
  *width = int(image.width);
  *height = int(image.height);
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return read;
}

// The error manager comes first, so the err pointer libjpeg passes back can be cast to the whole
// struct to reach the jump buffer.
struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};
// Replaces libjpeg's default error_exit, which ends the process, with a jump back to decodeJpeg's
// setjmp.
void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->back, 1); }

bool decodeJpeg(const std::string& data, std::vector<uint32_t>& pixels, int* width, int* height) {
  jpeg_decompress_struct info{};
  JpegFailure failure;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = leave;
  // setjmp is armed before any libjpeg call, so an error at any later step, including empty input,
  // returns false after the decompressor is destroyed.
  if (setjmp(failure.back) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  jpeg_read_header(&info, TRUE);
  // JCS_EXT_RGBA is a libjpeg-turbo extension that writes four bytes per pixel, the same layout
  // decodePng produces.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  *width = int(info.output_width);
  *height = int(info.output_height);
  pixels.resize(size_t(info.output_width) * info.output_height);
  // One scanline at a time goes straight into its row of the output. In a 1024-wide picture,
  // scanline 3 starts at pixel 3072.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        reinterpret_cast<JSAMPROW>(&pixels[size_t(info.output_scanline) * info.output_width]);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Exits on a picture that cannot be decoded and leaves the new texture bound.
unsigned loadJpegTexture(const std::string& path) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!decodeJpeg(readWholeFile(path), pixels, &width, &height)) fail("cannot decode " + path);
  return makeTexture(pixels.data(), width, height, GL_RGBA, GL_LINEAR);
}

// ---- Text ----

// The glyphs of the line in an alpha atlas, and one quad per character at the pen, each
// the glyph's own cell one pixel larger as the engine draws it.
class TextLine {
 public:
  // The size is requested in 26.6 fixed point (kTextSize × 64) at 96 dpi, and the metrics are
  // shifted right by 6 to get whole pixels; a height of 1152 gives 18. Glyphs are packed left to
  // right from (1,1). Each takes w+2 columns, and a row advances by its tallest glyph plus 2,
  // which leaves blank pixels around every glyph in the zeroed atlas. A glyph that fails to load
  // is skipped without moving the pen.
  explicit TextLine(const std::string& fontPath) {
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0)
      fail("cannot open the font " + fontPath);
    FT_Size_RequestRec request = {FT_SIZE_REQUEST_TYPE_NOMINAL, bench::kTextSize * 64,
                                  bench::kTextSize * 64, 96, 96};
    FT_Request_Size(face, &request);
    const int lineHeight = int(face->size->metrics.height >> 6);
    const int baseline = int(face->size->metrics.ascender >> 6);
    std::vector<uint8_t> atlas(size_t(kAtlasSide) * kAtlasSide, 0);
    int atlasX = 1, atlasY = 1, rowHeight = 0;
    float pen = 0;
    std::vector<Quad> line;
    for (const char* c = bench::kTextLine; *c; ++c) {
      if (FT_Load_Char(face, FT_ULong(*c), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      const int w = int(bitmap.width), h = int(bitmap.rows);
      if (atlasX + w + 1 > kAtlasSide) {
        atlasX = 1;
        atlasY += rowHeight + 1;
        rowHeight = 0;
      }
      for (int y = 0; y < h; ++y)
        std::memcpy(&atlas[size_t(atlasY + y) * kAtlasSide + size_t(atlasX)],
                    bitmap.buffer + y * bitmap.pitch, size_t(w));
      const float unit = 1.0f / kAtlasSide;
      // The cell is w+1 by h+1 pixels, and its texture coordinates cover the same extra blank
      // column and row, so the glyph maps one to one. It sits bitmap_left right of the pen and
      // bitmap_top above the baseline.
      line.push_back({pen + face->glyph->bitmap_left, float(baseline - face->glyph->bitmap_top),
                      float(w + 1), float(h + 1), atlasX * unit, atlasY * unit,
                      (atlasX + w + 1) * unit, (atlasY + h + 1) * unit});
      pen += float(face->glyph->advance.x >> 6);
      atlasX += w + 2;
      rowHeight = std::max(rowHeight, h + 1);
    }
    texture = makeTexture(atlas.data(), kAtlasSide, kAtlasSide, GL_ALPHA, GL_NEAREST);
    // The laid-out line is repeated kTextLines times, each copy 10 pixels in from the left and one
    // line height lower than the last.
    for (int row = 0; row < bench::kTextLines; ++row)
      for (Quad q : line) {
        q.x += 10;
        q.y += 10.0f + float(row * lineHeight);
        quads.push_back(q);
      }
  }
  // This needs the Screen's context to still exist. In measureDrawing the TextLine is declared
  // after the Screen, so it is destroyed first.
  ~TextLine() {
    glDeleteTextures(1, &texture);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }

  // With the fixed-function default modulate mode, an alpha texture takes its colour from the
  // current colour and its coverage from the atlas, so blending must be on.
  void draw(Screen& screen) {
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    screen.drawQuads(quads);
  }

 private:
  // The text atlas's own side, separate from bench::kAtlasSide, which sizes the sprite atlas.
  static constexpr int kAtlasSide = 256;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  unsigned texture = 0;
  std::vector<Quad> quads;
};

// ---- The measures ----

void measureDrawing(const std::string& fixtures, const std::string& fontPath) {
  // The window here is not full screen. Every timed block ends with glFinish, so the time includes
  // the GL work actually finishing, not just the commands being issued.
  Screen screen;
  const std::vector<uint32_t> atlasPixels =
      bench::makeTestPicture(bench::kAtlasSide, bench::kAtlasSide, bench::Alpha::AllLevels);
  const unsigned atlas = makeTexture(atlasPixels.data(), bench::kAtlasSide, bench::kAtlasSide,
                                     GL_RGBA, GL_NEAREST);
  std::vector<Quad> sprites;
  const float unit = 1.0f / bench::kAtlasSide;
  // Sprite coordinates in atlas pixels become texture coordinates through the unit; with a 256
  // atlas, sx = 64 gives u = 0.25.
  for (const bench::Sprite& s : bench::makeSprites())
    sprites.push_back({float(s.x), float(s.y), bench::kSpriteSide, bench::kSpriteSide,
                       s.sx * unit, s.sy * unit, (s.sx + bench::kSpriteSide) * unit,
                       (s.sy + bench::kSpriteSide) * unit});
  report("sprites", bench::cpuPerRun([&] {
           glEnable(GL_BLEND);
           glBindTexture(GL_TEXTURE_2D, atlas);
           screen.drawQuads(sprites);
           glFinish();
         }));
  TextLine text(fontPath);
  report("text", bench::cpuPerRun([&] {
           text.draw(screen);
           glFinish();
         }));
  for (const bench::PictureKind& kind : bench::kPictureKinds) {
    const std::vector<uint32_t> pixels =
        bench::makeTestPicture(bench::kScreenWidth, bench::kScreenHeight, kind.alpha);
    // Each run makes a texture from the same pixels and deletes it, so every run pays for the
    // whole upload.
    report(kind.name, bench::cpuPerRun([&] {
             unsigned name = makeTexture(pixels.data(), bench::kScreenWidth,
                                         bench::kScreenHeight, GL_RGBA, GL_LINEAR);
             glFinish();
             glDeleteTextures(1, &name);
           }));
  }
  const struct {
    const char* name;
    const char* file;
    bool (*decode)(const std::string&, std::vector<uint32_t>&, int*, int*);
  } codecs[] = {{"png", "/picture.png", decodePng}, {"jpeg", "/picture.jpg", decodeJpeg}};
  for (const auto& codec : codecs) {
    // The file is read once, outside the timed block, so only decoding is measured. The pixel
    // vector is reused across runs.
    const std::string data = readWholeFile(fixtures + codec.file);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    report(codec.name, bench::cpuPerRun([&] {
             if (!codec.decode(data, pixels, &width, &height)) fail("cannot decode");
           }));
  }
  glDeleteTextures(1, &atlas);
}

// glFinish makes sure the frame is done before the start time is reported. The driver reads
// start-cpu and start-wall from this side.
void measureStart(const std::string& picture) {
  Screen screen(true);
  screen.drawFrame(loadJpegTexture(picture));
  glFinish();
  bench::reportStart();
}

// Redrawn every 60th of a second as a program with no notion of a still screen does.
void measureScene(const std::string& picture) {
  Screen screen(true);
  const unsigned texture = loadJpegTexture(picture);
  screen.drawFrame(texture);
  // Each frame waits until its absolute deadline, wallStart + frame × 16.667 ms, so a late frame
  // shortens the next wait instead of shifting every later one. Frame 3 is due at 50 ms; at 48.2
  // ms the wait is 1 ms, because Uint32 truncates 1.8. A frame that is already late does not wait.
  const double frameMs = 1000.0 / 60;
  const double cpuStart = bench::cpuMilliseconds(), wallStart = bench::wallMilliseconds();
  for (int frame = 1; frame <= bench::kIdleSeconds * 60; ++frame) {
    screen.drawFrame(texture);
    const double rest = wallStart + frame * frameMs - bench::wallMilliseconds();
    if (rest > 0) SDL_Delay(Uint32(rest));
  }
  glFinish();
  const double wall = bench::wallMilliseconds() - wallStart;
  // idle-share is processor time over wall time: 120 ms over 5000 ms gives 0.024. The frame rate
  // is frames × 1000 / wall time.
  report("idle-share", (bench::cpuMilliseconds() - cpuStart) / wall);
  report("idle-frames-per-second", bench::kIdleSeconds * 60 * 1000.0 / wall);
  double start = bench::cpuMilliseconds();
  // These frames are unpaced and back to back, and the average is taken per frame.
  for (int frame = 0; frame < bench::kSceneFrames; ++frame) screen.drawFrame(texture);
  glFinish();
  report("frame-cpu", (bench::cpuMilliseconds() - start) / bench::kSceneFrames);
  // The same with a pointer over it, moved each frame.
  const std::vector<uint32_t> pointerPixels =
      bench::makeTestPicture(bench::kPointerSide, bench::kPointerSide, bench::Alpha::AllLevels);
  const unsigned pointer = makeTexture(pointerPixels.data(), bench::kPointerSide,
                                       bench::kPointerSide, GL_RGBA, GL_LINEAR);
  start = bench::cpuMilliseconds();
  // The background is drawn opaque, then the pointer is blended over it at the position
  // bench::pointerX gives for this frame.
  for (int frame = 0; frame < bench::kSceneFrames; ++frame) {
    screen.drawBackground(texture);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, pointer);
    screen.drawQuads({{float(bench::pointerX(frame)), float(bench::kPointerY),
                       float(bench::kPointerSide), float(bench::kPointerSide), 0, 0, 1, 1}});
    screen.present();
  }
  glFinish();
  report("pointer-frame-cpu", (bench::cpuMilliseconds() - start) / bench::kSceneFrames);
  start = bench::cpuMilliseconds();
  // Only buffer swaps, with nothing drawn, which gives the cost of presenting alone.
  for (int frame = 0; frame < bench::kSceneFrames; ++frame) screen.present();
  glFinish();
  report("present-cpu", (bench::cpuMilliseconds() - start) / bench::kSceneFrames);
}

// What a level of the pictures asks of a program: each read, decoded and made a texture,
// then all drawn in one frame, the background first.
void measureLoad(const std::string& background, const std::string& folder) {
  Screen screen(true);
  // The timers start before the folder is listed, so listing, reading, decoding, uploading and the
  // frame all count.
  const double cpu = bench::cpuMilliseconds(), wall = bench::wallMilliseconds();
  std::vector<std::string> files;
  // The extension match is exact and case-sensitive. Sorting is by string, so object_10.png comes
  // before object_2.png.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".png") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  const unsigned backgroundTexture = loadJpegTexture(background);
  std::vector<std::pair<unsigned, Quad>> pictures;
  for (size_t k = 0; k < files.size(); ++k) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!decodePng(readWholeFile(files[k]), pixels, &width, &height)) fail("cannot decode " + files[k]);
    const unsigned texture = makeTexture(pixels.data(), width, height, GL_RGBA, GL_LINEAR);
    // The % binds before the +, so k = 30 lands at x = 20 + 1110 % 960 = 170 and y = 20 + 1590 %
    // 700 = 210.
    pictures.push_back({texture, {float(20 + k * 37 % 960), float(20 + k * 53 % 700), float(width),
                                  float(height), 0, 0, 1, 1}});
  }
  screen.drawBackground(backgroundTexture);
  glEnable(GL_BLEND);
  // Each picture gets its own bind and draw call, one buffer per draw.
  for (const auto& [texture, quad] : pictures) {
    glBindTexture(GL_TEXTURE_2D, texture);
    screen.drawQuads({quad});
  }
  screen.present();
  glFinish();
  report("load-cpu", bench::cpuMilliseconds() - cpu);
  report("load-wall", bench::wallMilliseconds() - wall);
  // The count includes the background. The driver's checkOpened requires pictures-shown to equal
  // the object count and images-opened to be at least one more.
  report("images-opened", double(files.size() + 1));
  report("pictures-shown", double(pictures.size()));
}

}  // namespace

// The mode and the argument count must both match. Anything else prints the usage and exits with
// 2, which the driver also counts as a failure.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "draw" && argc == 4) {
    measureDrawing(argv[2], argv[3]);
  } else if (mode == "start" && argc == 3) {
    measureStart(argv[2]);
  } else if (mode == "scene" && argc == 3) {
    measureScene(argv[2]);
  } else if (mode == "load" && argc == 4) {
    measureLoad(argv[2], argv[3]);
  } else {
    std::fprintf(stderr, "usage: see the head of tools/bench/bare/BareMain.cpp\n");
    return 2;
  }
  return 0;
}
