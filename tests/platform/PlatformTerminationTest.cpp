#include "platform/PlatformTermination.h"

#include "platform/PlatformWindow.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int closeRequests(HWND window) {
  int closes = 0;
  platform::Message message;
  while (platform::peekMessage(window, &message)) closes += message.message == WM_CLOSE;
  return closes;
}

// Run in a fresh program of its own: a forked copy would share this one's display
// connection, and the handlers stay with it.
constexpr const char* kChildVariable = "TAVORUND_TERMINATION_CHILD";

// The child's half: two windows, each of the three signals once.
int windowsSeeEachRequestOnce() {
  platform::WindowSpec spec;
  spec.className = "termination";
  spec.openGL = false;
  spec.hidden = true;
  HWND first = platform::createWindow(spec, platform::defWindowProc, nullptr);
  HWND second = platform::createWindow(spec, platform::defWindowProc, nullptr);
  platform::catchTerminationSignals();  // made by the first window already where there is video
  int failures = !first || !second;
  failures += closeRequests(first) != 0;
  for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
    ::raise(signal);
    failures += closeRequests(first) != 1;
    failures += closeRequests(second) != 1;
  }
  failures += platform::terminationRequests() != 3;
  return failures;
}

// SIGTERM, Ctrl+C and a closed terminal each ask every window to close, once, as its
// close button would: the game then shuts down saving.
TEST(PlatformTermination, EachRequestReachesEveryWindowOnceAsACloseRequest) {
  if (std::getenv(kChildVariable)) ::_exit(windowsSeeEachRequestOnce());
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv(kChildVariable, "1", 1);
    ::execl("/proc/self/exe", "platform_tests",
            "--gtest_filter=PlatformTermination.EachRequestReachesEveryWindowOnceAsACloseRequest",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
