/*
 * These tests cover the game's text table and its helper readers. Texts are loaded by id from a
 * UTF-16LE file, one "id text" pair per line. The helpers tested are the wide and narrow line
 * readers, the space splitters and joiners, the word splitter used for wrapping, and the number
 * parsers. Each table of cases is traced through the readers' rules for escapes, tabs, spacing and
 * range.
 */
#include "game/shell/GameTexts.h"

#include "engine/KTextEncoding.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Encodes each wchar_t separately into up to four UTF-16 units. The count is in units, so the byte
// length is count * 2.
std::string utf16le(const std::wstring& text) {
  std::string bytes;
  for (wchar_t c : text) {
    char16_t units[4];
    long count = 0;
    encodeCharacter(K_ENCODING_UTF16LE, units, &count, uint32_t(c));
    bytes.append(reinterpret_cast<const char*>(units), size_t(count) * 2);
  }
  return bytes;
}

TEST(GameTexts, FileLinesGiveTextsById) {
  test::TempFolder temp;
  // The file begins with the UTF-16LE byte order mark, then the encoded lines.
  std::string path = temp.write("data/gametexts.txt",
                                "\xFF\xFE" + utf16le(L"12 Hello\\nWorld\r\n"
                                                     L"7 a\r\n"
                                                     L"7 b\r\n"
                                                     L"5\r\n"
                                                     L"\t9 led by a tab\r\n"
                                                     L"-1 Tavorund\r\n"
                                                     L"0 zero\r\n"
                                                     L"\r\n\r\n"
                                                     L"3 lone\rcarriage return\r\n"
                                                     L"4 x\ty\r\n"
                                                     L"8 \U0001F600!\r\n"
                                                     L"abc not a number\r\n"
                                                     L"15x trailing letters\r\n"
                                                     L"99999999999 huge\r\n"
                                                     L"6 last line"));
  GameTexts texts;
  texts.Load(path);

  // For a repeated id (7) the later line wins. An id with no text (5) is stored as empty. A
  // tab-led line and id 0 are not stored. A lone carriage return stays, and a tab becomes four
  // spaces. The surrogate pair survives. Digits followed by letters read as 15, and an overflowing
  // id clamps to 2147483647. The last line is read without a newline.
  const struct {
    int id;
    bool present;
    const wchar_t* text;
  } cases[] = {
      {12, true, L"Hello\nWorld"},   {7, true, L"b"},
      {5, true, L""},                {9, false, L""},
      {-1, true, L"Tavorund"},       {0, false, L""},
      {3, true, L"lone\rcarriage return"},
      {4, true, L"x    y"},          {8, true, L"\U0001F600!"},
      {15, true, L"trailing letters"},
      {2147483647, true, L"huge"},   {6, true, L"last line"},
      {1234, false, L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texts.Has(c.id), c.present) << c.id;
    // Get gives an empty text for an id that Has reports absent.
    EXPECT_EQ(texts.Get(c.id), c.text) << c.id;
  }
}

// The file is named but never written, so loading fails and no id, not even -1, has a text.
TEST(GameTexts, MissingFileLeavesEveryTextEmpty) {
  test::TempFolder temp;
  GameTexts texts;
  texts.Load(temp.file("data/gametexts.txt"));
  EXPECT_FALSE(texts.Has(-1));
  EXPECT_EQ(texts.Get(-1), L"");
}

TEST(GameTexts, LineReadersSkipEmptyLinesAndTurnEscapesAndTabs) {
  std::wistringstream wide(L"\n\nn\\nx\\\\n\r\n\n\tend");
  // Empty lines are skipped, and only backslash-n is an escape. In "x\\\\n" the first backslash
  // stays and the following pair becomes a newline. The wide reader keeps the carriage return.
  EXPECT_EQ(ReadWideTextLine(wide), L"n\nx\\\n\r");
  // The leading tab becomes four spaces, and at the end of the stream an empty string is returned.
  EXPECT_EQ(ReadWideTextLine(wide), L"    end");
  EXPECT_EQ(ReadWideTextLine(wide), L"");

  std::istringstream narrow("a\\b\\n\r\n\r\r\nlast\n");
  // The narrow reader drops the carriage return and keeps the backslash before "b", since only
  // backslash-n is turned into a newline.
  EXPECT_EQ(ReadTextLine(narrow), "a\\b\n");
  // A line of carriage returns alone is gathered as nothing and so skipped.
  EXPECT_EQ(ReadTextLine(narrow), "last");
  EXPECT_EQ(ReadTextLine(narrow), "");
}

// SplitBySpaces appends to what the vector already holds. A leading space gives one empty word,
// while doubled and trailing spaces give none, so " " yields one empty word and "" yields nothing.
TEST(GameTexts, SplittersKeepTheirSpacingRules) {
  const struct {
    std::string text;
    std::vector<std::string> words;
  } bySpaces[] = {
      {"a b", {"a", "b"}},
      {" x  y ", {"", "x", "y"}},
      {"", {}},
      {" ", {""}},
      {"one", {"one"}},
  };
  for (const auto& c : bySpaces) {
    std::vector<std::string> words{"kept"};
    SplitBySpaces(c.text, words);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(words, expected) << '"' << c.text << '"';
  }

  std::vector<std::wstring> wide;
  SplitBySpacesW(L" x  y ", wide);
  EXPECT_EQ(wide, (std::vector<std::wstring>{L"", L"x", L"y"}));

  std::set<std::string> set;
  SplitBySpacesToSet("b a b", set);
  EXPECT_EQ(set, (std::set<std::string>{"a", "b"}));

  // An empty entry still adds its separating space. FirstWordW stops at the first space, so a
  // leading space gives an empty word.
  EXPECT_EQ(JoinWithSpaces({"a", "", "c"}), "a  c");
  EXPECT_EQ(JoinWithSpaces({}), "");
  EXPECT_EQ(FirstWordW(L"12 text here"), L"12");
  EXPECT_EQ(FirstWordW(L"alone"), L"alone");
  EXPECT_EQ(FirstWordW(L" lead"), L"");
}

// A one-letter first word is joined to the next. An extra space stays at the front of the
// following word, and a trailing space gives no empty word.
TEST(GameTexts, WrapWordsKeepAOneLetterFirstWordWithTheNext) {
  const struct {
    std::wstring text;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"A cat sat", {L"A cat", L"sat"}},
      {L"ab  cd", {L"ab", L" cd"}},
      {L" x y", {L" x", L"y"}},
      {L"word ", {L"word"}},
      {L"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::wstring> words;
    SplitWordsForWrap(c.text, words);
    EXPECT_EQ(words, c.words);
  }
}

// Only the leading decimal form is read. An unfinished exponent such as "2e" or "1e+" is ignored,
// and nan, inf and hex forms read as 0, as does any text without a leading digit.
TEST(GameTexts, NumbersAreReadInTheirLeadingDecimalFormOnly) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"12.5", 12.5f}, {"  -3e2x", -300}, {"+.5", 0.5f}, {"7.", 7}, {"2e", 2}, {"1e+", 1},
      {"nan", 0},      {"-inf", 0},       {"infinity", 0}, {"0x1p4", 0}, {"0X10", 0}, {".", 0},
      {"-", 0},        {"", 0},           {"e5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << c.text;
  // Beyond its type's range a number is clamped, never infinite: the readers' range checks
  // refuse what is left.
  for (const char* text : {"1e39", "3.5e38", "1e400", "9999999999999999999999999999999999999999"})
    EXPECT_EQ(TextToFloat(text), FLT_MAX) << text;
  EXPECT_EQ(TextToFloat("-1e39"), -FLT_MAX);
  // A value too small for a float reads as 0, and TextToInt clamps at INT_MAX and INT_MIN.
  EXPECT_EQ(TextToFloat("1e-50"), 0);
  EXPECT_EQ(TextToInt("99999999999"), INT_MAX);
  EXPECT_EQ(TextToInt("-99999999999"), INT_MIN);
}

}  // namespace
