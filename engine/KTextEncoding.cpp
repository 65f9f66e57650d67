/*
 * Decodes and encodes single characters in the engine's six encodings. readUnit and writeUnit
 * address a text by unit index scaled to each encoding's unit width. UTF-8 and UTF-16 have forward
 * and backward decoders built on the platform's TextConversion routines, and the fixed-width
 * encodings read one unit per character. decodeCharacter dispatches among these, and
 * countCharacters decodes forward until it gets 0.
 */
#include "engine/KTextEncoding.h"

#include "platform/TextConversion.h"

#include <climits>
#include <cstring>
#include <string_view>

// The wide case reads and writes 4 bytes per unit, which matches one character per wchar_t.
static_assert(sizeof(wchar_t) == 4, "wide text holds one character per wchar_t");

namespace {

const unsigned char* bytesOf(const void* text) { return static_cast<const unsigned char*>(text); }

// A continuation byte has the bit pattern 10xxxxxx.
bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Units are read and written byte-wise: file buffers need not be aligned.
uint32_t readUnit(KTextEncoding encoding, const void* text, long index) {
  // For example, the UTF-16LE bytes 41 00 and the UTF-16BE bytes 00 41 both read as 0x0041 at
  // index 0. The default case reads UTF-32.
  const unsigned char* bytes = bytesOf(text);
  switch (encoding) {
    case K_ENCODING_8BIT:
    case K_ENCODING_UTF8:
      return bytes[index];
    case K_ENCODING_WIDE: {
      wchar_t unit;
      std::memcpy(&unit, bytes + index * sizeof unit, sizeof unit);
      return uint32_t(unit);
    }
    case K_ENCODING_UTF16LE:
      return bytes[2 * index] | uint32_t(bytes[2 * index + 1]) << 8;
    case K_ENCODING_UTF16BE:
      return uint32_t(bytes[2 * index]) << 8 | bytes[2 * index + 1];
    default: {
      uint32_t unit;
      std::memcpy(&unit, bytes + index * sizeof unit, sizeof unit);
      return unit;
    }
  }
}

// count is post-incremented, so the unit goes to the old index.
void writeUnit(KTextEncoding encoding, void* buffer, long* count, uint32_t unit) {
  unsigned char* bytes = static_cast<unsigned char*>(buffer);
  long index = (*count)++;
  switch (encoding) {
    case K_ENCODING_8BIT:
    case K_ENCODING_UTF8:
      bytes[index] = static_cast<unsigned char>(unit);
      break;
    case K_ENCODING_WIDE: {
      wchar_t wide = static_cast<wchar_t>(unit);
      std::memcpy(bytes + index * sizeof wide, &wide, sizeof wide);
      break;
    }
    case K_ENCODING_UTF16LE:
      bytes[2 * index] = static_cast<unsigned char>(unit);
      bytes[2 * index + 1] = static_cast<unsigned char>(unit >> 8);
      break;
    case K_ENCODING_UTF16BE:
      bytes[2 * index] = static_cast<unsigned char>(unit >> 8);
      bytes[2 * index + 1] = static_cast<unsigned char>(unit);
      break;
    default:
      std::memcpy(bytes + index * sizeof unit, &unit, sizeof unit);
      break;
  }
}

bool isKnownEncoding(KTextEncoding encoding) {
  return encoding >= K_ENCODING_8BIT && encoding <= K_ENCODING_UTF32;
}
bool isUtf16(KTextEncoding encoding) {
  return encoding == K_ENCODING_UTF16LE || encoding == K_ENCODING_UTF16BE;
}

// A UTF-8 sequence is at most 4 bytes: the view stops there or at the terminator, so the
// decoder never reads past the end of the text.
std::string_view utf8Window(const unsigned char* bytes, long start, long end) {
  long length = 0;
  while (length < 4 && start + length < end && bytes[start + length] != 0) ++length;
  return std::string_view(reinterpret_cast<const char*>(bytes + start), size_t(length));
}

// Forward decoding knows no end of the text: only the terminator and the 4-byte cap limit the
// window.
constexpr long kUnbounded = LONG_MAX;

uint32_t decodeUtf8Forward(const unsigned char* bytes, long* position) {
  const std::string_view window = utf8Window(bytes, *position, kUnbounded);
  // An empty window means the terminator is at the position, so 0 is returned without moving.
  if (window.empty()) return 0;
  const platform::Utf8Sequence sequence = platform::decodeUtf8(window);
  *position += long(sequence.length);
  return sequence.value;
}

// Back over continuation bytes to a lead byte; when the sequence from there does not end
// where we started, the byte before the position stands alone.
uint32_t decodeUtf8Backward(const unsigned char* bytes, long* position) {
  // The scan steps back over at most 3 continuation bytes and never goes before byte 0. For
  // example, with "é" (C3 A9) and position 2, start moves to 0, the sequence is 2 bytes long and
  // ends at 2, and position becomes 0.
  long start = *position - 1;
  while (start > 0 && *position - start < 4 && isContinuationByte(bytes[start])) --start;
  const platform::Utf8Sequence sequence =
      platform::decodeUtf8(utf8Window(bytes, start, *position));
  if (start + long(sequence.length) != *position) {
    --*position;
    return platform::kReplacementCharacter;
  }
  *position = start;
  return sequence.value;
}

uint32_t decodeUtf16Forward(KTextEncoding encoding, const void* text, long* position) {
  const uint32_t unit = readUnit(encoding, text, *position);
  if (unit == 0) return 0;
  // The second unit is read only after a high surrogate, so a lone unit before the terminator is
  // never read past.
  const uint32_t next = platform::isHighSurrogate(unit) ? readUnit(encoding, text, *position + 1) : 0;
  int used;
  const uint32_t character = platform::decodeUtf16(unit, next, &used);
  *position += used;
  return character;
}

uint32_t decodeUtf16Backward(KTextEncoding encoding, const void* text, long* position) {
  // The pre-decrement moves onto the unit just before the position.
  const uint32_t unit = readUnit(encoding, text, --*position);
  if (platform::isLowSurrogate(unit) && *position > 0) {
    const uint32_t high = readUnit(encoding, text, *position - 1);
    int used;
    const uint32_t character = platform::decodeUtf16(high, unit, &used);
    // used equal to 2 means the two units formed a valid pair. Otherwise the low surrogate is
    // decoded on its own through validCharacter.
    if (used == 2) {
      --*position;
      return character;
    }
  }
  return platform::validCharacter(unit);
}

// Each byte of the sequence is written as one UTF-8 unit, so count advances by the sequence
// length.
void encodeUtf8(void* buffer, long* count, uint32_t character) {
  char sequence[4];
  const size_t length = platform::writeUtf8Sequence(character, sequence);
  for (size_t i = 0; i < length; ++i)
    writeUnit(K_ENCODING_UTF8, buffer, count, static_cast<unsigned char>(sequence[i]));
}

void encodeUtf16(KTextEncoding encoding, void* buffer, long* count, uint32_t character) {
  const platform::Utf16Units units = platform::encodeUtf16(character);
  for (int i = 0; i < units.count; ++i) writeUnit(encoding, buffer, count, units.unit[i]);
}

// What the encodings other than 8-bit cannot hold: no character at all.
uint32_t holdable(uint32_t codePoint) {
  return platform::validCharacter(codePoint) == codePoint ? codePoint : '?';
}

}  // namespace

// Only the start of the data is checked. FF FE followed by nothing else is exactly 2 bytes, fails
// the length check and stays 8-bit.
bool detectTextEncoding(const void* data, long length, KTextEncoding* encoding) {
  if (!data || length <= 0) return false;
  const unsigned char* bytes = bytesOf(data);
  *encoding = K_ENCODING_8BIT;
  if (length > 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) *encoding = K_ENCODING_UTF16LE;
  if (length > 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) *encoding = K_ENCODING_UTF16BE;
  if (length > 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    *encoding = K_ENCODING_UTF8;
  return true;
}

// Backward decoding at position 0 or below returns 0 before any unit is read.
uint32_t decodeCharacter(KTextEncoding encoding, const void* text, long* position, bool forward) {
  if (!isKnownEncoding(encoding) || !text) return 0;
  if (!forward && *position <= 0) return 0;
  if (encoding == K_ENCODING_UTF8) {
    return forward ? decodeUtf8Forward(bytesOf(text), position)
                   : decodeUtf8Backward(bytesOf(text), position);
  }
  if (isUtf16(encoding)) {
    return forward ? decodeUtf16Forward(encoding, text, position)
                   : decodeUtf16Backward(encoding, text, position);
  }
  // For 8-bit, wide and UTF-32 text, one unit is one character. Going forward, the position does
  // not advance at the terminator, so repeated calls keep returning 0 there.
  if (!forward) return platform::validCharacter(readUnit(encoding, text, --*position));
  const uint32_t unit = readUnit(encoding, text, *position);
  if (unit != 0) ++*position;
  return platform::validCharacter(unit);
}

// Encodings outside the listed ones write nothing and leave count unchanged.
void encodeCharacter(KTextEncoding encoding, void* buffer, long* count, uint32_t codePoint) {
  switch (encoding) {
    case K_ENCODING_8BIT:
      writeUnit(encoding, buffer, count, codePoint < 256 ? codePoint : '?');
      break;
    case K_ENCODING_UTF8:
      encodeUtf8(buffer, count, holdable(codePoint));
      break;
    case K_ENCODING_UTF16LE:
    case K_ENCODING_UTF16BE:
      encodeUtf16(encoding, buffer, count, holdable(codePoint));
      break;
    case K_ENCODING_WIDE:
    case K_ENCODING_UTF32:
      writeUnit(encoding, buffer, count, holdable(codePoint));
      break;
    default:
      break;
  }
}

// An unknown encoding or a null text makes decodeCharacter return 0 at once, so the count is 0.
int countCharacters(KTextEncoding encoding, const void* text) {
  int characters = 0;
  long position = 0;
  while (decodeCharacter(encoding, text, &position, true) != 0) ++characters;
  return characters;
}
