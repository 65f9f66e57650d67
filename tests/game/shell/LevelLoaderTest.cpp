// Level loading over board doubles: the level-type table, starters, the episode
// bookkeeping, re-entrant loads, the sounds a switch hands over and refusals.
#include "game/shell/CGameApp.h"

#include "framework/app/Dialog.h"
#include "framework/app/MusicManager.h"
#include "framework/app/SoundManager.h"
#include "framework/app/WidgetManager.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/ShellQuestSteps.h"
#include "game/shell/UserProfile.h"
#include "tests/game/shell/GameAppFixture.h"
#include "tests/support/FakeSound.h"
#include "tests/support/shell/ShellBoardDouble.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using test::ShellBoardDouble;

// Level files and their boards: every kind but the starter gets a board double.
class LevelLoadTest : public GameAppFixture {
 protected:
  // Every level type gets a maker that records the path it is asked for, runs the onMake hook,
  // then returns a double tagged with that type. The type is captured by value, so each maker
  // reports its own number: the maker for 6 builds ShellBoardDouble(path, 6). The static deleted
  // list and the global LoadAllResources outlive a test, so the list is emptied here and the flag
  // is saved for the destructor.
  LevelLoadTest() {
    app.widgetManager = new Voro::WidgetManager(&app);
    app.width = 1024;
    app.height = 768;
    for (int type = 0; type < LevelTypeCount; ++type) {
      SetBoardMaker(type, [type, this](const std::string& path) -> ShellBoard* {
        made.push_back(path);
        if (onMake) onMake(path);
        return new ShellBoardDouble(path, type);
      });
    }
    ShellBoardDouble::deleted.clear();
    savedLoadAll = LoadAllResources;
  }
  // The makers capture this, so they are cleared before the fixture goes. The global flag is put
  // back and the episode emptied, so the next test starts with no episode.
  ~LevelLoadTest() override {
    ClearBoardMakers();
    LoadAllResources = savedLoadAll;
    CurrentEpisode.clear();
  }

  // Writes a one-element level file whose root carries the attributes verbatim: the attributes
  // level_type="puzzle" give the file <level level_type="puzzle"/>.
  void level(const std::string& path, const std::string& attributes) {
    folder.write(path, "<level " + attributes + "/>");
  }
  // The cast holds because every maker in these tests builds a ShellBoardDouble or a type derived
  // from it.
  ShellBoardDouble* board() { return static_cast<ShellBoardDouble*>(app.GetBoard()); }
  // Boards in the widget manager (the cursor widget is not one).
  int boardsShown() {
    int count = 0;
    for (Voro::Widget* widget : app.widgetManager->children)
      count += dynamic_cast<ShellBoard*>(widget) != nullptr;
    return count;
  }
  // The end of the loop turn: boards queued for deletion go.
  void endTurn() { app.ProcessSafeDeletes(); }
  // Installs a profile manager that keeps its users under the test folder's user/, then creates
  // and selects one player, so the app has an active profile for the episode and sandbox
  // bookkeeping.
  void selectPlayer() {
    app.SetProfileManager(
        std::make_unique<ProfileManager>(nullptr, Voro::ToWide(folder.path() + "/user/")));
    app.GetProfileManager()->CreateUser(L"anna");
    app.GetProfileManager()->SelectUser(L"anna");
  }

  // Paths handed to any maker, in call order. A switch refused before a board is built leaves it
  // unchanged.
  std::vector<std::string> made;
  // Optional hook run inside a maker after the path is recorded and before the board is
  // constructed, so a test can act while a board is being made.
  std::function<void(const std::string&)> onMake;
  bool savedLoadAll = false;
};

// Each name round-trips to its number, and number 29 has an empty name. Lookups are
// case-sensitive, so Walking gives 0, and so does the empty name.
TEST(LevelTypesTest, EveryNameGivesItsNumberAndAnythingElseGivesZero) {
  for (int type = 0; type < LevelTypeCount; ++type)
    EXPECT_EQ(LevelTypeFromName(LevelTypeName(type)), type) << LevelTypeName(type);
  EXPECT_EQ(LevelTypeFromName("main_menu"), 5);
  EXPECT_EQ(LevelTypeFromName("splash_screens_board"), 28);
  EXPECT_EQ(LevelTypeFromName("episode_starter"), 17);
  EXPECT_EQ(LevelTypeFromName("Walking"), 0);
  EXPECT_EQ(LevelTypeFromName(""), 0);
  EXPECT_STREQ(LevelTypeName(29), "");
}

// A named type gives its number (cut_scene is 4). A name in the wrong case, an empty value, a
// missing attribute, an unclosed root element and a missing file all give 0 rather than an error.
TEST_F(LevelLoadTest, TheLevelTypeComesFromTheFileOrIsZero) {
  level("data/levels/a.xml", "level_type=\"cut_scene\"");
  level("data/levels/b.xml", "level_type=\"Walking\"");
  level("data/levels/c.xml", "level_type=\"\"");
  level("data/levels/d.xml", "sounds=\"x\"");
  folder.write("data/levels/e.xml", "<level level_type=\"walking\"");
  const std::pair<const char*, int> cases[] = {{"data/levels/a.xml", 4}, {"data/levels/b.xml", 0},
                                               {"data/levels/c.xml", 0}, {"data/levels/d.xml", 0},
                                               {"data/levels/e.xml", 0}, {"data/levels/none.xml", 0}};
  for (const auto& [path, type] : cases) EXPECT_EQ(CGameApp::ReadLevelType(path), type) << path;
}

// An entry counts when it has a path and looped set to 1 or yes, so wind and sea are kept in file
// order. Bird with no looped, fire with 0 and the entry without a path are dropped. An empty list
// path or a missing file gives an empty list.
TEST_F(LevelLoadTest, SoundListsGiveTheirLoopedPathsInOrder) {
  level("data/levels/hall.xml", "level_type=\"walking\" sounds=\"data/sounds/hall.xml\"");
  folder.write("data/sounds/hall.xml",
               "<sounds><s path=\"sounds/wind\" looped=\"1\"/><s path=\"sounds/bird\"/>"
               "<s path=\"sounds/fire\" looped=\"0\"/><s looped=\"1\"/>"
               "<s path=\"sounds/sea\" looped=\"yes\"/></sounds>");
  EXPECT_EQ(CGameApp::ReadLevelSoundsPath("data/levels/hall.xml"), "data/sounds/hall.xml");
  EXPECT_EQ(CGameApp::ReadAmbientLoopPaths("data/sounds/hall.xml"),
            (std::vector<std::string>{"sounds/wind", "sounds/sea"}));
  EXPECT_TRUE(CGameApp::ReadAmbientLoopPaths("").empty());
  EXPECT_TRUE(CGameApp::ReadAmbientLoopPaths("data/sounds/none.xml").empty());
}

// The stored path is lower-cased (Hall.xml becomes hall.xml), walking is type 1 and puzzle 6. The
// new board takes the app's 1024 by 768 and the focus.
TEST_F(LevelLoadTest, ABoardReplacesTheOldOneWhichGoesAfterTheTurn) {
  level("data/levels/Hall.xml", "level_type=\"walking\"");
  level("data/levels/yard.xml", "level_type=\"puzzle\"");
  app.LoadLevel("data/levels/Hall.xml");
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->path, "data/levels/hall.xml");
  EXPECT_EQ(board()->type, 1);
  EXPECT_EQ(board()->width, 1024);
  EXPECT_EQ(board()->height, 768);
  EXPECT_EQ(app.widgetManager->focusWidget, board());

  app.loopDepth = 1;  // loaded from inside the old board's update
  app.LoadLevel("data/levels/yard.xml");
  EXPECT_EQ(board()->type, 6);
  EXPECT_EQ(boardsShown(), 1);
  // With loopDepth at 1 the old board has left the widget manager but is still alive, queued for
  // deletion rather than deleted at once.
  EXPECT_EQ(ShellBoardDouble::alive, 2);
  app.loopDepth = 0;
  // Only once the loop depth is back at 0 does the end of the turn delete the old board, recording
  // its path.
  endTurn();
  EXPECT_EQ(ShellBoardDouble::alive, 1);
  EXPECT_EQ(ShellBoardDouble::deleted, std::vector<std::string>{"data/levels/hall.xml"});
}

// Three ways a board can fail to come: type 5 has no maker, type 6's maker returns null and type
// 7's maker throws. Each switch logs the path as not loaded with its own reason, including the
// exception's text. The hall board stays current, the only one shown and alive.
TEST_F(LevelLoadTest, AKindWithoutABoardOrAFailingMakerLeavesEverythingAsItWas) {
  level("data/levels/hall.xml", "level_type=\"walking\" sounds=\"data/sounds/hall.xml\"");
  level("data/levels/menu.xml", "level_type=\"main_menu\"");
  level("data/levels/puzzle.xml", "level_type=\"puzzle\"");
  level("data/levels/horse.xml", "level_type=\"build_horse\"");
  app.LoadLevel("data/levels/hall.xml");
  ShellBoardDouble* hall = board();
  // A null maker removes the one the fixture installed for main_menu.
  SetBoardMaker(5, nullptr);
  SetBoardMaker(6, [](const std::string&) -> ShellBoard* { return nullptr; });
  SetBoardMaker(7, [](const std::string&) -> ShellBoard* { throw std::runtime_error("no art"); });

  const struct {
    const char* path;
    const char* why;
  } cases[] = {{"data/levels/menu.xml", "no board is built for level type \"main_menu\" (5)"},
               {"data/levels/puzzle.xml", "level type \"puzzle\" (6) could not be made"},
               {"data/levels/horse.xml", "level type \"build_horse\" (7) failed: no art"}};
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    app.LoadLevel(c.path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("Level \"") + c.path + "\" not loaded"), std::string::npos) << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_EQ(board(), hall);
    EXPECT_TRUE(hall->keptLoops.empty()) << c.path;  // its sounds were not touched
  }
  EXPECT_EQ(boardsShown(), 1);
  EXPECT_EQ(ShellBoardDouble::alive, 1);
}

// Whatever names a level (a saved game, a zone, the level picker, a starter), a file
// outside the level tree is never opened as one: the switch is refused and said, with a
// long path cut short.
TEST_F(LevelLoadTest, NothingOutsideTheLevelTreeIsOpenedAsALevel) {
  level("data/levels/hall.xml", "level_type=\"walking\"");
  level("data/elsewhere.xml", "level_type=\"walking\"");
  folder.write("data/items_descs.xml", "<items><rope icon_file=\"x\"/></items>");
  level("data/levels/starter.xml", "level_type=\"episode_starter\" level=\"data/elsewhere.xml\"");
  app.LoadLevel("data/levels/hall.xml");
  made.clear();
  // Every case fails its check before any maker runs. The cases are an absolute path into the
  // level tree, .. in either slash style and case, files outside data/levels/, and a path of
  // 100000 characters. The starter lies inside the tree but is refused for its target,
  // data/elsewhere.xml.
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {folder.file("data/levels/hall.xml"), "the path is not inside the game's folder"},
      {"data/levels/../elsewhere.xml", "the path leads out of its folder with \"..\""},
      {"DATA\\LEVELS\\..\\elsewhere.xml", "the path leads out of its folder with \"..\""},
      {"data/items_descs.xml", "the path is not under \"data/levels/\""},
      {"data/levels/starter.xml", "the path is not under \"data/levels/\""},
      {"data/levels/" + std::string(100000, 'a') + ".xml", "the path is longer than 1024 characters"},
  };
  for (const auto& c : cases) {
    // The trace keeps only 60 characters, so the long case does not flood the output.
    SCOPED_TRACE(c.path.substr(0, 60));
    ::testing::internal::CaptureStderr();
    app.LoadLevel(c.path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("\" not loaded: ") + c.why), std::string::npos) << err.substr(0, 400);
    // The 400-byte bound holds even with a 100000-character path, so the message quotes the path
    // cut short.
    EXPECT_LE(err.size(), 400u);
  }
  // No maker ran, and the hall board stays current.
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(board()->GetLevelPath(), "data/levels/hall.xml");
}

// A starter builds no board of its own; it loads its target, lower-cased like any path. An empty
// target is ignored without a message. A starter naming itself, or a two-starter cycle (ping to
// pong to ping), is refused with a message. In every case the hall board stays, and made holds
// only the hall.
TEST_F(LevelLoadTest, EpisodeStartersLeadToTheirTargetAndLoopsAreRefused) {
  level("data/levels/hall.xml", "level_type=\"walking\"");
  level("data/levels/start.xml", "level_type=\"episode_starter\" level=\"data/levels/Hall.xml\"");
  level("data/levels/empty.xml", "level_type=\"episode_starter\" level=\"\"");
  level("data/levels/self.xml", "level_type=\"episode_starter\" level=\"data/levels/self.xml\"");
  level("data/levels/ping.xml", "level_type=\"episode_starter\" level=\"data/levels/pong.xml\"");
  level("data/levels/pong.xml", "level_type=\"episode_starter\" level=\"data/levels/ping.xml\"");

  app.LoadLevel("data/levels/start.xml");
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->path, "data/levels/hall.xml");
  ShellBoardDouble* hall = board();
  for (const char* path : {"data/levels/empty.xml", "data/levels/self.xml", "data/levels/ping.xml"}) {
    ::testing::internal::CaptureStderr();
    app.LoadLevel(path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(board(), hall) << path;
    EXPECT_EQ(err.empty(), std::string(path) == "data/levels/empty.xml") << path << err;
  }
  EXPECT_EQ(made.size(), 1u);
}

// The maker for the splash board asks for the menu while the splash board is being made. In the
// end one board is shown, the menu (type 5), after both makers ran in the order splash then menu.
// The splash board is deleted at the end of the turn.
TEST_F(LevelLoadTest, ALevelAskedForWhileOneLoadsIsLoadedAfterIt) {
  level("data/levels/splash.xml", "level_type=\"splash_screens_board\"");
  level("data/levels/menu.xml", "level_type=\"main_menu\"");
  // A splash screen without logos goes on to the menu from its constructor.
  onMake = [this](const std::string& path) {
    if (path == "data/levels/splash.xml") app.LoadLevel("data/levels/menu.xml");
  };
  app.LoadLevel("data/levels/splash.xml");
  EXPECT_EQ(made, (std::vector<std::string>{"data/levels/splash.xml", "data/levels/menu.xml"}));
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->type, 5);
  EXPECT_EQ(boardsShown(), 1);
  endTurn();
  EXPECT_EQ(ShellBoardDouble::alive, 1);
  EXPECT_EQ(ShellBoardDouble::deleted, std::vector<std::string>{"data/levels/splash.xml"});
}

// The loading-screen double also takes a target level. With LoadAllResources on and ep_1 current,
// asking for a level in ep_2 builds the episode_load_screen board (type 3) instead and hands it
// the lower-cased target. The episode is set both in the global and in the active player's
// current_episode flag.
TEST_F(LevelLoadTest, WithAllResourcesAnEpisodeChangePassesThroughTheLoadingScreen) {
  struct LoadScreen : ShellBoardDouble, EpisodeLoadTarget {
    using ShellBoardDouble::ShellBoardDouble;
    void SetTargetLevel(const std::string& level) override { target = level; }
    std::string target;
  };
  // Type 3's maker is swapped so the board on screen can be inspected as a loading screen; this
  // maker records nothing in made.
  SetBoardMaker(3, [](const std::string& path) -> ShellBoard* { return new LoadScreen(path, 3); });
  LoadAllResources = true;
  level("data/levels/episode_load_screen/episode_load_screen.xml",
        "level_type=\"episode_load_screen\"");
  level("data/levels/ep_2/Hall.xml", "level_type=\"walking\"");
  level("data/levels/ep_2/yard.xml", "level_type=\"walking\"");
  level("data/levels/ep_3/cave.xml", "level_type=\"walking\"");
  selectPlayer();
  UserProfile* anna = app.GetActiveProfile();
  CurrentEpisode = "ep_1";
  EpisodeImagePaths["ep_1"] = {};

  app.LoadLevel("data/levels/ep_2/Hall.xml");
  ASSERT_EQ(board()->type, 3);
  EXPECT_EQ(static_cast<LoadScreen*>(board())->target, "data/levels/ep_2/hall.xml");
  EXPECT_EQ(CurrentEpisode, "ep_2");
  EXPECT_EQ(anna->GetFlag("current_episode"), "ep_2");

  // The loading screen then opens its target, which is of the current episode.
  app.LoadLevel("data/levels/ep_2/hall.xml");
  EXPECT_EQ(board()->path, "data/levels/ep_2/hall.xml");
  app.LoadLevel("data/levels/ep_2/yard.xml");
  EXPECT_EQ(board()->path, "data/levels/ep_2/yard.xml");

  // The episode is looked for before lower-casing: "EP_3" names none.
  level("data/levels/EP_3/cave.xml", "level_type=\"walking\"");
  app.LoadLevel("data/levels/EP_3/cave.xml");
  EXPECT_EQ(board()->type, 1);
  EXPECT_EQ(CurrentEpisode, "ep_2");
}

// With no player selected, the episode still changes and the loading screen is still built.
TEST_F(LevelLoadTest, AnEpisodeChangeWithoutAPlayerSkipsTheProfile) {
  LoadAllResources = true;
  level("data/levels/episode_load_screen/episode_load_screen.xml",
        "level_type=\"episode_load_screen\"");
  level("data/levels/ep_4/hall.xml", "level_type=\"walking\"");
  CurrentEpisode = "ep_1";
  app.LoadLevel("data/levels/ep_4/hall.xml");
  EXPECT_EQ(board()->type, 3);
  EXPECT_EQ(CurrentEpisode, "ep_4");
}

// With LoadAllResources off there is no loading screen: the walking board is built at once and the
// episode comes from the path. A path whose folder names no episode, such as main_menu, empties
// it.
TEST_F(LevelLoadTest, WithoutAllResourcesTheEpisodeFollowsThePath) {
  level("data/levels/ep_2/hall.xml", "level_type=\"walking\"");
  level("data/levels/main_menu/mainmenu.xml", "level_type=\"main_menu\"");
  app.LoadLevel("data/levels/ep_2/hall.xml");
  EXPECT_EQ(CurrentEpisode, "ep_2");
  EXPECT_EQ(board()->type, 1);
  app.LoadLevel("data/levels/main_menu/mainmenu.xml");
  EXPECT_EQ(CurrentEpisode, "");
}

// A sandbox level's board plays on a copy of the player, from the switch that leads in
// (made before its board, so the board's own changes go to the copy) to the switch that
// leads to a level that is none; one sandbox level after another keeps the copy. A level
// that does not come leaves the board on screen where it was, in the sandbox or out of it.
TEST_F(LevelLoadTest, ASandboxLevelPlaysOnACopyOfThePlayerUntilALevelThatIsNone) {
  LoadAllResources = true;
  CurrentEpisode = "ep_1";
  level("data/levels/hall/hall.xml", "level_type=\"walking\"");
  level("data/levels/hall/puzzle.xml", "level_type=\"puzzle\" sandbox=\"1\"");
  level("data/levels/hall/cards.xml", "level_type=\"cards_mini_game\" sandbox=\"1\"");
  level("data/levels/hall/menu.xml", "level_type=\"main_menu\" sandbox=\"0\"");
  level("data/levels/hall/broken.xml", "level_type=\"build_horse\" sandbox=\"1\"");
  SetBoardMaker(7, [](const std::string&) -> ShellBoard* { return nullptr; });
  selectPlayer();
  UserProfile* anna = app.GetActiveProfile();
  anna->SetFlag("current_episode", "ep_1");
  // A task and a remembered level are put on the real player. The sandbox boards drop tasks and
  // note their own level, so finding both unchanged later shows the copy took those changes.
  anna->AddTask(3702, -1);
  ProfileManager& players = *app.GetProfileManager();
  anna->SetActiveLevel("data/levels/hall/hall.xml");
  // Each board sees a player; the puzzles note their level and drop the tasks.
  std::vector<UserProfile*> seenByBoards;
  // Records which profile each board sees when it is made. For sandbox levels only, it acts on
  // that profile as a puzzle board would.
  onMake = [&](const std::string& path) {
    UserProfile* player = app.GetActiveProfile();
    seenByBoards.push_back(player);
    if (!CGameApp::IsSandboxLevel(path)) return;
    player->SetActiveLevel(path);
    player->RemoveAllTasks();
  };

  app.LoadLevel("data/levels/hall/hall.xml");
  EXPECT_FALSE(players.IsInSandbox());
  app.LoadLevel("data/levels/hall/puzzle.xml");
  EXPECT_EQ(board()->path, "data/levels/hall/puzzle.xml");
  EXPECT_TRUE(players.IsInSandbox());
  UserProfile* copy = app.GetActiveProfile();
  EXPECT_NE(copy, anna);
  EXPECT_EQ(seenByBoards.back(), copy);
  EXPECT_EQ(CurrentEpisode, "ep_1");  // no episode in its path: none entered
  // A flag written to the copy lasts across sandbox levels but never reaches the real player.
  copy->SetFlag("ep1_cards_minigame_scip_time", "30");
  app.LoadLevel("data/levels/hall/cards.xml");
  EXPECT_EQ(app.GetActiveProfile(), copy);
  EXPECT_EQ(copy->GetFlag("ep1_cards_minigame_scip_time"), "30");

  // A sandbox board that cannot be made: the board on screen stays, in the sandbox.
  ::testing::internal::CaptureStderr();
  app.LoadLevel("data/levels/hall/broken.xml");
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(board()->path, "data/levels/hall/cards.xml");
  EXPECT_TRUE(players.IsInSandbox());

  // Leaving for a level that is no sandbox drops the copy. The real player is active again with
  // its flag, tasks and level untouched, and the board made for the hall already sees it.
  app.LoadLevel("data/levels/hall/hall.xml");
  EXPECT_FALSE(players.IsInSandbox());
  EXPECT_EQ(app.GetActiveProfile(), anna);
  EXPECT_EQ(seenByBoards.back(), anna);
  EXPECT_EQ(anna->GetFlag("current_episode"), "ep_1");
  EXPECT_EQ(anna->GetFlag("ep1_cards_minigame_scip_time"), "");
  EXPECT_EQ(anna->GetTasks(), std::vector<int>{3702});
  EXPECT_EQ(anna->GetActiveLevel(), "data/levels/hall/hall.xml");

  // From outside, a sandbox board that cannot be made leaves the player itself active.
  ::testing::internal::CaptureStderr();
  app.LoadLevel("data/levels/hall/broken.xml");
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(board()->path, "data/levels/hall/hall.xml");
  EXPECT_FALSE(players.IsInSandbox());
  // Entering from outside and leaving for a level whose file says sandbox="0" gives the same round
  // trip. A missing file counts as no sandbox.
  app.LoadLevel("data/levels/hall/puzzle.xml");
  app.LoadLevel("data/levels/hall/menu.xml");
  EXPECT_FALSE(players.IsInSandbox());
  EXPECT_EQ(anna->GetTasks(), std::vector<int>{3702});
  EXPECT_TRUE(CGameApp::IsSandboxLevel("data/levels/hall/puzzle.xml"));
  EXPECT_FALSE(CGameApp::IsSandboxLevel("data/levels/hall/menu.xml"));
  EXPECT_FALSE(CGameApp::IsSandboxLevel("data/levels/hall/missing.xml"));
}

// The puzzle hall is a sandbox by its place, whatever its file says: the board made for it,
// which notes its level as a walk board does, notes it in the copy; the player's level to
// resume stays where the story left it.
TEST_F(LevelLoadTest, ThePuzzleHallIsASandboxThoughItsFileSaysNothing) {
  level("data/levels/ep_1/yard.xml", "level_type=\"walking\"");
  level("data/levels/demo_boards/demo_boards.xml", "level_type=\"walking\"");
  selectPlayer();
  UserProfile* anna = app.GetActiveProfile();
  onMake = [&](const std::string& path) { app.GetActiveProfile()->SetActiveLevel(path); };
  app.LoadLevel("data/levels/ep_1/yard.xml");
  app.LoadLevel("data/levels/demo_boards/demo_boards.xml");
  EXPECT_TRUE(app.GetProfileManager()->IsInSandbox());
  EXPECT_EQ(app.GetActiveProfile()->GetActiveLevel(), "data/levels/demo_boards/demo_boards.xml");
  EXPECT_EQ(anna->GetActiveLevel(), "data/levels/ep_1/yard.xml");
  EXPECT_TRUE(CGameApp::IsSandboxLevel("Data/Levels/Demo_Boards/demo_boards.xml"));
  EXPECT_FALSE(CGameApp::IsSandboxLevel("data/levels/demo_boards/demo_boards_zones.xml"));
}

// Switching from inside the hall's update hands the hall board, still alive, one list: the yard's
// looped paths. The yard's sound file names its elements s and a, and they are still read.
TEST_F(LevelLoadTest, ASwitchHandsTheNewLevelsLoopsToTheOldBoard) {
  level("data/levels/hall.xml", "level_type=\"walking\"");
  level("data/levels/yard.xml", "level_type=\"walking\" sounds=\"data/sounds/yard.xml\"");
  folder.write("data/sounds/yard.xml", "<s><a path=\"sounds/wind\" looped=\"1\"/></s>");
  app.LoadLevel("data/levels/hall.xml");
  ShellBoardDouble* hall = board();
  app.loopDepth = 1;
  app.LoadLevel("data/levels/yard.xml");
  ASSERT_EQ(hall->keptLoops.size(), 1u);
  EXPECT_EQ(hall->keptLoops[0], std::vector<std::string>{"sounds/wind"});
  app.loopDepth = 0;
}

// Music paths are given with forward slashes while the fake file is listed with a backslash, and
// the track is still found. Leaving the menu for the episode loading screen keeps the menu track
// as the current music. Leaving it for a walking level makes the current music another id. The
// test installed the sound and music managers, so it deletes them and nulls the pointers.
TEST_F(LevelLoadTest, LeavingTheMenuFadesItsMusicExceptIntoTheLoadingScreen) {
  test::FakeSounds sounds;
  sounds.files = {"music\\menu.ogg"};
  app.soundManager = new Voro::SoundManager;
  app.musicManager = new Voro::MusicManager;
  level("data/levels/menu.xml", "level_type=\"main_menu\"");
  level("data/levels/load.xml", "level_type=\"episode_load_screen\"");
  level("data/levels/hall.xml", "level_type=\"walking\"");
  const struct {
    const char* next;
    bool musicPlaysOn;
  } cases[] = {{"data/levels/load.xml", true}, {"data/levels/hall.xml", false}};
  for (const auto& c : cases) {
    app.LoadLevel("data/levels/menu.xml");
    const int menuMusic = app.PlayMusicTrack("music/menu.ogg", true);
    ASSERT_NE(menuMusic, -1);
    app.LoadLevel(c.next);
    EXPECT_EQ(app.GetCurrentMusicId() == menuMusic, c.musicPlaysOn) << c.next;
  }
  delete app.musicManager;
  app.musicManager = nullptr;
  delete app.soundManager;
  app.soundManager = nullptr;
}

// A switch, even to the level already shown, closes dialogs numbered 0 through 9 and leaves 10
// open; the test then closes 10 itself.
TEST_F(LevelLoadTest, ASwitchClosesDialogsZeroToNine) {
  level("data/levels/hall.xml", "level_type=\"walking\"");
  app.LoadLevel("data/levels/hall.xml");
  for (int number : {0, 9, 10}) {
    app.widgetManager->OpenDialog(
        number, new Voro::Dialog(nullptr, nullptr, number, false, L"", L"", L"", 0));
  }
  app.LoadLevel("data/levels/hall.xml");
  EXPECT_EQ(app.widgetManager->FindDialog(0), nullptr);
  EXPECT_EQ(app.widgetManager->FindDialog(9), nullptr);
  EXPECT_NE(app.widgetManager->FindDialog(10), nullptr);
  app.widgetManager->CloseDialog(10);
}

// A dialog the player left open when the game was closed (the menu's new-player dialog
// at the very start) is deleted with the board, not left behind.
TEST_F(LevelLoadTest, ShutDownDeletesTheDialogsLeftOpen) {
  // Counts its own instances, so a dialog that is removed but not deleted would leave the count
  // above zero.
  struct CountedDialog : Voro::Dialog {
    explicit CountedDialog(int* alive) : Dialog(nullptr, nullptr, 5, true, L"", L"", L"", 0), alive(alive) {
      ++*alive;
    }
    ~CountedDialog() override { --*alive; }
    int* alive;
  };
  level("data/levels/hall.xml", "level_type=\"walking\"");
  app.LoadLevel("data/levels/hall.xml");
  int alive = 0;
  app.widgetManager->OpenDialog(5, new CountedDialog(&alive));
  app.widgetManager->OpenDialog(8, new CountedDialog(&alive));
  ASSERT_EQ(alive, 2);
  // Shut-down empties the dialog list and deletes both dialogs, numbers 5 and 8.
  app.ShutdownHook();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(app.widgetManager->GetDialogCount(), 0);
}

// The quest-steps double records every board passed to OnLevelEntered. The earlier steps are
// reconnected before the check, and the list must hold exactly the board now on screen.
TEST_F(LevelLoadTest, TheLevelEnteredStepSeesTheNewBoard) {
  struct EnteredLevels : ShellQuestSteps {
    std::vector<BoardOnScreen*> entered;
    void OnItemAdded(const std::string&, BoardOnScreen*) override {}
    void OnLevelEntered(BoardOnScreen* board) override { entered.push_back(board); }
  } quest;
  ShellQuestSteps* connectedBefore = ConnectedShellQuestSteps();
  ConnectShellQuestSteps(&quest);
  level("data/levels/hall.xml", "level_type=\"walking\"");
  app.LoadLevel("data/levels/hall.xml");
  ConnectShellQuestSteps(connectedBefore);
  EXPECT_EQ(quest.entered, std::vector<BoardOnScreen*>{app.GetBoard()});
}

// No cursor widget exists before the first load, and that load makes one. A later switch and the
// end of the turn keep the same object as the only cursor child of the widget manager.
TEST_F(LevelLoadTest, TheFirstLoadMakesTheOneCursorWidgetAndShutDownTakesItAway) {
  level("data/levels/hall.xml", "level_type=\"walking\"");
  level("data/levels/yard.xml", "level_type=\"puzzle\"");
  auto cursorWidgets = [&] {
    int count = 0;
    for (Voro::Widget* widget : app.widgetManager->children)
      count += dynamic_cast<CMouseWidget*>(widget) != nullptr;
    return count;
  };
  EXPECT_EQ(app.GetMouseWidget(), nullptr);
  app.LoadLevel("data/levels/hall.xml");
  CMouseWidget* cursor = app.GetMouseWidget();
  ASSERT_NE(cursor, nullptr);
  app.LoadLevel("data/levels/yard.xml");
  endTurn();
  EXPECT_EQ(app.GetMouseWidget(), cursor);
  EXPECT_EQ(cursorWidgets(), 1);

  // Shut-down also frees the fader and the animation cache, which outlive boards.
  GetScreenFader();
  AnimationData walk;
  walk.path = "data/animations/walk.anm";
  GetAnimationCache()->Insert(walk);
  app.ShutdownHook();
  // After shut-down there is no board, no cursor widget, no living board double and no fader, and
  // the walk animation is gone from the cache.
  EXPECT_EQ(app.GetBoard(), nullptr);
  EXPECT_EQ(app.GetMouseWidget(), nullptr);
  EXPECT_EQ(cursorWidgets(), 0);
  EXPECT_EQ(ShellBoardDouble::alive, 0);
  EXPECT_EQ(ScreenFaderInstance, nullptr);
  EXPECT_EQ(GetAnimationCache()->Find("data/animations/walk.anm"), nullptr);
}

// The current cursor fades in over an ordinary board or none; a cut scene or the main menu
// that hides the cursor lets it fade out slowly; without custom cursors it fades out fast.
TEST_F(LevelLoadTest, TheCursorFadesAsTheBoardOnScreenWants) {
  level("data/levels/hall.xml", "level_type=\"walking\"");
  struct Case {
    bool board, cursorShown, custom;
    float from, after;
  } cases[] = {
      {false, true, true, 0.5f, 0.53f},  {true, true, true, 0.5f, 0.53f},
      {true, false, true, 0.5f, 0.49f},  {true, false, true, 0.0f, 0.0f},
      {true, true, false, 0.5f, 0.47f},  {true, false, false, 0.5f, 0.47f},
      {true, true, true, 1.0f, 1.0f},
  };
  // A local cursor widget, not the app's. The board is loaded at the first case that wants one and
  // kept for the rest.
  CMouseWidget cursor;
  app.SetCursor(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "board " << c.board << " shown " << c.cursorShown
                                      << " custom " << c.custom << " from " << c.from);
    if (c.board && !board()) app.LoadLevel("data/levels/hall.xml");
    if (board()) board()->cursorShown = c.cursorShown;
    app.SetCustomCursorsEnabled(c.custom);
    cursor.alphas[4] = c.from;
    cursor.alphas[7] = 0.5f;
    cursor.Update();
    EXPECT_NEAR(cursor.alphas[4], c.after, 1e-5);
    EXPECT_NEAR(cursor.alphas[7], 0.47f, 1e-5);  // any other cursor fades out fast
  }
}

}  // namespace
