// The program started twice on one per-user folder, the second time from another session
// (another runtime folder, or none): the second copy steps aside at once, so its end never
// writes its players over the progress the first copy saved meanwhile.
#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kSecondCopyMenu = "Level \"data/levels/main_menu/mainmenu.xml\" on screen: board type 5";
constexpr const char* kSecondCopyStepsAside = "another copy runs on the same saves";

TEST(SecondCopy, ASecondCopyFromAnotherSessionStepsAsideAndLeavesTheFirstCopysSaveAlone) {
  test::TempFolder data;
  data.write("data/game_settings.xml", "<settings show_splashes=\"0\"/>");
  data.write("data/levels/main_menu/mainmenu.xml", "<level level_type=\"main_menu\"/>");
  test::TempFolder home;
  const std::string dataHome = "XDG_DATA_HOME=" + home.file("xdg");
  for (const char* run : {"run-first", "run-second"}) ASSERT_EQ(::mkdir(home.file(run).c_str(), 0700), 0);
  const auto start = [&](const std::string& runtime, const std::string& errorFile) {
    return std::make_unique<test::ChildProgram>(test::ChildProgram::Options{
        TAVORUND_PROGRAM,
        {"--data", data.path()},
        {dataHome, runtime, "SDL_AUDIODRIVER=dummy", "TAVORUND_MESSAGEBOX=stderr", "TAVORUND_LOG=stderr"},
        home.path(),
        "",
        errorFile});
  };
  const std::string firstErrors = home.file("first.txt");
  const auto first = start("XDG_RUNTIME_DIR=" + home.file("run-first"), firstErrors);
  // Start-up under the sanitizers takes long on a busy machine.
  ASSERT_TRUE(first->waitForText(firstErrors, kSecondCopyMenu, 80)) << test::fileText(firstErrors);

  const std::string profiles = home.file("xdg/Dravlin/Tavorund/profiles.xml");
  const struct {
    const char* session;
    std::string runtime;
    const char* reached;  // the level the first copy's player has reached meanwhile
  } rows[] = {
      {"another runtime folder", "XDG_RUNTIME_DIR=" + home.file("run-second"), "data/levels/ep2/cove.xml"},
      {"no runtime folder", "XDG_RUNTIME_DIR=", "data/levels/ep3/ridge.xml"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.session);
    const std::string secondErrors = home.file("second.txt");
    const auto second = start(row.runtime, secondErrors);
    const bool steppedAside = second->waitForText(secondErrors, kSecondCopyStepsAside, 80);
    // What the first copy saves once the second has started: a player with progress.
    const std::string progress = "<root active_user_name=\"65 110 97 \" custom_cursor_enabled=\"0\">"
                                 "<user name=\"65 110 97 \" active_level=\"" + std::string(row.reached) +
                                 "\" difficulty=\"1\"/></root>";
    home.write("xdg/Dravlin/Tavorund/profiles.xml", progress);
    // One that stepped aside ends on its own; one still running saves its players as it ends.
    EXPECT_EQ(second->stop(steppedAside ? 0 : SIGTERM, 30), 0);
    const std::string said = test::fileText(secondErrors);
    EXPECT_TRUE(steppedAside) << said;
    EXPECT_EQ(said.find(kSecondCopyMenu), std::string::npos) << said;
    EXPECT_EQ(test::fileText(profiles), progress);
  }
  EXPECT_EQ(first->stop(SIGTERM, 30), 0) << test::fileText(firstErrors);
}

}  // namespace
