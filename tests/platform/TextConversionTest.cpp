/*
 * Checks the platform text conversions against fixed byte sequences: wide strings to and from
 * UTF-8, Latin-1 to UTF-8, one-sequence UTF-8 decoding, UTF-16 bytes and surrogate pairs,
 * ASCII-only case folding and message wrapping. Bad input is expected to come out as the
 * replacement character U+FFFD rather than fail. The decoding tables also pin how many bytes or
 * units each bad sequence consumes, so any change to that rule must change the conversion code and
 * these rows together.
 */
#include "platform/TextConversion.h"

#include <gtest/gtest.h>

namespace {

using platform::kReplacementCharacter;

// Each row holds one encoded length: U+00E9 needs two bytes, U+20AC three and U+1F600 four. The
// last two rows are not characters, and both must become the three-byte encoding of U+FFFD.
TEST(TextConversion, WideToUtf8CoversEveryLengthAndReplacesInvalidPoints) {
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

TEST(TextConversion, Latin1WidensEveryByte) {
  // Latin-1 bytes are the code points U+0000 to U+00FF, so 0xE9 becomes C3 A9 and 0xFF becomes C3
  // BF, while ASCII passes through unchanged.
  EXPECT_EQ(platform::latin1ToUtf8("A\xE9\xFF"), "A\xC3\xA9\xC3\xBF");
}

TEST(TextConversion, Utf8DecodesEveryLengthAndReplacesMalformedSequences) {
  // One string carries a character of each length, from the one-byte a to the four-byte U+1F600.
  EXPECT_EQ(platform::utf8ToWide("a\xC3\xA9\xD0\xB4\xE2\x82\xAC\xF0\x9F\x98\x80"),
            L"a\u00e9\u0434\u20ac\U0001F600");
  // Each malformed row must give U+FFFD and then resume at the following byte. The overlong C0 AF
  // gives two replacements: C0 is rejected as a lead byte, and AF is then a stray continuation
  // byte.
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
  // The raw bytes are streamed into the failure message so that a failure names the row.
  for (const Case& c : cases) EXPECT_EQ(platform::utf8ToWide(c.bytes), c.text) << c.bytes;
  // Covers all four UTF-8 lengths: x takes one byte, U+00FF two, U+4E2D three and U+10348 four.
  std::wstring round = L"x\u00ff\u4e2d\U00010348";
  EXPECT_EQ(platform::utf8ToWide(platform::wideToUtf8(round)), round);
}

// The one bad-input rule, sequence by sequence: what the first sequence decodes to, how many
// bytes it takes, and that nothing past the given bytes is read (each case's bytes are a
// string_view cut out of a longer buffer whose next byte would complete the sequence).
TEST(TextConversion, EverySequenceKindDecodesByTheReplacementRule) {
  // The length column shows the rule for sequences cut short. E2 82 is consumed whole as one
  // replacement. A lead byte followed by a non-continuation byte, as in E2 41, consumes only the
  // lead, so the A is read next. Overlong and surrogate forms are consumed in full.
  const struct {
    const char* name;
    std::string bytes;
    char32_t character;
    size_t length;
  } cases[] = {
      {"one byte", "A", U'A', 1},
      {"two bytes", "\xC3\xA9", 0xE9, 2},
      {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"last character", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"stray continuation", "\x80", kReplacementCharacter, 1},
      {"lead byte C0", "\xC0\x80", kReplacementCharacter, 1},
      {"lead byte F5", "\xF5\x80\x80\x80", kReplacementCharacter, 1},
      {"lead byte FF", "\xFF", kReplacementCharacter, 1},
      {"two-byte lead alone", "\xC3", kReplacementCharacter, 1},
      {"three-byte sequence cut after two", "\xE2\x82", kReplacementCharacter, 2},
      {"four-byte sequence cut after three", "\xF0\x9F\x98", kReplacementCharacter, 3},
      {"continuation replaced by ASCII", "\xE2" "A", kReplacementCharacter, 1},
      {"overlong three bytes", "\xE0\x80\xAF", kReplacementCharacter, 3},
      {"overlong four bytes", "\xF0\x80\x80\xAF", kReplacementCharacter, 4},
      {"encoded high surrogate", "\xED\xA0\x80", kReplacementCharacter, 3},
      {"encoded low surrogate", "\xED\xBF\xBF", kReplacementCharacter, 3},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kReplacementCharacter, 4},
  };
  for (const auto& c : cases) {
    // The three continuation bytes after the view would complete any cut-short sequence. A decoder
    // that read past the view's end would therefore return a valid character and fail the row.
    const std::string buffer = c.bytes + "\x80\x80\x80";
    const platform::Utf8Sequence decoded =
        platform::decodeUtf8(std::string_view(buffer.data(), c.bytes.size()));
    EXPECT_EQ(decoded.value, c.character) << c.name;
    EXPECT_EQ(decoded.length, c.length) << c.name;
    // valid must be false exactly for the rows that expect U+FFFD; no row encodes U+FFFD itself.
    EXPECT_EQ(decoded.valid, c.character != kReplacementCharacter) << c.name;
  }
}

// Binary formats that store UTF-16 units one by one in UTF-8 need the surrogates' shape.
TEST(TextConversion, SurrogateSequencesAreWellShapedButNoCharacters) {
  char bytes[4];
  // 0xD83D lies in U+0800 to U+FFFF, so it takes the three-byte form.
  ASSERT_EQ(platform::writeUtf8Sequence(0xD83D, bytes), 3u);
  // readUtf8Sequence accepts the encoded surrogate as well-formed and returns its value.
  // decodeUtf8 rejects the same three bytes as not a character.
  const platform::Utf8Sequence read = platform::readUtf8Sequence(std::string_view(bytes, 3));
  EXPECT_TRUE(read.valid);
  EXPECT_EQ(read.value, 0xD83Du);
  EXPECT_FALSE(platform::decodeUtf8(std::string_view(bytes, 3)).valid);
}

TEST(TextConversion, Utf16PairsJoinAndLoneSurrogatesAreReplaced) {
  // A lone high surrogate gives one replacement and leaves the next unit to be decoded normally,
  // so D83D followed by A yields U+FFFD then A, and the A is not swallowed.
  const struct {
    const char* name;
    std::string littleEndian;
    std::wstring text;
  } cases[] = {
      {"plain units", std::string("A\0\xE9\0", 4), L"A\u00e9"},
      {"pair", std::string("\x3D\xD8\x00\xDE", 4), L"\U0001F600"},
      {"lone high before a character", std::string("\x3D\xD8" "A\0", 4), L"\uFFFDA"},
      {"lone high at the end", std::string("\x3D\xD8", 2), L"\uFFFD"},
      {"lone low", std::string("\x00\xDE" "A\0", 4), L"\uFFFDA"},
      {"two highs", std::string("\x3D\xD8\x3D\xD8", 4), L"\uFFFD\uFFFD"},
      {"odd last byte ignored", std::string("A\0B", 3), L"A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::utf16BytesToWide(c.littleEndian, false), c.text) << c.name;
    std::string bigEndian = c.littleEndian;
    // Swapping each byte pair turns the little-endian rows into big-endian ones. The bound i + 1 <
    // size leaves an odd final byte in place, so the odd-byte row still drops it.
    for (size_t i = 0; i + 1 < bigEndian.size(); i += 2) std::swap(bigEndian[i], bigEndian[i + 1]);
    EXPECT_EQ(platform::utf16BytesToWide(bigEndian, true), c.text) << c.name;
  }
}

TEST(TextConversion, CharactersAboveTheBasicPlaneRoundTripThroughUtf16) {
  // 0x10000 and 0x10FFFF are the first and last characters that need a surrogate pair.
  for (char32_t character : {char32_t(0x10000), char32_t(0x1F600), char32_t(0x10FFFF)}) {
    const platform::Utf16Units units = platform::encodeUtf16(character);
    ASSERT_EQ(units.count, 2);
    EXPECT_TRUE(platform::isHighSurrogate(units.unit[0]));
    EXPECT_TRUE(platform::isLowSurrogate(units.unit[1]));
    int used = 0;
    // used reports how many units were consumed; a pair must count as two.
    EXPECT_EQ(platform::decodeUtf16(units.unit[0], units.unit[1], &used), character);
    EXPECT_EQ(used, 2);
  }
  const platform::Utf16Units pair = platform::encodeUtf16(0x1F600);
  // 0x1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, go onto 0xD800 and its low ten bits,
  // 0x200, onto 0xDC00.
  EXPECT_EQ(pair.unit[0], 0xD83D);
  EXPECT_EQ(pair.unit[1], 0xDE00);
  // A lone low surrogate and a value past U+10FFFF each encode as a single U+FFFD unit.
  for (char32_t invalid : {char32_t(0xDC00), char32_t(0x110000)}) {
    const platform::Utf16Units units = platform::encodeUtf16(invalid);
    EXPECT_EQ(units.count, 1);
    EXPECT_EQ(units.unit[0], kReplacementCharacter);
  }
}

TEST(TextConversion, AsciiCaseFoldingLeavesOtherLettersAlone) {
  // Only A to Z change. @ and [ sit just outside the uppercase range, and byte C9, U+00C9 and
  // U+0410 are left as they are.
  EXPECT_EQ(platform::asciiLowerCase(std::string("AbZ@[\xC9")), std::string("abz@[\xC9"));
  EXPECT_EQ(platform::asciiLowerCase(std::wstring(L"AZ\u00c9\u0410")), L"az\u00c9\u0410");
  // The backtick and { sit just outside the lowercase range.
  EXPECT_EQ(platform::asciiUpperCase(std::wstring(L"az`{\u00e9")), L"AZ`{\u00e9");
  EXPECT_TRUE(platform::equalsIgnoringAsciiCase("Data/PIC.png", "data/pic.PNG"));
  EXPECT_FALSE(platform::equalsIgnoringAsciiCase("a", "ab"));
  // Folding is ASCII only, so C9 and E9 stay different, and strings of different lengths never
  // match.
  EXPECT_FALSE(platform::equalsIgnoringAsciiCase("\xC9", "\xE9"));
}

TEST(TextConversion, MessagesWrapAtSpacesAndCutWordsLongerThanALine) {
  // "one two" is 7 characters, and adding " three" would reach 13, past 9, so the break comes
  // there. Twelve characters fit in a length of 12. CR LF becomes one newline. The path is longer
  // than 8 characters, so it is cut into 8-character pieces: "/very/lo", "ng/path/" and "name".
  const struct {
    const char* text;
    size_t length;
    const char* wrapped;
  } rows[] = {
      {"short", 10, "short"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"exactly nine", 12, "exactly nine"},
      {"own\r\nbreaks stay", 20, "own\nbreaks stay"},
      {"a /very/long/path/name here", 8, "a\n/very/lo\nng/path/\nname\nhere"},
      {"", 5, ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(platform::wrapMessageText(row.text, row.length), row.wrapped) << row.text;
}

}  // namespace
