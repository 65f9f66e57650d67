/*
 * Tests ImageFont, built from a UTF-16 descriptor script written to a temporary file, against a
 * recording renderer: widths with spacing and kerning, baseline placement, point-size scaling,
 * draw-order buckets, the 4096-piece render pool, tags that switch layers, colours, bad data and
 * duplication. font() writes the script and expects the host to report nothing; draw() clears the
 * renderer and draws with a fresh Graphics, collecting each piece's rectangle; quads() reads back
 * the blit calls so tests can check source and destination coordinates. Every case below starts
 * from the one-layer font in kOneLayer.
 */
#include "framework/graphics/ImageFont.h"

#include "framework/graphics/FontData.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Voro::Color;
using Voro::Graphics;
using Voro::ImageFont;
using Voro::Rect;

// One layer over a 64 x 32 image: 'A' 10 wide, 'B' 12 wide, the Cyrillic Zhe 8 wide, the
// spacing 1, the ascent 8 and a kerning pair from 'A' to the Zhe.
const wchar_t kOneLayer[] =
    L"SetDefaultPointSize 12;\n"
    L"CreateLayer Main; LayerSetImage Main 'font.png'; LayerSetAscent Main 8;\n"
    L"LayerSetImageMap Main ('A' 'B' '\u0416') ((0 0 10 16) (10 0 12 16) (22 0 7 16));\n"
    L"LayerSetCharWidths Main ('A' 'B' '\u0416') (10 12 8);\n"
    L"LayerSetSpacing Main 1; LayerSetKerningPairs Main ('A\u0416') (-3);\n";

// A 1024 x 768 recording window is the screen; descriptors and the layer image sit in a
// temporary folder.
class ImageFontTest : public ::testing::Test {
 protected:
  ImageFontTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
    folder.write("font.png", "stub");
    renderer.setPictureSize(folder.file("font.png"), 64, 32);
  }
  ~ImageFontTest() override { Voro::EndActiveRenderTarget(); }

  // The streamed message is only built when the expectation fails, that is when the list is not
  // empty, so front() is never called on an empty list.
  std::unique_ptr<ImageFont> font(const std::wstring& descriptor) {
    const std::string path = folder.write("font.txt", test::utf16LittleEndian(descriptor));
    std::unique_ptr<ImageFont> made(new ImageFont(&host, path));
    EXPECT_TRUE(host.messages.empty()) << Voro::ToNarrow(host.messages.front());
    return made;
  }
  // Draws and returns the pieces' rectangles; width receives the advance.
  std::vector<Rect> draw(ImageFont& f, int x, int y, const std::wstring& text,
                         int* width = nullptr) {
    std::vector<Rect> rects;
    Graphics g;
    renderer.clear();
    f.DrawStringEx(g, x, y, text, Color(255, 255, 255), Rect(), &rects, width);
    return rects;
  }
  // The quads drawn, in order: the smallest x and y of their source and destination
  // corners and the source's size.
  struct Quad {
    float sx, sy, sw, sh, dx, dy;
  };
  // From each blit call, arguments 0 and 1 are the source's top-left, 2 minus 0 its width and 7
  // minus 1 its height; the destination's left and top are the smallest of the four corners in
  // arguments 8 to 15.
  std::vector<Quad> quads() const {
    std::vector<Quad> out;
    for (const auto& call : renderer.callsNamed("blitArbitraryQuad")) {
      const auto& a = call.args;
      out.push_back({float(a[0]), float(a[1]), float(a[2] - a[0]), float(a[7] - a[1]),
                     float(std::min({a[8], a[10], a[12], a[14]})),
                     float(std::min({a[9], a[11], a[13], a[15]}))});
    }
    return out;
  }

  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window;
  test::TempFolder folder;
  test::RecordingFontHost host;
};

// The spacing of 1 comes between characters only: "AB" is 10 + 1 + 12 and "BBB" is three 12s with
// two spacings. A character with no glyph block adds neither width nor spacing.
TEST_F(ImageFontTest, SpacingComesBeforeEveryCharacterButTheFirst) {
  auto f = font(kOneLayer);
  EXPECT_EQ(f->CharWidth(L'A'), 10);
  EXPECT_EQ(f->StringWidth(L"AB"), 10 + 12 + 1);
  EXPECT_EQ(f->StringWidth(L"BBB"), 12 * 3 + 2);
  EXPECT_EQ(f->StringWidth(L"A\u0500"), 10);  // no glyph block, no width
}

// The first argument is the character and the second the one before it, so the Zhe after 'A'
// advances 8 + 1 - 3 = 6, and drawing places it at 100 + 10 + 1 - 3 = 108.
TEST_F(ImageFontTest, KerningAcrossBlocksOfCodesIsReadBack) {
  auto f = font(kOneLayer);
  EXPECT_EQ(f->CharWidthKern(L'\u0416', L'A'), 8 + 1 - 3);
  EXPECT_EQ(f->StringWidth(L"A\u0416"), 10 + 8 + 1 - 3);
  int width = 0;
  std::vector<Rect> rects = draw(*f, 100, 50, L"A\u0416", &width);
  EXPECT_EQ(width, 10 + 1 - 3 + 8);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].x, 100 + 10 + 1 - 3);
}

// 'A' lands at x 100 + char offset 2 + layer offset 1 = 103 and y 50 - ascent 8 + 3 - 1 = 44,
// matching the first quad; 'B' starts after 10 + spacing 1 and takes only the layer offset, giving
// 112.
TEST_F(ImageFontTest, DrawingPutsTheBaselineAtY) {
  auto f = font(std::wstring(kOneLayer) +
                L"LayerSetCharOffsets Main ('A') ((2 3)); LayerSetOffset Main (1 -1);");
  EXPECT_EQ(f->GetAscent(), 8);
  EXPECT_EQ(f->GetHeight(), 16);  // offsets set after the image map do not count
  std::vector<Rect> rects = draw(*f, 100, 50, L"AB");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].x, 100 + 2 + 1);
  EXPECT_EQ(rects[0].y, 50 - 8 + 3 - 1);
  EXPECT_EQ(rects[1].x, 100 + 11 + 1);
  ASSERT_EQ(quads().size(), 2u);
  EXPECT_FLOAT_EQ(quads()[0].dx, 103);
  EXPECT_FLOAT_EQ(quads()[0].dy, 44);
}

// The factor is point size over the layer's 12, and truncation applies to each scaled value: at
// 18, 'A' is 15, 'B' 18, spacing 1.5 becomes 1, the ascent is 12 and the char offset 3. At 6 every
// value halves and the spacing drops to 0.
TEST_F(ImageFontTest, PointSizesScaleMeasuringAndDrawing) {
  struct Case {
    int pointSize;
    int widthA, widthAB, ascent, pieceX, pieceWidth;
  };
  const Case cases[] = {
      {18, 15, 15 + 18 + 1, 12, 100 + 3, 15},  // factor 1.5
      {6, 5, 5 + 6 + 0, 4, 100 + 1, 5},         // factor 0.5 (spacing 0.5 truncates to 0)
  };
  for (const Case& c : cases) {
    auto f = font(std::wstring(kOneLayer) +
                  L"LayerSetPointSize Main 12; LayerSetCharOffsets Main ('A') ((2 0));");
    f->SetPointSize(c.pointSize);
    EXPECT_EQ(f->CharWidth(L'A'), c.widthA) << c.pointSize;
    EXPECT_EQ(f->StringWidth(L"AB"), c.widthAB) << c.pointSize;
    EXPECT_EQ(f->GetAscent(), c.ascent) << c.pointSize;
    int width = 0;
    std::vector<Rect> rects = draw(*f, 100, 50, L"AB", &width);
    EXPECT_EQ(width, c.widthAB) << c.pointSize;
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x, c.pieceX) << c.pointSize;
    EXPECT_EQ(rects[0].y, 50 - c.ascent) << c.pointSize;
    EXPECT_EQ(rects[0].width, c.pieceWidth) << c.pointSize;
    // The pieces come from a picture of the font's own.
    EXPECT_TRUE(f->GetActiveLayers()[0]->ownsImage);
  }
}

// Orders clamp to 0..255, so 300 goes to bucket 255 and -200 to 0. In the table, sx 0 is 'A' and
// sx 10 is 'B'; dy 192 is Main at y 200 minus the ascent 8 and 292 is Shadow with its extra 100.
TEST_F(ImageFontTest, OrderBucketsClampAndKeepTextAndLayerOrder) {
  auto f = font(std::wstring(kOneLayer) +
                L"CreateLayerFrom Shadow Main; LayerSetOffset Shadow (0 100);\n"
                L"LayerSetCharOrders Main ('A' 'B') (300 -200);\n"
                L"LayerSetCharOrders Shadow ('A' 'B') (-200 -200);");
  draw(*f, 0, 200, L"AB");
  // Bucket 0 holds A of Shadow, then B of Main and of Shadow (text order, and the earlier
  // layer first within one character); A of Main comes last from bucket 255.
  std::vector<Quad> drawn = quads();
  ASSERT_EQ(drawn.size(), 4u);
  const std::pair<float, float> expected[] = {{0, 292}, {10, 192}, {10, 292}, {0, 192}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(drawn[i].sx, expected[i].first) << i;
    EXPECT_FLOAT_EQ(drawn[i].dy, expected[i].second) << i;
  }
}

// The Zhe's source is mapped 7 wide, yet the quad takes 8 from the picture; its even height of 16
// is kept.
TEST_F(ImageFontTest, OddPiecesAreDrawnOnePixelWider) {
  auto f = font(kOneLayer);
  draw(*f, 0, 20, L"\u0416");
  ASSERT_EQ(quads().size(), 1u);
  EXPECT_FLOAT_EQ(quads()[0].sw, 8);
  EXPECT_FLOAT_EQ(quads()[0].sh, 16);
}

// Of 5000 characters only 4096 become pieces and blits. The width returned is where a 4097th piece
// would start, so it counts 4096 glyphs of 10 and 4096 spacings of 1.
TEST_F(ImageFontTest, ThePoolDrawsAndMeasuresItsFirst4096PiecesOnly) {
  auto f = font(kOneLayer);
  int width = 0;
  std::vector<Rect> rects = draw(*f, 0, 20, std::wstring(5000, L'A'), &width);
  EXPECT_EQ(rects.size(), 4096u);
  EXPECT_EQ(renderer.count("blitArbitraryQuad"), 4096u);
  EXPECT_EQ(width, 4096 * 11);
}

// Tags match without regard to case: adding "BOLD" after "Bold" is refused, and removing "bOLD"
// removes it. With the tag set, Main is excluded and Bold is the one active layer, so 'A' measures
// 20.
TEST_F(ImageFontTest, TagsSelectLayers) {
  auto f = font(std::wstring(kOneLayer) +
                L"CreateLayerFrom Bold Main; LayerRequireTags Bold ('bold');\n"
                L"LayerSetCharWidths Bold ('A') (20); LayerExcludeTags Main ('Bold');");
  EXPECT_EQ(f->CharWidth(L'A'), 10);
  EXPECT_TRUE(f->AddTag("Bold"));
  EXPECT_FALSE(f->AddTag("BOLD"));
  EXPECT_TRUE(f->HasTag("bold"));
  EXPECT_EQ(f->CharWidth(L'A'), 20);
  ASSERT_EQ(f->GetActiveLayers().size(), 1u);
  EXPECT_TRUE(f->RemoveTag("bOLD"));
  EXPECT_FALSE(f->RemoveTag("bold"));
  EXPECT_EQ(f->CharWidth(L'A'), 10);
}

// The red multiplier halves 255 to 127, which then scales the given 200 to 127 * 200 / 255. Green
// adds 0.2 of 255, which is 51, to 100, and blue's add of 1 on 50 clamps at 255. The layer's draw
// mode 1 beats the Graphics' mode 0.
TEST_F(ImageFontTest, ColoursComeFromTheLayerAndTheGivenColour) {
  auto f = font(std::wstring(kOneLayer) +
                L"LayerSetColorMult Main (0.5 1 1 1); LayerSetColorAdd Main (0 0.2 1 0);\n"
                L"LayerSetDrawMode Main 1;");
  Graphics g;
  g.SetColor(Color(200, 100, 50, 255));
  g.SetDrawMode(0);
  g.SetColorizeImages(false);
  f->DrawStringAt(g, 0, 20, L"A");
  const Voro::ImageFontRenderRecord& record = Voro::ImageFontRenderPool[0];
  EXPECT_EQ(record.color, Color(127 * 200 / 255, 51 + 100, 255, 255));
  EXPECT_EQ(record.drawMode, 1);
  // The Graphics gets its colour, mode and colorize flag back; smoothing stays off.
  EXPECT_EQ(*g.GetColor(), Color(200, 100, 50, 255));
  EXPECT_EQ(g.GetDrawMode(), 0);
  EXPECT_FALSE(g.GetColorizeImages());
  EXPECT_FALSE(g.GetSmoothing());
}

// An unknown command makes the host report one message, and the font then measures 0, sets the out
// width to 0 even from 7 and issues no blits.
TEST_F(ImageFontTest, UnloadedDataMeasuresNothingAndDrawsNothing) {
  const std::string path = folder.write("bad.txt", "CreateLayer A; Bogus;");
  ImageFont f(&host, path);
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(f.StringWidth(L"AB"), 0);
  int width = 7;
  std::vector<Rect> rects = draw(f, 0, 0, L"AB", &width);
  EXPECT_EQ(width, 0);
  EXPECT_TRUE(rects.empty());
  EXPECT_EQ(renderer.count("blitArbitraryQuad"), 0u);
}

// Characters past the font's code table add no width and draw no piece, while the 'A' after one
// still measures 10.
TEST_F(ImageFontTest, CharactersBeyondTheTableMeasureNothing) {
  auto f = font(kOneLayer);
  EXPECT_EQ(f->StringWidth(std::wstring(1, wchar_t(0x1F600)) + L"A"), 10);
  EXPECT_EQ(draw(*f, 0, 20, std::wstring(1, wchar_t(0x10FFFF))).size(), 0u);
}

// The copy outlives the original and keeps its point size of 18, the default of 12, its tag and
// the defines. Define names match without regard to case, the value keeps its quotes as written,
// and an unknown name gives an empty string.
TEST_F(ImageFontTest, CopiesShareTheDataAndKeepTheirState) {
  auto f = font(std::wstring(kOneLayer) + L"LayerSetPointSize Main 12;" +
                L"Define Greeting 'hello';");
  f->SetPointSize(18);
  f->AddTag("x");
  std::unique_ptr<Voro::Font> copy(f->Duplicate());
  f.reset();
  auto& image = static_cast<ImageFont&>(*copy);
  EXPECT_EQ(image.GetPointSize(), 18);
  EXPECT_EQ(image.GetDefaultPointSize(), 12);
  EXPECT_TRUE(image.HasTag("X"));
  EXPECT_EQ(image.CharWidth(L'A'), 15);
  EXPECT_EQ(image.GetDefine("greeting"), L"'hello'");
  EXPECT_EQ(image.GetDefine("absent"), L"");
}

}  // namespace
