#include "platform/PlatformMessageBox.h"

#include "platform/PlatformTermination.h"
#include "platform/TextConversion.h"

#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {

namespace {

constexpr char kBoxMarker[] = "TAVORUND_MESSAGEBOX_PROCESS";
constexpr char kCaptionVariable[] = "TAVORUND_MESSAGEBOX_CAPTION";
constexpr char kTextVariable[] = "TAVORUND_MESSAGEBOX_TEXT";
constexpr auto kPollInterval = std::chrono::milliseconds(20);

std::mutex hookMutex;
MessageBoxHook installedHook;
std::string boxProgram;  // empty: the program itself

bool mayShowDialog() {
  const char* mode = std::getenv("TAVORUND_MESSAGEBOX");
  if (mode && std::strcmp(mode, "stderr") == 0) return false;
  return !boxProgram.empty() || SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// The box's process leads a group of its own, as SDL may show the dialog from one more
// process: the whole group ends together.
void endBoxGroup(int) { ::kill(0, SIGKILL); }

// The program started again as a box: shows it before anything else of the program runs,
// and ends.
__attribute__((constructor)) void runAsBoxWhenAsked() {
  if (!std::getenv(kBoxMarker)) return;
  ::signal(SIGTERM, &endBoxGroup);
  const char* caption = std::getenv(kCaptionVariable);
  const char* text = std::getenv(kTextVariable);
  const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption ? caption : "",
                                              text ? text : "", nullptr) == 0;
  ::_exit(shown ? 0 : 1);
}

std::vector<std::string> boxEnvironment(const std::string& caption, const std::string& text) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view name(*entry, std::strcspn(*entry, "="));
    if (name != kBoxMarker && name != kCaptionVariable && name != kTextVariable)
      entries.emplace_back(*entry);
  }
  entries.push_back(std::string(kBoxMarker) + "=1");
  entries.push_back(std::string(kCaptionVariable) + "=" + caption);
  entries.push_back(std::string(kTextVariable) + "=" + text);
  return entries;
}

// Starts the box's process; -1 when it cannot be started. Everything the child does
// between fork and exec is safe in a child of a threaded program.
pid_t startBox(const std::string& caption, const std::string& text) {
  const std::string program = boxProgram.empty() ? "/proc/self/exe" : boxProgram;
  std::vector<std::string> environment = boxEnvironment(caption, text);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string name = "message-box";
  char* argv[] = {name.data(), nullptr};

  const pid_t parent = ::getpid();
  const pid_t box = ::fork();
  if (box != 0) {
    if (box > 0) ::setpgid(box, box);
    return box;
  }
  ::setpgid(0, 0);
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGHUP, SIG_IGN);
  ::signal(SIGTERM, SIG_DFL);
  // Ended with the program, even by SIGKILL; the program may have ended before this.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(1);
  ::execve(program.c_str(), argv, envp.data());
  ::_exit(1);
}

// Shows the box in its own process and waits until it is dismissed. False when no box
// could be shown, or when a request to end the program closed it.
bool showInOwnProcess(const std::string& caption, const std::string& text) {
  const pid_t box = startBox(caption, text);
  if (box < 0) return false;
  int status = 0;
  pid_t ended;
  while ((ended = ::waitpid(box, &status, WNOHANG)) == 0) {
    if (terminationRequests() > 0) {
      ::kill(-box, SIGKILL);
      ::waitpid(box, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return ended == box && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void setMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> guard(hookMutex);
  installedHook = std::move(hook);
}

void setMessageBoxProgram(std::string path) { boxProgram = std::move(path); }

bool showMessageBox(const std::string& caption, const std::string& text) {
  MessageBoxHook hook;
  {
    std::lock_guard<std::mutex> guard(hookMutex);
    hook = installedHook;
  }
  if (hook) {
    hook(caption, text);
    return true;
  }
  std::string utf8Caption = latin1ToUtf8(caption);
  std::string utf8Text = latin1ToUtf8(text);
  if (terminationRequests() == 0 && mayShowDialog() &&
      showInOwnProcess(utf8Caption, latin1ToUtf8(wrapMessageText(text, kMessageBoxLineLength))))
    return true;
  std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
  return false;
}

}  // namespace platform
