// The fountain on its generated level: pieces swapped by clicks, pieces and stones turned
// by dragging.
#include "game/minigames/CRepairFountainBoard.h"

#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test::BoardHarness;

constexpr const char* kFountainLevel = "data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame.xml";
constexpr const char* kFountainScene =
    "data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame_background.xml";
constexpr const char* kFountainClick = "sounds/game_sounds/game_click";
constexpr const char* kSwap = "sounds/ep_4/repair_fontan_minigame/moving_piece";
constexpr const char* kPlaced = "sounds/ep_4/repair_fontan_minigame/piece_on_right_place";
// A swap of neighbours slides 150 pixels at 5.5 a step.
constexpr int kSwapUpdates = 30;
constexpr float kFountainGrip = 40;

bool IsGrey(const CDrawableObject* object) { return object->GetColor() == FountainPieceTint; }

class RepairFountain : public test::DemoBoardFixture {
 protected:
  RepairFountain() : DemoBoardFixture({"images/ep_4/repair_fountain_minigame/"}) {
    harness.seed(53);
    EXPECT_TRUE(enter(kFountainLevel));
  }
  CRepairFountainBoard* board() { return dynamic_cast<CRepairFountainBoard*>(harness.board()); }
  CDrawableObject* piece(size_t i) { return board()->Pieces()[i]; }
  Voro::Vector2 home(size_t i) { return board()->HomePositions()[i]; }
  CDrawableObject* stone(const char* name) { return board()->FindObject(name); }
  bool isHome(size_t i) {
    return piece(i)->GetPosition().x == home(i).x && piece(i)->GetPosition().y == home(i).y;
  }
  void press(const CDrawableObject* object) {
    harness.press(int(object->GetPosition().x), int(object->GetPosition().y));
  }
  void click(const CDrawableObject* object) {
    press(object);
    harness.release(int(object->GetPosition().x), int(object->GetPosition().y));
  }
  // Piece i trades places at once with the piece on its home.
  void putHome(size_t i) {
    for (size_t k = 0; k < board()->Pieces().size(); ++k) {
      if (piece(k)->GetPosition().x != home(i).x || piece(k)->GetPosition().y != home(i).y) continue;
      const Voro::Vector2 from = piece(i)->GetPosition();
      piece(k)->SetPosition(from.x, from.y);
      piece(i)->SetPosition(home(i).x, home(i).y);
    }
  }
  // Dragged round the shorter way to upright at the grip radius.
  void turnUpright(CDrawableObject* object) {
    const float angle = object->GetAngle();
    harness.dragAround(object->GetPosition(), kFountainGrip, 0, angle < 180 ? -angle : 360 - angle);
  }
};

// The pieces and stones are found, and the fountain's bowl is tinted grey.
TEST_F(RepairFountain, ThePiecesAndStonesAreFoundAndTheBowlIsGrey) {
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->Pieces().size(), 3u);
  EXPECT_EQ(board()->Stones().size(), 2u);
  EXPECT_TRUE(IsGrey(board()->FindObject("fountain_bowl")));
  EXPECT_FALSE(IsGrey(piece(0)));
}

// Only a piece on its very home snaps; one a pixel off keeps its angle and stays selected.
TEST_F(RepairFountain, APieceOnePixelOffHomeNeverSnaps) {
  ASSERT_NE(board(), nullptr);
  putHome(0);
  piece(0)->SetPosition(home(0).x + 1, home(0).y);
  piece(0)->SetAngle(2);
  click(piece(0));
  EXPECT_EQ(piece(0)->GetAngle(), 2);
  EXPECT_EQ(board()->SelectedPiece(), piece(0));
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kFountainClick});
}

TEST_F(RepairFountain, AStoneSnapsOnlyStrictlyWithinFiveDegrees) {
  ASSERT_NE(board(), nullptr);
  CDrawableObject* disc = stone("circle_1");
  const struct {
    float angle;
    bool snaps;
  } cases[] = {{4.9f, true}, {5, false}, {355, false}};
  for (const auto& c : cases) {
    disc->SetAngle(c.angle);
    disc->SetColor(255, 255, 255, 255);
    click(disc);
    EXPECT_EQ(disc->GetAngle(), c.snaps ? 0 : c.angle) << c.angle;
    EXPECT_EQ(IsGrey(disc), c.snaps) << c.angle;
    EXPECT_EQ(soundsPlayed(), c.snaps ? std::vector<std::string>{kPlaced} : std::vector<std::string>{})
        << c.angle;
  }
}

// A placed piece is locked: a press on it clicks and only drops the selection.
TEST_F(RepairFountain, APressOnAPlacedPieceOnlyClearsTheSelection) {
  ASSERT_NE(board(), nullptr);
  putHome(1);
  piece(1)->SetAngle(0);
  const Voro::Vector2 before = piece(0)->GetPosition();
  click(piece(0));
  ASSERT_EQ(board()->SelectedPiece(), piece(0));
  EXPECT_EQ(piece(0)->GetScale().x, 1.04f);
  soundsPlayed();
  click(piece(1));
  EXPECT_EQ(board()->SelectedPiece(), nullptr);
  EXPECT_EQ(piece(0)->GetScale().x, 1);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kFountainClick});
  EXPECT_FALSE(piece(0)->IsMoving());
  EXPECT_EQ(piece(0)->GetPosition().x, before.x);
  EXPECT_TRUE(IsGrey(piece(1)));
}

// The selected piece pressed again stays selected and grabbed; another piece swaps places
// with it, sliding; a piece still sliding takes no press and drops the selection.
TEST_F(RepairFountain, ClicksSelectSwapAndASlidingPieceDropsTheSelection) {
  ASSERT_NE(board(), nullptr);
  const Voro::Vector2 at0 = piece(0)->GetPosition(), at1 = piece(1)->GetPosition();
  click(piece(0));
  press(piece(0));
  EXPECT_EQ(board()->SelectedPiece(), piece(0));
  EXPECT_EQ(board()->DraggedObject(), piece(0));
  harness.release(int(at0.x), int(at0.y));
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kFountainClick, kFountainClick}));
  click(piece(1));
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kFountainClick, kSwap}));
  EXPECT_EQ(board()->SelectedPiece(), nullptr);
  EXPECT_TRUE(piece(0)->IsMoving());
  EXPECT_TRUE(piece(1)->IsMoving());
  EXPECT_EQ(piece(0)->GetScale().x, 1);
  click(piece(2));
  ASSERT_EQ(board()->SelectedPiece(), piece(2));
  harness.update(3);
  click(piece(0));
  EXPECT_EQ(board()->SelectedPiece(), nullptr);
  EXPECT_EQ(board()->DraggedObject(), nullptr);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kFountainClick});
  harness.update(kSwapUpdates);
  EXPECT_EQ(piece(0)->GetPosition().x, at1.x);
  EXPECT_EQ(piece(1)->GetPosition().x, at0.x);
}

// Over the selected piece the rotate sign fades in, away from it the move sign; with
// nothing selected both fade out.
TEST_F(RepairFountain, TheIndicatorsFollowTheMouseAndSettleAtZero) {
  ASSERT_NE(board(), nullptr);
  click(piece(0));
  harness.update(10);
  EXPECT_EQ(board()->RotateAlpha(), 50);
  EXPECT_EQ(board()->MoveAlpha(), 0);
  harness.moveMouse(20, 20);
  harness.update(14);
  EXPECT_EQ(board()->RotateAlpha(), 0);
  EXPECT_EQ(board()->MoveAlpha(), 70);
  click(stone("circle_2"));
  EXPECT_EQ(board()->SelectedPiece(), nullptr);
  harness.update(20);
  EXPECT_EQ(board()->RotateAlpha(), 0);
  EXPECT_EQ(board()->MoveAlpha(), 0);
}

// The fountain's own numbers, held through what is drawn and how far a swap slides.
TEST_F(RepairFountain, TheSignsTheSkipAndASwapKeepTheirNumbers) {
  ASSERT_NE(board(), nullptr);
  const struct {
    float swapSpeed = 5.5f;
    float rotateLeft = 60, rotateUp = 95;  // the rotate sign's corner from the piece's centre
    int skipX = 850, skipY = 700;
  } fountain;
  const Voro::Vector2 at0 = piece(0)->GetPosition(), at1 = piece(1)->GetPosition();
  click(piece(0));
  harness.update(60);
  harness.frame();
  const auto rotate = harness.graphics.imagesEndingIn("/rotate.png");
  ASSERT_EQ(rotate.size(), 1u);
  EXPECT_EQ(rotate[0].color.alpha, 255);
  EXPECT_FLOAT_EQ(rotate[0].left(), at0.x - fountain.rotateLeft);
  EXPECT_FLOAT_EQ(rotate[0].top(), at0.y - fountain.rotateUp);
  harness.moveMouse(20, 20);
  harness.update(60);
  harness.frame();
  const auto move = harness.graphics.imagesEndingIn("/move.png");
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].color.alpha, 255);
  // Centred on the piece in whole pixels.
  const float width = move[0].right() - move[0].left(), height = move[0].bottom() - move[0].top();
  EXPECT_EQ(move[0].left(), std::floor(at0.x - width / 2));
  EXPECT_EQ(move[0].top(), std::floor(at0.y - height / 2));
  EXPECT_EQ(board()->SkipButton()->x, fountain.skipX);
  EXPECT_EQ(board()->SkipButton()->y, fountain.skipY);
  click(piece(1));
  const int slide = int(std::ceil((at1 - at0).Length() / fountain.swapSpeed));
  harness.update(slide - 1);
  EXPECT_TRUE(piece(0)->IsMoving());
  harness.update(1);
  EXPECT_FALSE(piece(0)->IsMoving());
  EXPECT_TRUE(test::SamePoint(piece(0)->GetPosition(), at1));
}

// The skip puts everything in place at once; the closing text opens 1.5 s later, and the
// level switches only once it is closed.
TEST_F(RepairFountain, TheSkipPlacesEverythingAndThePassWaitsForTheClosingText) {
  ASSERT_NE(board(), nullptr);
  harness.update(BoardHarness::updatesPast(1.0f));
  clickCentre(board()->SkipButton());
  ASSERT_TRUE(board()->IsSolved());
  for (size_t i = 0; i < board()->Pieces().size(); ++i) {
    EXPECT_TRUE(isHome(i)) << i;
    EXPECT_EQ(piece(i)->GetAngle(), 0) << i;
    EXPECT_TRUE(IsGrey(piece(i))) << i;
  }
  for (CDrawableObject* disc : board()->Stones()) EXPECT_EQ(disc->GetAngle(), 0);
  for (const std::string& sound : soundsPlayed()) EXPECT_EQ(sound.find("sounds/ep_4/"), std::string::npos) << sound;
  harness.update(BoardHarness::updatesPast(1.5f) - 1);
  EXPECT_FALSE(helpOpen());
  harness.update(1);
  ASSERT_TRUE(helpOpen());
  EXPECT_EQ(helpTexts.back(), 3251);
  harness.update(50);
  EXPECT_TRUE(harness.passedMiniGames.empty());
  harness.closeHelp();
  expectOnePassToTheNextLevel();
}

// A level with one piece has no other to shuffle it with: the board builds all the same.
TEST_F(RepairFountain, ABoardWithOnePieceBuilds) {
  rewrite(kFountainScene, "button_[23]\\.png", "move.png");
  ASSERT_TRUE(harness.loadLevel(kFountainLevel));
  ASSERT_NE(board(), nullptr);
  ASSERT_EQ(board()->Pieces().size(), 1u);
  EXPECT_TRUE(isHome(0));
}

// By mouse: each piece swapped onto its home by two clicks, then every piece and stone
// dragged upright.
TEST_F(RepairFountain, SwappedHomeAndTurnedUprightByMouseTheFountainPasses) {
  ASSERT_NE(board(), nullptr);
  const size_t count = board()->Pieces().size();
  for (size_t i = 0; i < count; ++i) {
    for (size_t k = 0; k < count && !isHome(i); ++k) {
      if (piece(k)->GetPosition().x != home(i).x || piece(k)->GetPosition().y != home(i).y) continue;
      click(piece(i));
      click(piece(k));
      harness.update(2 * kSwapUpdates);
    }
    ASSERT_TRUE(isHome(i)) << i;
  }
  for (size_t i = 0; i < count; ++i) {
    turnUpright(piece(i));
    EXPECT_EQ(piece(i)->GetAngle(), 0) << i;
    EXPECT_TRUE(IsGrey(piece(i))) << i;
  }
  EXPECT_FALSE(board()->IsSolved());
  turnUpright(stone("circle_1"));
  turnUpright(stone("circle_2"));
  ASSERT_TRUE(board()->IsSolved());
  harness.update(BoardHarness::updatesPast(1.5f));
  ASSERT_TRUE(helpOpen());
  harness.closeHelp();
  expectOnePassToTheNextLevel();
}

}  // namespace
