// Episode 2's story on the fake world with a real profile: the bridge, the spices, the cave
// and its stones, the crow, the level entries, and the episode played from the shipwreck
// to the cyclops' key.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/names/Ep2Names.h"
#include "tests/support/quest/EpisodeTest.h"
#include "tests/support/quest/Scenario.h"
#include "tests/support/quest/StoryRows.h"

// The episodes' names differ only by namespace: each file keeps its own, as the program's
// files share compile units.
namespace ep2_story {

using namespace Quest;
using namespace Ep2;
using namespace test;

// Fixture for the episode's tests: it sets the world's episode and describes every item the tests
// take. The items that come in pieces are described with the names of those pieces. Tests that
// need a clean profile build their own world instead of using this one.
class Ep2Test : public EpisodeTest {
 protected:
  Ep2Test() {
    world.episode = "ep_2";
    for (const char* item : {"machete", "oar", "coil_of_rope", "wedge", "pitcher_with_water",
                             "connecting_ring", "knocker_hammer", "lever", "fishhook_ep2",
                             "fishing_rod_ep2", "torch_ep2", "burning_torch_ep2", "pepper_ep2",
                             "salt_ep2", "baked_fish_ep2", "rump_wine", "jeroboam", "cyclops_key",
                             "food_stocks_ep2"})
      world.describeItem(item);
    // The seven step names listed here are the ones the rope test expects on the ground and the
    // ones the scenario takes one by one before it uses the whole "bridge_steps".
    world.describeItem("bridge_steps", {"bridge_step_1", "bridge_step_2", "bridge_step_3", "bridge_step_4",
                                        "bridge_step_5", "bridge_step_6", "bridge_step_7"});
    world.describeItem("firewood_ep2", {"woods_1", "woods_2", "woods_3", "woods_4", "woods_5", "woods_6"});
    world.describeItem("raw_fish_ep2", {"raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2"});
    world.describeItem("garlic_ep2", {"garlic_part1_ep2", "garlic_part2_ep2"});
    world.describeItem("basil_ep2", {"basil_part1_ep2", "basil_part2_ep2"});
  }
};

// --- The bridge -----------------------------------------------------------------------------

TEST_F(Ep2Test, TheOarAddsItsTaskOnlyWhenItWasNeverAdded) {
  // One row per state of task 3716 before the oar is used, with whether the task should be present
  // afterwards.
  struct Case {
    const char* name;
    bool addedBefore;
    bool doneBefore;
    bool hasTaskAfter;
  };
  // Traced: never added gives the task; added and still open keeps it, and no second copy appears;
  // added and then removed stays gone, so a finished task is not brought back.
  for (const Case& c : {Case{"never added", false, false, true}, Case{"still open", true, false, true},
                        Case{"already done", true, true, false}}) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so the task history of one case cannot leak into the next.
    FakeQuestWorld fresh;
    fresh.episode = "ep_2";
    fresh.describeItem("oar");
    fresh.pickUp("oar", false);
    if (c.addedBefore) fresh.profile().AddTask(3716, -1);
    // The "already done" case can only be reached through "still open": the task is added first
    // and then removed, so the profile records that it was once added.
    if (c.doneBefore) fresh.profile().RemoveTask(3716);
    fresh.showBoard(kBridge);
    fresh.useItem("support_place_to_use", "oar");
    EXPECT_EQ(fresh.profile().HasTask(3716), c.hasTaskAfter);
    // At most one task in every case: the oar never adds a duplicate of an open task.
    EXPECT_LE(fresh.profile().GetTasks().size(), 1u);
    EXPECT_FALSE(fresh.profile().HasInventoryItem("oar"));
    // Whatever the task state, the oar leaves the inventory and the zone that takes the rope is
    // enabled.
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kBridge, "broken_bridge_with_oar"));
  }
}

TEST_F(Ep2Test, TheRopeLaysTheSevenStepsFourAtTheShipwreckAndThreeAtTheBridge) {
  give("coil_of_rope");
  world.showBoard(kBridge);
  world.useItem("broken_bridge_with_oar", "coil_of_rope");
  // The ground items are gathered as (level, name) pairs in the profile's order, so the comparison
  // below checks order as well as content.
  std::vector<std::pair<std::string, std::string>> grounded;
  for (const LevelObjectRef& entry : profile().GetOnGroundItems()) grounded.emplace_back(entry.level, entry.name);
  // Steps 1 to 4 lie at the shipwreck and 5 to 7 at the bridge, in ascending order.
  const std::vector<std::pair<std::string, std::string>> expected{
      {kShipwreck, "bridge_step_1"}, {kShipwreck, "bridge_step_2"}, {kShipwreck, "bridge_step_3"},
      {kShipwreck, "bridge_step_4"}, {kBridge, "bridge_step_5"},    {kBridge, "bridge_step_6"},
      {kBridge, "bridge_step_7"}};
  EXPECT_EQ(grounded, expected);
  EXPECT_FALSE(profile().HasInventoryItem("coil_of_rope"));
  // Using the rope opens the next zone of the bridge, the one the scenario later uses for the
  // assembled steps.
  EXPECT_TRUE(zoneEnabled(kBridge, "broken_bridge_without_steps"));
}

// The machete stays in the inventory after cutting. The hand is released with argument 0 exactly
// once and never with 1. The machete's hint is erased, the way to the bridge opens and thicket_2
// is hidden.
TEST_F(Ep2Test, TheThicketKeepsTheItemAndDropsItWithoutTheFlyBack) {
  give("machete");
  world.hints = {"use_machete_on_shipwreck_ep2"};
  world.showBoard(kShipwreck);
  world.useItem("locked_to_suspension_bridge", "machete");
  EXPECT_TRUE(profile().HasInventoryItem("machete"));
  EXPECT_EQ(logged("board.ReleaseItemInHand(0)"), 1);
  EXPECT_EQ(logged("board.ReleaseItemInHand(1)"), 0);
  EXPECT_TRUE(world.hints.empty());
  EXPECT_TRUE(zoneEnabled(kShipwreck, "to_suspension_bridge"));
  EXPECT_TRUE(profile().IsObjectDisabled(kShipwreck, "thicket_2"));
}

// --- The spices -----------------------------------------------------------------------------

// Four spices in several orders, a foreign item among them: each is taken, and the fish is
// baked in the call that adds the fourth spice, never before.
TEST_F(Ep2Test, TheFishIsBakedWithTheFourthSpiceWhateverTheOrder) {
  // The first order holds only the four spices. The other two slip the lever in as a foreign item,
  // at the second and at the fourth place.
  const std::vector<std::vector<std::string>> orders{
      {"pepper_ep2", "garlic_ep2", "salt_ep2", "basil_ep2"},
      {"basil_ep2", "lever", "salt_ep2", "garlic_ep2", "pepper_ep2"},
      {"salt_ep2", "basil_ep2", "pepper_ep2", "lever", "garlic_ep2"}};
  for (const auto& order : orders) {
    // The three orders start with different items, so the first two items are enough to tell the
    // traces apart.
    SCOPED_TRACE(order[0] + " " + order[1]);
    FakeQuestWorld fresh;
    fresh.episode = "ep_2";
    fresh.describeItem("lever");
    // Pepper and salt are single items. Garlic and basil are picked up as their two parts, yet the
    // uses below name the whole item.
    for (const char* spice : {"pepper_ep2", "salt_ep2"}) fresh.describeItem(spice);
    fresh.describeItem("garlic_ep2", {"garlic_part1_ep2", "garlic_part2_ep2"});
    fresh.describeItem("basil_ep2", {"basil_part1_ep2", "basil_part2_ep2"});
    // The lever is picked up too, so the loop can check that the foreign item also leaves the
    // inventory.
    for (const char* part : {"pepper_ep2", "salt_ep2", "garlic_part1_ep2", "garlic_part2_ep2",
                             "basil_part1_ep2", "basil_part2_ep2", "lever"})
      fresh.pickUp(part, false);
    fresh.showBoard(kRiverside);
    // Counts only the real spices. In the second order: basil 1, lever still 1, salt 2, garlic 3,
    // pepper 4. The fish must therefore appear on the call for pepper and on no earlier call.
    int spices = 0;
    for (const std::string& item : order) {
      fresh.useItem("to_use_flavoring", item);
      EXPECT_FALSE(fresh.profile().HasInventoryItem(item)) << item;
      if (item != "lever") ++spices;
      // The baked fish on the spices ground and the hiding of the unspiced fish change together,
      // in the same call.
      EXPECT_EQ(Listed(fresh.profile().GetOnGroundItems(), kSpices, "baked_fish_ep2"), spices == 4) << item;
      EXPECT_EQ(fresh.profile().IsObjectDisabled(kSpices, "baked_fish_no_spice"), spices == 4) << item;
    }
    EXPECT_EQ(fresh.profile().GetFlag("lever_ep2_used"), "");
    // At the end both the flavoring zone and the basil zone of the spices level are disabled, even
    // though basil was used only on the flavoring zone.
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kSpices, "to_use_flavoring"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kSpices, "to_use_basil_ep2"));
  }
}

// Using basil on its own zone shows the parsley, hides the basil icon and sets the basil flag.
TEST_F(Ep2Test, BasilShowsTheParsley) {
  world.pickUp("basil_part1_ep2", false);
  world.pickUp("basil_part2_ep2", false);
  // The parsley is hidden first, so the check below proves that the basil is what shows it.
  profile().HideLevelObject(kSpices, "parsley", false, false, 0, false, 0);
  world.showBoard(kRiverside);
  world.useItem("to_use_basil_ep2", "basil_ep2");
  EXPECT_FALSE(profile().IsObjectDisabled(kSpices, "parsley"));
  EXPECT_TRUE(profile().IsObjectDisabled(kSpices, "basil_icon"));
  EXPECT_EQ(profile().GetFlag("basil_ep2_used"), "yes");
}

// --- The cave -------------------------------------------------------------------------------

TEST_F(Ep2Test, TheWineBeforeTheJeroboamIsRefusedAndAfterItMakesTheCyclopsDrunk) {
  give("rump_wine");
  // Both hints are present, so the test can see which one each use erases.
  world.hints = {"use_rump_wine_ep2", "use_jeroboam_ep2"};
  world.showBoard(kCave);
  // Marks the log's end, so since(mark) returns only the calls made by the uses that follow.
  size_t mark = world.log.size();
  world.useItem("to_use_rump_wine_jeroboam_on_cyclop", "rump_wine");
  // Wine before the jeroboam produces exactly these two calls in this order: a help line, then a
  // release of the hand with argument 1. Nothing else is logged and the wine stays in the
  // inventory.
  EXPECT_EQ(since(mark), (Log{"board.ShowHelpLineById(1057,0)", "board.ReleaseItemInHand(1)"}));
  EXPECT_TRUE(profile().HasInventoryItem("rump_wine"));

  give("jeroboam");
  world.useItem("to_use_rump_wine_jeroboam_on_cyclop", "jeroboam");
  // Placing the jeroboam sets its flag, enables the zone for pouring the wine into it, and erases
  // only the jeroboam's hint.
  EXPECT_EQ(profile().GetFlag(kJeroboamPlaced), "yes");
  EXPECT_TRUE(zoneEnabled(kCave, "to_use_rump_wine_on_jeroboam"));
  EXPECT_EQ(world.hints, std::vector<std::string>{"use_rump_wine_ep2"});

  mark = world.log.size();
  world.useItem("to_use_rump_wine_jeroboam_on_cyclop", "rump_wine");
  const Log after = since(mark);
  // Counted rather than compared as a whole log: the sound and the level change must each occur
  // exactly once among the calls the second wine use makes.
  EXPECT_EQ(std::count(after.begin(), after.end(),
                       "world.PlayGameSound(sounds/ep_2/cyclops_cave/use_rump_wine_on_jeroboam,0,100,0)"),
            1);
  EXPECT_EQ(std::count(after.begin(), after.end(), "board.GoToLevel(" + kDrunkCyclops + ",0)"), 1);
  EXPECT_FALSE(profile().HasInventoryItem("rump_wine"));
  EXPECT_TRUE(world.hints.empty());
  EXPECT_TRUE(zoneDisabled(kCave, "to_use_rump_wine_jeroboam_on_cyclop"));
  // The zone is now disabled, so using another item on it must add nothing to the log; the size
  // measured since the same mark stays equal.
  world.useItem("to_use_rump_wine_jeroboam_on_cyclop", "lever");
  EXPECT_EQ(since(mark).size(), after.size()) << "another item does nothing";
}

TEST_F(Ep2Test, TheKnockerDelaysTheLeverZoneAndTheTaskList) {
  // Task 3717 is open beforehand so that the click can be seen replacing it with 3718.
  profile().AddTask(3717, -1);
  FakeBoard& entrance = world.showBoard(kCaveEntrance);
  // The lever zone and the knocker object are added so that the board has targets for the delay
  // and animation calls logged below.
  entrance.addZone("to_use_lever");
  entrance.addObject("knocker_hammer");
  world.click("to_reconstructed_knocker_hammer");
  // The lever zone waits 4 s and the task list 4.5 s, so the list updates half a second after the
  // lever becomes usable.
  EXPECT_EQ(logged("to_use_lever.SetEnableDelay(4)"), 1);
  EXPECT_EQ(logged("board.SetTaskListDelay(4.5)"), 1);
  EXPECT_EQ(logged("knocker_hammer.PlayAnimation(data/animations/ep_2/entrance_to_cave/knocker_hammer.anm,0,1,0)"), 1);
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3718});
  EXPECT_TRUE(zoneEnabled(kCaveEntrance, "to_use_lever"));
  EXPECT_TRUE(zoneDisabled(kCaveEntrance, "door_stone_help_text"));
}

// --- The cave's stones ----------------------------------------------------------------------

class Ep2StonesTest : public Ep2Test {
 protected:
  // The cave with its five stones on the floor, each bound to its zone, and the five places
  // on the table hidden.
  FakeBoard& cave(bool withPlaces = true) {
    // Every place is hidden first. A stone takes the first place that is still hidden and shows
    // it.
    for (int k = 1; k <= kStoneCount; ++k)
      profile().HideLevelObject(kCave, StonePlace(k), false, false, 0, false, 0);
    FakeBoard& board = world.showBoard(kCave);
    board.addZone(kTableZone);
    board.addZone("to_table_food_stocks");
    for (int k = 1; k <= kStoneCount; ++k) {
      // Stone k stands at x = 100·k, y = 600, and its zone points at it. Place k sits straight
      // above at y = 600 − 650 = −50, so the vertical gap is always 650.
      FakeObject& stone = board.addObject("stone_" + std::to_string(k));
      stone.position = Voro::Vector2(100.0f * float(k), 600);
      board.addZone(StoneZone(k)).object = &stone;
      // With withPlaces false the place objects are left off the board, but the profile still
      // lists them as hidden.
      if (withPlaces) board.addObject(StonePlace(k)).position = Voro::Vector2(100.0f * float(k), 600 - 650);
    }
    return board;
  }
  std::string flight(int stone, const std::string& to, float seconds) {
    // Builds the expected fly call: the stone's name, the target as "x,y", and the duration
    // formatted by Arg.
    return "board.FlyObjectImage(stone_" + std::to_string(stone) + "," + to + "," + Arg(seconds) + ",-1,-1)";
  }
};

TEST_F(Ep2StonesTest, EachStoneFliesToTheFirstEmptyPlaceInTimeForItsDistance) {
  cave();
  world.hints = {"click_on_stone_3_ep2", "click_on_stone_1_ep2"};
  // Stone 3 is clicked first, so it goes to place 1 and not to its own place 3.
  world.click(StoneZone(3));
  // Stone 3 at (300,600), place 1 at (100,-50): 200 across, 650 up.
  const float first = std::sqrt(200.0f * 200.0f + 650.0f * 650.0f) / 650;
  EXPECT_EQ(logged(flight(3, "100,-50", first)), 1);
  // Place 1 is now shown and place 2 is still hidden: only one place is taken per stone.
  EXPECT_FALSE(profile().IsObjectDisabled(kCave, StonePlace(1)));
  EXPECT_TRUE(profile().IsObjectDisabled(kCave, StonePlace(2)));
  EXPECT_TRUE(profile().IsObjectDisabled(kCave, "stone_3"));
  EXPECT_TRUE(zoneDisabled(kCave, StoneZone(3)));
  // Only the clicked stone's hint is erased; stone 1's hint remains.
  EXPECT_EQ(world.hints, std::vector<std::string>{"click_on_stone_1_ep2"});
  // The first stone swaps the table's zones.
  EXPECT_TRUE(zoneDisabled(kCave, kTableZone));
  EXPECT_TRUE(zoneEnabled(kCave, "to_inaccessible_table_have_stone"));

  world.click(StoneZone(1));
  // Stone 1 at (100,600) goes to place 2 at (200,−50): √(100² + 650²) ≈ 657.6, giving about 1.012
  // s.
  EXPECT_EQ(logged(flight(1, "200,-50", std::sqrt(100.0f * 100.0f + 650.0f * 650.0f) / 650)), 1);
  EXPECT_TRUE(world.hints.empty());
  EXPECT_FALSE(zoneDisabled(kCave, "to_inaccessible_table_have_stone")) << "not before the fifth";
  // The food stocks stay closed while fewer than five stones have been placed.
  EXPECT_FALSE(zoneEnabled(kCave, "to_table_food_stocks"));
}

TEST_F(Ep2StonesTest, AStoneAboveItsPlaceFliesInNoTime) {
  FakeBoard& board = cave();
  // The stone is moved onto place 1's position, so the distance and with it the duration are 0.
  board.object("stone_2")->position = board.object(StonePlace(1))->position;
  world.click(StoneZone(2));
  EXPECT_EQ(logged(flight(2, "100,-50", 0)), 1);
}

TEST_F(Ep2StonesTest, WithoutThePlaceObjectTheStoneDoesNotFly) {
  // The places are missing from the board, so there is no target to fly to.
  cave(false);
  world.click(StoneZone(4));
  for (const std::string& call : world.log) EXPECT_EQ(call.find("FlyObjectImage"), std::string::npos) << call;
  // Even without flying, the profile still shows place 1, keeps place 2 hidden and hides the
  // stone.
  EXPECT_FALSE(profile().IsObjectDisabled(kCave, StonePlace(1)));
  EXPECT_TRUE(profile().IsObjectDisabled(kCave, StonePlace(2)));
  EXPECT_TRUE(profile().IsObjectDisabled(kCave, "stone_4"));
}

TEST_F(Ep2StonesTest, TheFifthStoneOpensTheFoodStocksTwoSecondsLate) {
  cave();
  // Four stones in a mixed order do not open the food stocks; the fifth stone does, whichever
  // stone it is.
  for (int k : {5, 2, 4, 1}) world.click(StoneZone(k));
  EXPECT_FALSE(zoneEnabled(kCave, "to_table_food_stocks"));
  world.click(StoneZone(3));
  EXPECT_TRUE(zoneDisabled(kCave, "to_inaccessible_table_have_stone"));
  EXPECT_TRUE(zoneEnabled(kCave, "to_table_food_stocks"));
  // The food-stocks zone is enabled with a 2 s delay, and all five places end up shown.
  EXPECT_EQ(logged("to_table_food_stocks.SetEnableDelay(2)"), 1);
  for (int k = 1; k <= kStoneCount; ++k) EXPECT_FALSE(profile().IsObjectDisabled(kCave, StonePlace(k))) << k;
}

// With every place taken the stone still leaves the floor, its zone closes and the fifth
// stone's step runs, but nothing flies and no nameless object is shown.
TEST_F(Ep2StonesTest, AStoneWithNoPlaceLeftStillLeavesTheFloor) {
  FakeBoard& board = cave();
  // All five places are already shown and stones 1 to 4 hidden, so stone 5 finds no free place.
  for (int k = 1; k <= kStoneCount; ++k) profile().ShowLevelObject(kCave, StonePlace(k), false, true, 0, 3);
  for (int k = 1; k <= 4; ++k) profile().HideLevelObject(kCave, "stone_" + std::to_string(k), false, false, 0, false, 0);
  const size_t mark = world.log.size();
  world.click(StoneZone(5));
  for (const std::string& call : since(mark)) EXPECT_EQ(call.find("FlyObjectImage"), std::string::npos) << call;
  EXPECT_TRUE(profile().IsObjectDisabled(kCave, "stone_5"));
  // The stone is hidden both in the profile and on the board object itself.
  EXPECT_FALSE(board.object("stone_5")->visible);
  EXPECT_TRUE(zoneDisabled(kCave, StoneZone(5)));
  EXPECT_TRUE(zoneDisabled(kCave, kTableZone));
  // The fifth stone's step still runs: the table zone closes and the food stocks open.
  EXPECT_TRUE(zoneEnabled(kCave, "to_table_food_stocks"));
  EXPECT_FALSE(profile().IsObjectDisabled(kCave, ""));
}

TEST_F(Ep2StonesTest, TheTableZoneOnlyErasesItsHint) {
  cave();
  world.hints = {"click_on_to_inaccessible_table"};
  // Counts the disabled zones before the click, so the check below shows the click changes none of
  // them.
  const size_t zones = profile().GetDisabledZones().size();
  world.click(kTableZone);
  EXPECT_TRUE(world.hints.empty());
  EXPECT_EQ(profile().GetDisabledZones().size(), zones);
  EXPECT_FALSE(zoneEnabled(kCave, "to_inaccessible_table_have_stone"));
  // The click makes no board call at all; its only effect is the erased hint.
  EXPECT_TRUE(world.log.empty());
}

// --- The crow and the fish -------------------------------------------------------------------

TEST_F(Ep2Test, TheCrowComesBackWithItsCryAfterOneRandomDelay) {
  // Two draws give the delay 5 + drawn: 0 gives 5 s and 10 gives 15 s. Each draw runs in its own
  // world.
  for (float drawn : {0.0f, 10.0f}) {
    SCOPED_TRACE(drawn);
    FakeQuestWorld fresh;
    // The world hands out the queued values in turn as the script's random numbers; one is queued
    // because exactly one is drawn.
    fresh.randomFloats = {drawn};
    FakeBoard& entrance = fresh.showBoard(kCaveEntrance);
    FakeObject& fly = entrance.addObject("crow_fly");
    FakeObject& come = entrance.addObject("crow_come");
    FakeObject& stay = entrance.addObject("crow_stay");
    come.visible = false;
    stay.visible = false;
    // While the flying crow's animation has not finished, an update logs nothing.
    fresh.updateLevelScript();
    EXPECT_TRUE(fresh.log.empty()) << "the crow is still flying off";
    fly.animationFinished = true;
    fresh.updateLevelScript();
    const std::string delay = Arg(5 + drawn);
    // The arrival is delayed and its cry is delayed by the same drawn amount. The arriving crow is
    // shown at frame 0 and looped.
    EXPECT_EQ(fresh.log, (Log{"crow_fly.HideAfter(0)", "crow_come.SetUpdateDelay(" + delay + ")",
                              "board.PlaySoundDelayed(sounds/ep_2/entrance_to_cave/crow2," + delay + ")",
                              "crow_come.Show()", "crow_come.SetFrame(0,0)", "crow_come.SetFrameLooped(1)"}));
    fresh.log.clear();
    // Once the arriving crow's animation ends, it is hidden and the crow on the rock is shown.
    come.animationFinished = true;
    fresh.updateLevelScript();
    EXPECT_EQ(fresh.log, (Log{"crow_come.HideAfter(0)", "crow_stay.Show()"}));
  }
}

TEST_F(Ep2Test, WithoutTheFlyingCrowTheScriptDoesNothing) {
  FakeBoard& entrance = world.showBoard(kCaveEntrance);
  // A finished arriving crow alone is not enough; without a crow_fly object the script does
  // nothing.
  entrance.addObject("crow_come").animationFinished = true;
  world.updateLevelScript();
  EXPECT_TRUE(world.log.empty());
}

TEST_F(Ep2Test, TheCrowOnTheRockFliesOffWhenClicked) {
  FakeBoard& entrance = world.showBoard(kCaveEntrance);
  // The flying crow starts hidden so that showing it can be seen in the log.
  entrance.addObject("crow_fly").visible = false;
  FakeObject& stay = entrance.addObject("crow_stay");
  world.click("to_bird");
  EXPECT_EQ(world.log, (Log{"crow_stay.HideAfter(0)",
                            "world.PlayGameSound(sounds/ep_2/entrance_to_cave/crow1,0,100,0)",
                            "crow_fly.Show()", "crow_fly.SetFrame(0,0)", "crow_fly.SetFrameLooped(1)"}));
  EXPECT_FALSE(stay.visible);
  world.log.clear();
  // The first click hid the crow on the rock, so a second click finds no crow there and logs
  // nothing.
  world.click("to_bird");
  EXPECT_TRUE(world.log.empty()) << "no crow on the rock";
}

TEST_F(Ep2Test, TheFishComeBackAfterFiveToTwentySeconds) {
  // The first draw goes to fish 1 and the second to fish 2, each giving 5 + drawn: 0 gives 5 s and
  // 15 gives 20 s.
  world.randomFloats = {0, 15};
  FakeBoard& riverside = world.showBoard(kRiverside);
  riverside.addObject("fish_jump_from_water_1");
  riverside.addObject("fish_jump_from_water_2");
  world.enterLevel();
  EXPECT_EQ(logged("fish_jump_from_water_1.SetRespawnInterval(5)"), 1);
  EXPECT_EQ(logged("fish_jump_from_water_2.SetRespawnInterval(20)"), 1);
  EXPECT_EQ(logged("fish_jump_from_water_2.SetHideOnAnimationEnd()"), 1);
  // The fire's loop starts on entry only when its sound flag is set, and the second entry shows it
  // starts once it is.
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kFireLoop) + ",0)"), 0);
  profile().SetFlag(kFireSound, "yes");
  world.enterLevel();
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kFireLoop) + ",0)"), 1);
}

// --- Level entries and scripts --------------------------------------------------------------

TEST_F(Ep2Test, TheFallenRingTakesItsLastFrameOnEveryEntry) {
  FakeBoard& bridge = world.showBoard(kBridge);
  // The fall's animation has the fake's 100 frames.
  bridge.addObject("connecting_ring").playing("ring.anm").frameCount = 30;
  world.enterLevel();
  // Before the falling flag is set, entering the bridge leaves the ring alone.
  EXPECT_TRUE(world.log.empty()) << "the ring has not fallen yet";
  profile().SetFlag(kRingFalling, "yes");
  // Two entries with the flag set: the ring is reset to the end of its fall on each one, not only
  // the first.
  for (int entry = 0; entry < 2; ++entry) {
    world.log.clear();
    world.enterLevel();
    EXPECT_EQ(world.log,
              (Log{"connecting_ring.SetAnimation(data/animations/ep_2/suspension_bridge/ring_falling.anm,0,1)",
                   "connecting_ring.SetFrame(99,0)", "connecting_ring.BakeAnimation()"}));
  }
}

TEST_F(Ep2Test, TheShipwreckAddsItsTaskOnceAndTheSleepingCyclopsSnoresOnEveryEntry) {
  world.showBoard(kShipwreck);
  world.enterLevel();
  // The task is removed between entries; the second entry does not add it again, though the
  // profile records it as once added.
  profile().RemoveTask(3715);
  world.enterLevel();
  EXPECT_TRUE(profile().GetTasks().empty());
  EXPECT_TRUE(profile().WasTaskAdded(3715));
  world.showBoard(kCave);
  // The first cave entry comes before the snoring flag is set, so a count of two proves it started
  // no loop.
  world.enterLevel();
  profile().SetFlag(kSnoring, "yes");
  world.enterLevel();
  world.enterLevel();
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kSnoringLoop) + ",0)"), 2);
}

TEST_F(Ep2Test, TheDrunkCyclopsStandsOnceHisLegsHaveStopped) {
  FakeBoard& dialog = world.showBoard(kDrunkCyclops);
  FakeObject& legs = dialog.addObject("polyphem_legs");
  dialog.addObject("polyphem_hand");
  // The script waits while the legs' animation is running.
  world.updateLevelScript();
  EXPECT_TRUE(world.log.empty());
  legs.animationFinished = true;
  world.updateLevelScript();
  // Both the legs and the hand switch to their standing animations in the same update.
  EXPECT_EQ(world.log,
            (Log{"polyphem_legs.SetAnimation(data/animations/ep_2/cyclops_cave/stay_polyphem_legs.anm,1,1)",
                 "polyphem_hand.SetAnimation(data/animations/ep_2/cyclops_cave/stay_polyphem_right_hand.anm,1,1)"}));
}

// --- Pick-ups -------------------------------------------------------------------------------

TEST_F(Ep2Test, TheCloseUpsCloseWithTheirSecondItem) {
  struct Case {
    const char* first;
    const char* second;
    std::string level;
    const char* zone;
  };
  // Each row picks up two items on one close-up. The shipwreck and the cave entrance are tried in
  // both orders, the cave in one order only.
  const Case cases[] = {{"salt_ep2", "fishhook_ep2", kShipwreck, "to_increase_dialog"},
                        {"fishhook_ep2", "salt_ep2", kShipwreck, "to_increase_dialog"},
                        {"torch_ep2", "pepper_ep2", kCave, "to_increase_dialog"},
                        {"wedge", "knocker_hammer", kCaveEntrance, "to_bush_with_hammer"},
                        {"knocker_hammer", "wedge", kCaveEntrance, "to_bush_with_hammer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    FakeQuestWorld fresh;
    fresh.episode = "ep_2";
    fresh.describeItem(c.first);
    fresh.describeItem(c.second);
    fresh.pickUp(c.first, false);
    // The first item alone leaves the close-up's zone open.
    EXPECT_FALSE(Listed(fresh.profile().GetDisabledZones(), c.level, c.zone));
    fresh.pickUp(c.second, false);
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), c.level, c.zone));
    // The second item disables the zone and closes the close-ups exactly once.
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), "world.CloseCloseUpDialogs(1)"), 1);
  }
}

TEST_F(Ep2Test, ALogLeavesTheFishingPuzzleUnderItsOwnName) {
  // Taking woods_3 hides only that log in the fishing puzzle; the other logs stay.
  give("woods_3");
  EXPECT_TRUE(profile().IsObjectDisabled(kFishing, "woods_3"));
  EXPECT_FALSE(profile().IsObjectDisabled(kFishing, "woods_1"));
}

TEST_F(Ep2Test, TheFoodStocksWakeTheCyclops) {
  // Task 3715 is open so that the pickup can be seen removing it.
  profile().AddTask(3715, -1);
  // Parts of the waking cyclops are hidden beforehand so that the pickup can be seen showing them.
  const char* const parts[] = {"pers_1", "pers_3", "polyphem_legs", "polyphem_left_hand"};
  for (const char* part : parts) profile().HideLevelObject(kCave, part, false, false, 0, false, 0);
  FakeBoard& table = world.showBoard(Level("cyclops_table"));
  // The table's next level is set to the cave, and the pickup switches the board there.
  table.nextLevel = kCave;
  world.pickUp("food_stocks_ep2");
  EXPECT_EQ(table.switchTarget, kCave);
  for (const char* part : parts) EXPECT_FALSE(profile().IsObjectDisabled(kCave, part)) << part;
  EXPECT_TRUE(zoneDisabled(kCave, "grid_text"));
  EXPECT_FALSE(profile().HasTask(3715));
}

// --- Hidden-object use zones -----------------------------------------------------------------

TEST_F(Ep2Test, TheClothCompletedCountsAsFoundWhereTheClothStood) {
  FakeBoard& scene = world.showBoard(Level("shipwreck/shipwreck_hos"));
  // The cloth stands at (7,8), and the completed cloth is moved to that position before it is
  // counted as found.
  scene.addObject("cloth").position = Voro::Vector2(7, 8);
  scene.addObject("cloth_completed");
  world.completeUseZone("to_use_cloth_on_jam_ep2");
  // Completing the zone hides the jam in the profile of the board's own level.
  EXPECT_TRUE(profile().IsObjectDisabled(scene.level, "jam"));
  EXPECT_EQ(logged("cloth_completed.SetPosition(7,8)"), 1);
  EXPECT_EQ(logged("board.OnObjectFound(cloth_completed)"), 1);
}

// --- The episode ----------------------------------------------------------------------------

class Ep2ScenarioTest : public Ep2Test {
 protected:
  // The scenario fixture tells each level which zones its board gets and which items each zone
  // takes. It then closes the zones the story opens later and hides the stones' places.
  Ep2ScenarioTest() {
    using Zones = std::vector<std::pair<const char*, std::vector<std::string>>>;
    // Returns a board-setup function that captures its zone list by value, so the list outlives
    // the temporary passed in.
    auto zones = [](Zones list) {
      return [list](FakeBoard& b) {
        for (const auto& [zone, accepts] : list) b.addZone(zone).accepts = accepts;
      };
    };
    world.levels[kShipwreck] = zones({{"to_enable_shipwreck_hos", {}},
                                      {"to_shipwreck_hos", {}},
                                      {"locked_to_suspension_bridge", {"machete"}},
                                      {"to_shipwreck_rump_wine", {}}});
    world.levels[kBridge] = zones({{"support_place_to_use", {"oar"}},
                                   {"broken_bridge_with_oar", {"coil_of_rope"}},
                                   {"broken_bridge_without_steps", {"bridge_steps"}},
                                   {"to_use_wedge", {"wedge"}},
                                   {"to_use_pitcher_with_water", {"pitcher_with_water"}}});
    world.levels[kCaveEntrance] = zones({{"to_use_connecting_ring", {"connecting_ring"}},
                                         {"to_use_knocker_hammer", {"knocker_hammer"}},
                                         {"to_reconstructed_knocker_hammer", {}},
                                         {"to_use_lever", {"lever"}}});
    world.levels[kRiverside] = zones({{"to_use_machete_on_osier", {"machete"}},
                                      {"to_use_fishhook", {"fishhook_ep2"}},
                                      {"to_use_fishing_rod", {"fishing_rod_ep2"}},
                                      {"campfire_riverside", {"firewood_ep2"}},
                                      {"campfire_riverside_need_fire", {"burning_torch_ep2"}},
                                      {"to_use_raw_fish", {"raw_fish_ep2"}},
                                      {"to_fish_on_fire", {}}});
    world.levels[kSpices] = zones({{"to_use_flavoring", {"pepper_ep2", "garlic_ep2", "salt_ep2", "basil_ep2"}}});
    // The cave needs more than zones: it wraps the zone setup and then adds five places and five
    // stones, each stone bound to its zone.
    world.levels[kCave] = [zones](FakeBoard& b) {
      zones({{"open_fire", {"torch_ep2"}},
             {"to_use_fish_on_cyclop", {"baked_fish_ep2"}},
             {"to_use_rump_wine_jeroboam_on_cyclop", {"jeroboam", "rump_wine"}},
             {"to_use_key", {"cyclops_key"}},
             {kTableZone, {}},
             {"to_table_food_stocks", {}}})(b);
      for (int k = 1; k <= kStoneCount; ++k) {
        b.addObject(StonePlace(k));
        b.addZone(StoneZone(k)).object = &b.addObject("stone_" + std::to_string(k));
      }
    };
    // Closed until the story opens them.
    const std::pair<std::string, const char*> closed[] = {
        {kShipwreck, "to_shipwreck_hos"},           {kShipwreck, "locked_to_suspension_bridge"},
        {kShipwreck, "to_shipwreck_rump_wine"},     {kBridge, "broken_bridge_with_oar"},
        {kBridge, "broken_bridge_without_steps"},   {kBridge, "to_use_pitcher_with_water"},
        {kCaveEntrance, "to_use_knocker_hammer"},   {kCaveEntrance, "to_reconstructed_knocker_hammer"},
        {kCaveEntrance, "to_use_lever"},            {kRiverside, "to_use_machete_on_osier"},
        {kRiverside, "to_use_fishhook"},            {kRiverside, "to_use_fishing_rod"},
        {kRiverside, "campfire_riverside_need_fire"}, {kRiverside, "to_use_raw_fish"},
        {kRiverside, "to_fish_on_fire"},            {kCave, "to_use_fish_on_cyclop"},
        {kCave, "to_use_rump_wine_jeroboam_on_cyclop"}, {kCave, "to_table_food_stocks"}};
    // These zones start disabled, so a step that uses one before the story has opened it fails as
    // a disabled zone.
    for (const auto& [level, zone] : closed) profile().DisableZone(level, zone, true);
    // The places start hidden so that each stone clicked in the scenario finds a free place.
    for (int k = 1; k <= kStoneCount; ++k) profile().HideLevelObject(kCave, StonePlace(k), false, false, 0, false, 0);
  }

  // A cut scene on screen makes its own changes.
  void playCutScene(const std::string& level) {
    // Order matters: the board is shown, then its made step applies its changes, then the level's
    // entry runs.
    world.showBoard(level);
    world.boardMade();
    world.enterLevel();
  }
};

// From the shipwreck over the bridge into the cave, to the riverside and back, up to the
// cyclops' key and the closing cut scene. The boards' own outcomes are outside steps.
TEST_F(Ep2ScenarioTest, FromTheShipwreckToTheClosingCutScene) {
  // Without clicking the hidden-objects zone first, the thicket zone would stay disabled, as the
  // last test shows.
  std::vector<ScenarioStep> bridge{Enter(kShipwreck), ClickOn("to_enable_shipwreck_hos"), Take("machete"),
                                   Use("machete", "locked_to_suspension_bridge"), Enter(kBridge), Take("oar"),
                                   Use("oar", "support_place_to_use"), Take("coil_of_rope"),
                                   Use("coil_of_rope", "broken_bridge_with_oar")};
  // The seven steps are taken one by one before the whole "bridge_steps" is used.
  for (int k = 1; k <= 7; ++k) bridge.push_back(Take("bridge_step_" + std::to_string(k)));
  bridge.push_back(Use("bridge_steps", "broken_bridge_without_steps"));
  // RunScenario returns an empty string when every step passes and a message naming the failing
  // step otherwise. ASSERT stops the test so that later steps do not run on a broken state.
  ASSERT_EQ(RunScenario(world, bridge), "");
  // Using the assembled steps moves the board to the bridge-repair level.
  EXPECT_EQ(world.board()->level, kRepairBridge);

  std::vector<ScenarioStep> cave{Enter(kBridge), Take("wedge"), Use("wedge", "to_use_wedge"),
                                 Take("pitcher_with_water"), Use("pitcher_with_water", "to_use_pitcher_with_water"),
                                 Take("connecting_ring"), Enter(kCaveEntrance),
                                 Use("connecting_ring", "to_use_connecting_ring"), Take("knocker_hammer"),
                                 Use("knocker_hammer", "to_use_knocker_hammer"),
                                 ClickOn("to_reconstructed_knocker_hammer"), Take("lever"),
                                 Use("lever", "to_use_lever"), Enter(kCave)};
  // Stones clicked out of order; the fifth opens the food stocks whichever it is.
  for (int k : {2, 5, 1, 4, 3}) cave.push_back(ClickOn(StoneZone(k)));
  ASSERT_EQ(RunScenario(world, cave), "");
  EXPECT_TRUE(zoneEnabled(kCave, "to_table_food_stocks"));
  EXPECT_TRUE(zoneEnabled(kCaveEntrance, "to_cyclops_cave"));
  // The food stocks are given directly. The dialog cut scene that follows then opens the riverside
  // and fish zones, as the board-made rows below list.
  give("food_stocks_ep2");
  playCutScene(Level("dialog_with_cyclop"));

  std::vector<ScenarioStep> riverside{Enter(kShipwreck), Take("salt_ep2"), Take("fishhook_ep2"),
                                      Enter(kRiverside), Use("machete", "to_use_machete_on_osier"),
                                      Use("fishhook_ep2", "to_use_fishhook"), Take("fishing_rod_ep2"),
                                      Use("fishing_rod_ep2", "to_use_fishing_rod")};
  for (int k = 1; k <= 6; ++k) riverside.push_back(Take("woods_" + std::to_string(k)));
  for (int k = 1; k <= 3; ++k) riverside.push_back(Take("raw_fish_" + std::to_string(k) + "_ep2"));
  ASSERT_EQ(RunScenario(world, riverside), "");
  // After the logs and raw fish are taken, the board is on the fishing level.
  EXPECT_EQ(world.board()->level, kFishing);

  std::vector<ScenarioStep> fish{Enter(kRiverside), Use("firewood_ep2", "campfire_riverside"), Enter(kCave),
                                 Take("torch_ep2"), Take("pepper_ep2"), Use("torch_ep2", "open_fire"),
                                 Take("burning_torch_ep2"), Enter(kRiverside),
                                 Use("burning_torch_ep2", "campfire_riverside_need_fire"),
                                 Use("raw_fish_ep2", "to_use_raw_fish"), ClickOn("to_fish_on_fire"),
                                 Take("garlic_part1_ep2"), Take("garlic_part2_ep2"), Take("basil_part1_ep2"),
                                 Take("basil_part2_ep2"), Enter(kSpices)};
  // The spices go in an order of their own; the fish is baked with the fourth, salt.
  for (const char* spice : {"garlic_ep2", "pepper_ep2", "basil_ep2", "salt_ep2"})
    fish.push_back(Use(spice, "to_use_flavoring"));
  fish.insert(fish.end(), {Take("baked_fish_ep2"), Enter(kCave), Use("baked_fish_ep2", "to_use_fish_on_cyclop")});
  ASSERT_EQ(RunScenario(world, fish), "");
  EXPECT_EQ(world.board()->level, kCyclopsAfterFish);
  // The after-fish dialog's made step enables the wine zone the next stage uses.
  world.boardMade();

  ASSERT_EQ(RunScenario(world, {Enter(kShipwreck), Take("rump_wine"), Take("jeroboam"), Enter(kCave),
                                Use("jeroboam", "to_use_rump_wine_jeroboam_on_cyclop"),
                                Use("rump_wine", "to_use_rump_wine_jeroboam_on_cyclop")}),
            "");
  EXPECT_EQ(world.board()->level, kDrunkCyclops);
  // The key taken at the drunk cyclops opens the way to the closing cut scene.
  ASSERT_EQ(RunScenario(world, {Take("cyclops_key"), Enter(kCave), Use("cyclops_key", "to_use_key")}), "");
  EXPECT_EQ(world.board()->level, kEndCutScene);
  std::vector<std::string> left;
  // Collects the names of what is still held, in inventory order.
  for (const InventoryItem& item : profile().GetInventory()) left.push_back(item.name);
  // Every item found was used but the food stocks, whose taking alone wakes the cyclops.
  EXPECT_EQ(left, std::vector<std::string>{"food_stocks_ep2"});
}

TEST_F(Ep2ScenarioTest, TheThicketCannotBeCutBeforeTheHiddenObjectsAreOpened) {
  // The error names the step by its 1-based index and action, followed by the reason.
  EXPECT_EQ(RunScenario(world, {Enter(kShipwreck), Take("machete"), Use("machete", "locked_to_suspension_bridge")}),
            "step 3, use machete on locked_to_suspension_bridge: the zone is disabled");
}

// --- The story's tables, row by row -----------------------------------------------------------

TEST(Ep2RowsTest, EveryItemTakenHasItsConsequences) {
  // Each row gives a step kind, a name, a level, the expected calls and profile changes, and,
  // where needed, what must exist beforehand. Expected entries with a + or − prefix are profile
  // changes; the others are board and world calls.
  const Log close = {"world.CloseCloseUpDialogs(1)"};
  // Salt, the wedge and the torch each appear twice. With the second item of their close-up held,
  // they disable the zone and close the close-ups; without it, they only erase their hint and
  // enter the inventory.
  const std::vector<RowCase> table = {
      {Step::PickUp, "machete", "shipwreck", {"board.GoToNextLevel()", "board.DisableZone(to_shipwreck_hos)",
       "+erased to_ho_machete_ep2", "+item machete", "+zone off shipwreck to_shipwreck_hos"}},
      {Step::PickUp, "cyclops_key", "cyclops_cave", {"board.GoToNextLevel()", "board.DisableZone(to_table_key)",
       "+erased take_cyclops_key_ep2", "+item cyclops_key", "+zone off cyclops_cave to_table_key"}},
      {Step::PickUp, "salt_ep2", "shipwreck", {"board.DisableZone(to_increase_dialog)", close[0],
       "+erased take_salt_ep2", "+item salt_ep2", "+zone off shipwreck to_increase_dialog"}, "", {"item fishhook_ep2"}},
      {Step::PickUp, "salt_ep2", "shipwreck", {"+erased take_salt_ep2", "+item salt_ep2"}},
      {Step::PickUp, "fishhook_ep2", "shipwreck", {"board.DisableZone(to_increase_dialog)", close[0],
       "+erased take_fishhook_ep2", "+item fishhook_ep2", "+zone off shipwreck to_increase_dialog"}, "",
       {"item salt_ep2"}},
      {Step::PickUp, "wedge", "entrance_to_cave", {"board.DisableZone(to_bush_with_hammer)",
       close[0], "+erased take_wedge_ep2", "+item wedge", "+zone off entrance_to_cave to_bush_with_hammer"}, "",
       {"item knocker_hammer"}},
      {Step::PickUp, "wedge", "entrance_to_cave", {"+erased take_wedge_ep2", "+item wedge"}},
      // A log leaves the fishing puzzle under the name it was taken by; its take hint is
      // known only by the exact name.
      {Step::PickUp, "woods_3", "fishing_mini_game", {"woods_3.HideAfter(0)",
       "+erased take_woods_3_ep2", "+hidden fishing_mini_game woods_3", "+item woods_3"}, "", {"object woods_3"}},
      {Step::PickUp, "Woods_6", "fishing_mini_game", {"Woods_6.HideAfter(0)",
       "+hidden fishing_mini_game Woods_6", "+item Woods_6"}, "", {"object Woods_6"}},
      {Step::PickUp, "knocker_hammer", "entrance_to_cave", {"knocker_hammer_on_grass.FadeOut(3,0,1)",
       "board.DisableZone(to_bush_with_hammer)", close[0],
       "+erased take_knocker_hammer_ep2", "+hidden entrance_to_cave knocker_hammer_on_grass",
       "+item knocker_hammer", "+zone off entrance_to_cave to_bush_with_hammer"}, "", {"object knocker_hammer_on_grass",
       "item wedge"}},
      {Step::PickUp, "knocker_hammer", "entrance_to_cave", {"knocker_hammer_on_grass.FadeOut(3,0,1)",
       "+erased take_knocker_hammer_ep2",
       "+hidden entrance_to_cave knocker_hammer_on_grass", "+item knocker_hammer"}, "",
       {"object knocker_hammer_on_grass"}},
      {Step::PickUp, "baked_fish_ep2", "riverside", {"backed_fish_on_ground.FadeOut(3,0,1)",
       "board.DisableZone(to_fish_increase)", close[0],
       "-tasks 3722", "+erased take_baked_fish_ep2", "+hidden riverside backed_fish_on_ground",
       "+item baked_fish_ep2", "+tasks", "+zone off riverside to_fish_increase"}, "", {"object backed_fish_on_ground",
       "task 3722"}},
      {Step::PickUp, "rump_wine", "shipwreck", {"board.GoToNextLevel()",
       "board.DisableZone(to_shipwreck_rump_wine)", "+erased take_rump_wine_ep2", "+item rump_wine",
       "+zone off shipwreck to_shipwreck_rump_wine"}},
      {Step::PickUp, "pepper_ep2", "cyclops_cave", {"board.DisableZone(to_increase_dialog)",
       close[0], "+erased take_pepper_ep2", "+item pepper_ep2", "+zone off cyclops_cave to_increase_dialog"}, "",
       {"item torch_ep2"}},
      {Step::PickUp, "torch_ep2", "cyclops_cave", {"board.DisableZone(to_increase_dialog)",
       close[0], "+erased take_torch_ep2", "+item torch_ep2", "+zone off cyclops_cave to_increase_dialog"}, "",
       {"item pepper_ep2"}},
      {Step::PickUp, "torch_ep2", "cyclops_cave", {"+erased take_torch_ep2", "+item torch_ep2"}},
      // The cyclops wakes: his three pears and his awake body show at once.
      {Step::PickUp, "food_stocks_ep2", "cyclops_cave",
       Join({{"board.GoToNextLevel()", "board.DisableZone(to_table_food_stocks)"}, Revealed("pers_1", 10000),
       Revealed("pers_2", 10000), Revealed("pers_3", 10000), {"board.DisableZone(grid_text)"},
       Revealed("polyphem_head_open_mouth", 10000), Revealed("polyphem_body_without_hands", 10000),
       Revealed("polyphem_hand", 10000), Revealed("polyphem_legs", 10000),
       Revealed("polyphem_left_hand", 10000), {"-hidden cyclops_cave pers_1", "-hidden cyclops_cave pers_2",
       "-hidden cyclops_cave pers_3", "-hidden cyclops_cave polyphem_body_without_hands",
       "-hidden cyclops_cave polyphem_hand", "-hidden cyclops_cave polyphem_head_open_mouth",
       "-hidden cyclops_cave polyphem_left_hand", "-hidden cyclops_cave polyphem_legs", "-tasks 3715",
       "+erased take_food_stocks_ep2", "+item food_stocks_ep2", "+tasks", "+zone off cyclops_cave grid_text",
       "+zone off cyclops_cave to_table_food_stocks"}}), "", {"hidden pers_1", "hidden pers_2", "hidden pers_3",
       "hidden polyphem_head_open_mouth", "hidden polyphem_body_without_hands", "hidden polyphem_hand",
       "hidden polyphem_legs", "hidden polyphem_left_hand", "task 3715"}},
  };
  // Episode 2's rows are checked with every item the rows pick up described first.
  CheckStoryRows(2, table, [](FakeQuestWorld& world) {
    for (const char* item :
         {"machete", "cyclops_key", "salt_ep2", "fishhook_ep2", "wedge", "woods_3", "Woods_6",
          "knocker_hammer", "baked_fish_ep2", "rump_wine", "pepper_ep2", "torch_ep2", "food_stocks_ep2"})
      world.describeItem(item);
  }, Expect::Whole);
}

// Both forms go at once and the completed one shows at once; two also count it as found
// where the first form stood.
TEST(Ep2RowsTest, EveryUseZoneOfTheSearchesLeavesItsCompletedForm) {
  // Builds the four calls that show a completed form at (40,50), the position the rows give their
  // objects, and count it as found.
  auto found = [](const std::string& object) {
    const std::string completed = object + "_completed";
    return Log{completed + ".Show()", completed + ".SetAlpha(255)", completed + ".SetPosition(40,50)",
               "board.OnObjectFound(" + completed + ")"};
  };
  // All the completion rows run on this one search level.
  const char* search = "shipwreck_hidden";
  // The cup and the cloth rows add the found calls; the other five leave only the completion
  // trace. The cat's row expects nothing at all.
  const std::vector<RowCase> table = {
      {Step::Complete, "to_use_mollet_on_coconut_ep2", search,
       CompletionTrace(search, "mollet", "coconut", "coconut_completed"), "", {"object mollet 40 50",
       "object coconut 40 50", "hidden coconut_completed"}},
      {Step::Complete, "to_use_thread_on_beads_ep2", search,
       CompletionTrace(search, "thread", "beads", "beads_completed"), "", {"object thread 40 50", "object beads 40 50",
       "hidden beads_completed"}},
      {Step::Complete, "to_use_key_on_lock_ep2", search, CompletionTrace(search, "key", "lock", "lock_completed"), "",
       {"object key 40 50", "object lock 40 50", "hidden lock_completed"}},
      {Step::Complete, "to_use_cup_on_cereals_ep2", search,
       CompletionTrace(search, "cup", "cereals", "cereals_completed", found("cup")), "", {"object cup 40 50",
       "object cereals 40 50", "hidden cup_completed", "hidden cereals_completed"}},
      {Step::Complete, "to_use_mollet_on_walnut_ep2", search,
       CompletionTrace(search, "mollet", "walnut", "walnut_completed"), "", {"object mollet 40 50",
       "object walnut 40 50", "hidden walnut_completed"}},
      {Step::Complete, "to_use_cloth_on_jam_ep2", search,
       CompletionTrace(search, "cloth", "jam", "jam_completed", found("cloth")), "", {"object cloth 40 50",
       "object jam 40 50", "hidden cloth_completed", "hidden jam_completed"}},
      // The cat's zone keeps its name from this episode but belongs to the next one.
      {Step::Complete, "to_use_head_on_cat_ep2", search, {}, "", {"object cat 40 50", "object head_of_cat 40 50",
       "hidden cat_completed"}},
  };
  CheckStoryRows(2, table, [](FakeQuestWorld&) {}, Expect::Whole);
}

TEST(Ep2RowsTest, EveryZoneClickedHasItsConsequences) {
  // Rows for the same zone in pairs show the guard: the broken bridge adds task 3716, but not when
  // it is already held. The crow flies only when it sits on the rock.
  const std::vector<RowCase> table = {
      {Step::Click, "to_enable_shipwreck_hos", "shipwreck", {"board.DisableZone(to_enable_shipwreck_hos)",
       "board.EnableZone(to_shipwreck_hos,0)", "board.EnableZone(locked_to_suspension_bridge,0)",
       "+erased enable_shipwreck_hos_machete_ep2", "+zone off shipwreck to_enable_shipwreck_hos",
       "+zone on shipwreck locked_to_suspension_bridge", "+zone on shipwreck to_shipwreck_hos"}},
      {Step::Click, "to_bird", "entrance_to_cave", {"crow_stay.HideAfter(0)",
       "world.PlayGameSound(sounds/ep_2/entrance_to_cave/crow1,0,100,0)", "crow_fly.Show()",
       "crow_fly.SetFrame(0,0)", "crow_fly.SetFrameLooped(1)"}, "", {"object crow_stay", "object crow_fly"}},
      {Step::Click, "to_bird", "entrance_to_cave", {}, "", {"object crow_fly"}},
      {Step::Click, "broken_bridge", "suspension_bridge", {"-tasks", "+tasks 3716"}},
      {Step::Click, "broken_bridge", "suspension_bridge", {}, "", {"task 3716"}},
      {Step::Click, "support_place_to_use", "suspension_bridge", {"-tasks", "+tasks 3716"}},
      {Step::Click, "door_stone_help_text", "entrance_to_cave", {"-tasks", "+tasks 3717"}},
      {Step::Click, "door_stone_help_text", "entrance_to_cave", {}, "", {"task 3717"}},
      // The knocker strikes; the task list waits 4.5 s and the lever 4 s.
      {Step::Click, "to_reconstructed_knocker_hammer", "entrance_to_cave",
       {"board.DisableZone(to_reconstructed_knocker_hammer)",
       "board.DisableZone(door_stone_help_text)", "board.EnableZone(to_use_lever,0)",
       "board.SetTaskListDelay(4.5)", "to_use_lever.SetEnableDelay(4)",
       "knocker_hammer.PlayAnimation(data/animations/ep_2/entrance_to_cave/knocker_hammer.anm,0,1,0)",
       "-tasks 3717", "+erased click_on_reconstructed_knocker_ep2", "+tasks 3718",
       "+zone off entrance_to_cave door_stone_help_text",
       "+zone off entrance_to_cave to_reconstructed_knocker_hammer",
       "+zone on entrance_to_cave to_use_lever"}, "", {"object knocker_hammer", "zone to_use_lever", "task 3717"}},
      {Step::Click, "to_inaccessible_table", "cyclops_cave", {"+erased click_on_to_inaccessible_table"}},
      {Step::Click, "to_use_fishing_rod", "riverside", {"-tasks 3719", "+tasks 3720 3719"}, "", {"task 3719"}},
      {Step::Click, "to_use_fishing_rod", "riverside", {}, "", {"task 3720", "task 3719"}},
      // The baked fish flies off the fire from where it lies; its ground form shows when it lands.
      {Step::Click, "to_fish_on_fire", "riverside",
       Join({{"board.DisableZone(to_fish_on_fire)", "board.EnableZone(to_fish_increase,1)"},
       Revealed("backed_fish_on_ground", 3, 1), {"baked_fish_on_fire.FadeOut(3,0,1)",
       "board.FlyObjectImage(baked_fish_on_fire,505,525,1,-1,-1)", "-hidden riverside backed_fish_on_ground",
       "+erased click_on_fish_on_fire", "+hidden riverside baked_fish_on_fire",
       "+zone off riverside to_fish_on_fire", "+zone on riverside to_fish_increase"}}), "",
       {"object baked_fish_on_fire", "hidden backed_fish_on_ground"}},
  };
  CheckStoryRows(2, table, [](FakeQuestWorld&) {}, Expect::Whole);
}

TEST(Ep2RowsTest, EveryLevelEnteredHasItsConsequences) {
  // The fire's loop is expected on riverside and fishing entries only when its flag is set.
  const std::string fire = "board.StartLoopSound(sounds/ep_2/riverside/fire_fireplace,0)";
  // Each fish jumps once and comes back 5 s plus a random part of 15 s later.
  auto fish = [](const std::string& name, const char* respawn) {
    return Log{name + ".SetFrameLooped(0)", name + ".HideAfter(0)",
               name + ".SetRespawnInterval(" + respawn + ")", name + ".SetHideOnAnimationEnd()"};
  };
  const std::vector<std::string> jumping = {"object fish_jump_from_water_1", "object fish_jump_from_water_2"};
  // With draws 15 then 0, fish 1 gets 5 + 15 = 20 s and fish 2 gets 5 + 0 = 5 s. The shipwreck
  // task, the ring and the snoring are each guarded by their own task or flag.
  const std::vector<RowCase> table = {
      {Step::Enter, "shipwreck", "shipwreck", {"-tasks", "+tasks 3715"}},
      {Step::Enter, "shipwreck", "shipwreck", {}, "", {"task 3715"}},
      {Step::Enter, "suspension_bridge", "suspension_bridge",
       {"connecting_ring.SetAnimation(data/animations/ep_2/suspension_bridge/ring_falling.anm,0,1)",
       "connecting_ring.SetFrame(99,0)", "connecting_ring.BakeAnimation()"}, "", {"object connecting_ring",
       "flag connection_ring_ep2_falling=yes"}},
      {Step::Enter, "suspension_bridge", "suspension_bridge", {}, "", {"object connecting_ring"}},
      {Step::Enter, "riverside", "riverside", Join({fish("fish_jump_from_water_1", "20"),
       fish("fish_jump_from_water_2", "5")}), "", jumping},
      {Step::Enter, "riverside", "riverside",
       Join({fish("fish_jump_from_water_1", "20"), fish("fish_jump_from_water_2", "5"), {fire}}), "",
       Join({jumping, {"flag need_fire_sound_ep_2=yes"}})},
      {Step::Enter, "fishing_mini_game", "fishing_mini_game", {fire}, "", {"flag need_fire_sound_ep_2=yes"}},
      {Step::Enter, "fishing_mini_game", "fishing_mini_game", {}},
      {Step::Enter, "cyclops_cave", "cyclops_cave", {"board.StartLoopSound(sounds/ep_2/cyclops_cave/snoring,0)"}, "",
       {"flag need_cyclop_snoring_ep2=yes"}},
      {Step::Enter, "cyclops_cave", "cyclops_cave", {}},
  };
  CheckStoryRows(2, table, [](FakeQuestWorld& world) {
    // Every row of this table starts with the same two draws queued.
    world.randomFloats = {15, 0};
  }, Expect::Whole);
}

TEST(Ep2RowsTest, EveryBoardMadeHasItsConsequences) {
  // The awake cyclops' five parts; the flute row hides them as it shows the sleeping ones.
  const std::vector<std::string> awake = {"polyphem_head_open_mouth", "polyphem_body_without_hands",
                                          "polyphem_hand", "polyphem_legs", "polyphem_left_hand"};
  // Paired rows show that the dialogs and the fishing game make their changes once; a second row
  // with the flag or task already set expects nothing or less.
  const std::vector<RowCase> table = {
      {Step::BoardMade, "dialog_with_cyclop", "dialog_with_cyclop", {"-tasks", "+flag fishing_ep1_was_enabled=yes",
       "+tasks 3719 3724", "+zone off riverside to_river_text", "+zone on cyclops_cave to_use_fish_on_cyclop",
       "+zone on cyclops_cave to_use_key_fake", "+zone on riverside to_use_fishing_rod",
       "+zone on riverside to_use_machete_on_osier"}},
      {Step::BoardMade, "dialog_with_cyclop", "dialog_with_cyclop", {}, "", {"flag fishing_ep1_was_enabled=yes"}},
      {Step::BoardMade, "dialog_with_cyclop_after_fish", "dialog_with_cyclop_after_fish",
       {"polyphem_legs.SetNextAnimation(data/animations/ep_2/cyclops_cave/stay_polyphem_legs.anm,1)",
       "-tasks", "+flag to_use_wine_zone_enabled=yes", "+tasks 3723",
       "+zone on cyclops_cave to_use_rump_wine_jeroboam_on_cyclop"}, "", {"object polyphem_legs"}},
      {Step::BoardMade, "dialog_with_drunk_cyclop", "dialog_with_drunk_cyclop", {"-tasks 3723",
       "+flag was_dialog_with_drunj_cyclop_ep2=yes", "+tasks"}, "", {"task 3723"}},
      {Step::BoardMade, "dialog_with_drunk_cyclop", "dialog_with_drunk_cyclop", {}, "",
       {"flag was_dialog_with_drunj_cyclop_ep2=yes", "task 3723"}},
      {Step::BoardMade, "repair_bridge", "repair_bridge", {"-hidden suspension_bridge bridge_3", "-tasks 3716",
       "+flag bridge_enabled=yes",
       "+hidden suspension_bridge bridge_2", "+tasks", "+zone off suspension_bridge another_side_text"}, "",
       {"hidden suspension_bridge bridge_3", "task 3716"}},
      {Step::BoardMade, "flute_mini_game", "flute_mini_game", {"-hidden cyclops_cave polyphem_sleeping_body",
       "-hidden cyclops_cave polyphem_sleeping_head",
       "-hidden cyclops_cave polyphem_sleeping_left_hand", "-hidden cyclops_cave polyphem_sleeping_legs",
       "-hidden cyclops_cave polyphem_sleeping_right_hand", "+flag cyclops_cave_lock_enabled=yes",
       "+flag need_cyclop_snoring_ep2=yes", "+hidden cyclops_cave polyphem_body_without_hands",
       "+hidden cyclops_cave polyphem_hand", "+hidden cyclops_cave polyphem_head_open_mouth",
       "+hidden cyclops_cave polyphem_left_hand", "+hidden cyclops_cave polyphem_legs",
       "+zone off cyclops_cave to_use_key_fake", "+zone on cyclops_cave to_table_key",
       "+zone on cyclops_cave to_use_key"}, "", {"hidden cyclops_cave polyphem_sleeping_body",
       "hidden cyclops_cave polyphem_sleeping_head", "hidden cyclops_cave polyphem_sleeping_left_hand",
       "hidden cyclops_cave polyphem_sleeping_legs", "hidden cyclops_cave polyphem_sleeping_right_hand"}},
      {Step::BoardMade, "fishing_mini_game", "fishing_mini_game", {"-hidden riverside raw_fish_1_ep2",
       "-hidden riverside raw_fish_2_ep2",
       "-hidden riverside raw_fish_3_ep2", "-tasks 3720 3719", "+flag raw_fish_ep2_enabled=yes",
       "+ground riverside raw_fish_1_ep2", "+ground riverside raw_fish_2_ep2",
       "+ground riverside raw_fish_3_ep2", "+tasks 3721 3722 3719"}, "", {"hidden riverside raw_fish_1_ep2",
       "hidden riverside raw_fish_2_ep2", "hidden riverside raw_fish_3_ep2", "task 3720", "task 3719"}},
      {Step::BoardMade, "fishing_mini_game", "fishing_mini_game", {}, "", {"flag raw_fish_ep2_enabled=yes"}},
  };
  CheckStoryRows(2, table, [](FakeQuestWorld&) {}, Expect::Whole);
}

}  // namespace ep2_story
