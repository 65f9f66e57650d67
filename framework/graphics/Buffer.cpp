/*
 * Reads and writes a little-endian binary form through a byte vector with one read position.
 * Writes append to the vector; reads advance the position and give zero bytes past its end.
 * Strings are a 16-bit count of UTF-16 units followed by each unit in UTF-8, and DecodeUtf8Char
 * joins surrogate halves again on reading. The free functions fill a Buffer from a resource and
 * save one over a file.
 */
#include "framework/graphics/Buffer.h"

#include "engine/KResourceArchive.h"
#include "framework/graphics/PathUtils.h"
#include "platform/PlatformFiles.h"
#include "platform/TextConversion.h"

namespace Voro {

namespace {

// One sequence taken alone; surrogate halves come back for the caller to pair.
int decodeSequence(const unsigned char* text, int bytesLeft, uint32_t* character) {
  if (bytesLeft <= 0) return 0;
  const platform::Utf8Sequence sequence =
      platform::readUtf8Sequence(std::string_view(reinterpret_cast<const char*>(text), size_t(bytesLeft)));
  if (!sequence.valid) return 0;
  *character = sequence.value;
  return int(sequence.length);
}

}  // namespace

int DecodeUtf8Char(const unsigned char* text, int bytesLeft, uint32_t* character) {
  uint32_t value = 0;
  int used = decodeSequence(text, bytesLeft, &value);
  if (used == 0) return 0;
  // A high half is valid only with a low half right after it, and the two sequences of the pair
  // are used up as one character.
  if (platform::isHighSurrogate(value)) {
    uint32_t low = 0;
    const int lowUsed = decodeSequence(text + used, bytesLeft - used, &low);
    int paired = 0;
    if (lowUsed != 0) value = platform::decodeUtf16(value, low, &paired);
    if (paired != 2) return 0;
    used += lowUsed;
  }
  if (platform::isSurrogate(value) || value == 0xFFFE || value == 0xFFFF) return 0;
  *character = value;
  return used;
}

void Buffer::Reset() {
  data.clear();
  readPosition = 0;
}

void Buffer::Assign(const unsigned char* bytes, int length) {
  data.assign(bytes, bytes + (length > 0 ? length : 0));
}

unsigned char Buffer::ReadByte() {
  // Past the end this gives 0 without moving, so a short buffer reads as if padded with zeros.
  if (readPosition >= data.size()) return 0;
  return data[readPosition++];
}

int Buffer::ReadInt32() {
  uint32_t value = 0;
  // Byte i lands in bits 8i to 8i+7, so the bytes 01 02 00 00 give 513.
  for (int i = 0; i < 4; ++i) value |= uint32_t(ReadByte()) << (8 * i);
  return static_cast<int32_t>(value);
}

void Buffer::ReadBlock(void* destination, int length) {
  unsigned char* out = static_cast<unsigned char*>(destination);
  for (int i = 0; i < length; ++i) out[i] = ReadByte();
}

std::wstring Buffer::ReadWideString() {
  int units = ReadByte();
  // The count is little-endian, low byte first, as WriteWideString writes it.
  units |= ReadByte() << 8;
  std::wstring text;
  while (units > 0 && readPosition < data.size()) {
    uint32_t character = 0;
    int used = DecodeUtf8Char(data.data() + readPosition, int(data.size() - readPosition), &character);
    if (used == 0) break;
    readPosition += size_t(used);
    text += wchar_t(character);
    // A character above U+FFFF, such as U+1F600, took two units when written, so it uses up two of
    // the count.
    units -= character > 0xFFFF ? 2 : 1;
  }
  return text;
}

void Buffer::WriteInt32(int value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) WriteByte((bits >> (8 * i)) & 0xFF);
}

void Buffer::WriteBlock(const void* bytes, int length) {
  const unsigned char* in = static_cast<const unsigned char*>(bytes);
  data.insert(data.end(), in, in + (length > 0 ? length : 0));
}

bool Buffer::WriteWideString(const std::wstring& text) {
  std::u16string units;
  units.reserve(text.size());
  for (wchar_t c : text) {
    const platform::Utf16Units character = platform::encodeUtf16(char32_t(c));
    units.append(character.unit, size_t(character.count));
  }
  // The count has 16 bits: a longer text would leave its rest to be read as what follows.
  if (units.size() > 0xFFFF) return false;
  WriteByte(units.size() & 0xFF);
  WriteByte(units.size() >> 8);
  for (char16_t unit : units) {
    char sequence[4];
    // Each unit is encoded alone, surrogate halves included, and DecodeUtf8Char pairs the halves
    // again.
    const size_t length = platform::writeUtf8Sequence(unit, sequence);
    WriteBlock(sequence, int(length));
  }
  return true;
}

bool LoadFileToBuffer(const std::wstring& path, Buffer& buffer) {
  unsigned char* bytes = nullptr;
  long size = 0;
  if (!readWholeResource(WidePathToNative(path).c_str(), &bytes, &size)) return false;
  // Assign keeps the read position, so the reset rewinds it for the new data.
  buffer.Reset();
  buffer.Assign(bytes, int(size));
  // The bytes from readWholeResource belong to this function and are freed once copied.
  delete[] bytes;
  return true;
}

bool SaveBufferToFile(const std::wstring& path, const Buffer& buffer) {
  std::wstring folder = GetFileDirW(path, false);
  if (!folder.empty()) MakeDirsW(folder);
  static const unsigned char nothing = 0;
  // An empty buffer has no data pointer, so a static byte gives replaceFile a valid address with a
  // size of 0.
  const unsigned char* bytes = buffer.GetData() ? buffer.GetData() : &nothing;
  return platform::replaceFile(WidePathToNative(path), bytes, size_t(buffer.GetByteCount()));
}

}  // namespace Voro
