// A byte buffer with a read position, the binary form's strings, and whole-file load and
// save. Writing always appends; reading past the end gives zeros.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Voro {

class Buffer {
 public:
  Buffer() = default;
  virtual ~Buffer() = default;

  // Empties the data and rewinds the read position.
  void Reset();
  // Replaces the data by a copy (the read position stays).
  void Assign(const unsigned char* bytes, int length);
  int GetByteCount() const { return int(data.size()); }
  // The first byte, null when empty.
  const unsigned char* GetData() const { return data.empty() ? nullptr : data.data(); }
  bool IsAtEnd() const { return readPosition >= data.size(); }

  unsigned char ReadByte();
  bool ReadBool() { return ReadByte() != 0; }
  // Little-endian.
  int ReadInt32();
  void ReadBlock(void* destination, int length);
  // A 16-bit count of UTF-16 units, then the units in UTF-8; decoding stops early at the
  // end of the data or at an invalid sequence.
  std::wstring ReadWideString();

  void WriteByte(unsigned char value) { data.push_back(value); }
  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
  void WriteInt32(int value);
  void WriteBlock(const void* bytes, int length);
  // The count of UTF-16 units in 16 bits, then each unit in UTF-8 (a character above
  // U+FFFF as its two surrogate halves). A text of more than 65535 units cannot be
  // described: nothing is written and the answer is false.
  bool WriteWideString(const std::wstring& text);

 private:
  std::vector<unsigned char> data;
  size_t readPosition = 0;
};

// Decodes one character of the binary form's strings: UTF-8 in 1 to 5 bytes (a surrogate
// pair written as two 3-byte halves gives one character). Returns the bytes used, 0 for an
// invalid sequence (overlong forms, lone surrogates, U+FFFE, U+FFFF, beyond U+10FFFF) or
// when nothing is left.
int DecodeUtf8Char(const unsigned char* text, int bytesLeft, uint32_t* character);

// The whole file through the engine's resource lookup (mounted archives, then the folder).
bool LoadFileToBuffer(const std::wstring& path, Buffer& buffer);
// Makes the file's folders, then replaces the file safely: on any failure the old file
// stays as it was and the answer is false.
bool SaveBufferToFile(const std::wstring& path, const Buffer& buffer);

}  // namespace Voro
