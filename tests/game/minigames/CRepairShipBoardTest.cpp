// The ship repair on its generated level: a plank of two cells across and a beam of two
// cells down, carried onto the hull's grid by mouse.
#include "game/minigames/CRepairShipBoard.h"

#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr const char* kShipLevel = "data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml";
const std::string kTake = "sounds/ep_4/repair_ship_minigame/take_part";
const std::string kPlace = "sounds/ep_4/repair_ship_minigame/place_part";
const std::string kHammering = "sounds/ep_4/repair_ship_minigame/hammering";
const std::string kRefused = "sounds/game_sounds/game_click";

class RepairShip : public test::DemoBoardFixture {
 protected:
  RepairShip() : DemoBoardFixture({"images/ep_4/repair_ship_minigame/"}) {}
  CRepairShipBoard* board() { return dynamic_cast<CRepairShipBoard*>(harness.board()); }
  const ShipDetail& detail(const std::string& name) {
    for (const ShipDetail& d : board()->Details())
      if (d.object->GetName() == name) return d;
    throw std::runtime_error("no detail " + name);
  }
  Voro::Vector2 topLeft(const std::string& name) { return detail(name).object->GetTopLeft(); }
  // Taken by its first cell, carried so that its top-left corner lies at the point, put down.
  void carry(const std::string& name, Voro::Vector2 to) {
    const Voro::Vector2 grip(32, 32);
    const Voro::Vector2 from = topLeft(name) + grip;
    harness.press(int(from.x), int(from.y));
    const Voro::Vector2 at = to + grip;
    harness.moveMouse(int(at.x), int(at.y));
    harness.update();
    harness.press(int(at.x), int(at.y));
  }
  // The hull's grid: cells of 64 pixels from (66, 65).
  Voro::Vector2 cell(int column, int row) { return Voro::Vector2(66.0f + 64 * column, 65.0f + 64 * row); }
  void expectOnCell(const std::string& name, int column, int row) {
    EXPECT_EQ(detail(name).column, column);
    EXPECT_EQ(detail(name).row, row);
    const Voro::Vector2 expected = column < 0 ? start(name) : cell(column, row);
    EXPECT_FLOAT_EQ(topLeft(name).x, expected.x);
    EXPECT_FLOAT_EQ(topLeft(name).y, expected.y);
  }
  // Where the level put the detail's top-left corner.
  Voro::Vector2 start(const std::string& name) {
    const ShipDetail& d = detail(name);
    const float half = 32;
    return d.startPosition - Voro::Vector2(d.sizeX * half, d.sizeY * half);
  }
};

// A corner within 31 pixels of a cell's snaps to it; 32 pixels off finds no cell on that
// axis. Refused inside a row, the detail goes back to the cell it was taken from; off
// every row, or with no cell to go back to, it goes home.
TEST_F(RepairShip, SnapsWithinHalfACellAndGoesBackWhenRefused) {
  ASSERT_TRUE(enter(kShipLevel));
  const struct {
    float dx, dy;
    bool fits;
    int column, row;  // where it ends; -1 at home
  } cases[] = {
      {31, 31, true, 4, 2},    {-31, -31, true, 4, 2},  {32, 0, false, 4, 2},
      {0, 32, false, -1, -1},  {32, 0, false, -1, -1},  {-32, -31, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    carry("plank", cell(4, 2) + Voro::Vector2(c.dx, c.dy));
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kTake, c.fits ? kPlace : kRefused}));
    expectOnCell("plank", c.column, c.row);
    EXPECT_EQ(board()->HeldDetail(), nullptr);
  }
}

// Every cell of the fourteen by five grid takes a detail of one cell, except the hull's ten
// fixed obstacles.
TEST_F(RepairShip, EveryCellTakesADetailButTheObstacles) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kShipLevel, "(image=\"plank\") size_x=\"2\"([^/]*collide=\")1 1", "$1 size_x=\"1\"$021"));
  ASSERT_TRUE(enter(kShipLevel));
  const std::set<std::pair<int, int>> obstacles = {{0, 1}, {1, 1}, {2, 1},  {12, 0}, {13, 0},
                                                   {0, 2}, {13, 2}, {0, 4}, {1, 4},  {13, 4}};
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 14; ++column) {
      SCOPED_TRACE(testing::Message() << "cell " << column << ", " << row);
      carry("plank", cell(column, row));
      const bool free = !obstacles.count({column, row});
      EXPECT_EQ(soundsPlayed().back(), free ? kPlace : kRefused);
      EXPECT_EQ(bool(test::SamePoint(topLeft("plank"), cell(column, row))), free);
    }
  }
}

// A collide list shorter than its box leaves the missing cells empty for the detail, and
// what lay under them stays: here the obstacle at (12, 0) still refuses the beam.
TEST_F(RepairShip, AShortCollideListClearsNoObstacle) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kShipLevel, "(image=\"plank\"[^/]*collide=\")1 1", "$011"));
  ASSERT_TRUE(enter(kShipLevel));
  carry("plank", cell(11, 0));
  expectOnCell("plank", 11, 0);
  carry("beam", cell(12, 0));
  EXPECT_EQ(soundsPlayed().back(), kRefused);
  expectOnCell("beam", -1, -1);
}

// Boxes past the last column or row, and filled cells over the hull's obstacles, are refused.
TEST_F(RepairShip, RefusesBoxesPastTheGridAndCellsOnObstacles) {
  ASSERT_TRUE(enter(kShipLevel));
  const struct {
    const char* name;
    int column, row;
  } refused[] = {{"plank", 13, 3}, {"beam", 5, 4}, {"plank", 1, 1}, {"beam", 13, 1}};
  for (const auto& r : refused) {
    SCOPED_TRACE(testing::Message() << r.name << " at " << r.column << ", " << r.row);
    carry(r.name, cell(r.column, r.row));
    EXPECT_EQ(soundsPlayed().back(), kRefused);
    expectOnCell(r.name, -1, -1);
  }
  carry("beam", cell(12, 1));
  expectOnCell("beam", 12, 1);
}

// Two details may share a cell where one of them is empty, and an empty cell may lie on an
// obstacle; filled on filled is refused.
TEST_F(RepairShip, DetailsOverlapWhereEitherCellIsEmpty) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kShipLevel, "(image=\"plank\"[^/]*collide=\")1 1", "$011 0"));
  ASSERT_TRUE(enter(kShipLevel));
  carry("plank", cell(11, 0));  // its empty cell on the obstacle (12, 0)
  expectOnCell("plank", 11, 0);
  carry("plank", cell(5, 2));
  carry("beam", cell(6, 1));  // over the plank's empty cell
  expectOnCell("beam", 6, 1);
  carry("beam", cell(5, 1));  // over its filled one
  expectOnCell("beam", 6, 1);
  carry("plank", cell(5, 2));  // the plank again: its empty cell under the beam
  expectOnCell("plank", 5, 2);
}

// The held detail leaves the scene's drawing and follows the mouse at the grab offset once
// an update has read the mouse; the board draws it over everything else of the scene.
TEST_F(RepairShip, TheHeldDetailFollowsTheMouseAtItsGrabOffset) {
  ASSERT_TRUE(enter(kShipLevel));
  const Voro::Vector2 centre = detail("plank").object->GetPosition();
  harness.press(int(centre.x) + 10, int(centre.y) + 5);
  ASSERT_EQ(board()->HeldDetail(), &detail("plank"));
  harness.moveMouse(400, 300);
  EXPECT_FLOAT_EQ(detail("plank").object->GetPosition().x, centre.x) << "not before the update";
  harness.frame();
  EXPECT_FLOAT_EQ(detail("plank").object->GetPosition().x, 390);
  EXPECT_FLOAT_EQ(detail("plank").object->GetPosition().y, 295);
  const auto drawn = harness.graphics.imagesEndingIn("plank.png");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].centerX(), 390);
  EXPECT_GT(harness.graphics.indexOf("plank.png"), harness.graphics.indexOf("hull.png"));
}

// The scripted win: each detail taken, carried, put down; the last shows the hammer, which
// works, and the level passes on the second update past four and a half seconds.
TEST_F(RepairShip, AWinByMouseHammersAndPassesAfterTheLongerDelay) {
  ASSERT_TRUE(enter(kShipLevel));
  EXPECT_FALSE(board()->FindObject("hammer")->IsVisible());
  carry("plank", cell(4, 2));
  carry("beam", cell(7, 1));
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kTake, kPlace, kTake, kPlace, kHammering}));
  ASSERT_TRUE(board()->IsSolved());
  EXPECT_TRUE(board()->FindObject("hammer")->IsVisible());
  harness.press(int(cell(4, 2).x) + 10, int(cell(4, 2).y) + 10);
  EXPECT_EQ(board()->HeldDetail(), nullptr) << "presses are ignored once solved";
  harness.update(test::BoardHarness::updatesPast(4.5f));
  EXPECT_TRUE(harness.passedMiniGames.empty());
  harness.update();
  EXPECT_EQ(harness.passedMiniGames.size(), 1u);
  expectOnePassToTheNextLevel();
}

// A detail without its object or box is left out, with a word in the log; the others play.
TEST_F(RepairShip, DetailsWithoutObjectOrSizeAreLeftOut) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kShipLevel, "  </details>",
                                  "    <detail image=\"ghost\" size_x=\"1\" size_y=\"1\" collide=\"1\"/>\n"
                                  "    <detail size_x=\"1\" size_y=\"1\" collide=\"1\"/>\n"
                                  "    <detail image=\"hammer\" size_y=\"1\" collide=\"1\"/>\n"
                                  "    <detail image=\"hammer\" size_x=\"0\" size_y=\"1\"/>\n"
                                  "  </details>"));
  test::LogCapture log;
  ASSERT_TRUE(enter(kShipLevel));
  EXPECT_EQ(board()->Details().size(), 2u);
  EXPECT_TRUE(log.contains("\"ghost\" without its object or size"));
  carry("plank", cell(4, 2));
  carry("beam", cell(7, 1));
  EXPECT_TRUE(board()->IsSolved());
}

}  // namespace
