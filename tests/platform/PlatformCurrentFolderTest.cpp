/*
 * Checks how the current folder is changed. A path with different letter case and backslashes is
 * accepted; the folder is then reported in its stored spelling and relative names resolve inside
 * it. A missing or empty path fails and keeps the folder. The starting folder is restored so other
 * tests are unaffected.
 */
#include "platform/PlatformCurrentFolder.h"

#include "platform/PlatformFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformCurrentFolder, EntersFoldersInAnyLetterCaseAndKeepsTheOldOneOnFailure) {
  const std::string start = platform::currentFolder();
  ASSERT_FALSE(start.empty());
  test::TempFolder dir;
  dir.write("Data/Particles/a.txt", "x");

  ASSERT_TRUE(platform::setCurrentFolder(dir.file("data\\particles")));
  EXPECT_EQ(platform::currentFolder(), dir.file("Data/Particles"));
  EXPECT_EQ(platform::pathKind("a.txt"), platform::PathKind::File);

  EXPECT_FALSE(platform::setCurrentFolder(dir.file("missing")));
  EXPECT_FALSE(platform::setCurrentFolder(""));
  EXPECT_EQ(platform::currentFolder(), dir.file("Data/Particles"));

  ASSERT_TRUE(platform::setCurrentFolder(start));
  EXPECT_EQ(platform::currentFolder(), start);
}

}  // namespace
