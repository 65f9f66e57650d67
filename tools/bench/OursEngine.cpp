// The engine's side of the drawing and decoding measures, and the files both sides read.
#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformFonts.h"
#include "platform/PlatformWindow.h"
#include "tools/bench/BenchShared.h"
#include "tools/bench/Ours.h"

namespace ours {

namespace {

// The fixtures are pictures of a few hundred kilobytes.
constexpr int64_t kMaxFixtureBytes = 64 << 20;

using bench::report;

// fail does not return, so the caller always gets an open window, whose OpenGL context every later
// measure needs.
std::unique_ptr<KWindow> openWindow() {
  if (!platform::initVideo()) fail("needs a display");
  std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL, true));
  if (!window || !window->createGameWindow(bench::kScreenWidth, bench::kScreenHeight, -1, true,
                                           "bench", 0))
    fail("cannot open the engine's window");
  window->setWorldView(0, 0, 0, 1, true);
  return window;
}

// The same 2000 sprites two ways: one blit per sprite, then all of them collected in one batch.
// glFinish inside each run makes the drawing finish within the round being timed.
void measureSprites(KGraphic& atlas) {
  const std::vector<bench::Sprite> sprites = bench::makeSprites();
  const float side = bench::kSpriteSide;
  report("sprites-one-by-one", bench::cpuPerRun([&] {
           for (const bench::Sprite& s : sprites)
             atlas.blitAlphaRect(s.sx, s.sy, s.sx + side, s.sy + side, s.x, s.y, false, false);
           glFinish();
         }));
  std::unique_ptr<KBatch> batch(createKBatch());
  // Room for every sprite, so one beginBatch and endBatch pair holds the whole set.
  batch->allocateQuads(bench::kSpriteCount);
  report("sprites-batched", bench::cpuPerRun([&] {
           batch->beginBatch(&atlas);
           for (const bench::Sprite& s : sprites)
             batch->blitAlphaRectFx(s.sx, s.sy, s.sx + side, s.sy + side, s.x, s.y, 0, 1, 1, false,
                                    false, 0, 0);
           batch->endBatch();
           glFinish();
         }));
}

// 40 lines stepped down by the face's height from y 10; the face is built outside the timed work,
// so only the drawing is measured.
void measureText(const std::string& fontPath) {
  KTrueText face(fontPath.c_str());
  face.setHeightPix(bench::kTextSize);
  report("text", bench::cpuPerRun([&] {
           for (int line = 0; line < bench::kTextLines; ++line)
             face.drawStringFromLeft(bench::kTextLine, 10, 10 + line * face.getHeight(), 0,
                                     K_ENCODING_8BIT);
           glFinish();
         }));
}

// Each round builds and destroys a full-screen picture from memory, once per alpha kind, so the
// timed cost covers both the upload and the release.
void measurePictureMaking() {
  for (const bench::PictureKind& kind : bench::kPictureKinds) {
    const std::vector<uint32_t> pixels =
        bench::makeTestPicture(bench::kScreenWidth, bench::kScreenHeight, kind.alpha);
    // Only the opaque kind goes in without alpha.
    const bool alpha = kind.alpha != bench::Alpha::Opaque;
    report(kind.name, bench::cpuPerRun([&] {
             std::unique_ptr<KGraphic> picture(createKGraphic());
             picture->makePictureFromArray(pixels.data(), bench::kScreenWidth,
                                           bench::kScreenHeight, true, alpha, false, nullptr);
             glFinish();
           }));
  }
}

// Each fixture is read before timing, so only the decode is measured; any refused file stops the
// benchmark through fail.
void measureDecoding(const std::string& fixtures) {
  const struct {
    const char* name;
    const char* file;
    int type;
  } codecs[] = {{"png", "/picture.png", K_IMAGE_PNG}, {"jpeg", "/picture.jpg", K_IMAGE_JPG}};
  for (const auto& codec : codecs) {
    std::string data;
    if (platform::readFile(fixtures + codec.file, data, kMaxFixtureBytes) != platform::ReadResult::Read)
      fail("cannot read the fixtures");
    report(codec.name, bench::cpuPerRun([&] {
             KPixelBuffer buffer;
             if (!buffer.decode(codec.type, reinterpret_cast<const unsigned char*>(data.data()),
                                long(data.size())))
               fail("cannot decode");
           }));
  }
}

// Encodes the opaque 1024x768 test picture to a file; the encoder's output is freed with delete[]
// whether or not the write succeeded.
bool writeEncoded(int type, const std::string& path) {
  const std::vector<uint32_t> pixels =
      bench::makeTestPicture(bench::kScreenWidth, bench::kScreenHeight, bench::Alpha::Opaque);
  KPixelBuffer buffer;
  buffer.set(bench::kScreenWidth, bench::kScreenHeight, false, new uint32_t[pixels.size()]);
  std::copy(pixels.begin(), pixels.end(), buffer.pixels);
  unsigned char* data = nullptr;
  long size = 0;
  if (!encodePixelBuffer(type, buffer, &data, &size)) return false;
  const bool written = platform::replaceFile(path, data, size_t(size));
  delete[] data;
  return written;
}

}  // namespace

// Writes the two files measureDecoding reads under the same names, then prints the font path on
// standard output for the run that draws text.
void writeFixtures(const std::string& folder) {
  if (!writeEncoded(K_IMAGE_PNG, folder + "/picture.png") ||
      !writeEncoded(K_IMAGE_JPG, folder + "/picture.jpg"))
    fail("cannot write the fixtures");
  const std::string font = platform::resolvedPath(
      platform::windowsFontsFolder(platform::perUserFolder("Dravlin", "Tavorund Bench")) + "arial.ttf");
  // An empty result means resolvedPath found no such file.
  if (font.empty()) fail("no font for arial.ttf");
  std::printf("FONT %s\n", font.c_str());
}

// The window comes first, since every measure needs its context; the atlas, with every alpha
// level, lives through the sprite measure, and the other measures build their own resources.
void measureDrawing(const std::string& fixtures, const std::string& fontPath) {
  std::unique_ptr<KWindow> window = openWindow();
  const std::vector<uint32_t> atlasPixels =
      bench::makeTestPicture(bench::kAtlasSide, bench::kAtlasSide, bench::Alpha::AllLevels);
  std::unique_ptr<KGraphic> atlas(createKGraphic());
  atlas->makePictureFromArray(atlasPixels.data(), bench::kAtlasSide, bench::kAtlasSide, true,
                              true, false, nullptr);
  measureSprites(*atlas);
  measureText(fontPath);
  measurePictureMaking();
  measureDecoding(fixtures);
}

}  // namespace ours
