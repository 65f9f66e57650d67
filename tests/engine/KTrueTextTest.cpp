/*
 * Tests a FreeType-backed text face that renders a shared character set into square glyph pictures
 * and draws from them through the recording renderer. The fonts come from the system, from
 * temporary folders, from an archive, or are generated bitmap-strike fonts. The set is static and
 * shared by all faces, so each fixture restores the default 8-bit set before and after. Glyph
 * pictures are inspected through the live KGraphic list and draws through the recorded blits. The
 * last tests call copyGlyphBitmap directly and check the skip and warning paths through captured
 * log lines.
 */
#include "engine/KTrueText.h"

#include "engine/KGraphic.h"
#include "engine/KResourceArchive.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingText.h"
#include "tests/support/StrikeFont.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Absolute font paths: these tests need those fonts installed on the machine.
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The character set a process starts with, made again: U+FFFD and 32 to 255, 8-bit.
void restoreDefaultCharacterSet() {
  std::string upperHalf;
  // Only the upper half is passed; the first test shows that the set also holds 32 to 127 and
  // U+FFFD afterwards.
  for (int c = 128; c < 256; ++c) upperHalf += char(c);
  const void* texts[] = {upperHalf.c_str()};
  KTrueText::setCharacterSet(1, texts, K_ENCODING_8BIT);
}

std::wstring codePointsFrom(wchar_t first, int count) {
  std::wstring text;
  // Consecutive code points from first: 0x400 with a count of 600 gives 0x400 to 0x657.
  for (int i = 0; i < count; ++i) text += wchar_t(first + i);
  return text;
}

class KTrueTextTest : public test::RecordingTextTest {
 protected:
  KTrueTextTest() { restoreDefaultCharacterSet(); }
  ~KTrueTextTest() override { restoreDefaultCharacterSet(); }

  // The picture rectangle a face draws one character with.
  std::vector<double> glyphRect(KTrueText& face, uint32_t codePoint) {
    // Zero-terminated UTF-32 text of one character.
    const uint32_t text[] = {codePoint, 0};
    renderer.clear();
    face.drawStringFromLeft(text, 0, 0, 0, K_ENCODING_UTF32);
    const auto blits = glyphBlits();
    // Empty when the character drew no blit or more than one, so callers can tell that no glyph
    // was drawn.
    if (blits.size() != 1) return {};
    // Only the source rectangle on the glyph picture, which tells which glyph entry was used.
    return {blits[0].args.begin(), blits[0].args.begin() + 4};
  }

  std::vector<test::RecordingGraphic*> glyphPictures() const {
    std::vector<test::RecordingGraphic*> pictures;
    // Walks the live KGraphic list; the tests treat each entry as a glyph picture.
    for (KGraphic* g = KGraphic::liveInstances.first; g; g = KObjectList<KGraphic>::after(g))
      pictures.push_back(static_cast<test::RecordingGraphic*>(g));
    return pictures;
  }
};

TEST_F(KTrueTextTest, DefaultSetHoldsLatin1AndTheReplacementCharacter) {
  KTrueText face(kDejaVuSans);
  face.setHeightPix(12);
  std::set<std::vector<double>> rects;
  for (uint32_t c = 32; c < 256; ++c) rects.insert(glyphRect(face, c));
  const std::vector<double> replacement = glyphRect(face, 0xFFFD);
  rects.insert(replacement);
  // The 224 characters from 32 to 255 plus U+FFFD, each with a rectangle of its own.
  EXPECT_EQ(rects.size(), 225u);
  EXPECT_EQ(rects.count({}), 0u);

  // Outside the set: drawn and measured as the replacement character.
  EXPECT_EQ(glyphRect(face, 0x100), replacement);
  EXPECT_EQ(glyphRect(face, 0x4E00), replacement);
  EXPECT_FLOAT_EQ(face.getCharWidth(0x100, 0), face.getCharWidth(0xFFFD, 0));
  // hasCharacter is true for 0x100, which lies outside the set, but false for 0xFEFF.
  EXPECT_TRUE(face.hasCharacter(0x100));
  EXPECT_FALSE(face.hasCharacter(0xFEFF));
  EXPECT_EQ(face.getEncoding(), K_ENCODING_8BIT);
}

TEST_F(KTrueTextTest, PictureWidthFollowsTheLineHeight) {
  std::map<int, int> pictureWidthByHeight;
  for (int pixels = 10; pixels < 24; ++pixels) {
    KTrueText face(kDejaVuSans);
    renderer.clear();
    face.setHeightPix(pixels);
    const auto made = renderer.callsNamed("makePictureFromArray");
    ASSERT_FALSE(made.empty()) << pixels;
    for (const auto& call : made) {
      // Every picture made for one face is square and as large as the first.
      EXPECT_EQ(call.args[0], call.args[1]);  // square
      EXPECT_EQ(call.args[0], made[0].args[0]);
    }
    pictureWidthByHeight[face.getHeight()] = int(made[0].args[0]);
  }
  ASSERT_EQ(pictureWidthByHeight.count(19), 1u);
  ASSERT_EQ(pictureWidthByHeight.count(20), 1u);
  // A line height of 19 gets 256-pixel pictures, and 20 gets 512.
  EXPECT_EQ(pictureWidthByHeight[19], 256);
  EXPECT_EQ(pictureWidthByHeight[20], 512);
}

TEST_F(KTrueTextTest, HeightZeroAsksForOnePixel) {
  KTrueText zero(kDejaVuSans), one(kDejaVuSans), twelve(kDejaVuSans);
  zero.setHeightPix(0);
  one.setHeightPix(1);
  twelve.setHeightPix(12);
  // Asking for 0 pixels gives the same height and widths as asking for 1.
  EXPECT_EQ(zero.getHeight(), one.getHeight());
  EXPECT_LT(zero.getHeight(), twelve.getHeight());
  EXPECT_FLOAT_EQ(zero.getStringWidth("AVA", 0, 1, K_ENCODING_DEFAULT),
                  one.getStringWidth("AVA", 0, 1, K_ENCODING_DEFAULT));
}

// A failed open must leave a face that draws and measures nothing. The last case is a
// file FreeType rejects, which closes the stream itself: the file is deleted only once.
TEST_F(KTrueTextTest, WithoutAFontNothingIsDrawnOrMeasured) {
  test::TempFolder folder;
  const std::string notAFont = folder.write("notafont.ttf", "these bytes are not a font");
  const std::string missing = folder.file("missing.ttf");
  // A null path, a missing file, and a file that is not a font.
  for (const char* path : {static_cast<const char*>(nullptr), missing.c_str(), notAFont.c_str()}) {
    KTrueText face(path);
    EXPECT_EQ(face.getHeight(), 0);
    face.setHeightPix(14);
    EXPECT_EQ(face.getHeight(), 0);
    EXPECT_FLOAT_EQ(face.getStringWidth("abc", 0, 1, K_ENCODING_DEFAULT), 0);
    EXPECT_FALSE(face.hasCharacter('a'));
    face.drawStringFromLeft("abc", 0, 0, 0, K_ENCODING_DEFAULT);
    face.drawParagraph({"abc", 0, 100, 0, K_ALIGN_LEFT, 0, -1});
    EXPECT_EQ(face.measureParagraphHeight({"abc", 0, 100, 0, K_ALIGN_LEFT, 0, -1}), 0);
    EXPECT_TRUE(glyphBlits().empty());
    if (path) {
      EXPECT_FALSE(face.loadFont(path));
    }
  }
}

TEST_F(KTrueTextTest, ReopeningFontsClosesEachFileOnce) {
  test::TempFolder folder;
  const std::string notAFont = folder.write("notafont.ttf", "not a font either");
  KTrueText face(kDejaVuSans);
  EXPECT_GT(face.getHeight(), 0);
  EXPECT_TRUE(face.loadFont(kLiberationSans));
  // A failed load drops the font opened before, so the height reads 0 until the next load
  // succeeds.
  EXPECT_FALSE(face.loadFont(notAFont.c_str()));
  EXPECT_EQ(face.getHeight(), 0);
  EXPECT_TRUE(face.loadFont(kDejaVuSans));
  face.setHeightPix(16);
  face.drawStringFromLeft("abc", 0, 0, 0, K_ENCODING_DEFAULT);
  EXPECT_EQ(glyphBlits().size(), 3u);
}

TEST_F(KTrueTextTest, OpensFontsInsideTheArchives) {
  test::TempFolder folder;
  ASSERT_TRUE(
      test::writeZip(folder.file("main.pak"), {{"fonts/Face.ttf", readFile(kDejaVuSans), true}}));
  ASSERT_EQ(registerArchive(folder.file("main.pak").c_str(), 0, nullptr), K_RES_OK);
  {
    KTrueText face("fonts/face.ttf");
    face.setHeightPix(14);
    EXPECT_GT(face.getHeight(), 0);
    face.drawStringFromLeft("font", 0, 0, 0, K_ENCODING_DEFAULT);
    EXPECT_EQ(glyphBlits().size(), 4u);
  }
  // Closes the test archive and opens the folder archive again before the next test.
  closeAllArchives();
  openFolderArchive();
}

TEST_F(KTrueTextTest, DrawsAtTheBearingAndAdvancesByTheGlyphAdvance) {
  KTrueText face(kLiberationSans);
  face.setHeightPix(16);
  const float advanceA = face.getCharWidth('A', 1);
  auto firstX = [&](const char* text, int x) {
    renderer.clear();
    face.drawStringFromLeft(text, x, 20, 0, K_ENCODING_DEFAULT);
    return glyphBlits().front().args[4];
  };
  renderer.clear();
  // With kerning 1, V is expected exactly where V alone lands when drawn from 10 plus A's advance,
  // truncated to int.
  face.drawStringFromLeft("AV", 10, 20, 1, K_ENCODING_DEFAULT);
  const auto blits = glyphBlits();
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].args[4], firstX("A", 10));
  EXPECT_EQ(blits[1].args[4], firstX("V", 10 + int(advanceA)));
  for (const auto& blit : blits) {
    const double top = blit.args[5], height = blit.args[3] - blit.args[1];
    EXPECT_GE(top, 20);
    // Every glyph box fits in the line, from y 20 down to 20 plus the line height.
    EXPECT_LE(top + height - 1, 20 + face.getHeight());
    EXPECT_EQ(blit.args[6], 1);  // zoom
  }
  EXPECT_EQ(face.getCharOffsetX('V'), 0);
  EXPECT_FLOAT_EQ(face.getStringWidth("AV", 1, 2, K_ENCODING_DEFAULT),
                  2 * (advanceA + face.getCharWidth('V', 1)));

  // Scaled drawing scales the advances only.
  renderer.clear();
  face.drawStringFromLeftF("AV", 10, 20, 1, 2, K_ENCODING_DEFAULT);
  const auto scaled = glyphBlits();
  ASSERT_EQ(scaled.size(), 2u);
  // At scale 2 V moves right by one more A advance, yet keeps its y and draws at zoom 1: the glyph
  // pictures are not scaled.
  EXPECT_EQ(scaled[1].args[4] - blits[1].args[4], advanceA);
  EXPECT_EQ(scaled[1].args[5], blits[1].args[5]);
  EXPECT_EQ(scaled[1].args[6], 1);

  // Spaces add the space advance; drawing from the right rounds the pen down.
  renderer.clear();
  face.setSpaceAdvance(5);
  face.drawStringFromLeft("A A", 10, 20, 0, K_ENCODING_DEFAULT);
  face.setSpaceAdvance(0);
  face.drawStringFromLeft("A A", 10, 20, 0, K_ENCODING_DEFAULT);
  const auto spaced = glyphBlits();
  ASSERT_EQ(spaced.size(), 6u);
  // The third blit of each run is the second A; with a space advance of 5 it lands 5 further
  // right.
  EXPECT_EQ(spaced[2].args[4] - spaced[5].args[4], 5);
  renderer.clear();
  face.drawStringFromRightF("A", 100.5f, 0, 0);
  face.drawStringFromRight("A", 100, 0, 0);
  // Blit 0 comes from the F call at 100.5 and blit 1 from the integer call at 100.
  EXPECT_EQ(glyphBlits()[0].args[4], glyphBlits()[1].args[4]);
}

TEST_F(KTrueTextTest, GlyphPicturesKeepTheirOwnPixels) {
  const std::wstring more = codePointsFrom(0x400, 600);
  const void* texts[] = {more.c_str()};
  KTrueText::setCharacterSet(1, texts, K_ENCODING_WIDE);
  KTrueText face(kDejaVuSans);
  face.setHeightPix(12);  // lines of 19 pixels on 256-pixel pictures
  const auto pictures = glyphPictures();
  ASSERT_GE(pictures.size(), 2u);
  std::set<const uint32_t*> arrays;
  for (test::RecordingGraphic* picture : pictures) {
    // Each picture must keep a pixel array, and no two may share one.
    ASSERT_NE(picture->array, nullptr);
    arrays.insert(picture->array);
    const size_t count = size_t(picture->width) * size_t(picture->height);
    size_t covered = 0;
    for (size_t i = 0; i < count; ++i) {
      // Pixels with zero alpha are not part of a glyph and are skipped.
      if (picture->array[i] >> 24 == 0) continue;
      ++covered;
      EXPECT_EQ(picture->array[i] & 0xFFFFFF, 0xFFFFFFu) << "glyphs are white";
    }
    EXPECT_GT(covered, 0u);
  }
  EXPECT_EQ(arrays.size(), pictures.size());
  // The first 256 × 256 pixels of the first two pictures differ, so each picture holds different
  // glyphs.
  EXPECT_NE(std::vector<uint32_t>(pictures[0]->array, pictures[0]->array + 256 * 256),
            std::vector<uint32_t>(pictures[1]->array, pictures[1]->array + 256 * 256));
}

TEST_F(KTrueTextTest, CharacterSetKeepsAtMost2048CodePoints) {
  // U+FEFF, U+FFFD, a tab, 'A' and 2000 ideographs from U+4E00.
  const std::wstring ideographs = L"\uFEFF\uFFFD\tA" + codePointsFrom(0x4E00, 2000);
  const void* texts[] = {ideographs.c_str()};
  // Returns false, as this text takes the set past 2048 code points.
  EXPECT_FALSE(KTrueText::setCharacterSet(1, texts, K_ENCODING_WIDE));

  KTrueText face(kDejaVuSans);
  face.setHeightPix(8);
  EXPECT_EQ(face.getEncoding(), K_ENCODING_WIDE);
  const std::vector<double> replacement = glyphRect(face, 0xFFFD);
  EXPECT_NE(glyphRect(face, 0x4E00 + 1950), replacement);  // 97 + 1951 = 2048
  EXPECT_EQ(glyphRect(face, 0x4E00 + 1951), replacement);
  EXPECT_EQ(glyphRect(face, 0xFF), replacement);

  renderer.clear();
  face.drawParagraph({L"ab ab", 0, 1000, 0, K_ALIGN_LEFT, 0, -1});
  // All five characters of "ab ab", the space included, are drawn when the line is wide enough.
  EXPECT_EQ(glyphBlits().size(), 5u);
}

// The glyph entries follow the set in force when the glyphs are rendered, even when the
// set grew after the face was made.
TEST_F(KTrueTextTest, SetGrownAfterTheFaceIsMadeGetsGlyphs) {
  KTrueText face(kDejaVuSans);
  const std::wstring more = codePointsFrom(0x400, 600);
  const void* texts[] = {more.c_str()};
  // The set grows after the face exists but before setHeightPix renders its glyphs.
  ASSERT_TRUE(KTrueText::setCharacterSet(1, texts, K_ENCODING_WIDE));
  face.setHeightPix(10);
  const std::vector<double> replacement = glyphRect(face, 0xFFFD);
  // The last of the 600 added code points.
  EXPECT_NE(glyphRect(face, 0x400 + 599), replacement);
  EXPECT_NE(glyphRect(face, 0x416), replacement);
}

TEST_F(KTrueTextTest, StopsAtEightPicturesWithAWarning) {
  test::LogCapture log;
  KTrueText face(kDejaVuSans);
  // At 200 pixels the glyph pictures fill up before the whole set has been rendered.
  face.setHeightPix(200);
  EXPECT_TRUE(log.contains(std::string("KTrueText: ") + kDejaVuSans +
                           ": maximum graphics per font reached, some characters will be "
                           "missing, WARNING."));
  // Exactly eight pictures, the limit the warning speaks of.
  EXPECT_EQ(renderer.count("makePictureFromArray"), 8u);
  // The set's last characters got no entry; the first entry stands in for them.
  EXPECT_EQ(glyphRect(face, 'z'), glyphRect(face, ' '));
  // '!', early in the set, keeps its own entry.
  EXPECT_NE(glyphRect(face, '!'), glyphRect(face, ' '));
}

class KTrueTextWithoutRenderer : public test::NoRendererTextTest {};

TEST_F(KTrueTextWithoutRenderer, MeasuresFirstAndDrawsOnceARendererExists) {
  auto face = std::make_unique<KTrueText>(kDejaVuSans);
  face->setHeightPix(14);
  // Measuring works before any renderer exists.
  EXPECT_GT(face->getStringWidth("abc", 0, 1, K_ENCODING_DEFAULT), 0);
  face->drawStringFromLeft("abc", 0, 0, 0, K_ENCODING_DEFAULT);
  EXPECT_EQ(SharedTextBatch, nullptr);
  {
    test::RecordingRenderer renderer;
    face->drawStringFromLeft("abc", 0, 0, 0, K_ENCODING_DEFAULT);
    EXPECT_EQ(renderer.count("blitAlphaRectZoom"), 3u);
    // The pictures are made at the first draw after the renderer appears: one makePictureFromArray
    // for each live graphic.
    EXPECT_EQ(renderer.count("makePictureFromArray"), KGraphic::liveInstances.count);
    // The face and the shared batch are freed before the renderer leaves its scope.
    face.reset();
    delete SharedTextBatch;
    SharedTextBatch = nullptr;
  }
}

TEST_F(KTrueTextWithoutRenderer, ReleasingFreeTypeLeavesLiveFacesSafeToDestroy) {
  auto face = std::make_unique<KTrueText>(kDejaVuSans);
  EXPECT_GT(face->getHeight(), 0);
  ASSERT_NE(FreeTypeLibrary, nullptr);
  // The library is released while a face is still alive.
  releaseFreeTypeLibrary();
  EXPECT_EQ(FreeTypeLibrary, nullptr);
  // The face is destroyed only after the release.
  face.reset();

  KTrueText again(kDejaVuSans);
  // Making a new face brings the library up again.
  EXPECT_NE(FreeTypeLibrary, nullptr);
  EXPECT_GT(again.getHeight(), 0);
}

// Embedded bitmap strikes come in 1, 2, 4 and 8 bits a pixel: each is read by its own
// layout, never past rows x pitch (the buffers here are exactly that long).
TEST(KTrueTextGlyphCopy, EveryPixelModeReadsWithinItsRows) {
  KTrueText library;  // makes the FreeType library
  struct Case {
    const char* what;
    unsigned char mode;
    unsigned short grays;
    int pitch;
    std::vector<unsigned char> bytes;  // two rows of five pixels
    std::vector<unsigned> alphas;      // the first row's
  } cases[] = {
      {"1-bit", FT_PIXEL_MODE_MONO, 2, 1, {0xA8, 0x50}, {255, 0, 255, 0, 255}},
      {"2-bit", FT_PIXEL_MODE_GRAY2, 4, 2, {0x1B, 0xC0, 0, 0}, {0, 85, 170, 255, 255}},
      {"4-bit", FT_PIXEL_MODE_GRAY4, 16, 3, {0x0F, 0xF0, 0x80, 0, 0, 0}, {0, 255, 255, 0, 136}},
      {"8-bit", FT_PIXEL_MODE_GRAY, 256, 5, {0, 64, 128, 192, 255, 1, 2, 3, 4, 5},
       {0, 64, 128, 192, 255}},
  };
  for (Case& c : cases) {
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[c.bytes.size()]);
    std::copy(c.bytes.begin(), c.bytes.end(), buffer.get());
    FT_Bitmap bitmap = {};
    bitmap.rows = 2;
    bitmap.width = 5;
    bitmap.pitch = c.pitch;
    bitmap.buffer = buffer.get();
    bitmap.num_grays = c.grays;
    bitmap.pixel_mode = c.mode;
    std::vector<uint32_t> pixels(8 * 8, 0);
    // Copies the 5 × 2 bitmap into an 8-pixel-wide array with its corner at (1, 6), so row 0 lands
    // from index 49 on.
    copyGlyphBitmap(bitmap, 1, 6, 8, pixels);
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(pixels[6 * 8 + 1 + size_t(x)] >> 24, c.alphas[size_t(x)]) << c.what << " x=" << x;
    // The pixel at (0, 6), just left of the glyph, keeps its 0.
    EXPECT_EQ(pixels[6 * 8], 0u) << c.what << ": left of the glyph";
    EXPECT_EQ(pixels[7 * 8 + 1] & 0xFFFFFFu, 0xFFFFFFu) << c.what << ": white";
  }
}

// Fonts of embedded bitmaps only, one for each depth FreeType hands over: every strike's
// glyph reaches its picture with the levels as alpha (2- and 4-bit strikes were once read a
// byte a pixel, past the end of FreeType's rows).
TEST_F(KTrueTextTest, EmbeddedStrikesOfEveryDepthGiveTheirLevelsAsAlpha) {
  test::TempFolder folder;
  const struct {
    int depth;
    unsigned alphas[4];
  } cases[] = {{1, {0, 0, 0, 255}}, {2, {0, 85, 170, 255}}, {4, {0, 85, 170, 255}},
               {8, {0, 85, 170, 255}}};
  for (const auto& c : cases) {
    const std::string path =
        folder.write("strike" + std::to_string(c.depth) + ".ttf", test::strikeFont(c.depth, 16));
    KTrueText face(path.c_str());
    face.setHeightPix(12);  // sizes are asked at 96 dots an inch: 16 pixels an em
    const std::vector<double> rect = glyphRect(face, 'A');
    ASSERT_EQ(rect.size(), 4u) << c.depth;
    const test::RecordingGraphic* picture = glyphPictures().front();
    // Reads the eighth row of the glyph's rectangle, where each depth is expected to repeat its
    // four levels.
    const size_t lastRow = size_t(rect[1]) + 7;
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(picture->array[lastRow * size_t(picture->width) + size_t(rect[0]) + size_t(x)] >> 24,
                c.alphas[x % 4])
          << c.depth << " bits, x=" << x;
  }
}

TEST_F(KTrueTextTest, GlyphsLargerThanAPictureCanHoldAreSkippedWithALogLine) {
  test::LogCapture log;
  KTrueText face(kDejaVuSans);
  face.setHeightPix(850);
  // At 850 pixels the line is over 1000 pixels high.
  EXPECT_GT(face.getHeight(), 1000);
  // "$" reaches 1028 pixels from top to bottom at this size.
  EXPECT_TRUE(log.contains("glyph of character 36 is 533 x 1028 pixels, skipped"));
  // Only the oversized glyph is skipped.
  EXPECT_GT(face.getStringWidth("!", 0, 1, K_ENCODING_8BIT), 0) << "smaller glyphs stay";
}

}  // namespace
