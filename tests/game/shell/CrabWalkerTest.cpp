// The crab walker over a creature double, with its own seeded random source and
// waypoint files written by the tests.
#include "game/shell/CrabWalker.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MersenneTwister.h"
#include "game/shell/GameGlobals.h"
#include "platform/PlatformMessages.h"
#include "tests/support/FakeInput.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the walker asks of the creature. ChangeImage also checks that every picture change
// is immediate and without cross-fade, and GetName answers with the kept name once one is set.
class CreatureDouble : public CrabCreature {
 public:
  Voro::Vector2 GetPosition() const override { return position; }
  void SetPosition(float x, float y) override { position = Voro::Vector2(x, y); }
  void SetAnimationSpeed(float speed) override { animationSpeeds.push_back(speed); }
  void ChangeImage(const std::string& image, float delay, bool crossFade) override {
    images.push_back(image);
    EXPECT_EQ(delay, 0);
    EXPECT_FALSE(crossFade);
  }
  std::string GetName() const override { return keptName.empty() ? pictureName : keptName; }
  void UseRectHitTest() override { rectHitTest = true; }
  void KeepName(const std::string& name) override { keptName = name; }

  Voro::Vector2 position;
  std::vector<float> animationSpeeds;
  std::vector<std::string> images;
  std::string pictureName = "crab_1";
  std::string keptName;
  bool rectHitTest = false;
};

class CrabWalkerTest : public ::testing::Test {
 protected:
  // The mouse starts far off, so no test frightens the creature unless it moves the mouse onto it;
  // the destructor puts the shared mouse globals back to zero.
  CrabWalkerTest() : random(20261214) { awayFromMouse(); }
  ~CrabWalkerTest() override {
    MouseX = 0;
    MouseY = 0;
  }

  // One waypoint element per entry, written as given.
  std::string waypointFile(const std::vector<std::string>& elements) {
    std::string xml = "<crab>";
    for (const std::string& element : elements) xml += "<point " + element + "/>";
    return folder.write("crab.xml", xml + "</crab>");
  }
  std::unique_ptr<CrabWalker> walker(const std::vector<std::string>& elements) {
    return std::make_unique<CrabWalker>(&creature, waypointFile(elements), &random);
  }
  void awayFromMouse() {
    MouseX = -10000;
    MouseY = -10000;
  }
  void mouseOnCreature() {
    MouseX = int(creature.position.x);
    MouseY = int(creature.position.y);
  }
  const CrabWaypoint& current(const CrabWalker& w) { return w.GetWaypoints()[size_t(w.GetCurrentIndex())]; }
  // Updates until the condition holds; false when it did not within the limit.
  template <typename Condition>
  bool updateUntil(CrabWalker& w, Condition condition, int limit = 100000) {
    // The condition is checked before each update, so one already true costs no update; at the
    // limit it is checked once more.
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      w.Update();
    }
    return condition();
  }

  test::TempFolder folder;
  Voro::MersenneTwister random;
  CreatureDouble creature;
};

// Speed and rest are each fixed at one value, so walks are quick and every rest lasts half a
// second.
const std::string kFast = "move_speed_min=\"200\" move_speed_max=\"200\" stay_time_min=\"0.5\" stay_time_max=\"0.5\"";

TEST_F(CrabWalkerTest, WaypointsReadWithTheirDefaultsAndPairsOnlyWhenTheyAreTwoNumbers) {
  // The first waypoint sets every attribute. The second has a three-number pos and a one-number
  // delta, which are not pairs and so read as zero, and it has no speed or stay attributes.
  auto w = walker({"pos=\"10 20\" delta_pos=\"3 4\" move_speed_max=\"30\" move_speed_min=\"20\" "
                   "stay_time_max=\"2.5\" stay_time_min=\"1.5\"",
                   "pos=\"1 2 3\" delta_pos=\"7\""});
  ASSERT_EQ(w->GetWaypoints().size(), 2u);
  const CrabWaypoint& read = w->GetWaypoints()[0];
  EXPECT_EQ(read.pos.x, 10);
  EXPECT_EQ(read.pos.y, 20);
  EXPECT_EQ(read.deltaPos.x, 3);
  EXPECT_EQ(read.deltaPos.y, 4);
  EXPECT_EQ(read.moveSpeedMax, 30);
  EXPECT_EQ(read.moveSpeedMin, 20);
  EXPECT_EQ(read.stayTimeMax, 2.5f);
  EXPECT_EQ(read.stayTimeMin, 1.5f);
  // The walking speed is drawn between move_speed_min and move_speed_max, here 20 to 30.
  EXPECT_GE(read.speed, 20);
  EXPECT_LE(read.speed, 30);
  const CrabWaypoint& defaults = w->GetWaypoints()[1];
  EXPECT_EQ(defaults.pos.x, 0);
  EXPECT_EQ(defaults.deltaPos.x, 0);
  // Missing attributes give speeds of 5 to 15 and stays of 5 to 10.
  EXPECT_EQ(defaults.moveSpeedMax, 15);
  EXPECT_EQ(defaults.moveSpeedMin, 5);
  EXPECT_EQ(defaults.stayTimeMax, 10);
  EXPECT_EQ(defaults.stayTimeMin, 5);
}

TEST_F(CrabWalkerTest, TheCreatureStartsOnTheFirstLegWithItsNameKeptAndRectangleHits) {
  creature.pictureName = "crab_2";
  // This starting spot is overwritten: the walker places the creature on the line from the first
  // waypoint to the second, here at y 300 and x between 100 and 400.
  creature.position = Voro::Vector2(-50, -50);
  auto w = walker({"pos=\"100 300\"", "pos=\"400 300\""});
  EXPECT_EQ(creature.position.y, 300);
  EXPECT_GE(creature.position.x, 100);
  EXPECT_LE(creature.position.x, 400);
  EXPECT_TRUE(creature.rectHitTest);
  // Once the name is kept, a later picture change does not change the name the creature answers
  // with.
  creature.pictureName = "crab_stay_2";
  EXPECT_EQ(creature.GetName(), "crab_2");
}

TEST_F(CrabWalkerTest, NoFileOrAnEmptyOneLeavesTheCreatureWhereItIs) {
  // A missing file and a file with no points both give no waypoints; updates then neither move the
  // creature nor set its animation speed.
  for (const std::string& file : {folder.file("missing.xml"), folder.write("empty.xml", "<crab/>")}) {
    creature.position = Voro::Vector2(5, 7);
    CrabWalker w(&creature, file, &random);
    EXPECT_TRUE(w.GetWaypoints().empty());
    for (int i = 0; i < 100; ++i) w.Update();
    EXPECT_EQ(creature.position.x, 5);
    EXPECT_EQ(creature.position.y, 7);
    EXPECT_TRUE(creature.animationSpeeds.empty());
  }
  // With no creature, an update must run without touching one.
  CrabWalker noCreature(nullptr, waypointFile({"pos=\"1 1\"", "pos=\"2 2\""}), &random);
  noCreature.Update();
}

TEST_F(CrabWalkerTest, OneWaypointIsWalkedToRestedAtAndVisitedAgain) {
  auto w = walker({"pos=\"100 100\" delta_pos=\"10 10\" " + kFast});
  // Walks until it rests at the only waypoint; it stops inside the square from pos to pos plus
  // delta and shows its resting picture.
  ASSERT_TRUE(updateUntil(*w, [&] { return current(*w).resting; }));
  EXPECT_GE(creature.position.x, 100);
  EXPECT_LE(creature.position.x, 110);
  EXPECT_GE(creature.position.y, 100);
  EXPECT_LE(creature.position.y, 110);
  EXPECT_EQ(creature.images, std::vector<std::string>{"crab_stay_1"});
  // Half a second of rest, then the same waypoint again with a fresh target.
  const Voro::Vector2 firstTarget = current(*w).target;
  // The loop ends as soon as the rest ends, and 51 updates are the bound for the half-second rest.
  // The walker then stays on index 0, shows the walking picture and has drawn a new target in the
  // square.
  for (int i = 0; i < 51 && current(*w).resting; ++i) w->Update();
  EXPECT_FALSE(current(*w).resting);
  EXPECT_EQ(w->GetCurrentIndex(), 0);
  EXPECT_EQ(creature.images, (std::vector<std::string>{"crab_stay_1", "crab_1"}));
  EXPECT_FALSE(current(*w).target.x == firstTarget.x && current(*w).target.y == firstTarget.y);
}

TEST_F(CrabWalkerTest, FearSendsAWalkingCreatureToWaypointOneAtOnceAndOnlyHastensARest) {
  auto w = walker({"pos=\"100 100\" delta_pos=\"5 5\" " + kFast, "pos=\"600 500\" delta_pos=\"20 20\" " + kFast,
                   "pos=\"300 600\" " + kFast});
  // Waits until the creature is walking toward a waypoint other than the refuge at index 1, so
  // fear has somewhere to send it.
  ASSERT_TRUE(updateUntil(*w, [&] { return w->GetCurrentIndex() != 1 && !current(*w).resting; }));
  mouseOnCreature();
  // One update with the mouse on the creature switches it to waypoint 1, already walking, with its
  // target 600 to 620 across.
  w->Update();
  EXPECT_EQ(w->GetCurrentIndex(), 1);
  const CrabWaypoint& refuge = current(*w);
  EXPECT_FALSE(refuge.resting);
  EXPECT_GE(refuge.target.x, 600);
  EXPECT_LE(refuge.target.x, 620);

  // Resting at another waypoint, the creature stays put and only rests faster.
  awayFromMouse();
  ASSERT_TRUE(updateUntil(*w, [&] { return w->GetCurrentIndex() != 1 && current(*w).resting; }));
  const int restingAt = w->GetCurrentIndex();
  const float stayBefore = current(*w).stayTime;
  mouseOnCreature();
  for (int i = 0; i < 10; ++i) w->Update();
  EXPECT_EQ(w->GetCurrentIndex(), restingAt);
  EXPECT_TRUE(current(*w).resting);
  // Ten updates take more than ten steps off the rest, so fear shortens the rest while the
  // creature stays at its waypoint.
  EXPECT_LT(current(*w).stayTime, stayBefore - 10 * FixedUpdateStep);
}

TEST_F(CrabWalkerTest, WithOneWaypointAFrightenedWalkerDrawsItsVisitAnewEachUpdate) {
  // The speed is slow, so the creature is still under the mouse. With one waypoint fear cannot
  // send it elsewhere, so each frightened update draws a new target in the 100 to 150 square.
  auto w = walker({"pos=\"100 100\" delta_pos=\"50 50\" move_speed_min=\"1\" move_speed_max=\"2\""});
  const Voro::Vector2 before = current(*w).target;
  mouseOnCreature();
  w->Update();
  EXPECT_EQ(w->GetCurrentIndex(), 0);
  EXPECT_FALSE(current(*w).target.x == before.x && current(*w).target.y == before.y);
}

TEST_F(CrabWalkerTest, TheSpeedFactorReachesFiveInAbout133UpdatesAndOneInAbout100) {
  // Slow and long resting, so the creature stays near the mouse.
  auto w = walker({"pos=\"100 100\" move_speed_min=\"0.1\" move_speed_max=\"0.1\"", "pos=\"110 100\""});
  int updates = 0;
  while (w->GetSpeedFactor() < 5 && updates < 1000) {
    mouseOnCreature();
    w->Update();
    ++updates;
  }
  // The factor climbs from 1 to 5 in 133 updates, give or take one, and is passed on as the
  // animation speed.
  EXPECT_NEAR(updates, 133, 1);
  EXPECT_EQ(creature.animationSpeeds.back(), 5);
  awayFromMouse();
  updates = 0;
  while (w->GetSpeedFactor() > 1 && updates < 1000) {
    w->Update();
    ++updates;
  }
  // Away from the mouse it falls from 5 back to 1 in about 100 updates, faster than it rose.
  EXPECT_NEAR(updates, 100, 1);
  EXPECT_EQ(creature.animationSpeeds.back(), 1);
}

TEST_F(CrabWalkerTest, ANegativeDeltaGivesTargetsOnTheNegativeSide) {
  auto w = walker({"pos=\"200 200\" delta_pos=\"-30 -40\""});
  bool below = false;
  // With a delta of -30, -40 each target lies 170 to 200 across and 160 to 200 down. The flag
  // below shows that the draws reach well into the negative side and do not all sit at pos.
  for (int i = 0; i < 50; ++i) {
    w->PrepareWaypoint(0);
    const Voro::Vector2 target = current(*w).target;
    EXPECT_GE(target.x, 170);
    EXPECT_LE(target.x, 200);
    EXPECT_GE(target.y, 160);
    EXPECT_LE(target.y, 200);
    below = below || (target.x < 195 && target.y < 195);
  }
  EXPECT_TRUE(below);
  // An index past the end changes nothing and must not fail.
  w->PrepareWaypoint(7);  // out of range: nothing
}

TEST_F(CrabWalkerTest, OnlyCrabsOneToFiveChangeTheirPictures) {
  // Only crab_1 to crab_5 show crab_stay_N while resting and crab_N again afterwards. crab_9, a
  // name with no number and any other name get no picture change.
  const struct {
    const char* name;
    std::vector<std::string> images;
  } cases[] = {
      {"crab_3", {"crab_stay_3", "crab_3"}},
      {"crab_5", {"crab_stay_5", "crab_5"}},
      {"crab_9", {}},
      {"crab_", {}},
      {"starfish", {}},
  };
  for (const auto& c : cases) {
    // The creature is reset in place, so the walker's pointer stays valid and the records start
    // empty.
    creature = CreatureDouble();
    creature.pictureName = c.name;
    auto w = walker({"pos=\"100 100\" " + kFast});
    ASSERT_TRUE(updateUntil(*w, [&] { return current(*w).resting; })) << c.name;
    ASSERT_TRUE(updateUntil(*w, [&] { return !current(*w).resting; })) << c.name;
    EXPECT_EQ(creature.images, c.images) << c.name;
  }
}

TEST(CrabWalkerDebug, TheWaypointsAreDrawnOnlyWhileF4IsHeldInCheatMode) {
  test::RecordingRenderer renderer;
  // A game window is created before drawing; the recording renderer takes the draw calls.
  std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL, false));
  window->createGameWindow(1024, 768, 32, true, "test", 0);
  test::TempFolder folder;
  CreatureDouble creature;
  Voro::MersenneTwister random(5);
  CrabWalker walker(&creature,
                    folder.write("crab.xml", "<c><p pos=\"100 100\" delta_pos=\"10 -20\"/><p pos=\"300 100\"/>"
                                             "<p pos=\"300 400\"/></c>"),
                    &random);
  const struct {
    bool f4, cheat;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  // All four combinations of F4 and cheat mode; only F4 held with cheat mode on draws anything.
  for (const auto& c : cases) {
    test::FakeInput input;
    if (c.f4) input.keysDown.insert(VK_F4);
    // CheatMode is a global, so it is set for each case.
    CheatMode = c.cheat;
    renderer.clear();
    Voro::Graphics g;
    walker.DrawDebug(&g);
    if (!(c.f4 && c.cheat)) {
      EXPECT_EQ(renderer.count("drawRect") + renderer.count("drawLine"), 0u) << c.f4 << c.cheat;
      continue;
    }
    const auto rects = renderer.callsNamed("drawRect");
    ASSERT_FALSE(rects.empty());
    // pos 100, 100 with delta 10, -20: 90..110 across, 80..120 down, in (125, 0, 0, 125).
    EXPECT_EQ(std::vector<double>(rects[0].args.begin(), rects[0].args.begin() + 4),
              (std::vector<double>{90, 80, 110, 120}));
    EXPECT_NEAR(rects[0].args[4], 125 / 255.0, 1e-3);
    // Each waypoint joined to the next, the last back to the first.
    EXPECT_EQ(renderer.count("drawLine"), 3u);
  }
  // Cleared so later tests start outside cheat mode.
  CheatMode = false;
}

}  // namespace
