// The program's options, and the program itself started on a small data folder: it comes
// up under a virtual display, refuses the levels it has no board for, and shuts down on
// SIGTERM saving the profiles and settings.
#include "game/main/GameMain.h"

#include "framework/graphics/StringUtils.h"
#include "game/shell/XmlNode.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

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

  test::TempFolder home;
  std::string stderrText;
};

TEST_F(BootSmoke, TheGameStartsRefusesTheMenuItHasNoBoardForAndSavesOnSigterm) {
  test::TempFolder data;
  data.write("data/game_settings.xml", "<settings show_splashes=\"0\"/>");
  data.write("data/levels/main_menu/mainmenu.xml", "<level level_type=\"main_menu\"/>");
  const char* refusal =
      "Level \"data/levels/main_menu/mainmenu.xml\" not loaded: no board is built for level "
      "type \"main_menu\" (5)";
  EXPECT_EQ(runUntil(data.path(), refusal), 0) << stderrText;
  EXPECT_NE(stderrText.find(refusal), std::string::npos) << stderrText;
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

TEST_F(BootSmoke, TheGeneratedDataStartsCleanlyAndReachesTheMainMenuLevel) {
  ReadOnlyCopy data(TAVORUND_DEMO_DATA);
  const char* refusal =
      "Level \"data/levels/main_menu/mainmenu.xml\" not loaded: no board is built for level "
      "type \"main_menu\" (5)";
  EXPECT_EQ(runUntil(data.path(), refusal), 0) << stderrText;
  EXPECT_NE(stderrText.find(refusal), std::string::npos) << stderrText;
  for (const char* fault : {"Message:", "ERROR:", "Image \""})
    EXPECT_EQ(stderrText.find(fault), std::string::npos) << fault << "\n" << stderrText;
}

TEST_F(BootSmoke, AnEmptyDataFolderStartsWithTheSplashLevelRefused) {
  test::TempFolder data;
  const char* refusal =
      "Level \"data/levels/splash_screens/splash_screens.xml\" not loaded: no board is built for "
      "level type \"ho\" (0)";
  EXPECT_EQ(runUntil(data.path(), refusal), 0) << stderrText;
  EXPECT_NE(stderrText.find(refusal), std::string::npos) << stderrText;
}

}  // namespace
