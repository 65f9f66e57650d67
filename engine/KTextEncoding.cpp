#include "engine/KTextEncoding.h"

#include <cstring>

namespace {

const unsigned char* bytesOf(const void* text) { return static_cast<const unsigned char*>(text); }

bool isHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Units are read and written byte-wise: file buffers need not be aligned.
uint32_t readUnit(KTextEncoding encoding, const void* text, long index) {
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

// A lead byte names how many continuation bytes follow; the bits are not checked.
uint32_t decodeUtf8Forward(const unsigned char* bytes, long* position) {
  const unsigned char lead = bytes[*position];
  if (lead == 0) return 0;
  ++*position;
  int following;
  uint32_t value;
  if ((lead & 0xE0) == 0xC0) {
    following = 1, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    following = 2, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    following = 3, value = lead & 0x07;
  } else {
    return lead;  // ASCII, a stray continuation byte or F8-FF
  }
  for (int i = 0; i < following; ++i) {
    const unsigned char next = bytes[*position];
    if (next == 0) return 0;  // cut short by the terminator: stay on it
    value = value << 6 | (next & 0x3F);
    ++*position;
  }
  return value;
}

uint32_t decodeUtf8Backward(const unsigned char* bytes, long* position) {
  long start = *position - 1;
  while (start > 0 && isContinuationByte(bytes[start])) --start;
  long cursor = start;
  uint32_t value = decodeUtf8Forward(bytes, &cursor);
  *position = start;
  return value;
}

uint32_t joinSurrogates(uint32_t high, uint32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

uint32_t decodeUtf16Forward(KTextEncoding encoding, const void* text, long* position) {
  const uint32_t unit = readUnit(encoding, text, *position);
  if (unit == 0) return 0;
  ++*position;
  if (isHighSurrogate(unit)) {
    const uint32_t low = readUnit(encoding, text, *position);
    if (isLowSurrogate(low)) {
      ++*position;
      return joinSurrogates(unit, low);
    }
  }
  return unit;
}

uint32_t decodeUtf16Backward(KTextEncoding encoding, const void* text, long* position) {
  const uint32_t unit = readUnit(encoding, text, --*position);
  if (isLowSurrogate(unit) && *position > 0) {
    const uint32_t high = readUnit(encoding, text, *position - 1);
    if (isHighSurrogate(high)) {
      --*position;
      return joinSurrogates(high, unit);
    }
  }
  return unit;
}

void encodeUtf8(void* buffer, long* count, uint32_t codePoint) {
  if (codePoint < 0x80) {
    writeUnit(K_ENCODING_UTF8, buffer, count, codePoint);
    return;
  }
  int following;
  uint32_t leadMark;
  if (codePoint < 0x800) {
    following = 1, leadMark = 0xC0;
  } else if (codePoint < 0x10000) {
    following = 2, leadMark = 0xE0;
  } else {
    following = 3, leadMark = 0xF0;
  }
  writeUnit(K_ENCODING_UTF8, buffer, count, leadMark | codePoint >> (6 * following));
  for (int i = following - 1; i >= 0; --i)
    writeUnit(K_ENCODING_UTF8, buffer, count, 0x80 | ((codePoint >> (6 * i)) & 0x3F));
}

void encodeUtf16(KTextEncoding encoding, void* buffer, long* count, uint32_t codePoint) {
  if (codePoint <= 0xFFFF) {
    writeUnit(encoding, buffer, count, codePoint);
    return;
  }
  const uint32_t offset = codePoint - 0x10000;
  writeUnit(encoding, buffer, count, 0xD800 + (offset >> 10));
  writeUnit(encoding, buffer, count, 0xDC00 + (offset & 0x3FF));
}

}  // namespace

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
  if (!forward) return readUnit(encoding, text, --*position);
  const uint32_t unit = readUnit(encoding, text, *position);
  if (unit != 0) ++*position;
  return unit;
}

void encodeCharacter(KTextEncoding encoding, void* buffer, long* count, uint32_t codePoint) {
  constexpr uint32_t kLastCodePoint = 0x10FFFF;
  switch (encoding) {
    case K_ENCODING_8BIT:
      writeUnit(encoding, buffer, count, codePoint < 256 ? codePoint : '?');
      break;
    case K_ENCODING_UTF8:
      encodeUtf8(buffer, count, codePoint <= kLastCodePoint ? codePoint : '?');
      break;
    case K_ENCODING_WIDE:
      writeUnit(encoding, buffer, count, codePoint <= kLastCodePoint ? codePoint : '?');
      break;
    case K_ENCODING_UTF16LE:
    case K_ENCODING_UTF16BE:
      encodeUtf16(encoding, buffer, count, codePoint <= kLastCodePoint ? codePoint : '?');
      break;
    case K_ENCODING_UTF32:
      writeUnit(encoding, buffer, count, codePoint);
      break;
    default:
      break;
  }
}

int countCharacters(KTextEncoding encoding, const void* text) {
  if (!isKnownEncoding(encoding) || !text) return 0;
  int characters = 0;
  for (long i = 0;; ++i) {
    const uint32_t unit = readUnit(encoding, text, i);
    if (unit == 0) break;
    if (encoding == K_ENCODING_UTF8 && isContinuationByte(static_cast<unsigned char>(unit)))
      continue;
    if (isUtf16(encoding) && isHighSurrogate(unit)) continue;
    ++characters;
  }
  return characters;
}
