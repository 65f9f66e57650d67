/*
 * Tests paragraph layout on KTextFace through FixedFace, a face whose glyphs are all 10 pixels
 * wide and 20 high and which records each row handed to its draw methods instead of drawing it.
 * Wide text is split into rows at spaces, line feeds or between ideographs, aligned or justified,
 * and passed on as UTF-32. Measuring, range drawing, position lookup and hit testing follow the
 * same row breaks, so one layout decides what each returns. The last tests push degenerate boxes
 * and non-finite or huge numbers through all six operations and check the integer conversions
 * clampToInt and roundTextCoordinate.
 */
#include "engine/KTextFace.h"
#include "engine/KTextLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every character 10 pixels wide, rows 20 high; the rows the layout draws are recorded
// instead of drawn.
class FixedFace : public KTextFace {
 public:
  // x and y are where the row was placed, spacing is the kerning passed in, and spaceAdvance is
  // the face's space advance at the time of the call; dx, dy and highlight are set only by
  // drawMultiline.
  struct DrawnRow {
    std::u32string text;
    int x, y;
    float spacing;
    float spaceAdvance;
    int dx = 0, dy = 0, highlight = -1;
  };
  std::vector<DrawnRow> rows;

  // lineSpacing becomes the gap added between rows; penOffset is copied into every glyph so tests
  // can shift glyphs against the pen.
  explicit FixedFace(float lineSpacing = 0, float penOffset = 0) : penOffset_(penOffset) {
    setYSpacing(lineSpacing);
  }

  KTextEncoding getEncoding() override { return K_ENCODING_WIDE; }
  int getHeight() override { return 20; }
  // spaceAdvance_ belongs to KTextFace; reading it shows the extra space width set by
  // justification and whether it was reset afterwards.
  float spaceAdvance() const { return spaceAdvance_; }

  void drawStringFromLeft(const void* text, int x, int y, float kerning,
                          KTextEncoding encoding) override {
    EXPECT_EQ(encoding, K_ENCODING_UTF32);
    // The row is copied into a u32string here, so the recorded text does not depend on the buffer
    // passed in.
    rows.push_back({static_cast<const char32_t*>(text), x, y, kerning, spaceAdvance_});
  }
  void drawMultiline(const void* text, int left, int top, int right, int bottom, int dx, int dy,
                     float kerning, int highlight, KTextGlyphCallback, void*,
                     KTextEncoding encoding) override {
    EXPECT_EQ(encoding, K_ENCODING_UTF32);
    // The stored x and y include the offsets dx and dy, which are also kept separately.
    rows.push_back({static_cast<const char32_t*>(text), left + dx, top + dy, kerning, spaceAdvance_,
                    dx, dy, highlight});
  }

 protected:
  bool prepareGlyphs() override { return true; }
  // Every code point gets the same metrics, a 10-pixel advance with ink 8 across and 20 down, so a
  // row of n characters measures 10n.
  bool findGlyph(uint32_t codePoint, KTextGlyph* glyph) override {
    glyph->advance = 10;
    glyph->right = 8;
    glyph->bottom = 20;
    glyph->penOffset = penOffset_;
    return true;
  }
  KGraphic* getPage(int) override { return nullptr; }

 private:
  float penOffset_;
};

// KTextParagraph takes right before top, unlike the range, query and hit structs below, which take
// left, top, right, bottom.
KTextParagraph paragraph(const wchar_t* text, int left, int right, int top,
                         int alignment = K_ALIGN_LEFT, float spacing = 0) {
  return {text, left, right, top, alignment, spacing, -1};
}

std::vector<std::u32string> rowTexts(const FixedFace& face) {
  std::vector<std::u32string> texts;
  for (const auto& row : face.rows) texts.push_back(row.text);
  return texts;
}

TEST(KTextLayout, LineFeedStartsARowOneLineLower) {
  FixedFace face(3);
  face.drawParagraph(paragraph(L"ab\ncd", 0, 100, 5));
  ASSERT_EQ(face.rows.size(), 2u);
  EXPECT_EQ(face.rows[0].text, U"ab");
  EXPECT_EQ(face.rows[0].y, 5);
  EXPECT_EQ(face.rows[1].text, U"cd");
  EXPECT_EQ(face.rows[1].y, 5 + 20 + 3);
  EXPECT_EQ(face.measureParagraphHeight(paragraph(L"ab\ncd", 0, 100, 5)), 20 + 3 + 20);
  // The height is 20 per row plus one 3-pixel gap between each pair of rows; the empty line
  // between the two line feeds still counts as a row.
  EXPECT_EQ(face.measureParagraphHeight(paragraph(L"ab\n\ncd", 0, 100, 5)), 3 * 20 + 2 * 3);
}

TEST(KTextLayout, WrapsAtSpacesAndDropsThemAtRowEnds) {
  struct Case {
    const wchar_t* text;
    int width;
    std::vector<std::u32string> rows;
  };
  // At 75, "aaa bbb" (70) fits but a third word does not; runs of spaces vanish at a break; a word
  // wider than the box gets a row of its own without being split; tab and control characters are
  // dropped while the space is kept.
  const Case cases[] = {
      {L"aaa bbb ccc", 75, {U"aaa bbb", U"ccc"}},
      {L"aaa   bbb", 40, {U"aaa", U"bbb"}},
      {L"a verylongword b", 50, {U"a", U"verylongword", U"b"}},
      {L"unbreakable", 30, {U"unbreakable"}},
      {L"tab\tand\x01 control", 200, {U"taband control"}},
  };
  for (const Case& c : cases) {
    FixedFace face;
    face.drawParagraph(paragraph(c.text, 0, c.width, 0));
    EXPECT_EQ(rowTexts(face), c.rows) << "width " << c.width;
  }
}

TEST(KTextLayout, IdeographsBreakAnywhere) {
  FixedFace face;
  face.drawParagraph(paragraph(L"\u4e00\u4e8c\u4e09\u56db\u4e94", 0, 30, 0));
  // At 30 pixels three ideographs fit per row, and the break falls between them without any space.
  EXPECT_EQ(rowTexts(face), (std::vector<std::u32string>{U"\u4e00\u4e8c\u4e09", U"\u56db\u4e94"}));
}

TEST(KTextLayout, JustifiedRowsStretchButTheLastRowStaysLeftAligned) {
  FixedFace face;
  face.drawParagraph(paragraph(L"aa bb cc dd", 10, 80, 0, K_ALIGN_JUSTIFY));
  // "aa bb cc" would need 80 pixels in the 70-wide box, so two rows result; the last row keeps
  // plain spacing, starts at the left edge, and the space advance is 0 again after drawing.
  ASSERT_EQ(face.rows.size(), 2u);
  EXPECT_EQ(face.rows[0].text, U"aa bb");
  EXPECT_FLOAT_EQ(face.rows[0].spaceAdvance, 20);  // one space takes 70 - 50
  EXPECT_EQ(face.rows[1].text, U"cc dd");
  EXPECT_FLOAT_EQ(face.rows[1].spaceAdvance, 0);
  EXPECT_EQ(face.rows[1].x, 10);
  EXPECT_FLOAT_EQ(face.spaceAdvance(), 0);
}

TEST(KTextLayout, CharacterJustificationSpreadsTheRowBetweenCharacters) {
  FixedFace face;
  // Five characters fill 50 of the 55 pixels, and the 5 left over are shared among the 4 gaps,
  // 1.25 each; the last row gets none.
  face.drawParagraph(paragraph(L"abcdefgh", 0, 55, 0, K_ALIGN_JUSTIFY_CHARS));
  ASSERT_EQ(face.rows.size(), 2u);
  EXPECT_EQ(face.rows[0].text, U"abcde");
  EXPECT_FLOAT_EQ(face.rows[0].spacing, 5.0f / 4);
  EXPECT_EQ(face.rows[1].text, U"fgh");
  EXPECT_FLOAT_EQ(face.rows[1].spacing, 0);
}

TEST(KTextLayout, KeepsSpacesAtRowEndsWhenAskedTo) {
  FixedFace face;
  // Spaces at row ends are kept here: each row holds two characters (20 of 25 pixels), so the
  // space opens the second row ahead of 'c'.
  face.drawParagraph(paragraph(L"ab cd", 0, 25, 0, K_ALIGN_JUSTIFY_CHARS_SPACED));
  EXPECT_EQ(rowTexts(face), (std::vector<std::u32string>{U"ab", U" c", U"d"}));
}

TEST(KTextLayout, RightAndCentredRowsRoundHalfUp) {
  struct Case {
    int alignment;
    float spacing;
    int x;
  };
  // "ab" is 20 wide, or 20.5 with 0.25 spacing; the box runs from 0 to 105.
  const Case cases[] = {
      {K_ALIGN_RIGHT, 0, 85},      {K_ALIGN_RIGHT, 0.25f, 85},  // 84.5
      {K_ALIGN_CENTER, 0, 43},                                  // 42.5
      {K_ALIGN_CENTER, 0.25f, 42},                              // 42.25
      {K_ALIGN_LEFT, 0.25f, 0},
  };
  // Right alignment with spacing starts the row at 105 - 20.5 = 84.5, which becomes 85; centring
  // gives (105 - 20.5) / 2 = 42.25, which becomes 42.
  for (const Case& c : cases) {
    FixedFace face;
    face.drawParagraph(paragraph(L"ab", 0, 105, 0, c.alignment, c.spacing));
    ASSERT_EQ(face.rows.size(), 1u);
    EXPECT_EQ(face.rows[0].x, c.x) << "alignment " << c.alignment << ", spacing " << c.spacing;
  }
}

TEST(KTextLayout, MeasuresTheWidestRow) {
  FixedFace face;
  // The width is that of the longest row, "abc" at 30, whatever the alignment; measuring draws
  // nothing, as the empty row list shows.
  EXPECT_EQ(face.measureParagraphWidth(paragraph(L"a\nabc\nab", 0, 100, 0)), 30);
  EXPECT_EQ(face.measureParagraphWidth(paragraph(L"a\nabc\nab", 0, 100, 0, K_ALIGN_CENTER)), 30);
  EXPECT_TRUE(face.rows.empty());
}

TEST(KTextLayout, RangeDrawsOnlyRowsInsideTheBoxWithTheHighlightInRowTerms) {
  FixedFace face;
  KTextParagraphRange range{
      L"ab\ncd\nef\ngh\nij", 10, 100, 200, 140, K_ALIGN_LEFT, 4, -25, 0, 4, nullptr, nullptr, -1};
  face.drawParagraphRange(range);
  // Rows start at 75, 95, 115, 135 and 155: the first and the last miss the box.
  EXPECT_EQ(rowTexts(face), (std::vector<std::u32string>{U"cd", U"ef", U"gh"}));
  ASSERT_EQ(face.rows.size(), 3u);
  // Each drawn row carries its own dy, its start relative to the box top (95 - 100 = -5), and a
  // highlight counted from the row's first character: 4 - 3 = 1.
  EXPECT_EQ(face.rows[0].dx, 4);
  EXPECT_EQ(face.rows[0].dy, -5);
  EXPECT_EQ(face.rows[0].highlight, 1);  // character 4 is the "d"
  EXPECT_EQ(face.rows[1].highlight, -1);
}

TEST(KTextLayout, TheEndOfALineBelongsToItsLastRow) {
  FixedFace face;
  KTextParagraphRange range{L"ab\ncd", 0, 0,       100,     100, K_ALIGN_LEFT, 0, 0,
                            0,         2, nullptr, nullptr, -1};
  face.drawParagraphRange(range);
  ASSERT_EQ(face.rows.size(), 2u);
  // Character 2 is the line feed after "ab", so it is shown as position 2 at the end of the first
  // row, and the second row highlights nothing.
  EXPECT_EQ(face.rows[0].highlight, 2);
  EXPECT_EQ(face.rows[1].highlight, -1);
}

TEST(KTextLayout, FindsACharactersBoxRelativeToTheBox) {
  FixedFace face(3);
  int left = -1, top = -1, right = -1, bottom = -1;
  KTextParagraphQuery query{L"ab\ncd", 10, 5,     100,  100,    K_ALIGN_RIGHT, 0, 0,
                            0,         4,  &left, &top, &right, &bottom,       -1};
  ASSERT_TRUE(face.findParagraphPosition(query));
  EXPECT_EQ(left, 80);  // the row stands at 80 within the 90-wide box
  EXPECT_EQ(right, 90);
  // The second row begins one row and one 3-pixel gap below the box top, 20 + 3 = 23, and ends 20
  // further down.
  EXPECT_EQ(top, 23);
  EXPECT_EQ(bottom, 43);

  // Index 9 lies beyond the five characters of the text, so the lookup fails.
  query.charIndex = 9;
  EXPECT_FALSE(face.findParagraphPosition(query));
}

TEST(KTextLayout, HitTestsRowsByLineAndCharacterBySpan) {
  FixedFace face(3);
  struct Case {
    int x, y, index;
  };
  // The line spacing belongs to the row above; the place after a row is hit too.
  const Case cases[] = {
      {5, 0, 0},   {15, 19, 1}, {15, 22, 1},  {5, 23, 3},
      {15, 30, 4}, {25, 30, 5}, {35, 30, -1}, {5, 60, -1},
  };
  // (15, 22) lies in the gap below row one and still hits 'b'; (25, 30) is just after "cd" and
  // gives 5, the place after the row; (35, 30) is further right and y 60 is below both rows, so
  // both give -1.
  for (const Case& c : cases) {
    KTextParagraphHit hit{L"ab\ncd", 0, 0, 100, 100, K_ALIGN_LEFT, 0, 0, 0, c.x, c.y, -1};
    EXPECT_EQ(face.getParagraphCharIndexAt(hit), c.index) << c.x << "," << c.y;
  }
}

// Runs all six paragraph operations; each must return.
void runEveryParagraphOperation(FixedFace& face, const wchar_t* text, int left, int right,
                                int alignment, float spacing, float lineHeight) {
  const int top = 0, bottom = 100;
  face.drawParagraph({text, left, right, top, alignment, spacing, lineHeight});
  face.measureParagraphWidth({text, left, right, top, alignment, spacing, lineHeight});
  face.measureParagraphHeight({text, left, right, top, alignment, spacing, lineHeight});
  // Range, query and hit structs order the box as left, top, right, bottom, followed by dx, dy,
  // spacing and then the index or point.
  face.drawParagraphRange({text, left, top, right, bottom, alignment, 0, 0, spacing, 1, nullptr,
                           nullptr, lineHeight});
  int a, b, c, d;
  face.findParagraphPosition(
      {text, left, top, right, bottom, alignment, 0, 0, spacing, 2, &a, &b, &c, &d, lineHeight});
  face.getParagraphCharIndexAt(
      {text, left, top, right, bottom, alignment, 0, 0, spacing, 5, 5, lineHeight});
}

// Boxes narrower than one character once made rows that took nothing, for ever.
TEST(KTextLayout, EveryRowTakesAtLeastOneCharacterWhateverTheBox) {
  struct Case {
    const char* what;
    const wchar_t* text;
    int left, right, alignment;
    float penOffset;
  } cases[] = {
      {"right before left, justified between characters", L"abc def", 50, 10,
       K_ALIGN_JUSTIFY_CHARS, 0},
      {"right before left, spaced justification", L"abc def", 50, 10,
       K_ALIGN_JUSTIFY_CHARS_SPACED, 0},
      {"ideograph first in a reversed box", L"\u4E00\u4E8Cab", 50, 10, K_ALIGN_LEFT, 0},
      {"zero-width box, glyph offset to the left", L"abc", 20, 20, K_ALIGN_JUSTIFY_CHARS, -3},
      {"zero-width box, glyph offset to the left, left aligned", L"\u4E00bc", 20, 20,
       K_ALIGN_LEFT, -3},
  };
  // After all six operations return, a fresh draw is checked: at least three rows, no more rows
  // than characters, and no more characters shown than the text holds, so each row takes something
  // and nothing is drawn twice.
  for (const Case& c : cases) {
    FixedFace face(0, c.penOffset);
    runEveryParagraphOperation(face, c.text, c.left, c.right, c.alignment, 0, -1);
    face.rows.clear();
    face.drawParagraph(paragraph(c.text, c.left, c.right, 0, c.alignment));
    size_t shown = 0;
    for (const auto& row : face.rows) shown += row.text.size();
    EXPECT_GE(face.rows.size(), 3u) << c.what;
    EXPECT_LE(face.rows.size(), std::wstring(c.text).size()) << c.what << ": one row a character";
    EXPECT_LE(shown, std::wstring(c.text).size()) << c.what;
  }
}

TEST(KTextLayout, NonFiniteAndHugeValuesBecomeSafeIntegers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {nan, inf, -inf, 3e38f, -3e38f, 1e10f};
  for (float value : values) {
    // The same value serves as line spacing, character spacing and line height, and boxes spanning
    // the whole int range are tried in both orders.
    FixedFace face(value);
    runEveryParagraphOperation(face, L"ab cd\nef", 0, 100, K_ALIGN_JUSTIFY, value, value);
    runEveryParagraphOperation(face, L"ab cd", INT_MIN, INT_MAX, K_ALIGN_CENTER, value, -1);
    runEveryParagraphOperation(face, L"ab cd", INT_MAX, INT_MIN, K_ALIGN_RIGHT, 0, value);
  }
  struct Case {
    double value;
    int expected;
  } cases[] = {{nan, 0},        {inf, 0},  {-inf, 0},         {3e38, INT_MAX}, {-3e38, INT_MIN},
               {2147483647.9, INT_MAX}, {-7.9, -7}, {7.9, 7}};
  for (const Case& c : cases) EXPECT_EQ(clampToInt(c.value), c.expected) << c.value;
  FixedFace face;
  int a, b, c, d;
  // A character index of INT_MIN must simply return false for a text with two rows.
  EXPECT_FALSE(face.findParagraphPosition(
      {L"a\nab", 0, 0, 100, 100, K_ALIGN_LEFT, 0, 0, 0, INT_MIN, &a, &b, &c, &d, -1}))
      << "rows after the first once computed INT_MIN minus their first index";
  // roundTextCoordinate rounds 2.5 up to 3, sends NaN to 0 and clamps 3e38 to INT_MAX.
  EXPECT_EQ(roundTextCoordinate(2.5f), 3);
  EXPECT_EQ(roundTextCoordinate(nan), 0);
  EXPECT_EQ(roundTextCoordinate(3e38f), INT_MAX);
}

}  // namespace
