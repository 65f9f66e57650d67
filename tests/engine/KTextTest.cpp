/*
 * Checks how a bitmap text face lays out, measures and draws glyphs from a table of character
 * records, against a renderer that records every call. Each test builds a table with glyph or
 * tableOf and hands it to the fixture's face with useTable. It then draws or measures and reads
 * back the recorded blit arguments through glyphBlits or drawnX. In a recorded blit the first four
 * numbers are the source rectangle on the page, then come the destination x and y, the zoom and
 * the alpha. The last two are minus half the rectangle's width and height in every case shown.
 */
#include "engine/KText.h"

#include "engine/KBatch.h"
#include "tests/support/RecordingText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A record for a glyph 8 x 12 on the page at (x, 0), advancing 10.
KTextCharRecord glyph(uint32_t codePoint, int16_t x, uint32_t page = 0, int32_t offsetX = 0,
                      int32_t offsetY = 0) {
  // The right and bottom are inclusive, so for x 0 the recorded source rectangle runs from (0, 0)
  // to (8, 12).
  return {codePoint, x, 0, int16_t(x + 7), 11, 10, 16, page, offsetX, offsetY};
}

// A table of the given characters, one glyph column each, ended by a zero record.
std::vector<KTextCharRecord> tableOf(const std::u32string& characters) {
  std::vector<KTextCharRecord> table;
  // Each glyph's column is ten times its place in the table, so for U"AB " the space sits at x 20.
  for (char32_t c : characters) table.push_back(glyph(c, int16_t(10 * table.size())));
  // The value-initialised record ends the table, and the face reads records until it.
  table.push_back({});
  return table;
}

class KTextTest : public test::RecordingTextTest {
 protected:
  KTextTest() {
    // Set before each test so that K_ENCODING_DEFAULT below reads the wide literals.
    KText::setDefaultEncoding(K_ENCODING_WIDE);
    picture = createKGraphic();
    secondPage = createKGraphic();
  }
  ~KTextTest() override {
    delete picture;
    delete secondPage;
  }

  // Gives the face a table, kept here, and the first page.
  void useTable(std::vector<KTextCharRecord> records) {
    // The face keeps only the pointer from table.data(), so the vector must stay in the fixture
    // for as long as the face uses it.
    table = std::move(records);
    face.setCharacterTable(table.data());
    face.setPageGraphic(picture, 0);
  }

  // The destination x of every glyph drawn.
  std::vector<double> drawnX() const {
    std::vector<double> xs;
    // Index 4 of a blit's arguments is the destination x.
    for (const auto& blit : glyphBlits()) xs.push_back(blit.args[4]);
    return xs;
  }

  KGraphic* picture;
  KGraphic* secondPage;
  std::vector<KTextCharRecord> table;
  KText face;
};

TEST_F(KTextTest, FirstRecordOfACodePointWins) {
  // Both records are for 'A'; a source x of 0 in the blit shows the record at 50 was never used.
  useTable({glyph('A', 0), glyph('A', 50), {}});
  face.drawStringFromLeft(L"A", 3, 4, 0, K_ENCODING_DEFAULT);
  const auto blits = glyphBlits();
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].args, (std::vector<double>{0, 0, 8, 12, 3, 4, 1, 1, -4, -6}));
}

TEST_F(KTextTest, MissingGlyphNeitherDrawsNorAdvances) {
  useTable(tableOf(U"AB"));
  // "?" has no record, so B lands at 15, one advance of 10 after A at 5, and the width counts only
  // A and B.
  face.drawStringFromLeft(L"A?B", 5, 0, 0, K_ENCODING_DEFAULT);
  EXPECT_EQ(drawnX(), (std::vector<double>{5, 15}));
  EXPECT_FLOAT_EQ(face.getStringWidth(L"A?B", 0, 1, K_ENCODING_DEFAULT), 20);
  EXPECT_FLOAT_EQ(face.getCharWidth('?', 0), 0);
}

TEST_F(KTextTest, WidthsAddKerningPageSpacingAndOffsets) {
  // A is on page 0 with x offset 1 and B on page 1 with x offset 3, so each takes its own page's
  // spacing.
  useTable({glyph('A', 0, 0, 1), glyph('B', 10, 1, 3), {}});
  face.setPageSpacing(0, 0.5f);
  face.setPageSpacing(1, 0.25f);
  // The first character's offset does not count; the second's does.
  EXPECT_FLOAT_EQ(face.getStringWidth(L"AB", 2, 1, K_ENCODING_DEFAULT),
                  10 + 2 + 0.5f + 3 + 10 + 2 + 0.25f);
  EXPECT_FLOAT_EQ(face.getStringWidth(L"AB", 2, 2, K_ENCODING_DEFAULT),
                  2 * (10 + 2 + 0.5f + 3 + 10 + 2 + 0.25f));
  // 12.5 is A's share alone, 10 + 2 kerning + 0.5 spacing; with 0 in the second place nothing is
  // counted.
  EXPECT_FLOAT_EQ(face.getSubstringWidth(L"AB", 1, 2, 1), 12.5f);
  EXPECT_FLOAT_EQ(face.getSubstringWidth(L"AB", 0, 2, 1), 0);
  EXPECT_FLOAT_EQ(face.getCharWidth('B', 2), 10 + 2 + 0.25f + 3);
  EXPECT_FLOAT_EQ(face.getCharOffsetX('B'), 3);
  EXPECT_EQ(face.getHeight(), 16);
}

TEST_F(KTextTest, SpaceAdvanceWidensDrawingButNotMeasuring) {
  useTable(tableOf(U"A B"));
  // Drawn, the space at 10 pushes B to 10 + 10 + 6 = 26; measured, the three advances of 10 give
  // 30 without the 6.
  face.setSpaceAdvance(6);
  face.drawStringFromLeft(L"A B", 0, 0, 0, K_ENCODING_DEFAULT);
  EXPECT_EQ(drawnX(), (std::vector<double>{0, 10, 26}));
  EXPECT_FLOAT_EQ(face.getStringWidth(L"A B", 0, 1, K_ENCODING_DEFAULT), 30);
}

TEST_F(KTextTest, DrawsInEveryEncoding) {
  useTable(tableOf(U"a\u00e9\u20ac"));
  // The same three characters in UTF-8 bytes, UTF-32 and wide text; each run should pick the glyph
  // columns 0, 10 and 20.
  face.drawStringFromLeft("a\xc3\xa9\xe2\x82\xac", 0, 0, 0, K_ENCODING_UTF8);
  face.drawStringFromLeft(U"a\u00e9\u20ac", 0, 0, 0, K_ENCODING_UTF32);
  face.drawStringFromLeft(L"a\u00e9\u20ac", 0, 0, 0, K_ENCODING_DEFAULT);
  const auto blits = glyphBlits();
  ASSERT_EQ(blits.size(), 9u);
  for (size_t i = 0; i < blits.size(); ++i) EXPECT_EQ(blits[i].args[0], 10.0 * (i % 3));
}

TEST_F(KTextTest, RoundsThePenHalfUpFromTheLeftAndDownFromTheRight) {
  useTable(tableOf(U"AB"));
  face.drawStringFromLeft(L"AB", 0, 0, 0.5f, K_ENCODING_DEFAULT);  // pens 0 and 10.5
  face.drawStringFromRight(L"AB", 100, 0, 0.5f);                   // pens 79 and 89.5
  face.drawStringFromRightF(L"AB", 100, 0, 0.5f);
  // The left run draws A then B; the right runs draw B first, at 89.5, which the integer variant
  // rounds down to 89 and the F variant keeps.
  EXPECT_EQ(drawnX(), (std::vector<double>{0, 11, 89, 79, 89.5, 79}));
}

TEST_F(KTextTest, CentresByTheTruncatedWidth) {
  useTable(tableOf(U"AB"));
  face.drawStringCentered(L"AB", 0, 101, 0, 0.25f);  // width 20.5 cut to 20: (101 - 20) / 2
  // The F variant centres by the full 20.5: (101 - 20.5) / 2 = 40.25, then B at 40.25 + 10.25 =
  // 50.5. The integer one gets 40.5, drawn at 40, and B at 50.
  face.drawStringCenteredF(L"AB", 0, 101, 0, 0.25f);
  EXPECT_EQ(drawnX(), (std::vector<double>{40, 50, 40.25, 50.5}));
}

TEST_F(KTextTest, ScaledDrawingZoomsGlyphsAboutTheirCorner) {
  useTable({glyph('A', 0, 0, 0, 2), glyph('B', 10, 0, 4), {}});
  face.drawStringFromLeftF(L"AB", 1, 1, 0, 2, K_ENCODING_DEFAULT);
  const auto blits = glyphBlits();
  ASSERT_EQ(blits.size(), 2u);
  // At zoom 2, A's y offset of 2 moves it to 1 + 4 = 5, and B sits at 1 + 2 × 10 advance + 2 × 4
  // offset = 29; the source rectangles and the last two arguments stay unscaled.
  EXPECT_EQ(blits[0].args, (std::vector<double>{0, 0, 8, 12, 1, 5, 2, 1, -4, -6}));
  EXPECT_EQ(blits[1].args, (std::vector<double>{10, 0, 18, 12, 1 + 20 + 8, 1, 2, 1, -4, -6}));
}

TEST_F(KTextTest, SwitchesTheBatchWhenThePageChanges) {
  useTable({glyph('A', 0, 0), glyph('B', 0, 1), {}});
  face.setPageGraphic(secondPage, 1);
  // Drops the calls made while attaching the second page, so only the drawing's calls are
  // compared.
  renderer.clear();
  face.drawStringFromLeft(L"AAB", 0, 0, 0, K_ENCODING_DEFAULT);
  std::vector<std::string> calls;
  for (const auto& call : renderer.calls()) calls.push_back(call.name);
  // The two A glyphs share one batch; B, on the other page, ends it and opens a new one.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"beginBatch", "blitAlphaRectZoom", "blitAlphaRectZoom",
                                      "endBatch", "beginBatch", "blitAlphaRectZoom", "endBatch"}));
  // After drawing, the shared batch is left on the page used last.
  EXPECT_EQ(static_cast<test::RecordingBatch*>(SharedTextBatch)->picture, secondPage);
}

TEST_F(KTextTest, PageEightChangesNothing) {
  useTable({glyph('A', 0, 8), {}});
  renderer.clear();
  // Attaching or spacing page 8 reaches the renderer not at all.
  face.setPageGraphic(secondPage, 8);
  face.setPageSpacing(8, 5);
  EXPECT_TRUE(renderer.calls().empty());
  face.drawStringFromLeft(L"AA", 0, 0, 0, K_ENCODING_DEFAULT);
  EXPECT_TRUE(glyphBlits().empty());
  // A glyph on page 8 is not drawn, yet it still advances: two advances of 10.
  EXPECT_FLOAT_EQ(face.getStringWidth(L"AA", 0, 1, K_ENCODING_DEFAULT), 20);
}

TEST_F(KTextTest, ColourAndAlphaModeReachEveryPage) {
  table = tableOf(U"A");
  face.setCharacterTable(table.data());
  // Colour and alpha mode are set before any page is attached.
  face.setBlitColor(0.5f, 0.25f, 1, 0.75f);
  face.setAlphaMode(0);
  face.setPageGraphic(picture, 0);  // a page attached later gets them too
  face.setPageGraphic(secondPage, 3);
  // setColor replaces the blit colour on both pages, so both hold 1, 0, 0, 1 afterwards.
  face.setColor(1, 0, 0, 1);
  for (KGraphic* page : {picture, secondPage}) {
    auto* recording = static_cast<test::RecordingGraphic*>(page);
    EXPECT_EQ(std::vector<float>(recording->blitColor, recording->blitColor + 4),
              (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(recording->alphaMode, 0);
  }
  face.setAlpha(0.5f);
  face.drawStringFromLeft(L"A", 0, 0, 0, K_ENCODING_DEFAULT);
  ASSERT_EQ(glyphBlits().size(), 1u);
  // Index 7 of the blit is the alpha given to setAlpha.
  EXPECT_EQ(glyphBlits()[0].args[7], 0.5);
}

// The number is formatted in full whatever its length, and handed over in the face's own
// encoding (here wide text) so that the string operation reads it back.
TEST_F(KTextTest, DrawsEveryDigitOfTheLongestNumbers) {
  useTable(tableOf(U"-0123456789"));
  // The LONG_MIN text gets a glyph for its sign and for each digit, so the blit count equals its
  // std::to_string length.
  face.drawNumberFromLeft(LONG_MIN, 0, 0, 0);
  ASSERT_EQ(glyphBlits().size(), std::to_string(LONG_MIN).size());
  renderer.clear();
  face.drawNumberFromRight(LONG_MAX, 500, 0, 0);
  // "-7" adds two blits to the LONG_MAX ones.
  face.drawNumberCenteredF(-7, 0, 100, 0, 0);
  EXPECT_EQ(glyphBlits().size(), std::to_string(LONG_MAX).size() + 2);
}

TEST_F(KTextTest, FindsCharacterPositionsAndTheEndWithTheSpaceGlyph) {
  useTable(tableOf(U"AB "));
  int left = -1, right = -1;
  EXPECT_TRUE(face.getCharPosition(L"AB", 5, 0, 2, 0.5f, 1, &left, &right, K_ENCODING_DEFAULT));
  EXPECT_EQ(left, 18);  // 17.5 rounded up
  EXPECT_EQ(right, 28);
  EXPECT_TRUE(face.getCharPosition(L"AB", 5, 0, 2, 0, 2, &left, &right, K_ENCODING_DEFAULT));
  EXPECT_EQ(left, 27);
  // Index 3 is past the end of "AB": the call returns false and sets both edges to the starting x,
  // 5.
  EXPECT_FALSE(face.getCharPosition(L"AB", 5, 0, 2, 0, 3, &left, &right, K_ENCODING_DEFAULT));
  EXPECT_EQ(left, 5);
  EXPECT_EQ(right, 5);

  float leftF = -1, rightF = -1;
  // The F variant gives the unrounded edges, 17.5 and 27.5.
  EXPECT_TRUE(face.getCharPositionF(L"AB", 5, 0, 2, 0.5f, 1, &leftF, &rightF, K_ENCODING_DEFAULT));
  EXPECT_FLOAT_EQ(leftF, 17.5f);
  EXPECT_FLOAT_EQ(rightF, 27.5f);
}

TEST_F(KTextTest, HitTestClampsOnlyWhenAsked) {
  useTable(tableOf(U"AB "));
  struct Case {
    int soughtX;
    bool clamp;
    int index;
  };
  // "AB" drawn from 10: A spans 10-20, B 20-30, the end 30-40.
  const Case cases[] = {
      {5, true, 0},   {5, false, -1}, {10, false, 0},  {25, false, 1},
      {35, false, 2}, {45, true, 2},  {45, false, -1},
  };
  // Each case is checked through both the integer and the float hit test, which must give the same
  // index.
  for (const Case& c : cases) {
    EXPECT_EQ(face.getCharIndexAt(L"AB", 10, 0, 0, 0, c.soughtX, c.clamp, K_ENCODING_DEFAULT),
              c.index)
        << c.soughtX << (c.clamp ? " clamped" : "");
    EXPECT_EQ(
        face.getCharIndexAtF(L"AB", 10, 0, 0, 0, float(c.soughtX), c.clamp, K_ENCODING_DEFAULT),
        c.index);
  }
}

struct HighlightLog {
  std::vector<std::vector<float>> calls;  // phase, left, top, right, bottom
  // Static so that it can be passed as the plain callback; the user pointer carries the log back
  // in.
  static void record(KTextFace*, void* user, int phase, float left, float top, float right,
                     float bottom) {
    static_cast<HighlightLog*>(user)->calls.push_back({float(phase), left, top, right, bottom});
  }
};

TEST_F(KTextTest, MultilineReportsTheHighlightedBoxAroundItsGlyph) {
  useTable(tableOf(U"AB "));
  HighlightLog log;
  renderer.clear();
  // The pen starts 4 right and 3 down from the box corner at (0, 10), and index 1 is highlighted.
  face.drawMultiline(L"AB", 0, 10, 100, 50, 4, 3, 0, 1, HighlightLog::record, &log,
                     K_ENCODING_DEFAULT);
  const std::vector<float> box = {14, 13, 22, 29};  // B at 14, 8 wide; 16 high from 13
  ASSERT_EQ(log.calls.size(), 3u);
  for (int phase = 0; phase < 3; ++phase) {
    // Phases 0, 1 and 2 arrive in order, each with the same box.
    EXPECT_EQ(log.calls[phase][0], phase);
    EXPECT_EQ(std::vector<float>(log.calls[phase].begin() + 1, log.calls[phase].end()), box);
  }
  // The batch is ended before each call, so the callback may draw.
  std::vector<std::string> calls;
  for (const auto& call : renderer.calls()) calls.push_back(call.name);
  // A and B are each blitted in a batch of their own.
  EXPECT_EQ(calls, (std::vector<std::string>{"beginBatch", "blitAlphaRectZoom", "endBatch",
                                             "beginBatch", "blitAlphaRectZoom", "endBatch"}));
}

TEST_F(KTextTest, MultilineHighlightAtTheLengthIsThePlaceAfterTheText) {
  useTable(tableOf(U"AB "));
  HighlightLog log;
  // Highlighting index 2, the length of "AB", reports the box where the space glyph would stand: x
  // 20 to 28 and y 0 to 16.
  face.drawMultiline(L"AB", 0, 0, 100, 50, 0, 0, 0, 2, HighlightLog::record, &log,
                     K_ENCODING_DEFAULT);
  ASSERT_EQ(log.calls.size(), 3u);
  EXPECT_EQ(log.calls[0], (std::vector<float>{0, 20, 0, 28, 16}));
  EXPECT_EQ(glyphBlits().size(), 2u);  // the end itself is not drawn
}

TEST_F(KTextTest, MultilineClipsGlyphsToTheBox) {
  useTable(tableOf(U"ABCD"));
  // Glyphs at 0, 10, 20, 30 (8 wide, 12 high from y 6); the box runs from (13, 10) to (24, 40).
  face.drawMultiline(L"ABCD", 13, 10, 24, 40, -13, -4, 0, -1, nullptr, nullptr, K_ENCODING_DEFAULT);
  const auto blits = glyphBlits();
  // B at 10 to 18 is cut to 13 to 18 and C at 20 to 28 to 20 to 24. The rows above y 10 are cut
  // away, so the source starts at y 4. A and D lie wholly outside and are not drawn.
  ASSERT_EQ(blits.size(), 2u);
  // Width 5 and height 8 after clipping give the last two arguments, -2.5 and -4.
  EXPECT_EQ(blits[0].args, (std::vector<double>{13, 4, 18, 12, 13, 10, 1, 1, -2.5, -4}));
  EXPECT_EQ(blits[1].args, (std::vector<double>{20, 4, 24, 12, 20, 10, 1, 1, -2, -4}));
}

TEST_F(KTextTest, WithoutATableNothingIsDrawnOrMeasured) {
  face.setPageGraphic(picture, 0);
  face.drawStringFromLeft(L"AB", 0, 0, 0, K_ENCODING_DEFAULT);
  face.drawParagraph({L"AB", 0, 100, 0, K_ALIGN_LEFT, 0, -1});
  EXPECT_TRUE(glyphBlits().empty());
  EXPECT_EQ(face.getHeight(), 0);
  EXPECT_FLOAT_EQ(face.getStringWidth(L"AB", 0, 1, K_ENCODING_DEFAULT), 0);
  EXPECT_EQ(face.measureParagraphHeight({L"AB", 0, 100, 0, K_ALIGN_LEFT, 0, -1}), 0);
  EXPECT_EQ(face.getParagraphCharIndexAt({L"AB", 0, 0, 100, 100, 0, 0, 0, 0, 1, 1, -1}), -1);
  EXPECT_FALSE(face.hasCharacter('A'));
}

TEST_F(KTextTest, ParagraphsDrawThroughTheRowOperations) {
  useTable(tableOf(U"ab "));
  face.setYSpacing(4);
  face.drawParagraph({L"ab ab", 10, 35, 7, K_ALIGN_LEFT, 0, -1});
  const auto blits = glyphBlits();
  // Four blits for five characters: the space at the line break is not drawn.
  ASSERT_EQ(blits.size(), 4u);
  EXPECT_EQ(blits[2].args[4], 10);
  // The second line starts back at x 10, one line height of 16 plus the y spacing of 4 below 7.
  EXPECT_EQ(blits[2].args[5], 7 + 16 + 4);
}

// Before any renderer exists the factories make nothing: a face can still be set up and
// used, drawing nothing, and draws once a renderer is there.
class KTextWithoutRenderer : public test::NoRendererTextTest {};

TEST_F(KTextWithoutRenderer, SetsUpAndDrawsNothingUntilARendererExists) {
  auto table = tableOf(U"A");
  KText face;
  face.setCharacterTable(table.data());
  face.setPageGraphic(nullptr, 0);
  face.drawStringFromLeft("A", 0, 0, 0, K_ENCODING_8BIT);
  EXPECT_EQ(SharedTextBatch, nullptr);

  // Once a renderer exists, attaching a real page lets the same face draw.
  test::RecordingRenderer renderer;
  KGraphic* picture = createKGraphic();
  face.setPageGraphic(picture, 0);
  face.drawStringFromLeft("A", 0, 0, 0, K_ENCODING_8BIT);
  EXPECT_EQ(renderer.count("blitAlphaRectZoom"), 1u);
  delete picture;
  // The shared batch made by the draw is deleted and cleared by hand, so the next test starts
  // without one.
  delete SharedTextBatch;
  SharedTextBatch = nullptr;
}

}  // namespace
