/*
 * Decodes and encodes UTF-8 and UTF-16 byte by byte, folds ASCII letter case and wraps message
 * text. Reading goes through readUtf8Sequence (which decodeUtf8 makes stricter about surrogates)
 * and decodeUtf16, and writing goes through validCharacter, so every converter puts U+FFFD in the
 * same places. Each decoder reports how many units it consumed, at least one, and the loops
 * advance by that count.
 */
#include "platform/TextConversion.h"

#include <algorithm>

namespace platform {

namespace {

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The continuation bytes a lead byte asks for, or -1 when it cannot start a sequence
// (a continuation byte, C0 and C1 which only start overlong forms, F5 to FF beyond Unicode).
int followingBytes(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

// A bad sequence still reports how many bytes it covered, so the caller skips those bytes rather
// than rereading them.
Utf8Sequence replacement(size_t length) { return {kReplacementCharacter, length, false}; }

}  // namespace

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

char32_t validCharacter(char32_t value) {
  return isSurrogate(value) || value > kLastCharacter ? kReplacementCharacter : value;
}

Utf8Sequence readUtf8Sequence(std::string_view bytes) {
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  const int following = followingBytes(lead);
  if (following < 0) return replacement(1);
  // The lead byte keeps its low bits, 0x3F shifted right by the following-byte count: for E2 with
  // two following bytes the mask is 0x0F, which leaves 0x2, and E2 82 AC then builds 0x2, then
  // 0x82, then 0x20AC.
  char32_t value = following == 0 ? lead : lead & (0x3F >> following);
  size_t length = 1;
  for (int i = 0; i < following; ++i, ++length) {
    // The first byte that is not a continuation byte is left out of the length, so in E2 41 the
    // 0x41 is read again as its own character after a one-byte replacement.
    if (length >= bytes.size() || !isContinuationByte(static_cast<unsigned char>(bytes[length])))
      return replacement(length);
    value = value << 6 | (static_cast<unsigned char>(bytes[length]) & 0x3F);
  }
  static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  // This is the shortest-form check: E0 80 80 has the right shape but gives 0, below the 0x800
  // that three bytes must reach, so all three bytes become one U+FFFD.
  if (value < smallest[following] || value > kLastCharacter) return replacement(length);
  return {value, length, true};
}

Utf8Sequence decodeUtf8(std::string_view bytes) {
  const Utf8Sequence sequence = readUtf8Sequence(bytes);
  return isSurrogate(sequence.value) ? replacement(sequence.length) : sequence;
}

size_t writeUtf8Sequence(char32_t value, char* out) {
  if (value < 0x80) {
    out[0] = char(value);
    return 1;
  }
  const size_t following = value < 0x800 ? 1 : value < 0x10000 ? 2 : 3;
  static const unsigned char leadMark[] = {0, 0xC0, 0xE0, 0xF0};
  // For 0x20AC the following-byte count is 2, so the lead is 0xE0 | (0x20AC >> 12) = 0xE2, and the
  // six-bit groups then give 0x82 and 0xAC.
  out[0] = char(leadMark[following] | value >> (6 * following));
  for (size_t i = 1; i <= following; ++i)
    out[i] = char(0x80 | ((value >> (6 * (following - i))) & 0x3F));
  return following + 1;
}

void appendUtf8(std::string& out, char32_t character) {
  char sequence[4];
  out.append(sequence, writeUtf8Sequence(validCharacter(character), sequence));
}

std::string wideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  // Each wchar_t is taken as a whole character, so surrogates in the input become U+FFFD instead
  // of being paired.
  for (wchar_t c : text) appendUtf8(out, char32_t(c));
  return out;
}

std::wstring utf8ToWide(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Sequence sequence = decodeUtf8(bytes);
    out += wchar_t(sequence.value);
    bytes.remove_prefix(sequence.length);
  }
  return out;
}

std::string latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) appendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

Utf16Units encodeUtf16(char32_t character) {
  character = validCharacter(character);
  if (character <= 0xFFFF) return {{char16_t(character), 0}, 1};
  const char32_t offset = character - 0x10000;
  // For U+1F600 the offset is 0xF600; its top ten bits, 0x3D, give 0xD83D and its low ten bits,
  // 0x200, give 0xDE00.
  return {{char16_t(0xD800 + (offset >> 10)), char16_t(0xDC00 + (offset & 0x3FF))}, 2};
}

char32_t decodeUtf16(char32_t first, char32_t second, int* used) {
  *used = 1;
  // A lone low surrogate, or a high one not followed by a low one, uses one unit and reads as
  // U+FFFD; the second unit is examined again on the next call.
  if (!isHighSurrogate(first) || !isLowSurrogate(second)) return validCharacter(first);
  *used = 2;
  return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
}

std::wstring utf16BytesToWide(std::string_view bytes, bool bigEndian) {
  const size_t units = bytes.size() / 2;
  auto unitAt = [&](size_t index) -> char32_t {
    // Past the end the unit is 0, which no surrogate test accepts, so a trailing high surrogate
    // decodes alone as U+FFFD.
    if (index >= units) return 0;
    const unsigned char a = static_cast<unsigned char>(bytes[2 * index]);
    const unsigned char b = static_cast<unsigned char>(bytes[2 * index + 1]);
    return bigEndian ? char32_t(a) << 8 | b : char32_t(b) << 8 | a;
  };
  std::wstring out;
  out.reserve(units);
  for (size_t i = 0; i < units;) {
    int used;
    out += wchar_t(decodeUtf16(unitAt(i), unitAt(i + 1), &used));
    i += size_t(used);
  }
  return out;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
wchar_t asciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }
wchar_t asciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c; }

std::string asciiLowerCase(std::string text) {
  for (char& c : text) c = asciiLower(c);
  return text;
}

std::wstring asciiLowerCase(std::wstring text) {
  for (wchar_t& c : text) c = asciiLower(c);
  return text;
}

std::wstring asciiUpperCase(std::wstring text) {
  for (wchar_t& c : text) c = asciiUpper(c);
  return text;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::string wrapMessageText(const std::string& text, size_t length) {
  std::string wrapped, line, word;
  auto endLine = [&] {
    wrapped += line + '\n';
    line.clear();
  };
  auto placeWord = [&] {
    // A word longer than the line is cut into full lines after any partly filled line is closed:
    // with length 5, "ab cdefghijkl" gives ab, cdefg and hijkl.
    while (word.size() > length) {
      if (!line.empty()) endLine();
      line = word.substr(0, length);
      word.erase(0, length);
      endLine();
    }
    // Runs of spaces produce empty words, and these are dropped here, so several spaces between
    // words shrink to one.
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > length) endLine();
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    if (c == '\r') continue;
    if (c == ' ' || c == '\n') {
      placeWord();
      // A newline ends the line even when the line is empty, so blank lines in the input are kept.
      if (c == '\n') endLine();
    } else {
      word += c;
    }
  }
  placeWord();
  return wrapped + line;
}

}  // namespace platform
