#include "platform/PlatformMessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformMessageBox, HookCapturesTheBox) {
  std::string caption, text;
  platform::setMessageBoxHook([&](const std::string& c, const std::string& t) {
    caption = c;
    text = t;
  });
  platform::showMessageBox("Error", "File not found");
  platform::setMessageBoxHook(nullptr);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text, "File not found");
}

TEST(PlatformMessageBox, HeadlessBoxGoesToStderrAsUtf8) {
  ::testing::internal::CaptureStderr();
  platform::showMessageBox("Caf\xE9", "broken");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caf\xC3\xA9: broken\n");
}

}  // namespace
