/*
 * Runs a program as a child process for a test and controls how it ends. The constructor builds
 * argv and an environment in which the test's variables are merged under the child's own. It then
 * starts the program with posix_spawn, whose file actions redirect output and change folder, or
 * through fork and exec when the capability to override file modes must be dropped first. A
 * positive pid_ marks a running child: stop reaps it and sets pid_ to 0, and the destructor kills
 * and reaps any child still left.
 */
#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// The process's own environment, inherited wherever the options do not replace a variable.
extern char** environ;

namespace test {

namespace {

// Fifty milliseconds times twenty polls makes one second, so the two constants must change
// together.
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr int kPollsPerSecond = 20;

// The name keeps its '=', so "PATH=" never matches "PATHX="; an entry without '=' yields an empty
// name, because npos + 1 wraps to 0.
std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=') + 1); }

std::vector<std::string> environmentWith(const std::vector<std::string>& own) {
  // The child's own entries come first, then each inherited entry whose name none of them uses.
  std::vector<std::string> entries = own;
  for (char** entry = environ; *entry; ++entry) {
    const std::string inherited = *entry;
    bool replaced = false;
    for (const std::string& mine : own) replaced = replaced || nameOf(mine) == nameOf(inherited);
    if (!replaced) entries.push_back(inherited);
  }
  return entries;
}

// The pointers point into texts, which must stay alive and unresized while the pointers are used;
// the trailing null ends the list as exec expects.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Only calls safe in the child of a threaded program between fork and exec.
void redirect(int stream, const std::string& file) {
  // An empty file name leaves the stream as the test's own.
  if (file.empty()) return;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // 127 is the usual exit code for a program that could not be run.
  if (fd < 0 || ::dup2(fd, stream) < 0) ::_exit(127);
  ::close(fd);
}

pid_t startHeldToFileModes(const ChildProgram::Options& options, char* const argv[], char* const envp[]) {
  const pid_t child = ::fork();
  // In the parent, a fork failure gives 0, which started() reads as not started.
  if (child != 0) return child < 0 ? 0 : child;
  // Dropped from what the program may ever hold; an error (not the superuser) leaves
  // nothing to drop.
  ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  redirect(STDOUT_FILENO, options.outputFile);
  redirect(STDERR_FILENO, options.errorFile);
  // The folder change comes after the redirections, so relative output file paths are resolved
  // from the test's folder, not the child's.
  if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0) ::_exit(127);
  ::execve(options.program.c_str(), argv, envp);
  ::_exit(127);
}

}  // namespace

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ChildProgram::ChildProgram(const Options& options) {
  std::vector<std::string> environment = environmentWith(options.environment);
  // argv[0] is the program path itself, followed by the given arguments.
  std::vector<std::string> arguments = {options.program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> envp = pointersTo(environment), argv = pointersTo(arguments);
  if (options.heldToFileModes) {
    pid_ = startHeldToFileModes(options, argv.data(), envp.data());
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.outputFile.empty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!options.errorFile.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The file actions run in the order they are added, so here too the files are opened before the
  // folder changes.
  if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  // When posix_spawn fails, pid_ stays 0, so started() is false and stop, send and the destructor
  // do nothing.
  if (posix_spawn(&pid_, options.program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
    pid_ = 0;
  posix_spawn_file_actions_destroy(&actions);
}

// The destructor kills unconditionally and then waits, so no zombie is left; after a successful
// stop, pid_ is already 0.
ChildProgram::~ChildProgram() {
  if (!started()) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

bool ChildProgram::waitForText(const std::string& file, const std::string& text, int seconds) const {
  // The loop polls up to seconds × 20 times; the final read after it means a wait of 0 seconds
  // still checks the file once.
  for (int i = 0; i < seconds * kPollsPerSecond; ++i) {
    if (fileText(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return fileText(file).find(text) != std::string::npos;
}

void ChildProgram::send(int signal) const {
  if (started()) ::kill(pid_, signal);
}

int ChildProgram::stop(int signal, int seconds) {
  if (!started()) return -1;
  ::kill(pid_, signal);
  int status = 0;
  for (int i = 0; i < seconds * kPollsPerSecond; ++i) {
    // WNOHANG lets the loop poll the child without blocking; success is detected only when waitpid
    // reports this child's pid.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      // A normal exit gives its code, and death by a signal gives -1.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(kPoll);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = 0;
  return -1;
}

}  // namespace test
