/*
 * Builds a bitmap font from a TrueType file with the generator and checks the result end to end.
 * The fixture fills in the font file and a temporary output folder, runs the generator and, on
 * success, records the atlas's size with the recording renderer. Tests then load the written
 * descriptor as an ImageFont through a recording host whose messages must stay empty. They compare
 * widths against a separate FreeType layout, inspect the decoded atlas pixels, read back layer
 * colours and offsets, and feed in bad input. The window opens before any test body runs, and the
 * active render target ends before the members are torn down.
 */
#include "tools/fontgen/FontGenerator.h"

#include "engine/KPixelBuffer.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using fontgen::FontGenOptions;
using fontgen::FontGenResult;
using fontgen::GenerateImageFont;

// Every test that goes through generate() reads this font, and freeTypeWidth measures the same
// file, so both sides lay out the same outlines.
const char kLiberationSans[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
// Mixes capitals, lowercase, two spaces, punctuation and characters written as escapes outside
// ASCII, and starts with an A V pair so kerning changes the total.
const wchar_t kKnownText[] = L"AVATAR Tavorund, \u00C9t\u00E9!";

// The advance of the text as FreeType lays it out at the size: hinted advances in whole
// pixels plus the kerning of each pair.
int freeTypeWidth(const char* fontFile, int pixelSize, const std::wstring& text) {
  FT_Library library;
  FT_Face face;
  // Returns -1 on any setup failure; the caller asserts the width is positive, so a missing font
  // fails the test instead of comparing against zero.
  if (FT_Init_FreeType(&library) != 0) return -1;
  // The comma expression frees the library before yielding -1, so the early return does not leave
  // it open.
  if (FT_New_Face(library, fontFile, 0, &face) != 0) return FT_Done_FreeType(library), -1;
  // A zero width tells FreeType to use the height for both, so the em is pixelSize pixels square.
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
  int width = 0;
  FT_UInt previous = 0;
  for (wchar_t c : text) {
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
    // Advances are 26.6 fixed point; adding 32 before shifting by 6 rounds to the nearest pixel,
    // e.g. 740 becomes (740 + 32) >> 6 = 12.
    width += int((face->glyph->advance.x + 32) >> 6);
    // Kerning lies between a pair, so the first character adds none; previous holds a glyph index,
    // not a character.
    if (previous != 0) {
      FT_Vector kerning;
      FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
      // Kerning is also in 64ths and rounds to the nearest pixel: -70 / 64.0 rounds to -1.
      width += int(std::lround(kerning.x / 64.0));
    }
    previous = index;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return width;
}

class FontGeneratorTest : public ::testing::Test {
 protected:
  FontGeneratorTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
  }
  // The destructor body runs before the members are destroyed, so the render target ends while the
  // window still exists.
  ~FontGeneratorTest() override { Voro::EndActiveRenderTarget(); }

  // Takes the options by value; fontFile and outputFolder are always overwritten on this copy, so
  // tests set only size, name and characters.
  FontGenResult generate(FontGenOptions options) {
    options.fontFile = kLiberationSans;
    options.outputFolder = folder.file("fonts");
    FontGenResult result = GenerateImageFont(options);
    if (result.ok)
      renderer.setPictureSize(result.atlasPath, result.atlasWidth, result.atlasHeight);
    return result;
  }

  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window;
  test::TempFolder folder;
  test::RecordingFontHost host;
};

TEST_F(FontGeneratorTest, TheGeneratedFontLoadsAndDrawsAKnownStringAtItsWidth) {
  FontGenOptions options;
  options.pixelSize = 20;
  options.name = "menu";
  const FontGenResult result = generate(options);
  ASSERT_TRUE(result.ok) << result.error;
  // Pins the glyph count that the default character set yields when only the size and name are
  // given.
  EXPECT_EQ(result.glyphCount, 95 + 96);
  EXPECT_GT(result.kerningPairCount, 0);

  Voro::ImageFont font(&host, result.descriptorPath);
  // gtest streams the message only when the check fails, so front() is read only when messages is
  // non-empty.
  EXPECT_TRUE(host.messages.empty()) << Voro::ToNarrow(host.messages.front());
  // The point size is the default one, so the font uses the atlas itself.
  EXPECT_EQ(font.GetPointSize(), 20);
  ASSERT_EQ(font.GetActiveLayers().size(), 1u);
  EXPECT_FALSE(font.GetActiveLayers()[0]->ownsImage);
  EXPECT_GT(font.GetAscent(), 0);
  EXPECT_GT(font.GetLineSpacing(), font.GetAscent());

  const int expected = freeTypeWidth(kLiberationSans, 20, kKnownText);
  ASSERT_GT(expected, 0);
  EXPECT_EQ(font.StringWidth(kKnownText), expected);
  // Kerning pulls A and V together, so the pair is narrower than the two characters' widths added.
  EXPECT_LT(font.StringWidth(L"AV"), font.CharWidth(L'A') + font.CharWidth(L'V'));

  Voro::Graphics g;
  std::vector<Voro::Rect> pieces;
  int width = 0;
  // DrawStringEx fills pieces with one rectangle per character and width with the total advance.
  font.DrawStringEx(g, 10, 40, kKnownText, Voro::Color(255, 255, 255), Voro::Rect(), &pieces,
                    &width);
  EXPECT_EQ(width, expected);
  // Every character has a piece; the spaces' pieces are empty and draw nothing.
  EXPECT_EQ(pieces.size(), std::wstring(kKnownText).size());
  // The two spaces are the only pieces without a quad, hence two fewer blits than pieces.
  EXPECT_EQ(renderer.count("blitArbitraryQuad"), pieces.size() - 2);
  // Capitals stand on the baseline.
  EXPECT_NEAR(pieces[0].y + pieces[0].height, 40, 1);
}

TEST_F(FontGeneratorTest, TheAtlasHoldsWhiteGlyphsOnTransparency) {
  FontGenOptions options;
  options.pixelSize = 16;
  options.name = "atlas";
  // A single character keeps the atlas small and makes glyphCount exactly 1.
  options.characters = L"#";
  const FontGenResult result = generate(options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.glyphCount, 1);
  const std::string png = folder.read("fonts/atlas.png");
  KPixelBuffer decoded;
  ASSERT_TRUE(decoded.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(png.data()),
                             long(png.size())));
  EXPECT_EQ(decoded.width, result.atlasWidth);
  int inked = 0;
  for (int i = 0; i < decoded.width * decoded.height; ++i) {
    const uint32_t pixel = decoded.getPixels()[i];
    // The top byte of each 32-bit pixel is read as alpha; the lower three bytes must be all ones,
    // white, even where alpha is zero.
    const unsigned alpha = pixel >> 24;
    if (alpha != 0) ++inked;
    EXPECT_EQ(pixel & 0xFFFFFFu, 0xFFFFFFu);
  }
  // More than ten inked pixels shows the glyph was rasterised, so an empty atlas cannot pass the
  // colour check alone.
  EXPECT_GT(inked, 10);
}

TEST_F(FontGeneratorTest, QuotesBackslashesAndTheShadowLayerLoadWithoutMessages) {
  test::LogCapture log;
  FontGenOptions options;
  options.pixelSize = 24;
  options.name = "shadowed";
  // Quote, double quote, backslash, semicolon, hash, brackets and comma could clash with the
  // descriptor's syntax; the letters give ordinary glyphs.
  options.characters = L"'\"\\;#(),AVTo";
  options.shadow = true;
  // 0x102030 splits into 16, 32 and 48, and 0xFF8000 into 255, 128 and 0, as the layer colours
  // below expect.
  options.shadowColor = 0x102030;
  options.shadowOffsetX = 2;
  options.color = 0xFF8000;
  const FontGenResult result = generate(options);
  ASSERT_TRUE(result.ok) << result.error;
  Voro::ImageFont font(&host, result.descriptorPath);
  EXPECT_TRUE(host.messages.empty()) << Voro::ToNarrow(host.messages.front());
  ASSERT_EQ(font.GetActiveLayers().size(), 2u);
  const Voro::FontLayer& main = *font.GetActiveLayers()[0]->baseLayer;
  const Voro::FontLayer& shadow = *font.GetActiveLayers()[1]->baseLayer;
  // Every channel read as written, a full one too, and without a warning.
  EXPECT_EQ(main.colorMult, Voro::Color(255, 128, 0, 255));
  EXPECT_EQ(shadow.colorMult, Voro::Color(16, 32, 48, 255));
  EXPECT_FALSE(log.contains("LayerSetColorMult")) << log.messages().front();
  EXPECT_EQ(shadow.offsetX, 2);
  EXPECT_EQ(shadow.baseOrder, -1);
  // A positive width shows each syntax character survived the descriptor round trip; char(c)
  // narrows it for the failure message.
  for (wchar_t c : std::wstring(L"'\"\\;#(),"))
    EXPECT_GT(font.CharWidth(c), 0) << char(c);
}

TEST_F(FontGeneratorTest, BadInputIsRefusedWithAReason) {
  FontGenOptions options;
  options.name = "x";
  // generate() is bypassed here because it would overwrite fontFile with the real font.
  options.fontFile = folder.file("missing.ttf");
  options.outputFolder = folder.path();
  FontGenResult result = GenerateImageFont(options);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("missing.ttf"), std::string::npos);
  // A file that exists but holds no font must fail too.
  options.fontFile = folder.write("fake.ttf", "not a font");
  EXPECT_FALSE(GenerateImageFont(options).ok);
  options.fontFile = kLiberationSans;
  // A name that climbs out of the output folder is refused even with a valid font.
  options.name = "../escape";
  EXPECT_FALSE(GenerateImageFont(options).ok);
}

}  // namespace
