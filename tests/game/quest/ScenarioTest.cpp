// The scenario runner: steps the player takes in order, level switches followed, and the
// steps a player could not take reported with their place in the scenario.
#include "tests/support/quest/Scenario.h"

#include <gtest/gtest.h>

#include "game/shell/UserProfile.h"

namespace {

using namespace Quest;
using namespace test;

const std::string kCamp = LevelPath(1, "greeks_camp");
const std::string kScenarioTent = LevelPath(1, "kelvoras_tent");

class ScenarioTest : public ::testing::Test {
 protected:
  // The camp holds the key, a disabled to_tent zone and a lock that accepts only the key; the tent
  // has a to_camp zone.
  ScenarioTest() {
    world.describeItem("key_ep1");
    world.levels[kCamp] = [](FakeBoard& b) {
      b.addObject("key_ep1");
      b.addZone("to_tent").enabled = false;
      b.addZone("tent_lock").accepts = {"key_ep1"};
    };
    world.levels[kScenarioTent] = [](FakeBoard& b) { b.addZone("to_camp"); };
    EpisodeTables& ep1 = story.episodes[0];
    // Taking the key hides it in the camp; using it on the lock takes it from the hand and enables
    // to_tent.
    ep1.itemAdded = {Row::On({"key_ep1"}).Do({Hide(kCamp, "key_ep1", NoFade())})};
    ep1.useItem = {Row::On({"tent_lock"}).Item({"key_ep1"}, {RemoveItemInHand(), Enable(kCamp, "to_tent")})};
    ep1.clickZone = {Row::On({"to_tent"}).Do({GoToLevel(kScenarioTent)})};
    // Counts tent entries, so a later test can see a second visit.
    ep1.levelEntered = {Row::On({kScenarioTent}).Do({IncrementFlag("tent_visits")})};
  }

  Story story;
  FakeQuestWorld world{story};
};

// An empty result means every step ran. to_camp has no row here, so its click changes nothing and
// the board stays in the tent.
TEST_F(ScenarioTest, StepsRunInOrderAndFollowTheLevelSwitches) {
  EXPECT_EQ(RunScenario(world, {Enter(kCamp), Take("key_ep1"), Use("key_ep1", "tent_lock"),
                                ClickOn("to_tent"), ClickOn("to_camp")}),
            "");
  EXPECT_EQ(world.board()->level, kScenarioTent);
  EXPECT_EQ(world.profile().GetFlag("tent_visits"), "1");
  EXPECT_FALSE(world.profile().HasInventoryItem("key_ep1"));
}

TEST_F(ScenarioTest, AStepThePlayerCannotTakeFailsNamingIt) {
  struct Case {
    std::vector<ScenarioStep> steps;
    std::string failure;
  };
  // Step numbers count from 1 and name the first step that could not be taken.
  const Case cases[] = {
      {{ClickOn("to_tent")}, "step 1, click to_tent: no board is on screen"},
      {{Enter(kCamp), ClickOn("to_tent")}, "step 2, click to_tent: the zone is disabled"},
      {{Enter(kCamp), ClickOn("to_cave")}, "step 2, click to_cave: the zone is not on " + kCamp},
      {{Enter(kCamp), Use("key_ep1", "tent_lock")},
       "step 2, use key_ep1 on tent_lock: the item is not in the inventory"},
      {{Enter(kCamp), Take("key_ep1"), Use("key_ep1", "to_tent")},
       "step 3, use key_ep1 on to_tent: the zone is disabled"},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so no earlier case's inventory or zones carry over; it copies
    // the levels and the key's description.
    FakeQuestWorld fresh{story};
    fresh.levels = world.levels;
    fresh.describeItem("key_ep1");
    EXPECT_EQ(RunScenario(fresh, c.steps), c.failure);
  }
}

TEST_F(ScenarioTest, AZoneRefusesAnItemItDoesNotAccept) {
  world.describeItem("flint");
  // The flint can be taken, but the lock accepts only key_ep1.
  EXPECT_EQ(RunScenario(world, {Enter(kCamp), Take("flint"), Use("flint", "tent_lock")}),
            "step 3, use flint on tent_lock: the zone refuses the item");
}

// A zone the story disabled in the saved game comes back disabled with its level.
TEST_F(ScenarioTest, ZonesComeOnScreenAsTheSavedGameHasThem) {
  // Adds a way back to the camp. The second to_tent click succeeds only because the enabled zone
  // was saved, and it makes the second tent visit.
  story.episodes[0].clickZone.push_back(Row::On({"to_camp"}).Do({GoToLevel(kCamp)}));
  EXPECT_EQ(RunScenario(world, {Enter(kCamp), Take("key_ep1"), Use("key_ep1", "tent_lock"),
                                ClickOn("to_tent"), ClickOn("to_camp"), ClickOn("to_tent")}),
            "");
  EXPECT_EQ(world.profile().GetFlag("tent_visits"), "2");
}

}  // namespace
