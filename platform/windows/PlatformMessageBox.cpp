/*
 * Shows a warning box, converting the 8-bit Latin-1 texts to wide text. An installed hook takes
 * the message instead, and the environment setting can send it to stderr.
 */
#include "platform/PlatformMessageBox.h"

#include "platform/TextConversion.h"

#include <windows.h>

#include <cstdio>

namespace platform {

namespace {
MessageBoxHook installedHook;
}  // namespace

void setMessageBoxHook(MessageBoxHook hook) { installedHook = std::move(hook); }

// Texts are 8-bit; with TAVORUND_MESSAGEBOX=stderr they go to the error stream.
bool showMessageBox(const std::string& caption, const std::string& text) {
  if (installedHook) {
    installedHook(caption, text);
    return true;
  }
  const char* mode = std::getenv("TAVORUND_MESSAGEBOX");
  if (mode && std::string(mode) == "stderr") {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // When the message goes to the error stream, the call returns false, as no box was shown.
    return false;
  }
  return MessageBoxW(nullptr, utf8ToWide(latin1ToUtf8(text)).c_str(),
                     utf8ToWide(latin1ToUtf8(caption)).c_str(), MB_OK | MB_ICONWARNING) != 0;
}

}  // namespace platform
