// The triangle of stones on its generated level, played by mouse. The board spells its
// folders in mixed case; the data set writes them lower-case.
#include "game/minigames/CTrianglesMinigameBoard.h"

#include "framework/graphics/VoroImage.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

constexpr const char* kTrianglesLevel = "data/levels/ep_6/trianglesMinigame/triangles_minigame.xml";
constexpr const char* kTrianglesScene = "data/levels/ep_6/trianglesminigame/triangles_minigame_background.xml";
// The stones by vertex once solved, as the skip lays them out.
const std::vector<std::string> kAnswer = {"circle_1", "circle_3", "circle_6", "circle_2", "circle_5",
                                          "circle_8", "circle_7", "circle_4", "circle_9", "circle_10"};
const std::vector<int> kWinningClicks = {3, 3, 6, 6, 4, 4};
// A stone crosses its 150 pixels at 7.5 a step in 20 updates.
constexpr int kGlide = 21;

class Triangles : public test::DemoBoardFixture {
 protected:
  // The pictures also under the board's spelling, which the file layer finds.
  Triangles() : DemoBoardFixture({"images/ep_6/trianglesminigame/", "images/ep_6/trianglesMinigame/"}) {}
  CTrianglesMinigameBoard* board() { return dynamic_cast<CTrianglesMinigameBoard*>(harness.board()); }
  Voro::Vector2 centreOf(int triangle) { return board()->Triangle(triangle).object->GetPosition(); }
  void clickTriangle(int triangle) {
    const Voro::Vector2 at = centreOf(triangle);
    harness.click(int(at.x), int(at.y));
  }
  std::vector<std::string> stones() {
    std::vector<std::string> names;
    for (int vertex = 1; vertex <= CTrianglesMinigameBoard::kVertexCount; ++vertex) {
      const CDrawableObject* stone = board()->Slot(vertex).stone;
      names.push_back(stone ? stone->GetName() : "");
    }
    return names;
  }
  bool anyStoneMoving() {
    for (int vertex = 1; vertex <= CTrianglesMinigameBoard::kVertexCount; ++vertex)
      if (board()->Slot(vertex).stone && board()->Slot(vertex).stone->IsMoving()) return true;
    return false;
  }
};

// The level and the glows are found under their mixed-case names; the stones start on
// their own vertices.
TEST_F(Triangles, EntersByTheBoardsSpellingWithEveryStoneOnItsVertex) {
  ASSERT_TRUE(enter(kTrianglesLevel));
  for (int vertex = 1; vertex <= 10; ++vertex) {
    const TriangleSlot& slot = board()->Slot(vertex);
    ASSERT_NE(slot.stone, nullptr) << vertex;
    EXPECT_EQ(slot.stone->GetName(), "circle_" + std::to_string(vertex));
    ASSERT_NE(slot.highlight, nullptr) << vertex;
    EXPECT_EQ(slot.highlight->GetWidth(), 72) << "the glow of the data set";
  }
}

// The scripted win: six clicks, each once every stone has stopped. The sixth solves on the
// next update, while its stones still glide; the layout is the skip's.
TEST_F(Triangles, SixClicksByMouseSolveAsTheSkipWould) {
  ASSERT_TRUE(enter(kTrianglesLevel));
  for (size_t i = 0; i < kWinningClicks.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(anyStoneMoving());
    EXPECT_FALSE(board()->IsSolved());
    clickTriangle(kWinningClicks[i]);
    EXPECT_EQ(soundsPlayed().size(), 1u);
    ASSERT_TRUE(anyStoneMoving());
    if (i + 1 < kWinningClicks.size()) harness.update(kGlide);
  }
  EXPECT_EQ(stones(), kAnswer);
  harness.update();
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_TRUE(anyStoneMoving()) << "solved while the last stones glide";
  expectOnePassToTheNextLevel();
}

// Each triangle clicked once from the start: its corners a, b, c pass their stones on
// a to b, b to c, c to a, gliding at 7.5 an update; its arrow shows over it; and only the
// edge vertices holding one of their two stones glow.
TEST_F(Triangles, EachTriangleTurnsItsCornersAndTheAllowedStonesGlow) {
  const struct {
    int a, b, c;
    const char* arrow;
  } turns[] = {{1, 3, 2, "arrow1"}, {4, 2, 5, "arrow1"}, {2, 3, 5, "arrow2"}, {3, 6, 5, "arrow1"}, {4, 8, 7, "arrow1"},
               {4, 5, 8, "arrow2"}, {5, 9, 8, "arrow1"}, {5, 6, 9, "arrow2"}, {6, 10, 9, "arrow1"}};
  const std::map<int, std::set<std::string>> allowed = {
      {2, {"circle_6", "circle_3"}}, {3, {"circle_6", "circle_8"}}, {4, {"circle_2", "circle_3"}},
      {6, {"circle_9", "circle_8"}}, {8, {"circle_4", "circle_2"}}, {9, {"circle_4", "circle_9"}}};
  constexpr float kGlideSpeed = 7.5f;
  for (int t = 1; t <= 9; ++t) {
    SCOPED_TRACE(t);
    ASSERT_TRUE(enter(kTrianglesLevel));
    const auto& turn = turns[t - 1];
    const Voro::Vector2 over = centreOf(t);
    harness.moveMouse(int(over.x), int(over.y));
    harness.update(40);
    harness.frame();
    const auto arrows = harness.graphics.imagesEndingIn(std::string("/") + turn.arrow + ".png");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_FLOAT_EQ(arrows[0].centerX(), over.x);
    EXPECT_FLOAT_EQ(arrows[0].centerY(), over.y);
    std::vector<std::string> expected = stones();
    expected[turn.b - 1] = "circle_" + std::to_string(turn.a);
    expected[turn.c - 1] = "circle_" + std::to_string(turn.b);
    expected[turn.a - 1] = "circle_" + std::to_string(turn.c);
    float longest = 0;
    for (int v : {turn.a, turn.b, turn.c})
      longest = std::max(longest, (board()->Slot(v).position - board()->Slot(v).stone->GetPosition()).Length());
    clickTriangle(t);
    EXPECT_EQ(stones(), expected);
    float glide = 0;
    for (int v : {turn.a, turn.b, turn.c})
      glide = std::max(glide, (board()->Slot(v).position - board()->Slot(v).stone->GetPosition()).Length());
    EXPECT_EQ(longest, 0);
    const int updates = int(std::ceil(glide / kGlideSpeed));
    harness.update(updates - 1);
    EXPECT_TRUE(anyStoneMoving());
    harness.update(1);
    EXPECT_FALSE(anyStoneMoving());
    harness.update(40);
    for (int vertex = 1; vertex <= 10; ++vertex) {
      const auto counted = allowed.find(vertex);
      const bool glows = counted != allowed.end() && counted->second.count(expected[vertex - 1]) > 0;
      EXPECT_EQ(board()->Slot(vertex).alpha, glows ? 1.0f : 0.0f) << vertex;
    }
  }
}

// A click while any stone glides turns nothing and sounds nothing.
TEST_F(Triangles, AClickWhileAStoneGlidesDoesNothing) {
  ASSERT_TRUE(enter(kTrianglesLevel));
  clickTriangle(3);
  const std::vector<std::string> turned = stones();
  EXPECT_EQ(turned[1], "circle_5");
  EXPECT_EQ(turned[2], "circle_2");
  EXPECT_EQ(turned[4], "circle_3");
  soundsPlayed();
  harness.update(kGlide - 3);
  clickTriangle(1);
  EXPECT_EQ(stones(), turned);
  EXPECT_TRUE(soundsPlayed().empty());
  harness.update(3);
  clickTriangle(1);
  EXPECT_NE(stones(), turned);
}

// Once solved, the six allowed stones glow in full and are drawn over their stones; the
// corners and the middle never glow. A glow holds still while its stone glides.
TEST_F(Triangles, OnlyTheSixEdgeVerticesGlow) {
  ASSERT_TRUE(enter(kTrianglesLevel));
  for (int triangle : kWinningClicks) {
    clickTriangle(triangle);
    harness.update(kGlide);
  }
  harness.update(40);
  for (int vertex = 1; vertex <= 10; ++vertex) {
    const bool counted = vertex != 1 && vertex != 5 && vertex != 7 && vertex != 10;
    EXPECT_EQ(board()->Slot(vertex).alpha, counted ? 1.0f : 0.0f) << vertex;
  }
  harness.frame();
  const auto glow = harness.graphics.imagesEndingIn("circle_3_active.png");
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_EQ(glow[0].color.alpha, 255);
  EXPECT_FLOAT_EQ(glow[0].centerX(), board()->Slot(2).position.x);
  EXPECT_FLOAT_EQ(glow[0].centerY(), board()->Slot(2).position.y);
  EXPECT_TRUE(harness.graphics.imagesEndingIn("circle_1_active.png").empty());
}

// The hand and the arrow show over a triangle only while the puzzle is unsolved.
TEST_F(Triangles, TheHandAndArrowShowOverATriangleOnlyWhileUnsolved) {
  ASSERT_TRUE(enter(kTrianglesLevel));
  const Voro::Vector2 over = centreOf(2);
  harness.moveMouse(int(over.x), int(over.y));
  harness.update(40);
  EXPECT_EQ(harness.app.GetCursor(), CTrianglesMinigameBoard::kHandCursor);
  EXPECT_EQ(board()->Triangle(2).hoverAlpha, 1.0f);
  EXPECT_EQ(board()->Triangle(1).hoverAlpha, 0.0f);
  harness.frame();
  const auto arrow = harness.graphics.imagesEndingIn("arrow1.png");
  ASSERT_EQ(arrow.size(), 1u);
  EXPECT_FLOAT_EQ(arrow[0].centerX(), over.x);
  harness.moveMouse(1000, 400);
  harness.update(2);
  EXPECT_NE(harness.app.GetCursor(), CTrianglesMinigameBoard::kHandCursor);
  harness.update(test::BoardHarness::updatesPast(1.0f));
  clickCentre(board()->SkipButton());
  ASSERT_TRUE(board()->IsSolved());
  EXPECT_EQ(stones(), kAnswer);
  harness.moveMouse(int(over.x), int(over.y));
  harness.update(40);
  EXPECT_NE(harness.app.GetCursor(), CTrianglesMinigameBoard::kHandCursor);
  EXPECT_EQ(board()->Triangle(2).hoverAlpha, 0.0f);
}

// Without stone 5 its slot stays empty: the other vertices keep their slots, a triangle on
// vertex 5 turns nothing, and the skip lays nothing out but solves.
TEST_F(Triangles, AMissingStoneLeavesItsSlotEmpty) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kTrianglesScene, "  <Object image=\"[^\"]*circle_5\\.png\"[^\n]*\n", ""));
  ASSERT_TRUE(enter(kTrianglesLevel));
  std::vector<std::string> start = kAnswer;
  for (int vertex = 1; vertex <= 10; ++vertex) start[vertex - 1] = "circle_" + std::to_string(vertex);
  start[4] = "";
  EXPECT_EQ(stones(), start);
  clickTriangle(3);  // corners 2, 3, 5
  EXPECT_EQ(stones(), start);
  EXPECT_TRUE(soundsPlayed().empty());
  clickTriangle(1);  // corners 1, 3, 2
  EXPECT_EQ(board()->Slot(3).stone->GetName(), "circle_1");
  harness.update(test::BoardHarness::updatesPast(1.0f));
  const std::vector<std::string> before = stones();
  clickCentre(board()->SkipButton());
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_EQ(stones(), before);
}

}  // namespace
