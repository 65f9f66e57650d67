// The story on the running game, over the scene harness: the game's world adapter finds
// the player, the board on screen, the close-up and the loaded hints as the game has them,
// and the story's board cases reach real cut scenes, hidden-object scenes and switches.
#include "game/quest/GameQuestWorld.h"

#include <gtest/gtest.h>

#include "game/menus/GameDialogs.h"
#include "game/quest/Dispatch.h"
#include "game/quest/QuestInstall.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/PassLevelHints.h"
#include "game/shell/SceneObjectDesc.h"
#include "game/shell/UserProfile.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/scene/SceneHarness.h"

namespace {

using Quest::GameQuestWorld;
using Quest::LevelPath;

// Paths of the levels the tests write into the harness themselves; LevelPath takes the episode
// number and the level name.
const std::string kWorldCoast = LevelPath(4, "coast");
const std::string kWorldPalmGrove = LevelPath(4, "palm_glove");
const std::string kRepairDialog = LevelPath(4, "dialog_after_repair_ship");
const std::string kStart = LevelPath(1, "start_cut_scene");
const std::string kPotionScene = LevelPath(4, "dialog_with_circ_after_puzzle");
const std::string kWorldTent = LevelPath(1, "kelvoras_tent");
const std::string kWorldBox = LevelPath(1, "story_box");
// Folder for the scene files the tests write.
const std::string kScenes = "data/levels/test/story/";

// A walking level's board that only shows its background and switches.
class PlainBoard : public CBaseBoard {
 public:
  // The background is loaded when the board is built, so its "back" object can be found as soon as
  // the level is entered.
  explicit PlainBoard(const std::string& path) : CBaseBoard(path) { LoadBackground(); }
  // Reporting the walking type keeps the board a walking level to the game and to the story's
  // cases.
  int GetBoardType() override { return LevelTypeWalking; }
};

// The fixture writes the fonts, images and back scene before starting the harness, then registers
// the scene boards. It makes walking levels PlainBoards and installs the story's board cases,
// keeping the cases that were there before.
class GameStoryTest : public ::testing::Test {
 protected:
  GameStoryTest() {
    harness.writeFont("honamesFont", test::SceneHarness::kFontHeight);
    harness.writeFont("honamesFontHide", test::SceneHarness::kFontHeight);
    harness.writeImage("images/interface/cut_scenes/button_skip.png", 80, 30);
    harness.writeImage("images/interface/dialogs/found_item/found_item.png", 300, 200);
    harness.writeImage("images/test/story/back.png", 1024, 768, 0xFF203040u);
    for (const char* name : {"chest_lid", "chest_lid_opened", "bracelet", "coin"})
      harness.writeImage(std::string("images/test/story/") + name + ".png", 40, 40);
    // Every level the tests write uses this one-object scene as its background, drawn at layer
    // -255.
    harness.writeFile(kScenes + "back.xml", "<scene>" + object("back", 0, 0, -255) + "</scene>");
    harness.allowSounds({"sounds/game_sounds/ho_click_right", "sounds/game_sounds/button_click"});
    harness.start();
    RegisterSceneBoards();
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* { return new PlainBoard(path); });
    // SetBoardStoryCases hands back the cases it replaces; the destructor puts them back.
    casesBefore = SetBoardStoryCases(StoryBoardCases(Quest::TheStory()));
  }
  ~GameStoryTest() override {
    SetBoardStoryCases(std::move(casesBefore));
    // Clearing the makers keeps the PlainBoard maker from leaking into later tests.
    ClearBoardMakers();
  }

  // Builds one scene Object element. For example, object("coin", 100, 100, 1) gives image
  // images/test/story/coin.png, pos "100 100" and render_queue "1".
  static std::string object(const std::string& name, int x, int y, int layer) {
    return "<Object image=\"images/test/story/" + name + ".png\" pos=\"" + std::to_string(x) + " " +
           std::to_string(y) + "\" render_queue=\"" + std::to_string(layer) + "\"/>";
  }
  void writeWalking(const std::string& level) {
    harness.writeFile(level, "<level level_type=\"walking\" background=\"" + kScenes + "back.xml\"/>");
  }
  void writeCutScene(const std::string& level) {
    harness.writeFile(level, "<level level_type=\"cut_scene\" background=\"" + kScenes +
                                 "back.xml\"><phrases></phrases></level>");
  }
  // Two updates after LoadLevel let the level become the current board before it is returned.
  CBaseBoard* enter(const std::string& level) {
    harness.app.LoadLevel(level);
    harness.update(2);
    return CurrentBoard();
  }
  // Frames until the board on screen shows the level; -1 when it never does.
  int framesUntil(const std::string& level, int limit = 400) {
    // Counting starts at 1, so a level shown on the first frame still gives a positive count,
    // unlike the -1 for never.
    for (int frames = 1; frames <= limit; ++frames) {
      harness.frame();
      if (CurrentBoard()->GetLevelPath() == level) return frames;
    }
    return -1;
  }
  // True when the harness graphics hold any image whose path ends in the picture's name plus
  // ".png".
  bool drawn(const std::string& picture) { return !harness.graphics.imagesEndingIn(picture + ".png").empty(); }

  test::SceneHarness harness;
  BoardStoryCases casesBefore;
};

// Covers the world's view of the game's state: the profile, the board on screen, its objects and
// the close-up dialog.
TEST_F(GameStoryTest, TheWorldSeesThePlayerTheBoardAndOnlyTheGamesCloseUp) {
  GameQuestWorld world;
  // Before any player is chosen and any level is entered, the world finds neither a profile nor a
  // board.
  EXPECT_EQ(world.Profile(), nullptr);
  EXPECT_EQ(world.BoardOnScreen(), nullptr);
  UserProfile* player = harness.choosePlayer("casual");
  EXPECT_EQ(world.Profile(), player);

  writeWalking(kWorldCoast);
  CBaseBoard* coast = enter(kWorldCoast);
  Quest::QuestBoard* view = world.BoardOnScreen();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view, world.Board(coast)) << "one view per board";
  EXPECT_EQ(view->GetLevelPath(), kWorldCoast);
  Quest::QuestObject* back = view->FindObject("back");
  ASSERT_NE(back, nullptr);
  // GameObject unwraps the quest object to the game's own object for that name.
  EXPECT_EQ(GameQuestWorld::GameObject(back), coast->FindObject("back"));
  EXPECT_EQ(view->FindObject("nothing"), nullptr);

  // Dialog 2 open as some other dialog is no close-up.
  harness.openDialog(CGameApp::DialogCloseUp);
  // The harness opens a dialog under the close-up's id that is not the game's close-up. The world
  // sees no close-up, and CloseCloseUpDialogs leaves that dialog open.
  EXPECT_EQ(world.CloseUp(), nullptr);
  world.CloseCloseUpDialogs(0);
  EXPECT_NE(harness.manager().FindDialog(CGameApp::DialogCloseUp), nullptr);
  harness.closeDialog(CGameApp::DialogCloseUp);

  // The game's close-up is.
  harness.writeImage("images/interface/dialogs/increase/over.png", 600, 400);
  harness.writeFile(kWorldBox, "<level level_type=\"increase_dialog\" background=\"" + kScenes + "box.xml\"/>");
  harness.writeFile(kScenes + "box.xml", "<scene>" + object("coin", 100, 100, 1) + "</scene>");
  // With the game dialogs registered, OpenIncreaseDialog builds the real close-up for the box
  // level.
  RegisterGameDialogs();
  ASSERT_NE(coast->OpenIncreaseDialog(kWorldBox, false), nullptr);
  Quest::QuestCloseUp* closeUp = world.CloseUp();
  ASSERT_NE(closeUp, nullptr);
  EXPECT_EQ(closeUp->GetLevelPath(), kWorldBox);
  ASSERT_NE(closeUp->FindObject("coin"), nullptr);
  EXPECT_EQ(closeUp->FindObject("coin")->GetName(), "coin");
  // The updates let the close-up come up before the frame that checks the coin is drawn.
  harness.update(100);
  harness.frame();
  EXPECT_TRUE(drawn("coin"));
  world.CloseCloseUpDialogs(0);
  // After the close, 200 updates give the dialog time to go away, and the next frame no longer
  // draws the coin.
  harness.update(200);
  EXPECT_EQ(harness.manager().FindDialog(CGameApp::DialogCloseUp), nullptr);
  harness.frame();
  EXPECT_FALSE(drawn("coin"));
}

// The hints file holds one move hint for ep_1. ReloadHints runs after a player is chosen and
// CurrentEpisode is set.
TEST_F(GameStoryTest, TheWorldRemovesOnlyHintsThatAreLoaded) {
  harness.writeFile("data/hints_ep1.xml", "<hints><move level_xml=\"" + kWorldCoast +
                                              "\" name=\"move_somewhere_ep1\" transfert_zone_name=\"z\"/></hints>");
  harness.choosePlayer("casual");
  CurrentEpisode = "ep_1";
  harness.app.ReloadHints();
  GameQuestWorld world;
  // The first removal finds the loaded hint; the second finds nothing and reports false, and the
  // list is left empty.
  EXPECT_TRUE(world.RemoveHint("move_somewhere_ep1"));
  EXPECT_FALSE(world.RemoveHint("move_somewhere_ep1"));
  EXPECT_TRUE(HintList.empty());
}

// With the flag set to "yes", leaving the coast for the palm grove goes through the repair dialog
// first. The flag turns "no", the active level is the palm grove, and two zones get disabled. A
// second trip then reaches the palm grove itself.
TEST_F(GameStoryTest, LeavingTheCoastAfterTheShipIsRepairedShowsTheDialogSceneOnce) {
  for (const std::string& level : {kWorldCoast, kWorldPalmGrove, kRepairDialog}) writeWalking(level);
  UserProfile* player = harness.choosePlayer("casual");
  player->SetFlag("need_dialog_after_repair_ship", "yes");

  enter(kWorldCoast)->GoToLevel(kWorldPalmGrove, 0);
  EXPECT_GT(framesUntil(kRepairDialog), 0);
  EXPECT_EQ(player->GetFlag("need_dialog_after_repair_ship"), "no");
  EXPECT_EQ(player->GetActiveLevel(), kWorldPalmGrove);
  EXPECT_TRUE(player->WasZoneEverDisabled(kWorldCoast, "to_repaired_ship"));
  EXPECT_TRUE(player->WasZoneEverDisabled(kWorldPalmGrove, "to_canyon_dummy"));

  enter(kWorldCoast)->GoToLevel(kWorldPalmGrove, 0);
  EXPECT_GT(framesUntil(kWorldPalmGrove), 0);
}

TEST_F(GameStoryTest, CutScenesChangeTheStoryWhenTheyAreMade) {
  UserProfile* player = harness.choosePlayer("casual");
  writeCutScene(kStart);
  ASSERT_NE(enter(kStart), nullptr);
  // Entering the start cut scene gives these four tasks. The second entry does not give back the
  // removed 3706.
  EXPECT_EQ(player->GetTasks(), (std::vector<int>{3701, 3706, 3707, 3708}));
  player->RemoveTask(3706);
  enter(kStart);
  EXPECT_EQ(player->GetTasks(), (std::vector<int>{3701, 3707, 3708}));

  // The potion is described so the cut scene can give it; it is erased at the end so later tests
  // do not see it.
  InventoryItem potion;
  potion.name = "circe_potion";
  potion.need_parts = {"circe_potion"};
  ItemDescriptions["circe_potion"] = potion;
  writeCutScene(kPotionScene);
  enter(kPotionScene);
  EXPECT_EQ(player->GetFlag("to_palm_glove_disabled_ep4"), "yes");
  EXPECT_TRUE(player->HasInventoryItem("circe_potion"));
  EXPECT_TRUE(player->HasTask(3747));
  const size_t items = player->GetInventory().size();
  // A second entry into the potion scene adds no second item.
  enter(kPotionScene);
  EXPECT_EQ(player->GetInventory().size(), items);
  ItemDescriptions.erase("circe_potion");
}

// The tent is a hidden-object level. The bracelet starts hidden in the profile, opening the chest
// lid shows it, and closing the lid hides it again.
TEST_F(GameStoryTest, TheTentsChestLidShowsTheBraceletWhenOpenedAndHidesItWhenClosed) {
  harness.writeFile("data/levels/test/story/tent_back.xml",
                    "<scene>" + object("back", 0, 0, -255) + object("chest_lid", 100, 100, 1) +
                        object("bracelet", 300, 100, 1) + object("coin", 500, 100, 1) + "</scene>");
  // The level's one item to find is built from the coin.
  harness.writeFile("data/levels/test/story/tent_items.xml", "<items><item need_parts=\"coin\"/></items>");
  harness.writeFile(kWorldTent, "<level level_type=\"ho\" background=\"data/levels/test/story/tent_back.xml\" "
                           "ho_objects=\"data/levels/test/story/tent_items.xml\"/>");
  UserProfile* player = harness.choosePlayer("casual");
  player->SetFlag("ho_help_was_found", "yes");
  player->HideLevelObject(kWorldTent, "bracelet", false, false, 0, true, 0);
  CBaseBoard* tent = enter(kWorldTent);
  CDrawableObject* lid = tent->FindObject("chest_lid");
  ASSERT_NE(lid, nullptr);
  harness.frame();
  EXPECT_FALSE(drawn("bracelet"));

  // The click lands on the lid's position, which opens the lid.
  harness.click(int(lid->GetPosition().x), int(lid->GetPosition().y));
  EXPECT_TRUE(lid->IsOpened());
  harness.update(100);
  harness.frame();
  EXPECT_TRUE(drawn("bracelet"));
  EXPECT_FALSE(player->IsObjectDisabled(kWorldTent, "bracelet"));

  // A second click on the same spot closes the lid, and the bracelet is disabled in the profile
  // again.
  harness.click(int(lid->GetPosition().x), int(lid->GetPosition().y));
  EXPECT_TRUE(player->IsObjectDisabled(kWorldTent, "bracelet"));
  harness.update(100);
  harness.frame();
  EXPECT_FALSE(drawn("bracelet"));
}

}  // namespace
