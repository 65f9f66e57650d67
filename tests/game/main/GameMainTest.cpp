// The program's options, and the program itself started on a small data folder: it comes
// up under a virtual display, refuses the levels it has no board for, and shuts down on
// SIGTERM saving the profiles and settings.
#include "game/main/GameMain.h"

#include "engine/KPixelBuffer.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/StringUtils.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/PlatformFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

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

// Runs the program from a folder other than its data, with its own per-user folder.
class BootSmoke : public ::testing::Test {
 protected:
  std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Starts the program, waits until stderr shows the text (at most 80 seconds), sends
  // SIGTERM and answers the exit status (-1 when it did not end within 30 seconds, or
  // died of a signal).
  int runUntil(const std::string& dataFolder, const std::string& text) {
    const std::string errFile = home.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, home.path().c_str());
    // Its own runtime folder too: the single-instance lock of a run beside it must not
    // make this one step aside.
    mkdir(home.file("run").c_str(), 0700);
    std::vector<std::string> env = {"XDG_DATA_HOME=" + home.file("xdg"),
                                    "XDG_RUNTIME_DIR=" + home.file("run"), "SDL_AUDIODRIVER=dummy",
                                    "TAVORUND_MESSAGEBOX=stderr", "TAVORUND_LOG=stderr"};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('=') + 1);
      if (name != "XDG_DATA_HOME=" && name != "XDG_RUNTIME_DIR=" && name != "SDL_AUDIODRIVER=" &&
          name != "TAVORUND_MESSAGEBOX=" && name != "TAVORUND_LOG=")
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = TAVORUND_PROGRAM, dataOption = "--data", folderArg = dataFolder;
    char* argv[] = {program.data(), dataOption.data(), folderArg.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;

    // Start-up and the leak check at exit under the sanitizers take long on a busy
    // machine; the test's own time limit is two minutes.
    for (int i = 0; i < 1600 && readFile(errFile).find(text) == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stderrText = readFile(errFile);
    kill(child, SIGTERM);
    int status = 0;
    for (int i = 0; i < 600; ++i) {
      if (waitpid(child, &status, WNOHANG) == child) {
        stderrText = readFile(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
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
  static bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
  }

  test::TempFolder home;
  std::string stderrText;
};

constexpr const char* kMenuOnScreen =
    "Level \"data/levels/main_menu/mainmenu.xml\" on screen: board type 5";

TEST_F(BootSmoke, TheGameStartsOnABareMenuLevelAndSavesOnSigterm) {
  test::TempFolder data;
  data.write("data/game_settings.xml", "<settings show_splashes=\"0\"/>");
  data.write("data/levels/main_menu/mainmenu.xml", "<level level_type=\"main_menu\"/>");
  EXPECT_EQ(runUntil(data.path(), kMenuOnScreen), 0) << stderrText;
  EXPECT_NE(stderrText.find(kMenuOnScreen), std::string::npos) << stderrText;
  EXPECT_EQ(stderrText.find("Message:"), std::string::npos) << stderrText;
  const std::string user = home.file("xdg/Dravlin/Tavorund/");
  EXPECT_NE(LoadXmlFile(user + "profiles.xml"), nullptr);
  EXPECT_NE(LoadXmlFile(user + "settings.xml"), nullptr);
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

TEST_F(BootSmoke, TheGeneratedDataBootsToTheMainMenuAskingForAFirstPlayer) {
  ReadOnlyCopy data(TAVORUND_DEMO_DATA);
  EXPECT_EQ(runUntil(data.path(), "Dialog 5 open"), 0) << stderrText;
  const size_t menu = stderrText.find(kMenuOnScreen);
  EXPECT_NE(menu, std::string::npos) << stderrText;
  EXPECT_GT(stderrText.find("Dialog 5 open"), menu) << stderrText;
  for (const char* fault : {"Message:", "ERROR:", "\" not loaded:"})
    EXPECT_EQ(stderrText.find(fault), std::string::npos) << fault << "\n" << stderrText;
  // Scene objects probe for the optional twins of their picture (hover, opened, collision
  // mask); every other picture the menu and its dialog ask for must load.
  for (const std::string& key : failedImageKeys())
    EXPECT_TRUE(endsWith(key, "_over") || endsWith(key, "_opened") || endsWith(key, "_colide")) << key;
}

TEST_F(BootSmoke, AnEmptyDataFolderStartsWithTheSplashLevelRefused) {
  test::TempFolder data;
  const char* refusal =
      "Level \"data/levels/splash_screens/splash_screens.xml\" not loaded: no board is built for "
      "level type \"ho\" (0)";
  EXPECT_EQ(runUntil(data.path(), refusal), 0) << stderrText;
  EXPECT_NE(stderrText.find(refusal), std::string::npos) << stderrText;
}

// The generated set under the scene harness: the program's own registration and first
// level, then a player's first steps by injected input alone.
class BootChain : public ::testing::Test {
 protected:
  BootChain() {
    std::filesystem::copy(TAVORUND_DEMO_DATA, harness.folder.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    declarePictures("");
    harness.start();
    RegisterGameParts();
  }
  ~BootChain() override { ClearBoardMakers(); }

  // The recording renderer knows a picture by its size: every picture of the set, decoded.
  void declarePictures(const std::string& prefix) {
    for (const platform::FolderEntry& entry : platform::listFolder(harness.folder.file(prefix))) {
      if (entry.name == "." || entry.name == "..") continue;
      const std::string relative = prefix + entry.name;
      if (entry.isFolder) {
        declarePictures(relative + "/");
        continue;
      }
      const bool png = relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".png") == 0;
      const bool jpg = relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".jpg") == 0;
      if (!png && !jpg) continue;
      std::string bytes;
      ASSERT_TRUE(platform::readFile(harness.folder.file(relative), bytes)) << relative;
      KPixelBuffer picture;
      ASSERT_TRUE(picture.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG,
                                 reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size())))
          << relative;
      std::string backslashed = relative;
      std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
      harness.renderer.setPictureSize(relative, picture.width, picture.height);
      harness.renderer.setPictureSize(backslashed, picture.width, picture.height);
    }
  }
  Voro::Dialog* dialog(int number) { return harness.manager().FindDialog(number); }
  // Frames until the check holds, at most limit; false when it never did.
  template <class Check>
  bool framesUntil(Check check, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (check()) return true;
      harness.frame();
    }
    return check();
  }
  int boardType() { return harness.app.GetBoard() ? harness.app.GetBoard()->GetBoardType() : -1; }

  test::SceneHarness harness;
};

TEST_F(BootChain, ANewPlayerChoosesCasualAndPlayAsksForTheStartCutScene) {
  test::LogCapture log;
  const std::string firstLevel = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
  EnterFirstLevel(harness.app);
  ASSERT_EQ(boardType(), LevelTypeMainMenu);
  ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogCreateUser) != nullptr; }, 5));
  harness.update(60);  // fully open

  // Enter takes the proposed name.
  harness.manager().OnKeyDown(7);
  harness.manager().OnKeyUp(7);
  ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogCreateUser) == nullptr; }, 100));
  UserProfile* player = harness.app.GetActiveProfile();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetName(), harness.app.GetText(10));
  EXPECT_EQ(player->difficulty, "");

  harness.click(25 + 20, 443 + 20);  // Play
  ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogSelectDifficulty) != nullptr; }, 5));
  harness.update(60);
  Voro::Dialog* choice = dialog(CGameApp::DialogSelectDifficulty);
  harness.click(choice->x + choice->width / 2, choice->y + 100 + 10);  // casual
  EXPECT_EQ(player->difficulty, "casual");

  const bool entered = framesUntil(
      [&] {
        return boardType() == LevelTypeCutScene ||
               log.contains("Level \"" + firstLevel + "\" not loaded");
      },
      300);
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

}  // namespace
