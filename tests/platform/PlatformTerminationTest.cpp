#include "platform/PlatformTermination.h"

#include "platform/PlatformThread.h"
#include "platform/PlatformWindow.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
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

// The watchdog's cases, each run in a fresh program of its own (the handlers and the
// watchdog stay with a process): a request while the main thread waits on the display, one
// while it does not, one while only another thread does, and one in a display wait after
// the program took back the save.
constexpr const char* kWatchdogVariable = "TAVORUND_TERMINATION_WATCHDOG";
constexpr int kNoWatchdog = 3;

int requestWhile(const std::string& scenario) {
  const std::string marker = std::getenv("TAVORUND_TERMINATION_MARKER");
  platform::catchTerminationSignals();
  platform::setTerminationGraceMilliseconds(50);
  platform::setTerminationSave([marker] { std::ofstream(marker) << "saved"; });
  if (scenario == "taken back") platform::setTerminationSave(nullptr);
  std::optional<platform::DisplayWait> waiting;
  if (scenario == "another thread held") {
    static std::atomic<bool> held{false};
    std::thread([] {
      const platform::DisplayWait waitingThere;
      held = true;
      platform::sleepMilliseconds(4000);
    }).detach();
    while (!held) platform::sleepMilliseconds(1);
  } else if (scenario != "drawing") {
    waiting.emplace();
  }
  ::raise(SIGTERM);
  // Held as by an X server that stopped answering; the watchdog ends the program within
  // its grace, far sooner than this.
  for (int i = 0; i < 100; ++i) platform::sleepMilliseconds(20);
  return kNoWatchdog;
}

// A request left unanswered while the main thread waits on the display is answered by the
// watchdog: it makes the save and ends the program. Anywhere else, while only another
// thread waits on the display, or once the program has taken the save back for its own
// shut-down, the main thread answers it.
TEST(PlatformTermination, TheWatchdogSavesAndEndsOnlyWhileTheDisplayHoldsTheGame) {
  if (const char* scenario = std::getenv(kWatchdogVariable)) ::_exit(requestWhile(scenario));
  const struct {
    const char* scenario;
    int exitCode;
    bool saved;
  } cases[] = {{"held by the display", 0, true}, {"drawing", kNoWatchdog, false},
               {"another thread held", kNoWatchdog, false}, {"taken back", kNoWatchdog, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    test::TempFolder folder;
    const std::string marker = folder.file("saved.txt");
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv(kWatchdogVariable, c.scenario, 1);
      ::setenv("TAVORUND_TERMINATION_MARKER", marker.c_str(), 1);
      ::execl("/proc/self/exe", "platform_tests",
              "--gtest_filter=PlatformTermination.TheWatchdogSavesAndEndsOnlyWhileTheDisplayHoldsTheGame",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    std::string text;
    std::getline(std::ifstream(marker), text);
    EXPECT_EQ(text, c.saved ? "saved" : "");
  }
}

}  // namespace
