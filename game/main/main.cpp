// The program "tavorund": the game, reading its data from the folder beside the program
// or from the one named with --data.
#include "engine/KLog.h"
#include "game/main/GameMain.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Said on stderr and, where there is a display, in a box too.
void SayNoData(const std::string& problem) {
  platform::initVideo();
  if (platform::showMessageBox("Tavorund", problem)) std::fprintf(stderr, "tavorund: %s\n", problem.c_str());
}

// TAVORUND_LOG=stderr shows the engine's log, which is otherwise discarded.
void ShowLogWhenAsked() {
  const char* log = std::getenv("TAVORUND_LOG");
  if (!log || std::strcmp(log, "stderr") != 0) return;
  setEngineLogSink([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
}

}  // namespace

int main(int argc, char** argv) {
  const ProgramOptions options = ParseProgramArguments(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "tavorund: %s\nusage: tavorund [--data DIR]\n", options.error.c_str());
    return 2;
  }
  if (!options.dataFolder.empty()) {
    const std::string folder = platform::resolvedPath(options.dataFolder);
    if (folder.empty()) {
      std::fprintf(stderr, "tavorund: no data folder \"%s\"\n", options.dataFolder.c_str());
      return 2;
    }
    platform::setProgramFolderOverride(folder);
  }
  // Before anything reaches the per-user folder: a game without data only shows black.
  const std::string problem = MissingDataProblem(platform::programFolder());
  if (!problem.empty()) {
    SayNoData(problem);
    return 1;
  }
  ShowLogWhenAsked();
  return GameMain();
}
