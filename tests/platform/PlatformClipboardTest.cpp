#include "platform/PlatformClipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Video stays up once a window was made; in a run of the whole program earlier tests have
// raised it.
void closeVideo() {
  for (int held = 0; held < 16 && SDL_WasInit(SDL_INIT_VIDEO); ++held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(PlatformClipboard, WithoutVideoTheTextStaysInTheProcess) {
  closeVideo();
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  platform::setClipboardText("local \xC3\xA9");
  EXPECT_EQ(platform::clipboardText(), "local \xC3\xA9");
}

TEST(PlatformClipboard, WithVideoUpSdlHoldsTheText) {
  closeVideo();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
  platform::setClipboardText("shared \xD0\xB4");
  EXPECT_EQ(platform::clipboardText(), "shared \xD0\xB4");
  char* sdlText = SDL_GetClipboardText();
  EXPECT_STREQ(sdlText, "shared \xD0\xB4");
  SDL_free(sdlText);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The process-local text was not touched while SDL held the clipboard.
  EXPECT_NE(platform::clipboardText(), "shared \xD0\xB4");
}

}  // namespace
