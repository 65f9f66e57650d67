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
  EXPECT_EQ(platform::latin1ToUtf8("A\xE9\xFF"), "A\xC3\xA9\xC3\xBF");
}

}  // namespace
