#include "framework/graphics/AppFolders.h"
#include "framework/graphics/Clipboard.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string narrowPath(const std::wstring& wide) { return std::string(wide.begin(), wide.end()); }

// Points the per-user folder at a temporary folder for one test.
class PerUserFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_DATA_HOME");
    oldDataHome = old ? old : "";
    setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
  }
  void TearDown() override { setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1); }

  test::TempFolder temp;
  std::string oldDataHome;
};

TEST_F(PerUserFolder, AppDataFolderIsCreatedOwnerOnly) {
  std::wstring folder = Voro::AppDataFolder();
  ASSERT_EQ(narrowPath(folder), temp.path() + "/Dravlin/Tavorund/");
  for (const std::string& level : {temp.file("Dravlin"), temp.file("Dravlin/Tavorund")}) {
    struct stat st;
    ASSERT_EQ(::stat(level.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << level;
  }
  // Opening it to everyone is refused and changes nothing.
  EXPECT_FALSE(Voro::GrantEveryoneAccess(folder));
  struct stat st;
  ASSERT_EQ(::stat(temp.file("Dravlin/Tavorund").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Cached: the same answer even after the environment changes to a place where the
  // folder cannot be made (under a file, which even the superuser cannot make a folder in).
  std::ofstream(temp.file("plain-file")) << "x";
  setenv("XDG_DATA_HOME", temp.file("plain-file").c_str(), 1);
  EXPECT_EQ(Voro::AppDataFolder(), folder);
}

// A process that moves its data home finds its folders there, and back again.
TEST_F(PerUserFolder, AMovedDataHomeGetsItsOwnFolders) {
  const std::wstring first = Voro::AppDataFolder();
  test::TempFolder moved;
  setenv("XDG_DATA_HOME", moved.path().c_str(), 1);
  EXPECT_EQ(narrowPath(Voro::AppDataFolder()), moved.path() + "/Dravlin/Tavorund/");
  EXPECT_EQ(narrowPath(Voro::WindowsFontsFolder()), moved.path() + "/Dravlin/Tavorund/fonts/");
  EXPECT_TRUE(fs::is_directory(moved.file("Dravlin/Tavorund/fonts")));
  setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
  EXPECT_EQ(Voro::AppDataFolder(), first);
}

TEST_F(PerUserFolder, ArialInTheFontsFolderOpensLiberationSans) {
  const std::string liberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
  if (!fs::exists(liberation)) GTEST_SKIP() << "fonts-liberation2 is not installed";
  std::string folder = narrowPath(Voro::WindowsFontsFolder());
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(fs::canonical(folder + "arial.ttf"), fs::canonical(liberation));
  std::ifstream font(folder + "arial.ttf", std::ios::binary);
  char magic[4] = {};
  font.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), std::string("\0\1\0\0", 4));  // a TrueType file
}

TEST(Clipboard, WithoutVideoTheTextStaysInTheProcessAsLatin1) {
  Voro::SetClipboardText(L"caf\u00e9 au lait", nullptr);
  EXPECT_EQ(Voro::GetClipboardText(nullptr), L"caf\u00e9 au lait");
  // Text that 8-bit cannot hold empties the clipboard, as the narrow conversion fails.
  Voro::SetClipboardText(L"\u0434\u0430", nullptr);
  EXPECT_EQ(Voro::GetClipboardText(nullptr), L"");
}

}  // namespace
