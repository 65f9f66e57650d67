// The bunch of keys on its two generated levels, played by mouse.
#include "game/minigames/CKeysBoard.h"

#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPenelope = "data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml";
const std::string kTakeDrop = "sounds/ep_7/keys_minigame/take_drop";
const std::string kRightUse = "sounds/ep_7/keys_minigame/right_use";
const std::string kWrongUse = "sounds/ep_7/keys_minigame/wrong_use";
// The picture in hand is 80 x 40; the Penelope keyhole covers (600, 200) to (680, 300).
constexpr int kHalfWidth = 40;
const Voro::Rect kKeyhole(600, 200, 80, 100);

class Keys : public test::DemoBoardFixture {
 protected:
  Keys() : DemoBoardFixture({"images/ep_7/penelopes_room_keys_minigame/"}) {}
  CKeysBoard* board() { return dynamic_cast<CKeysBoard*>(harness.board()); }
  CDrawableObject* key(const std::string& name) { return board()->FindObject(name); }
  void takeKey(const std::string& name) {
    const Voro::Vector2 at = key(name)->GetPosition();
    harness.press(int(at.x), int(at.y));
  }
  // The cursor moved and seen by an update, then a press there.
  void pressAt(int x, int y) {
    harness.moveMouse(x, y);
    harness.update();
    harness.press(x, y);
  }
  void rightPress(int x, int y) {
    harness.moveMouse(x, y);
    harness.manager().OnMouseDown(x, y, -1);
  }
};

// The scripted win: the right key taken, carried over the keyhole, pressed there.
TEST_F(Keys, TheRightKeyOnTheKeyholeByMouseSolves) {
  ASSERT_TRUE(enter(kPenelope));
  EXPECT_EQ(board()->KeyholeRect().x, kKeyhole.x);
  EXPECT_EQ(board()->KeyholeRect().height, kKeyhole.height);
  EXPECT_FALSE(key("key_on_keyhole")->IsVisible());
  takeKey("key_iron");
  EXPECT_EQ(board()->TakenKey(), key("key_iron"));
  EXPECT_TRUE(key("key_iron")->IsDrawSuppressed());
  pressAt(640, 250);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kTakeDrop, kRightUse}));
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_EQ(board()->TakenKey(), nullptr);
  EXPECT_TRUE(key("key_on_keyhole")->IsVisible());
  EXPECT_TRUE(key("key_iron")->IsDrawSuppressed()) << "it is in the lock";
  expectOnePassToTheNextLevel();
}

// A wrong key on the keyhole is refused and stays in hand; a key that only touches the
// keyhole's edge is not on it and drops, flying back from the cursor to its place.
TEST_F(Keys, AWrongKeyStaysInHandAndATouchingKeyDrops) {
  ASSERT_TRUE(enter(kPenelope));
  const Voro::Vector2 place = key("key_copper")->GetPosition();
  takeKey("key_copper");
  pressAt(kKeyhole.x + kKeyhole.width + kHalfWidth - 1, 250);  // one pixel over the edge
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kTakeDrop, kWrongUse}));
  EXPECT_EQ(board()->TakenKey(), key("key_copper"));
  const int touching = kKeyhole.x + kKeyhole.width + kHalfWidth;
  pressAt(touching, 250);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kTakeDrop});
  EXPECT_EQ(board()->TakenKey(), nullptr);
  EXPECT_FALSE(key("key_copper")->IsDrawSuppressed());
  EXPECT_TRUE(test::SamePoint(key("key_copper")->GetPosition(), Voro::Vector2(float(touching), 250)));
  harness.update(60);
  EXPECT_TRUE(test::SamePoint(key("key_copper")->GetPosition(), place));
  EXPECT_FALSE(board()->IsSolved());
}

// The key in hand is 80 x 40 around the cursor: on each side of the keyhole, a key that
// only touches its edge drops, one a pixel further in is tried (and refused).
TEST_F(Keys, EachEdgeOfTheKeyholeCountsOnlyWhenCrossed) {
  ASSERT_TRUE(enter(kPenelope));
  const struct {
    const char* side;
    int x, y;
    bool on;
  } cases[] = {{"left", 560, 250, false},  {"left", 561, 250, true},  {"right", 720, 250, false},
               {"right", 719, 250, true},  {"top", 640, 180, false},  {"top", 640, 181, true},
               {"bottom", 640, 320, false}, {"bottom", 640, 319, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << " at " << c.x << ", " << c.y);
    harness.update(60);  // any key home again
    takeKey("key_copper");
    ASSERT_EQ(board()->TakenKey(), key("key_copper"));
    pressAt(c.x, c.y);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kTakeDrop, c.on ? kWrongUse : kTakeDrop}));
    EXPECT_EQ(board()->TakenKey() != nullptr, c.on);
    if (c.on) rightPress(c.x, c.y);
    soundsPlayed();
  }
}

// A dropped key flies from the cursor to its place at 12 pixels an update; the skip
// stands at (850, 700).
TEST_F(Keys, ADroppedKeyFliesBackAtTwelveAndTheSkipStandsRight) {
  ASSERT_TRUE(enter(kPenelope, 100));
  constexpr float kFlyBack = 12;
  constexpr int kSkipX = 850, kSkipY = 700;
  const Voro::Vector2 place = key("key_bronze")->GetPosition();
  takeKey("key_bronze");
  harness.moveMouse(300, 300);
  harness.update();
  rightPress(300, 300);
  const int flight = int(std::ceil((place - Voro::Vector2(300, 300)).Length() / kFlyBack));
  harness.update(flight - 1);
  EXPECT_TRUE(key("key_bronze")->IsMoving());
  harness.update(1);
  EXPECT_FALSE(key("key_bronze")->IsMoving());
  EXPECT_TRUE(test::SamePoint(key("key_bronze")->GetPosition(), place));
  harness.update(test::BoardHarness::updatesPast(100.0f));
  ASSERT_TRUE(board()->SkipButton()->visible);
  EXPECT_EQ(board()->SkipButton()->x, kSkipX);
  EXPECT_EQ(board()->SkipButton()->y, kSkipY);
}

// A right press sounds with or without a key and puts a held key back. Keys are picked by
// their whole frame, their transparent corners too.
TEST_F(Keys, ARightPressSoundsAndPutsTheKeyBack) {
  ASSERT_TRUE(enter(kPenelope));
  rightPress(500, 500);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kTakeDrop});
  const Voro::Rect frame = key("key_iron")->GetRect();
  harness.press(frame.x, frame.y);
  ASSERT_EQ(board()->TakenKey(), key("key_iron"));
  harness.update();
  rightPress(640, 250);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kTakeDrop, kTakeDrop}));
  EXPECT_EQ(board()->TakenKey(), nullptr);
  EXPECT_FALSE(board()->IsSolved()) << "the right button uses no key";
}

// The key is tried where the last update saw the cursor, not where the press is.
TEST_F(Keys, TheKeyIsTriedWhereTheLastUpdateSawTheCursor) {
  ASSERT_TRUE(enter(kPenelope));
  const Voro::Vector2 place = key("key_iron")->GetPosition();
  takeKey("key_iron");
  harness.update();
  harness.press(640, 250);  // no update has seen the cursor over the keyhole
  EXPECT_FALSE(board()->IsSolved());
  takeKey("key_iron");
  harness.moveMouse(640, 250);
  harness.update();
  harness.manager().OnMouseDown(int(place.x), int(place.y), 1);
  EXPECT_TRUE(board()->IsSolved());
}

// Without a keyhole_rect the keyhole is the empty rectangle at (0, 0): only a key whose
// picture covers the screen's corner counts.
TEST_F(Keys, WithoutAKeyholeOnlyAKeyOverTheCornerCounts) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kPenelope, " keyhole_rect=\"[^\"]*\"", ""));
  ASSERT_TRUE(enter(kPenelope));
  takeKey("key_iron");
  harness.moveMouse(kHalfWidth, 20);  // the picture's corner on (0, 0)
  harness.update();
  harness.manager().OnMouseDown(500, 500, 1);
  EXPECT_FALSE(board()->IsSolved());
  harness.update(60);  // the key flies home
  takeKey("key_iron");
  harness.moveMouse(kHalfWidth - 1, 19);
  harness.update();
  harness.manager().OnMouseDown(500, 500, 1);
  EXPECT_TRUE(board()->IsSolved());
}

// The skip solves without showing the key in the lock.
TEST_F(Keys, TheSkipLeavesTheLockEmpty) {
  ASSERT_TRUE(enter(kPenelope));
  harness.update(test::BoardHarness::updatesPast(1.0f));
  clickCentre(board()->SkipButton());
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_FALSE(key("key_on_keyhole")->IsVisible());
  const std::vector<std::string> sounds = soundsPlayed();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kRightUse), 0);
}

}  // namespace
