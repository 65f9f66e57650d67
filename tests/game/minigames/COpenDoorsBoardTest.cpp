// The door rings on their generated level, turned by mouse.
#include "game/minigames/COpenDoorsBoard.h"

#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test::BoardHarness;

constexpr const char* kOpenDoorsLevel = "data/levels/ep_3/open_doors_minigame/open_doors.xml";
constexpr const char* kSnap = "sounds/ep_3/open_doors_minigame/shelchok";
constexpr const char* kComplete = "sounds/ep_3/open_doors_minigame/complete";
// Where a ring is held, from its centre.
constexpr float kOpenDoorsGrip = 80;

bool IsGrinding(const std::string& sound) {
  return sound == "sounds/ep_3/open_doors_minigame/rock1" || sound == "sounds/ep_3/open_doors_minigame/rock2";
}

class OpenDoors : public test::DemoBoardFixture {
 protected:
  OpenDoors() : DemoBoardFixture({"images/ep_3/open_doors_minigame/"}) { EXPECT_TRUE(enter(kOpenDoorsLevel)); }
  COpenDoorsBoard* board() { return dynamic_cast<COpenDoorsBoard*>(harness.board()); }
  CDrawableObject* object(const std::string& name) { return board()->FindObject(name); }
  // The light's ring and the other.
  CDrawableObject* first() { return object("circle_01"); }
  CDrawableObject* second() { return object("circle_02"); }
  // The grip on the ring, dy below it.
  int gripX(CDrawableObject* ring) { return int(ring->GetPosition().x + kOpenDoorsGrip); }
  int gripY(CDrawableObject* ring, int dy = 0) { return int(ring->GetPosition().y) + dy; }
  void press(CDrawableObject* ring, int dy = 0) { harness.press(gripX(ring), gripY(ring, dy)); }
  void release(CDrawableObject* ring, int dy = 0) { harness.release(gripX(ring), gripY(ring, dy)); }
  void pressSkip() {
    harness.update(BoardHarness::updatesPast(1.0f));
    ASSERT_TRUE(board()->SkipButton()->visible);
    clickCentre(board()->SkipButton());
  }
  // Dragged round the shorter way to upright.
  void turnUpright(CDrawableObject* ring) {
    const float angle = ring->GetAngle();
    harness.dragAround(ring->GetPosition(), kOpenDoorsGrip, 0, angle < 180 ? -angle : 360 - angle);
  }
};

TEST_F(OpenDoors, TheRingsStartWellOutOfTrueAndTheListedObjectsHidden) {
  ASSERT_NE(board(), nullptr);
  ASSERT_EQ(board()->Rings().size(), 2u);
  for (CDrawableObject* ring : board()->Rings()) {
    EXPECT_GE(ring->GetAngle(), 50);
    EXPECT_LE(ring->GetAngle(), 310);
  }
  EXPECT_EQ(board()->Deviation(), COpenDoorsBoard::kDefaultDeviation);
  for (const char* name : {"door_bolt", "door_seal", "helios_door_puzzle"}) {
    const auto objects = board()->FindObjectsByName(name);
    EXPECT_FALSE(objects.empty()) << name;
    for (CDrawableObject* hidden : objects) EXPECT_FALSE(hidden->IsVisible()) << name;
  }
  EXPECT_EQ(board()->FindObjectsByName("door_bolt").size(), 2u);
}

// Snapping is strict on both sides of 0.
TEST_F(OpenDoors, AReleasedRingSnapsOnlyStrictlyWithinTheDeviation) {
  ASSERT_NE(board(), nullptr);
  const struct {
    float angle;
    bool snaps;
  } cases[] = {{2, true}, {3.5f, false}, {356.5f, false}, {4, false}, {357, true}};
  for (const auto& c : cases) {
    first()->SetAngle(c.angle);
    press(first());
    release(first());
    EXPECT_EQ(first()->GetAngle(), c.snaps ? 0 : c.angle) << c.angle;
    EXPECT_EQ(soundsPlayed(), c.snaps ? std::vector<std::string>{kSnap} : std::vector<std::string>{})
        << c.angle;
    EXPECT_EQ(board()->DraggedRing(), nullptr);
  }
  EXPECT_FALSE(board()->IsSolved());
}

// A turn across 0 leaves the ring just under 360, which is more than 5 degrees from the
// angle it was grabbed at: a grinding sound starts, unless one still plays.
TEST_F(OpenDoors, ADragAcrossZeroWrapsAndGrindsUnlessAGrindPlays) {
  ASSERT_NE(board(), nullptr);
  for (int round = 0; round < 2; ++round) {
    second()->SetAngle(1);
    press(second());
    ASSERT_EQ(board()->DraggedRing(), second());
    harness.drag(gripX(second()), gripY(second(), 2));
    EXPECT_NEAR(second()->GetAngle(), 359.57f, 0.01f);
    std::vector<std::string> sounds = soundsPlayed();
    const size_t grinds = std::count_if(sounds.begin(), sounds.end(), IsGrinding);
    EXPECT_EQ(grinds, round == 0 ? 1u : 0u) << "round " << round;
    release(second(), 2);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kSnap});
  }
}

// The light follows "circle_01" at once: off while it is held, even upright.
TEST_F(OpenDoors, TheLightIsOffWhileTheLightRingIsHeldOrOutOfTrue) {
  ASSERT_NE(board(), nullptr);
  CDrawableObject* light = object("light_01");
  harness.update(1);
  EXPECT_EQ(board()->LightLevel(), 0);
  EXPECT_FALSE(light->IsClickable());
  first()->SetAngle(0);
  harness.update(1);
  EXPECT_EQ(board()->LightLevel(), 1);
  EXPECT_EQ(light->GetAlpha(), 255);
  press(first());
  harness.update(1);
  EXPECT_EQ(board()->LightLevel(), 0);
  EXPECT_EQ(light->GetAlpha(), 0);
  release(first());
  harness.update(1);
  EXPECT_EQ(board()->LightLevel(), 1);
}

// The skip stands the rings upright and opens the door; the rings press in 1.5 s later,
// reaching 0.96 in 0.27 s, and the pass comes on the update after the latch at 4.5 s.
TEST_F(OpenDoors, TheSkipOpensTheDoorPressesTheRingsAndPassesAfterFourAndAHalfSeconds) {
  ASSERT_NE(board(), nullptr);
  pressSkip();
  EXPECT_TRUE(board()->IsSolved());
  for (CDrawableObject* ring : board()->Rings()) EXPECT_EQ(ring->GetAngle(), 0);
  for (CDrawableObject* door : board()->FindObjectsByName("helios_door_puzzle")) {
    EXPECT_TRUE(door->IsVisible());
    EXPECT_EQ(door->GetAlpha(), 255);
  }
  const std::vector<std::string> sounds = soundsPlayed();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kComplete), 1);
  const int pressStart = BoardHarness::updatesPast(1.5f);
  harness.update(pressStart - 1);
  EXPECT_EQ(board()->PressScale(), 1);
  harness.update(26);
  EXPECT_GT(board()->PressScale(), 0.96f);
  harness.update(1);
  EXPECT_EQ(board()->PressScale(), 0.96f);
  EXPECT_EQ(first()->GetScale().x, 0.96f);
  EXPECT_EQ(object("light_01")->GetScale().x, 0.96f);
  harness.update(BoardHarness::updatesPast(4.5f) - pressStart - 26);
  EXPECT_TRUE(harness.passedMiniGames.empty());
  harness.update(1);
  EXPECT_EQ(harness.passedMiniGames.size(), 1u);
}

// Once solved, the rings take no grab and no button answers, the how-to-play one included.
TEST_F(OpenDoors, OnceSolvedNothingIsGrabbedAndNoButtonAnswers) {
  ASSERT_NE(board(), nullptr);
  pressSkip();
  press(first());
  EXPECT_EQ(board()->DraggedRing(), nullptr);
  release(first());
  clickCentre(board()->HowToPlayButton());
  EXPECT_FALSE(helpOpen());
}

// Each ring dragged round to upright by mouse: the door shows, the light comes on, and
// the level is passed.
TEST_F(OpenDoors, BothRingsTurnedUprightByMouseOpenTheDoorAndPass) {
  ASSERT_NE(board(), nullptr);
  turnUpright(second());
  EXPECT_EQ(second()->GetAngle(), 0);
  EXPECT_FALSE(board()->IsSolved());
  turnUpright(first());
  EXPECT_EQ(first()->GetAngle(), 0);
  ASSERT_TRUE(board()->IsSolved());
  for (CDrawableObject* door : board()->FindObjectsByName("helios_door_puzzle")) EXPECT_TRUE(door->IsVisible());
  std::vector<std::string> sounds = soundsPlayed();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kComplete), 1);
  EXPECT_GE(std::count_if(sounds.begin(), sounds.end(), IsGrinding), 1);
  harness.update(1);
  EXPECT_EQ(board()->LightLevel(), 1);
  expectOnePassToTheNextLevel();
}

}  // namespace
