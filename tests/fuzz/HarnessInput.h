// What the targets over the game without a window share: the game's own folder as the
// current one while it runs, and the input written as the files of the game that the
// target reads.
#pragma once

#include "engine/KCrashHandler.h"
#include "platform/PlatformCurrentFolder.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/scene/SceneHarness.h"

#include <string>

namespace fuzz {

// The game finds its files from the current folder, which the harness makes its own;
// libFuzzer's corpus and artifact paths are relative to the one it started in. Each call
// of the target runs in the harness's folder and gives the fuzzer its own back.
class InGameFolder {
 public:
  explicit InGameFolder(const std::string& folder) : previous(platform::currentFolder()) {
    if (!folder.empty()) platform::setCurrentFolder(folder);
  }
  ~InGameFolder() { platform::setCurrentFolder(previous); }
  InGameFolder(const InGameFolder&) = delete;
  InGameFolder& operator=(const InGameFolder&) = delete;

 private:
  std::string previous;
};

// The harness made once per process, in the fuzzer's folder. The game's crash handler
// would end the process before the fuzzer kept the input: the fatal signals go back to the
// sanitizers and the fuzzer.
template <class Game>
Game& gameOnce() {
  static Game* game = [] {
    InGameFolder keep("");
    static Game made;
    installCrashHandler(nullptr);
    return &made;
  }();
  return *game;
}

// One call of a target: the game's folder current while it lives, and the input's parts
// (cut at zero bytes, see splitParts) written as the files, in order.
class GameInput {
 public:
  template <size_t N>
  GameInput(test::SceneHarness& harness, const char* const (&files)[N], const uint8_t* data, size_t size)
      : inGame(harness.folder.path()) {
    const std::vector<std::string> parts = splitParts(data, size, N);
    for (size_t i = 0; i < N; ++i) harness.writeFile(files[i], parts[i]);
  }

 private:
  InGameFolder inGame;
};

}  // namespace fuzz
