// The still on its generated level: eleven pipe pieces carried by mouse into the grid.
#include "game/minigames/CDistilleryBoard.h"

#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr const char* kDistilleryLevel = "data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml";
constexpr int kDistilleryCell = 64;

struct Spot {
  int column, row;
};
// tube_1 to tube_11 at their right cells, in an order in which each finds a join.
const Spot kRightCells[] = {{5, 2}, {3, 1}, {3, 0}, {8, 0}, {7, 1}, {6, 3},
                            {8, 5}, {10, 4}, {10, 3}, {9, 2}, {12, 1}};

std::string Tube(int n) { return "tube_" + std::to_string(n); }

class Distillery : public test::DemoBoardFixture {
 protected:
  Distillery() : DemoBoardFixture({"images/ep_6/distillery_mini_game/"}) {}
  CDistilleryBoard* board() { return dynamic_cast<CDistilleryBoard*>(harness.board()); }
  const DistilleryPiece& piece(const std::string& name) {
    for (const DistilleryPiece& p : board()->Pieces())
      if (p.object->GetName() == name) return p;
    throw std::runtime_error("no piece " + name);
  }
  // Taken by its first cell.
  void take(const std::string& name) {
    const Voro::Vector2 at = piece(name).object->GetTopLeft() + Voro::Vector2(kDistilleryCell / 2, kDistilleryCell / 2);
    harness.press(int(at.x), int(at.y));
  }
  // Taken, carried so that its top-left corner lies on the cell, put down. The piece lies
  // where the update put it: the press that puts it down is clear of the HUD buttons.
  void carry(const std::string& name, Spot to) {
    take(name);
    harness.moveMouse(to.column * kDistilleryCell + kDistilleryCell / 2, to.row * kDistilleryCell + kDistilleryCell / 2);
    harness.update();
    harness.press(500, 420);
  }
  void expectPlaced(const std::string& name, Spot at) {
    EXPECT_EQ(piece(name).column, at.column) << name;
    EXPECT_EQ(piece(name).row, at.row) << name;
    EXPECT_TRUE(test::SamePoint(piece(name).object->GetTopLeft(), Voro::Vector2(float(at.column * kDistilleryCell), float(at.row * kDistilleryCell))));
  }
  void expectHome(const std::string& name) {
    EXPECT_EQ(piece(name).column, -1) << name;
    EXPECT_TRUE(test::SamePoint(piece(name).object->GetPosition(), piece(name).home)) << name;
  }
};

// The scripted win: each piece by mouse to its right cell; the last solves the still.
TEST_F(Distillery, TheLayoutSolvesInOrderByMouse) {
  ASSERT_TRUE(enter(kDistilleryLevel));
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(Tube(n));
    EXPECT_FALSE(board()->IsSolved());
    carry(Tube(n), kRightCells[n - 1]);
    expectPlaced(Tube(n), kRightCells[n - 1]);
    const std::vector<std::string> sounds = soundsPlayed();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "sounds/ep_6/distillery_mini_game/take_pipe");
    EXPECT_EQ(sounds[1].substr(0, sounds[1].size() - 1), "sounds/ep_6/distillery_mini_game/place_pipe_");
  }
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// The still's 16 by 7 grid with its obstacles and open ends, and each piece's open ends by
// shape cell, as the board holds them before any piece is placed.
TEST_F(Distillery, TheStillsGridAndThePiecesOpenEndsAreTheStills) {
  ASSERT_TRUE(enter(kDistilleryLevel));
  const std::set<std::pair<int, int>> obstacles = {
      {5, 1}, {6, 1}, {6, 0}, {7, 0}, {7, 4}, {7, 5}, {7, 6}, {8, 6},  {4, 4}, {3, 3}, {10, 1}, {10, 2},
      {11, 1}, {13, 3}, {13, 4}, {13, 5}, {13, 6}, {0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}};
  const std::map<std::pair<int, int>, std::string> openEnds = {
      {{5, 1}, "up"},    {{7, 0}, "right"}, {{7, 4}, "left"}, {{8, 6}, "up"},
      {{11, 1}, "right"}, {{10, 2}, "left"}, {{13, 3}, "up"}, {{4, 4}, "right"}};
  for (int column = 0; column < 16; ++column) {
    for (int row = 0; row < 7; ++row) {
      SCOPED_TRACE(testing::Message() << column << ", " << row);
      const DistilleryCell& cell = board()->GridCell(column, row);
      EXPECT_EQ(cell.blocked, obstacles.count({column, row}) > 0);
      const auto end = openEnds.find({column, row});
      EXPECT_EQ(cell.openEnd, end == openEnds.end() ? "" : end->second);
    }
  }
  const std::map<std::string, std::map<size_t, std::string>> pieceEnds = {
      {"tube_1", {{0, "left"}, {2, "left"}}},  {"tube_2", {{0, "up"}, {3, "right"}}},
      {"tube_3", {{0, "down"}, {2, "down"}}},  {"tube_4", {{0, "left"}, {3, "left"}}},
      {"tube_5", {{1, "right"}, {2, "down"}}}, {"tube_6", {{1, "up"}, {2, "right"}}},
      {"tube_7", {{0, "down"}, {1, "right"}}}, {"tube_8", {{1, "up"}, {2, "left"}}},
      {"tube_9", {{0, "left"}, {1, "down"}}},  {"tube_10", {{0, "right"}, {1, "right"}}},
      {"tube_11", {{0, "left"}, {3, "down"}}}};
  for (const auto& [name, ends] : pieceEnds) {
    const DistilleryPiece& p = piece(name);
    ASSERT_GT(p.shape.size(), ends.rbegin()->first) << name;
    for (size_t i = 0; i < p.shape.size(); ++i) {
      const auto end = ends.find(i);
      EXPECT_EQ(p.shape[i].openEnd, end == ends.end() ? "" : end->second) << name << " cell " << i;
    }
  }
}

// Free cells are not enough: an open end must meet a matching one. Over an obstacle,
// partly outside the grid or over another piece's solid cell, a piece goes home, not back
// to where it was taken from; the drop sounds all the same.
TEST_F(Distillery, RefusedPiecesGoHome) {
  ASSERT_TRUE(enter(kDistilleryLevel));
  carry("tube_1", {1, 0});
  expectHome("tube_1");
  EXPECT_EQ(soundsPlayed().size(), 2u) << "a refused drop sounds too";
  const struct {
    const char* name;
    Spot at;
  } refused[] = {{"tube_1", {6, 0}}, {"tube_1", {5, 5}}, {"tube_3", {14, 0}}, {"tube_9", {5, 4}}};
  for (const auto& r : refused) {
    SCOPED_TRACE(testing::Message() << r.name << " at " << r.at.column << ", " << r.at.row);
    carry("tube_1", {5, 2});
    expectPlaced("tube_1", {5, 2});
    carry(r.name, r.at);
    expectHome(r.name);
  }
  carry("tube_4", {8, 0});
  expectPlaced("tube_4", {8, 0});
  carry("tube_9", {8, 0});  // would join the still but for tube_4's solid cell
  expectHome("tube_9");
}

// Solid across (6, 4) and (6, 5), or across (5, r) and (6, r), is refused even with a join.
TEST_F(Distillery, ThePipesOfTheStillBarTwoPairsOfCells) {
  ASSERT_TRUE(enter(kDistilleryLevel));
  carry("tube_10", {6, 4});  // its open end meets the still's at (7, 4)
  expectHome("tube_10");
  carry("tube_9", {5, 4});  // its open end meets the still's at (4, 4)
  expectHome("tube_9");
  carry("tube_1", {5, 2});  // solid in column 5 alone
  expectPlaced("tube_1", {5, 2});
}

// A piece taken up leaves the grid: it may go down on its own cells again, and a piece that
// joined only its open end no longer finds a join once it has gone.
TEST_F(Distillery, APieceTakenUpFreesItsCellsAndOpenEnds) {
  ASSERT_TRUE(enter(kDistilleryLevel));
  carry("tube_4", {8, 0});
  carry("tube_5", {7, 1});
  expectPlaced("tube_5", {7, 1});
  carry("tube_4", {8, 0});
  expectPlaced("tube_4", {8, 0});
  carry("tube_4", {0, 0});
  expectHome("tube_4");
  carry("tube_5", {7, 1});
  expectHome("tube_5");
}

// The skip puts a held piece back into the scene; every piece is drawn at its right cell,
// but the grid keeps no places for them.
TEST_F(Distillery, SkipWhileHoldingLaysThePiecesWithoutGridPlaces) {
  ASSERT_TRUE(enter(kDistilleryLevel));
  carry("tube_1", {5, 2});
  take("tube_2");
  harness.update(test::BoardHarness::updatesPast(1.0f));
  ASSERT_TRUE(board()->SkipButton()->visible);
  clickCentre(board()->SkipButton());
  ASSERT_TRUE(board()->IsSolved());
  EXPECT_EQ(board()->HeldPiece(), nullptr);
  EXPECT_FALSE(piece("tube_2").object->IsDrawSuppressed());
  for (int n = 1; n <= 11; ++n) {
    const Spot right = kRightCells[n - 1];
    EXPECT_TRUE(test::SamePoint(piece(Tube(n)).object->GetTopLeft(),
                          Voro::Vector2(float(right.column * kDistilleryCell), float(right.row * kDistilleryCell))))
        << n;
  }
  EXPECT_EQ(piece("tube_1").column, 5) << "a place it had stays recorded";
  EXPECT_EQ(piece("tube_2").column, -1);
  harness.frame();
  EXPECT_EQ(harness.graphics.imagesEndingIn("tube_2.png").size(), 1u);
}

// A piece without an object is left out, logged; a `collisions` shorter than its box gives
// a piece with no cells, whose open ends go nowhere, and which never finds a join.
TEST_F(Distillery, BadPiecesAreLeftOutOrGetNoCells) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kDistilleryLevel, "(name=\"tube_4\"[^/]*collisions=\")1 0 0 1", "$011"));
  ASSERT_NO_FATAL_FAILURE(rewrite(kDistilleryLevel, "  </details>",
                                  "    <detail name=\"ghost\" size_x=\"1\" size_y=\"1\" collisions=\"1\"/>\n"
                                  "  </details>"));
  test::LogCapture log;
  ASSERT_TRUE(enter(kDistilleryLevel));
  EXPECT_EQ(board()->Pieces().size(), 11u);
  EXPECT_TRUE(log.contains("\"ghost\" without its object or size"));
  EXPECT_TRUE(piece("tube_4").shape.empty());
  carry("tube_4", {8, 0});
  expectHome("tube_4");
}

}  // namespace
