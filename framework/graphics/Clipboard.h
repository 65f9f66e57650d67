// Plain text on the system clipboard.
#pragma once

#include "platform/PlatformMessages.h"

#include <string>

namespace Voro {

// The text goes on the clipboard as 8-bit text (see ToNarrow: a text holding characters
// above 255 empties the clipboard). The window is the application's; the clipboard here
// needs none.
void SetClipboardText(const std::wstring& text, HWND window);
// The clipboard's text with every character above 255 as '?', as 8-bit text gives it;
// "" when it holds none.
std::wstring GetClipboardText(HWND window);

}  // namespace Voro
