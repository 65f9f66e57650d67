/*
 * Tests for Buffer's byte formats and its file helpers. Integers are written low byte first, and
 * reads past the end give zero. A wide string is stored as a 16-bit count of UTF-16 units followed
 * by the UTF-8 form of each unit, with a surrogate half written as its own 3-byte sequence.
 * DecodeUtf8Char accepts such split pairs but rejects malformed input. Save and load go through
 * files in a temporary folder. The bytesOf and bufferOf helpers convert between a Buffer and a
 * std::string, so expected bytes can be written as literals.
 */
#include "framework/graphics/Buffer.h"

#include "framework/graphics/StringUtils.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Voro::Buffer;

// GetData is null after Reset, as the first test shows, so that case gives an empty string rather
// than building one from a null pointer.
std::string bytesOf(const Buffer& buffer) {
  const unsigned char* data = buffer.GetData();
  return data ? std::string(reinterpret_cast<const char*>(data), size_t(buffer.GetByteCount())) : "";
}

// Builds a buffer from hand-written bytes, so the readers can be fed counts and sequences that
// WriteWideString would never produce.
Buffer bufferOf(const std::string& bytes) {
  Buffer buffer;
  buffer.Assign(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  return buffer;
}

// -2 is 0xFFFFFFFE in two's complement, so it is stored low byte first as FE FF FF FF, and the
// bool adds one byte, 01. Reading then starts from the first byte.
TEST(Buffer, NumbersAreLittleEndianAndReadsPastTheEndGiveZero) {
  Buffer buffer;
  buffer.WriteInt32(-2);
  buffer.WriteBool(true);
  EXPECT_EQ(bytesOf(buffer), std::string("\xFE\xFF\xFF\xFF\x01", 5));
  EXPECT_EQ(buffer.ReadInt32(), -2);
  EXPECT_TRUE(buffer.ReadBool());
  EXPECT_TRUE(buffer.IsAtEnd());
  // Once the read position is at the end, reads return 0 instead of failing.
  EXPECT_EQ(buffer.ReadByte(), 0);
  EXPECT_EQ(buffer.ReadInt32(), 0);
  buffer.Reset();
  EXPECT_EQ(buffer.GetData(), nullptr);
  EXPECT_EQ(buffer.GetByteCount(), 0);
}

TEST(Buffer, WideStringsCountUtf16UnitsAndStoreThemAsUtf8) {
  Buffer buffer;
  ASSERT_TRUE(buffer.WriteWideString(L"a\u00e9\u20ac"));
  // The prefix 3 counts units (a, é, €), not bytes: the payload is 1 + 2 + 3 = 6 bytes after the
  // 2-byte count, 8 in all.
  EXPECT_EQ(bytesOf(buffer), std::string("\x03\x00" "a" "\xC3\xA9" "\xE2\x82\xAC", 8));

  // Above U+FFFF: two units, each half as a 3-byte sequence.
  Buffer pair;
  ASSERT_TRUE(pair.WriteWideString(L"\U0001F600"));
  EXPECT_EQ(bytesOf(pair), std::string("\x02\x00\xED\xA0\xBD\xED\xB8\x80", 8));

  // Several strings written back to back, then an int, read back exactly, show that each read
  // takes only its own bytes. This holds for the empty string and for characters above U+FFFF too.
  Buffer all;
  std::wstring texts[] = {L"", L"plain", L"\u0434\u043e\u043c \u00e9t\u00e9", L"x\U0001F600y\U00010348"};
  for (const std::wstring& text : texts) ASSERT_TRUE(all.WriteWideString(text));
  all.WriteInt32(77);
  for (const std::wstring& text : texts) EXPECT_EQ(all.ReadWideString(), text);
  EXPECT_EQ(all.ReadInt32(), 77);
}

TEST(Buffer, TextOverTheCountLimitIsRefusedWholly) {
  Buffer buffer;
  // 65535 is the largest count the 16-bit prefix can hold, so the buffer grows by 2 + 65535 bytes.
  EXPECT_TRUE(buffer.WriteWideString(std::wstring(65535, L'a')));
  int written = buffer.GetByteCount();
  EXPECT_EQ(written, 2 + 65535);
  EXPECT_FALSE(buffer.WriteWideString(std::wstring(65536, L'a')));
  // 32768 characters above U+FFFF are 65536 units.
  EXPECT_FALSE(buffer.WriteWideString(std::wstring(32768, wchar_t(0x1F600))));
  // Neither refused write added any bytes, so a string that is too long leaves nothing partial
  // behind.
  EXPECT_EQ(buffer.GetByteCount(), written);
  EXPECT_EQ(buffer.ReadWideString().size(), 65535u);
  EXPECT_TRUE(buffer.IsAtEnd());
}

TEST(Buffer, DecodeUtf8CharRejectsMalformedSequences) {
  struct Case {
    std::string bytes;
    int used;
    uint32_t character;
  } cases[] = {
      {"A", 1, 'A'},
      {"\xC3\xA9", 2, 0xE9},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xED\xA0\xBD\xED\xB8\x80", 6, 0x1F600},  // a surrogate pair in two halves
      {"\x80", 0, 0},                            // continuation byte first
      {"\xC0\x80", 0, 0},                        // overlong
      {"\xE0\x80\xAF", 0, 0},                    // overlong
      {"\xED\xA0\xBD", 0, 0},                    // lone high surrogate
      {"\xED\xB8\x80", 0, 0},                    // lone low surrogate
      {"\xEF\xBF\xBE", 0, 0},                    // U+FFFE
      {"\xC3", 0, 0},                            // cut short
      {"\xC3\x41", 0, 0},                        // bad continuation
      {"\xFC\x80\x80\x80\x80\x80", 0, 0},
      {"", 0, 0},
  };
  // used is the number of bytes taken, or 0 when the input is rejected. The character is checked
  // only on success, since the tests set no rule for its value on failure.
  for (const Case& c : cases) {
    uint32_t character = 0;
    EXPECT_EQ(Voro::DecodeUtf8Char(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                   int(c.bytes.size()), &character),
              c.used)
        << c.bytes;
    if (c.used) {
      EXPECT_EQ(character, c.character);
    }
  }
}

TEST(Buffer, ReadWideStringStopsAtAnInvalidSequenceOrTheEnd) {
  // The count claims 5 units, but 0xFF cannot start a sequence, so reading stops after "ab".
  Buffer broken = bufferOf(std::string("\x05\x00" "ab\xFF" "cd", 7));
  EXPECT_EQ(broken.ReadWideString(), L"ab");
  // The count claims 9 units but only 3 bytes follow: the read returns what is there and leaves
  // the position at the end.
  Buffer short_ = bufferOf(std::string("\x09\x00" "abc", 5));
  EXPECT_EQ(short_.ReadWideString(), L"abc");
  EXPECT_TRUE(short_.IsAtEnd());
}

TEST(Buffer, SaveMakesFoldersAndLoadReadsItBack) {
  test::TempFolder temp;
  Buffer buffer;
  buffer.WriteInt32(0x01020304);
  // The path mixes '/' and '\\', and the file is found under a/b, so a backslash acts as a
  // separator and the missing folders are made.
  std::wstring path = Voro::ToWide(temp.path()) + L"/a\\b/data.bin";
  ASSERT_TRUE(Voro::SaveBufferToFile(path, buffer));
  EXPECT_EQ(temp.read("a/b/data.bin"), std::string("\x04\x03\x02\x01", 4));

  Buffer loaded;
  loaded.WriteInt32(9);  // replaced by the load
  ASSERT_TRUE(Voro::LoadFileToBuffer(path, loaded));
  EXPECT_EQ(bytesOf(loaded), bytesOf(buffer));
  // Loading a missing file returns false.
  EXPECT_FALSE(Voro::LoadFileToBuffer(Voro::ToWide(temp.file("missing.bin")), loaded));
}

TEST(Buffer, FailedSaveReportsFailureAndKeepsTheOldFile) {
  test::TempFolder temp;
  std::string old(200, 'o');
  std::string target = temp.write("keep.bin", old);
  Buffer buffer;
  for (int i = 0; i < 1000; ++i) buffer.WriteInt32(i);
  {
    // While the failure is in force the save must return false. Afterwards the old 200 bytes must
    // still be there, and keep.bin must be the only entry in the folder.
    test::WriteFailure failure;
    EXPECT_FALSE(Voro::SaveBufferToFile(Voro::ToWide(target), buffer));
  }
  EXPECT_EQ(temp.read("keep.bin"), old);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
