/*
 * Tests the path helpers, which split names, folders and extensions at the last '/' or '\\',
 * resolve a relative path against a base folder, and create or test folders inside a temporary
 * folder, with narrow and wide variants side by side.
 */
#include "framework/graphics/PathUtils.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Voro;

TEST(PathUtils, FileNameAndFolderTakeTheRightmostSeparatorOfEitherKind) {
  EXPECT_EQ(GetFileName("a/b\\c.txt", true), "c");
  EXPECT_EQ(GetFileName("a\\b/c.txt", false), "c.txt");
  EXPECT_EQ(GetFileName("c.txt", true), "c");
  // A dot in a folder name is not taken as the file's extension.
  EXPECT_EQ(GetFileName("old.dir/file", true), "file");
  EXPECT_EQ(GetFileNameW(L"x/archive.tar.gz", true), L"archive.tar");
  EXPECT_EQ(GetFileDir("a/b\\c.txt", false), "a/b");
  // With the separator kept, the folder ends in whichever separator ended it.
  EXPECT_EQ(GetFileDir("a/b\\c.txt", true), "a/b\\");
  EXPECT_EQ(GetFileDir("c.txt", true), "");
  EXPECT_EQ(GetFileDirW(L"d\\e.png", false), L"d");
  EXPECT_EQ(GetFileExtW(L"data\\img.Png"), L"Png");
  EXPECT_EQ(GetFileExtW(L"old.dir/file"), L"");
  EXPECT_EQ(RemoveTrailingSlash("a/b/"), "a/b");
  EXPECT_EQ(RemoveTrailingSlash("a\\"), "a");
  EXPECT_EQ(RemoveTrailingSlash("a"), "a");
}

TEST(PathUtils, ResolveRelativePathCases) {
  struct Case {
    const char* relative;
    const char* base;
    const char* result;
  } cases[] = {
      {"../img/a.png", "fonts/sub", "fonts/img/a.png"},
      {"a/../b.png", "fonts", "fonts/a/../b.png"},
      {"./a.png", "fonts/", "fonts/a.png"},
      {"../../a.png", "x/y/z", "x/a.png"},
      {"../../../a.png", "x/y", "../a.png"},
      {"../a.png", "../", "../../a.png"},
      {"/abs/a.png", "fonts", "/abs/a.png"},
      {"C:/a.png", "fonts", "C:/a.png"},
      {"../a.png", "D:\\fonts\\sub", "D:\\fonts\\a.png"},
      {"img/a.png", "fonts\\sub", "fonts\\sub\\img\\a.png"},
      {"a.png", "", "a.png"},
  };
  // Only leading '.' and '..' steps fold into the base, each '..' dropping one trailing folder and
  // staying in the result once none are left ("../../../a.png" on "x/y" gives "../a.png").
  // Absolute and drive paths come back as given, and a backslash base joins with backslashes.
  for (const Case& c : cases)
    EXPECT_EQ(ResolveRelativePath(c.relative, c.base), c.result) << c.relative << " on " << c.base;
}

TEST(PathUtils, MakeDirsCreatesEveryLevelWithMixedSeparators) {
  test::TempFolder temp;
  // Every missing level is created even when '/' and '\\' are mixed in one path.
  MakeDirs(temp.path() + "/one\\two/three");
  EXPECT_TRUE(std::filesystem::is_directory(temp.file("one/two/three")));
  EXPECT_TRUE(FileExists(temp.path() + "\\one/two"));
  // Existing levels are passed over.
  MakeDirsW(std::wstring(temp.path().begin(), temp.path().end()) + L"/one/\u00e9\u0434\\x");
  EXPECT_TRUE(std::filesystem::is_directory(temp.file("one/\xC3\xA9\xD0\xB4/x")));
  EXPECT_TRUE(FileExistsW(std::wstring(temp.path().begin(), temp.path().end()) + L"/one/\u00e9\u0434"));
  EXPECT_FALSE(FileExists(temp.file("missing")));
}

}  // namespace
