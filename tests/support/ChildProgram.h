// A program a test runs as a child process: with environment variables of its own (each
// replacing the test's variable of that name), its standard output and error in files,
// started in a folder of its own. Ended and reaped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class ChildProgram {
 public:
  struct Options {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // "NAME=value"
    std::string folder;                    // the working folder
    std::string outputFile, errorFile;     // empty: the test's own
    // The superuser too is held to the modes of files and folders (its power to override
    // them is dropped), so that a read-only folder is read-only for the program.
    bool heldToFileModes = false;
  };

  explicit ChildProgram(const Options& options);
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits until the file holds the text, at most that long; false when it never does.
  bool waitForText(const std::string& file, const std::string& text, int seconds) const;
  // Sends the signal and waits for the end, at most that long: the exit code, or -1 when
  // the program died of a signal or did not end (it is then killed).
  int stop(int signal, int seconds);
  // Sends the signal and goes on (SIGSTOP and SIGCONT pause and resume the program).
  void send(int signal) const;

 private:
  pid_t pid_ = 0;
};

// The whole file as it is now; empty when it cannot be read.
std::string fileText(const std::string& path);

}  // namespace test
