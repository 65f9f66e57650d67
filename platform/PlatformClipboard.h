// The system clipboard as UTF-8 text. While SDL video is up this is SDL's clipboard;
// otherwise (tests, tools) a text kept inside this process. Neither form waits for long:
// SDL gives up on a clipboard owner that does not answer.
#pragma once

#include <string>
#include <string_view>

namespace platform {

void setClipboardText(std::string_view utf8);
// Empty when the clipboard holds no text.
std::string clipboardText();

}  // namespace platform
