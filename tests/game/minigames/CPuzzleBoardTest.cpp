// The fragment puzzle on its generated level, played by mouse.
#include "game/minigames/CPuzzleBoard.h"

#include "framework/graphics/PathUtils.h"
#include "game/minigames/BoardGeometry.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPuzzleLevel = "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml";
constexpr const char* kPuzzleClick = "sounds/game_sounds/game_click";
// A quarter turn at the scene's turning speed, with room to spare.
constexpr int kQuarterTurn = 40;

class Puzzle : public test::DemoBoardFixture {
 protected:
  Puzzle() : DemoBoardFixture({"images/ep_1/athena_roll_puzzle/"}) {}
  CPuzzleBoard* board() { return dynamic_cast<CPuzzleBoard*>(harness.board()); }
  PuzzleFragmentSet& set() { return board()->Fragments(); }
  PuzzleFragment* fragment(const std::string& name) {
    for (const auto& f : set().Fragments())
      if (f->Object()->GetName() == name) return f.get();
    ADD_FAILURE() << name;
    return nullptr;
  }
  Voro::Vector2 centre(PuzzleFragment* f) { return f->Object()->GetPosition(); }
  void turnUpright(PuzzleFragment* f) {
    for (int turns = 0; turns < 4 && WrapAngle(f->Object()->GetAngle()) != 0; ++turns) {
      const Voro::Vector2 c = centre(f);
      harness.click(int(c.x), int(c.y));
      harness.update(kQuarterTurn);
    }
    ASSERT_EQ(WrapAngle(f->Object()->GetAngle()), 0);
  }
  // Grabbed beside its middle, dragged by the way to its place, released.
  void dragToPlace(PuzzleFragment* f, int missBy = 0) {
    const Voro::Vector2 c = centre(f), topLeft = f->Object()->GetTopLeft();
    const int x = int(c.x) + 40, y = int(c.y);
    harness.press(x, y);
    harness.drag(x + int(f->Target().x - topLeft.x) + missBy, y + int(f->Target().y - topLeft.y));
    harness.release(x + int(f->Target().x - topLeft.x) + missBy, y + int(f->Target().y - topLeft.y));
  }
};

// A piece locks only upright and strictly closer to its place than the deviation.
TEST_F(Puzzle, TheSnapTable) {
  ASSERT_TRUE(enter(kPuzzleLevel));
  CDrawableObject* object = fragment("fragment_01")->Object();
  const struct {
    float angle, offset;
    bool locks;
  } cases[] = {{0, 5.99f, true}, {0, 6, false}, {360, 0, true}, {0.5f, 0, true},
               {90, 0, false},   {180, 0, false}, {270, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees, " << c.offset << " px off");
    PuzzleFragment probe(object, 300, 300);
    probe.SetTolerance(CPuzzleBoard::kDefaultDeviation);
    object->SetAngle(c.angle);
    probe.SetTopLeft(300 + c.offset, 300);
    probe.TrySnap();
    EXPECT_EQ(probe.IsPlaced(), c.locks);
    if (c.locks) {
      EXPECT_TRUE(test::SamePoint(object->GetTopLeft(), Voro::Vector2(300, 300)));
    }
  }
}

// The anchor starts locked; 25 pixels from a piece's middle a click turns it (not again
// while it turns), 26 pixels away it takes it.
TEST_F(Puzzle, ClicksTurnWithinTwentyFivePixelsAndTakeBeyond) {
  ASSERT_TRUE(enter(kPuzzleLevel));
  EXPECT_TRUE(fragment("fragment_05")->IsPlaced());
  EXPECT_EQ(fragment("fragment_05")->Object()->GetAngle(), 0);
  PuzzleFragment* piece = fragment("fragment_01");
  const Voro::Vector2 c = centre(piece);
  const float before = WrapAngle(piece->Object()->GetAngle());
  harness.click(int(c.x) + 25, int(c.y));
  EXPECT_TRUE(piece->Object()->IsRotating());
  harness.click(int(c.x), int(c.y));
  harness.update(kQuarterTurn);
  EXPECT_EQ(WrapAngle(piece->Object()->GetAngle()), WrapAngle(before - 90)) << "one quarter turn";
  EXPECT_EQ(set().Carried(), nullptr);
  EXPECT_TRUE(soundsPlayed().empty());
  harness.click(int(c.x) + 26, int(c.y));
  EXPECT_EQ(set().Carried(), piece);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kPuzzleClick});
}

// A plain click leaves the piece on the pointer until the next click, anywhere; a drag
// drops at the release. A dropped piece lies on top.
TEST_F(Puzzle, APlainClickCarriesToTheNextClickAndADragDropsAtTheRelease) {
  ASSERT_TRUE(enter(kPuzzleLevel));
  PuzzleFragment* first = fragment("fragment_01");
  PuzzleFragment* second = fragment("fragment_03");
  Voro::Vector2 c = centre(first);
  harness.click(int(c.x) + 40, int(c.y));
  EXPECT_EQ(set().Carried(), first);
  harness.moveMouse(int(c.x) + 90, int(c.y) - 30);
  EXPECT_TRUE(test::SamePoint(centre(first), Voro::Vector2(c.x + 50, c.y - 30)));
  harness.click(20, 300);  // the empty table
  EXPECT_EQ(set().Carried(), nullptr);
  EXPECT_EQ(set().Fragments().back().get(), first);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kPuzzleClick, kPuzzleClick}));

  c = centre(second);
  harness.press(int(c.x) + 40, int(c.y));
  harness.drag(int(c.x) - 60, int(c.y) + 50);
  harness.release(int(c.x) - 60, int(c.y) + 50);
  EXPECT_EQ(set().Carried(), nullptr);
  EXPECT_TRUE(test::SamePoint(centre(second), Voro::Vector2(c.x - 100, c.y + 50)));
  EXPECT_EQ(set().Fragments().back().get(), second);
}

// The skip drops the carried piece and lays every piece on its place.
TEST_F(Puzzle, TheSkipWhileCarryingLaysEveryPieceOut) {
  ASSERT_TRUE(enter(kPuzzleLevel));
  const Voro::Vector2 c = centre(fragment("fragment_03"));
  harness.click(int(c.x) + 40, int(c.y));
  ASSERT_NE(set().Carried(), nullptr);
  harness.update(test::BoardHarness::updatesPast(1.0f));
  ASSERT_TRUE(board()->SkipButton()->visible);
  clickCentre(board()->SkipButton());
  EXPECT_EQ(set().Carried(), nullptr);
  for (const auto& f : set().Fragments()) {
    EXPECT_TRUE(f->IsPlaced()) << f->Object()->GetName();
    EXPECT_TRUE(test::SamePoint(f->Object()->GetTopLeft(), f->Target()));
  }
  EXPECT_TRUE(board()->IsSolved());
}

// The generated roll: six pieces cut three across and two down from one picture, each
// place 120 x 90 on the outline from (332, 300); "fragment_05" starts upright on its place
// and the others lie off the roll. Each other piece is turned upright by clicks within 25
// pixels of its middle, a quarter back each, then grabbed 40 pixels off its middle and
// dragged to 5 pixels from its place, where it locks (the deviation is 6). The closing
// text 500 opens 1.5 s after the last and holds the pass until it is closed.
TEST_F(Puzzle, TheWholeRollWonByMouse) {
  ASSERT_TRUE(enter(kPuzzleLevel));
  const struct {
    const char* name;
    float x, y;
  } places[] = {{"fragment_01", 332, 300}, {"fragment_02", 452, 300}, {"fragment_03", 572, 300},
                {"fragment_04", 332, 390}, {"fragment_05", 452, 390}, {"fragment_06", 572, 390}};
  ASSERT_EQ(set().Fragments().size(), 6u);
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    PuzzleFragment* piece = fragment(p.name);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(test::SamePoint(piece->Target(), Voro::Vector2(p.x, p.y)));
    if (std::string(p.name) == "fragment_05") {
      EXPECT_TRUE(piece->IsPlaced());
      EXPECT_EQ(piece->Object()->GetAngle(), 0);
      continue;
    }
    EXPECT_FALSE(piece->IsPlaced());
    // Clear of the outline (332 - 10 to 692 + 10 across, 300 - 10 to 480 + 10 down) however
    // it is turned.
    const Voro::Vector2 c = centre(piece);
    EXPECT_TRUE(c.x + 60 <= 322 || c.x - 60 >= 702 || c.y + 60 <= 290 || c.y - 60 >= 490) << c.x << " " << c.y;
  }
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    PuzzleFragment* piece = fragment(p.name);
    if (piece->IsPlaced()) continue;
    for (int turns = 0; WrapAngle(piece->Object()->GetAngle()) != 0; ++turns) {
      ASSERT_LT(turns, 3) << "a quarter back a click comes upright within three";
      const Voro::Vector2 c = centre(piece);
      const float before = WrapAngle(piece->Object()->GetAngle());
      harness.click(int(c.x) + 15, int(c.y) + 20);
      harness.update(kQuarterTurn);
      EXPECT_EQ(WrapAngle(piece->Object()->GetAngle()), WrapAngle(before - 90));
    }
    dragToPlace(piece, 5);
    EXPECT_TRUE(piece->IsPlaced());
    EXPECT_TRUE(test::SamePoint(piece->Object()->GetTopLeft(), Voro::Vector2(p.x, p.y)));
  }
  ASSERT_TRUE(board()->IsSolved());
  harness.update(test::BoardHarness::updatesPast(1.5f));
  ASSERT_TRUE(helpOpen());
  EXPECT_EQ(helpTexts.back(), 500);
  harness.update(200);
  EXPECT_TRUE(harness.passedMiniGames.empty());
  harness.closeHelp();
  expectOnePassToTheNextLevel();
}

// A level without a layout has no pieces: solved at once, its clicks harmless.
TEST_F(Puzzle, WithoutALayoutTheBoardIsSolvedAtOnce) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kPuzzleLevel, " puzzles=\"[^\"]*\"", ""));
  ASSERT_TRUE(enter(kPuzzleLevel));
  EXPECT_TRUE(set().Fragments().empty());
  EXPECT_TRUE(board()->IsSolved());
  harness.press(400, 340);
  harness.drag(450, 360);
  harness.release(450, 360);
  harness.update(test::BoardHarness::updatesPast(1.5f));
  EXPECT_EQ(helpTexts.back(), 500);
}

// A deviation of 0 locks no dropped piece, but the skip still lays every piece out.
TEST_F(Puzzle, ADeviationOfZeroLocksNoDropButTheSkipSolves) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kPuzzleLevel, " puzzles=", " deviation=\"0\" puzzles="));
  ASSERT_TRUE(enter(kPuzzleLevel));
  PuzzleFragment* piece = fragment("fragment_01");
  ASSERT_NO_FATAL_FAILURE(turnUpright(piece));
  dragToPlace(piece);
  EXPECT_TRUE(test::SamePoint(piece->Object()->GetTopLeft(), piece->Target()));
  EXPECT_FALSE(piece->IsPlaced());
  harness.update(test::BoardHarness::updatesPast(1.0f));
  clickCentre(board()->SkipButton());
  EXPECT_TRUE(board()->IsSolved());
  for (const auto& f : set().Fragments()) EXPECT_TRUE(f->IsPlaced()) << f->Object()->GetName();
}

// As the pieces stand on screen: loose ones grey (150) and drawn by the set, the one on its
// place white and drawn by the scene at its place; the turning arrows centred over a
// hovered piece, 0.03 stronger an update; the carried piece drawn once more over the rest.
// Dropped 6 pixels from its place a piece stays loose; 5 pixels off it locks.
TEST_F(Puzzle, ThePiecesOnScreenAndTheDefaultDeviation) {
  ASSERT_TRUE(enter(kPuzzleLevel));
  PuzzleFragment* piece = fragment("fragment_01");
  const Voro::Vector2 c = centre(piece);
  harness.moveMouse(int(c.x) + 40, int(c.y));
  harness.update(9);
  harness.frame();  // the tenth update over the piece
  const struct {
    const char* image;
    int grey;
  } pieces[] = {{"fragment_01.png", 150}, {"fragment_02.png", 150}, {"fragment_03.png", 150},
                {"fragment_04.png", 150}, {"fragment_05.png", 255}, {"fragment_06.png", 150}};
  for (const auto& p : pieces) {
    const std::vector<test::DrawnItem> drawn = harness.graphics.imagesEndingIn(p.image);
    ASSERT_EQ(drawn.size(), 1u) << p.image;
    EXPECT_EQ(drawn[0].color.red, p.grey) << p.image;
    EXPECT_EQ(drawn[0].color.blue, p.grey) << p.image;
  }
  // The outline's bottom middle place: 332 + 120, 300 + 90.
  EXPECT_EQ(harness.graphics.imagesEndingIn("fragment_05.png")[0].left(), 452);
  EXPECT_EQ(harness.graphics.imagesEndingIn("fragment_05.png")[0].top(), 390);
  const std::vector<test::DrawnItem> arrows = harness.graphics.imagesEndingIn("arrows.png");
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0].color.alpha, int(0.3f * 255));
  // The generated arrows are 64 pixels square.
  EXPECT_EQ(arrows[0].left(), int(c.x) - 32);
  EXPECT_EQ(arrows[0].top(), int(c.y) - 32);

  harness.click(int(c.x) + 40, int(c.y));
  ASSERT_EQ(set().Carried(), piece);
  harness.frame();
  std::vector<std::string> order;
  for (const test::DrawnItem& item : harness.graphics.imagesEndingIn(".png"))
    if (item.image.find("fragment_") != std::string::npos) order.push_back(Voro::GetFileName(item.image, true));
  EXPECT_EQ(order, (std::vector<std::string>{"fragment_05", "fragment_01", "fragment_02", "fragment_03", "fragment_04",
                                             "fragment_06", "fragment_01"}));
  harness.click(int(c.x) + 40, int(c.y));  // dropped where it was taken

  ASSERT_NO_FATAL_FAILURE(turnUpright(piece));
  dragToPlace(piece, 6);
  EXPECT_FALSE(piece->IsPlaced());
  EXPECT_TRUE(test::SamePoint(piece->Object()->GetTopLeft(), Voro::Vector2(piece->Target().x + 6, piece->Target().y)));
  dragToPlace(piece, 5);
  EXPECT_TRUE(piece->IsPlaced());
}

}  // namespace
