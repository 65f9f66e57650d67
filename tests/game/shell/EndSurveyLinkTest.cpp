/*
 * Checks how the survey link is taken from an Internet shortcut and opened.
 * ReadInternetShortcutUrl returns the URL only from the [InternetShortcut] section.
 * OpenEndSurveyLink reads end_survey.url from the current folder, hands an accepted address to the
 * desktop opener unchanged, and logs a refusal otherwise.
 */
#include "game/shell/EndSurveyLink.h"

#include "platform/PlatformCurrentFolder.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>


namespace {

TEST(EndSurveyLink, TheAddressComesOnlyFromTheShortcutSection) {
  const std::pair<const char*, const char*> cases[] = {
      {"[InternetShortcut]\r\nURL=https://example.org/survey\r\n", "https://example.org/survey"},
      {"[Other]\nURL=https://wrong.example\n[InternetShortcut]\nIconIndex=0\nURL=http://a.b/c\n",
       "http://a.b/c"},
      {"[Other]\nURL=https://wrong.example\n", ""},
      {"URL=https://no.section\n", ""},
      {"", ""}};
  // A URL line in another section, or before any section, is ignored and gives an empty string.
  for (const auto& [text, url] : cases) EXPECT_EQ(ReadInternetShortcutUrl(text), url) << text;
}

class EndSurveyLinkOpen : public ::testing::Test {
 protected:
  // The current folder moves to the temporary folder, where the shortcut is written, and is put
  // back afterwards.
  EndSurveyLinkOpen() : oldFolder(platform::currentFolder()) {
    platform::setCurrentFolder(folder.path());
  }
  ~EndSurveyLinkOpen() override { platform::setCurrentFolder(oldFolder); }

  test::TempFolder folder;
  std::string oldFolder;
  test::FakeDesktop desktop;
};

TEST_F(EndSurveyLinkOpen, ASafeLinkOpensInTheBrowserAsItIs) {
  folder.write("end_survey.url", "[InternetShortcut]\nURL=https://example.org/s?a=1&b=$(x)\n");
  OpenEndSurveyLink();
  EXPECT_EQ(desktop.arguments("xdg-open"), std::vector<std::string>{"https://example.org/s?a=1&b=$(x)"});
}

TEST_F(EndSurveyLinkOpen, ALinkToAProgramOrWithoutAddressIsNotOpened) {
  for (const char* text : {"[InternetShortcut]\nURL=file:///usr/bin/xterm\n", "[InternetShortcut]\n"}) {
    folder.write("end_survey.url", text);
    test::LogCapture log;
    OpenEndSurveyLink();
    EXPECT_TRUE(log.contains("end_survey.url not opened")) << text;
  }
  EXPECT_FALSE(desktop.started("xdg-open"));
}

// Without a shortcut nothing is opened and nothing is logged.
TEST_F(EndSurveyLinkOpen, NoShortcutNoBrowser) {
  test::LogCapture log;
  OpenEndSurveyLink();
  EXPECT_TRUE(log.messages().empty());
  EXPECT_FALSE(desktop.started("xdg-open"));
}

}  // namespace
