/*
 * Checks the text encoding helpers one character at a time. detectTextEncoding reads a byte-order
 * signature, decodeCharacter reads one code point at a position and moves that position forward or
 * back, encodeCharacter appends one code point at a unit count, and countCharacters counts code
 * points up to a zero terminator. Positions and counts are in the encoding's units: bytes for
 * 8-bit and UTF-8, two bytes for UTF-16, wchar_t for wide and four bytes for UTF-32. Malformed
 * input is expected to decode as U+FFFD, unencodable code points to encode as a question mark, and
 * no read may leave the text.
 */
#include "engine/KTextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Each case's bytes live in a heap block of exactly their size, so a read past the
// terminator or before the start is caught by the address sanitizer.
Bytes wideBytes(const std::wstring& text) {
  // The size includes the wide terminator, so the block ends with one zero wchar_t.
  Bytes bytes((text.size() + 1) * sizeof(wchar_t));
  std::memcpy(bytes.data(), text.c_str(), bytes.size());
  return bytes;
}

Bytes utf32Bytes(std::initializer_list<uint32_t> units) {
  // No terminator is added; callers put a 0 in the list wherever the text needs one, and the words
  // are copied in native byte order.
  Bytes bytes(units.size() * 4);
  std::memcpy(bytes.data(), units.begin(), bytes.size());
  return bytes;
}

TEST(KTextEncoding, DetectsSignaturesOnlyWhenTextFollows) {
  struct Case {
    Bytes data;
    KTextEncoding expected;
  };
  // A signature with nothing after it is reported as 8-bit, so a buffer holding only FF FE or EF
  // BB BF is read as plain bytes, as is text with no signature at all.
  const Case cases[] = {
      {{0xFF, 0xFE}, K_ENCODING_8BIT},
      {{0xFF, 0xFE, 0x41}, K_ENCODING_UTF16LE},
      {{0xFE, 0xFF, 0x41}, K_ENCODING_UTF16BE},
      {{0xEF, 0xBB, 0xBF}, K_ENCODING_8BIT},
      {{0xEF, 0xBB, 0xBF, 0x41}, K_ENCODING_UTF8},
      {{'a', 'b', 'c'}, K_ENCODING_8BIT},
  };
  for (const Case& c : cases) {
    // -7 matches no encoding, so a call that never wrote the output would leave -7 behind.
    KTextEncoding encoding = -7;
    EXPECT_TRUE(detectTextEncoding(c.data.data(), long(c.data.size()), &encoding));
    EXPECT_EQ(encoding, c.expected)
        << "first byte " << int(c.data[0]) << ", " << c.data.size() << " bytes";
  }
  // A zero length or a null buffer returns false and leaves the output as it was.
  KTextEncoding untouched = -7;
  EXPECT_FALSE(detectTextEncoding("abc", 0, &untouched));
  EXPECT_FALSE(detectTextEncoding(nullptr, 4, &untouched));
  EXPECT_EQ(untouched, -7);
}

// start is the position handed in, in units; end is where decodeCharacter must leave it. With
// forward false, the character ending just before start is decoded.
struct DecodeCase {
  const char* name;
  KTextEncoding encoding;
  Bytes text;
  long start;
  bool forward;
  uint32_t expected;
  long end;
};

TEST(KTextEncoding, DecodesOneCharacterInEveryEncoding) {
  // Worked cases: C3 41 yields U+FFFD and consumes only the lead, so the A is decoded next; the
  // terminator returns 0 without moving; backward from 4 in 41 E2 82 AC reads the euro sign and
  // stops at 1; backward from 2 over a UTF-16 pair returns U+1F600 at 0, since a pair spans two
  // units.
  const DecodeCase cases[] = {
      {"8-bit byte", K_ENCODING_8BIT, {0xE9, 0}, 0, true, 0xE9, 1},
      {"UTF-8 two bytes", K_ENCODING_UTF8, {0xC3, 0xA9, 0}, 0, true, 0xE9, 2},
      {"UTF-8 four bytes", K_ENCODING_UTF8, {0xF0, 0x9F, 0x98, 0x80, 0}, 0, true, 0x1F600, 4},
      {"UTF-8 stray continuation", K_ENCODING_UTF8, {0x80, 0}, 0, true, 0xFFFD, 1},
      {"UTF-8 byte FF", K_ENCODING_UTF8, {0xFF, 0}, 0, true, 0xFFFD, 1},
      {"UTF-8 lead before ASCII", K_ENCODING_UTF8, {0xC3, 0x41, 0}, 0, true, 0xFFFD, 1},
      {"UTF-8 terminator", K_ENCODING_UTF8, {0}, 0, true, 0, 0},
      {"UTF-8 backward euro", K_ENCODING_UTF8, {0x41, 0xE2, 0x82, 0xAC, 0}, 4, false, 0x20AC, 1},
      {"UTF-16LE pair", K_ENCODING_UTF16LE, {0x3D, 0xD8, 0x00, 0xDE, 0, 0}, 0, true, 0x1F600, 2},
      {"UTF-16BE pair", K_ENCODING_UTF16BE, {0xD8, 0x3D, 0xDE, 0x00, 0, 0}, 0, true, 0x1F600, 2},
      {"UTF-16LE pair backward",
       K_ENCODING_UTF16LE,
       {0x3D, 0xD8, 0x00, 0xDE, 0, 0},
       2,
       false,
       0x1F600,
       0},
      {"UTF-16BE pair backward",
       K_ENCODING_UTF16BE,
       {0xD8, 0x3D, 0xDE, 0x00, 0, 0},
       2,
       false,
       0x1F600,
       0},
      {"UTF-16 lone high surrogate",
       K_ENCODING_UTF16LE,
       {0x3D, 0xD8, 0x41, 0, 0, 0},
       0,
       true,
       0xFFFD,
       1},
      {"UTF-16 high surrogate before terminator",
       K_ENCODING_UTF16LE,
       {0x3D, 0xD8, 0, 0},
       0,
       true,
       0xFFFD,
       1},
      {"wide lone surrogate", K_ENCODING_WIDE, wideBytes(std::wstring(1, wchar_t(0xDC00))), 0, true, 0xFFFD, 1},
      {"wide unit", K_ENCODING_WIDE, wideBytes(L"\u00e9x"), 0, true, 0xE9, 1},
      {"wide unit backward", K_ENCODING_WIDE, wideBytes(L"x\U0001F600"), 2, false, 0x1F600, 1},
      {"UTF-32 unit", K_ENCODING_UTF32, utf32Bytes({0x1F600, 0}), 0, true, 0x1F600, 1},
  };
  for (const DecodeCase& c : cases) {
    long position = c.start;
    // The code point is returned and the position is updated through the pointer; both are
    // checked, so a correct value with a wrong step still fails.
    EXPECT_EQ(decodeCharacter(c.encoding, c.text.data(), &position, c.forward), c.expected)
        << c.name;
    EXPECT_EQ(position, c.end) << c.name;
  }
}

// A sequence cut short by the terminator reads as U+FFFD and leaves the position on the
// zero, so a caller that decodes on never reads past the end of the text.
TEST(KTextEncoding, TruncatedUtf8IsReplacedAndStopsAtTheTerminator) {
  // In the three-byte case decoding starts at 1 on E2, takes E2 82, meets the zero at 3 and stops
  // there with U+FFFD; the second decode then returns 0 in place.
  const DecodeCase cases[] = {
      {"lone two-byte lead", K_ENCODING_UTF8, {0xC3, 0}, 0, true, 0, 1},
      {"three-byte lead with one continuation",
       K_ENCODING_UTF8,
       {0x41, 0xE2, 0x82, 0},
       1,
       true,
       0,
       3},
      {"four-byte lead alone", K_ENCODING_UTF8, {0xF0, 0}, 0, true, 0, 1},
  };
  for (const DecodeCase& c : cases) {
    long position = c.start;
    EXPECT_EQ(decodeCharacter(c.encoding, c.text.data(), &position, true), 0xFFFDu) << c.name;
    EXPECT_EQ(position, c.end) << c.name;
    EXPECT_EQ(decodeCharacter(c.encoding, c.text.data(), &position, true), 0u) << c.name;
    EXPECT_EQ(position, c.end) << c.name;
  }
}

TEST(KTextEncoding, BackwardDecodingNeverStepsBeforeTheStart) {
  // Going back from position 0 returns 0 and stays at 0 in each encoding tried. Stray continuation
  // bytes or a leading low surrogate give U+FFFD after one step: going back from 2 over 80 80
  // takes only the byte at 1.
  const DecodeCase cases[] = {
      {"UTF-8 at the start", K_ENCODING_UTF8, {0x41, 0}, 0, false, 0, 0},
      {"UTF-8 continuation bytes only", K_ENCODING_UTF8, {0x80, 0x80, 0}, 2, false, 0xFFFD, 1},
      {"UTF-8 one stray byte", K_ENCODING_UTF8, {0x80, 0}, 1, false, 0xFFFD, 0},
      {"UTF-16 low surrogate first", K_ENCODING_UTF16BE, {0xDE, 0x00, 0, 0}, 1, false, 0xFFFD, 0},
      {"UTF-16 at the start", K_ENCODING_UTF16LE, {0x41, 0, 0, 0}, 0, false, 0, 0},
      {"8-bit at the start", K_ENCODING_8BIT, {0x41, 0}, 0, false, 0, 0},
      {"UTF-32 at the start", K_ENCODING_UTF32, utf32Bytes({0x41, 0}), 0, false, 0, 0},
  };
  for (const DecodeCase& c : cases) {
    long position = c.start;
    EXPECT_EQ(decodeCharacter(c.encoding, c.text.data(), &position, false), c.expected) << c.name;
    EXPECT_EQ(position, c.end) << c.name;
  }
}

TEST(KTextEncoding, EncodesOneCharacterInEveryEncoding) {
  struct Case {
    KTextEncoding encoding;
    uint32_t codePoint;
    Bytes expected;
  };
  // Unencodable code points become '?' in the encoding's own unit: above 0xFF for 8-bit, beyond
  // U+10FFFF in the UTF-8, UTF-16BE, wide and UTF-32 rows, and the surrogate values U+D800 and
  // U+DC00.
  const Case cases[] = {
      {K_ENCODING_8BIT, 0xE9, {0xE9}},
      {K_ENCODING_8BIT, 0x100, {'?'}},
      {K_ENCODING_UTF8, 0x41, {0x41}},
      {K_ENCODING_UTF8, 0x7FF, {0xDF, 0xBF}},
      {K_ENCODING_UTF8, 0x20AC, {0xE2, 0x82, 0xAC}},
      {K_ENCODING_UTF8, 0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
      {K_ENCODING_UTF8, 0x110000, {'?'}},
      {K_ENCODING_UTF16LE, 0x20AC, {0xAC, 0x20}},
      {K_ENCODING_UTF16LE, 0xD800, {'?', 0x00}},
      {K_ENCODING_UTF8, 0xDC00, {'?'}},
      {K_ENCODING_UTF32, 0x110000, utf32Bytes({'?'})},
      {K_ENCODING_UTF16LE, 0x1F600, {0x3D, 0xD8, 0x00, 0xDE}},
      {K_ENCODING_UTF16BE, 0x1F600, {0xD8, 0x3D, 0xDE, 0x00}},
      {K_ENCODING_UTF16BE, 0x110000, {0x00, '?'}},
      {K_ENCODING_WIDE, 0x1F600, wideBytes(L"\U0001F600")},
      {K_ENCODING_WIDE, 0x110000, wideBytes(L"?")},
      {K_ENCODING_UTF32, 0x1F600, utf32Bytes({0x1F600})},
  };
  for (const Case& c : cases) {
    Bytes expected = c.expected;
    // wideBytes adds a terminator that encodeCharacter does not write, so it is cut off before
    // comparing.
    if (c.encoding == K_ENCODING_WIDE) expected.resize(expected.size() - sizeof(wchar_t));
    unsigned char buffer[16] = {};
    long count = 1;  // appends after what is already there
    encodeCharacter(c.encoding, buffer, &count, c.codePoint);
    // Encodings numbered up to K_ENCODING_UTF8 use one-byte units, so this relies on the
    // enumeration's order.
    const long unitSize = long(c.encoding <= K_ENCODING_UTF8    ? 1
                               : c.encoding == K_ENCODING_WIDE  ? sizeof(wchar_t)
                               : c.encoding == K_ENCODING_UTF32 ? 4
                                                                : 2);
    // count grows by the units written: U+1F600 in UTF-16 is four bytes, two units, so count goes
    // from 1 to 3.
    EXPECT_EQ(count - 1, long(expected.size()) / unitSize)
        << "encoding " << c.encoding << ", U+" << std::hex << c.codePoint;
    // The output is read from one unit into the buffer because count began at 1.
    EXPECT_EQ(Bytes(buffer + unitSize, buffer + unitSize + expected.size()), expected)
        << "encoding " << c.encoding << ", U+" << std::hex << c.codePoint;
  }
}

TEST(KTextEncoding, EncodedCharactersDecodeBackBothWays) {
  const uint32_t codePoints[] = {0x41, 0xE9, 0x7FF, 0x800, 0xFFFD, 0x10000, 0x1F600, 0x10FFFF};
  // The loop follows enumeration order from UTF-8 to UTF-32, which leaves out 8-bit, since it
  // cannot hold most of these code points.
  for (KTextEncoding encoding = K_ENCODING_UTF8; encoding <= K_ENCODING_UTF32; ++encoding) {
    for (uint32_t codePoint : codePoints) {
      // Sixteen zeroed bytes hold the longest form, four UTF-8 bytes or two UTF-16 units, and the
      // zeroes after it act as the terminator countCharacters needs.
      uint32_t buffer[4] = {};
      long count = 0;
      encodeCharacter(encoding, buffer, &count, codePoint);
      long position = 0;
      EXPECT_EQ(decodeCharacter(encoding, buffer, &position, true), codePoint);
      EXPECT_EQ(position, count);
      // Decoding back from the end must land on 0, so the forward and backward readers agree on
      // where the character starts.
      EXPECT_EQ(decodeCharacter(encoding, buffer, &position, false), codePoint);
      EXPECT_EQ(position, 0);
      EXPECT_EQ(countCharacters(encoding, buffer), 1)
          << "encoding " << encoding << ", U+" << std::hex << codePoint;
    }
  }
}

TEST(KTextEncoding, CountsCharactersNotUnits) {
  struct Case {
    const char* name;
    KTextEncoding encoding;
    Bytes text;
    int expected;
  };
  // A broken UTF-8 sequence counts once: E2 82 before 'a' gives one U+FFFD plus the a. The value 6
  // is treated as an unknown encoding and counts zero.
  const Case cases[] = {
      {"8-bit bytes", K_ENCODING_8BIT, {0xC3, 0xA9, 'a', 0}, 3},
      {"UTF-8 sequences", K_ENCODING_UTF8, {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 'a', 0}, 3},
      {"UTF-8 broken sequence once", K_ENCODING_UTF8, {0xE2, 0x82, 'a', 0}, 2},
      {"UTF-16 pair counted once", K_ENCODING_UTF16LE, {0x3D, 0xD8, 0x00, 0xDE, 0x41, 0, 0, 0}, 2},
      {"UTF-16BE pair counted once",
       K_ENCODING_UTF16BE,
       {0xD8, 0x3D, 0xDE, 0x00, 0, 0x41, 0, 0},
       2},
      {"wide units", K_ENCODING_WIDE, wideBytes(L"a\U0001F600b"), 3},
      {"UTF-32 units", K_ENCODING_UTF32, utf32Bytes({1, 2, 0}), 2},
      {"empty", K_ENCODING_UTF8, {0}, 0},
      {"unknown encoding", 6, {'a', 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(countCharacters(c.encoding, c.text.data()), c.expected) << c.name;
}

}  // namespace
