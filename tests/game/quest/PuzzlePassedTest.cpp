// What solving a puzzle changes, keyed by the puzzle's level path in any episode.
#include "game/quest/Dispatch.h"

#include <gtest/gtest.h>

#include "game/shell/UserProfile.h"
#include "tests/support/quest/FakeQuestWorld.h"

namespace {

using namespace Quest;
using test::FakeQuestWorld;

// Palace level of episode 4; the circular table's zone change is saved against this level even
// when another board is on screen.
const std::string kPalaceInside = LevelPath(4, "palace_inside");

class PuzzlePassedTest : public ::testing::Test {
 protected:
  // A fresh fake world for each test: it logs the calls made on the board and the world, and it
  // holds the saved game.
  FakeQuestWorld world;
};

TEST_F(PuzzlePassedTest, TheBowPathInCapitalsAndBackSlashesRunsTheBowRow) {
  // The game is in episode 2 while the path names episode 7. The row still runs, so it is chosen
  // by the path, and case and slash direction do not matter.
  world.episode = "ep_2";
  world.passPuzzle("DATA\\LEVELS\\EP_7\\BOW_MINIGAME\\BOW_MINIGAME.XML");
  EXPECT_EQ(world.profile().GetFlag("need_drop_hive_ep7"), "yes");
  EXPECT_EQ(world.profile().GetFlag("need_bee_sound_coast_ep7"), "no");
}

TEST_F(PuzzlePassedTest, TheCircularTableSlidesTheDoorOnScreenAndElseOnlyStoresIt) {
  // A pending hint that this puzzle erases; the check after the log confirms it is gone.
  world.hints = {"start_table_minigame_ep4"};
  world.showBoard(kPalaceInside);
  world.passPuzzle(LevelPath(4, "circ_table_minigame"));
  EXPECT_EQ(world.log, (test::Log{
                           "board.EnableZone(to_circ_table_puzzle_part,0)",
                           "board.DisableZone(to_circle_table_minigame)",
                           "board.AddOnGroundItem(puzzle_part_2_ep4)",
                           "board.MoveObject(door_puzzle,148,480,1,0.5,0)",
                           "world.PlayGameSound(sounds/ep_3/before_fontain/open_hiding_place,0,100,0)",
                       }));
  EXPECT_TRUE(world.hints.empty());

  // With the coast on screen instead of the palace, only the sound is played. The door move and
  // the disabled zone go into the saved game.
  FakeQuestWorld elsewhere;
  elsewhere.showBoard(LevelPath(4, "coast"));
  elsewhere.passPuzzle(LevelPath(4, "circ_table_minigame"));
  EXPECT_EQ(elsewhere.log, (test::Log{
                               "world.PlayGameSound(sounds/ep_3/before_fontain/open_hiding_place,0,100,0)",
                           }));
  // The stored move keeps the final position 148,480, the same numbers the on-screen MoveObject
  // call used.
  const auto& moved = elsewhere.profile().GetMovedObjects();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].name, "door_puzzle");
  EXPECT_EQ(moved[0].pos_x, 148);
  EXPECT_EQ(moved[0].pos_y, 480);
  EXPECT_TRUE(elsewhere.profile().WasZoneEverDisabled(kPalaceInside, "to_circle_table_minigame"));
}

TEST_F(PuzzlePassedTest, TiresiusEndsItsTaskAndTheFluteChangesNothing) {
  // Task 3756 is added first so that the puzzle's removal of it can be seen.
  world.profile().AddTask(3756, -1);
  world.passPuzzle(LevelPath(4, "tiresius_room_minigame"));
  EXPECT_FALSE(world.profile().HasTask(3756));

  // The flute puzzle of episode 2 has no row here: nothing is logged and all four saved lists stay
  // empty.
  FakeQuestWorld flute;
  flute.showBoard(LevelPath(2, "flute_minigame"));
  flute.passPuzzle(LevelPath(2, "flute_minigame"));
  EXPECT_TRUE(flute.log.empty());
  EXPECT_TRUE(flute.profile().GetEnabledZones().empty());
  EXPECT_TRUE(flute.profile().GetMovedObjects().empty());
  EXPECT_TRUE(flute.profile().GetErasedHints().empty());
}

}  // namespace
