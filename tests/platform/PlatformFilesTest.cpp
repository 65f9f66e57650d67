#include "platform/PlatformFiles.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace {

std::string readAll(FILE* f) {
  std::string out;
  char buffer[256];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  return out;
}

mode_t modeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(PlatformFiles, OpenFindsComponentsInAnyLetterCaseAndEitherSeparator) {
  test::TempFolder dir;
  dir.write("Data/Levels/X.xml", "<level/>");
  FILE* f = platform::openFile(dir.path() + "\\data\\levels\\x.xml", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(readAll(f), "<level/>");
  std::fclose(f);
  EXPECT_EQ(platform::pathKind(dir.path() + "/DATA/levels"), platform::PathKind::Folder);
  EXPECT_EQ(platform::fileSize(dir.path() + "/data/LEVELS/x.XML"), 8);
}

TEST(PlatformFiles, UnmatchedRestOfPathIsKeptAsWritten) {
  test::TempFolder dir;
  dir.write("Data/a.txt", "");
  EXPECT_EQ(platform::findPath(dir.path() + "/data/New/File.txt"), dir.path() + "/Data/New/File.txt");
  EXPECT_EQ(platform::pathKind(dir.path() + "/data/missing"), platform::PathKind::Missing);
  EXPECT_EQ(platform::fileSize(dir.path() + "/data"), -1);
}

TEST(PlatformFiles, ListFolderHasDotEntriesAndIsSortedIgnoringCase) {
  test::TempFolder dir;
  dir.write("b.txt", "");
  dir.write("A.txt", "");
  dir.write("c/inner.txt", "");
  std::vector<platform::FolderEntry> entries = platform::listFolder(dir.path());
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name + (e.isFolder ? "/" : ""));
  EXPECT_EQ(names, (std::vector<std::string>{"./", "../", "A.txt", "b.txt", "c/"}));
  EXPECT_TRUE(platform::listFolder(dir.path() + "/nothing-here").empty());
}

TEST(PlatformFiles, ListFolderTellsLinksApart) {
  test::TempFolder dir;
  dir.write("real/inner.txt", "");
  std::filesystem::create_directory_symlink("real", dir.file("linked"));
  std::map<std::string, platform::FolderEntry> byName;
  for (const auto& e : platform::listFolder(dir.path())) byName[e.name] = e;
  EXPECT_TRUE(byName["real"].isFolder);
  EXPECT_FALSE(byName["real"].isLink);
  // A link to a folder is a folder that is also a link: walkers can choose not to follow.
  EXPECT_TRUE(byName["linked"].isFolder);
  EXPECT_TRUE(byName["linked"].isLink);
}

TEST(PlatformFiles, MakeFolderTellsCreatedFromExistingAndFailed) {
  test::TempFolder dir;
  EXPECT_EQ(platform::makeFolder(dir.file("new")), platform::MakeFolderResult::Created);
  EXPECT_EQ(platform::makeFolder(dir.file("new")), platform::MakeFolderResult::AlreadyExists);
  EXPECT_EQ(platform::makeFolder(dir.file("no/parent")), platform::MakeFolderResult::Failed);
  EXPECT_EQ(platform::makeFolder(dir.file("private"), true), platform::MakeFolderResult::Created);
  EXPECT_EQ(modeOf(dir.file("private")), 0700u);
}

TEST(PlatformFiles, RemoveFolderTakesOnlyEmptyFolders) {
  test::TempFolder dir;
  dir.write("full/file", "x");
  platform::makeFolder(dir.file("empty"));
  EXPECT_TRUE(platform::removeFolder(dir.file("EMPTY")));
  EXPECT_EQ(platform::pathKind(dir.file("empty")), platform::PathKind::Missing);
  EXPECT_FALSE(platform::removeFolder(dir.file("full")));
  EXPECT_FALSE(platform::removeFolder(dir.file("missing")));
  EXPECT_EQ(dir.read("full/file"), "x");
}

TEST(PlatformFiles, UniqueFoldersAreOwnerOnlyAndNeverReused) {
  test::TempFolder dir;
  std::string first = platform::makeUniqueFolder(dir.path(), "p-");
  std::string second = platform::makeUniqueFolder(dir.path(), "p-");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(dir.path() + "/p-", 0), 0u);
  EXPECT_EQ(modeOf(first), 0700u);
  EXPECT_EQ(platform::makeUniqueFolder(dir.file("missing"), "p-"), "");
}

TEST(PlatformFiles, ReadFileAppendsTheWholeFileAndFailsWhenItCannotBeRead) {
  test::TempFolder dir;
  std::string big(200000, 'x');
  big[150000] = '\0';
  dir.write("Big.bin", big);
  std::string bytes = "kept";
  ASSERT_TRUE(platform::readFile(dir.path() + "/big.BIN", bytes));
  EXPECT_EQ(bytes, "kept" + big);

  std::string none;
  EXPECT_FALSE(platform::readFile(dir.file("missing.bin"), none));
  EXPECT_FALSE(platform::readFile(dir.path(), none));  // a folder opens but cannot be read
  EXPECT_TRUE(none.empty());
}

TEST(PlatformFiles, ReplaceFileWritesNewAndReplacesOldKeepingItsMode) {
  test::TempFolder dir;
  std::string target = dir.file("save.xml");
  ASSERT_TRUE(platform::replaceFile(target, "first", 5));
  EXPECT_EQ(dir.read("save.xml"), "first");
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(platform::replaceFile(target, "second!", 7));
  EXPECT_EQ(dir.read("save.xml"), "second!");
  EXPECT_EQ(modeOf(target), 0640u);
  // Nothing but the target is left behind.
  EXPECT_EQ(platform::listFolder(dir.path()).size(), 3u);
}

TEST(PlatformFiles, FailedReplaceLeavesNothingBehind) {
  test::TempFolder dir;
  dir.write("taken/inside.txt", "keep");
  EXPECT_FALSE(platform::replaceFile(dir.file("taken"), "x", 1));  // a folder cannot be replaced
  EXPECT_EQ(dir.read("taken/inside.txt"), "keep");
  EXPECT_FALSE(platform::replaceFile(dir.file("missing/file.txt"), "x", 1));
  EXPECT_EQ(platform::listFolder(dir.path()).size(), 3u);
}

TEST(PlatformFiles, RenameNeverReplacesAnExistingFile) {
  test::TempFolder dir;
  dir.write("a.xml", "a");
  dir.write("b.xml", "b");
  EXPECT_FALSE(platform::renameFile(dir.file("a.xml"), dir.file("b.xml")));
  EXPECT_EQ(dir.read("b.xml"), "b");
  EXPECT_TRUE(platform::renameFile(dir.file("A.XML"), dir.file("c.xml")));  // found in any case
  EXPECT_EQ(dir.read("c.xml"), "a");
  EXPECT_EQ(platform::pathKind(dir.file("a.xml")), platform::PathKind::Missing);
  EXPECT_FALSE(platform::renameFile(dir.file("missing.xml"), dir.file("d.xml")));
}

TEST(PlatformFiles, ProgramFolderOverrideTakesPrecedenceUntilCleared) {
  std::string real = platform::programFolder();
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(platform::pathKind(real), platform::PathKind::Folder);
  platform::setProgramFolderOverride("/fixture/folder/");
  EXPECT_EQ(platform::programFolder(), "/fixture/folder");
  platform::setProgramFolderOverride("");
  EXPECT_EQ(platform::programFolder(), real);
}

TEST(PlatformFiles, PerUserFolderIsCreatedOwnerOnlyUnderDataHome) {
  test::TempFolder dir;
  test::ScopedEnv dataHome("XDG_DATA_HOME", dir.path());
  std::string folder = platform::perUserFolder();

  EXPECT_EQ(folder, dir.path() + "/Dravlin/Tavorund");
  EXPECT_EQ(modeOf(dir.path() + "/Dravlin"), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
}

}  // namespace
