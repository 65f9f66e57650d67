/*
 * Converts between Latin-1, wide strings and UTF-8: the two encoders pass each character through
 * appendUtf8, and the decoder calls readUtf8 until the input runs out.
 */
#include "platform/PlatformText.h"

#include <cstdint>

namespace platform {

namespace {
void appendUtf8(std::string& out, uint32_t c) {
  // Surrogates and values above U+10FFFF cannot be encoded, so they are written as U+FFFD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}
// The code point of the sequence at `i`, which is advanced past what was used.
uint32_t readUtf8(std::string_view text, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra;
  // Leads 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
  // U+10FFFF, so they are refused at once.
  if (lead >= 0xC2 && lead <= 0xDF)
    extra = 1;
  else if (lead >= 0xE0 && lead <= 0xEF)
    extra = 2;
  else if (lead >= 0xF0 && lead <= 0xF4)
    extra = 3;
  else
    return 0xFFFD;
  // The lead keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes.
  uint32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // A missing or non-continuation byte is not consumed, so the next call reads it again as a
    // lead.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  return c;
}
}  // namespace

std::string latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) appendUtf8(out, static_cast<unsigned char>(ch));
  return out;
}

std::string wideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) appendUtf8(out, static_cast<uint32_t>(wc));
  return out;
}

std::wstring utf8ToWide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) out += static_cast<wchar_t>(readUtf8(text, i));
  return out;
}

}  // namespace platform
