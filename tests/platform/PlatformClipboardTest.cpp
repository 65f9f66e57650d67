#include "platform/PlatformClipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(PlatformClipboard, WithoutVideoTheTextStaysInTheProcess) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  platform::setClipboardText("local \xC3\xA9");
  EXPECT_EQ(platform::clipboardText(), "local \xC3\xA9");
}

TEST(PlatformClipboard, WithVideoUpSdlHoldsTheText) {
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
