/*
 * Checks the desktop helpers against fake zenity and xdg-open programs. The fixture installs the
 * fakes and sets DISPLAY so that a display seems present. Each test then reads back the argument
 * vector a fake received, or removes a program to see the failure.
 */
#include "platform/PlatformDesktop.h"

#include "tests/support/FakeDesktop.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

class PlatformDesktop : public ::testing::Test {
 protected:
  test::FakeDesktop desktop;
  test::ScopedEnv display{"DISPLAY", ":99"};
};

TEST_F(PlatformDesktop, TheFileDialogGetsItsArgumentsUnchangedAndGivesTheChoice) {
  // Quotes, a dollar sign and a command substitution must reach zenity inside one argument, byte
  // for byte.
  const std::string folder = "/games/it's \"my\" $(touch pwned) game";
  desktop.answer("/games/data/levels/hall.xml", 0);
  const platform::FileDialogResult result = platform::showOpenFileDialog(folder, "xml", "*.xml");
  EXPECT_EQ(result.path, "/games/data/levels/hall.xml");
  EXPECT_EQ(result.error, "");
  // A slash is appended to the folder, and the filter is written as the name, a bar, then the
  // pattern.
  EXPECT_EQ(desktop.arguments("zenity"),
            (std::vector<std::string>{"--file-selection", "--filename=" + folder + "/",
                                      "--file-filter=xml | *.xml"}));
}

TEST_F(PlatformDesktop, ACancelledFailedOrImpossibleDialogChoosesNothing) {
  // A nonzero second value given to answer yields no path, even though a path was supplied.
  desktop.answer("/games/data/levels/hall.xml", 1);
  EXPECT_EQ(platform::showOpenFileDialog("/games", "xml", "*.xml").path, "");

  desktop.remove("zenity");
  platform::FileDialogResult missing = platform::showOpenFileDialog("/games", "xml", "*.xml");
  EXPECT_EQ(missing.path, "");
  EXPECT_NE(missing.error.find("zenity"), std::string::npos);

  // Display variables that are set but empty count as no display, and the error says so.
  test::ScopedEnv noDisplay("DISPLAY", "");
  test::ScopedEnv noWayland("WAYLAND_DISPLAY", "");
  platform::FileDialogResult headless = platform::showOpenFileDialog("/games", "xml", "*.xml");
  EXPECT_EQ(headless.path, "");
  EXPECT_NE(headless.error.find("display"), std::string::npos);
}

TEST_F(PlatformDesktop, OnlyPlainWebLinksReachTheOpener) {
  std::string error;
  ASSERT_TRUE(platform::openWebLink("https://example.org/survey?id=7&x='1'", &error)) << error;
  EXPECT_EQ(desktop.arguments("xdg-open"),
            std::vector<std::string>{"https://example.org/survey?id=7&x='1'"});

  // Refused here: the file and javascript schemes, a leading dash that xdg-open could read as an
  // option, a space, a newline, the empty link, and a 2068-character link.
  const std::string refused[] = {"file:///etc/passwd",
                                 "javascript:alert(1)",
                                 "-https://example.org",
                                 "https://example.org/a b",
                                 "https://example.org/\nrm",
                                 "",
                                 "https://example.org/" + std::string(2048, 'a')};
  for (const std::string& url : refused) {
    EXPECT_FALSE(platform::openWebLink(url, &error)) << url;
    EXPECT_FALSE(error.empty()) << url;
  }
  // 19 characters plus 2029 make 2048, which is still accepted.
  EXPECT_TRUE(platform::isOpenableWebLink("http://example.org/" + std::string(2029, 'a')));
}

TEST_F(PlatformDesktop, AMissingOpenerIsAFailure) {
  desktop.remove("xdg-open");
  std::string error;
  EXPECT_FALSE(platform::openWebLink("https://example.org", &error));
  EXPECT_NE(error.find("xdg-open"), std::string::npos);
}

}  // namespace
