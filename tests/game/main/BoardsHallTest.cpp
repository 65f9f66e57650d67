// The boards hall from the boot: the courtyard's archway leads there and its way back
// returns, by clicks alone; the hall and every board it opens are played for practice: won,
// skipped or left by closing the game, they leave the player's saved game as it was in the
// courtyard, where Play goes on.
#include "framework/graphics/PathUtils.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/GameWidgets.h"
#include "tests/game/main/EpisodeHintRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using boottest::kPatience;

constexpr const char* kHallCourtyard = "data/levels/ep_1/demo_walk/demo_walk.xml";
constexpr const char* kHall = "data/levels/demo_boards/demo_boards.xml";

class BoardsHall : public boottest::BootChain {};

TEST_F(BoardsHall, TheCourtyardLeadsToTheHallAndBack) {
  ASSERT_NE(createFirstPlayer(), nullptr);
  harness.app.LoadLevel(kHallCourtyard);
  ASSERT_NO_FATAL_FAILURE(dismissTheTutorial());

  clickAt(370, 380);  // the archway
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kHall; }, kPatience)) << levelOnScreen();
  EXPECT_EQ(boardType(), LevelTypeWalking);
  ASSERT_TRUE(framesUntil([&] { return drawn("demo_boards/demo_boards.jpg"); }, 5));
  EXPECT_FALSE(drawn("demo_walk/courtyard.jpg"));

  clickAt(512, 540);  // the way back
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kHallCourtyard; }, kPatience)) << levelOnScreen();
  ASSERT_TRUE(framesUntil([&] { return drawn("demo_walk/courtyard.jpg"); }, 5));
}

// The puzzles are played as the story's boards are, with the player's scripts for the two
// that have no skip button.
class HallSandbox : public boottest::EpisodeHintRun {
 protected:
  // The player's saved game as "profiles.xml" holds it, but for the hint button's charge,
  // which runs on with the time played.
  std::string savedGame() {
    std::string file;
    EXPECT_TRUE(test::readWholeFile(
        Voro::WidePathToNative(harness.app.GetProfileManager()->GetProfilesPath()), file));
    const size_t charge = file.find("<flag name=\"time_from_use_hint\"");
    if (charge != std::string::npos) file.erase(charge, file.find("/>", charge) + 2 - charge);
    return file;
  }
  // The first picture of the level's scene, its back.
  static std::string backPicture(const std::string& level) {
    std::unique_ptr<XmlNode> root = LoadXmlFile(level);
    const XmlAttribute* scene = root ? root->FindAttribute("background") : nullptr;
    std::unique_ptr<XmlNode> objects = scene ? LoadXmlFile(scene->value) : nullptr;
    if (!objects || objects->children.empty()) return "no scene";
    const XmlAttribute* image = objects->children.front()->FindAttribute("image");
    return image ? image->value : "no picture";
  }
  // A help dialog open: clicked until it is gone.
  void closeTheHelp() {
    for (int tries = 0; tries < 10 && dialog(CGameApp::DialogHelp); ++tries) {
      harness.update(60);  // fully open
      const Voro::Dialog* help = dialog(CGameApp::DialogHelp);
      if (!help) break;
      clickAt(help->x + help->width / 2, help->y + help->height / 2);
      frames(30);
    }
    ASSERT_EQ(dialog(CGameApp::DialogHelp), nullptr);
  }
  // The skip button pressed once it shows; the help that opens by itself is closed first,
  // for it holds the countdown.
  void skip(CMiniGameBoard& board) {
    framesUntil([&] { return dialog(CGameApp::DialogHelp) != nullptr; }, 100);
    ASSERT_NO_FATAL_FAILURE(closeTheHelp());
    CMyButton* button = board.SkipButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(framesUntil([&] { return button->visible; }, kPatience));
    clickAt(button->x + button->width / 2, button->y + button->height / 2);
  }
  // From the courtyard through its archway; the hall is played on a copy of the player.
  void enterTheHall() {
    clickAt(370, 380);  // the archway
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kHall; }, kPatience)) << levelOnScreen();
    EXPECT_TRUE(harness.app.GetProfileManager()->IsInSandbox());
    frames(5);
  }
  // The level on screen once a board is passed, a closing text (which holds the pass)
  // read on the way.
  std::string levelAfterThePass() {
    for (int texts = 0; texts < 3; ++texts) {
      framesUntil([&] { return levelOnScreen() == kHall || dialog(CGameApp::DialogHelp) != nullptr; },
                  kPatience);
      if (!dialog(CGameApp::DialogHelp)) break;
      closeTheHelp();
    }
    return levelOnScreen();
  }
};

TEST_F(HallSandbox, EveryBoardWonOrSkippedLeadsBackToTheHallAndLeavesTheSavedGameAsItWas) {
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  MiniGameSkipTime = 1;
  // A player of episode 1 with tasks to do and the courtyard's key in the inventory.
  ASSERT_TRUE(openLevel(kHallCourtyard));
  ASSERT_NO_FATAL_FAILURE(dismissTheTutorial());
  player->AddTask(3702, -1);
  player->AddTask(3704, -1);
  clickAt(350, 620);  // the key on the paving
  ASSERT_TRUE(framesUntil([&] { return player->HasInventoryItem("demo_key"); }, kPatience));
  frames(5);
  const std::string before = savedGame();
  ASSERT_NE(before.find("active_level=\"" + std::string(kHallCourtyard) + "\""), std::string::npos) << before;
  ASSERT_NE(before.find("<flag name=\"current_episode\" value=\"ep_1\" />"), std::string::npos) << before;
  ASSERT_NE(before.find("<demo_key "), std::string::npos) << before;
  ASSERT_NO_FATAL_FAILURE(enterTheHall());
  EXPECT_EQ(savedGame(), before);

  std::unique_ptr<XmlNode> zones = LoadXmlFile("data/levels/demo_boards/demo_boards_zones.xml");
  ASSERT_TRUE(zones);
  int boards = 0;
  for (const auto& zone : zones->children) {
    const std::string target = zone->FindAttribute("transfert_to")->value;
    if (target == kHallCourtyard) continue;
    SCOPED_TRACE(target);
    ++boards;
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(zone->FindAttribute("rect")->value.c_str(), "%d %d %d %d", &left, &top, &right, &bottom), 4);
    clickAt((left + right) / 2, (top + bottom) / 2);
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == target; }, kPatience)) << levelOnScreen();
    auto* board = dynamic_cast<CMiniGameBoard*>(harness.app.GetBoard());
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(harness.app.GetProfileManager()->IsInSandbox());
    const std::string back = backPicture(target);
    ASSERT_TRUE(framesUntil([&] { return drawn(back); }, kPatience)) << back;
    // Meanwhile the file holds the player as it stood in the hall, where a continued game
    // would go on.
    EXPECT_EQ(savedGame(), before);
    if (board->GetBoardType() == LevelTypeIdentification)
      ASSERT_NO_FATAL_FAILURE(findTheAnimals());
    else if (board->GetBoardType() == LevelTypeTiresiusRoom)
      ASSERT_NO_FATAL_FAILURE(putTheRoomInOrder());
    else
      ASSERT_NO_FATAL_FAILURE(skip(*board));
    ASSERT_EQ(levelAfterThePass(), kHall);
    EXPECT_TRUE(harness.app.GetProfileManager()->IsInSandbox());
    ASSERT_TRUE(framesUntil([&] { return drawn("demo_boards/demo_boards.jpg"); }, 5));
    frames(5);
    EXPECT_EQ(savedGame(), before);
    EXPECT_EQ(CurrentEpisode, "ep_1");
  }
  EXPECT_EQ(boards, 22);

  clickAt(512, 540);  // the way back
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kHallCourtyard; }, kPatience)) << levelOnScreen();
  EXPECT_FALSE(harness.app.GetProfileManager()->IsInSandbox());
  frames(5);
  EXPECT_EQ(savedGame(), before);
  EXPECT_TRUE(player->HasInventoryItem("demo_key"));
}

// The game closed while a board of the hall is on screen: the file holds the player as the
// courtyard left it, and Play goes on there.
TEST_F(HallSandbox, ClosingTheGameInTheHallLeavesTheSavedGameAndPlayGoesOnInTheCourtyard) {
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  player->SetDifficulty("casual");  // chosen at the first Play
  ASSERT_TRUE(openLevel(kHallCourtyard));
  ASSERT_NO_FATAL_FAILURE(dismissTheTutorial());
  frames(5);
  const std::string before = savedGame();
  ASSERT_NE(before.find("active_level=\"" + std::string(kHallCourtyard) + "\""), std::string::npos) << before;
  ASSERT_NO_FATAL_FAILURE(enterTheHall());
  clickAt(6 + 116 / 2, 40 + 60 / 2);  // the first plaque
  ASSERT_TRUE(framesUntil([&] { return dynamic_cast<CMiniGameBoard*>(harness.app.GetBoard()) != nullptr; },
                          kPatience))
      << levelOnScreen();
  frames(5);

  harness.reboot();
  EXPECT_EQ(savedGame(), before);
  EnterFirstLevel(harness.app);
  ASSERT_NE(harness.app.GetActiveProfile(), nullptr);
  frames(60);
  pressPlay();
  EXPECT_TRUE(framesUntil([&] { return levelOnScreen() == kHallCourtyard; }, kPatience)) << levelOnScreen();
}

}  // namespace
