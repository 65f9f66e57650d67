#include "platform/PlatformInstance.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// An environment variable a child sets (a null value: the child unsets it).
struct ChildVariable {
  const char* name;
  const char* value;
};

// Points the data home, and so the lock folder, at a temporary folder for the test's
// life; the session's runtime folder is another one.
class InstanceLockTest : public ::testing::Test {
 protected:
  // Runs the lock in a child process, with its own variables, and reports what it got.
  static platform::InstanceLockResult acquireInChild(const std::string& name,
                                                     const std::vector<ChildVariable>& variables = {}) {
    pid_t child = ::fork();
    if (child == 0) {
      for (const ChildVariable& variable : variables)
        variable.value ? ::setenv(variable.name, variable.value, 1) : ::unsetenv(variable.name);
      ::_exit(int(platform::acquireInstanceLock(name)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return platform::InstanceLockResult(WEXITSTATUS(status));
  }

  test::TempFolder dir_;
  test::ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.path()};
  test::TempFolder run_;
  test::ScopedEnv runtime_{"XDG_RUNTIME_DIR", run_.path()};
};

TEST_F(InstanceLockTest, LockIsFreeAgainOnceItsProcessEnds) {
  std::string name = "__ziror_wclass_Game-" + std::to_string(::getpid()) + "__";
  EXPECT_EQ(acquireInChild(name), platform::InstanceLockResult::Acquired);  // child ended: free
  EXPECT_EQ(platform::acquireInstanceLock(name), platform::InstanceLockResult::Acquired);
  EXPECT_EQ(platform::acquireInstanceLock(name), platform::InstanceLockResult::Acquired);
  EXPECT_EQ(acquireInChild(name + "-other"), platform::InstanceLockResult::Acquired);
}

TEST_F(InstanceLockTest, HeldLockIsSeenByAnotherProcess) {
  std::string name = "held-" + std::to_string(::getpid());
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    char c = char(platform::acquireInstanceLock(name));
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(0);
  }
  char got = -1;
  ASSERT_EQ(::read(ready[0], &got, 1), 1);
  EXPECT_EQ(platform::InstanceLockResult(got), platform::InstanceLockResult::Acquired);
  EXPECT_EQ(platform::acquireInstanceLock(name), platform::InstanceLockResult::HeldByAnother);
  (void)!::write(release[1], "x", 1);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(platform::acquireInstanceLock(name), platform::InstanceLockResult::Acquired);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST_F(InstanceLockTest, LongAndOddNamesGiveDistinctValidFileNames) {
  std::string longName(300, 'x');
  std::string path = platform::instanceLockPath(longName);
  std::string file = path.substr(path.rfind('/') + 1);
  EXPECT_LE(file.size(), 255u);
  EXPECT_NE(platform::instanceLockPath(longName + "y"), path);
  EXPECT_EQ(platform::instanceLockPath("a/../b c").find("/../"), std::string::npos);
  EXPECT_EQ(acquireInChild(longName), platform::InstanceLockResult::Acquired);
}

TEST_F(InstanceLockTest, LockFileIsNotOpenedThroughALink) {
  std::string name = "linked-" + std::to_string(::getpid());
  std::string victim = dir_.write("victim.txt", "untouched");
  ASSERT_EQ(::symlink(victim.c_str(), platform::instanceLockPath(name).c_str()), 0);
  EXPECT_EQ(acquireInChild(name), platform::InstanceLockResult::Unavailable);
  EXPECT_EQ(dir_.read("victim.txt"), "untouched");
}

}  // namespace

namespace {

TEST_F(InstanceLockTest, SecondCopyAsksTheHolderToComeForward) {
  std::string name = "forward-" + std::to_string(::getpid());
  ASSERT_EQ(platform::acquireInstanceLock(name), platform::InstanceLockResult::Acquired);
  EXPECT_FALSE(platform::takeActivationRequest(name));
  EXPECT_EQ(acquireInChild(name), platform::InstanceLockResult::HeldByAnother);
  EXPECT_TRUE(platform::takeActivationRequest(name));
  EXPECT_FALSE(platform::takeActivationRequest(name));  // one request, answered once

  struct stat info {};
  ASSERT_EQ(::stat((platform::instanceLockPath(name) + ".sock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u) << "only the owner may send requests";
}

}  // namespace

namespace {

// A helper the program forked (as a message box was) outlives the program killed with
// SIGKILL: the lock is free all the same.
TEST_F(InstanceLockTest, AChildOfAKilledHolderDoesNotKeepTheLock) {
  std::string name = "orphan-" + std::to_string(::getpid());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    platform::acquireInstanceLock(name);
    pid_t helper = ::fork();
    if (helper == 0) {
      ::pause();
      ::_exit(0);
    }
    (void)!::write(ready[1], &helper, sizeof helper);
    ::pause();
    ::_exit(0);
  }
  pid_t helper = 0;
  ASSERT_EQ(::read(ready[0], &helper, sizeof helper), ssize_t(sizeof helper));
  EXPECT_EQ(acquireInChild(name), platform::InstanceLockResult::HeldByAnother);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(acquireInChild(name), platform::InstanceLockResult::Acquired);
  ::kill(helper, SIGKILL);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace

namespace {

// Two copies on the same saves find each other whatever runtime folder each session gives
// them (another, an empty one, none), and the running one is asked to come forward; copies
// on other saves both run.
TEST_F(InstanceLockTest, TheLockGoesWithTheSavesNotTheSession) {
  const std::string name = "saves-" + std::to_string(::getpid());
  ASSERT_EQ(platform::acquireInstanceLock(name), platform::InstanceLockResult::Acquired);
  test::TempFolder other;
  const std::string otherRun = other.file("run"), linkedHome = other.file("linked-home");
  ASSERT_EQ(::mkdir(otherRun.c_str(), 0700), 0);
  ASSERT_EQ(::symlink(dir_.path().c_str(), linkedHome.c_str()), 0);
  const struct {
    const char* what;
    std::vector<ChildVariable> variables;
    platform::InstanceLockResult expected;
  } rows[] = {
      {"same saves, another runtime folder", {{"XDG_RUNTIME_DIR", otherRun.c_str()}},
       platform::InstanceLockResult::HeldByAnother},
      {"same saves, no runtime folder", {{"XDG_RUNTIME_DIR", nullptr}}, platform::InstanceLockResult::HeldByAnother},
      {"same saves, an empty runtime folder name", {{"XDG_RUNTIME_DIR", ""}},
       platform::InstanceLockResult::HeldByAnother},
      {"same saves through a link", {{"XDG_DATA_HOME", linkedHome.c_str()}, {"XDG_RUNTIME_DIR", nullptr}},
       platform::InstanceLockResult::HeldByAnother},
      {"other saves, the same runtime folder", {{"XDG_DATA_HOME", other.path().c_str()}},
       platform::InstanceLockResult::Acquired},
      {"other saves under the home, no runtime folder",
       {{"XDG_DATA_HOME", nullptr}, {"HOME", other.path().c_str()}, {"XDG_RUNTIME_DIR", nullptr}},
       platform::InstanceLockResult::Acquired},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(acquireInChild(name, row.variables), row.expected);
  }
  EXPECT_TRUE(platform::takeActivationRequest(name)) << "the copies of other sessions ask it to come forward";
}

// A data home not made yet is made owner-only, as the per-user folder under it would be;
// where none can be made there is no lock, and the program runs on.
TEST_F(InstanceLockTest, AMissingDataHomeIsMadeOwnerOnlyOrTheLockIsUnavailable) {
  const std::string name = "fresh-" + std::to_string(::getpid());
  const std::string fresh = dir_.file("fresh/share");
  EXPECT_EQ(acquireInChild(name, {{"XDG_DATA_HOME", fresh.c_str()}}), platform::InstanceLockResult::Acquired);
  struct stat info {};
  ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  const std::string here = platform::instanceLockPath(name);
  const std::string lock = fresh + here.substr(here.rfind('/'));
  ASSERT_EQ(::lstat(lock.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const std::string file = dir_.write("a-file", "");
  const std::string underAFile = file + "/share";
  EXPECT_EQ(acquireInChild(name, {{"XDG_DATA_HOME", underAFile.c_str()}}), platform::InstanceLockResult::Unavailable);
  EXPECT_EQ(acquireInChild(name, {{"XDG_DATA_HOME", nullptr}, {"HOME", nullptr}}),
            platform::InstanceLockResult::Unavailable);
}

}  // namespace
