/*
 * Starts zenity and xdg-open with posix_spawnp, passing the arguments as a vector so no shell is
 * involved. The file dialog's standard output goes into a pipe that is read to end of file before
 * the child is reaped. Its exit status then decides between the chosen path and nothing. Links are
 * checked before anything starts, and a detached thread reaps the opener's child.
 */
#include "platform/PlatformDesktop.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

constexpr size_t kMaxWebLinkLength = 2048;

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
}

std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // posix_spawnp needs an argv that ends in null; the pointers stay valid only while arguments
  // lives.
  argv.push_back(nullptr);
  return argv;
}

// Starts the program found on PATH with its standard output into outputFd (or kept
// when -1); 0 and the error number when it could not be started.
pid_t Spawn(std::vector<std::string> arguments, int outputFd, int* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pipe's write end becomes the child's standard output; with -1 the child inherits the
  // game's.
  if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  std::vector<char*> argv = ArgumentVector(arguments);
  pid_t child = 0;
  *error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return *error == 0 ? child : 0;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, size_t(got));
    } else if (got == 0 || errno != EINTR) {
      return text;
    }
  }
}

int WaitForExit(pid_t child) {
  int status = 0;
  // An interrupted wait is retried; a child that was ended by a signal gives -1.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

FileDialogResult showOpenFileDialog(const std::string& initialFolder,
                                    const std::string& filterName, const std::string& pattern) {
  FileDialogResult result;
  if (!HasDisplay()) {
    result.error = "no display for the file dialog";
    return result;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    result.error = std::string("no pipe for the file dialog: ") + std::strerror(errno);
    return result;
  }
  // zenity opens a folder given with its final separator.
  std::vector<std::string> arguments = {"zenity", "--file-selection",
                                        "--filename=" + initialFolder + "/",
                                        "--file-filter=" + filterName + " | " + pattern};
  int error = 0;
  const pid_t child = Spawn(arguments, pipeFds[1], &error);
  // The parent closes its own write end first, so the read sees end of file once the child exits.
  close(pipeFds[1]);
  std::string output;
  if (child != 0) output = ReadAll(pipeFds[0]);
  close(pipeFds[0]);
  if (child == 0) {
    result.error = std::string("cannot start zenity: ") + std::strerror(error);
    return result;
  }
  // Any exit but 0 is a cancel (1) or a failed dialog.
  if (WaitForExit(child) != 0) return result;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  result.path = output;
  return result;
}

bool isOpenableWebLink(const std::string& url) {
  if (url.size() > kMaxWebLinkLength) return false;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

bool openWebLink(const std::string& url, std::string* error) {
  if (!isOpenableWebLink(url)) {
    if (error) *error = "not an http(s) link that can be opened safely";
    return false;
  }
  int spawnError = 0;
  const pid_t child = Spawn({"xdg-open", url}, -1, &spawnError);
  if (child == 0) {
    if (error) *error = std::string("cannot start xdg-open: ") + std::strerror(spawnError);
    return false;
  }
  // The browser may take its time; the game does not wait, but leaves no zombie.
  std::thread([child] { WaitForExit(child); }).detach();
  return true;
}

}  // namespace platform
