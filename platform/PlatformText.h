// Byte-level text conversions the platform layer needs at its edges (the operating
// system and SDL speak UTF-8; the game's 8-bit texts are Latin-1).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string latin1ToUtf8(std::string_view text);
// One wchar_t holds one character; invalid code points become U+FFFD.
std::string wideToUtf8(std::wstring_view text);
// Malformed sequences (stray or missing continuation bytes, overlong forms, surrogates,
// values above U+10FFFF) become one U+FFFD each.
std::wstring utf8ToWide(std::string_view text);

}  // namespace platform
