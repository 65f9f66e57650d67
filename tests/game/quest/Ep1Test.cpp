// Episode 1's story on the fake world with a real profile: the fireplace, the vat, the
// boxes' lids, the carpenter, the pick-ups, the level entries and the wind of Athena's scroll.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/quest/Routines.h"
#include "game/shell/names/Ep1Names.h"
#include "tests/support/quest/EpisodeTest.h"
#include "tests/support/quest/Scenario.h"
#include "tests/support/quest/StoryRows.h"

// The episodes' names differ only by namespace: each file keeps its own, as the program's
// files share compile units.
namespace ep1_story {

using namespace Quest;
using namespace Ep1;
using namespace test;

// The level the carpenter switches to when the nails come after enough tools, as the tests below
// expect.
const std::string kBuildHorse = Level("build_horse");

// Each test's world knows every item it hands out, so pick-ups and uses resolve to described
// items.
class Ep1Test : public EpisodeTest {
 protected:
  Ep1Test() {
    for (const char* item :
         {"firewood", "copper_vat", "flint", "herbs", "incense", "chisel_ep1", "ax", "saw", "plane",
          "hammer", "oiler_ep1", "vine_bottle_ep1", "agamemnon_ring_ep1", "key_ep1"})
      world.describeItem(item);
    // The box of nails is one item of two parts: picking up a part puts the whole box in the
    // inventory with that part.
    world.describeItem("box_nail_ep1", {"box_nail_1_ep1", "box_nail_2_ep1"});
  }
};

// --- The fireplace --------------------------------------------------------------------------

// Firewood, vat and flint in every order; a flint before the wood is refused with a line,
// kept, and used again at the end.
TEST_F(Ep1Test, TheFireplaceTakesItsThreeItemsInEveryOrder) {
  // The order starts sorted, so next_permutation walks all six orders before it returns false.
  std::vector<std::string> order{"copper_vat", "firewood", "flint"};
  do {
    SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2]);
    // A fresh world per order, so no flag of one order leaks into the next.
    FakeQuestWorld fresh;
    // Only the three items of this test are described in the fresh world.
    for (const std::string& item : order) fresh.describeItem(item);
    FakeBoard& camp = fresh.showBoard(kCamp);
    camp.addZone("use_fireplace");
    // The vat's zone starts closed; the finished fire must open it.
    camp.addZone("use_copper_vat_on_fire").enabled = false;
    // Set when the flint came before the firewood and was refused.
    bool flintRefused = false;
    for (const std::string& item : order) {
      fresh.pickUp(item, false);
      // The log's size before the use, so the refusal's own calls can be cut out of the log.
      const size_t before = fresh.log.size();
      fresh.useItem("use_fireplace", item);
      // Flint before the firewood is refused: the hand releases it, help 401 shows, and the flint
      // stays in the inventory.
      if (item == "flint" && fresh.profile().GetFlag(kFirewoodPlaced) != "yes") {
        flintRefused = true;
        EXPECT_EQ(Log(fresh.log.begin() + before, fresh.log.end()),
                  (Log{"board.ReleaseItemInHand(1)", "board.ShowHelpLineById(401,0)"}));
        EXPECT_TRUE(fresh.profile().HasInventoryItem("flint"));
      }
      // Any item but flint is consumed on its first use.
      EXPECT_FALSE(fresh.profile().HasInventoryItem(item) && item != "flint");
    }
    // The refused flint is used again after the others and is now accepted.
    if (flintRefused) fresh.useItem("use_fireplace", "flint");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("flint"));
    // Whatever the order, the loop sound starts exactly once and the sound flag is stored.
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(),
                         "board.StartLoopSound(" + std::string(kFireLoop) + ",3.5)"),
              1);
    EXPECT_EQ(fresh.profile().GetFlag(kFireSound), "yes");
    // The fire closes its own zone and opens the vat's.
    EXPECT_FALSE(camp.zone("use_fireplace")->enabled);
    EXPECT_TRUE(camp.zone("use_copper_vat_on_fire")->enabled);
  } while (std::next_permutation(order.begin(), order.end()));
}

// The zone stays open until both flint and vat lie on it, whatever else was used.
TEST_F(Ep1Test, TheFireplaceStaysOpenUntilFlintAndVatAreOnIt) {
  // Firewood and flint lie on the fire but no vat: herbs on it change nothing, and the zone stays
  // open on the board and in the saved game.
  FakeBoard& camp = world.showBoard(kCamp);
  camp.addZone("use_fireplace");
  for (const char* item : {"firewood", "flint"}) {
    give(item);
    world.useItem("use_fireplace", item);
  }
  world.useItem("use_fireplace", "herbs");
  EXPECT_TRUE(camp.zone("use_fireplace")->enabled);
  EXPECT_FALSE(zoneDisabled(kCamp, "use_fireplace"));
}

TEST_F(Ep1Test, AnEmptyHandOnTheFireplaceSaysWhatIsMissing) {
  world.showBoard(kCamp);
  // A click holding flint says nothing; with an empty hand the line follows the stored flags:
  // nothing placed gives 400, firewood 412, firewood and vat 413.
  world.click("use_fireplace", "flint");
  world.click("use_fireplace");
  profile().SetFlag(kFirewoodPlaced, "yes");
  world.click("use_fireplace");
  profile().SetFlag(kVatPlaced, "yes");
  world.click("use_fireplace");
  EXPECT_EQ(world.log, (Log{"board.ShowHelpLineById(400,0)", "board.ShowHelpLineById(412,0)",
                            "board.ShowHelpLineById(413,0)"}));
}

// --- The vat --------------------------------------------------------------------------------

TEST_F(Ep1Test, TheVatCallsAthenaOnceAfterBothItemsInEitherOrder) {
  // Herbs then incense, and incense then herbs.
  for (const auto& order : {std::vector<std::string>{"herbs", "incense"},
                            std::vector<std::string>{"incense", "herbs"}}) {
    SCOPED_TRACE(order[0]);
    FakeQuestWorld fresh;
    for (const std::string& item : order) fresh.describeItem(item);
    // The visit to Athena takes this task off.
    fresh.profile().AddTask(3708, -1);
    fresh.showBoard(kCamp);
    // The call the switch to Athena's scene logs: GoToLevel with the scene's path and 5.
    const std::string toAthena = "board.GoToLevel(" + kDialogWithAthena + ",5)";
    fresh.pickUp(order[0], false);
    // One item alone is consumed but does not send the player to Athena.
    fresh.useItem("use_copper_vat_on_fire", order[0]);
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), toAthena), 0);
    EXPECT_FALSE(fresh.profile().HasInventoryItem(order[0]));
    fresh.pickUp(order[1], false);
    fresh.useItem("use_copper_vat_on_fire", order[1]);
    // Flint on the vat's zone afterwards runs the check once more, so the switch is logged twice
    // while the board keeps the first target.
    fresh.useItem("use_copper_vat_on_fire", "flint");
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), toAthena), 2)
        << "the check runs after any item, and the board keeps the first switch";
    EXPECT_EQ(fresh.board()->switchTarget, kDialogWithAthena);
    EXPECT_FALSE(fresh.profile().HasTask(3708));
  }
}

// --- The boxes ------------------------------------------------------------------------------

TEST_F(Ep1Test, TheLidsOpenInAnyOrderAndOnlyTheThirdGivesTheNails) {
  // Lids numbered 1 to 3 in all six orders; the nails come with lid 3, whenever it opens.
  std::vector<int> order{1, 2, 3};
  do {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    // A fresh world per order with only the chisel, the first lid's hint and the boxes' level.
    FakeQuestWorld fresh;
    fresh.describeItem("chisel_ep1");
    fresh.pickUp("chisel_ep1", false);
    // This hint goes when lid 3 opens, as the check below expects.
    fresh.hints = {"use_chisel_nails_box_1_ep1"};
    fresh.showBoard(kAgamemnon);
    for (size_t i = 0; i < order.size(); ++i) {
      // Each lid has a zone of its own, named by its number, e.g. "to_boxes_lid_2_ep1".
      fresh.useItem("to_boxes_lid_" + std::to_string(order[i]) + "_ep1", "chisel_ep1");
      // Whether lid 3 is among the first i + 1 opened: for the order 2, 3, 1 it is false after the
      // first use and true after the second.
      const bool thirdOpen = std::find(order.begin(), order.begin() + i + 1, 3) != order.begin() + i + 1;
      // The first nail part lies on the ground of the boxes' level once lid 3 is open.
      EXPECT_EQ(Listed(fresh.profile().GetOnGroundItems(), kBoxes, "box_nail_1_ep1"), thirdOpen);
      EXPECT_EQ(fresh.hints.empty(), thirdOpen);
      // The chisel stays for the first two lids and is gone after the third use.
      EXPECT_EQ(fresh.profile().HasInventoryItem("chisel_ep1"), i < 2);
    }
    // The lid counter flag is erased once all three are open, so it reads as empty.
    EXPECT_EQ(fresh.profile().GetFlag(kLidsOpened), "") << "the counter is erased";
  } while (std::next_permutation(order.begin(), order.end()));
}

// The nails come as a part of the carpenter's box of nails; taking them removes the chisel
// from the inventory in the middle of the profile's own pick-up.
TEST_F(Ep1Test, TheNailsArePickedUpAsAPartAndTakeTheChiselWithThem) {
  // The nail is taken with the chisel in the inventory and the box of nails on the board.
  give("chisel_ep1");
  FakeBoard& box = world.showBoard(kAgamemnon);
  box.addObject("nails_box");
  world.log.clear();
  // The pick-up of the first nail part, during which the story's row removes the chisel.
  world.pickUp("box_nail_1_ep1");
  const std::vector<InventoryItem>& inventory = profile().GetInventory();
  // Only the box of nails remains: one entry with one part of two, so it is not complete.
  ASSERT_EQ(inventory.size(), 1u);
  // The entry carries the box's name, with the part taken in have_parts.
  EXPECT_EQ(inventory[0].name, "box_nail_ep1");
  EXPECT_EQ(inventory[0].have_parts, std::vector<std::string>{"box_nail_1_ep1"});
  EXPECT_FALSE(profile().IsItemComplete("box_nail_ep1"));
  // Removing the chisel, fading the box, closing the boxes' zone and closing the close-ups each
  // happen once.
  EXPECT_EQ(logged("board.OnInventoryItemRemoved(chisel_ep1)"), 1);
  EXPECT_EQ(logged("nails_box.FadeOut(3,0,1)"), 1);
  EXPECT_TRUE(zoneDisabled(kAgamemnon, "to_boxes_increase"));
  EXPECT_EQ(logged("world.CloseCloseUpDialogs(1)"), 1);
}

// --- The carpenter --------------------------------------------------------------------------

TEST_F(Ep1Test, TheRollShownTwiceAddsItsTaskOnce) {
  // The roll shown twice shows help 610 both times; the task, removed by hand in between, is not
  // added back.
  world.showBoard(kYard);
  world.useItem("to_woodworker_show_roll", "athena_roll");
  profile().RemoveTask(3704);
  world.useItem("to_woodworker_show_roll", "athena_roll");
  EXPECT_EQ(logged("board.ShowHelpLineById(610,0)"), 2);
  EXPECT_FALSE(profile().HasTask(3704)) << "a task once added is not added again";
  // Another item on the zone shows nothing.
  world.useItem("to_woodworker_show_roll", "saw");
  EXPECT_EQ(logged("board.ShowHelpLineById(610,0)"), 2);
}

TEST_F(Ep1Test, TheNailsBeforeTheToolsSayWhatIsMissingAndAfterThemBuildTheHorse) {
  struct Case {
    const char* toolsBefore;
    bool horse;
  };
  // Nails arriving with 2 tools placed: the carpenter asks for the rest with help 614; with 4 he
  // builds the horse. Either way the nails and task 3710 go and the flag that the carpenter has
  // the nails is set.
  for (const Case& c : {Case{"2", false}, Case{"4", true}}) {
    SCOPED_TRACE(c.toolsBefore);
    FakeQuestWorld fresh;
    // The first nail part is picked up before the board is shown, so the box of nails is in the
    // inventory.
    fresh.describeItem("box_nail_ep1", {"box_nail_1_ep1", "box_nail_2_ep1"});
    fresh.pickUp("box_nail_1_ep1", false);
    // The number of tools placed, stored as text.
    fresh.profile().SetFlag(kToolsOnRightPlace, c.toolsBefore);
    fresh.profile().AddTask(3710, -1);
    fresh.showBoard(kYard);
    fresh.useItem("to_woodworker_wait_nails", "box_nail_ep1");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("box_nail_ep1"));
    EXPECT_FALSE(fresh.profile().HasTask(3710));
    EXPECT_EQ(fresh.profile().GetFlag(kCarpenterHasNails), "yes");
    // The horse's level is the switch target only when 4 tools were placed.
    EXPECT_EQ(fresh.board()->switchTarget == kBuildHorse, c.horse);
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), "board.ShowHelpLineById(614,0)"),
              c.horse ? 0 : 1);
  }
}

// The tools reach the yard through both carpenter zones and their own places, the hammer
// matched last.
TEST_F(Ep1Test, EveryToolZoneLaysTheToolOnTheYard) {
  world.showBoard(kYard);
  // The ax and the hammer both go through the nails zone, the saw through the instruments zone and
  // the plane through its own place.
  const std::pair<const char*, const char*> uses[] = {{"ax", "to_woodworker_wait_nails"},
                                                     {"saw", "to_woodworker_wait_instruments"},
                                                     {"plane", "use_plane_place"},
                                                     {"hammer", "to_woodworker_wait_nails"}};
  int count = 0;
  // count grows before each check, so the first tool expects "1" and the fourth "4".
  for (const auto& [tool, zone] : uses) {
    give(tool);
    world.useItem(zone, tool);
    EXPECT_FALSE(profile().HasInventoryItem(tool)) << tool;
    EXPECT_EQ(profile().GetFlag(kToolsOnRightPlace), std::to_string(++count)) << tool;
  }
}

TEST_F(Ep1Test, TheRingOpensTheToolPlacesAndMakesThemBlink) {
  // The ring is used on the carpenter's roll zone and leaves the inventory.
  give("agamemnon_ring_ep1");
  FakeBoard& yard = world.showBoard(kYard);
  yard.addObject("saw_place");
  world.useItem("to_woodworker_show_roll", "agamemnon_ring_ep1");
  EXPECT_FALSE(profile().HasInventoryItem("agamemnon_ring_ep1"));
  // The five yard zones the ring opens, each checked in the saved game.
  for (const char* zone : {"use_hammer_place", "use_ax_place", "use_saw_place", "use_plane_place",
                           "to_woodworker_wait_nails"})
    EXPECT_TRUE(zoneEnabled(kYard, zone)) << zone;
  // The ring also opens a zone on the ship and one at the camp, levels not on screen.
  EXPECT_TRUE(zoneEnabled(kShip, "to_luggage_space_hammer"));
  EXPECT_TRUE(zoneEnabled(kCamp, "to_kelvoras_tent_chisel"));
  // Only saw_place is on the board, so only its blink, with 5, is logged; the task list becomes
  // 3709, 3710.
  EXPECT_EQ(logged("saw_place.StartBlink(5)"), 1);
  EXPECT_EQ(profile().GetTasks(), (std::vector<int>{3709, 3710}));
}

// --- Close-ups ------------------------------------------------------------------------------

// The bottle flies from where it stands in the close-up, drawn at its last frame.
TEST_F(Ep1Test, TheFilledBottleFliesFromTheAmphoraCloseUp) {
  give("vine_bottle_ep1");
  world.showBoard(kShip);
  // The amphora's close-up, opened over the ship's board.
  FakeCloseUp& amphora = world.openCloseUp(kAmfora);
  // The close-up sits at (100, 50) and the bottle at (10, 20) within it, so the bottle flies from
  // (110, 70).
  amphora.position = Voro::Vector2(100, 50);
  FakeObject& bottle = amphora.addObject("vine_bottle_with_water_ep1");
  bottle.position = Voro::Vector2(10, 20);
  // A 40-frame animation, whose last frame is 39.
  bottle.playing("bottle.anm").frameCount = 40;
  world.useItem("to_water_in_amfora", "vine_bottle_ep1");
  EXPECT_FALSE(profile().HasInventoryItem("vine_bottle_ep1"));
  // The last three calls: the bottle drawn at frame 39, flown from (110, 70), then set back to
  // frame 0.
  EXPECT_EQ(Log(world.log.end() - 3, world.log.end()),
            (Log{"vine_bottle_with_water_ep1.animation.SetFrame(39)",
                 "board.FlyObjectPictureToInventory(vine_bottle_with_water_ep1,110,70,3,0,1)",
                 "vine_bottle_with_water_ep1.animation.SetFrame(0)"}));
}

// Without the chest's close-up the chip still goes in and the puzzle opens.
TEST_F(Ep1Test, TheMissingChipWithoutItsCloseUpStillOpensThePuzzle) {
  world.describeItem("puzzle_part_ep1");
  give("puzzle_part_ep1");
  world.showBoard(kShip);
  // The chip is used on its zone of the ship while no close-up is open.
  world.useItem("to_use_puzzle_part_ep1", "puzzle_part_ep1");
  EXPECT_FALSE(profile().HasInventoryItem("puzzle_part_ep1"));
  EXPECT_EQ(profile().GetFlag("ship_chest_minigame_enabled"), "yes");
  // The mini-game flag is stored, the chip's zone on the chest's level closed and help 311 shown
  // once.
  EXPECT_TRUE(zoneDisabled(kShipChest, "to_use_puzzle_part_ep1"));
  EXPECT_EQ(logged("board.ShowHelpLineById(311,0)"), 1);
}

// --- Clicks ---------------------------------------------------------------------------------

TEST_F(Ep1Test, TheCodeHelperWithoutItsCloseUpStillGivesTheTask) {
  world.showBoard(kCamp);
  world.click("to_code_helper");
  // The scroll is hidden in the near-tent close-up's level, though that close-up is not open.
  EXPECT_TRUE(profile().IsObjectDisabled(kNearTent, "symbols_scroll"));
  EXPECT_TRUE(zoneDisabled(kNearTent, "to_code_helper"));
  EXPECT_EQ(profile().GetFlag("chest_code_task_was_added"), "yes");
  EXPECT_EQ(profile().GetFlag(::Ep1::kKeepTentObjects), "yes");
  EXPECT_TRUE(profile().HasTask(3705));
  // Nothing flies without the close-up, so the task list is not delayed.
  EXPECT_EQ(logged("board.SetTaskListDelay(1)"), 0);
  world.click("to_code_helper");
  // Only 3705 is listed after the second click.
  EXPECT_EQ(profile().GetTasks().size(), 1u) << "once";
}

TEST_F(Ep1Test, TheCodeHelperInItsCloseUpFliesTheScrollToTheTaskList) {
  // The tent's close-up at (200, 100) and the scroll at (30, 40) in it give the flight's last two
  // values, 230 and 140.
  world.showBoard(kCamp);
  FakeCloseUp& tent = world.openCloseUp(kNearTent);
  tent.position = Voro::Vector2(200, 100);
  tent.addObject("symbols_scroll").position = Voro::Vector2(30, 40);
  world.click("to_code_helper");
  // The close-up's move-in rect is cleared, the scroll flies, and the task list is delayed by 1.
  EXPECT_EQ(logged("closeup.ClearMoveInRect()"), 1);
  EXPECT_EQ(logged("board.FlyObjectImage(symbols_scroll,100,700,1,230,140)"), 1);
  EXPECT_EQ(logged("board.SetTaskListDelay(1)"), 1);
}

// --- Pick-ups -------------------------------------------------------------------------------

TEST_F(Ep1Test, TheAxRunsTheChestTestAndItsOwnRow) {
  // The ax completes the chest's three items and also runs its own row, which hides the axe on the
  // level.
  world.showBoard(kTroyDay);
  give("oiler_ep1");
  give("incense");
  // The oiler and the incense alone leave the chest's zone open.
  EXPECT_FALSE(zoneDisabled(kTroyDay, "to_chest_increase_dialog_ep1"));
  give("ax");
  // The ax is the last of the three: the zone closes.
  EXPECT_TRUE(zoneDisabled(kTroyDay, "to_chest_increase_dialog_ep1"));
  EXPECT_TRUE(profile().IsObjectDisabled(kTroyDay, "axe"));
  EXPECT_EQ(logged("world.CloseCloseUpDialogs(1)"), 1);
}

TEST_F(Ep1Test, TheCanopyClosesWithItsLastItemOnly) {
  // The canopy's three items are firewood, plane and vine bottle; its zone closes only with the
  // third.
  give("firewood");
  give("plane");
  EXPECT_FALSE(zoneDisabled(kCamp, "canopy_increase_dialog"));
  give("vine_bottle_ep1");
  EXPECT_TRUE(zoneDisabled(kCamp, "canopy_increase_dialog"));
}

TEST_F(Ep1Test, AnItemNameInCapitalsRunsItsRowButErasesNoTakeHint) {
  // The item is described in capitals, as it will be picked up.
  world.describeItem("COPPER_VAT");
  world.hints = {"take_copper_vat_ep1"};
  world.showBoard(kAgamemnon);
  // The pick-up goes through the world, with the copper vat's level on screen.
  world.pickUp("COPPER_VAT");
  EXPECT_TRUE(zoneDisabled(kAgamemnon, "to_canopy_ho"));
  EXPECT_EQ(logged("board.GoToNextLevel()"), 1);
  // The capital name still runs the copper vat's row, closing the zone and moving the board on,
  // but its take hint stays listed.
  EXPECT_EQ(world.hints, std::vector<std::string>{"take_copper_vat_ep1"});
}

TEST_F(Ep1Test, ABoardNoLongerOnScreenIsNotMovedOn) {
  // The chisel is picked up through a board made but not shown: the zone change is stored, yet no
  // board moves to the next level.
  std::unique_ptr<FakeBoard> offScreen = world.makeBoard(kCamp);
  world.showBoard(kCamp);
  // The pick-up is handed the off-screen board's profile view.
  profile().PickUpItem("chisel_ep1", &offScreen->profileView);
  EXPECT_EQ(logged("board.GoToNextLevel()"), 0);
  // The change is still stored for the camp.
  EXPECT_TRUE(zoneDisabled(kCamp, "to_kelvoras_tent_chisel"));
  world.pickUp("key_ep1");
  // The key, picked up through the shown board, moves it on once.
  EXPECT_EQ(logged("board.GoToNextLevel()"), 1);
}

// --- Level entries and scripts --------------------------------------------------------------

TEST_F(Ep1Test, EveryEntryIntoTheBurningCampStartsOneFireLoop) {
  world.showBoard(kCamp);
  world.enterLevel();
  // Without the fire flag the first entry starts no loop.
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kFireLoop) + ",0)"), 0);
  profile().SetFlag(kFireSound, "yes");
  world.enterLevel();
  world.showBoard(kCamp);
  world.enterLevel();
  // One loop per entry while the flag is stored, including the entry after the camp is shown
  // again: two in all.
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kFireLoop) + ",0)"), 2);
}

TEST_F(Ep1Test, TheRollPartFallsOnTheYardOnce) {
  // The roll part falls on the first entry while the flag reads "yes".
  profile().SetFlag(kRollPartMustFall, "yes");
  FakeBoard& yard = world.showBoard(kYard);
  // Both the falling part and the part on the ground are on the board.
  yard.addObject("falling_roll_part");
  yard.addObject("athena_roll_part_4");
  world.enterLevel();
  // The falling part hides when its animation ends, the part on the ground fades in after 3.5 s,
  // and input is blocked for 4.
  EXPECT_EQ(logged("falling_roll_part.SetHideOnAnimationEnd()"), 1);
  EXPECT_EQ(logged("athena_roll_part_4.FadeIn(3,3.5,1)"), 1);
  EXPECT_EQ(logged("board.BlockInput(4)"), 1);
  // The flag goes from "yes" to "no", so the fall happens once.
  EXPECT_EQ(profile().GetFlag(kRollPartMustFall), "no");
  world.log.clear();
  world.enterLevel();
  // The second entry, with "no" stored, logs nothing.
  EXPECT_TRUE(world.log.empty());
}

TEST_F(Ep1Test, TheRingFlagIsClearedEvenWithoutTheRing) {
  // The ring's object is not on the board, yet the entry clears the flag, blocks input for 6 and
  // shows help 4402.
  profile().SetFlag(kRingMustBeGiven, "yes");
  world.showBoard(kAgamemnonInside);
  world.enterLevel();
  // The flag is cleared to the empty text, not set to "no".
  EXPECT_EQ(profile().GetFlag(kRingMustBeGiven), "");
  EXPECT_EQ(world.log, (Log{"board.BlockInput(6)", "board.ShowHelpLineById(4402,1)"}));
}

// The wind rises in the one update the scroll reaches frame 75, even jumping over it.
TEST_F(Ep1Test, TheScrollsWindBlowsOnceWhenItsAnimationPassesTheWindFrame) {
  // The frames given to the scroll's animation, one per update, and the number of winds expected.
  struct Case {
    const char* name;
    std::vector<float> frames;
    long winds;
  };
  // 70 to 80 jumps over 75 and still blows once; 75 held over three updates blows once; 74.9 never
  // reaches it.
  const Case cases[] = {
      {"jumps from 70 to 80", {70, 80, 90}, 1},
      {"held at 75", {74, 75, 75, 75}, 1},
      {"never reaches 75", {10, 50, 74.9f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeQuestWorld fresh;
    FakeBoard& dialog = fresh.showBoard(kDialogWithAthena);
    // The scroll's animation, whose frame the script reads, and the sail the wind plays on.
    FakeAnimation& scroll = dialog.addObject("athena_scroll").playing("scroll.anm");
    dialog.addObject("parus_f");
    for (float frame : c.frames) {
      // Each update sees the frame set just before it.
      scroll.advanceTo(frame);
      fresh.updateLevelScript();
    }
    // The wind and its dust each show exactly the expected number of times.
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(),
                         "parus_f.PlayAnimation(data/animations/ep_1/greeks_camp/parus_big_wind.anm,0,1,1)"),
              c.winds);
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(),
                         "board.ShowObject(dialog_with_atena_dust_02,0,1)"),
              c.winds);
  }
}

TEST_F(Ep1Test, TheEndOfTheDemoAsksForItsTextEveryUpdate) {
  // No flag guards the end text, so each update asks for it again.
  world.showBoard(kEndDemo);
  world.updateLevelScript();
  // Two updates, two requests.
  world.updateLevelScript();
  EXPECT_EQ(world.log, (Log{"board.ShowEndDemoText()", "board.ShowEndDemoText()"}));
}

TEST_F(Ep1Test, TheShipChestPuzzleIsKnownByAnyWritingOfItsPath) {
  world.hints = {"pass_ship_chest_puzzle_ep_1"};
  // The puzzle's path in capitals with backslashes still matches, and its hint goes.
  world.passPuzzle("DATA\\LEVELS\\EP_1\\SHIP\\CHEST_INCREASE_DIALOG\\CHEST_INCREASE_DIALOG.XML");
  EXPECT_TRUE(world.hints.empty());
}

// --- Hidden-object use zones -----------------------------------------------------------------

TEST_F(Ep1Test, TheCandleWithoutItsCompletedFormCountsNothing) {
  // Without its completed form on the board the candle is still disabled, but nothing is found.
  FakeBoard& scene = world.showBoard(Level("agamemnon_ship_tent"));
  scene.addObject("candlestics");
  // The zone completes while only the candle lies on the board.
  world.completeUseZone("to_use_candle_on_fire_ep1");
  EXPECT_TRUE(profile().IsObjectDisabled(scene.level, "candlestics"));
  EXPECT_EQ(logged("board.OnObjectFound(candlestics_completed)"), 0);
  scene.addObject("candlestics_completed");
  // The candle's position is where the completed form is put: (12, 34), logged as
  // SetPosition(12,34).
  scene.object("candlestics")->position = Voro::Vector2(12, 34);
  world.completeUseZone("to_use_candle_on_fire_ep1");
  EXPECT_EQ(logged("candlestics_completed.SetPosition(12,34)"), 1);
  EXPECT_EQ(logged("board.OnObjectFound(candlestics_completed)"), 1);
}

TEST_F(Ep1Test, ACompletedUseZoneLeavesOnlyItsCompletedForm) {
  // The arrows and the target are disabled, and the completed target stays enabled.
  const std::string level = Level("canopy_hidden");
  world.showBoard(level);
  world.completeUseZone("to_use_arrows_on_target_ep1");
  EXPECT_TRUE(profile().IsObjectDisabled(level, "arrows"));
  EXPECT_TRUE(profile().IsObjectDisabled(level, "target"));
  EXPECT_FALSE(profile().IsObjectDisabled(level, "target_completed"));
}

// --- A scenario -----------------------------------------------------------------------------

class Ep1ScenarioTest : public Ep1Test {
 protected:
  // The boards of the camp and the yard for the scenario, each with zones that accept the listed
  // items and objects for the items to take.
  Ep1ScenarioTest() {
    world.levels[kCamp] = [](FakeBoard& b) {
      // The fire takes its three items, the vat the herbs and the incense; each item lies there as
      // an object to take.
      b.addZone("use_fireplace").accepts = {"firewood", "copper_vat", "flint"};
      b.addZone("use_copper_vat_on_fire").accepts = {"herbs", "incense"};
      for (const char* item : {"firewood", "copper_vat", "flint", "herbs", "incense"}) b.addObject(item);
    };
    world.levels[kYard] = [](FakeBoard& b) {
      // The carpenter's zones and one place per tool, each accepting the items listed.
      b.addZone("to_woodworker_show_roll").accepts = {"athena_roll", "agamemnon_ring_ep1"};
      b.addZone("to_woodworker_wait_nails").accepts = {"box_nail_ep1", "ax", "saw", "plane", "hammer"};
      b.addZone("to_woodworker_wait_instruments").accepts = {"ax", "saw", "plane", "hammer"};
      for (const char* tool : {"ax", "saw", "plane", "hammer"})
        b.addZone(std::string("use_") + tool + "_place").accepts = {tool};
      // The ring, both nail parts and the four tools lie on the yard to be taken.
      for (const char* item : {"agamemnon_ring_ep1", "box_nail_1_ep1", "box_nail_2_ep1", "ax", "saw", "plane", "hammer"})
        b.addObject(item);
    };
  }
};

// The camp's fire and vat, then the carpenter's yard up to the wooden horse.
TEST_F(Ep1ScenarioTest, FromTheCampFireToTheWoodenHorse) {
  // The yard's zones start closed until the story opens them.
  profile().DisableZone(kCamp, "use_copper_vat_on_fire", true);
  // These yard zones start closed in the saved game; the scenario must open them through the
  // story.
  for (const char* zone : {"to_woodworker_wait_nails", "to_woodworker_wait_instruments",
                           "use_ax_place", "use_saw_place", "use_plane_place", "use_hammer_place"})
    profile().DisableZone(kYard, zone, true);
  // RunScenario runs the steps in order and returns the empty text when every step succeeds,
  // otherwise a text naming the step that failed, as the next test shows.
  const std::string failure = RunScenario(
      world, {Enter(kCamp), Take("firewood"), Use("firewood", "use_fireplace"), Take("flint"),
              Use("flint", "use_fireplace"), Take("copper_vat"), Use("copper_vat", "use_fireplace"),
              Take("herbs"), Use("herbs", "use_copper_vat_on_fire"), Take("incense"),
              Use("incense", "use_copper_vat_on_fire"), Enter(kYard), Take("agamemnon_ring_ep1"),
              Use("agamemnon_ring_ep1", "to_woodworker_show_roll"), Take("ax"),
              Use("ax", "use_ax_place"), Take("saw"), Use("saw", "to_woodworker_wait_nails"),
              Take("box_nail_1_ep1"), Take("box_nail_2_ep1"), Use("box_nail_ep1", "to_woodworker_wait_nails"),
              Take("plane"), Use("plane", "to_woodworker_wait_instruments"), Take("hammer"),
              Use("hammer", "use_hammer_place")});
  EXPECT_EQ(failure, "");
  // The tool count ends at "5" and the board on the build-horse level.
  EXPECT_EQ(profile().GetFlag(kToolsOnRightPlace), "5");
  EXPECT_EQ(world.board()->level, kBuildHorse);
}

TEST_F(Ep1ScenarioTest, TheVatCannotBeUsedBeforeTheFireBurns) {
  // The vat's zone is closed, as it is before the fire.
  profile().DisableZone(kCamp, "use_copper_vat_on_fire", true);
  // Steps count from 1: Enter is step 1, Take step 2, and the Use on the closed vat zone is step
  // 3, which fails.
  EXPECT_EQ(RunScenario(world, {Enter(kCamp), Take("herbs"), Use("herbs", "use_copper_vat_on_fire")}),
            "step 3, use herbs on use_copper_vat_on_fire: the zone is disabled");
}

// --- The story's tables, row by row -----------------------------------------------------------

TEST(Ep1RowsTest, EveryItemTakenHasItsConsequences) {
  // The prefix of the roll parts' names, for the items held before a step.
  const std::string roll = "athena_roll_part_";
  // The roll leaving ('-') or coming into ('+') the saved game with the parts it has, in the
  // order they came.
  auto rollHas = [](char sign, std::vector<int> parts) {
    // For example rollHas('+', {1, 2}) gives "+item athena_roll athena_roll_part_1
    // athena_roll_part_2".
    std::string line = std::string(1, sign) + "item athena_roll";
    for (int part : parts) line += " athena_roll_part_" + std::to_string(part);
    return line;
  };
  // The switch expected when a part completes the roll: part 1 taken with parts 2 to 6 held opens
  // the puzzle; part 2 taken with only part 1 held does not.
  const std::string toPuzzle =
      "board.GoToLevel(data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml,0)";
  // Each case gives a step, its key and the level key, then the board calls as logged and "+" or
  // "-" lines for what the saved game gains or loses; the last list is what the world holds before
  // the step, which "-" lines such as "-item chisel_ep1" take away. The second plane case, with
  // only firewood held, leaves the canopy's zone open.
  const std::vector<RowCase> table = {
      {Step::PickUp, "firewood", "greeks_camp", {"board.DisableZone(canopy_increase_dialog)",
       "world.CloseCloseUpDialogs(1)",
       "+erased take_firewood_ep1", "+item firewood", "+zone off greeks_camp canopy_increase_dialog"}, "",
       {"item plane", "item vine_bottle_ep1"}},
      {Step::PickUp, "plane", "greeks_camp", {"board.DisableZone(canopy_increase_dialog)",
       "world.CloseCloseUpDialogs(1)", "+erased take_plane_ep1",
       "+item plane", "+zone off greeks_camp canopy_increase_dialog"}, "", {"item firewood", "item vine_bottle_ep1"}},
      {Step::PickUp, "vine_bottle_ep1", "greeks_camp", {"board.DisableZone(canopy_increase_dialog)",
       "world.CloseCloseUpDialogs(1)",
       "+erased take_vine_bottle_ep1", "+item vine_bottle_ep1",
       "+zone off greeks_camp canopy_increase_dialog"}, "", {"item firewood", "item plane"}},
      {Step::PickUp, "plane", "greeks_camp", {"+erased take_plane_ep1", "+item plane"}, "", {"item firewood"}},
      {Step::PickUp, "oiler_ep1", "troy_day", {"board.DisableZone(to_chest_increase_dialog_ep1)",
       "world.CloseCloseUpDialogs(1)", "+erased take_oiler_ep1", "+item oiler_ep1",
       "+zone off troy_day to_chest_increase_dialog_ep1"}, "", {"item ax", "item incense"}},
      {Step::PickUp, "incense", "troy_day", {"board.DisableZone(to_chest_increase_dialog_ep1)",
       "world.CloseCloseUpDialogs(1)", "+erased take_incense_ep1", "+item incense",
       "+zone off troy_day to_chest_increase_dialog_ep1"}, "", {"item ax", "item oiler_ep1"}},
      // Both the test of the chest's three items and the ax's own row.
      {Step::PickUp, "ax", "troy_day", {"board.DisableZone(to_chest_increase_dialog_ep1)",
       "world.CloseCloseUpDialogs(1)",
       "axe.FadeOut(3,0,1)", "+erased take_ax_ep1", "+hidden troy_day axe", "+item ax",
       "+zone off troy_day to_chest_increase_dialog_ep1"}, "", {"object axe", "item oiler_ep1", "item incense"}},
      {Step::PickUp, "ax", "troy_day", {"axe.FadeOut(3,0,1)", "+erased take_ax_ep1",
       "+hidden troy_day axe", "+item ax"}, "", {"object axe", "item incense"}},
      {Step::PickUp, "flint", "ship", {"board.DisableZone(to_basket_increase)", "world.CloseCloseUpDialogs(1)",
       "+erased take_flint_ep1", "+item flint", "+zone off ship to_basket_increase"}},
      {Step::PickUp, "copper_vat", "agamemnon_ship", {"board.DisableZone(to_canopy_ho)",
       "board.GoToNextLevel()", "+erased take_copper_vat_ep1", "+item copper_vat",
       "+zone off agamemnon_ship to_canopy_ho"}},
      {Step::PickUp, "herbs", "ship", {"board.DisableZone(to_ship_chest_ep1)", "world.CloseCloseUpDialogs(1)",
       "+erased take_herbs_ep_1", "+item herbs", "+zone off ship to_ship_chest_ep1"}},
      {Step::PickUp, "vine_bottle_with_water_ep1", "ship", {"board.DisableZone(to_amfoea_with_water_increase)",
       "world.CloseCloseUpDialogs(1)", "+item vine_bottle_with_water_ep1",
       "+zone off ship to_amfoea_with_water_increase"}},
      {Step::PickUp, "chisel_ep1", "greeks_camp", {"board.GoToNextLevel()",
       "board.DisableZone(to_kelvoras_tent_chisel)", "+erased take_chisel_ep1", "+item chisel_ep1",
       "+zone off greeks_camp to_kelvoras_tent_chisel"}},
      {Step::PickUp, "key_ep1", "greeks_camp", {"board.GoToNextLevel()",
       "board.DisableZone(to_kelvoras_tent_key)", "+erased click_on_to_kelvoras_tent_key_ep1",
       "+item key_ep1", "+zone off greeks_camp to_kelvoras_tent_key"}},
      {Step::PickUp, "puzzle_part_ep1", "ship", {"board.GoToNextLevel()",
       "board.DisableZone(to_luggage_space_puzzle_part)", "+erased take_puzzle_part_ep1",
       "+item puzzle_part_ep1", "+zone off ship to_luggage_space_puzzle_part"}},
      {Step::PickUp, "hammer", "ship", {"board.GoToNextLevel()", "board.DisableZone(to_luggage_space_hammer)",
       "+erased take_hammer_ep1", "+item hammer", "+zone off ship to_luggage_space_hammer"}},
      // The roll's parts: the last one missing opens its puzzle.
      {Step::PickUp, "athena_roll_part_1", "ship", {toPuzzle, rollHas('-', {2, 3, 4, 5, 6}),
       "+erased take_athena_roll_part_1",
       rollHas('+', {2, 3, 4, 5, 6, 1})}, "", {"item " + roll + "2", "item " + roll + "3", "item " + roll + "4",
       "item " + roll + "5", "item " + roll + "6"}},
      {Step::PickUp, "athena_roll_part_2", "greeks_camp", {"board.DisableZone(near_tent_increase_dialog)",
       "world.CloseCloseUpDialogs(1)", rollHas('-', {1}),
       "+erased take_athena_roll_part_2", rollHas('+', {1, 2}),
       "+zone off greeks_camp near_tent_increase_dialog"}, "", {"item " + roll + "1"}},
      {Step::PickUp, "athena_roll_part_3", "ship", {toPuzzle, "board.DisableZone(to_boiler)",
       "world.CloseCloseUpDialogs(1)",
       rollHas('-', {1, 2, 4, 5, 6}), "+erased take_athena_roll_part_3", rollHas('+', {1, 2, 4, 5, 6, 3}),
       "+zone off ship to_boiler"}, "", {"item " + roll + "1", "item " + roll + "2", "item " + roll + "4",
       "item " + roll + "5", "item " + roll + "6"}},
      {Step::PickUp, "athena_roll_part_4", "building_yard", {rollHas('-', {1}),
       rollHas('+', {1, 4})}, "", {"item " + roll + "1"}},
      {Step::PickUp, "athena_roll_part_5", "greeks_camp", {toPuzzle, rollHas('-', {1, 2, 3, 4, 6}),
       "+erased take_athena_roll_part_5",
       rollHas('+', {1, 2, 3, 4, 6, 5})}, "", {"item " + roll + "1", "item " + roll + "2", "item " + roll + "3",
       "item " + roll + "4", "item " + roll + "6"}},
      {Step::PickUp, "athena_roll_part_6", "agamemnon_ship", {"+erased take_athena_roll_part_6",
       rollHas('+', {6})}},
      // The nails leave the box, and the chisel goes with them.
      {Step::PickUp, "box_nail_1_ep1", "agamemnon_ship", {"nails_box.FadeOut(3,0,1)", "nails_box_open.FadeOut(3,0,1)",
       "board.DisableZone(to_boxes_increase)",
       "board.OnInventoryItemRemoved(chisel_ep1)", "world.CloseCloseUpDialogs(1)", "-item chisel_ep1",
       "+erased take_nail_box_1_ep1", "+hidden agamemnon_ship nails_box",
       "+hidden agamemnon_ship nails_box_open", "+item box_nail_ep1 box_nail_1_ep1",
       "+zone off agamemnon_ship to_boxes_increase"}, "", {"object nails_box", "object nails_box_open",
       "item chisel_ep1"}},
      {Step::PickUp, "box_nail_2_ep1", "agamemnon_ship", {"board.DisableZone(to_canopy_increase)",
       "world.CloseCloseUpDialogs(1)", "+erased take_nail_box_2_ep1", "+item box_nail_ep1 box_nail_2_ep1",
       "+zone off agamemnon_ship to_canopy_increase"}},
  };
  // Episode 1's rows are checked, with every item the table picks up described first; the roll and
  // the box of nails with their parts.
  CheckStoryRows(1, table, [](FakeQuestWorld& world) {
    for (const char* item :
         {"firewood", "plane", "vine_bottle_ep1", "ax", "oiler_ep1", "incense", "flint", "copper_vat",
          "herbs", "vine_bottle_with_water_ep1", "chisel_ep1", "key_ep1", "puzzle_part_ep1", "hammer"})
      world.describeItem(item);
    // The roll has six parts, the box of nails two.
    world.describeItem("athena_roll", {"athena_roll_part_1", "athena_roll_part_2", "athena_roll_part_3",
                                       "athena_roll_part_4", "athena_roll_part_5", "athena_roll_part_6"});
    world.describeItem("box_nail_ep1", {"box_nail_1_ep1", "box_nail_2_ep1"});
  }, Expect::Whole);
}

TEST(Ep1RowsTest, EveryUseZoneOfTheSearchesLeavesItsCompletedForm) {
  // Every case runs on the tent's search level.
  const char* tent = "agamemnon_ship_tent";
  const std::vector<RowCase> table = {
      {Step::Complete, "to_use_arrows_on_target_ep1", tent, {"arrows.HideAfter(0)", "target.HideAfter(0)",
       "target_completed.Show()",
       "target_completed.ClearDrawSuppression()", "target_completed.FadeIn(10000,0,1)",
       "-hidden agamemnon_ship_tent target_completed", "+hidden agamemnon_ship_tent arrows",
       "+hidden agamemnon_ship_tent target"}, "", {"object arrows", "object target", "hidden target_completed"}},
      // The cork goes 4 s later; the jug and its completed form cross-fade after 2.5 s.
      {Step::Complete, "to_use_cork_ep1", tent, {"cork.HideAfter(4)",
       "cork.SetAnimation(data/animations/ep_1/agamemnon_ship_tent/cork.anm,0,1)",
       "wine_effluence.Show()", "wine_effluence.SetFrameLooped(0)", "wine_jug.FadeOut(3,2.5,1)",
       "wine_jug_completed.Show()", "wine_jug_completed.ClearDrawSuppression()",
       "wine_jug_completed.FadeIn(3,2.5,1)", "-hidden agamemnon_ship_tent wine_jug_completed",
       "+hidden agamemnon_ship_tent cork", "+hidden agamemnon_ship_tent wine_jug"}, "", {"object cork",
       "object wine_effluence", "object wine_jug", "hidden wine_jug_completed"}},
      {Step::Complete, "to_use_knife_on_sacks_ep1", tent, {"knife.HideAfter(0)", "sacks.HideAfter(0)",
       "sacks_completed.Show()",
       "sacks_completed.ClearDrawSuppression()", "sacks_completed.FadeIn(10000,0,1)", "salt.Show()",
       "salt.ClearDrawSuppression()", "salt.FadeIn(3,2,1)", "board.ShowObject(salt_,0,1)",
       "-hidden agamemnon_ship_tent sacks_completed", "-hidden agamemnon_ship_tent salt",
       "+hidden agamemnon_ship_tent knife", "+hidden agamemnon_ship_tent sacks"}, "", {"object knife", "object sacks",
       "hidden sacks_completed", "hidden salt"}},
      {Step::Complete, "to_use_knife_on_watermelon_ep1", tent, {"watermelon.HideAfter(0)",
       "watermelon_completed.Show()",
       "watermelon_completed.ClearDrawSuppression()", "watermelon_completed.FadeIn(10000,0,1)",
       "knife.HideAfter(0)", "watermelon_piece.Show()", "watermelon_piece.ClearDrawSuppression()",
       "watermelon_piece.FadeIn(10000,0,1)", "-hidden agamemnon_ship_tent watermelon_completed",
       "-hidden agamemnon_ship_tent watermelon_piece", "+hidden agamemnon_ship_tent knife",
       "+hidden agamemnon_ship_tent watermelon"}, "", {"object watermelon", "object knife",
       "hidden watermelon_completed", "hidden watermelon_piece"}},
      {Step::Complete, "to_use_sun_part_ep1", tent, {"sun.HideAfter(0)",
       "sun_part.HideAfter(0)", "sun_completed.Show()", "sun_completed.ClearDrawSuppression()",
       "sun_completed.FadeIn(10000,0,1)", "-hidden agamemnon_ship_tent sun_completed",
       "+hidden agamemnon_ship_tent sun", "+hidden agamemnon_ship_tent sun_part"}, "", {"object sun", "object sun_part",
       "hidden sun_completed"}},
      {Step::Complete, "to_use_peach_on_basket", tent, {"peach.HideAfter(0)",
       "basket2.HideAfter(0)", "basket2_completed.Show()", "basket2_completed.ClearDrawSuppression()",
       "basket2_completed.FadeIn(10000,0,1)", "-hidden agamemnon_ship_tent basket2_completed",
       "+hidden agamemnon_ship_tent basket2", "+hidden agamemnon_ship_tent peach"}, "", {"object peach",
       "object basket2", "hidden basket2_completed"}},
      {Step::Complete, "to_use_candle_on_fire_ep1", tent, {"candlestics.HideAfter(0)", "candlestics_completed.Show()",
       "candlestics_completed.SetAlpha(255)",
       "candlestics_completed.SetPosition(0,0)", "board.OnObjectFound(candlestics_completed)",
       "+hidden agamemnon_ship_tent candlestics"}, "", {"object candlestics", "object candlestics_completed"}},
      // A zone of another episode's searches.
      {Step::Complete, "to_use_mollet_on_coconut_ep2", tent, {}, "", {"object mollet", "object coconut",
       "hidden coconut_completed"}},
  };
  // No item needs describing for these steps.
  CheckStoryRows(1, table, [](FakeQuestWorld&) {}, Expect::Whole);
}

TEST(Ep1RowsTest, EveryZoneClickedHasItsConsequences) {
  // The carpenter's head fades out and back in; each carpenter zone logs these calls, joined with
  // its help line before or after them.
  const Log carpenterTalk = {"carpenter_head_profile.SetFadeInSpeed(6.5)",
                             "carpenter_head_profile.SetFadeInAfterFadeOut(1,7.3)",
                             "carpenter_head_profile.FadeOut(6.5,0.2,1)"};
  // The setup entry that puts the carpenter's head on the board.
  const std::string carpenter = "object carpenter_head_profile";
  const Log agamemnonTalk = {
      "agamemnon.PlayAnimation(data/animations/ep_1/agamemnon_ship_inside/agamemnon_talk.anm,0,1,1)"};
  // to_lattice opens the key's zone and stores its flag the first time; with the flag stored only
  // the hint is erased; with the hint erased too, nothing changes. to_woodworker gives 608 when
  // the chest was found but not opened, and 607 otherwise.
  const std::vector<RowCase> table = {
      {Step::Click, "use_fireplace", "greeks_camp", {"board.ShowHelpLineById(400,0)"}},
      {Step::Click, "use_fireplace", "greeks_camp", {"board.ShowHelpLineById(412,0)"}, "",
       {"flag firewood_ep1_on_right_place=yes"}},
      {Step::Click, "use_fireplace", "greeks_camp", {"board.ShowHelpLineById(413,0)"}, "",
       {"flag firewood_ep1_on_right_place=yes", "flag copper_vat_ep1_on_right_place=yes"}},
      {Step::Click, "to_use_oiler_ep1", "ship/to_luggage_increase_dialog",
       {"world.PlayGameSound(sounds/ep_1/ship/to_luggage_increase_dialog/rusted_lock,0,100,0)"}},
      {Step::Click, "to_lattice", "greeks_camp", {"board.EnableZone(to_kelvoras_tent_key,0)",
       "+erased click_on_lattice_increase_ep1", "+flag enabled_kelvora_tent_key=enabled",
       "+zone on greeks_camp to_kelvoras_tent_key"}},
      {Step::Click, "to_lattice", "greeks_camp", {"+erased click_on_lattice_increase_ep1"}, "",
       {"flag enabled_kelvora_tent_key=enabled"}},
      // Its click hint goes once.
      {Step::Click, "to_lattice", "greeks_camp", {}, "", {"flag enabled_kelvora_tent_key=enabled",
       "erased click_on_lattice_increase_ep1"}},
      {Step::Click, "to_code_helper", "greeks_camp", {"-tasks", "+erased look_at_code_ep_1",
       "+flag chest_code_task_was_added=yes", "+flag not_move_objects_near_tent_inc_ep1=yes",
       "+hidden greeks_camp/near_tent_increase_dialog symbols_scroll", "+tasks 3705",
       "+zone off greeks_camp/near_tent_increase_dialog to_code_helper"}},
      {Step::Click, "to_code_helper", "greeks_camp", {"+erased look_at_code_ep_1"}, "",
       {"flag chest_ep1_was_opened=yes"}},
      {Step::Click, "to_woodworker_show_roll", "building_yard", Join({carpenterTalk,
       {"board.ShowHelpLineById(609,0)"}}), "", {carpenter}},
      {Step::Click, "to_woodworker_show_roll", "building_yard", Join({carpenterTalk,
       {"board.ShowHelpLineById(615,0)"}}), "", {carpenter, "item agamemnon_ring_ep1"}},
      {Step::Click, "to_woodworker_wait_nails", "building_yard", carpenterTalk, "", {carpenter}},
      {Step::Click, "to_woodworker", "building_yard", Join({{"board.ShowHelpLineById(607,0)"},
       carpenterTalk}), "", {carpenter}},
      {Step::Click, "to_woodworker", "building_yard", Join({{"board.ShowHelpLineById(608,0)"}, carpenterTalk,
       {"+erased talk_with_woodworker_about_chest_ep1", "+flag chest_ep_1_can_be_opened=yes"}}), "", {carpenter,
        "flag chest_ep_1_was_found=yes"}},
      {Step::Click, "to_woodworker", "building_yard", Join({{"board.ShowHelpLineById(607,0)"}, carpenterTalk,
       {"+erased talk_with_woodworker_about_chest_ep1", "+flag chest_ep_1_can_be_opened=yes"}}), "", {carpenter,
        "flag chest_ep_1_was_found=yes", "flag chest_ep_1_was_opened=yes"}},
      {Step::Click, "to_chest_increase_dialog_ep1", "troy_day", {"board.ShowHelpLineById(373,0)",
       "+erased look_at_woodworker_chest_ep1", "+flag chest_ep_1_was_found=yes"}},
      {Step::Click, "to_chest_increase_dialog_ep1", "troy_day", {}, "", {"flag chest_ep_1_was_found=yes"}},
      {Step::Click, "to_chest", "troy_day", {"board.ShowHelpLineById(373,0)"}},
      {Step::Click, "to_chest", "troy_day", {"board.ShowHelpLineById(370,0)"}, "",
       {"flag chest_ep_1_can_be_opened=yes"}},
      // The lattice of the ship goes after 3.5 s, ...
      {Step::Click, "to_use_key_after_oiler_ep1", "ship", {"lattice.FadeOut(3,3.5,1)",
       "board.EnableZone(to_luggage_space_puzzle_part,3.5)", "board.DisableZone(to_lattice)",
       "+erased click_key_after_oiler_ep1", "+hidden ship lattice",
       "+hidden ship/to_luggage_increase_dialog key", "+hidden ship/to_luggage_increase_dialog lock",
       "+hidden ship/to_luggage_increase_dialog lock_shadow", "+zone off ship to_lattice",
       "+zone off ship/to_luggage_increase_dialog to_use_key_after_oiler_ep1",
       "+zone on ship to_luggage_space_puzzle_part"}, "", {"object lattice"}},
      // ... the key of the luggage at once, the lock and its shadow after 2 s.
      {Step::Click, "to_use_key_after_oiler_ep1", "ship/to_luggage_increase_dialog",
       {"board.DisableZone(to_use_key_after_oiler_ep1)", "key.FadeOut(3,0,1)",
       "lock_shadow.FadeOut(3,2,1)", "lock.FadeOut(3,2,1)", "+erased click_key_after_oiler_ep1",
       "+hidden ship lattice", "+hidden ship/to_luggage_increase_dialog key",
       "+hidden ship/to_luggage_increase_dialog lock", "+hidden ship/to_luggage_increase_dialog lock_shadow",
       "+zone off ship to_lattice", "+zone off ship/to_luggage_increase_dialog to_use_key_after_oiler_ep1",
       "+zone on ship to_luggage_space_puzzle_part"}, "", {"object key", "object lock", "object lock_shadow"}},
      {Step::Click, "to_basket_lid", "ship", {"board.DisableZone(to_basket_lid)",
       "board.DisableZone(to_basket_increase_text)",
       "board.EnableZone(to_basket_increase,0)", "basket_lid.FadeOut(3,0,1)", "basket_lid_on_ground.Show()",
       "basket_lid_on_ground.ClearDrawSuppression()", "basket_lid_on_ground.FadeIn(3,0,1)",
       "-hidden ship basket_lid_on_ground", "+erased click_on_basket_lid_ep1", "+hidden ship basket_lid",
       "+zone off ship to_basket_increase_text", "+zone off ship to_basket_lid",
       "+zone on ship to_basket_increase"}, "", {"object basket_lid", "hidden basket_lid_on_ground"}},
      {Step::Click, "use_tent_close", "ship", {"tent_close.FadeOut(3,0,1)",
       "tent_open.Show()", "tent_open.ClearDrawSuppression()", "tent_open.FadeIn(3,0,1)",
       "board.AddOnGroundItem(saw)", "board.DisableZone(use_tent_close)",
       "board.EnableZone(to_amfoea_with_water_increase,0)", "-hidden ship tent_open",
       "+erased click_on_closed_tent", "+ground ship saw", "+hidden ship tent_close",
       "+zone off ship use_tent_close", "+zone on ship to_amfoea_with_water_increase"}, "", {"object tent_close",
       "hidden tent_open"}},
      {Step::Click, "to_take_roll_part_on_troy_day", "troy_day", {"board.DisableZone(to_take_roll_part_on_troy_day)",
       "board.FlyToInventory(athena_roll_part_1,0,1,1)",
       "+zone off troy_day to_take_roll_part_on_troy_day"}, "", {"object athena_roll_part_1"}},
      {Step::Click, "to_open_boxes", "agamemnon_ship", {"board.DisableZone(to_open_boxes)",
       "board.EnableZone(to_boxes_increase,0)",
       "box_cover.FadeOut(3,0,1)", "box_cover_on_ground.Show()", "box_cover_on_ground.ClearDrawSuppression()",
       "box_cover_on_ground.FadeIn(3,0,1)", "-hidden agamemnon_ship box_cover_on_ground",
       "+erased enable_wooden_box_inc_dialog_ep1", "+hidden agamemnon_ship box_cover",
       "+zone off agamemnon_ship to_open_boxes", "+zone on agamemnon_ship to_boxes_increase"}, "", {"object box_cover",
       "hidden box_cover_on_ground"}},
      {Step::Click, "to_open_canopy", "agamemnon_ship", {"board.DisableZone(to_open_canopy)",
       "board.EnableZone(to_canopy_ho,0)", "blinds_closed.FadeOut(3,0,1)", "+erased open_canopy_ho_ep1",
       "+hidden agamemnon_ship blinds_closed", "+zone off agamemnon_ship to_open_canopy",
       "+zone on agamemnon_ship to_canopy_ho"}, "", {"object blinds_closed"}},
      {Step::Click, "to_woodworker_wait_instruments", "building_yard", carpenterTalk, "", {carpenter}},
      {Step::Click, "to_agamemnon_show_roll", "agamemnon_ship_inside", agamemnonTalk, "", {"object agamemnon"}},
      {Step::Click, "to_agamemnon_after_cards", "agamemnon_ship_inside", agamemnonTalk, "", {"object agamemnon"}},
      {Step::Click, "to_agamemnon_ship_inside_fake", "agamemnon_ship",
       {"hoplite.PlayAnimation(data/animations/ep_1/agamemnon_ship/hoplite_talk.anm,0,1,1)"}, "", {"object hoplite"}},
  };
  // The ring is described so that the case holding it finds the item.
  CheckStoryRows(1, table, [](FakeQuestWorld& world) {
    world.describeItem("agamemnon_ring_ep1");
  }, Expect::Whole);
}

TEST(Ep1RowsTest, EveryLevelEnteredHasItsConsequences) {
  // The camp's entry starts the fire loop only with the fire flag stored; the yard's entry runs
  // only while its fall flag reads "yes".
  const std::vector<RowCase> table = {
      {Step::Enter, "greeks_camp", "greeks_camp", {}},
      {Step::Enter, "greeks_camp", "greeks_camp", {"board.StartLoopSound(sounds/ep_1/greeks_camp/fire_fireplace,0)"},
       "", {"flag need_fire_sound_ep_1=yes"}},
      // The roll part falls at full alpha, the one on the ground fades in after 3.5 s.
      {Step::Enter, "building_yard", "building_yard", {"athena_roll_part_4.Show()",
       "athena_roll_part_4.ClearDrawSuppression()", "athena_roll_part_4.FadeIn(10000,0,1)",
       "board.BlockInput(4)", "falling_roll_part.Show()", "falling_roll_part.SetAlpha(255)",
       "falling_roll_part.SetHideOnAnimationEnd()", "athena_roll_part_4.Show()",
       "athena_roll_part_4.FadeIn(3,3.5,1)", "-flag need_foll_rool_rart_on_building_yard=yes",
       "-hidden building_yard athena_roll_part_4", "+flag need_foll_rool_rart_on_building_yard=no"}, "",
       {"object falling_roll_part", "hidden athena_roll_part_4", "flag need_foll_rool_rart_on_building_yard=yes"}},
      {Step::Enter, "building_yard", "building_yard", {}, "", {"object falling_roll_part", "hidden athena_roll_part_4",
       "flag need_foll_rool_rart_on_building_yard=no"}},
      {Step::Enter, "agamemnon_ship_inside", "agamemnon_ship_inside", {"agamemnon_ring_ep1.Show()",
       "agamemnon_ring_ep1.SetAlpha(255)",
       "board.FlyToInventory(agamemnon_ring_ep1,0,1,1)", "agamemnon_ring_ep1.SetScale(1)",
       "agamemnon_ring_ep1.SetUpdateDelay(3)",
       "agamemnon_ring_ep1.SetAnimation(data/animations/ep_1/agamemnon_ship_inside/get_agamemnon_ring.anm,0,1)",
       "board.BlockInput(6)", "board.ShowHelpLineById(4402,1)", "-flag agamemnon_must_give_ring=yes"}, "",
       {"object agamemnon_ring_ep1", "flag agamemnon_must_give_ring=yes"}},
  };
  // Nothing needs describing for the entries.
  CheckStoryRows(1, table, [](FakeQuestWorld&) {}, Expect::Whole);
}

TEST(Ep1RowsTest, EveryBoardMadeHasItsConsequences) {
  // "-tasks" and "+tasks" give the task list before and after: the cut scene takes it from empty
  // to 3701, 3706, 3707, 3708, and the cards take it from 3704 to empty. The cut scene adds
  // nothing while 3701 is listed, and the roll puzzle nothing once its flag is stored.
  const std::vector<RowCase> table = {
      {Step::BoardMade, "start_cut_scene", "start_cut_scene", {"-tasks", "+tasks 3701 3706 3707 3708"}},
      {Step::BoardMade, "start_cut_scene", "start_cut_scene", {}, "", {"task 3701"}},
      {Step::BoardMade, "dialog_with_athena", "dialog_with_athena", {"athena.FadeIn(0.7,2.2,1)",
       "hair_01.FadeIn(0.7,2.2,1)", "-hidden agamemnon_ship athena_roll_part_6",
       "-hidden greeks_camp athena_roll_part_5",
       "-hidden greeks_camp/near_tent_increase_dialog athena_roll_part_2",
       "-hidden ship/boiler_increase_dialog athena_roll_part_3", "-hidden troy_day athena_roll_part_1",
       "-tasks 3701", "+flag athena_roll_parts_was_enabled=yes",
       "+flag need_foll_rool_rart_on_building_yard=yes", "+tasks 3702", "+zone off building_yard soup_text",
       "+zone on building_yard use_spoon_ep1", "+zone on greeks_camp use_vine_bottle_with_water_ep1",
       "+zone on troy_day to_take_roll_part_on_troy_day"}, "", {"object athena", "object hair_01", "task 3701",
       "hidden troy_day athena_roll_part_1", "hidden greeks_camp/near_tent_increase_dialog athena_roll_part_2",
       "hidden greeks_camp athena_roll_part_5", "hidden agamemnon_ship athena_roll_part_6",
       "hidden ship/boiler_increase_dialog athena_roll_part_3"}},
      {Step::BoardMade, "dialog_with_athena", "dialog_with_athena", {"athena.FadeIn(0.7,2.2,1)",
       "hair_01.FadeIn(0.7,2.2,1)"}, "", {"object athena", "object hair_01", "flag athena_roll_parts_was_enabled=yes"}},
      {Step::BoardMade, "athena_roll_puzzle", "athena_roll_puzzle", {"-tasks 3702",
       "+flag tools_was_enabled=yes", "+tasks 3703 3711",
       "+zone off agamemnon_ship to_agamemnon_ship_inside_fake", "+zone off building_yard to_woodworker",
       "+zone on agamemnon_ship to_agamemnon_ship_inside", "+zone on building_yard to_woodworker_show_roll"}, "",
       {"task 3702"}},
      {Step::BoardMade, "athena_roll_puzzle", "athena_roll_puzzle", {}, "", {"flag tools_was_enabled=yes"}},
      {Step::BoardMade, "cards_minigame", "cards_minigame", {"board.OnInventoryItemRemoved(athena_roll)",
       "-item athena_roll", "-tasks 3704",
       "+flag agamemnon_must_give_ring=yes", "+tasks",
       "+zone on agamemnon_ship_inside to_agamemnon_after_cards"}, "", {"item athena_roll", "task 3704"}},
  };
  // The roll is described so that the cards' case can remove it.
  CheckStoryRows(1, table, [](FakeQuestWorld& world) {
    world.describeItem("athena_roll");
  }, Expect::Whole);
}

}  // namespace ep1_story
