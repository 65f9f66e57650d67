/*
 * Tests how Graphics writes text through a recording font: colour codes that split a string into
 * coloured runs, offset and length selection, justification, clip checks, word wrap and word
 * splitting. Each test reads back face->drawn, where the face records every piece it is asked to
 * draw with its text, position, colour, blend, alignment and drawing method. useFace rebuilds the
 * face, font and Graphics together, so a loop of cases starts each one with an empty record, white
 * colour and codes off.
 */
#include "framework/graphics/Graphics.h"

#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::RecordingFace;
using Voro::Color;
using Voro::Graphics;
using Voro::Rect;

constexpr float kAdvance = 10;
constexpr int kFaceHeight = 16;

// Maps a 0..1 channel to 0..255 rounding to nearest, so 0.5 gives 127.5 and lround makes it 128.
int channel255(float value) { return int(std::lround(value * 255)); }

// Rebuilds a Color from the float channels the face recorded, so a drawn run can be compared with
// the Color in an expected table.
Color drawnColor(const RecordingFace::Drawn& d) {
  return Color(channel255(d.red), channel255(d.green), channel255(d.blue), channel255(d.alpha));
}

// Text drawn with a face of 10 pixels per character and 16 pixels high on a 1024 x 768
// screen of the recording renderer.
class GraphicsTextTest : public test::RecordingTextTest {
 protected:
  GraphicsTextTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
    useFace(kAdvance);
  }
  ~GraphicsTextTest() override { Voro::EndActiveRenderTarget(); }

  // The new face is stored before the old font is replaced; the old font owns and destroys the old
  // face, so face only ever points into the current font. A new Graphics also drops any colour,
  // codes flag or clip set by an earlier case.
  void useFace(float advance) {
    face = new RecordingFace(advance, kFaceHeight);
    font = std::make_unique<test::RecordingFont>(face);
    graphics = std::make_unique<Graphics>();
    graphics->SetFont(font.get());
    graphics->SetColor(Color(255, 255, 255));
  }

  std::unique_ptr<KWindow> window;
  RecordingFace* face = nullptr;  // owned by the font
  std::unique_ptr<test::RecordingFont> font;
  std::unique_ptr<Graphics> graphics;
};

// One expected drawn piece: its text, its left x and its colour.
struct Run {
  std::wstring text;
  float x;
  Color color;
};

// text, whether colour codes are on, the runs the face should receive and the width WriteString
// returns.
struct CodeCase {
  const wchar_t* text;
  bool codes;
  std::vector<Run> runs;
  int width;
};

TEST_F(GraphicsTextTest, ColourCodesSplitTheTextIntoRunsInTheirColours) {
  const Color white(255, 255, 255);
  // With codes on, "a^00FF00^b" draws "a" at 5 and "b" at 5 + 10 = 15, returning 20 for two
  // visible characters; with codes off all ten characters are one run 100 wide. "^^" yields one
  // literal caret, an unfinished code is dropped, and "^oldclr^" goes back to white, so " back"
  // starts at 5 + 3 * 10 = 35.
  const CodeCase cases[] = {
      {L"a^00FF00^b", true, {{L"a", 5, white}, {L"b", 15, Color(0, 255, 0)}}, 20},
      {L"a^00FF00^b", false, {{L"a^00FF00^b", 5, white}}, 100},
      {L"a^^b", true, {{L"a^b", 5, white}}, 30},
      {L"ab^12", true, {{L"ab", 5, white}}, 20},
      {L"^x1y2z3^t", true, {{L"t", 5, Color(1, 2, 3)}}, 10},
      {L"^FF0000^red^oldclr^ back",
       true,
       {{L"red", 5, Color(255, 0, 0)}, {L" back", 35, white}},
       80},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    useFace(kAdvance);
    graphics->SetColorCodes(c.codes);
    // Each run is drawn at y 7; the width counts visible characters only, never the code text.
    EXPECT_EQ(graphics->WriteString(c.text, 5, 7, -1, -1, true, 0, -1, -1), c.width);
    ASSERT_EQ(face->drawn.size(), c.runs.size());
    for (size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_EQ(face->drawn[i].text, c.runs[i].text);
      EXPECT_EQ(face->drawn[i].x, c.runs[i].x);
      EXPECT_EQ(face->drawn[i].y, 7);
      EXPECT_EQ(drawnColor(face->drawn[i]), c.runs[i].color);
    }
  }
}

// With the sixth argument false WriteString only measures: three visible characters give 30,
// nothing is drawn and the colour is left alone. Drawing leaves the colour of the last code set,
// but the alpha of 100 stays from the colour set before.
TEST_F(GraphicsTextTest, CodesKeepAlphaAndMeasuringChangesNoColour) {
  graphics->SetColor(Color(10, 20, 30, 100));
  graphics->SetColorCodes(true);
  EXPECT_EQ(graphics->WriteString(L"a^00FF00^bc", 0, 0, -1, -1, false, 0, -1, -1), 30);
  EXPECT_TRUE(face->drawn.empty());
  EXPECT_EQ(*graphics->GetColor(), Color(10, 20, 30, 100));

  graphics->WriteString(L"a^00FF00^bc", 0, 0, -1, -1, true, 0, -1, -1);
  EXPECT_EQ(*graphics->GetColor(), Color(0, 255, 0, 100));
}

// Offset 2 and length 3 select "cde" (30 wide); offset 4 with length 10 runs past the end and is
// cut to "ef" (20 wide).
TEST_F(GraphicsTextTest, OffsetAndLengthSelectPartOfTheText) {
  EXPECT_EQ(graphics->WriteString(L"abcdef", 0, 0, -1, -1, true, 2, 3, -1), 30);
  EXPECT_EQ(graphics->WriteString(L"abcdef", 0, 0, -1, -1, true, 4, 10, -1), 20);
  ASSERT_EQ(face->drawn.size(), 2u);
  EXPECT_EQ(face->drawn[0].text, L"cde");
  EXPECT_EQ(face->drawn[1].text, L"ef");
}

// DrawColoredString reads codes even though the flag is off, then puts the flag back; only the two
// visible characters count, giving 20.
TEST_F(GraphicsTextTest, DrawColoredStringRestoresTheCodesFlagButKeepsTheLastColour) {
  graphics->SetColorCodes(false);
  EXPECT_EQ(graphics->DrawColoredString(L"^0000FF^xy", 0, 0, -1), 20);
  EXPECT_FALSE(graphics->GetColorCodes());
  EXPECT_EQ(*graphics->GetColor(), Color(0, 0, 255));
}

// With a 41-pixel glyph in a 100-pixel field at 100, justification 0 centres it at 100 + (100 -
// 41) / 2 = 129.5, truncated to 129, and justification 1 right-aligns it at 100 + 100 - 41 = 159.
TEST_F(GraphicsTextTest, JustificationPlacesTheTextInItsField) {
  useFace(41);
  graphics->WriteString(L"x", 100, 0, 100, 0, true, 0, -1, -1);
  graphics->WriteString(L"x", 100, 0, 100, 1, true, 0, -1, -1);
  ASSERT_EQ(face->drawn.size(), 2u);
  EXPECT_EQ(face->drawn[0].x, 129);
  EXPECT_EQ(face->drawn[1].x, 159);
}

// The translation of (3, 4) moves each drawn position, so text asked for at 90, 90 lands at 93,
// 94. A box that only partly meets the clip is drawn whole, not cut at the clip edge.
TEST_F(GraphicsTextTest, DrawTextNeedsItsBoxToMeetTheClipAndThenDrawsItWhole) {
  graphics->Translate(3, 4);
  graphics->SetClipRect(100, 100, 50, 50);
  graphics->DrawText(L"far", 500, 500);
  graphics->DrawText(L"left of it", 0, 0);
  EXPECT_TRUE(face->drawn.empty());

  graphics->DrawText(L"partly inside", 90, 90);
  ASSERT_EQ(face->drawn.size(), 1u);
  EXPECT_EQ(face->drawn[0].text, L"partly inside");
  EXPECT_EQ(face->drawn[0].x, 93);
  EXPECT_EQ(face->drawn[0].y, 94);
}

// Draw mode 1 is passed to the face as alpha mode 0 and draw mode 0 as alpha mode 1; the colour,
// alpha of 51 included, goes through unchanged.
TEST_F(GraphicsTextTest, TextTakesTheColourAndTheBlendOfTheDrawMode) {
  graphics->SetColor(Color(255, 0, 0, 51));
  graphics->SetDrawMode(1);
  graphics->DrawText(L"a", 0, 0);
  graphics->SetDrawMode(0);
  graphics->DrawText(L"b", 0, 0);
  ASSERT_EQ(face->drawn.size(), 2u);
  EXPECT_EQ(drawnColor(face->drawn[0]), Color(255, 0, 0, 51));
  EXPECT_EQ(face->drawn[0].alphaMode, 0);
  EXPECT_EQ(face->drawn[1].alphaMode, 1);
}

// The clipped piece goes down the face's multiline path with its right edge at the clip's right of
// 25.
TEST_F(GraphicsTextTest, ClippedTextStopsAtTheClipEdges) {
  graphics->SetClipRect(0, 0, 25, 100);
  graphics->DrawTextClipped(L"abcdef", 10, 20);
  ASSERT_EQ(face->drawn.size(), 1u);
  EXPECT_EQ(face->drawn[0].how, "multiline");
  EXPECT_EQ(face->drawn[0].right, 25);
  EXPECT_EQ(face->drawn[0].bottom, 32);  // the font's ascent of 12 below 20
}

// The face's line spacing of 3 is not used in the answer: one line gives 16 + 12 and the 45-wide
// box, narrower than "one two" at 70, gives two rows of 16 plus 12. Only the call whose last
// argument is true draws, and its right edge is x 10 plus the width 500.
TEST_F(GraphicsTextTest, WordWrappedTextAnswersItsHeightAndRestoresTheLineSpacing) {
  face->setYSpacing(3);
  const int oneLine = graphics->WriteWordWrapped(L"one two", 10, 10, 500, 0, -1, true);
  const int twoLines = graphics->WriteWordWrapped(L"one two", 10, 10, 45, 0, -1, false);
  EXPECT_EQ(oneLine, kFaceHeight + 12);
  EXPECT_EQ(twoLines, 2 * kFaceHeight + 12);
  EXPECT_EQ(face->getYSpacing(), 3);
  ASSERT_EQ(face->drawn.size(), 1u);
  EXPECT_EQ(face->drawn[0].how, "paragraph");
  EXPECT_EQ(face->drawn[0].right, 510);
}

TEST_F(GraphicsTextTest, WordWrappedJustificationMapsToTheParagraphAlignment) {
  // Pairs of word-wrap justification and the paragraph alignment the face receives; any value
  // other than 0 or 1, here 7, maps like -1 to 0.
  const int expected[][2] = {{-1, 0}, {0, 2}, {1, 1}, {7, 0}};
  for (const auto& pair : expected) {
    graphics->WriteWordWrapped(L"x", 0, 0, 100, 0, pair[0], true);
    EXPECT_EQ(face->drawn.back().alignment, pair[1]) << pair[0];
  }
}

// A box starting left of the clip is drawn from the clip's left edge, so x -20 becomes 0 while y
// 50 is kept.
TEST_F(GraphicsTextTest, WordWrappedBoxWhollyOutsideTheClipDrawsNothing) {
  graphics->SetClipRect(0, 0, 100, 100);
  graphics->WriteWordWrapped(L"somewhere else", 300, 300, 200, 0, -1, true);
  EXPECT_TRUE(face->drawn.empty());
  graphics->WriteWordWrapped(L"from the edge", -20, 50, 200, 0, -1, true);
  ASSERT_EQ(face->drawn.size(), 1u);
  EXPECT_EQ(face->drawn[0].x, 0);
  EXPECT_EQ(face->drawn[0].y, 50);
}

// A height of 0 draws the whole text, a height of 1 still draws the first word, and 44 holds two
// rows. A width of 0 returns 0 and draws nothing, leaving three records.
TEST_F(GraphicsTextTest, WordWrappedFitDropsTrailingWordsButNeverTheFirst) {
  const std::wstring text = L"alpha beta gamma delta";
  graphics->WriteWordWrappedFit(Rect(0, 0, 60, 0), text, 0, -1, true);
  graphics->WriteWordWrappedFit(Rect(0, 0, 60, 1), text, 0, -1, true);
  // Two rows of 16 plus the ascent of 12 fit in 44.
  graphics->WriteWordWrappedFit(Rect(0, 0, 60, 44), text, 0, -1, true);
  EXPECT_EQ(graphics->WriteWordWrappedFit(Rect(0, 0, 0, 100), text, 0, -1, true), 0);
  ASSERT_EQ(face->drawn.size(), 3u);
  EXPECT_EQ(face->drawn[0].text, text);
  EXPECT_EQ(face->drawn[1].text, L"alpha");
  EXPECT_EQ(face->drawn[2].text, L"alpha beta");
}

// Without a font each writer returns 0 and the face records nothing.
TEST_F(GraphicsTextTest, NothingIsWrittenWithoutAFont) {
  graphics->SetFont(nullptr);
  EXPECT_EQ(graphics->WriteString(L"abc", 0, 0, -1, -1, true, 0, -1, -1), 0);
  EXPECT_EQ(graphics->WriteWordWrapped(L"abc", 0, 0, 100, -1, -1, true), 0);
  graphics->DrawText(L"abc", 0, 0);
  EXPECT_TRUE(face->drawn.empty());
}

// SplitWords appends to the vector, keeping "kept" in front. Empty delimiters split at any white
// space; given delimiters split only at them and drop empty pieces, so "a,,b;c," yields three
// words and "a b" stays whole.
TEST(SplitWordsTest, SplitsAtWhiteSpaceOrAtTheDelimiters) {
  const struct {
    const wchar_t* text;
    const wchar_t* delimiters;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"  one\ttwo\n three ", L"", {L"one", L"two", L"three"}},
      {L"a,,b;c,", L",;", {L"a", L"b", L"c"}},
      {L"", L",", {}},
      {L"a b", L",", {L"a b"}},
  };
  for (const auto& c : cases) {
    std::vector<std::wstring> words{L"kept"};
    Voro::SplitWords(c.text, words, c.delimiters);
    std::vector<std::wstring> expected{L"kept"};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(words, expected);
  }
}

}  // namespace
