/*
 * Exercises the engine's system helpers against test doubles. A fake clock stands in for the
 * millisecond source, a recording renderer counts renderer calls by name, and temporary folders
 * and scoped environment variables keep file and instance state local. The clock tests check when
 * pauseMilliseconds measures time and when it pumps window events. The path and folder tests check
 * how resolveDataPath joins names onto getDataPath, what enumerateFolder reports through its
 * callback, and when createFolder returns true. The instance tests check the window class name
 * that activateRunningInstance chooses and that a forked second process detects the first.
 */
#include "engine/KSystem.h"

#include "engine/KRenderer.h"
#include "platform/PlatformFiles.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only the difference between two readings is compared, so whatever the fake clock starts at,
// advancing it by 1234 must show as exactly 1234.
TEST(KSystem, MillisecondsFollowTheClock) {
  test::FakeClock clock;
  int start = getMilliseconds();
  clock.advanceMilliseconds(1234);
  EXPECT_EQ(getMilliseconds() - start, 1234);
}

TEST(KSystem, PauseOfZeroReturnsAfterOneMeasurement) {
  test::FakeClock clock;  // never moves: a pause that kept measuring would hang
  pauseMilliseconds(0, false);
  EXPECT_EQ(clock.reads(), 2);  // the start and one measurement
}

TEST(KSystem, PauseSpinsUntilTheTimeHasPassedAndPumpsEvents) {
  test::FakeClock clock;
  // Each read now moves the clock on by one millisecond, so the pause's own measuring is what
  // makes time pass; a 10 ms pause needs about ten reads.
  clock.setAdvancePerRead(1);
  test::RecordingRenderer renderer;
  // A window is created so that event pumping has a renderer to reach; the recording renderer
  // counts each call it receives by name.
  std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL, true));
  ASSERT_TRUE(window->createGameWindow(1024, 768, 32, true, "t", 0));
  int start = getMilliseconds();
  pauseMilliseconds(10, true);
  EXPECT_GE(getMilliseconds() - start, 10);
  // One millisecond per read means roughly ten measuring passes before 10 ms is reached, and each
  // pass is expected to pump events.
  EXPECT_GE(renderer.count("processEvents"), 9u);
  size_t pumped = renderer.count("processEvents");
  // Passing false must leave the processEvents count unchanged even though the clock still spins.
  pauseMilliseconds(10, false);
  EXPECT_EQ(renderer.count("processEvents"), pumped);
}

// Names are placed under the data folder with backslashes turned into slashes and a leading colon
// dropped; a name with a drive letter, even behind a leading slash, comes back with only its
// separators changed.
TEST(KSystem, ResolveDataPathTable) {
  const std::string data = getDataPath();
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"", data + "/"},
      {"/a/b/c", data + "/a/b/c"},
      {"\\a\\b.png", data + "/a/b.png"},
      {":n", data + "/n"},
      {"C:\\games\\x.png", "C:/games/x.png"},
      {"/C:/games", "C:/games"},
      {"fonts/arial.ttf", data + "/fonts/arial.ttf"},
  };
  // The name is streamed after a failure so the failing row can be identified.
  for (const Case& c : cases) EXPECT_EQ(resolveDataPath(c.name), c.expected) << c.name;
}

// With the program folder overridden, a relative name resolves beneath it, which shows that
// getDataPath is built from the program folder.
TEST(KSystem, ResolveDataPathFollowsTheProgramFolder) {
  platform::setProgramFolderOverride("/fixture");
  std::string resolved = resolveDataPath("data/x.xml");
  platform::setProgramFolderOverride("");
  EXPECT_EQ(resolved, "/fixture/data/x.xml");
}

struct Listing {
  std::vector<std::string> names;
  size_t stopAfter = 100;
};

// Callback for enumerateFolder: records each entry, marks folders with a trailing slash, and
// returns false once stopAfter names are held, which ends the walk early.
bool collect(const char* name, bool isFolder, void* user) {
  Listing* listing = static_cast<Listing*>(user);
  listing->names.push_back(std::string(name) + (isFolder ? "/" : ""));
  return listing->names.size() < listing->stopAfter;
}

TEST(KSystem, EnumerateFolderSeesDotEntriesAndStopsWhenTold) {
  test::TempFolder dir;
  dir.write("b.png", "");
  dir.write("A/x", "");
  Listing all;
  enumerateFolder(dir.path().c_str(), &collect, &all);
  // The exact order expected is byte order: the dot entries first, then the uppercase folder
  // before the lowercase file.
  EXPECT_EQ(all.names, (std::vector<std::string>{"./", "../", "A/", "b.png"}));

  Listing two;
  two.stopAfter = 2;
  enumerateFolder(dir.path().c_str(), &collect, &two);
  EXPECT_EQ(two.names.size(), 2u);

  Listing none;
  // A null folder or a null callback makes both calls return without reporting any entry.
  enumerateFolder(nullptr, &collect, &none);
  enumerateFolder(dir.path().c_str(), nullptr, &none);
  EXPECT_TRUE(none.names.empty());
}

TEST(KSystem, CreateFolderIsTrueOnlyWhenItCreated) {
  test::TempFolder dir;
  EXPECT_TRUE(createFolder(dir.file("a").c_str()));
  EXPECT_FALSE(createFolder(dir.file("a").c_str()));
  // A folder whose parent does not exist is not created, so only one level is made per call.
  EXPECT_FALSE(createFolder(dir.file("x/y").c_str()));
  std::string ascii = dir.path();
  // The temporary path is plain ASCII, so widening it byte by byte yields the same path as a wide
  // string.
  std::wstring wide(ascii.begin(), ascii.end());
  EXPECT_TRUE(createFolderW((wide + L"/\u00e9t\u00e9").c_str()));
  EXPECT_TRUE(checkFileExists(dir.file("a").c_str()));
  // The wide name is found again through its UTF-8 bytes, so createFolderW has to store wide names
  // as UTF-8 here.
  EXPECT_TRUE(checkFileExists(dir.file("\xC3\xA9t\xC3\xA9").c_str()));
  EXPECT_FALSE(checkFileExists(dir.file("b").c_str()));
}

TEST(KSystem, RunningInstanceClassNameIsCutTo255Characters) {
  test::TempFolder dir;
  // Pointing XDG_DATA_HOME into the temporary folder keeps anything the instance check writes
  // under the data home inside this test.
  test::ScopedEnv dataHome("XDG_DATA_HOME", dir.path());
  std::string name(300, 'n');
  name[239] = 'L';  // the last that fits after "__ziror_wclass_" in 255 characters
  name[240] = 'X';
  // No other instance exists yet, so the first call returns false and leaves this process as the
  // running one.
  EXPECT_FALSE(activateRunningInstance(name.c_str()));
  std::wstring chosen = getWindowClassName();
  // The prefix "__ziror_wclass_" is 15 characters, so the name's indexes 0 to 239 fill the
  // remaining 240 places and the X at 240 falls outside.
  EXPECT_EQ(chosen.size(), 255u);
  EXPECT_EQ(chosen.rfind(L"__ziror_wclass_", 0), 0u);
  EXPECT_EQ(chosen.find(L'X'), std::wstring::npos);
  EXPECT_NE(chosen.find(L'L'), std::wstring::npos);

  // A second process with the same name finds this one running.
  pid_t child = ::fork();
  // The child exits with 7 only if it finds the parent's instance; _exit skips the test
  // framework's exit handlers in the forked copy.
  if (child == 0) ::_exit(activateRunningInstance(name.c_str()) ? 7 : 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(KSystem, ShortNameGivesTheFullClassName) {
  test::TempFolder dir;
  test::ScopedEnv dataHome("XDG_DATA_HOME", dir.path());
  activateRunningInstance("Tavorund-88d106b0-1fc6-11df");
  // A short name is kept whole between the prefix and a closing double underscore; the cut long
  // name has no room for that suffix.
  EXPECT_EQ(getWindowClassName(), L"__ziror_wclass_Tavorund-88d106b0-1fc6-11df__");
}

TEST(KSystem, MessageBoxLeavesFullScreenFirst) {
  test::LogCapture capture;
  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL, true));
  ASSERT_TRUE(window->createGameWindow(1024, 768, 32, false, "t", 0));
  // The renderer is asked once to suspend full screen, and LogCapture records the box's caption
  // and text in place of a real dialog.
  showMessageBox("Caption", "Text");
  EXPECT_EQ(renderer.count("suspendFullScreen"), 1u);
  ASSERT_EQ(capture.messageBoxes().size(), 1u);
  EXPECT_EQ(capture.messageBoxes()[0].caption, "Caption");
  EXPECT_EQ(capture.messageBoxes()[0].text, "Text");
}

}  // namespace
