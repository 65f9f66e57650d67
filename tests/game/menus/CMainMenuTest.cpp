// The main menu on the scene harness: its buttons, the idle fade, the first player, the
// Play chain through the difficulty choice, and the per-user folder on F1 for the tester.
#include "game/menus/CMainMenu.h"

#include "framework/app/Dialog.h"
#include "framework/graphics/AppFolders.h"
#include "framework/graphics/ImageFont.h"
#include "game/menus/MenuBoards.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformMessages.h"
#include "tests/support/LogCapture.h"
#include "tests/support/scene/BoardDouble.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kMenuLevel = "data/levels/main_menu/mainmenu.xml";
constexpr const char* kFirstLevel = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
constexpr const char* kClick = "sounds/game_sounds/button_click";
constexpr int kButtonWidth = 200, kButtonHeight = 60;
constexpr int kEscapeKey = 24;

// Every test gets a fresh harness with a 200×60 menu button image and an empty main-menu level.
// Only the click and enter sounds are allowed. Boards of kind ho are built as doubles, so Play can
// enter them without real content.
class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    harness.writeImage("images/interface/main_menu/button.png", kButtonWidth, kButtonHeight);
    harness.writeFile(kMenuLevel, "<level level_type=\"main_menu\"/>");
    harness.allowSounds({kClick, "sounds/game_sounds/button_enter"});
    harness.start();
    RegisterMenuBoards();
    // The levels Play leads to, whatever their kind.
    SetBoardMaker(LevelTypeHo, [](const std::string& path) -> CBaseBoard* {
      return new test::BoardDouble(path, LevelTypeHo);
    });
  }
  // Board makers are cleared so that makers added by one test, such as the walking one, never
  // reach the next.
  ~MainMenuTest() override { ClearBoardMakers(); }

  // The per-user folder is kept for the whole process, so players saved by an earlier
  // test in it would come back: each test starts without any.
  ProfileManager* noPlayers() {
    // Deletes the first user until the count reaches zero, whatever players earlier tests left
    // behind.
    ProfileManager* profiles = harness.app.GetProfileManager();
    while (profiles->GetUserCount() > 0) profiles->DeleteUser(profiles->GetUser(0)->GetName());
    return profiles;
  }
  CMainMenu* showMenu() {
    harness.app.LoadLevel(kMenuLevel);
    harness.frame();
    // The cast yields null when the loaded board is not the main menu.
    return dynamic_cast<CMainMenu*>(harness.app.GetBoard());
  }
  // A player with a difficulty, so that the menu is free to use.
  CMainMenu* showMenuWithPlayer() {
    harness.choosePlayer("casual");
    return showMenu();
  }
  // Only the manager's direct children are searched. Returns null when no button has the id, which
  // clickButton would then dereference.
  CMyButton* button(int id) {
    for (Voro::Widget* widget : harness.manager().children)
      if (auto* found = dynamic_cast<CMyButton*>(widget); found && found->id == id) return found;
    return nullptr;
  }
  void clickButton(int id) {
    CMyButton* target = button(id);
    harness.click(target->x + target->width / 2, target->y + target->height / 2);
  }
  int clicks() {
    test::FakeSoundRecord* record = harness.sound(kClick);
    // A sound that was never played has no record, and that counts as zero clicks.
    return record ? record->plays : 0;
  }
  // Updates and frames until the fade to the next level is over.
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) harness.frame();
  }

  test::SceneHarness harness;
};

TEST_F(MainMenuTest, FourLabelledButtonsStandAtTheirPlacesAndTheHudMenuButtonIsHidden) {
  CMainMenu* menu = showMenuWithPlayer();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetBoardType(), LevelTypeMainMenu);
  // All four buttons stand at x 25 and differ only in y and label text. Players sits highest at
  // 257, and Play, Options and Quit follow downward 88 pixels apart.
  const struct {
    int id, y, textId;
  } table[] = {{CMainMenu::PlayButton, 443, 1},
               {CMainMenu::OptionsButton, 531, 4},
               {CMainMenu::QuitButton, 619, 2},
               {CMainMenu::PlayersButton, 257, 3}};
  for (const auto& row : table) {
    CMyButton* found = button(row.id);
    ASSERT_NE(found, nullptr) << row.id;
    EXPECT_EQ(found->x, 25) << row.id;
    EXPECT_EQ(found->y, row.y) << row.id;
    EXPECT_EQ(found->width, kButtonWidth) << row.id;
    EXPECT_EQ(found->height, kButtonHeight) << row.id;
    EXPECT_EQ(found->label, harness.app.GetText(row.textId)) << row.id;
    EXPECT_EQ(found->labelFont, static_cast<Voro::Font*>(harness.app.MainMenuFont)) << row.id;
    EXPECT_TRUE(found->glow) << row.id;
    EXPECT_TRUE(found->visible) << row.id;
  }
  CMyButton* hudMenu = button(CBaseBoard::kMenuButtonId);
  ASSERT_NE(hudMenu, nullptr);
  EXPECT_FALSE(hudMenu->visible);
}

TEST_F(MainMenuTest, LeavingTheMenuTakesItsButtonsOutOfTheWidgetTree) {
  showMenuWithPlayer();
  harness.writeFile("data/levels/test/other.xml", "<level level_type=\"ho\"/>");
  // Loading a ho level and running two updates removes buttons with ids 1 to 4 from the tree.
  harness.app.LoadLevel("data/levels/test/other.xml");
  harness.update(2);
  for (int id : {1, 2, 3, 4}) EXPECT_EQ(button(id), nullptr) << id;
}

TEST_F(MainMenuTest, ButtonsOpenTheirDialogsAndQuitEndsTheGame) {
  const struct {
    int id, dialog;
  } table[] = {{CMainMenu::OptionsButton, CGameApp::DialogOptions},
               {CMainMenu::PlayersButton, CGameApp::DialogUserManager}};
  showMenuWithPlayer();
  for (const auto& row : table) {
    const int before = clicks();
    clickButton(row.id);
    EXPECT_NE(harness.manager().FindDialog(row.dialog), nullptr) << row.id;
    EXPECT_EQ(clicks(), before + 1) << row.id;
    // Each dialog is closed and given five updates before the next button is tried.
    harness.closeDialog(row.dialog);
    harness.update(5);
  }
  EXPECT_FALSE(harness.app.IsQuitting());
  clickButton(CMainMenu::QuitButton);
  EXPECT_TRUE(harness.app.IsQuitting());
}

TEST_F(MainMenuTest, AMouseMoveKeepsTheButtonsAndAKeyDoesNot) {
  CMainMenu* menu = showMenuWithPlayer();
  // Twelve rounds of 99 updates, 1188 in all, each ending in a mouse move. Every move restarts the
  // idle count, so the buttons never fade.
  for (int second = 0; second < 12; ++second) {
    harness.update(99);
    harness.moveMouse(600 + second, 100);
  }
  EXPECT_TRUE(menu->IsMenuShown());
  EXPECT_FLOAT_EQ(button(CMainMenu::PlayButton)->alpha, 1.0f);

  // After this last move only key presses follow, and they do not restart the count, so the menu
  // hides.
  harness.moveMouse(600, 120);
  for (int second = 0; second < 12; ++second) {
    harness.update(99);
    harness.manager().OnKeyDown(kEscapeKey);
    harness.manager().OnKeyUp(kEscapeKey);
  }
  EXPECT_FALSE(menu->IsMenuShown());
  EXPECT_LT(button(CMainMenu::PlayButton)->alpha, 1.0f);
}

TEST_F(MainMenuTest, AnOpenDialogHoldsTheIdleTimeAtZero) {
  CMainMenu* menu = showMenuWithPlayer();
  harness.openDialog(CGameApp::DialogOptions);
  // While the dialog is open the idle time stays at zero. After the dialog closes, 990 updates
  // still show the menu and 1010 hide it.
  harness.update(1500);
  EXPECT_TRUE(menu->IsMenuShown());
  EXPECT_FLOAT_EQ(button(CMainMenu::QuitButton)->alpha, 1.0f);
  harness.closeDialog(CGameApp::DialogOptions);
  // The time counts from the dialog's closing on.
  harness.update(990);
  EXPECT_TRUE(menu->IsMenuShown());
  harness.update(20);
  EXPECT_FALSE(menu->IsMenuShown());
}

TEST_F(MainMenuTest, IdleButtonsFadeOutOverASecondAndReturnInAThird) {
  CMainMenu* menu = showMenuWithPlayer();
  // The fade starts after 1000 idle updates: at 1050 the alpha is near half, and by 1110 it is
  // zero. A faded button also stops taking the mouse.
  harness.moveMouse(700, 100);
  harness.update(990);
  EXPECT_FLOAT_EQ(button(CMainMenu::PlayButton)->alpha, 1.0f);
  harness.update(60);
  EXPECT_NEAR(button(CMainMenu::PlayButton)->alpha, 0.5f, 0.03f);
  harness.update(60);
  for (int id : {1, 2, 3, 4}) {
    EXPECT_FLOAT_EQ(button(id)->alpha, 0.0f) << id;
    EXPECT_FALSE(button(id)->mouseVisible) << id;
  }
  // The game's cursor goes with them.
  EXPECT_FALSE(menu->IsCursorShown());

  // A move brings the buttons back. Thirty updates in they are still partly faded and ignore the
  // mouse, and by 34 they are fully back.
  harness.moveMouse(700, 110);
  harness.update(30);
  EXPECT_LT(button(CMainMenu::PlayButton)->alpha, 1.0f);
  EXPECT_FALSE(button(CMainMenu::PlayButton)->mouseVisible);
  harness.update(4);
  for (int id : {1, 2, 3, 4}) {
    EXPECT_FLOAT_EQ(button(id)->alpha, 1.0f) << id;
    EXPECT_TRUE(button(id)->mouseVisible) << id;
  }
  EXPECT_TRUE(menu->IsCursorShown());
}

// A still menu asks for no frame: only input, and the idle fade of the buttons and the
// cursor while it lasts, bring frames.
TEST_F(MainMenuTest, LeftAloneTheMenuAsksForFramesOnlyWhileSomethingChanges) {
  showMenuWithPlayer();
  harness.moveMouse(700, 100);
  // The fade from black asks for frames; once it has run, an untouched menu asks for none.
  EXPECT_GT(harness.framesAsked(300), 0);  // the fade from black
  EXPECT_EQ(harness.framesAsked(300), 0);
  harness.moveMouse(710, 100);
  const int afterMove = harness.framesAsked(100);
  EXPECT_GE(afterMove, 1);
  EXPECT_LE(afterMove, 3);
  // Ten seconds after the move the buttons and the cursor fade for a second, then rest.
  EXPECT_EQ(harness.framesAsked(880), 0);
  EXPECT_NEAR(harness.framesAsked(200), 100, 3);
  EXPECT_EQ(harness.framesAsked(500), 0);
  EXPECT_FLOAT_EQ(button(CMainMenu::PlayButton)->alpha, 0.0f);
}

TEST_F(MainMenuTest, AHalfFadedButtonIgnoresClicks) {
  showMenuWithPlayer();
  harness.moveMouse(700, 100);
  // After 1150 idle updates the buttons are gone. Ten updates after the move they are partly back,
  // and a click on Options neither opens it nor sounds. Thirty more updates finish the return, and
  // the same click opens it.
  harness.update(1150);
  harness.moveMouse(700, 110);
  harness.update(10);
  ASSERT_GT(button(CMainMenu::OptionsButton)->alpha, 0.0f);
  ASSERT_LT(button(CMainMenu::OptionsButton)->alpha, 1.0f);
  clickButton(CMainMenu::OptionsButton);
  EXPECT_EQ(harness.manager().FindDialog(CGameApp::DialogOptions), nullptr);
  EXPECT_EQ(clicks(), 0);
  harness.update(30);
  clickButton(CMainMenu::OptionsButton);
  EXPECT_NE(harness.manager().FindDialog(CGameApp::DialogOptions), nullptr);
}

// A player with no difficulty gets the difficulty dialog from Play, with one click, and no level
// switch begins.
TEST_F(MainMenuTest, PlayWithoutADifficultyAsksForOneThenEntersTheFirstLevelOnItsOwn) {
  ProfileManager* profiles = noPlayers();
  profiles->CreateUser(L"anna");
  profiles->SelectUser(L"anna");
  UserProfile* player = profiles->GetActiveProfile();
  ASSERT_EQ(player->difficulty, "");
  harness.writeFile(kFirstLevel, "<level level_type=\"ho\"/>");
  showMenu();
  clickButton(CMainMenu::PlayButton);
  EXPECT_NE(harness.manager().FindDialog(CGameApp::DialogSelectDifficulty), nullptr);
  EXPECT_EQ(clicks(), 1);
  harness.update(50);
  EXPECT_FALSE(CurrentBoard()->IsSwitching());

  // Once a difficulty is set and the dialog closes, the next update starts the switch on its own.
  // That switch enters the first level exactly once and adds no second click.
  player->SetDifficulty("casual");
  harness.closeDialog(CGameApp::DialogSelectDifficulty);
  harness.update(1);
  EXPECT_TRUE(CurrentBoard()->IsSwitching());
  runFrames(200);
  EXPECT_EQ(harness.levelsEntered.back(), kFirstLevel);
  // The menu's own press makes no second click, and Play ran once.
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(std::count(harness.levelsEntered.begin(), harness.levelsEntered.end(), kFirstLevel), 1);
}

TEST_F(MainMenuTest, PlayResumesTheSavedLevel) {
  UserProfile* player = harness.choosePlayer("advanced");
  player->SetActiveLevel("data/levels/test/hall/hall.xml");
  // The walking maker lets the board for the saved hall level be built.
  SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
    return new test::BoardDouble(path, LevelTypeWalking);
  });
  showMenu();
  clickButton(CMainMenu::PlayButton);
  runFrames(200);
  EXPECT_EQ(harness.levelsEntered.back(), "data/levels/test/hall/hall.xml");
}

// A saved game is a file anyone may edit: the level it names is opened only when it lies in
// the level tree and reads as a level. Anything else is refused, said (the whole path in the
// log, cut short when long), and the player plays the first level of the episode instead.
TEST_F(MainMenuTest, ASavedLevelThatIsNoLevelBeginsItsEpisodeAgain) {
  const std::string episode3 = "data/levels/ep_3/start_cut_scene/start_cut_scene.xml";
  harness.writeFile(kFirstLevel, "<level level_type=\"ho\"/>");
  harness.writeFile(episode3, "<level level_type=\"ho\"/>");
  harness.writeFile("data/items_descs.xml", "<items><rope icon_file=\"x\"/></items>");
  harness.writeFile("data/levels/ep_3/cave/cave_background.xml", "<objects/>");
  harness.writeFile("data/levels/ep_3/cave/crate/crate.xml", "<level level_type=\"increase_dialog\"/>");
  // A path of 100,000 characters inside episode 3 tests the length limit and the cutting of long
  // paths in the messages.
  const std::string huge = "data/levels/ep_3/" + std::string(100000, 'a') + ".xml";
  const struct {
    std::string saved;
    std::string firstLevel;
    std::string why;
  } rows[] = {
      {"/etc/passwd", kFirstLevel, "the path is not inside the game's folder"},
      {harness.folder.file(episode3), episode3, "the path is not inside the game's folder"},
      {"data/levels/ep_3/../../items_descs.xml", episode3, "the path leads out of its folder with \"..\""},
      {"data/items_descs.xml", kFirstLevel, "the path is not under \"data/levels/\""},
      {"data/levels/ep_3/cave/cave_background.xml", episode3, "the file is not a level"},
      {"data/levels/ep_3/cave/crate/crate.xml", episode3,
       "the level is of no kind the game knows (\"increase_dialog\")"},
      {huge, episode3, "the path is longer than 1024 characters"},
      {"data/levels/ep_3/gone/gone.xml", episode3, "the file does not exist"},
  };
  for (const auto& row : rows) {
    // The trace keeps the first 80 characters, so the huge path does not flood the output.
    SCOPED_TRACE(row.saved.substr(0, 80));
    UserProfile* player = harness.choosePlayer("casual");
    player->SetActiveLevel(row.saved);
    showMenu();
    // Cleared here so that only levels entered by this Play are compared.
    harness.levelsEntered.clear();
    test::LogCapture log;
    clickButton(CMainMenu::PlayButton);
    runFrames(200);
    // Each refusal shows one message box of at most 200 characters. It also logs one line, of at
    // most 400 characters, that names the reason. The saved level is replaced by the fallback.
    EXPECT_EQ(harness.levelsEntered, std::vector<std::string>{row.firstLevel});
    EXPECT_EQ(player->GetActiveLevel(), row.firstLevel);
    ASSERT_EQ(log.messageBoxes().size(), 1u);
    EXPECT_NE(log.messageBoxes()[0].text.find("could not be opened"), std::string::npos)
        << log.messageBoxes()[0].text;
    EXPECT_LE(log.messageBoxes()[0].text.size(), 200u);
    const auto said = std::find_if(log.messages().begin(), log.messages().end(), [](const std::string& m) {
      return m.rfind("Saved level \"", 0) == 0;
    });
    ASSERT_NE(said, log.messages().end());
    EXPECT_NE(said->find("not resumed: " + row.why), std::string::npos) << *said;
    EXPECT_LE(said->size(), 400u);
  }
}

// With players present but none active, Play opens the player list instead of the difficulty
// choice, and no switch starts.
TEST_F(MainMenuTest, PlayWithPlayersButNoneActiveOpensThePlayerList) {
  ProfileManager* profiles = noPlayers();
  profiles->CreateUser(L"anna");
  profiles->CreateUser(L"boris");
  ASSERT_EQ(profiles->GetActiveProfile(), nullptr);
  showMenu();
  clickButton(CMainMenu::PlayButton);
  EXPECT_NE(harness.manager().FindDialog(CGameApp::DialogUserManager), nullptr);
  EXPECT_EQ(harness.manager().FindDialog(CGameApp::DialogSelectDifficulty), nullptr);
  EXPECT_FALSE(CurrentBoard()->IsSwitching());
}

// With no players, closing the new-player dialog brings it back within one update, and it is the
// only dialog. Once a player exists it stays closed.
TEST_F(MainMenuTest, WithoutPlayersTheNewPlayerDialogComesBackEveryUpdate) {
  noPlayers();
  showMenu();
  EXPECT_NE(harness.manager().FindDialog(CGameApp::DialogCreateUser), nullptr);
  for (int i = 0; i < 3; ++i) {
    harness.closeDialog(CGameApp::DialogCreateUser);
    harness.update(1);
    EXPECT_NE(harness.manager().FindDialog(CGameApp::DialogCreateUser), nullptr) << i;
    EXPECT_EQ(harness.manager().GetDialogCount(), 1);
  }
  harness.app.GetProfileManager()->CreateUser(L"anna");
  harness.closeDialog(CGameApp::DialogCreateUser);
  harness.update(3);
  EXPECT_EQ(harness.manager().FindDialog(CGameApp::DialogCreateUser), nullptr);
}

TEST_F(MainMenuTest, HeldF1ShowsThePerUserFolderOnlyToTheCheatPlayer) {
  const std::wstring folder = Voro::AppDataFolder();
  // Spaces draw no glyph, so the expected count is the folder's length less its spaces.
  const size_t glyphs = folder.size() - std::count(folder.begin(), folder.end(), L' ');
  auto glyphsDrawn = [&] {
    harness.frame();
    size_t count = 0;
    // Only font glyphs near the top left of the screen are counted as the folder text.
    for (const test::DrawnItem& item : harness.graphics.imagesEndingIn("fonts/font.png"))
      if (item.top() < 100 && item.left() >= 15) ++count;
    return count;
  };
  // Choosing the first player turns CheatMode on, and the folder appears only while F1 is held.
  // Under the second player CheatMode is off, and F1 shows nothing.
  harness.choosePlayer("casual", L"vuldorm");
  ASSERT_TRUE(CheatMode);
  showMenu();
  EXPECT_EQ(glyphsDrawn(), 0u);
  harness.holdKey(VK_F1, true);
  EXPECT_EQ(glyphsDrawn(), glyphs);
  harness.holdKey(VK_F1, false);
  EXPECT_EQ(glyphsDrawn(), 0u);

  harness.choosePlayer("casual", L"anna");
  ASSERT_FALSE(CheatMode);
  harness.holdKey(VK_F1, true);
  EXPECT_EQ(glyphsDrawn(), 0u);
}

}  // namespace
