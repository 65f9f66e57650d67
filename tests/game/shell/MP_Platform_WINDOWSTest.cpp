/*
 * Tests the adapter's platform services against a temporary program folder. They cover the
 * millisecond tick, listing the .ptc emitter files in the particles folder, and entering the
 * particles, textures and temp folders and then returning to the saved current folder. They also
 * cover where the temp folder is created, its permissions and its removal, and building chains of
 * folders. The fixture points the program-folder override at its own temporary folder. After each
 * test it puts both the current folder and the override back.
 */
#include "game/shell/MP_Platform_WINDOWS.h"

#include "framework/graphics/AppFolders.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"
#include "platform/TextConversion.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using Voro::MP_Platform_WINDOWS;

class PlatformAdapterTest : public ::testing::Test {
 protected:
  // startFolder is taken before any adapter runs, so each test can check that the current folder
  // came back to it.
  PlatformAdapterTest() : startFolder(platform::currentFolder()) {
    platform::setProgramFolderOverride(program.path());
  }
  // The restore runs even when an assertion ends a test while the adapter is still inside a
  // folder, so that folder does not carry into the next test.
  ~PlatformAdapterTest() override {
    platform::setCurrentFolder(startFolder);
    platform::setProgramFolderOverride("");
  }

  // The walk goes from FindFirstPtc through FindNextPtc until one returns null, so a null first
  // result gives an empty list.
  std::vector<std::string> FoundPtc(MP_Platform_WINDOWS& adapter) {
    std::vector<std::string> names;
    for (const char* name = adapter.FindFirstPtc(); name; name = adapter.FindNextPtc())
      names.push_back(name);
    return names;
  }

  test::TempFolder program;
  std::string startFolder;
};

TEST_F(PlatformAdapterTest, TickIsThePlatformClockInMilliseconds) {
  test::FakeClock clock;
  MP_Platform_WINDOWS adapter;
  // The tick is unsigned 32-bit, so the difference is still 25 even if the counter wraps between
  // the two reads.
  const uint32_t first = adapter.GetTick();
  clock.advanceMilliseconds(25);
  EXPECT_EQ(adapter.GetTick() - first, 25u);
}

TEST_F(PlatformAdapterTest, EmitterFilesAreThePtcFilesInAnyLetterCaseSortedByName) {
  program.write("particles/b.ptc", "");
  program.write("particles/A.PTC", "");
  program.write("particles/c.Ptc", "");
  program.write("particles/d.ptcx", "");
  program.write("particles/e.txt", "");
  // A bare ".ptc" name, a folder named folder.ptc (and the file inside it), "d.ptcx" and "e.txt"
  // must all be left out.
  program.write("particles/.ptc", "");
  program.write("particles/folder.ptc/inside.ptc", "");
  MP_Platform_WINDOWS adapter;
  ASSERT_TRUE(adapter.GetParticlesFolder());
  EXPECT_EQ(FoundPtc(adapter), (std::vector<std::string>{"A.PTC", "b.ptc", "c.Ptc"}));
  // Once the list is exhausted, more calls keep returning null.
  EXPECT_EQ(adapter.FindNextPtc(), nullptr);
}

TEST_F(PlatformAdapterTest, AFolderWithoutEmitterFilesFindsNone) {
  program.write("particles/readme.txt", "");
  MP_Platform_WINDOWS adapter;
  ASSERT_TRUE(adapter.GetParticlesFolder());
  EXPECT_EQ(adapter.FindFirstPtc(), nullptr);
}

TEST_F(PlatformAdapterTest, FoldersAreEnteredAndTheSavedFolderRestored) {
  // The folder is written as "Particles" here, and the expected current folder uses that spelling
  // as it stands on disk.
  program.write("Particles/Textures/spark.png", "");
  MP_Platform_WINDOWS adapter;
  ASSERT_TRUE(adapter.GetParticlesFolder());
  EXPECT_EQ(platform::currentFolder(), program.file("Particles"));
  adapter.RestoreCurrentFolder();
  EXPECT_EQ(platform::currentFolder(), startFolder);
  ASSERT_TRUE(adapter.GetTexturesFolder());
  EXPECT_EQ(platform::currentFolder(), program.file("Particles/Textures"));
  adapter.RestoreCurrentFolder();
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

// With no particles folder, both lookups fail without moving. Restoring with nothing entered
// leaves the current folder where it is.
TEST_F(PlatformAdapterTest, AMissingParticlesFolderIsReportedAndLeavesTheFolderAlone) {
  MP_Platform_WINDOWS adapter;
  EXPECT_FALSE(adapter.GetParticlesFolder());
  EXPECT_FALSE(adapter.GetTexturesFolder());
  EXPECT_EQ(platform::currentFolder(), startFolder);
  adapter.RestoreCurrentFolder();
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

TEST_F(PlatformAdapterTest, TempFolderIsPrivateMadeOnceAndRemovedAtTheEnd) {
  test::TempFolder runtime;
  test::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
  std::string made;
  {
    MP_Platform_WINDOWS adapter;
    ASSERT_TRUE(adapter.GetTempFolder());
    made = adapter.TempFolderPath();
    EXPECT_EQ(platform::currentFolder(), made);
    // rfind with a start of 0 returns 0 only when the path begins with the runtime folder, so this
    // is a prefix test.
    EXPECT_EQ(made.rfind(runtime.path() + "/", 0), 0u) << made;
    struct stat st;
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    adapter.RestoreCurrentFolder();
    ASSERT_TRUE(adapter.GetTempFolder());
    EXPECT_EQ(adapter.TempFolderPath(), made);
    adapter.RestoreCurrentFolder();
  }
  // The folder outlives RestoreCurrentFolder and is gone only once the adapter is destroyed.
  EXPECT_EQ(platform::pathKind(made), platform::PathKind::Missing);
}

TEST_F(PlatformAdapterTest, WithoutARuntimeFolderTheTempFolderIsInThePerUserFolder) {
  test::TempFolder data;
  // A relative runtime folder is passed over, and the temp folder goes under the data-home folder
  // instead.
  test::ScopedEnv runtime("XDG_RUNTIME_DIR", "relative/run");
  test::ScopedEnv dataHome("XDG_DATA_HOME", data.path());
  MP_Platform_WINDOWS adapter;
  ASSERT_TRUE(adapter.GetTempFolder());
  adapter.RestoreCurrentFolder();
  const std::string userFolder = data.path() + "/Dravlin/" + platform::wideToUtf8(Voro::ProductName) + "/";
  EXPECT_EQ(adapter.TempFolderPath().rfind(userFolder, 0), 0u)
      << adapter.TempFolderPath();
}

TEST_F(PlatformAdapterTest, FolderChainMakesEveryMissingFolder) {
  test::TempFolder root;
  MP_Platform_WINDOWS adapter;
  // Backslashes, slashes and a trailing separator are all accepted. Running again on a chain that
  // already exists also succeeds.
  EXPECT_TRUE(adapter.CreateFolderChain(root.file("a\\b/c/")));
  EXPECT_EQ(platform::pathKind(root.file("a/b/c")), platform::PathKind::Folder);
  EXPECT_TRUE(adapter.CreateFolderChain(root.file("a/b")));
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

TEST_F(PlatformAdapterTest, LongPathsAndDeepChainsHaveNoLimit) {
  test::TempFolder root;
  std::string deep = root.path();
  for (int i = 0; i < 60; ++i) deep += "/folder" + std::to_string(i);
  ASSERT_GT(deep.size(), 520u);
  MP_Platform_WINDOWS adapter;
  ASSERT_TRUE(adapter.CreateFolderChain(deep));
  EXPECT_EQ(platform::pathKind(deep), platform::PathKind::Folder);

  // Dropping the root and its slash gives the path relative to root, which is the form write
  // expects.
  root.write(deep.substr(root.path().size() + 1) + "/particles/deep.ptc", "");
  platform::setProgramFolderOverride(deep);
  ASSERT_TRUE(adapter.GetParticlesFolder());
  EXPECT_EQ(platform::currentFolder(), deep + "/particles");
  // The long program path still lets the particles folder be found and listed.
  EXPECT_EQ(FoundPtc(adapter), std::vector<std::string>{"deep.ptc"});
  adapter.RestoreCurrentFolder();
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

TEST_F(PlatformAdapterTest, FolderChainFailingMidwayRemovesOnlyWhatItMade) {
  test::TempFolder root;
  root.write("kept/file", "x");
  MP_Platform_WINDOWS adapter;
  // The 300-character name makes the chain fail after kept/new and kept/new/newer were made. Both
  // must be gone afterwards, while kept and its file stay.
  const std::string tooLong(300, 'x');
  EXPECT_FALSE(adapter.CreateFolderChain(root.file("kept/new/newer/" + tooLong + "/last")));
  EXPECT_EQ(platform::pathKind(root.file("kept/new")), platform::PathKind::Missing);
  EXPECT_EQ(root.read("kept/file"), "x");
  // A file in the way fails too, and stays.
  EXPECT_FALSE(adapter.CreateFolderChain(root.file("kept/file/deeper")));
  EXPECT_EQ(root.read("kept/file"), "x");
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

}  // namespace
