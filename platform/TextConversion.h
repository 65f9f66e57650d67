// Text conversion between UTF-8, UTF-16 and wide text, and ASCII letter case. Every
// decoder and encoder of the program goes through here, so bad input is treated one way:
//
// The replacement rule: an invalid or truncated UTF-8 sequence, an overlong form, a lone
// surrogate and a value above U+10FFFF each read (or are written) as U+FFFD, and no decoder
// reads past the end of what it was given.
//
// Wide text holds one character per wchar_t; 8-bit text is Latin-1.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;

bool isHighSurrogate(char32_t unit);
bool isLowSurrogate(char32_t unit);
bool isSurrogate(char32_t unit);
// The value itself when it is a character, else U+FFFD (the replacement rule).
char32_t validCharacter(char32_t value);

// One UTF-8 sequence: its value, the bytes it takes (at least 1) and whether it is well formed.
struct Utf8Sequence {
  char32_t value;
  size_t length;
  bool valid;
};

// The sequence at the start of `bytes` (which must not be empty) checked for its shape only:
// lead byte, continuation bytes, shortest form, at most U+10FFFF. Surrogate values pass,
// since some binary formats write UTF-16 units one by one. A bad sequence gives U+FFFD and
// takes its lead byte and the continuation bytes that were read with it.
Utf8Sequence readUtf8Sequence(std::string_view bytes);
// As readUtf8Sequence, with surrogate values bad too: the character at the start of `bytes`.
Utf8Sequence decodeUtf8(std::string_view bytes);
// Writes the value's sequence of 1 to 4 bytes as it is (surrogates included; the caller
// makes sure it is at most U+10FFFF) and returns its length.
size_t writeUtf8Sequence(char32_t value, char* out);
void appendUtf8(std::string& out, char32_t character);  // the replacement rule applied

std::string wideToUtf8(std::wstring_view text);
std::wstring utf8ToWide(std::string_view bytes);
std::string latin1ToUtf8(std::string_view text);

// A character as UTF-16: one unit, or a surrogate pair above U+FFFF.
struct Utf16Units {
  char16_t unit[2];
  int count;
};
Utf16Units encodeUtf16(char32_t character);  // the replacement rule applied
// The character that starts with the unit `first`; `second` is the unit after it (0 when
// there is none). *used becomes 2 when the two form a pair, else 1.
char32_t decodeUtf16(char32_t first, char32_t second, int* used);
// Two bytes a unit, in little- or big-endian order; an odd last byte is ignored.
std::wstring utf16BytesToWide(std::string_view bytes, bool bigEndian);

// ASCII letters only: other characters, Latin-1 ones included, keep their case.
char asciiLower(char c);
wchar_t asciiLower(wchar_t c);
wchar_t asciiUpper(wchar_t c);
std::string asciiLowerCase(std::string text);
std::wstring asciiLowerCase(std::wstring text);
std::wstring asciiUpperCase(std::wstring text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text in lines of at most `length` characters, broken at spaces (a longer word, such
// as a path, is cut); its own line breaks are kept and carriage returns dropped.
std::string wrapMessageText(const std::string& text, size_t length);

}  // namespace platform
