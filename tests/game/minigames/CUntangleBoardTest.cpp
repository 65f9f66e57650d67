// The line puzzle on its generated level: two figures over four points, each with one
// crossing, freed by dragging the lower left point past the lower right one.
#include "game/minigames/CUntangleBoard.h"

#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr const char* kUntangleLevel = "data/levels/ep_5/untangle_minigame/untangle_minigame.xml";
constexpr const char* kUntangleScene = "data/levels/ep_5/untangle_minigame/untangle_minigame_background.xml";
constexpr const char* kGrabSound = "sounds/game_sounds/game_click";
// The lower left point's home and where it no longer crosses anything.
constexpr int kHomeX = 300, kHomeY = 400;
constexpr int kFreeX = 600, kFreeY = 400;
// A glow changes fully in a third of a second.
constexpr int kGlowSettled = 40;

struct CrossCase {
  const char* what;
  float x1, y1, x2, y2, x3, y3, x4, y4;
  bool cross;
};

TEST(UntangleSegmentsCross, OnlyAProperCrossingCounts) {
  const CrossCase cases[] = {
      {"proper cross", 0, 0, 10, 10, 0, 10, 10, 0, true},
      {"shared end", 0, 0, 10, 10, 10, 10, 20, 0, false},
      {"shared end, collinear", 0, 0, 10, 0, 10, 0, 20, 0, false},
      {"T-junction", 0, 0, 10, 0, 5, 0, 5, 10, false},
      {"T-junction, stem first", 5, 10, 5, 0, 0, 0, 10, 0, false},
      {"collinear overlap", 0, 0, 10, 0, 5, 0, 15, 0, false},
      {"parallel", 0, 0, 10, 0, 0, 5, 10, 5, false},
      {"apart", 0, 0, 10, 10, 20, 0, 30, -10, false},
      {"would cross if longer", 0, 0, 4, 4, 0, 10, 10, 0, false},
  };
  for (const CrossCase& c : cases) {
    EXPECT_EQ(CUntangleBoard::SegmentsCross(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.cross)
        << c.what;
    EXPECT_EQ(CUntangleBoard::SegmentsCross(c.x3, c.y3, c.x4, c.y4, c.x1, c.y1, c.x2, c.y2), c.cross)
        << c.what << ", swapped";
  }
}

class Untangle : public test::DemoBoardFixture {
 protected:
  Untangle() : DemoBoardFixture({"images/ep_5/untangle_minigame/"}) { EXPECT_TRUE(enter(kUntangleLevel)); }
  CUntangleBoard* board() { return dynamic_cast<CUntangleBoard*>(harness.board()); }
  CDrawableObject* point(int index) { return board()->FindObject("point_" + std::to_string(index)); }
  std::vector<bool> crossings() {
    std::vector<bool> flags;
    for (const UntangleSegment& segment : board()->Segments()) flags.push_back(segment.crossing);
    return flags;
  }
  // The lower left point carried to the spot, the update moving it there; not let go.
  void carryLowerLeft(int x, int y) {
    harness.press(kHomeX, kHomeY);
    harness.drag(x, y);
    harness.update(1);
    harness.drag(x, y);
  }
  // The glow pictures drawn with some opacity, by name.
  size_t glowsDrawn(const std::string& picture) {
    harness.frame();
    size_t count = 0;
    for (const test::DrawnItem& item : harness.graphics.imagesEndingIn(picture))
      if (item.color.alpha > 0) ++count;
    return count;
  }
};

// Of the square's lines only its two diagonals cross: they glow red, the sides green.
TEST_F(Untangle, TheDiagonalsGlowRedAndTheSidesGreen) {
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(crossings(), (std::vector<bool>{false, true, false, true}));
  harness.update(kGlowSettled);
  for (const UntangleSegment& segment : board()->Segments()) {
    EXPECT_EQ(segment.red, segment.crossing ? 1.0f : 0.0f);
    EXPECT_EQ(segment.green, segment.crossing ? 0.0f : 1.0f);
  }
  EXPECT_EQ(glowsDrawn("line_red.png"), 2u);
  EXPECT_EQ(glowsDrawn("line_green.png"), 2u);
  EXPECT_EQ(glowsDrawn("line_black.png"), 4u);
}

// The top side, from point 1 to point 2, spans their centres: stretched and unturned.
TEST_F(Untangle, ALineSpansTheCentresOfItsPoints) {
  ASSERT_NE(board(), nullptr);
  harness.frame();
  const auto lines = harness.graphics.imagesEndingIn("line_black.png");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NEAR(lines[0].left(), 300, 0.5);
  EXPECT_NEAR(lines[0].right(), 500, 0.5);
  EXPECT_NEAR(lines[0].top(), 196, 0.5);
  EXPECT_NEAR(lines[0].bottom(), 204, 0.5);
  // The diagonal from (500, 200) to (300, 400).
  EXPECT_NEAR(lines[1].centerX(), 400, 0.5);
  EXPECT_NEAR(lines[1].centerY(), 300, 0.5);
  for (const test::DrawnItem& line : lines)
    for (const auto& corner : line.corners) EXPECT_TRUE(std::isfinite(corner[0]) && std::isfinite(corner[1]));
}

// Free while still held is not enough; let go, the figure clears.
TEST_F(Untangle, AFigureClearsOnlyOnRelease) {
  ASSERT_NE(board(), nullptr);
  carryLowerLeft(kFreeX, kFreeY);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kGrabSound});
  EXPECT_EQ(point(3)->GetPosition().x, kFreeX);
  EXPECT_EQ(crossings(), (std::vector<bool>(4, false)));
  harness.update(50);
  EXPECT_FALSE(board()->IsCleared());
  EXPECT_EQ(board()->FigureAlpha(), 1.0f);
  harness.release(kFreeX, kFreeY);
  EXPECT_TRUE(board()->IsCleared());
  EXPECT_EQ(board()->DraggedPoint(), nullptr);
  // Cleared, the figure takes no more presses.
  harness.press(kFreeX, kFreeY);
  EXPECT_EQ(board()->DraggedPoint(), nullptr);
}

// Let go with a crossing left, the figure stays and its crossing lines stay red.
TEST_F(Untangle, LettingGoWithACrossingKeepsTheFigureRed) {
  ASSERT_NE(board(), nullptr);
  carryLowerLeft(kHomeX + 20, kHomeY + 10);
  harness.release(kHomeX + 20, kHomeY + 10);
  EXPECT_FALSE(board()->IsCleared());
  EXPECT_EQ(crossings(), (std::vector<bool>{false, true, false, true}));
  harness.update(kGlowSettled);
  EXPECT_EQ(glowsDrawn("line_red.png"), 2u);
  EXPECT_EQ(board()->Segments()[1].red, 1.0f);
}

// A new figure's lines start both red and green and move 0.03 an update toward their state;
// a cleared figure fades out in a second. Lines lie over layer 1 and under layer 2.
TEST_F(Untangle, GlowsFadesAndTheLinesLayerKeepTheirNumbers) {
  ASSERT_NE(board(), nullptr);
  const struct {
    float glowStep = 3 * 0.01f;
    int fadeOutUpdates = 100;
  } untangle;
  carryLowerLeft(kFreeX, kFreeY);
  harness.release(kFreeX, kFreeY);
  int fading = 0;
  while (board()->FiguresLeft() == 1 && fading < 200) {
    harness.update(1);
    ++fading;
  }
  EXPECT_NEAR(fading, untangle.fadeOutUpdates, 1);
  const std::vector<bool> second = {false, false, true, true};
  ASSERT_EQ(crossings(), second);
  harness.update(9);
  for (size_t i = 0; i < second.size(); ++i) {
    const UntangleSegment& segment = board()->Segments()[i];
    const float moved = 1 - 10 * untangle.glowStep;
    EXPECT_NEAR(segment.red, second[i] ? 1 : moved, 1e-4) << i;
    EXPECT_NEAR(segment.green, second[i] ? moved : 1, 1e-4) << i;
  }
}

TEST_F(Untangle, TheLinesLieBetweenLayersOneAndTwo) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kUntangleScene, "(background.jpg\" pos=\"0 0\" render_queue=\")-255", "$011"));
  ASSERT_NO_FATAL_FAILURE(rewrite(kUntangleScene, "(point_1.png\" pos=\"[0-9 ]+\" render_queue=\")3", "$012"));
  ASSERT_TRUE(enter(kUntangleLevel));
  harness.frame();
  const auto drawn = harness.graphics.images();
  auto first = [&](const std::string& ending) {
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i].image.size() >= ending.size() &&
          drawn[i].image.compare(drawn[i].image.size() - ending.size(), ending.size(), ending) == 0)
        return i;
    return drawn.size();
  };
  const size_t background = first("background.jpg"), line = first("line_black.png"), point = first("point_1.png");
  ASSERT_LT(point, drawn.size());
  EXPECT_LT(background, line);
  EXPECT_LT(line, point);
}

// Both figures by mouse: each fades out over a second, the second starts from the points'
// homes, and after the last the board is solved and passes.
TEST_F(Untangle, TwoFiguresByMouseThenSolvedAndPassed) {
  ASSERT_NE(board(), nullptr);
  carryLowerLeft(kFreeX, kFreeY);
  harness.release(kFreeX, kFreeY);
  harness.update(95);
  EXPECT_EQ(board()->FiguresLeft(), 1u);
  EXPECT_GT(board()->FigureAlpha(), 0.0f);
  harness.update(10);
  EXPECT_EQ(board()->FiguresLeft(), 0u);
  EXPECT_FALSE(board()->IsCleared());
  EXPECT_EQ(point(3)->GetPosition().x, kHomeX);
  EXPECT_EQ(point(3)->GetPosition().y, kHomeY);
  EXPECT_EQ(crossings(), (std::vector<bool>{false, false, true, true}));
  harness.update(100);
  EXPECT_EQ(board()->FigureAlpha(), 1.0f);
  carryLowerLeft(kFreeX, kFreeY);
  harness.release(kFreeX, kFreeY);
  harness.update(95);
  EXPECT_FALSE(board()->IsSolved());
  harness.update(10);
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_TRUE(board()->Segments().empty());
  expectOnePassToTheNextLevel();
}

}  // namespace
