// Text in the engine's six encodings: one character decoded, one encoded, the characters
// of a text counted, and a byte-order signature recognised. Every encoded text ends with a
// zero character; positions and counts are in units of the encoding.
//
// Wide text: the engine takes wide text as wchar_t, one character per unit. Encoding 2,
// the machine's wide text (UTF-16 units where the game began), is here a buffer of wchar_t
// in machine order - std::wstring::c_str() - each unit one character, so the framework
// hands its wide strings over with K_ENCODING_WIDE unchanged. UTF-16 that arrives as bytes
// (files, binary formats) is encoding 3 or 4: 16-bit units with surrogate pairs.
#pragma once

#include <cstdint>

using KTextEncoding = int;

enum : KTextEncoding {
  K_ENCODING_DEFAULT = -1,  // in a text face's call: the face class's default encoding
  K_ENCODING_8BIT = 0,      // each byte is the code point 0-255
  K_ENCODING_UTF8 = 1,
  K_ENCODING_WIDE = 2,  // wchar_t units, one character each
  K_ENCODING_UTF16LE = 3,
  K_ENCODING_UTF16BE = 4,
  K_ENCODING_UTF32 = 5,  // 32-bit units in machine order
};

// Recognises a signature at the start of the data without skipping it: FF FE gives 3 and
// FE FF gives 4 (when more than 2 bytes), EF BB BF gives 1 (when more than 3 bytes), any
// other data 0. False only for no data or a length of 0 or less.
bool detectTextEncoding(const void* data, long length, KTextEncoding* encoding);

// Forward: the character at *position, and *position moves past it. Backward: *position
// moves back over the character before it, which is returned. Gives 0 at the terminator
// (forward) or at the start of the text (backward), leaving *position there; never reads
// past a terminator or before the start. Bad input (a broken UTF-8 sequence, a lone
// surrogate, a unit above U+10FFFF) decodes by the replacement rule of TextConversion.h.
uint32_t decodeCharacter(KTextEncoding encoding, const void* text, long* position, bool forward);

// Writes the character at unit *count of the buffer and advances *count by the units
// written. A value the encoding cannot hold (above 255 in 8-bit text; a surrogate or above
// U+10FFFF in the others) is written as "?". The buffer must have
// room for 4 units.
void encodeCharacter(KTextEncoding encoding, void* buffer, long* count, uint32_t codePoint);

// The characters decodeCharacter finds before the terminator (a UTF-16 surrogate pair
// counts once); 0 for an encoding outside 0 to 5.
int countCharacters(KTextEncoding encoding, const void* text);
