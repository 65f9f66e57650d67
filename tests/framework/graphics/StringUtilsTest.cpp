/*
 * Tests the text helpers: case changes limited to ASCII, Latin-1 widening and narrowing, integer
 * and decimal parsing, printf-style formatting into narrow and wide strings, and XML escaping that
 * keeps spaces and line feeds. Very large inputs check that formatting has no length limit and
 * that decoding runs in one pass.
 */
#include "framework/graphics/StringUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace Voro;

TEST(StringUtils, CaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCaseW(L"abz\u00e9\u0434[`"), L"ABZ\u00e9\u0434[`");
  EXPECT_EQ(StringToLowerW(L"ABZ\u00c9@"), L"abz\u00c9@");
  // Only A to Z change; the byte 0xC9 is left alone.
  EXPECT_EQ(LowerCase("Level_\xC9X"), "level_\xC9x");
}

TEST(StringUtils, WideningAndNarrowingAreLatin1) {
  EXPECT_EQ(ToWide("a\xE9\xFF"), std::wstring(L"a\u00e9\u00ff"));
  EXPECT_EQ(ToNarrow(L"a\u00e9\u00ff"), "a\xE9\xFF");
  // A character outside Latin-1 makes the whole text unconvertible.
  EXPECT_EQ(ToNarrow(L"abc\u0434"), "");
  EXPECT_EQ(ToNarrow(L"\U0001F600"), "");
}

TEST(StringUtils, ParseIntTable) {
  struct Case {
    const wchar_t* text;
    bool ok;
    int value;
  } cases[] = {
      {L"", false, 0},     {L"-", true, 0},       {L"42", true, 42},   {L"-17", true, -17},
      {L"0x1F", true, 31}, {L"0X1f", true, 31},   {L"x1F", false, 0},  {L"-0x1F", false, 0},
      {L"12a", false, 0},  {L"-x1F", true, -31},  {L"1-2", false, 0},  {L"5x3", false, 0},
      {L"4294967295", true, -1},  // wraps in 32 bits
  };
  // A lone '-' parses as 0. Hex needs "0x" with no sign before it, or 'x' right after the sign.
  // Any stray character fails. A failure writes 0 over the 1234 set before, and "4294967295" wraps
  // to -1.
  for (const Case& c : cases) {
    int value = 1234;
    EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(StringUtils, ParseDoubleTable) {
  struct Case {
    const wchar_t* text;
    bool ok;
    double value;
  } cases[] = {
      {L"", false, 0},    {L"3.25", true, 3.25}, {L"-.5", true, -0.5}, {L"1.2.3", false, 0},
      {L"1e3", false, 0}, {L"-", true, 0},       {L".", true, 0},      {L"12", true, 12},
  };
  // One optional point and no exponent are accepted. "-" or "." alone give 0, and a failure also
  // leaves 0 rather than 99.
  for (const Case& c : cases) {
    double value = 99;
    EXPECT_EQ(ParseDouble(c.text, value), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST(StringUtils, FormatStringIsCompleteAcrossItsBufferSizes) {
  // The lengths sit on each side of 160 and 320 and go past a million characters, so the text must
  // come back whole whatever buffer it needs.
  for (size_t length : {size_t(0), size_t(160), size_t(161), size_t(320), size_t(321),
                        size_t(1500000)}) {
    std::string filler(length, 'q');
    std::string text = FormatString("%s", filler.c_str());
    EXPECT_EQ(text, filler) << length;
    std::wstring wide = FormatWString(L"%s", std::wstring(length, L'q').c_str());
    EXPECT_EQ(wide.size(), length);
  }
  EXPECT_EQ(FormatString("stone_%i_on_right_place", 3), "stone_3_on_right_place");
}

TEST(StringUtils, WideFormatTakesWideStringsForPercentS) {
  std::wstring folder = L"/home/\u00e9l\u0434/";
  EXPECT_EQ(FormatWString(L"%s_screenshots\\image%d.png", folder.c_str(), 7),
            L"/home/\u00e9l\u0434/_screenshots\\image7.png");
  // %S and %hs take narrow (Latin-1) text in a wide format, %s and %S the other way round
  // in a narrow one.
  EXPECT_EQ(FormatWString(L"[%S|%hs|%ls]", "\xE9", "b", L"c"), L"[\u00e9|b|c]");
  // A wide character outside Latin-1 comes out as '?' in narrow output.
  EXPECT_EQ(FormatString("[%s|%S|%ls]", "a", L"\u00e9", L"\u0434"), "[a|\xE9|?]");
  EXPECT_EQ(FormatWString(L"%c%C%lc", L'\u0434', 'x', L'y'), L"\u0434xy");
  // A null string prints as "(null)", and width and precision apply to wide strings as to narrow
  // ones.
  EXPECT_EQ(FormatWString(L"%-4s|%4s|%.2s|%s", L"ab", L"cd", L"efgh", nullptr),
            L"ab  |  cd|ef|(null)");
}

TEST(StringUtils, FormatNumbersLikePrintf) {
  EXPECT_EQ(FormatWString(L"%d %05.1f %x %I64d %lld %%", -3, 2.25, 255u, 1LL << 40, -(1LL << 40)),
            L"-3 002.2 ff 1099511627776 -1099511627776 %");
  EXPECT_EQ(FormatString("%*d|%-*d|%.*f", 4, 7, 3, 1, 2, 3.14159), "   7|1  |3.14");
  // %hhd and %hu truncate to 8 and 16 bits: 300 gives 44 and 70000 gives 4464.
  EXPECT_EQ(FormatString("%hhd %hu", 300, 70000), "44 4464");
  int untouched = 5;
  // %n is consumed but writes nothing through its argument.
  EXPECT_EQ(FormatString("a%nb", &untouched), "ab");
  EXPECT_EQ(untouched, 5);
}

TEST(StringUtils, XmlEncodeKeepsRunsOfSpacesAndLineFeeds) {
  // The first space of a run stays plain and each later one becomes &nbsp;.
  EXPECT_EQ(XmlEncode(L"a  b"), L"a &nbsp;b");
  EXPECT_EQ(XmlEncode(L"a   b"), L"a &nbsp;&nbsp;b");
  EXPECT_EQ(XmlEncode(L"x\ny"), L"x&cr;y");
  EXPECT_EQ(XmlEncode(L"<a href=\"1\" b='2'>&"), L"&lt;a href=&quot;1&quot; b=&apos;2&apos;&gt;&amp;");
}

// Each "&" once looked for a ";" to the end of the text: millions of them would take hours,
// and the test's time limit.
TEST(StringUtils, XmlDecodeOfManyAmpersandsWithoutSemicolonIsOnePass) {
  const std::wstring ampersands(4000000, L'&');
  EXPECT_EQ(XmlDecode(ampersands), ampersands);
  EXPECT_EQ(XmlDecode(L"x" + ampersands + L";y"), L"x&y") << "one name up to the semicolon";
  EXPECT_EQ(XmlDecode(L"&a&b;&amp;"), L"&&") << "an entity's name runs to the next semicolon";
}

TEST(StringUtils, XmlDecodeHandlesUnknownEntitiesAndLoneAmpersands) {
  EXPECT_EQ(XmlDecode(L"&lt;&foo;&"), L"<&&");
  EXPECT_EQ(XmlDecode(L"&LT;"), L"&");  // names are case-sensitive
  EXPECT_EQ(XmlDecode(L"a &nbsp;b&cr;&quot;&apos;&gt;&amp;"), L"a  b\n\"'>&");
  std::wstring original = L" x  \n<&>\"'  ";
  // Leading, trailing and repeated spaces and line feeds all survive encoding then decoding.
  EXPECT_EQ(XmlDecode(XmlEncode(original)), original);
}

}  // namespace
