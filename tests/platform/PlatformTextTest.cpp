/*
 * Checks the text conversions between wide strings, Latin-1 and UTF-8. They cover each encoded
 * length from one to four bytes, the replacement of code points and byte sequences that are not
 * valid, and a round trip that returns the original wide string.
 */
#include "platform/PlatformText.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformText, WideToUtf8CoversEveryLengthAndReplacesInvalidPoints) {
  struct Case {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"abc", "abc"},
      {L"\u00e9", "\xC3\xA9"},
      {L"\u20ac", "\xE2\x82\xAC"},
      {std::wstring(1, wchar_t(0x1F600)), "\xF0\x9F\x98\x80"},
      {std::wstring(1, wchar_t(0xD800)), "\xEF\xBF\xBD"},    // a lone surrogate
      {std::wstring(1, wchar_t(0x110000)), "\xEF\xBF\xBD"},  // beyond Unicode
  };
  for (const Case& c : cases) EXPECT_EQ(platform::wideToUtf8(c.wide), c.utf8);
}

TEST(PlatformText, Latin1WidensEveryByte) {
  // Each Latin-1 byte maps to the code point of the same value, so bytes from 0x80 up take two
  // UTF-8 bytes.
  EXPECT_EQ(platform::latin1ToUtf8("A\xE9\xFF"), "A\xC3\xA9\xC3\xBF");
}

TEST(PlatformText, Utf8DecodesEveryLengthAndReplacesMalformedSequences) {
  EXPECT_EQ(platform::utf8ToWide("a\xC3\xA9\xD0\xB4\xE2\x82\xAC\xF0\x9F\x98\x80"),
            L"a\u00e9\u0434\u20ac\U0001F600");
  struct Case {
    const char* bytes;
    const wchar_t* text;
  } cases[] = {
      {"\x80x", L"\uFFFDx"},          // stray continuation byte
      {"\xC3x", L"\uFFFDx"},          // missing continuation byte
      {"\xC0\xAF", L"\uFFFD\uFFFD"},  // overlong
      {"\xED\xA0\x80", L"\uFFFD"},    // surrogate
      {"\xF4\x90\x80\x80", L"\uFFFD"},  // above U+10FFFF
      {"\xE2\x82", L"\uFFFD"},        // cut short at the end
  };
  for (const Case& c : cases) EXPECT_EQ(platform::utf8ToWide(c.bytes), c.text) << c.bytes;
  // Holds characters of each encoded length, so the round trip passes through every sequence
  // length.
  std::wstring round = L"x\u00ff\u4e2d\U00010348";
  EXPECT_EQ(platform::utf8ToWide(platform::wideToUtf8(round)), round);
}

}  // namespace
