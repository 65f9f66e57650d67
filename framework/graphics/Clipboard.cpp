/*
 * Passes text to and from the system clipboard as 8-bit text: setting narrows the wide text first,
 * and getting widens the clipboard's UTF-8 and masks characters above 255.
 */
#include "framework/graphics/Clipboard.h"

#include "framework/graphics/StringUtils.h"
#include "platform/PlatformClipboard.h"
#include "platform/TextConversion.h"

namespace Voro {

void SetClipboardText(const std::wstring& text, HWND window) {
  platform::setClipboardText(platform::latin1ToUtf8(ToNarrow(text)));
}

std::wstring GetClipboardText(HWND window) {
  std::wstring text = platform::utf8ToWide(platform::clipboardText());
  for (wchar_t& c : text)
    if (c > 255) c = L'?';
  return text;
}

}  // namespace Voro
