#include "game/shell/GameText.h"

#include "framework/graphics/Graphics.h"
#include "tests/support/RecordingGameFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RecordingGameFontDrawn = test::RecordingGameFont::Drawn;
using Voro::Color;
using Voro::Rect;

// A font of 10 pixels per character, 20 high with an ascent of 16, drawn into a context
// whose clip is a 1024 x 768 screen.
class GameTextTest : public ::testing::Test {
 protected:
  GameTextTest() {
    g.clip = Rect(0, 0, 1024, 768);
    g.SetColor(Color(10, 20, 30));
  }

  test::RecordingGameFont font{10, 20, 16};
  Voro::Graphics g;
};

TEST_F(GameTextTest, ColourCodesSwitchColoursAndOldColourReturnsToTheDefault) {
  const int width = DrawColoredString(&font, &g, L"^FF0000^red ^oldclr^plain", 5, 50, 0, -1,
                                      true, 0, -1, 0x00FFFF);
  EXPECT_EQ(width, 90);  // codes take no width
  ASSERT_EQ(font.drawn.size(), 2u);
  EXPECT_EQ(font.drawn[0].text, L"red ");
  EXPECT_EQ(font.drawn[0].color, Color(255, 0, 0));
  EXPECT_EQ(font.drawn[0].x, 5);
  EXPECT_EQ(font.drawn[1].text, L"plain");
  EXPECT_EQ(font.drawn[1].color, Color(0, 255, 255));
  EXPECT_EQ(font.drawn[1].x, 45);
}

TEST_F(GameTextTest, CaretsAndCutCodes) {
  struct Case {
    const wchar_t* text;
    const wchar_t* drawn;  // runs joined by "|"
    int width;
  };
  const Case cases[] = {
      {L"a^^b", L"a^b", 30},           // two carets write one
      {L"ab^12345", L"ab", 20},        // a code cut off by the end stops the text
      {L"^00ff00^", L"", 0},           // a code alone draws nothing
      {L"^oXXXXX^x", L"x", 10},        // an unknown letter code is black
  };
  for (const Case& c : cases) {
    font.drawn.clear();
    EXPECT_EQ(DrawColoredString(&font, &g, c.text, 0, 0, 0, -1, true, 0, -1, -1), c.width)
        << c.text;
    std::wstring drawn;
    for (const auto& d : font.drawn)
      if (!d.text.empty()) drawn += (drawn.empty() ? L"" : L"|") + d.text;
    EXPECT_EQ(drawn, c.drawn) << c.text;
  }
  EXPECT_EQ(font.drawn.back().color, Color(0, 0, 0));
}

TEST_F(GameTextTest, CentredAndRightTextMovesByWhatTheFieldLeaves) {
  DrawColoredString(&font, &g, L"^ff0000^abc", 100, 0, 50, 0, true, 0, -1, -1);
  DrawColoredString(&font, &g, L"abc", 100, 0, 50, 1, true, 0, -1, -1);
  ASSERT_EQ(font.drawn.size(), 2u);
  EXPECT_EQ(font.drawn[0].x, 110);
  EXPECT_EQ(font.drawn[1].x, 120);
}

TEST_F(GameTextTest, TheCharacterLimitCutsTheString) {
  EXPECT_EQ(DrawColoredStringUpTo(&font, &g, L"abcdef", 0, 0, 0, -1, true, 2, -1, -1, 4), 20);
  EXPECT_EQ(font.texts(), L"cd");
  EXPECT_EQ(DrawColoredStringUpTo(&font, &g, L"abcdef", 0, 0, 0, -1, true, 4, -1, -1, 4), -1);
}

TEST_F(GameTextTest, WordWrapBreaksAtSpacesAndNewlines) {
  int widest = 0;
  const int height =
      DrawWordWrappedText(&font, &g, Rect(10, 100, 75, 0), L"one two three\nfour", -1, -1,
                          &widest, -1, nullptr);
  EXPECT_EQ(font.texts(), L"one two|three|four");
  ASSERT_EQ(font.drawn.size(), 3u);
  EXPECT_EQ(font.drawn[0].y, 100 + 16);  // the first baseline
  EXPECT_EQ(font.drawn[1].y, 100 + 16 + 20);
  EXPECT_EQ(font.drawn[2].y, 100 + 16 + 40);
  EXPECT_EQ(height, 16 + 2 * 20 + 4);  // three lines: two spacings, ascent and descent
  EXPECT_EQ(widest, 80);  // "one two " up to the overflowing character
  EXPECT_EQ(g.GetColor()->red, 10);  // the colour is restored
}

TEST_F(GameTextTest, ATrailingNewlineAddsALine) {
  const Rect box(0, 0, 200, 0);
  const int plain = DrawWordWrappedText(&font, &g, box, L"ab", -1, -1, nullptr, -1, nullptr);
  int last = 7;
  const int withNewline =
      DrawWordWrappedText(&font, &g, box, L"ab\n", -1, -1, nullptr, -1, nullptr);
  EXPECT_EQ(withNewline, plain + 20);
  DrawWordWrappedText(&font, &g, box, L"ab\n", -1, -1, nullptr, -1, &last);
  EXPECT_EQ(last, 0);
}

TEST_F(GameTextTest, AWordWiderThanTheBoxIsCutBeforeTheOverflowingCharacter) {
  int last = 0;
  DrawWordWrappedText(&font, &g, Rect(0, 0, 25, 0), L"abcdefg", -1, -1, nullptr, -1, &last);
  EXPECT_EQ(font.texts(), L"ab|cd|ef|g");
  EXPECT_EQ(last, 10);
}

TEST_F(GameTextTest, LinesFarBelowTheClipAreNotDrawn) {
  g.clip = Rect(0, 0, 1024, 30);
  DrawWordWrappedText(&font, &g, Rect(0, 0, 35, 0), L"aa bb cc dd", -1, -1, nullptr, -1,
                      nullptr);
  // Baselines 16 and 36 lie within the clip and one line spacing below it; 56 does not.
  // The remainder is always drawn.
  EXPECT_EQ(font.texts(), L"aa|bb|dd");
}

TEST(GetNextWord, ASingleSpaceIsDroppedAndLongerRunsStay) {
  EXPECT_EQ(GetNextWord(L"a  b", 1), L"  b");
  EXPECT_EQ(GetNextWord(L"a b", 1), L"b");
  EXPECT_EQ(GetNextWord(L"ab cd", 0), L"ab");
  EXPECT_EQ(GetNextWord(L"ab\ncd", 0), L"ab\n");
}

TEST_F(GameTextTest, LinesFitTheWidthAndAnOverWideWordEndsTheLayout) {
  EXPECT_EQ(WrapTextLines(L"aa bb cc", &font, 50), (std::vector<std::wstring>{L"aa bb ", L"cc "}));
  EXPECT_EQ(WrapTextLines(L"aa\nbb", &font, 100), (std::vector<std::wstring>{L"aa\n", L"bb "}));
  EXPECT_EQ(WrapTextLines(L"aa bbbbbbbb cc", &font, 50), (std::vector<std::wstring>{L"aa "}));
  EXPECT_EQ(GetFittingLine(L" ", 0, &font, 50), L"");
}

TEST_F(GameTextTest, JustifiedLinesSpreadTheirWords) {
  const JustifiedLine line = JustifyLine(L"ab cd ef", &font, 100);
  EXPECT_EQ(line.words, (std::vector<std::wstring>{L"ab ", L"cd ", L"ef"}));
  EXPECT_EQ(line.wordsWidth, 80);
  EXPECT_EQ(line.gap, 10);
  EXPECT_FALSE(line.endsParagraph);
  EXPECT_TRUE(JustifyLine(L"ab cd\n", &font, 100).endsParagraph);
}

TEST_F(GameTextTest, TheRevealFadesTenCharactersAfterTheShownOnes) {
  JustifiedLine line;
  line.words = {std::wstring(30, L'x')};
  EXPECT_EQ(DrawRevealedText(&g, line, 0, 0, &font, 10), 30);
  ASSERT_EQ(font.drawn.size(), 21u);
  std::vector<int> alphas;
  for (size_t k = 11; k < 21; ++k) alphas.push_back(font.drawn[k].color.alpha);
  EXPECT_EQ(font.drawn[10].color.alpha, 255);
  EXPECT_EQ(alphas, (std::vector<int>{230, 204, 179, 153, 128, 102, 77, 51, 26, 0}));
  EXPECT_EQ(font.drawn[20].x, 200);
}

TEST_F(GameTextTest, TheRevealRunsOnAcrossLines) {
  // Two lines of equal length; half the text shows the whole first line, and the fading
  // edge starts at the second line's first character.
  EXPECT_EQ(DrawRevealedJustifiedText(&g, L"aaa bbb", 0, 0, 30, 45, &font, 50), 2);
  std::vector<RecordingGameFontDrawn> bs;
  for (const auto& d : font.drawn)
    if (d.text == L"b") bs.push_back(d);
  ASSERT_EQ(bs.size(), 3u);
  EXPECT_EQ(bs[0].y, 30);
  EXPECT_EQ(bs[0].color.alpha, 255);
  EXPECT_EQ(bs[1].color.alpha, 230);
  EXPECT_EQ(bs[2].color.alpha, 204);
}

}  // namespace
