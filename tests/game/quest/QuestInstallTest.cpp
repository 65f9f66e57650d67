// The installed story on the running game: every step the game takes reaches the story's
// tables through the scene harness, which records it first.
#include "game/quest/QuestInstall.h"

#include <gtest/gtest.h>

#include "game/quest/Dispatch.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/SceneBoards.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"
#include "tests/support/scene/SceneHarness.h"

namespace {

using namespace Quest;

// A level of episode 1, so that loading it makes episode 1 the current one.
const char* const kRoom = "data/levels/ep_1/quest_test/quest_test.xml";

// One level and one row in each story table; each game entry point is then called once and must
// reach its row through the harness.
TEST(QuestInstallTest, EachCallerReachesTheInstalledStoryThroughTheHarness) {
  Story story;
  // episodes[0] is episode 1, the one kRoom's path makes current.
  EpisodeTables& ep1 = story.episodes[0];
  ep1.clickZone = {Row::On({"to_hall"}).Do({SetFlag("clicked", "yes")})};
  ep1.useItem = {Row::On({"chest_zone"}).Do({Hide(BoardLevel, "chest", NoFade()), SetFlag("used", "yes")})};
  ep1.itemAdded = {Row::On({"key"}).Do({SetFlag("added", "yes")})};
  ep1.useZoneCompleted = {Row::On({"chest_zone"}).Do({SetFlag("completed", "yes")})};
  ep1.levelEntered = {Row::On({kRoom}).Do({SetFlag("entered", "yes")})};
  // Runs on each level update, so the flag counts updates and can be compared with the harness's
  // own count.
  ep1.levelScript = {Row::On({kRoom}).Do({IncrementFlag("updates")})};
  ep1.puzzlePassed = {Row::On({kRoom}).Do({SetFlag("passed", "yes")})};

  test::SceneHarness harness;
  harness.writeImage("images/test/quest/back.png", 1024, 768, 0xFF202020u);
  // The chest picture backs the object that the useItem row hides.
  harness.writeImage("images/test/quest/chest.png", 60, 60);
  harness.writeFile(kRoom, "<level level_type=\"walking\" background=\"data/levels/test/quest/back.xml\""
                           " transfert_zones=\"data/levels/test/quest/zones.xml\"/>");
  harness.writeFile("data/levels/test/quest/back.xml",
                    "<scene><Object image=\"images/test/quest/back.png\" pos=\"512 384\" render_queue=\"-255\"/>"
                    "<Object image=\"images/test/quest/chest.png\" pos=\"200 200\" render_queue=\"1\"/></scene>");
  harness.writeFile("data/levels/test/quest/zones.xml",
                    "<zones><rect_zone name=\"to_hall\" rect=\"600 300 700 400\" cursor_type=\"move_right\"/>"
                    "<object_zone name=\"chest_zone\" object=\"chest\" cursor_type=\"use\" item_name_to_use=\"key\"/></zones>");
  // The harness records each step before passing it to the story, which fills the lists checked at
  // the end.
  harness.installQuest(StorySteps(story));
  harness.start();
  RegisterSceneBoards();
  UserProfile* player = harness.choosePlayer("casual");
  harness.app.LoadLevel(kRoom);
  // Three updates give the level script at least three runs.
  harness.update(3);
  CBaseBoard* board = CurrentBoard();
  ASSERT_NE(board, nullptr);

  ::ClickZone(board->FindZone("to_hall"), "");
  ::UseItemOnZone(board->FindZone("chest_zone"), "key");
  // Picking up the key is what fires the itemAdded row.
  player->PickUpItem("key", nullptr);
  ::OnUseZoneCompleted("chest_zone", board);
  ::OnMiniGamePassed(kRoom);
  ::EraseHint("take_key_ep1");

  for (const char* flag : {"clicked", "used", "added", "completed", "entered", "passed"})
    EXPECT_EQ(player->GetFlag(flag), "yes") << flag;
  // The flag's count equals the number of script updates the harness recorded.
  EXPECT_EQ(player->GetFlag("updates"), std::to_string(harness.levelScriptUpdates));
  EXPECT_GE(harness.levelScriptUpdates, 3);
  EXPECT_TRUE(player->IsHintErased("take_key_ep1"));
  // Hidden by the useItem row with NoFade, so it is invisible at once.
  EXPECT_FALSE(board->FindObject("chest")->IsVisible());
  EXPECT_EQ(harness.zoneSteps,
            (std::vector<std::string>{"ClickZone(to_hall,)", "UseItemOnZone(chest_zone,key)"}));
  EXPECT_EQ(harness.usedZones, std::vector<std::string>{"chest_zone"});
  EXPECT_EQ(harness.passedMiniGames, std::vector<std::string>{kRoom});
  EXPECT_EQ(harness.levelsEntered, std::vector<std::string>{kRoom});
  EXPECT_EQ(harness.itemsAdded, std::vector<std::string>{"key"});
  EXPECT_EQ(harness.erasedHints, std::vector<std::string>{"take_key_ep1"});
  // Clears the registered board makers so later tests start without them.
  ClearBoardMakers();
}

// The program installs the story once: its steps, and its cases into the boards.
TEST(QuestInstallTest, InstallingTheStoryHandsTheBoardsTheirCasesToo) {
  Story story;
  // The only row is on leaving the level, which the story reaches only through the boards' cases.
  story.episodes[0].levelLeft = {Row::On({kRoom}).Do({SetFlag("left", "yes")})};
  test::SceneHarness harness;
  harness.writeFile(kRoom, "<level level_type=\"walking\"/>");
  harness.start();
  RegisterSceneBoards();
  UserProfile* player = harness.choosePlayer("casual");
  harness.app.LoadLevel(kRoom);
  harness.update(2);
  // Installed after the level is on screen; leaving it through the current board then fires
  // levelLeft, which shows InstallQuest also handed the cases to the boards.
  InstallQuest(story);
  CurrentBoard()->GoToLevel(kRoom, 0);
  EXPECT_EQ(player->GetFlag("left"), "yes");
  // Removes the installed cases so later tests do not run them.
  SetBoardStoryCases({});
  ClearBoardMakers();
}

}  // namespace
