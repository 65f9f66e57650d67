/*
 * Keeps a byte vector with a read cursor for binary files. Integers are four bytes, least
 * significant first. Wide strings are a two-byte UTF-16 unit count followed by UTF-8 bytes. Each
 * UTF-16 unit is written on its own, so a surrogate pair becomes two three-byte sequences, and
 * DecodeUtf8Char joins them again on reading. Reads past the end give zero bytes instead of
 * failing.
 */
#include "framework/app/Buffer.h"

#include "engine/KResourceArchive.h"
#include "framework/graphics/PathUtils.h"
#include "platform/PlatformFiles.h"


namespace Voro {

namespace {

// Values above 0x10FFFF become U+FFFD. For example, 0x1F600 minus 0x10000 is 0xF600, which splits
// into 0xD83D and 0xDE00.
void appendUtf16Units(std::vector<uint32_t>& units, uint32_t character) {
  if (character > 0x10FFFF) character = 0xFFFD;
  if (character > 0xFFFF) {
    character -= 0x10000;
    units.push_back(0xD800 + (character >> 10));
    units.push_back(0xDC00 + (character & 0x3FF));
  } else {
    units.push_back(character);
  }
}

bool isSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// One UTF-8 sequence taken alone; surrogate values are returned for the caller to pair.
int decodeSequence(const unsigned char* text, int bytesLeft, uint32_t* character) {
  if (bytesLeft <= 0) return 0;
  unsigned char lead = text[0];
  if (lead < 0x80) {
    *character = lead;
    return 1;
  }
  int length;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF7)
    length = 4;
  else if (lead >= 0xF8 && lead <= 0xFB)
    length = 5;
  else
    return 0;  // a continuation byte, 0xC0/0xC1 (always overlong) or 0xFC-0xFF
  if (length > bytesLeft) return 0;
  // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  uint32_t value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (text[i] & 0x3F);
  }
  static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000};
  // Rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
  if (value < smallest[length]) return 0;
  *character = value;
  return length;
}

}  // namespace

int DecodeUtf8Char(const unsigned char* text, int bytesLeft, uint32_t* character) {
  uint32_t value = 0;
  int used = decodeSequence(text, bytesLeft, &value);
  if (used == 0) return 0;
  // A high surrogate is valid only when the next sequence decodes to a low surrogate. D83D then
  // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  if (value >= 0xD800 && value <= 0xDBFF) {
    uint32_t low = 0;
    int lowUsed = decodeSequence(text + used, bytesLeft - used, &low);
    if (lowUsed == 0 || low < 0xDC00 || low > 0xDFFF) return 0;
    value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
    used += lowUsed;
  }
  // Unpaired low surrogates and the two noncharacters fail here, and the caller sees 0 bytes used.
  if (isSurrogate(value) || value == 0xFFFE || value == 0xFFFF || value > 0x10FFFF) return 0;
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
  // At the end the cursor stays put and 0 is returned, so the multi-byte reads fill with zeros.
  if (readPosition >= data.size()) return 0;
  return data[readPosition++];
}

int Buffer::ReadInt32() {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t(ReadByte()) << (8 * i);
  return static_cast<int32_t>(value);
}

void Buffer::ReadBlock(void* destination, int length) {
  unsigned char* out = static_cast<unsigned char*>(destination);
  for (int i = 0; i < length; ++i) out[i] = ReadByte();
}

std::wstring Buffer::ReadWideString() {
  int units = ReadByte();
  units |= ReadByte() << 8;
  std::wstring text;
  // Stops early on bytes that do not decode or when data runs out, keeping the text read so far.
  while (units > 0 && readPosition < data.size()) {
    uint32_t character = 0;
    int used = DecodeUtf8Char(data.data() + readPosition, int(data.size() - readPosition), &character);
    if (used == 0) break;
    readPosition += size_t(used);
    text += wchar_t(character);
    // A character above 0xFFFF was counted as two units by the writer.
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
  std::vector<uint32_t> units;
  units.reserve(text.size());
  for (wchar_t c : text) appendUtf16Units(units, uint32_t(c));
  // The count has 16 bits: a longer text would leave its rest to be read as what follows.
  if (units.size() > 0xFFFF) return false;
  WriteByte(units.size() & 0xFF);
  WriteByte(units.size() >> 8);
  for (uint32_t c : units) {
    if (c < 0x80) {
      WriteByte(c);
    } else if (c < 0x800) {
      WriteByte(0xC0 | (c >> 6));
      WriteByte(0x80 | (c & 0x3F));
    } else {
      // Every unit is at most 0xFFFF, so three bytes always suffice. This includes each half of a
      // surrogate pair.
      WriteByte(0xE0 | (c >> 12));
      WriteByte(0x80 | ((c >> 6) & 0x3F));
      WriteByte(0x80 | (c & 0x3F));
    }
  }
  return true;
}

bool LoadFileToBuffer(const std::wstring& path, Buffer& buffer) {
  unsigned char* bytes = nullptr;
  long size = 0;
  if (!readWholeResource(WidePathToNative(path).c_str(), &bytes, &size)) return false;
  buffer.Reset();
  buffer.Assign(bytes, int(size));
  // Frees the bytes the reader handed over, once Assign has copied them.
  delete[] bytes;
  return true;
}

bool SaveBufferToFile(const std::wstring& path, const Buffer& buffer) {
  std::wstring folder = GetFileDirW(path, false);
  if (!folder.empty()) MakeDirsW(folder);
  static const unsigned char nothing = 0;
  // An empty buffer may have no data pointer, so a zero byte stands in with a length of 0.
  const unsigned char* bytes = buffer.GetData() ? buffer.GetData() : &nothing;
  return platform::replaceFile(WidePathToNative(path), bytes, size_t(buffer.GetByteCount()));
}

}  // namespace Voro
