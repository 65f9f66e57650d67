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
  ASSERT_EQ(narrowPath(folder), temp.path() + "/Dravlin/" + narrowPath(Voro::ProductName) + "/");
  for (const std::string& level :
       {temp.file("Dravlin"), temp.file("Dravlin/" + narrowPath(Voro::ProductName))}) {
    struct stat st;
    ASSERT_EQ(::stat(level.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << level;
  }
  // Opening it to everyone is refused and changes nothing.
  EXPECT_FALSE(Voro::GrantEveryoneAccess(folder));
  struct stat st;
  ASSERT_EQ(::stat(narrowPath(folder).c_str(), &st), 0);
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
  const std::string own = moved.path() + "/Dravlin/" + narrowPath(Voro::ProductName);
  setenv("XDG_DATA_HOME", moved.path().c_str(), 1);
  EXPECT_EQ(narrowPath(Voro::AppDataFolder()), own + "/");
  EXPECT_EQ(narrowPath(Voro::WindowsFontsFolder()), own + "/fonts/");
  EXPECT_TRUE(fs::is_directory(own + "/fonts"));
  setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
  EXPECT_EQ(Voro::AppDataFolder(), first);
}

// The game and the engine demo each write their own settings: neither may reach the other's.
TEST_F(PerUserFolder, EachProductHasItsOwnFolder) {
  const std::wstring before = Voro::ProductName;
  Voro::ProductName = L"Tavorund";
  const std::string game = narrowPath(Voro::AppDataFolder());
  Voro::ProductName = L"Tavorund Demo";
  const std::string demo = narrowPath(Voro::AppDataFolder());
  Voro::ProductName = before;
  EXPECT_EQ(game, temp.path() + "/Dravlin/Tavorund/");
  EXPECT_EQ(demo, temp.path() + "/Dravlin/Tavorund Demo/");
  EXPECT_TRUE(fs::is_directory(demo));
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
