/*
 * Puts a real puzzle board over the demo data set for scripted play. The constructor links the
 * data, declares pictures when drawing is recorded, lets the fake sounds load every .wav and .ogg
 * file, and registers the game's boards. It also gives walking, main-menu and cut-scene levels
 * BoardDouble makers, and swaps the help dialog for one that records its text id. enter chooses a
 * player, loads the level and waits out the help the board opens by itself. rewrite edits a data
 * file and drops its preloaded scene objects. The destructor clears the board makers and drops
 * those entries again.
 */
#include "tests/support/minigames/DemoBoardFixture.h"

#include "framework/app/Dialog.h"
#include "game/minigames/MiniGameBoards.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/SceneObjectDesc.h"
#include "platform/PlatformFiles.h"
#include "game/minigames/CMiniGameBoard.h"
#include "tests/support/scene/BoardDouble.h"

#include <regex>

namespace test {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check comes first, so compare never gets a start past the string; an empty end always
  // matches.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every sound file of the set, so that the fake sounds load them.
void AllowSoundsUnder(BoardHarness& harness, const std::string& prefix) {
  for (const platform::FolderEntry& entry : platform::listFolder(harness.folder.file(prefix))) {
    // Without this skip, the folder's own entry would send the recursion back into the same
    // folder.
    if (entry.name == "." || entry.name == "..") continue;
    if (entry.isFolder) {
      AllowSoundsUnder(harness, prefix + entry.name + "/");
    } else if (EndsWith(entry.name, ".wav") || EndsWith(entry.name, ".ogg")) {
      // Kept with the prefix, relative to the data folder, as the sounds are later asked for.
      harness.sounds.files.insert(prefix + entry.name);
    }
  }
}

}  // namespace

DemoBoardPlay::DemoBoardPlay(const std::vector<std::string>& imageFolders, SceneHarness::Drawing drawing)
    : harness(drawing) {
  // Linked before anything below reads from the folder.
  harness.folder.linkFrom(TAVORUND_DEMO_DATA);
  // Picture declarations matter only for recorded drawing.
  if (drawing == SceneHarness::Drawing::Recorded) {
    harness.declarePictures("images/interface/");
    for (const std::string& folder : imageFolders) harness.declarePictures(folder);
  }
  AllowSoundsUnder(harness, "sounds/");
  RegisterMiniGameBoards();
  // Passing a puzzle can switch to these level types without building their real scenes. type is
  // captured by value, so each maker keeps its own type.
  for (int type : {int(LevelTypeWalking), int(LevelTypeMainMenu), int(LevelTypeCutScene)}) {
    SetBoardMaker(type, [type](const std::string& path) -> ShellBoard* {
      return new BoardDouble(path, type);
    });
  }
  CGameApp::SetDialogMaker(CGameApp::DialogHelp,
                           [this](Voro::VoroImage*, const CGameApp::DialogArgs& args) {
                             helpTexts.push_back(args.textId);
                             return new Voro::Dialog(nullptr, nullptr, CGameApp::DialogHelp, true,
                                                     L"", L"", L"", 0);
                           });
}

DemoBoardPlay::~DemoBoardPlay() {
  ClearBoardMakers();
  // No preloaded copy parsed from a rewritten file outlives this fixture.
  for (const std::string& file : rewritten_) PreloadedSceneObjects.erase(file);
}

bool DemoBoardPlay::enter(const std::string& level, float skipSeconds) {
  harness.choosePlayer();
  // Set after choosePlayer, which sets it to one second, so skipSeconds is the value in force.
  MiniGameSkipTime = skipSeconds;
  if (!harness.loadLevel(level)) return false;
  // Updates until just past MiniGameHelpDelay, so help that the board opens after that delay has
  // appeared before it is checked and closed.
  harness.update(BoardHarness::updatesPast(MiniGameHelpDelay));
  if (helpOpen()) harness.closeHelp();
  // The result is dropped; the call only moves the mark past the sounds of entering, so a test's
  // first call sees only its own sounds.
  soundsPlayed();
  return true;
}

void DemoBoardPlay::rewrite(const std::string& file, const std::string& pattern,
                               const std::string& replacement) {
  std::string text;
  // On failure the ASSERT macros return from this function, so nothing is written when the file
  // cannot be read or nothing matched.
  ASSERT_TRUE(readWholeFile(harness.folder.file(file), text)) << file;
  const std::string changed = std::regex_replace(text, std::regex(pattern), replacement);
  // Unchanged text stands for no match, so a pattern whose replacement equals its match also
  // fails. regex_replace replaces every match.
  ASSERT_NE(changed, text) << pattern << " matches nothing in " << file;
  harness.writeFile(file, changed);
  // Dropped so that the next board parses the new text instead of a preloaded copy.
  PreloadedSceneObjects.erase(file);
  rewritten_.push_back(file);
}

bool DemoBoardPlay::helpOpen() { return harness.manager().FindDialog(CGameApp::DialogHelp) != nullptr; }

std::string DemoBoardPlay::levelOnScreen() {
  // An empty string when no board is on screen.
  return harness.app.GetBoard() ? harness.app.GetBoard()->GetLevelPath() : std::string();
}

void DemoBoardPlay::expectOnePassToTheNextLevel() {
  ASSERT_NE(harness.board(), nullptr);
  // Read before the frames run, while the puzzle board still exists.
  const std::string next = harness.board()->nextLevel;
  // The longest solved delay, the fade out and room to spare.
  for (int i = 0; i < 800 && harness.board(); ++i) harness.frame();
  EXPECT_EQ(harness.passedMiniGames.size(), 1u);
  EXPECT_EQ(levelOnScreen(), next);
}

void DemoBoardPlay::clickCentre(const Voro::Widget* widget) {
  // Integer division: a width of 5 puts the click at x + 2.
  harness.click(widget->x + widget->width / 2, widget->y + widget->height / 2);
}

std::vector<std::string> DemoBoardPlay::soundsPlayed() {
  const std::vector<std::string>& log = harness.sounds.playLog;
  std::vector<std::string> paths;
  // Each path loses everything from its last '.'. A path with no dot stays whole, since rfind
  // gives npos and substr then takes everything.
  for (size_t i = soundsSeen_; i < log.size(); ++i) paths.push_back(log[i].substr(0, log[i].rfind('.')));
  // soundsSeen_ marks how far earlier calls have read the log.
  soundsSeen_ = log.size();
  return paths;
}

::testing::AssertionResult SamePoint(const Voro::Vector2& a, const Voro::Vector2& b) {
  // Uses Vector2's own != with no tolerance.
  if (!(a != b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

}  // namespace test
