#include "platform/PlatformMessageBox.h"

#include "platform/PlatformTermination.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

TEST(PlatformMessageBox, HookCapturesTheBox) {
  std::string caption, text;
  platform::setMessageBoxHook([&](const std::string& c, const std::string& t) {
    caption = c;
    text = t;
  });
  platform::showMessageBox("Error", "File not found");
  platform::setMessageBoxHook(nullptr);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text, "File not found");
}

TEST(PlatformMessageBox, HeadlessBoxGoesToStderrAsUtf8) {
  ::testing::internal::CaptureStderr();
  platform::showMessageBox("Caf\xE9", "broken");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caf\xC3\xA9: broken\n");
}

}  // namespace

namespace {

// A stand-in for the box's process: notes its process id, then waits as a box waits for a
// click, until it is ended.
class StandInBox : public ::testing::Test {
 protected:
  void SetUp() override {
    program = dir.write("box.sh", "#!/bin/sh\necho $$ > '" + pidFile() + "'\nexec sleep 600\n");
    ::chmod(program.c_str(), 0700);
  }

  std::string pidFile() const { return dir.file("box.pid"); }

  // The box's process id once it is up, or 0.
  pid_t waitForBox() const {
    for (int i = 0; i < 400; ++i) {
      const std::string text = dir.read("box.pid");
      if (!text.empty() && text.back() == '\n') return pid_t(std::stol(text));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  // Gone, or a zombie nobody has reaped yet.
  static bool ended(pid_t pid) {
    for (int i = 0; i < 400; ++i) {
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      if (!std::getline(stat, line)) return true;
      const size_t close = line.rfind(')');
      if (close != std::string::npos && line.compare(close + 2, 1, "Z") == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // A program that shows a box, in a child process; answers its id.
  pid_t startProgramShowingABox(bool catchSignals) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::unsetenv("TAVORUND_MESSAGEBOX");
      if (catchSignals) platform::catchTerminationSignals();
      platform::setMessageBoxProgram(program);
      // Closed by the request, the box's text still reaches stderr, and so does a later
      // box's: none is shown any more.
      ::testing::internal::CaptureStderr();
      platform::showMessageBox("Game", "A font is broken");
      platform::showMessageBox("Game", "second");
      const bool said = ::testing::internal::GetCapturedStderr() ==
                        "Game: A font is broken\nGame: second\n";
      ::_exit(said ? 0 : 1);
    }
    return child;
  }

  test::TempFolder dir;
  std::string program;
};

// The box shows its text in lines a screen holds, however long the text or its words.
TEST_F(StandInBox, TheBoxShowsTheTextInLinesThatFitTheScreen) {
  const std::string shown = dir.file("shown.txt");
  const std::string box = dir.write(
      "shows.sh", "#!/bin/sh\nprintf '%s' \"$TAVORUND_MESSAGEBOX_TEXT\" > '" + shown + "'\n");
  ::chmod(box.c_str(), 0700);
  std::string text = "Your game could not be saved:";
  for (int i = 0; i < 12; ++i) text += " the disk is full";
  text += " " + std::string(150, 'x');
  const pid_t child = ::fork();
  if (child == 0) {
    ::unsetenv("TAVORUND_MESSAGEBOX");
    platform::setMessageBoxProgram(box);
    ::_exit(platform::showMessageBox("Game", text) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string lines = dir.read("shown.txt");
  std::string joined;
  size_t start = 0;
  while (start <= lines.size()) {
    const size_t end = std::min(lines.find('\n', start), lines.size());
    EXPECT_LE(end - start, 70u) << lines.substr(start, end - start);
    joined += (joined.empty() ? "" : " ") + lines.substr(start, end - start);
    start = end + 1;
  }
  EXPECT_GT(std::count(lines.begin(), lines.end(), '\n'), 3) << lines;
  std::string expected = text;
  expected.replace(expected.size() - 150, 150, std::string(70, 'x') + " " + std::string(70, 'x') + " " +
                                                   std::string(10, 'x'));
  EXPECT_EQ(joined, expected);
}

TEST_F(StandInBox, ARequestToEndTheProgramClosesTheBox) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    std::remove(pidFile().c_str());
    const pid_t game = startProgramShowingABox(true);
    const pid_t box = waitForBox();
    ASSERT_GT(box, 0);
    ::kill(game, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(ended(box));
  }
}

// A program killed while its box is up takes the box with it.
TEST_F(StandInBox, TheBoxEndsWithItsProgram) {
  const pid_t game = startProgramShowingABox(false);
  const pid_t box = waitForBox();
  ASSERT_GT(box, 0);
  ::kill(game, SIGKILL);
  ::waitpid(game, nullptr, 0);
  EXPECT_TRUE(ended(box));
}

}  // namespace
