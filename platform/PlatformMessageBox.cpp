#include "platform/PlatformMessageBox.h"

#include "platform/TextConversion.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {

namespace {
std::mutex hookMutex;
MessageBoxHook installedHook;

bool mayShowDialog() {
  const char* mode = std::getenv("TAVORUND_MESSAGEBOX");
  if (mode && std::strcmp(mode, "stderr") == 0) return false;
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void setMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> guard(hookMutex);
  installedHook = std::move(hook);
}

void showMessageBox(const std::string& caption, const std::string& text) {
  MessageBoxHook hook;
  {
    std::lock_guard<std::mutex> guard(hookMutex);
    hook = installedHook;
  }
  if (hook) {
    hook(caption, text);
    return;
  }
  std::string utf8Caption = latin1ToUtf8(caption);
  std::string utf8Text = latin1ToUtf8(text);
  if (mayShowDialog() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, utf8Caption.c_str(), utf8Text.c_str(),
                               nullptr) == 0)
    return;
  std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

}  // namespace platform
