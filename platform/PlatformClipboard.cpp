/*
 * Chooses SDL's clipboard when SDL video is initialised at the time of the call, and otherwise a
 * process-local string guarded by a mutex; the choice is made again on every call.
 */
#include "platform/PlatformClipboard.h"

#include "platform/PlatformTermination.h"

#include <SDL.h>

#include <mutex>

namespace platform {

namespace {
std::mutex localMutex;
std::string localText;

bool videoIsUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void setClipboardText(std::string_view utf8) {
  if (videoIsUp()) {
    const DisplayWait waiting;
    SDL_SetClipboardText(std::string(utf8).c_str());
    return;
  }
  std::lock_guard<std::mutex> guard(localMutex);
  localText = utf8;
}

std::string clipboardText() {
  if (videoIsUp()) {
    const DisplayWait waiting;
    char* text = SDL_GetClipboardText();
    // A null result reads as empty, and SDL's buffer is freed once it has been copied.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
  }
  std::lock_guard<std::mutex> guard(localMutex);
  return localText;
}

}  // namespace platform
