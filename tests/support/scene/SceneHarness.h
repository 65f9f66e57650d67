// The game without a window, for tests of scenes, boards and menus: a started CGameApp
// over the recording renderer, in a temporary program folder that holds the committed
// scene fixtures plus what the test writes (pictures are made by the test and declared to
// the renderer). Time, focus, held keys, sounds and music are the test's: every update
// moves the fake clock by one fixed step, sounds and tracks are fake ones whose "is
// playing" the test sets, and a frame is drawn into a recording Graphics. Dialogs open as
// plain dialogs of their number. Every quest step is recorded here, then handed on to the
// story: the one installed when the harness was made, or one the test installs. A harness
// made for OpenGL
// drawing opens a real window instead (under xvfb-run) and draws frames into its back
// buffer, which the test reads.
#pragma once

#include "framework/app/WidgetManager.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeInput.h"
#include "tests/support/FakeSound.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Voro {
class Dialog;
class Graphics;
}
class UserProfile;

namespace test {

class SceneHarness {
 public:
  // Letters of the generated fonts: every printable ASCII character but the quote and the
  // backslash is kFontCellWidth pixels wide, so a text of n letters is n times that wide.
  static constexpr int kFontCellWidth = 6;
  static constexpr int kFontHeight = 10;

  enum class Drawing { Recorded, OpenGL };

  // The program folder with the fixtures and the generated fonts; the application is
  // made but not started.
  explicit SceneHarness(Drawing drawing = Drawing::Recorded);
  ~SceneHarness();
  SceneHarness(const SceneHarness&) = delete;
  SceneHarness& operator=(const SceneHarness&) = delete;

  // --- Data (before or after start) -----------------------------------------------------
  // A PNG of those pixels (test::rgba values, rows from the top), loadable by its path with or
  // without extension and under either slash.
  void writeImage(const std::string& file, int width, int height,
                  const std::vector<uint32_t>& pixels);
  // A PNG of one colour.
  void writeImage(const std::string& file, int width, int height, uint32_t colour = 0xFFFFFFFFu);
  std::string writeFile(const std::string& relative, const std::string& contents);
  // The recording renderer knows a picture by its size: every PNG and JPEG in the folder
  // under prefix (relative to the program folder, "" for all, else ending in '/'),
  // decoded and declared under either slash.
  void declarePictures(const std::string& prefix);
  // The generated font of that name ("upHelpFont") again with letters of another height,
  // drawn from its own picture "fonts/<name>.png"; before start.
  void writeFont(const std::string& name, int height);
  // Sounds and tracks (paths as the game names them, with or without ".ogg") that load.
  void allowSounds(const std::vector<std::string>& paths);
  // Emitters of those names in the particle library, as a ".ptc" file read at once. A name
  // may go on with lines of its settings as the file writes them ("spark\nloop 0").
  void loadEmitters(const std::vector<std::string>& names);

  // --- Start and players ----------------------------------------------------------------
  // CGameApp::Init over the recording renderer: texts, data files, fonts, cursors, profiles.
  void start();
  // The game closed as a player closes it (the players written, the board and the data
  // let go), then made and started anew on the same folders, as the program's next run
  // finds them: nothing of the old game stays but what it wrote. The story installed stays.
  void reboot();
  // A new active player of that difficulty ("casual" or "advanced").
  UserProfile* choosePlayer(const std::string& difficulty, const std::wstring& name = L"tester");

  // --- Dialogs --------------------------------------------------------------------------
  // A plain dialog opened under the number (over the whole screen); closeDialog removes it.
  Voro::Dialog* openDialog(int number);
  void closeDialog(int number);

  // --- The story --------------------------------------------------------------------------
  // The steps every quest step goes on to after the harness recorded it.
  void installQuest(QuestSteps story) { story_ = std::move(story); }

  // --- The loop -------------------------------------------------------------------------
  // count turns of one fixed update each, with the deletions of the turn after it. The
  // renderer keeps the calls of the turn in progress only: each turn starts it empty.
  void update(int count = 1);
  // One update, then the screen drawn (cleared first) into `graphics`, or into the
  // window's back buffer when drawing through OpenGL: the last frame.
  void frame();
  // count updates, each followed, as in the main loop, by the screen drawn (cleared first)
  // when it asks to be drawn again; answers how many asked.
  int framesAsked(int count);
  // The frame drawn last against the screen drawn whole afresh now (as a window exposed
  // anew draws it), which is left in `graphics`: equal when the screen stayed right.
  ::testing::AssertionResult screenStaysRight();
  // OpenGL drawing: the last frame's pixel at a screen position (alpha always 255).
  uint32_t pixel(int x, int y);
  // OpenGL drawing: the last frame, top row first.
  std::vector<uint32_t> screenshot();

  // --- Input ----------------------------------------------------------------------------
  void moveMouse(int x, int y);
  // A left press and release at the point, after a move there.
  void click(int x, int y);
  void setWindowActive(bool active);
  void holdKey(int virtualKey, bool down);

  // --- Sounds and music -----------------------------------------------------------------
  // The last fake sound that loaded the path (with or without ".ogg"); null when none did.
  FakeSoundRecord* sound(const std::string& path) const;
  // Makes a loaded sound or track play on or end; false when none loaded the path.
  bool setPlaying(const std::string& path, bool playing);
  // Every fake sound that played, as loaded, in the order they were made.
  std::vector<std::string> played() const;

  Voro::WidgetManager& manager() { return *app.widgetManager; }
  RecordingWindow& window() { return *static_cast<RecordingWindow*>(app.window); }

  TempFolder folder;

 private:
  ScopedEnv dataHome_{"XDG_DATA_HOME", folder.file("user")};
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", folder.file("run")};
  ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
  std::string startFolder_;
  Drawing drawing_;
  QuestSteps story_;
  // What was installed before the harness, installed again when it goes.
  QuestSteps storyBefore_;

 public:
  RecordingRenderer renderer;
  FakeClock clock;
  FakeInput input;
  FakeSounds sounds;

 private:
  // Made anew in the same place by reboot(), so that `app` always names the game.
  std::optional<CGameApp> game_{std::in_place};

 public:
  CGameApp& app = *game_;
  RecordingGraphics graphics;
  // The quest's steps as they were called. The levels whose boards came on screen, by
  // their level path, in order.
  std::vector<std::string> levelsEntered;
  // The per-update step and the hints erased.
  int levelScriptUpdates = 0;
  std::vector<std::string> erasedHints;
  // The use zones hidden-object boards reported used up, in order.
  std::vector<std::string> usedZones;
  // Zone clicks the quest was told of: "UseItemOnZone(zone,item)" or "ClickZone(zone,item)".
  std::vector<std::string> zoneSteps;
  // The puzzles reported solved, by the level path they gave, in order.
  std::vector<std::string> passedMiniGames;
  // The items that entered the inventory, in order.
  std::vector<std::string> itemsAdded;

 private:
  QuestSteps recordingSteps();
  template <typename Step, typename... Args>
  void forward(Step QuestSteps::*step, Args... args) {
    if (story_.*step) (story_.*step)(args...);
  }
  // The folders the game keeps its settings and players in.
  void placeApp();
  // Dialogs closed, the game shut down and what it let go deleted.
  void closeApp();
  void copyFixtures();
  void writeFonts();
  void registerDialogs();
  void drawIntoWindow();
  // The screen, then the pointer over it, as a presented frame has them.
  void drawScreen(Voro::Graphics& g);
};

}  // namespace test
