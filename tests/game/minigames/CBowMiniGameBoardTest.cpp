// The archery puzzle on its generated level: the bow drawn by holding the mouse in the
// aiming area, shots released at the hive.
#include "game/minigames/CBowMiniGameBoard.h"

#include "game/shell/CGameApp.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/GameGlobals.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kBowLevel = "data/levels/ep_7/bow_minigame/bow_minigame.xml";
constexpr const char* kBowScene = "data/levels/ep_7/bow_minigame/bow_minigame_background.xml";
constexpr const char* kShootRight = "sounds/ep_7/bow_minigame/shoot_right";
constexpr const char* kShootWrong = "sounds/ep_7/bow_minigame/shoot_wrong";
// Where the sight, half its 60 pixels up and left of the aim, sways round the hive.
constexpr int kAimX = 422, kAimY = 197;
// The aim follows the cursor by a pixel an update from wherever it started.
constexpr int kAimSettles = 450;
constexpr int kFullDraw = 100;

class Bow : public test::DemoBoardFixture {
 protected:
  Bow() : DemoBoardFixture({"images/ep_7/bow_minigame/"}) {}
  void enterAiming() {
    ASSERT_TRUE(enter(kBowLevel));
    harness.moveMouse(kAimX, kAimY);
    harness.update(kAimSettles);
  }
  CBowMiniGameBoard* board() { return dynamic_cast<CBowMiniGameBoard*>(harness.board()); }
  CDrawableObject* arrow() { return board()->FindObject("arrow"); }
  // Held at the aim for that many updates, then let go.
  void quickShot(int updates) {
    harness.press(kAimX, kAimY);
    harness.update(updates);
    harness.release(kAimX, kAimY);
  }
  bool sightInHive() {
    const Voro::Vector2 sight = board()->SightPoint();
    return CBowMiniGameBoard::kHiveArea.Contains(int(sight.x), int(sight.y));
  }
  // Held at full draw until the swaying sight is over the hive, then let go; the arrow
  // lands and fades back onto the bow.
  void shootAtTheHive() {
    harness.press(kAimX, kAimY);
    harness.update(kFullDraw);
    ASSERT_TRUE(board()->IsFullyDrawn());
    for (int i = 0; i < 700 && !sightInHive(); ++i) harness.update(1);
    ASSERT_TRUE(sightInHive());
    harness.release(kAimX, kAimY);
    ASSERT_TRUE(board()->IsArrowFlying());
    for (int i = 0; i < 200 && (board()->IsArrowFlying() || arrow()->GetAlpha() < 255); ++i) harness.update(1);
  }
};

// Released before full draw, the shot lands 75 pixels below the sight and misses.
TEST_F(Bow, AnEarlyReleaseLandsSeventyFivePixelsLow) {
  enterAiming();
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->Zoom().x, 1.0f);
  harness.press(kAimX, kAimY);
  harness.update(50);
  EXPECT_EQ(board()->Tension().x, 50);
  EXPECT_GT(board()->Zoom().x, 1.0f);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sounds/ep_7/bow_minigame/start_tension"});
  const Voro::Vector2 sight = board()->SightPoint();
  harness.release(kAimX, kAimY);
  ASSERT_TRUE(board()->IsArrowFlying());
  EXPECT_EQ(board()->ShotTarget().x, sight.x);
  EXPECT_EQ(board()->ShotTarget().y, sight.y + 75);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kShootWrong});
  EXPECT_EQ(board()->Tension().x, 0);
  harness.update(5);
  EXPECT_LT(arrow()->GetScale().x, 1.0f);
}

// The bow draws only with the mouse in the area from x 200 and y 0 to y 420 (excluded);
// held there, the scene zooms in by 0.01 an update on a straight line to 1.3; a shot flies
// at 30.5 pixels an update.
TEST_F(Bow, TheAimingAreaTheZoomAndTheFlightKeepTheirNumbers) {
  enterAiming();
  const struct {
    int x, y;
    bool draws;
  } edges[] = {{199, 300, false}, {200, 300, true}, {700, 0, true}, {500, 419, true}, {500, 420, false}};
  for (const auto& edge : edges) {
    SCOPED_TRACE(testing::Message() << edge.x << ", " << edge.y);
    harness.update(60);
    ASSERT_EQ(board()->Tension().x, 0);
    harness.moveMouse(edge.x, edge.y);
    harness.press(edge.x, edge.y);
    harness.update(10);
    EXPECT_EQ(board()->Tension().x, edge.draws ? 10 : 0);
    harness.moveMouse(150, 600);
    harness.update(1);
    harness.release(150, 600);
  }
  harness.update(200);
  ASSERT_EQ(board()->Zoom().x, 1.0f);
  ASSERT_EQ(arrow()->GetAlpha(), 255);
  harness.moveMouse(kAimX, kAimY);
  harness.press(kAimX, kAimY);
  harness.update(10);
  EXPECT_NEAR(board()->Zoom().x, 1 + 10 * 0.01f / std::sqrt(2.0f), 1e-4);
  harness.update(100);
  EXPECT_EQ(board()->Zoom().x, 1.3f);
  EXPECT_EQ(board()->Zoom().y, 1.3f);
  harness.release(kAimX, kAimY);
  ASSERT_TRUE(board()->IsArrowFlying());
  const int flight = int(std::ceil((arrow()->GetMoveTarget() - arrow()->GetPosition()).Length() / 30.5f));
  harness.update(flight - 1);
  EXPECT_TRUE(arrow()->IsMoving());
  harness.update(1);
  EXPECT_FALSE(arrow()->IsMoving());
}

// At full draw a shot counts only when the sight's centre, in whole pixels, lies in the
// hive's (375, 145, 35, 45); each hit shows the hive's next picture.
TEST_F(Bow, OnlyShotsIntoTheHivesAreaHitAndEachHitShowsTheNextHive) {
  enterAiming();
  const Voro::Rect hive(375, 145, 35, 45);
  // The sight sways 40 pixels round the aim less half its size: it passes (aim - 30) when
  // both sways cross zero.
  const struct {
    const char* what;
    int aimX, aimY;
    int minX, maxX, minY, maxY;  // where the sight's centre is let go, both ends included
    const char* hivePicture;     // after the shot; null for a miss
  } shots[] = {{"just below", 422, 225, 375, 409, 190, 199, nullptr},
               {"just right", 455, 197, 410, 440, 145, 189, nullptr},
               {"first hit", 422, 197, 375, 409, 145, 189, "beehive_one_arrow.png"},
               {"just above", 422, 162, 375, 409, 120, 144, nullptr},
               {"second hit", 422, 197, 375, 409, 145, 189, "beehive_two_arrows.png"},
               {"third hit", 422, 197, 375, 409, 145, 189, "beehive_three_arrow.png"}};
  int hits = 0;
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.what);
    harness.moveMouse(shot.aimX, shot.aimY);
    harness.press(shot.aimX, shot.aimY);
    harness.update(kFullDraw);
    auto there = [&] {
      const Voro::Vector2 sight = board()->SightPoint();
      return int(sight.x) >= shot.minX && int(sight.x) <= shot.maxX && int(sight.y) >= shot.minY &&
             int(sight.y) <= shot.maxY;
    };
    for (int i = 0; i < 3000 && !there(); ++i) harness.update(1);
    ASSERT_TRUE(there());
    ASSERT_TRUE(board()->IsFullyDrawn());
    soundsPlayed();
    const Voro::Vector2 sight = board()->SightPoint();
    harness.release(shot.aimX, shot.aimY);
    const bool hit = hive.Contains(int(sight.x), int(sight.y));
    ASSERT_EQ(hit, shot.hivePicture != nullptr) << "the case lies where it says";
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{hit ? kShootRight : kShootWrong});
    for (int i = 0; i < 200 && (board()->IsArrowFlying() || arrow()->GetAlpha() < 255); ++i) harness.update(1);
    if (hit) ++hits;
    EXPECT_EQ(board()->Hits(), hits);
    if (!shot.hivePicture) continue;
    harness.frame();
    EXPECT_EQ(harness.graphics.imagesEndingIn(shot.hivePicture).size(), 1u);
  }
  EXPECT_TRUE(board()->IsSolved());
}

// Outside the aiming area the bow is not drawn and a release shoots nothing.
TEST_F(Bow, OutsideTheAimAreaNothingFlies) {
  ASSERT_TRUE(enter(kBowLevel));
  harness.press(150, 300);
  harness.update(kFullDraw + 10);
  EXPECT_EQ(board()->Tension().x, 0);
  EXPECT_EQ(board()->Zoom().x, 1.0f);
  harness.release(150, 300);
  EXPECT_FALSE(board()->IsArrowFlying());
  EXPECT_TRUE(soundsPlayed().empty());
}

// The arrow fading back onto the bow takes no shot until it is fully there.
TEST_F(Bow, NoShotBeforeTheArrowIsFullyBack) {
  enterAiming();
  quickShot(10);
  for (int i = 0; i < 100 && board()->IsArrowFlying(); ++i) harness.update(1);
  ASSERT_FALSE(board()->IsArrowFlying());
  harness.update(10);
  ASSERT_LT(arrow()->GetAlpha(), 255);
  quickShot(1);
  EXPECT_FALSE(board()->IsArrowFlying());
  harness.update(80);
  ASSERT_EQ(arrow()->GetAlpha(), 255);
  quickShot(1);
  EXPECT_TRUE(board()->IsArrowFlying());
}

// A paused board still hands its zoom to the camera every update.
TEST_F(Bow, TheCameraScaleIsSetWhilePaused) {
  enterAiming();
  harness.press(kAimX, kAimY);
  harness.update(20);
  const float zoom = board()->Zoom().x;
  ASSERT_GT(zoom, 1.0f);
  harness.openDialog(CGameApp::DialogOptions);
  CameraScaleX = CameraScaleY = 1;
  harness.update(5);
  EXPECT_EQ(CameraScaleX, zoom);
  EXPECT_EQ(CameraScaleY, board()->Zoom().y);
  EXPECT_EQ(board()->Zoom().x, zoom);
  harness.closeDialog(CGameApp::DialogOptions);
}

// Three hits by mouse: the hive shows three arrows, the board passes.
TEST_F(Bow, ThreeHitsByMouseSolveAndPass) {
  enterAiming();
  for (int shot = 1; shot <= 3; ++shot) {
    SCOPED_TRACE(shot);
    shootAtTheHive();
    EXPECT_EQ(board()->Hits(), shot);
  }
  EXPECT_TRUE(board()->IsSolved());
  std::vector<std::string> sounds = soundsPlayed();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kShootRight), 3);
  harness.frame();
  EXPECT_FALSE(harness.graphics.imagesEndingIn("beehive_three_arrow.png").empty());
  EXPECT_FALSE(harness.graphics.imagesEndingIn("bow_sight.png").empty());
  expectOnePassToTheNextLevel();
}

// A level without its bow and arrow plays on without shooting, and the skip still solves it.
TEST_F(Bow, WithoutBowAndArrowNothingShootsAndTheSkipStillSolves) {
  rewrite(kBowScene, "/(arrow|bow_and_hand)\\.png", "/$1_gone.png");
  enterAiming();
  ASSERT_EQ(arrow(), nullptr);
  ASSERT_EQ(board()->FindObject("bow_and_hand"), nullptr);
  harness.press(kAimX, kAimY);
  harness.update(kFullDraw);
  harness.release(kAimX, kAimY);
  EXPECT_FALSE(board()->IsArrowFlying());
  ASSERT_TRUE(board()->SkipButton()->visible);
  clickCentre(board()->SkipButton());
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// The test's folder links the generated files: a rewrite replaces the test's file only.
TEST_F(Bow, ARewriteLeavesTheGeneratedDataAsItWas) {
  rewrite(kBowScene, "/arrow\\.png", "/arrow_gone.png");
  EXPECT_NE(harness.folder.read(kBowScene).find("/arrow_gone.png"), std::string::npos);
  std::string generated;
  ASSERT_TRUE(test::readWholeFile(std::string(TAVORUND_DEMO_DATA) + "/" + kBowScene, generated));
  EXPECT_NE(generated.find("/arrow.png"), std::string::npos);
  EXPECT_EQ(generated.find("/arrow_gone.png"), std::string::npos);
}

}  // namespace
