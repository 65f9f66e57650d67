// The program's options, and the program itself started on a small data folder: it comes
// up under a virtual display on the main menu (looked at in a screenshot), refuses the
// levels it has no board for, and shuts down on SIGTERM saving the profiles and settings;
// and a player's first steps from the boot on, by injected input.
#include "game/main/GameMain.h"

#include "engine/KPixelBuffer.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/StringUtils.h"
#include "game/closeups/CIncreaseDialog.h"
#include "game/menus/CHelpDialog.h"
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/PlatformFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/shell/NestedXml.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

TEST(ProgramOptions, DataFolderLastOneWinsAndAnythingElseIsAnError) {
  const char* twice[] = {"tavorund", "--data", "a", "--data", "b"};
  ProgramOptions options = ParseProgramArguments(5, twice);
  EXPECT_EQ(options.dataFolder, "b");
  EXPECT_EQ(options.error, "");

  const char* none[] = {"tavorund"};
  EXPECT_EQ(ParseProgramArguments(1, none).dataFolder, "");

  const char* dangling[] = {"tavorund", "--data"};
  EXPECT_NE(ParseProgramArguments(2, dangling).error, "");
  const char* unknown[] = {"tavorund", "--fast"};
  EXPECT_NE(ParseProgramArguments(2, unknown).error.find("--fast"), std::string::npos);
}

TEST(ProgramOptions, OnlyAFolderWithLevelsIsTakenForTheData) {
  test::TempFolder folder;
  folder.write("empty/.keep", "");
  folder.write("file.txt", "x");
  folder.write("game/Data/Levels/main_menu/mainmenu.xml", "<level/>");
  const struct {
    const char* path;
    const char* said;  // empty: the folder will do
  } rows[] = {
      {"empty", "which has no data/levels folder"},
      {"file.txt", "which is not a folder"},
      {"missing", "which is not a folder"},
      {"game", ""},  // found in any letter case, as every game file is
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const std::string problem = MissingDataProblem(folder.file(row.path));
    if (!*row.said) {
      EXPECT_EQ(problem, "");
      continue;
    }
    EXPECT_NE(problem.find(std::string("\"") + folder.file(row.path) + "\", " + row.said), std::string::npos)
        << problem;
    EXPECT_NE(problem.find("--data DIR"), std::string::npos);
  }
}

// Runs the program from a folder other than its data, with its own per-user folder.
class BootSmoke : public ::testing::Test {
 protected:
  std::string readFile(const std::string& path) { return test::fileText(path); }

  // Starts the program, waits until stderr shows the text (at most 80 seconds), runs
  // whileUp, sends the signal and answers the exit status (-1 when it did not end within 30
  // seconds, or died of a signal).
  int runUntil(const std::string& dataFolder, const std::string& text,
               const std::function<void()>& whileUp = {}, int signal = SIGTERM) {
    const std::string errFile = home.file("stderr.txt");
    // Its own data home, where the single-instance lock lives: a run beside it must not
    // make this one step aside. Its own runtime folder too, for the per-run files.
    mkdir(home.file("run").c_str(), 0700);
    std::vector<std::string> environment = ownEnvironment;
    for (const std::string& entry :
         {"XDG_DATA_HOME=" + home.file("xdg"), "XDG_RUNTIME_DIR=" + home.file("run"),
          std::string("SDL_AUDIODRIVER=dummy"), std::string("TAVORUND_MESSAGEBOX=stderr"),
          std::string("TAVORUND_LOG=stderr")}) {
      const std::string name = entry.substr(0, entry.find('=') + 1);
      if (std::none_of(environment.begin(), environment.end(),
                       [&](const std::string& own) { return own.rfind(name, 0) == 0; }))
        environment.push_back(entry);
    }
    test::ChildProgram game({TAVORUND_PROGRAM, {"--data", dataFolder}, environment, home.path(), "", errFile,
                             heldToFileModes});
    if (!game.started()) return -1;
    // Start-up and the leak check at exit under the sanitizers take long on a busy
    // machine; the test's own time limit is two minutes.
    game.waitForText(errFile, text, 80);
    stderrText = readFile(errFile);
    if (whileUp) whileUp();
    const int status = game.stop(signal, 30);
    stderrText = readFile(errFile);
    return status;
  }

  // The keys of the "Image "..." not loaded" lines.
  std::vector<std::string> failedImageKeys() const {
    std::vector<std::string> keys;
    const std::string opening = "Image \"";
    for (size_t at = stderrText.find(opening); at != std::string::npos;
         at = stderrText.find(opening, at + 1)) {
      const size_t start = at + opening.size();
      keys.push_back(stderrText.substr(start, stderrText.find('"', start) - start));
    }
    return keys;
  }

  test::TempFolder home;
  std::string stderrText;
  // Environment entries of the test's own, over the ones above; and whether the program, even
  // run by the superuser, is held to the modes of files.
  std::vector<std::string> ownEnvironment;
  bool heldToFileModes = false;
};

constexpr const char* kMenuOnScreen =
    "Level \"data/levels/main_menu/mainmenu.xml\" on screen: board type 5";

// SIGTERM and a closed terminal (SIGHUP) both end the game as its close button does.
TEST_F(BootSmoke, TheGameStartsOnABareMenuLevelAndSavesOnSigtermOrSighup) {
  test::TempFolder data;
  data.write("data/game_settings.xml", "<settings show_splashes=\"0\"/>");
  data.write("data/levels/main_menu/mainmenu.xml", "<level level_type=\"main_menu\"/>");
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove_all(home.file("xdg"));
    EXPECT_EQ(runUntil(data.path(), kMenuOnScreen, {}, signal), 0) << stderrText;
    EXPECT_NE(stderrText.find(kMenuOnScreen), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.find("Message:"), std::string::npos) << stderrText;
    const std::string user = home.file("xdg/Dravlin/Tavorund/");
    EXPECT_NE(LoadXmlFile(user + "profiles.xml"), nullptr);
    EXPECT_NE(LoadXmlFile(user + "settings.xml"), nullptr);
  }
}

// Every file under the folder with its contents.
std::map<std::string, std::string> filesUnder(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = test::fileText(entry.path().string());
  return files;
}

// Players and settings damaged into nesting deeper than the reader follows, which once
// overflowed the stack at every start, before the crash handler was up: the game comes up
// on the menu with the players of the backup, keeps both damaged files aside and says so.
TEST_F(BootSmoke, FilesNestedTooDeepAreKeptAsideAndTheBackupsPlayersReachTheMenu) {
  test::TempFolder data;
  data.write("data/game_settings.xml", "<settings show_splashes=\"0\"/>");
  data.write("data/levels/main_menu/mainmenu.xml", "<level level_type=\"main_menu\"/>");
  const std::string user = home.file("xdg/Dravlin/Tavorund/");
  const std::string deepPlayers = "<root>" + test::nestedXml(100000, "", "user") + "</root>";
  const std::string deepSettings = "<root IsWindowed=\"1\">" + test::nestedXml(100000) + "</root>";
  home.write("xdg/Dravlin/Tavorund/settings.xml", deepSettings);
  {
    ProfileManager backup(nullptr, Voro::ToWide(user));
    backup.CreateUser(L"Mira");
    backup.CreateUser(L"Oskar");
    backup.SelectUser(L"Oskar");
    ASSERT_TRUE(backup.SaveProfiles(false));
  }
  std::filesystem::rename(user + "profiles.xml", user + "profiles.xml.bak");
  home.write("xdg/Dravlin/Tavorund/profiles.xml", deepPlayers);

  EXPECT_EQ(runUntil(data.path(), kMenuOnScreen), 0) << stderrText;
  EXPECT_NE(stderrText.find(kMenuOnScreen), std::string::npos) << stderrText;
  for (const char* told : {"The saved players could not be read; they were taken from the backup.",
                           "The window and sound settings could not be read"})
    EXPECT_NE(stderrText.find(std::string("Tavorund: ") + told), std::string::npos)
        << told << "\n" << stderrText;

  // What the game saved on the way out is the backup's players, the one chosen still chosen.
  ProfileManager saved(nullptr, Voro::ToWide(user));
  saved.LoadProfiles();
  ASSERT_EQ(saved.GetUserCount(), 2);
  EXPECT_EQ(saved.GetUser(0)->GetName(), L"Mira");
  EXPECT_EQ(saved.GetUser(1)->GetName(), L"Oskar");
  EXPECT_EQ(saved.GetActiveUserName(), L"Oskar");
  std::map<std::string, std::string> kept;
  for (const auto& [path, contents] : filesUnder(user)) {
    const std::string name = std::filesystem::path(path).filename().string();
    for (const char* file : {"profiles.xml", "settings.xml"})
      if (name.rfind(std::string(file) + ".unreadable-", 0) == 0) kept[file] = contents;
  }
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_TRUE(kept["profiles.xml"] == deepPlayers) << "the damaged players are not kept as they were";
  EXPECT_TRUE(kept["settings.xml"] == deepSettings) << "the damaged settings are not kept as they were";
}

// Without a per-user folder (a read-only home) the game keeps nothing: it says once that
// progress will not be kept (in its own dialog, as no box can be shown here), plays on, and
// writes nothing beside its data, where its saves once landed.
TEST_F(BootSmoke, WithAReadOnlyHomeTheGameWritesNothingBesideItsData) {
  test::TempFolder data;
  data.write("data/game_settings.xml", "<settings show_splashes=\"0\"/>");
  data.write("data/levels/main_menu/mainmenu.xml", "<level level_type=\"main_menu\"/>");
  const std::string readOnlyHome = home.file("readonly-home");
  ASSERT_EQ(mkdir(readOnlyHome.c_str(), 0555), 0);
  // An empty data home is none: the home's folder is the one.
  ownEnvironment = {"HOME=" + readOnlyHome, "XDG_DATA_HOME="};
  heldToFileModes = true;
  const auto before = filesUnder(data.path());
  EXPECT_EQ(runUntil(data.path(), "Dialog 1 open"), 0) << stderrText;
  chmod(readOnlyHome.c_str(), 0700);
  EXPECT_EQ(filesUnder(data.path()), before);
  EXPECT_TRUE(std::filesystem::is_empty(readOnlyHome));
  const std::string said = "your progress and settings will not be kept";
  size_t times = 0;
  for (size_t at = stderrText.find(said); at != std::string::npos; at = stderrText.find(said, at + 1)) ++times;
  EXPECT_EQ(times, 1u) << stderrText;
  EXPECT_GT(stderrText.find("Dialog 1 open"), stderrText.find(kMenuOnScreen)) << stderrText;
}

// An X server of the test's own, which it can stop answering as a hung display does.
class PrivateDisplay {
 public:
  explicit PrivateDisplay(const test::TempFolder& folder)
      : numberFile(folder.file("display.txt")),
        server({"/usr/bin/Xvfb",
                {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                {},
                folder.path(),
                numberFile,
                folder.file("xvfb.txt")}) {}
  ~PrivateDisplay() { answer(); }
  // "DISPLAY=:n" once the server is up; empty when it did not come up.
  std::string variable() const {
    if (!server.started() || !server.waitForText(numberFile, "\n", 30)) return std::string();
    const std::string number = test::fileText(numberFile);
    return "DISPLAY=:" + number.substr(0, number.find('\n'));
  }
  void stopAnswering() const { server.send(SIGSTOP); }
  void answer() const { server.send(SIGCONT); }

 private:
  std::string numberFile;
  test::ChildProgram server;
};

// The start-up run on an X server of the test's own: nothing of the shared display, so this
// suite, unlike BootSmoke, runs beside the others.
class BootOnItsOwnDisplay : public BootSmoke {};

// A request to end the game that comes while an X server that no longer answers holds the
// game still saves the players and the settings, and ends the game within seconds instead
// of whenever the display comes back: held in a frame's drawing, in the system cursor's
// update of a menu left alone (which draws nothing), or, with the game's own cursor, whose
// menu left alone sends the display nothing, in the window's teardown after the saves.
TEST_F(BootOnItsOwnDisplay, ASigtermWhileTheDisplayHoldsTheGameStillSaves) {
  if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb for a display of the test's own";
  test::TempFolder bare;
  bare.write("data/game_settings.xml", "<settings show_splashes=\"0\"/>");
  bare.write("data/levels/main_menu/mainmenu.xml", "<level level_type=\"main_menu\"/>");
  const struct {
    const char* heldIn;
    std::string data;
    const char* customCursor;  // a player who chose the game's own cursor ("1") or not; null: no player
    bool savedByTheWatchdog;  // else by the shut-down itself, or by the watchdog if a frame held it
  } cases[] = {{"a frame's drawing", bare.path(), nullptr, true},
               {"the cursor's update", TAVORUND_DEMO_DATA, "0", true},
               {"the teardown", TAVORUND_DEMO_DATA, "1", false}};
  const std::string user = home.file("xdg/Dravlin/Tavorund/");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heldIn);
    std::filesystem::remove_all(home.file("xdg"));
    if (c.customCursor)
      home.write("xdg/Dravlin/Tavorund/profiles.xml",
                 std::string("<root active_user_name=\"65 110 110 \" custom_cursor_enabled=\"") +
                     c.customCursor + "\"><user name=\"65 110 110 \"/></root>");
    const test::TempFolder serverFolder;
    const PrivateDisplay display(serverFolder);
    const std::string variable = display.variable();
    ASSERT_FALSE(variable.empty()) << test::fileText(serverFolder.file("xvfb.txt"));
    ownEnvironment = {variable};
    bool settingsSavedBefore = true;
    const auto hangTheDisplay = [&] {
      // The menu's buttons fade in; left alone for ten seconds they would fade out.
      std::this_thread::sleep_for(std::chrono::seconds(2));
      settingsSavedBefore = std::filesystem::exists(user + "settings.xml");
      display.stopAnswering();
      std::this_thread::sleep_for(std::chrono::seconds(2));
    };
    EXPECT_EQ(runUntil(c.data, kMenuOnScreen, hangTheDisplay), 0) << stderrText;
    display.answer();
    EXPECT_FALSE(settingsSavedBefore);
    if (c.savedByTheWatchdog)
      EXPECT_NE(stderrText.find("the display holds the game"), std::string::npos) << stderrText;
    EXPECT_NE(LoadXmlFile(user + "profiles.xml"), nullptr);
    EXPECT_NE(LoadXmlFile(user + "settings.xml"), nullptr);
  }
}

// Without data the game would only show black: it says where it looked and how to give a
// folder, and ends with an error before it writes anything for the player.
TEST_F(BootSmoke, WithoutDataTheGameSaysWhereItLookedAndEnds) {
  test::TempFolder data;
  data.write("notes.txt", "not the game's data");
  for (const std::string& folder : {data.path(), data.file("notes.txt")}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(runUntil(folder, "--data DIR"), 1) << stderrText;
    EXPECT_NE(stderrText.find("looked for in \"" + folder + "\""), std::string::npos) << stderrText;
    EXPECT_FALSE(std::filesystem::exists(home.file("xdg"))) << "the per-user folder was touched";
  }
}

// A copy of the generated set that nobody may write to, as an installed game would be.
class ReadOnlyCopy {
 public:
  explicit ReadOnlyCopy(const std::string& source) : path_(folder.file("set")) {
    std::filesystem::copy(source, path_, std::filesystem::copy_options::recursive);
    setWritable(false);
  }
  ~ReadOnlyCopy() { setWritable(true); }
  const std::string& path() const { return path_; }

 private:
  void setWritable(bool writable) {
    const auto mode = writable ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove;
    const auto write = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                       std::filesystem::perms::others_write;
    std::filesystem::permissions(path_, write, mode);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
      std::filesystem::permissions(entry.path(), write, mode);
  }

  test::TempFolder folder;
  std::string path_;
};

using test::Screenshot;

// The game's 1024 x 768 picture as the screenshot shows it: scaled to fit the display,
// with bars where the proportions differ.
class ScreenView {
 public:
  explicit ScreenView(const Screenshot& shot)
      : shot(shot), scale(std::min(shot.width / 1024.0, shot.height / 768.0)),
        left((shot.width - 1024 * scale) / 2), top((shot.height - 768 * scale) / 2) {}
  // Red, green and blue of the game pixel.
  std::array<int, 3> at(int x, int y) const {
    const int sx = int((x + 0.5) * scale + left), sy = int((y + 0.5) * scale + top);
    const uint32_t pixel = shot.pixels[size_t(sy) * size_t(shot.width) + size_t(sx)];
    return {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255)};
  }

 private:
  const Screenshot& shot;
  double scale, left, top;
};

// The menu background as decoded from the set, darkened as the dialog's shade darkens it.
class Background {
 public:
  explicit Background(const std::string& file) {
    std::string bytes;
    test::readWholeFile(file, bytes);
    picture.decode(K_IMAGE_JPG, reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size()));
  }
  bool loaded() const { return picture.width == 1024 && picture.height == 768; }
  std::array<int, 3> at(int x, int y, double shade) const {
    const uint32_t pixel = picture.getPixels()[size_t(y) * 1024 + size_t(x)];
    return {int((pixel & 255) * shade), int((pixel >> 8 & 255) * shade), int((pixel >> 16 & 255) * shade)};
  }

 private:
  KPixelBuffer picture;
};

struct Area {
  int x, y, width, height;
};

// What the screenshot shows of the menu: how dark the shade made the background, and for
// an area the share of its points that differ from the background and of those that are
// bright (the labels' letters on the dark button).
class MenuShot {
 public:
  MenuShot(const ScreenView& view, const Background& background, Area sky)
      : view(view), background(background) {
    double shown = 0, original = 0;
    forEachPoint(sky, [&](int x, int y) {
      for (int c : view.at(x, y)) shown += c;
      for (int c : background.at(x, y, 1.0)) original += c;
    });
    shade = original > 0 ? shown / original : 0;
  }
  double differing(Area area) const {
    return share(area, [&](int x, int y) {
      const std::array<int, 3> seen = view.at(x, y), expected = background.at(x, y, shade);
      int distance = 0;
      for (int c = 0; c < 3; ++c) distance += std::abs(seen[c] - expected[c]);
      return distance > 24;
    });
  }
  double bright(Area area) const {
    return share(area, [&](int x, int y) { return view.at(x, y)[0] > 100; });
  }
  double shade = 0;

 private:
  template <class Visit>
  static void forEachPoint(Area area, Visit visit) {
    for (int y = area.y; y < area.y + area.height; y += 2)
      for (int x = area.x; x < area.x + area.width; x += 2) visit(x, y);
  }
  template <class Test>
  static double share(Area area, Test test) {
    int hits = 0, points = 0;
    forEachPoint(area, [&](int x, int y) {
      ++points;
      hits += test(x, y) ? 1 : 0;
    });
    return points ? double(hits) / points : 0;
  }
  const ScreenView& view;
  const Background& background;
};

TEST_F(BootSmoke, TheGeneratedDataBootsToTheMainMenuAskingForAFirstPlayer) {
  ReadOnlyCopy data(TAVORUND_DEMO_DATA);
  const Background background(data.path() + "/images/levels/main_menu/main_menu_background.jpg");
  ASSERT_TRUE(background.loaded());
  // The inside of the buttons (players, play, options, quit), clear of their gold rim.
  const Area buttons[] = {{37, 269, 256, 48}, {37, 455, 256, 48}, {37, 543, 256, 48}, {37, 631, 256, 48}};
  const Area sky = {700, 40, 300, 120}, otherSky = {420, 60, 200, 100};
  std::string report;
  bool menuShown = false;
  // The board and the dialog fade in over a few seconds of a busy machine: look again
  // until the picture settles.
  const auto lookAtTheScreen = [&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!menuShown && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const Screenshot shot = Screenshot::take(home.file("screen.xwd"));
      if (shot.pixels.empty()) {
        report = "no screenshot (xwd)";
        continue;
      }
      const ScreenView view(shot);
      const MenuShot menu(view, background, sky);
      std::ostringstream seen;
      seen << "shade " << menu.shade << ", other sky differs " << menu.differing(otherSky);
      menuShown = menu.shade > 0.3 && menu.differing(otherSky) < 0.1;
      for (const Area& button : buttons) {
        seen << "; button at " << button.y << " differs " << menu.differing(button) << ", bright "
             << menu.bright(button);
        menuShown = menuShown && menu.differing(button) > 0.8 && menu.bright(button) > 0.03;
      }
      report = seen.str();
    }
  };
  EXPECT_EQ(runUntil(data.path(), "Dialog 5 open", lookAtTheScreen), 0) << stderrText;
  EXPECT_TRUE(menuShown) << report;
  const size_t menu = stderrText.find(kMenuOnScreen);
  EXPECT_NE(menu, std::string::npos) << stderrText;
  EXPECT_GT(stderrText.find("Dialog 5 open"), menu) << stderrText;
  for (const char* fault : {"Message:", "ERROR:", "\" not loaded:"})
    EXPECT_EQ(stderrText.find(fault), std::string::npos) << fault << "\n" << stderrText;
  // Every picture the menu and its dialog ask for loads; the optional twins of a scene
  // object's picture (hover, opened, collision mask) are looked for without a word.
  EXPECT_EQ(failedImageKeys(), std::vector<std::string>{});
}

// A data folder without the first level shows no board: the game says which file it
// missed and still ends as asked.
TEST_F(BootSmoke, DataWithoutTheSplashLevelSaysWhichFileItMissed) {
  test::TempFolder data;
  data.write("data/levels/readme.txt", "no levels yet");
  const char* missed =
      "Level \"data/levels/splash_screens/splash_screens.xml\" not loaded: the file does not exist";
  EXPECT_EQ(runUntil(data.path(), missed), 0) << stderrText;
  EXPECT_NE(stderrText.find(missed), std::string::npos) << stderrText;
  EXPECT_EQ(stderrText.find("on screen: board type"), std::string::npos) << stderrText;
}

using boottest::BootChain;

// A player's first steps from the boot on.
TEST_F(BootChain, ANewPlayerChoosesCasualAndPlayAsksForTheStartCutScene) {
  test::LogCapture log;
  const std::string firstLevel = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetName(), harness.app.GetText(10));
  EXPECT_EQ(player->difficulty, "");

  playAsCasual();
  EXPECT_EQ(player->difficulty, "casual");

  // The first episode's pictures are loaded on the way.
  const bool entered = framesUntil(
      [&] {
        return boardType() == LevelTypeCutScene ||
               log.contains("Level \"" + firstLevel + "\" not loaded");
      },
      boottest::kPatience);
  EXPECT_TRUE(entered) << "board type " << boardType();
  if (FindBoardMaker(LevelTypeCutScene)) {
    EXPECT_EQ(boardType(), LevelTypeCutScene);
    EXPECT_EQ(harness.app.GetBoard()->GetLevelPath(), firstLevel);
  }

  // What the game saved reads back as the player with the chosen difficulty.
  harness.update(2);
  ProfileManager saved;  // reads the per-user folder, as the game does
  saved.LoadProfiles();
  ASSERT_EQ(saved.GetUserCount(), 1);
  EXPECT_EQ(saved.GetUser(0)->GetName(), harness.app.GetText(10));
  EXPECT_EQ(saved.GetUser(0)->difficulty, "casual");
  EXPECT_TRUE(log.messageBoxes().empty());
}

// Where no message box can be shown (no display for one), what the game has to tell the
// player still reaches the screen: in its own help dialog over the board, one text after
// another.
TEST_F(BootChain, WithoutAMessageBoxThePlayerIsToldInTheGamesOwnHelpDialog) {
  ASSERT_NE(createFirstPlayer(), nullptr);
  test::ScopedEnv noBox("TAVORUND_MESSAGEBOX", "stderr");
  const std::wstring first = L"Your game could not be saved.";
  ::testing::internal::CaptureStderr();
  harness.app.TellPlayer(Voro::ToNarrow(first));
  harness.app.TellPlayer("And that is all.");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Tavorund: Your game could not be saved."),
            std::string::npos);
  ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogHelp) != nullptr; }, 5));
  auto* help = dynamic_cast<CHelpDialog*>(dialog(CGameApp::DialogHelp));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->text, first);
  harness.update(60);  // fully open
  harness.frame();
  // Every letter of the text, in the dialog's font, inside the dialog.
  int letters = 0;
  for (const test::DrawnItem& glyph : harness.graphics.imagesEndingIn("fonts/foundItemsFont.png")) {
    EXPECT_GE(glyph.left(), help->x);
    EXPECT_LE(glyph.right(), help->x + help->width);
    ++letters;
  }
  EXPECT_GE(letters, int(std::count_if(first.begin(), first.end(), [](wchar_t c) { return c != L' '; })));
  harness.click(help->okButton->x + 5, help->okButton->y + 5);
  ASSERT_TRUE(framesUntil(
      [&] {
        auto* next = dynamic_cast<CHelpDialog*>(dialog(CGameApp::DialogHelp));
        return next && next->text == L"And that is all.";
      },
      200));
}

// ---- The slice after the cut scene: the courtyard, its planter close-up, the storeroom ------

constexpr const char* kMainCourtyard = "data/levels/ep_1/demo_walk/demo_walk.xml";
constexpr const char* kStoreroom = "data/levels/ep_1/demo_ho/demo_ho.xml";

class DemoSlice : public BootChain {
 protected:
  DemoSlice() { player = harness.choosePlayer("casual"); }

  CHOBoard* board() { return hiddenObjectBoard(); }

  // From the courtyard, the planter's zone opens the close-up, which then zooms in.
  void openPlanter() {
    // The board picks its zone with the mouse position of the last update.
    harness.moveMouse(159, 479);
    harness.frame();
    harness.click(160, 480);
    ASSERT_TRUE(framesUntil([&] { return closeUp() != nullptr; }, 50));
    harness.update(50);
    harness.frame();
  }

  UserProfile* player = nullptr;
};

TEST_F(DemoSlice, TheCourtyardDoorLeadsToAHiddenObjectListOfFiveLines) {
  ASSERT_TRUE(openLevel(kMainCourtyard));
  ASSERT_EQ(boardType(), LevelTypeWalking);
  CTransfertZone* wayOn = CurrentBoard()->FindZone("to_demo_ho");
  ASSERT_NE(wayOn, nullptr);
  EXPECT_EQ(wayOn->GetTransferTarget(), kStoreroom);
  EXPECT_EQ(CGameApp::ReadLevelType(kStoreroom), LevelTypeHo);

  ASSERT_TRUE(openLevel(kStoreroom));
  ASSERT_NE(board(), nullptr);
  const std::vector<HOItem>& items = board()->GetItems();
  ASSERT_EQ(items.size(), 5u);
  const std::set<std::string> parts[] = {
      {"oil_lamp"}, {"coin_1", "coin_2", "coin_3"}, {"ring"}, {"candlestics_completed"}, {"dagger"}};
  const char* covers[] = {"", "", "rug", "", ""};
  const std::vector<std::string> made[] = {{}, {}, {}, {"candlestics", "candle_holder"}, {}};
  const char* containers[] = {"", "", "", "", "to_crate"};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].needParts, parts[i]) << i;
    EXPECT_EQ(items[i].coverName, covers[i]) << i;
    EXPECT_FALSE(items[i].text.empty()) << i;
    EXPECT_EQ(items[i].useObjects, made[i]) << i;
    EXPECT_EQ(items[i].containerZone, containers[i]) << i;
  }
  // The lit candle shows only once the candle is in its holder.
  EXPECT_FALSE(object("candlestics_completed")->IsVisible());
  EXPECT_EQ(board()->GetListLineText(1), items[1].text + L" ( 3 )");
  CDrawableObject* rug = object("rug");
  ASSERT_NE(rug, nullptr);
  EXPECT_TRUE(rug->HasOpenedImage());
  EXPECT_EQ(board()->GetUsableNames(), std::set<std::string>{"candlestics"});
  for (const char* name : {"oil_lamp", "coin_1", "coin_2", "coin_3", "ring", "rug", "candlestics"}) {
    if (CDrawableObject* clickable = object(name)) {
      EXPECT_GT(clickable->GetRenderQueue(), -255) << name;
    }
  }
  EXPECT_EQ(board()->nextLevel, kMainCourtyard);
}

// The first search of a player opens its help; then every line is found by clicks alone:
// the candle carried to its holder is lit there and counted, the dagger is taken from the
// crate, whose close-up closes the courtyard door behind the search; the scene goes back to
// the courtyard, and the finished storeroom cannot be entered again.
TEST_F(DemoSlice, EveryLineIsFoundByClicksAndTheSceneLeadsBackToTheCourtyardForGood) {
  ASSERT_TRUE(openLevel(kStoreroom));
  ASSERT_NE(board(), nullptr);
  ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogHelp) != nullptr; }, 150));
  harness.update(60);
  Voro::Dialog* help = dialog(CGameApp::DialogHelp);
  harness.click(help->x + help->width / 2, help->y + help->height / 2);
  ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogHelp) == nullptr; }, 100));

  int x = 0, y = 0;
  EXPECT_FALSE(pointOn("ring", x, y)) << "the ring lies open to view at " << x << ", " << y;
  for (const char* name : {"oil_lamp", "coin_1", "coin_2", "coin_3", "rug", "ring"}) clickOn(name);
  EXPECT_TRUE(object("rug")->IsOpened());

  clickOn("candlestics");
  ASSERT_EQ(board()->GetCarriedObject(), object("candlestics"));
  harness.moveMouse(360, 130);
  harness.frame();
  harness.click(360, 130);
  EXPECT_EQ(harness.usedZones, std::vector<std::string>{"to_use_candle_on_fire_ep1"});
  EXPECT_TRUE(player->WasZoneEverDisabled(kStoreroom, "to_use_candle_on_fire_ep1"));
  // Lit where the candle was put, on its way to the list.
  CDrawableObject* lit = object("candlestics_completed");
  EXPECT_TRUE(lit->IsVisible());
  EXPECT_LT((lit->GetPosition() - object("candlestics")->GetPosition()).Length(), 1.0f);

  ASSERT_NO_FATAL_FAILURE(findInContainer("to_crate", "dagger"));
  for (const char* zone : {"to_demo_ho", "use_key_on_door"})
    EXPECT_TRUE(player->WasZoneEverDisabled(kMainCourtyard, zone)) << zone;

  ASSERT_TRUE(framesUntil([&] { return board() && board()->AreAllItemsFound(); }, 600));
  ASSERT_TRUE(framesUntil([&] { return boardType() == LevelTypeWalking; }, 600)) << "board type " << boardType();
  EXPECT_EQ(harness.app.GetBoard()->GetLevelPath(), kMainCourtyard);
  const HOBoardState* state = player->FindHOBoardState(kStoreroom);
  ASSERT_NE(state, nullptr);
  std::vector<std::string> found = state->collected_objects;
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"candlestics_completed", "coin_1", "coin_2", "coin_3", "dagger",
                                             "oil_lamp", "ring"}));
  EXPECT_EQ(state->opened_objects, std::vector<std::string>{"rug"});
  // The door no longer leads in: a click on it leaves the player in the courtyard.
  for (const char* zone : {"to_demo_ho", "use_key_on_door"})
    EXPECT_FALSE(CurrentBoard()->FindZone(zone)->IsEnabled()) << zone;
  clickAt(700, 400);
  frames(200);
  EXPECT_EQ(levelOnScreen(), kMainCourtyard);
}

// The seal shows above the heap: a click on it says what lies on top; the heap is dug away,
// the seal taken into the inventory, the pebble pushed; opened again, the close-up shows it
// all as it was left.
TEST_F(DemoSlice, ThePlanterCloseUpDigsOutTheSealAndOpensAgainAsItWasLeft) {
  const std::string level = "data/levels/ep_1/demo_walk/planter_close_up/planter_close_up.xml";
  player->SetFlag("tutorial_was_shown", "yes");
  ASSERT_TRUE(openLevel(kMainCourtyard));
  harness.update(100);
  harness.frame();
  ASSERT_EQ(boardType(), LevelTypeWalking);
  openPlanter();
  ASSERT_NE(closeUp(), nullptr);
  EXPECT_EQ(closeUp()->GetLevelPath(), level);

  EXPECT_LT(harness.graphics.indexOf("help_line_back.png"), 0);
  clickInCloseUp("clay_seal");
  EXPECT_TRUE(framesUntil([&] { return harness.graphics.indexOf("help_line_back.png") >= 0; }, 20))
      << "no line says the seal is covered";
  EXPECT_FALSE(player->WasItemFound("clay_seal"));

  clickInCloseUp("soil_heap");
  EXPECT_TRUE(player->IsObjectDisabled(level, "soil_heap"));
  harness.update(100);
  clickInCloseUp("clay_seal");
  ASSERT_TRUE(framesUntil([&] { return player->HasInventoryItem("clay_seal"); }, 300));

  CDrawableObject* pebble = closeUp()->FindObject("pebble_move");
  ASSERT_NE(pebble, nullptr);
  const Voro::Vector2 before = pebble->GetPosition();
  clickInCloseUp("pebble_move");
  ASSERT_EQ(player->GetMovedObjects().size(), 1u);
  const MovedObject moved = player->GetMovedObjects()[0];
  EXPECT_EQ(moved.name, "pebble_move");
  EXPECT_LE(std::hypot(moved.pos_x - before.x, moved.pos_y - before.y), 60.5f);
  harness.update(200);

  // Out of the close-up, and in again.
  harness.click(20, 20);
  ASSERT_TRUE(framesUntil([&] { return closeUp() == nullptr; }, 100));
  harness.update(20);
  openPlanter();
  ASSERT_NE(closeUp(), nullptr);
  int x = 0, y = 0;
  EXPECT_FALSE(pointInCloseUp("soil_heap", x, y)) << "the heap is back at " << x << ", " << y;
  EXPECT_FALSE(pointInCloseUp("clay_seal", x, y)) << "the seal is back at " << x << ", " << y;
  const Voro::Vector2 again = closeUp()->FindObject("pebble_move")->GetPosition();
  EXPECT_FLOAT_EQ(again.x, moved.pos_x);
  EXPECT_FLOAT_EQ(again.y, moved.pos_y);
}

// A charged hint button in the camp sends its pointers on the way to the first step of the
// episode, the symbols in the close-up by the tent: at the end of the flight the close-up's
// zone pulses its cursor picture, colourised, where the zone lies.
TEST_F(DemoSlice, TheHintButtonInTheCampPointsTheWayToTheSymbolsByTheTent) {
  player->SetFlag("tutorial_was_shown", "yes");
  player->time_from_use_hint = HintTime;
  ASSERT_TRUE(openLevel("data/levels/ep_1/greeks_camp/greeks_camp.xml"));
  harness.update(100);
  harness.frame();
  ASSERT_EQ(boardType(), LevelTypeWalking);
  CTransfertZone* zone = CurrentBoard()->FindZone("near_tent_increase_dialog");
  ASSERT_NE(zone, nullptr);
  const Voro::Rect rect = zone->GetRect();

  harness.click(925, 669);  // the middle of the hint button's face
  const auto pulsesOnTheZone = [&] {
    for (const test::DrawnItem& item : harness.graphics.imagesEndingIn("cursors/move_up.png"))
      if (item.colorized && item.centerX() >= rect.x && item.centerX() <= rect.x + rect.width &&
          item.centerY() >= rect.y && item.centerY() <= rect.y + rect.height)
        return true;
    return false;
  };
  EXPECT_TRUE(framesUntil(pulsesOnTheZone, 800));
}

}  // namespace
