// The game in its own main loop, ended by SIGTERM while a board of the puzzle hall is on
// screen: the saved game is, byte for byte, the one the courtyard left before the hall.
#include "framework/graphics/PathUtils.h"
#include "game/main/GameMain.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "platform/PlatformTermination.h"
#include "tests/game/main/WindowedGamePlay.h"
#include "tests/support/ChildProgram.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kCourtyard = "data/levels/ep_1/demo_walk/demo_walk.xml";
constexpr const char* kPuzzleHall = "data/levels/demo_boards/demo_boards.xml";
// Updates each level is left to settle before the next step; and the most the run may take.
constexpr int kSettleUpdates = 100;
constexpr int kMostUpdates = 6000;

class HallSigtermPlay : public gameplay::WindowedGamePlay {
 protected:
  // The boards the hall opens, and their dialogs, as the program registers them.
  void SetUp() override {
    WindowedGamePlay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterGameParts();
  }
};

TEST_F(HallSigtermPlay, ASigtermOnAHallBoardLeavesTheSavedGameAsTheCourtyardLeftIt) {
  UserProfile* player = choosePlayer(L"Ann");
  ASSERT_NE(player, nullptr);
  // The hint charged in full: the courtyard's charge, written as it is left, stands still.
  player->time_from_use_hint = HintTime;
  enter(kCourtyard);
  ASSERT_EQ(game->GetBoard()->GetLevelPath(), kCourtyard);
  update(kSettleUpdates);
  const std::string file = Voro::WidePathToNative(game->GetProfileManager()->GetProfilesPath());
  const std::string before = test::fileText(file);
  ASSERT_NE(before.find("active_level=\"" + std::string(kCourtyard) + "\""), std::string::npos) << before;

  std::unique_ptr<XmlNode> zones = LoadXmlFile("data/levels/demo_boards/demo_boards_zones.xml");
  ASSERT_TRUE(zones && !zones->children.empty());
  const std::string hallBoard = zones->children.front()->FindAttribute("transfert_to")->value;

  // Each level on screen in turn, and the step taken once it has settled: the archway, the
  // first plaque, then the signal.
  std::vector<std::string> shown;
  int settled = 0, updates = 0;
  game->afterUpdate = [&] {
    auto* board = dynamic_cast<CBaseBoard*>(game->GetBoard());
    const std::string level = board ? board->GetLevelPath() : std::string();
    if (shown.empty() || shown.back() != level) {
      shown.push_back(level);
      settled = 0;
    }
    if (++updates == kMostUpdates) game->RequestQuit();
    if (++settled != kSettleUpdates || !board) return;
    if (level == kCourtyard) {
      board->GoToLevel(kPuzzleHall, 0);
    } else if (level == kPuzzleHall) {
      board->GoToLevel(hallBoard, 0);
    } else if (level == hallBoard) {
      // The loop answers the request; the watchdog's own save, for a display that hangs,
      // would end the test's process.
      platform::setTerminationSave(nullptr);
      ::raise(SIGTERM);
    }
  };
  game->Run();
  platform::clearTerminationRequests();

  EXPECT_EQ(shown, (std::vector<std::string>{kCourtyard, kPuzzleHall, hallBoard}));
  EXPECT_LT(updates, kMostUpdates);
  EXPECT_EQ(test::fileText(file), before);
}

}  // namespace
