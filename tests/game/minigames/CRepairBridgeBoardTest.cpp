// The bridge to mend on its generated level, played by mouse: three stages of a plank over
// two slots and one over three.
#include "game/minigames/CRepairBridgeBoard.h"

#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr const char* kBridgeLevel = "data/levels/ep_2/repair_bridge/repair_bridge.xml";
constexpr const char* kBridgeClick = "sounds/game_sounds/game_click";
// A carried plank's centre y over the deck.
constexpr int kOverDeck = 200;
constexpr int kOffDeck = 500;
// Updates after entering until the planks have faded in.
constexpr int kPlankFade = 40;

class RepairBridge : public test::DemoBoardFixture {
 protected:
  RepairBridge() : DemoBoardFixture({"images/ep_2/repair_bridge/"}) {}
  // Entered, its first planks faded in: a plank fading in takes no click.
  void start() {
    ASSERT_TRUE(enter(kBridgeLevel));
    harness.update(kPlankFade);
  }
  CRepairBridgeBoard* board() { return dynamic_cast<CRepairBridgeBoard*>(harness.board()); }
  CDrawableObject* object(const std::string& name) {
    CDrawableObject* found = board()->FindObject(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  Voro::Vector2 topLeft(const std::string& name) { return object(name)->GetTopLeft(); }
  Voro::Vector2 centre(const std::string& name) { return object(name)->GetPosition(); }
  // Pressed near its left end, carried until its top-left x and its centre y are there,
  // then pressed again.
  void carry(const std::string& plank, float left, float centreY) {
    const Voro::Vector2 grab(topLeft(plank).x + 10, centre(plank).y);
    harness.click(int(grab.x), int(grab.y));
    ASSERT_NE(board()->HeldPlank(), nullptr) << plank;
    ASSERT_EQ(board()->HeldPlank()->object, object(plank));
    const int x = int(grab.x + left - topLeft(plank).x), y = int(grab.y + centreY - centre(plank).y);
    harness.moveMouse(x, y);
    harness.update(1);
    harness.click(x, y);
  }
  void carryToSlot(const std::string& plank, int slot) {
    carry(plank, float(board()->SlotOrigin() + CRepairBridgeBoard::kSlotWidth * slot), kOverDeck);
  }
  void expectTopLeft(const std::string& plank, Voro::Vector2 expected, const std::string& what) {
    EXPECT_EQ(topLeft(plank).x, expected.x) << plank << ": " << what;
    EXPECT_EQ(topLeft(plank).y, expected.y) << plank << ": " << what;
  }
  void expectLaid(const std::string& plank, int slot) {
    expectTopLeft(plank, Voro::Vector2(board()->SlotX(slot), 47),
                  "laid on slot " + std::to_string(slot));
  }
};

// Stage by stage by mouse: a stage ends only once no plank is held, the next planks fade
// in at once, the back scrolls 200 pixels with the water, the old section slides out and
// the next one in; the last stage passes once.
TEST_F(RepairBridge, AWinByMouseScrollsStageByStageAndPasses) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_EQ(board()->GroupCount(), 3);
  EXPECT_FALSE(object("plank_3")->IsVisible()) << "the second stage's planks wait";
  const float waterOffset = centre("water_01").x - centre("reapir_bridge_back").x;
  carryToSlot("plank_1", 0);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kBridgeClick, kBridgeClick}));
  expectLaid("plank_1", 0);
  // The last plank held over the deck finishes nothing.
  harness.click(int(centre("plank_2").x), int(centre("plank_2").y));
  harness.moveMouse(int(centre("plank_2").x), kOverDeck);
  harness.update(5);
  EXPECT_EQ(board()->Stage(), 0);
  harness.click(int(centre("plank_2").x), kOverDeck);
  const Voro::Vector2 slot2(board()->SlotX(2), 47);
  carryToSlot("plank_2", 2);
  expectTopLeft("plank_2", slot2, "laid on slot 2 of stage 0");
  ASSERT_EQ(board()->Stage(), 1);
  EXPECT_TRUE(object("plank_3")->IsVisible());
  EXPECT_TRUE(object("plank_3")->IsFadingIn());
  EXPECT_EQ(object("plank_3")->GetAlpha(), 0);

  harness.update(1);
  const float firstStep = topLeft("reapir_bridge_back").x;
  EXPECT_LT(firstStep, 0);
  EXPECT_GT(firstStep, -1);
  EXPECT_LT(topLeft("repair_bridge_1").x, 0);
  EXPECT_LT(topLeft("plank_1").x, 130) << "the laid planks slide out";
  harness.update(400);
  EXPECT_EQ(topLeft("reapir_bridge_back").x, -200);
  EXPECT_NEAR(centre("water_01").x - centre("reapir_bridge_back").x, waterOffset, 0.01);
  EXPECT_EQ(topLeft("repair_bridge_2").x, 0);
  EXPECT_EQ(topLeft("repair_bridge_2_ropes").x, 0);
  EXPECT_LT(topLeft("repair_bridge_1").x + 1024, -100) << "gone to the left";
  EXPECT_EQ(object("plank_3")->GetAlpha(), 255);

  carryToSlot("plank_3", 0);
  expectLaid("plank_3", 0);
  EXPECT_EQ(topLeft("plank_3").x, 55);
  carryToSlot("plank_4", 4);
  expectTopLeft("plank_4", Voro::Vector2(55 + 4 * 70, 47), "laid on slot 4 of stage 1");
  ASSERT_EQ(board()->Stage(), 2);
  EXPECT_FALSE(board()->IsSolved());

  harness.update(400);
  EXPECT_EQ(topLeft("reapir_bridge_back").x, -400);
  EXPECT_EQ(topLeft("repair_bridge_3").x, 0);
  EXPECT_EQ(topLeft("repair_bridge_3_ropes").x, 0);
  EXPECT_LT(topLeft("repair_bridge_2").x + 1024, -100) << "gone to the left";
  carryToSlot("plank_5", 0);
  EXPECT_EQ(topLeft("plank_5").x, 50);
  carryToSlot("plank_6", 9);
  expectTopLeft("plank_6", Voro::Vector2(50 + 9 * 70, 47), "laid on slot 9 of stage 2");
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// Each stage's deck: its slot count, the x of slot 0 and the slots blocked from the start.
// The plank over two slots is tried on every slot of the deck; it lies at y 47 on the
// slot's x (in the first stage 24 pixels left from slot 8 on) only where both its slots
// are free and on the deck. Then the stage is finished to reach the next.
TEST_F(RepairBridge, EachStageHasItsOwnDeck) {
  ASSERT_NO_FATAL_FAILURE(start());
  const struct {
    int slots, origin;
    std::set<int> blocked;
    const char *pair, *triple;  // the stage's planks over two slots and three
    int tripleSlot;
  } stages[] = {
      {12, 130, {6, 7}, "plank_1", "plank_2", 2},
      {13, 55, {2, 3, 7}, "plank_3", "plank_4", 4},
      {13, 50, {2, 5, 8}, "plank_5", "plank_6", 9},
  };
  for (int stage = 0; stage < 3; ++stage) {
    const auto& s = stages[stage];
    auto slotX = [&](int slot) { return float(s.origin + 70 * slot - (stage == 0 && slot >= 8 ? 24 : 0)); };
    const Voro::Vector2 home = topLeft(s.pair);
    for (int slot = 0; slot < s.slots; ++slot) {
      SCOPED_TRACE(testing::Message() << "stage " << stage << ", slot " << slot);
      carry(s.pair, slotX(slot), kOverDeck);
      const bool free = slot + 1 < s.slots && !s.blocked.count(slot) && !s.blocked.count(slot + 1);
      expectTopLeft(s.pair, free ? Voro::Vector2(slotX(slot), 47) : home, free ? "laid" : "refused");
      if (free) carry(s.pair, 600, kOffDeck);
    }
    carry(s.pair, slotX(0), kOverDeck);
    carry(s.triple, slotX(s.tripleSlot), kOverDeck);
    expectTopLeft(s.triple, Voro::Vector2(slotX(s.tripleSlot), 47), "finishing the stage");
    ASSERT_EQ(board()->Stage(), stage + 1);
    harness.update(400);  // the next planks faded in, the scroll ended
  }
  EXPECT_TRUE(board()->IsSolved());
}

// A put-down counts on the bridge by its centre y, both ends included; off the deck the
// plank goes home.
TEST_F(RepairBridge, TheDeckHoldsCentresFrom75To315) {
  ASSERT_NO_FATAL_FAILURE(start());
  const Voro::Vector2 home = topLeft("plank_1");
  const struct {
    float centreY;
    bool laid;
  } cases[] = {{74, false}, {75, true}, {315, true}, {316, false}};
  for (const auto& c : cases) {
    carry("plank_1", board()->SlotX(1), c.centreY);
    if (c.laid) {
      expectLaid("plank_1", 1);
      carry("plank_1", 600, kOffDeck);
    }
    expectTopLeft("plank_1", home, "home after " + std::to_string(c.centreY));
  }
  EXPECT_EQ(board()->Stage(), 0);
}

// Put down 35 pixels right of a slot's x a plank snaps to it, 36 pixels right to the next.
TEST_F(RepairBridge, APlankSnapsToTheNearestSlot) {
  ASSERT_NO_FATAL_FAILURE(start());
  const struct {
    float past;
    int slot;
  } cases[] = {{0, 1}, {35, 1}, {36, 2}, {-34, 1}, {-35, 0}};
  for (const auto& c : cases) {
    carry("plank_1", board()->SlotX(1) + c.past, kOverDeck);
    expectLaid("plank_1", c.slot);
    carry("plank_1", 600, kOffDeck);
  }
}

// Over blocked or occupied slots, or with its slots past either end of the deck, a plank
// goes back to where it was picked up, which may be a slot it lay on; off the deck home.
// Stage 0 bends at slot 8: laid there 24 pixels left, it still counts on slot 8.
TEST_F(RepairBridge, APlankGoesOnlyWhereAllItsSlotsAreFree) {
  ASSERT_NO_FATAL_FAILURE(start());
  const Voro::Vector2 home = topLeft("plank_2");
  ASSERT_EQ(topLeft("plank_1").x, 150);
  carryToSlot("plank_1", 8);
  expectLaid("plank_1", 8);
  EXPECT_EQ(topLeft("plank_1").x, 130 + 8 * 70 - 24);
  const struct {
    float left;
    const char* what;
  } refused[] = {
      {130 + 9 * 70, "slot 9, under the bent plank"},
      {130 + 5 * 70, "slots 6 and 7 are blocked"},
      {130 + 10 * 70, "one slot past the deck's end"},
      {130 + 12 * 70, "past the last slot: snapped to it"},
      {130 - 70, "left of slot 0"},
  };
  for (const auto& r : refused) {
    carry("plank_2", r.left, kOverDeck);
    expectTopLeft("plank_2", home, r.what);
  }
  const Voro::Vector2 laid = topLeft("plank_1"), plank1Home(150, 450);
  carryToSlot("plank_1", 6);
  expectTopLeft("plank_1", laid, "back where it was picked up");
  carry("plank_1", 600, kOffDeck);
  expectTopLeft("plank_1", plank1Home, "off the deck");
  EXPECT_EQ(board()->Stage(), 0);
  EXPECT_EQ(board()->HeldPlank(), nullptr);
}

// The skip solves without laying a plank or scrolling; the pass follows the second update
// past 1.5 s.
TEST_F(RepairBridge, TheSkipLaysNothing) {
  ASSERT_TRUE(enter(kBridgeLevel));
  const Voro::Vector2 home = topLeft("plank_1");
  harness.update(test::BoardHarness::updatesPast(1.0f));
  clickCentre(board()->SkipButton());
  ASSERT_TRUE(board()->IsSolved());
  harness.update(test::BoardHarness::updatesPast(1.5f));
  EXPECT_TRUE(harness.passedMiniGames.empty()) << "the latch update";
  expectTopLeft("plank_1", home, "after the skip");
  EXPECT_EQ(topLeft("reapir_bridge_back").x, 0);
  harness.update(1);
  EXPECT_EQ(harness.passedMiniGames.size(), 1u);
}

// A plank whose name names no object is left out, logged; its stage can still be finished.
TEST_F(RepairBridge, APlankWithoutObjectIsLeftOut) {
  rewrite(kBridgeLevel, "name=\"plank_2\"", "name=\"no_such_plank\"");
  test::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_TRUE(log.contains("no_such_plank"));
  ASSERT_EQ(board()->Group(0).size(), 1u);
  carryToSlot("plank_1", 0);
  EXPECT_EQ(board()->Stage(), 1);
}

}  // namespace
