// CGameApp's update step, cursor choice, dialog openers, level picker and play time.
#include "game/shell/CGameApp.h"

#include "framework/app/Dialog.h"
#include "framework/app/MusicManager.h"
#include "framework/app/SoundManager.h"
#include "framework/app/WidgetManager.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/PlatformMessages.h"
#include "tests/game/shell/GameAppFixture.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/FakeInput.h"
#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/shell/ShellBoardDouble.h"

#include <gtest/gtest.h>

namespace {

class GameLifeTest : public GameAppFixture {
 protected:
  GameLifeTest() { giveManagers(app); }
  // Dialog makers are set through a static call, so they are cleared after each test to keep them
  // out of the next one.
  ~GameLifeTest() override { CGameApp::ClearDialogMakers(); }

  // What the base's update step needs.
  static void giveManagers(CGameApp& target) {
    target.widgetManager = new Voro::WidgetManager(&target);
    target.soundManager = new Voro::SoundManager;
    target.musicManager = new Voro::MusicManager;
  }
  test::FakeSounds sounds;
};

TEST_F(GameLifeTest, WithoutCustomCursorsTheSystemCursorFollowsAStepLate) {
  app.customCursorsEnabled = false;
  // Each pair maps a game cursor to the system cursor expected for it.
  const std::pair<int, int> cases[] = {{2, 11}, {9, 1}, {13, 0}, {12, 1}, {5, 0}};
  for (auto [game, system] : cases) {
    // The cursor first set is always different from the expected system cursor, so the first check
    // cannot pass on a leftover value.
    app.SetCursor(1 - system % 2);  // something else first
    app.Update();
    app.SetCursor(game);
    EXPECT_NE(app.GetCursor(), system) << game;
    app.Update();
    EXPECT_EQ(app.GetCursor(), system) << game;
  }
  // With custom cursors on, SetCursor takes effect at once and nothing is left pending.
  app.customCursorsEnabled = true;
  app.SetCursor(12);
  EXPECT_EQ(app.GetCursor(), 12);
  EXPECT_EQ(app.PendingCursor, -1);
}

TEST_F(GameLifeTest, ThePlayTimeIsLoggedInMinutesAndTwoDigitSeconds) {
  test::LogCapture log;
  // 3725.9 s gives 3725 whole seconds, which is 62·60 + 5, printed as 62:05. The fraction is
  // dropped and the seconds are padded to two digits.
  app.PlayTime = 3725.9f;
  app.LogPlayTime();
  EXPECT_TRUE(log.contains("Exit. Play time - 62:05"));
}

// The save the termination watchdog makes when a request to end the game finds the display
// holding it writes what the shut-down writes: the players and the settings.
TEST_F(GameLifeTest, TheShutDownSaveWritesThePlayersAndTheSettings) {
  const std::string user = folder.path() + "/user/";
  app.SetProfileManager(std::make_unique<ProfileManager>(&app, Voro::ToWide(user)));
  app.GetProfileManager()->CreateUser(L"Ann")->SetFlag("visits", "3");
  app.musicVolume = 35;
  app.SaveForShutDown();
  const std::unique_ptr<XmlNode> players = LoadXmlFile(user + "profiles.xml");
  ASSERT_NE(players, nullptr);
  ASSERT_EQ(players->children.size(), 1u);
  // Player names are stored as encoded code units, so they are decoded before comparing.
  EXPECT_EQ(DecodeNameFromCodeUnits(players->children[0]->FindAttribute("name")->value), L"Ann");
  const std::unique_ptr<XmlNode> settings = LoadXmlFile(user + "settings.xml");
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->FindAttribute("MusicVolume"), nullptr);
  EXPECT_EQ(settings->FindAttribute("MusicVolume")->value, "35");
}

TEST_F(GameLifeTest, AnActiveWindowCountsPlayTime) {
  app.Update();
  app.Update();
  // Each Update of an active window adds 0.01 s, so two steps give 0.02.
  EXPECT_FLOAT_EQ(app.PlayTime, 0.02f);
}

TEST_F(GameLifeTest, DialogsAreMadeByTheirMakerAndPlacedOverTheScreensCentre) {
  // The image is 200×101 pixels and is loaded from the path the delete-player dialog uses.
  writeImage("images/interface/user_manager/delete_player.png", K_IMAGE_PNG, 200, 101, true,
             std::vector<uint32_t>(200 * 101, 0xFF000000u));
  std::wstring askedName;
  Voro::VoroImage* givenImage = nullptr;
  CGameApp::SetDialogMaker(4, [&](Voro::VoroImage* image, const CGameApp::DialogArgs& args) {
    askedName = args.playerName;
    givenImage = image;
    return new Voro::Dialog(nullptr, nullptr, 4, true, L"", L"", L"", 0);
  });
  app.ShowDeleteUserDialog(L"anna");
  Voro::Dialog* dialog = app.widgetManager->FindDialog(4);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(askedName, L"anna");
  EXPECT_EQ(givenImage, app.GetImage("images/interface/user_manager/delete_player", false, false));
  // The dialog is centred on (512, 384). With 101 / 2 = 50 in integer arithmetic, y is 384 − 50,
  // then moved down by a further 125.
  EXPECT_EQ(dialog->x, 512 - 100);
  EXPECT_EQ(dialog->y, 384 - 50 + 125);
  EXPECT_EQ(dialog->width, 200);
  EXPECT_EQ(dialog->height, 101);
  EXPECT_EQ(app.widgetManager->focusWidget, dialog);
  app.widgetManager->CloseDialog(4);
}

TEST_F(GameLifeTest, ADialogWithoutAMakerOpensNothing) {
  test::LogCapture log;
  app.ShowSelectDifficultyDialog();
  app.ShowOptionsDialog(true);
  EXPECT_EQ(app.widgetManager->GetDialogCount(), 0);
  // At least one of these openers logs that dialog 9 has no maker, and neither opener opens a
  // dialog.
  EXPECT_TRUE(log.contains("Dialog 9 is not built"));
}

// F5 over a game folder "game" with a sibling "game2" that shares its name's start.
class LevelPickerTest : public GameLifeTest {
 protected:
  LevelPickerTest() {
    const char* level = "<level level_type=\"walking\"/>";
    folder.write("game/data/levels/hall.xml", level);
    folder.write("game2/data/levels/hall.xml", level);
    // game2's path begins with game's path as plain text, so the sibling case checks that a
    // matching name start alone does not count as being under the game folder.
    StartupDirectory = Voro::ToWide(folder.file("game"));
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> ShellBoard* {
      return new test::ShellBoardDouble(path, LevelTypeWalking);
    });
    // F5 is held down through the fake input, so the first Update sees the key.
    input.keysDown.insert(VK_F5);
    platform::setInputSource(&input);
    // CanEnableF5 is global and each case overwrites it, so its value is saved here and restored
    // in the destructor.
    savedCanEnableF5 = CanEnableF5;
  }
  ~LevelPickerTest() override {
    platform::setInputSource(nullptr);
    ClearBoardMakers();
    CanEnableF5 = savedCanEnableF5;
    StartupDirectory.clear();
  }

  test::FakeInput input;
  test::FakeDesktop desktop;
  test::ScopedEnv display{"DISPLAY", ":99"};
  bool savedCanEnableF5 = true;
};

TEST_F(LevelPickerTest, F5OpensThePickerOnlyWhenAllowedAndLoadsOnlyFilesUnderTheGame) {
  class PickerApp : public CGameApp {
   public:
    bool active = true;
    bool IsWindowActive() override { return active; }
  };
  const struct {
    const char* label;
    bool active, canEnableF5;
    std::string choice;
    int exitCode;
    bool dialogShown;
    const char* loaded;
  } cases[] = {
      {"inactive", false, true, "", 0, false, nullptr},
      {"disabled", true, false, "", 0, false, nullptr},
      {"cancelled", true, true, folder.file("game/data/levels/hall.xml"), 1, true, nullptr},
      {"under the game", true, true, folder.file("game/data/levels/../levels/hall.xml"), 0, true,
       "data/levels/hall.xml"},
      {"in the sibling", true, true, folder.file("game2/data/levels/hall.xml"), 0, true, nullptr},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh fake desktop primed with its own choice and exit code, and a fresh
    // app with its own managers.
    test::FakeDesktop caseDesktop;
    caseDesktop.answer(c.choice, c.exitCode);
    test::LogCapture log;
    PickerApp picker;
    giveManagers(picker);
    picker.active = c.active;
    CanEnableF5 = c.canEnableF5;
    picker.Update();
    // The picker counts as shown only when zenity was started, which the inactive and disabled
    // cases never reach.
    EXPECT_EQ(caseDesktop.started("zenity"), c.dialogShown) << c.label;
    auto* board = static_cast<test::ShellBoardDouble*>(picker.GetBoard());
    if (c.loaded) {
      ASSERT_NE(board, nullptr) << c.label;
      EXPECT_EQ(board->path, c.loaded) << c.label;
    } else {
      EXPECT_EQ(board, nullptr) << c.label;
    }
    // Only the sibling case should log that the chosen file is outside the game's folder.
    EXPECT_EQ(log.contains("is not under the game's folder"), std::string(c.label) == "in the sibling")
        << c.label;
  }
}

}  // namespace
