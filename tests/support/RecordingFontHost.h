// A font host that keeps the message boxes a font would show, and UTF-16 descriptor files
// for fonts with characters beyond 8 bits.
#pragma once

#include "framework/graphics/FontData.h"
#include "framework/graphics/StringUtils.h"

#include <string>
#include <vector>

namespace test {

class RecordingFontHost : public Voro::FontHost {
 public:
  void ShowMessageBox(const std::wstring& caption, const std::wstring& text) override {
    captions.push_back(caption);
    messages.push_back(text);
  }

  std::vector<std::wstring> captions;
  std::vector<std::wstring> messages;
};

// The text as UTF-16 little-endian bytes after their byte-order mark (characters of the
// Basic Multilingual Plane).
inline std::string utf16LittleEndian(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes.push_back(char(c & 0xFF));
    bytes.push_back(char((c >> 8) & 0xFF));
  }
  return bytes;
}

}  // namespace test
