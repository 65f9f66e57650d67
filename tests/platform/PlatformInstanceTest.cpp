#include "platform/PlatformInstance.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Points the lock folder at a temporary folder for the test's life.
class InstanceLockTest : public ::testing::Test {
 protected:
  // Runs the lock in a child process and reports what the child got.
  static platform::InstanceLockResult acquireInChild(const std::string& name) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(int(platform::acquireInstanceLock(name)));
    int status = 0;
    ::waitpid(child, &status, 0);
    return platform::InstanceLockResult(WEXITSTATUS(status));
  }

  test::TempFolder dir_;
  test::ScopedEnv runtime_{"XDG_RUNTIME_DIR", dir_.path()};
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
