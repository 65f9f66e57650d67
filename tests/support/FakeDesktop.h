// Fake "zenity" and "xdg-open" put first on PATH while this lives: each writes its
// arguments, one per NUL-terminated record, to "<name>.args" in its folder. The fake
// zenity prints the chosen path and exits with the code a test sets.
#pragma once

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test {

class FakeDesktop {
 public:
  FakeDesktop() {
    for (const char* program : {"zenity", "xdg-open"}) {
      const std::string script = folder.write(
          program, std::string("#!/bin/sh\n") + "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" +
                       folder.path() + "/" + program + ".part\"\n" + "/bin/mv \"" + folder.path() + "/" +
                       program + ".part\" \"" + folder.path() + "/" + program + ".args\"\n" +
                       "[ -f \"" + folder.path() + "/choice\" ] && /bin/cat \"" + folder.path() + "/choice\"\n" +
                       "exit $(/bin/cat \"" + folder.path() + "/exit\" 2>/dev/null || echo 0)\n");
      ::chmod(script.c_str(), 0700);
    }
    // Nothing else on PATH: a real zenity or xdg-open must never start in a test.
    path = std::make_unique<ScopedEnv>("PATH", folder.path());
  }

  // What the fake zenity answers: the chosen path (nothing when empty) and its exit code.
  void answer(const std::string& chosen, int exitCode) {
    if (!chosen.empty()) folder.write("choice", chosen + "\n");
    folder.write("exit", std::to_string(exitCode));
  }
  // Removes a program, as on a desktop without it.
  void remove(const char* program) { std::remove(folder.file(program).c_str()); }

  // The arguments the program was started with, after its first one (its own name);
  // waits up to two seconds for a program that was started without being awaited.
  std::vector<std::string> arguments(const char* program) const {
    const std::string file = folder.file(std::string(program) + ".args");
    for (int i = 0; i < 200 && !exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!exists(file)) return {};
    std::vector<std::string> args;
    const std::string records = folder.read(std::string(program) + ".args");
    for (size_t start = 0, end; (end = records.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(records.substr(start, end - start));
    return args;
  }
  bool started(const char* program) const {
    return exists(folder.file(std::string(program) + ".args"));
  }

  TempFolder folder;

 private:
  static bool exists(const std::string& file) {
    struct stat info;
    return ::stat(file.c_str(), &info) == 0;
  }
  std::unique_ptr<ScopedEnv> path;
};

}  // namespace test
