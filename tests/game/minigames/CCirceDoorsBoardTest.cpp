// Circe's doors on the generated 5 x 8 grid, pieces held and moved by mouse.
#include "game/minigames/CCirceDoorsBoard.h"

#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test::BoardHarness;

constexpr const char* kCirceLevel = "data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml";
constexpr const char* kCirceScene = "data/levels/ep_4/circe_doors_minigame/circe_doors_minigame_background.xml";
// Cells 100 pixels apart: a slide takes 20 updates of 5 pixels.
constexpr int kCirceCell = 100, kSlideUpdates = 20;
constexpr float kFirstCentreX = 112 + 48, kFirstCentreY = 130 + 48;

bool CirceIsMoveSound(const std::string& sound) {
  return sound == "sounds/ep_4/circe_doors_minigame/move_1" || sound == "sounds/ep_4/circe_doors_minigame/move_2";
}

class CirceDoors : public test::DemoBoardFixture {
 protected:
  CirceDoors() : DemoBoardFixture({"images/ep_4/circe_doors_minigame/"}) {
    harness.seed(7);
    EXPECT_TRUE(enter(kCirceLevel));
  }
  CCirceDoorsBoard* board() { return dynamic_cast<CCirceDoorsBoard*>(harness.board()); }
  static Voro::Vector2 centre(int i, int j) {
    return Voro::Vector2(kFirstCentreX + float((j - 1) * kCirceCell), kFirstCentreY + float((i - 1) * kCirceCell));
  }
  const CircePiece* at(int i, int j) {
    for (const CircePiece& piece : board()->Pieces())
      if (piece.cellI == i && piece.cellJ == j) return &piece;
    return nullptr;
  }
  const CircePiece* withHome(int i, int j) {
    for (const CircePiece& piece : board()->Pieces())
      if (piece.homeI == i && piece.homeJ == j) return &piece;
    return nullptr;
  }
  void hold(int i, int j) { harness.press(int(centre(i, j).x), int(centre(i, j).y)); }
  void mouseTo(int i, int j) { harness.drag(int(centre(i, j).x), int(centre(i, j).y)); }
  size_t moveSounds() {
    const std::vector<std::string> sounds = soundsPlayed();
    return size_t(std::count_if(sounds.begin(), sounds.end(), CirceIsMoveSound));
  }
  // The held piece trades with its neighbour, one press-move-release.
  void step(int fromI, int fromJ, int toI, int toJ) {
    harness.holdAcross({centre(fromI, fromJ), centre(toI, toJ)}, kSlideUpdates + 2);
  }
};

TEST_F(CirceDoors, TheHelpNeverOpensByItselfYetItsFlagIsStored) {
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->Pieces().size(), 40u);
  EXPECT_TRUE(helpTexts.empty());
  UserProfile* player = harness.app.GetActiveProfile();
  EXPECT_EQ(player->GetFlag("circ_doors_help_was_shown_ep4"), "yes");
}

// One swap each time every piece has stopped; a swap within 0.3 s of the last move sound
// is silent, a later one sounds again.
TEST_F(CirceDoors, ASwapSoonAfterTheLastMoveSoundIsSilent) {
  ASSERT_NE(board(), nullptr);
  const CircePiece* held = at(1, 1);
  hold(1, 1);
  ASSERT_EQ(board()->HeldPiece(), held);
  mouseTo(1, 2);
  harness.update(1);
  EXPECT_EQ(held->cellJ, 2);
  EXPECT_EQ(moveSounds(), 1u);
  mouseTo(1, 3);
  harness.update(kSlideUpdates - 1);
  EXPECT_EQ(held->cellJ, 2) << "the next step waits for the slide";
  harness.update(1);
  EXPECT_EQ(held->cellJ, 3);
  EXPECT_EQ(moveSounds(), 0u);
  harness.update(kSlideUpdates + 10);
  mouseTo(1, 2);
  harness.update(1);
  EXPECT_EQ(held->cellJ, 2);
  EXPECT_EQ(moveSounds(), 1u);
}

// The mouse two cells along the row: the held piece trades with the piece between first,
// sliding 5 pixels an update, then with the one under the mouse.
TEST_F(CirceDoors, TheHeldPieceTradesOneCellPerFinishedSlide) {
  ASSERT_NE(board(), nullptr);
  const CircePiece* held = at(2, 1);
  const CircePiece* between = at(2, 2);
  const CircePiece* far = at(2, 3);
  hold(2, 1);
  mouseTo(2, 3);
  harness.update(1);
  EXPECT_EQ(at(2, 2), held);
  EXPECT_EQ(at(2, 1), between);
  EXPECT_EQ(held->piece->GetPosition().x, centre(2, 1).x + 5);
  harness.update(kSlideUpdates - 1);
  EXPECT_EQ(held->piece->GetPosition().x, centre(2, 2).x);
  EXPECT_EQ(at(2, 3), far);
  harness.update(kSlideUpdates + 1);
  EXPECT_EQ(at(2, 3), held);
  EXPECT_EQ(at(2, 2), far);
  EXPECT_EQ(held->piece->GetPosition().x, centre(2, 3).x);
}

TEST_F(CirceDoors, AMoveOffTheRowAndColumnDropsTheHold) {
  ASSERT_NE(board(), nullptr);
  const CircePiece* held = at(1, 1);
  hold(1, 1);
  EXPECT_FALSE(held->piece->IsClickable());
  mouseTo(2, 2);
  harness.update(1);
  EXPECT_EQ(board()->HeldPiece(), nullptr);
  EXPECT_TRUE(held->piece->IsClickable());
  EXPECT_EQ(at(1, 1), held);
}

// A press while a piece is still held (its release missed) only lets it go.
TEST_F(CirceDoors, APressWhileHoldingOnlyReleases) {
  ASSERT_NE(board(), nullptr);
  hold(1, 1);
  hold(2, 3);
  EXPECT_EQ(board()->HeldPiece(), nullptr);
  EXPECT_TRUE(at(1, 1)->piece->IsClickable());
  hold(2, 3);
  EXPECT_EQ(board()->HeldPiece(), at(2, 3));
}

// The skip sets every piece home at once; the highlight jumps with the last held piece.
TEST_F(CirceDoors, TheSkipPutsEveryPieceHomeAtOnce) {
  ASSERT_NE(board(), nullptr);
  const CircePiece* held = at(1, 2);
  hold(1, 2);
  harness.update(1);
  harness.release(int(centre(1, 2).x), int(centre(1, 2).y));
  harness.update(BoardHarness::updatesPast(1.0f));
  EXPECT_EQ(board()->Highlight().x, centre(1, 2).x);
  clickCentre(board()->SkipButton());
  ASSERT_TRUE(board()->IsSolved());
  for (const CircePiece& piece : board()->Pieces()) {
    EXPECT_EQ(piece.piece->GetPosition().x, piece.homeX);
    EXPECT_EQ(piece.piece->GetPosition().y, piece.homeY);
    EXPECT_EQ(piece.cellI, piece.homeI);
    EXPECT_EQ(piece.cellJ, piece.homeJ);
  }
  harness.update(1);
  EXPECT_EQ(board()->Highlight().x, held->homeX);
  EXPECT_EQ(board()->Highlight().y, held->homeY);
}

TEST_F(CirceDoors, ALevelWithoutPiecesIsSolvedAtItsFirstUnpausedUpdate) {
  rewrite(kCirceScene, "circe_puzzle_\\d_\\d\\.png", "selection.png");
  ASSERT_TRUE(harness.loadLevel(kCirceLevel));
  ASSERT_NE(board(), nullptr);
  EXPECT_TRUE(board()->Pieces().empty());
  EXPECT_FALSE(board()->IsSolved());
  harness.update(1);
  EXPECT_TRUE(board()->IsSolved());
}

// A selection sort by mouse: for each home cell in row order its piece comes along its row,
// then up its column, one neighbour swap per press-move-release.
TEST_F(CirceDoors, SortedByMouseTheDoorsPass) {
  ASSERT_NE(board(), nullptr);
  int swaps = 0;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 8; ++j) {
      const CircePiece* piece = withHome(i, j);
      while (piece->cellJ != j && swaps < 400) {
        const int toJ = piece->cellJ < j ? piece->cellJ + 1 : piece->cellJ - 1;
        step(piece->cellI, piece->cellJ, piece->cellI, toJ);
        ++swaps;
      }
      while (piece->cellI != i && swaps < 400) {
        step(piece->cellI, j, piece->cellI < i ? piece->cellI + 1 : piece->cellI - 1, j);
        ++swaps;
      }
      ASSERT_EQ(piece->cellI, i);
      ASSERT_EQ(piece->cellJ, j);
    }
  EXPECT_GT(swaps, 0);
  harness.update(1);
  ASSERT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// The whole grid, 5 rows of 8, each piece named by its home row and column and standing
// there at the start; a piece held and the mouse taken to the far end of its column, then
// of its row, visits every cell on the way, one step per finished slide, and every move
// sounds one of the two move sounds.
TEST_F(CirceDoors, TheWholeGridAndAWalkDownAColumnAndAlongARow) {
  ASSERT_NE(board(), nullptr);
  ASSERT_EQ(board()->Pieces().size(), 40u);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 8; ++j) {
      const CircePiece* piece = withHome(i, j);
      ASSERT_NE(piece, nullptr) << i << " " << j;
      EXPECT_EQ(piece->piece->GetName(), "circe_puzzle_" + std::to_string(i) + "_" + std::to_string(j));
      EXPECT_EQ(piece->homeX, centre(i, j).x);
      EXPECT_EQ(piece->homeY, centre(i, j).y);
    }
  soundsPlayed();
  const CircePiece* held = at(1, 3);
  hold(1, 3);
  ASSERT_EQ(board()->HeldPiece(), held);
  std::vector<int> rows{held->cellI}, columns;
  int lastStep = 0;
  mouseTo(5, 3);
  for (int update = 1; update <= 5 * (kSlideUpdates + 1); ++update) {
    harness.update(1);
    if (held->cellI == rows.back()) continue;
    rows.push_back(held->cellI);
    if (rows.size() > 2) {
      EXPECT_GE(update - lastStep, kSlideUpdates) << "row " << held->cellI;
    }
    lastStep = update;
  }
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5}));
  columns.push_back(held->cellJ);
  mouseTo(5, 8);
  for (int update = 1; update <= 6 * (kSlideUpdates + 1); ++update) {
    harness.update(1);
    if (held->cellJ != columns.back()) columns.push_back(held->cellJ);
  }
  EXPECT_EQ(columns, (std::vector<int>{3, 4, 5, 6, 7, 8}));
  const std::vector<std::string> sounds = soundsPlayed();
  EXPECT_GE(sounds.size(), 4u);
  for (const std::string& sound : sounds) EXPECT_TRUE(CirceIsMoveSound(sound)) << sound;
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sounds/ep_4/circe_doors_minigame/move_2"), sounds.end());
}

}  // namespace
