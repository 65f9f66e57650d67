// Episode 1's story on the fake world with a real profile: the fireplace, the vat, the
// boxes' lids, the carpenter, the pick-ups, the level entries and the wind of Athena's scroll.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/quest/Routines.h"
#include "game/quest/ep1/Ep1Names.h"
#include "tests/support/quest/EpisodeTest.h"
#include "tests/support/quest/Scenario.h"

// The episodes' names differ only by namespace: each file keeps its own, as the program's
// files share compile units.
namespace ep1_story {

using namespace Quest;
using namespace Quest::ep1;
using namespace test;

const std::string kBuildHorse = Level("build_horse");

class Ep1Test : public EpisodeTest {
 protected:
  Ep1Test() {
    for (const char* item :
         {"firewood", "copper_vat", "flint", "herbs", "incense", "chisel_ep1", "ax", "saw", "plane",
          "hammer", "oiler_ep1", "vine_bottle_ep1", "agamemnon_ring_ep1", "key_ep1"})
      world.describeItem(item);
    world.describeItem("box_nail_ep1", {"box_nail_1_ep1", "box_nail_2_ep1"});
  }
};

// --- The fireplace --------------------------------------------------------------------------

// Firewood, vat and flint in every order; a flint before the wood is refused with a line,
// kept, and used again at the end.
TEST_F(Ep1Test, TheFireplaceTakesItsThreeItemsInEveryOrder) {
  std::vector<std::string> order{"copper_vat", "firewood", "flint"};
  do {
    SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2]);
    FakeQuestWorld fresh;
    for (const std::string& item : order) fresh.describeItem(item);
    FakeBoard& camp = fresh.showBoard(kCamp);
    camp.addZone("use_fireplace");
    camp.addZone("use_copper_vat_on_fire").enabled = false;
    bool flintRefused = false;
    for (const std::string& item : order) {
      fresh.pickUp(item, false);
      const size_t before = fresh.log.size();
      fresh.useItem("use_fireplace", item);
      if (item == "flint" && fresh.profile().GetFlag(kFirewoodPlaced) != "yes") {
        flintRefused = true;
        EXPECT_EQ(Log(fresh.log.begin() + before, fresh.log.end()),
                  (Log{"board.ReleaseItemInHand(1)", "board.ShowHelpLineById(401,0)"}));
        EXPECT_TRUE(fresh.profile().HasInventoryItem("flint"));
      }
      EXPECT_FALSE(fresh.profile().HasInventoryItem(item) && item != "flint");
    }
    if (flintRefused) fresh.useItem("use_fireplace", "flint");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("flint"));
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(),
                         "board.StartLoopSound(" + std::string(kFireLoop) + ",3.5)"),
              1);
    EXPECT_EQ(fresh.profile().GetFlag(kFireSound), "yes");
    EXPECT_FALSE(camp.zone("use_fireplace")->enabled);
    EXPECT_TRUE(camp.zone("use_copper_vat_on_fire")->enabled);
  } while (std::next_permutation(order.begin(), order.end()));
}

// The zone stays open until both flint and vat lie on it, whatever else was used.
TEST_F(Ep1Test, TheFireplaceStaysOpenUntilFlintAndVatAreOnIt) {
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
  for (const auto& order : {std::vector<std::string>{"herbs", "incense"},
                            std::vector<std::string>{"incense", "herbs"}}) {
    SCOPED_TRACE(order[0]);
    FakeQuestWorld fresh;
    for (const std::string& item : order) fresh.describeItem(item);
    fresh.profile().AddTask(3708, -1);
    fresh.showBoard(kCamp);
    const std::string toAthena = "board.GoToLevel(" + kDialogWithAthena + ",5)";
    fresh.pickUp(order[0], false);
    fresh.useItem("use_copper_vat_on_fire", order[0]);
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), toAthena), 0);
    EXPECT_FALSE(fresh.profile().HasInventoryItem(order[0]));
    fresh.pickUp(order[1], false);
    fresh.useItem("use_copper_vat_on_fire", order[1]);
    fresh.useItem("use_copper_vat_on_fire", "flint");
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), toAthena), 2)
        << "the check runs after any item, and the board keeps the first switch";
    EXPECT_EQ(fresh.board()->switchTarget, kDialogWithAthena);
    EXPECT_FALSE(fresh.profile().HasTask(3708));
  }
}

// --- The boxes ------------------------------------------------------------------------------

TEST_F(Ep1Test, TheLidsOpenInAnyOrderAndOnlyTheThirdGivesTheNails) {
  std::vector<int> order{1, 2, 3};
  do {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    FakeQuestWorld fresh;
    fresh.describeItem("chisel_ep1");
    fresh.pickUp("chisel_ep1", false);
    fresh.hints = {"use_chisel_nails_box_1_ep1"};
    fresh.showBoard(kAgamemnon);
    for (size_t i = 0; i < order.size(); ++i) {
      fresh.useItem("to_boxes_lid_" + std::to_string(order[i]) + "_ep1", "chisel_ep1");
      const bool thirdOpen = std::find(order.begin(), order.begin() + i + 1, 3) != order.begin() + i + 1;
      EXPECT_EQ(Listed(fresh.profile().GetOnGroundItems(), kBoxes, "box_nail_1_ep1"), thirdOpen);
      EXPECT_EQ(fresh.hints.empty(), thirdOpen);
      EXPECT_EQ(fresh.profile().HasInventoryItem("chisel_ep1"), i < 2);
    }
    EXPECT_EQ(fresh.profile().GetFlag(kLidsOpened), "") << "the counter is erased";
  } while (std::next_permutation(order.begin(), order.end()));
}

// The nails come as a part of the carpenter's box of nails; taking them removes the chisel
// from the inventory in the middle of the profile's own pick-up.
TEST_F(Ep1Test, TheNailsArePickedUpAsAPartAndTakeTheChiselWithThem) {
  give("chisel_ep1");
  FakeBoard& box = world.showBoard(kAgamemnon);
  box.addObject("nails_box");
  world.log.clear();
  world.pickUp("box_nail_1_ep1");
  const std::vector<InventoryItem>& inventory = profile().GetInventory();
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_EQ(inventory[0].name, "box_nail_ep1");
  EXPECT_EQ(inventory[0].have_parts, std::vector<std::string>{"box_nail_1_ep1"});
  EXPECT_FALSE(profile().IsItemComplete("box_nail_ep1"));
  EXPECT_EQ(logged("board.OnInventoryItemRemoved(chisel_ep1)"), 1);
  EXPECT_EQ(logged("nails_box.FadeOut(3,0,1)"), 1);
  EXPECT_TRUE(zoneDisabled(kAgamemnon, "to_boxes_increase"));
  EXPECT_EQ(logged("world.CloseCloseUpDialogs(1)"), 1);
}

// --- The carpenter --------------------------------------------------------------------------

TEST_F(Ep1Test, TheRollShownTwiceAddsItsTaskOnce) {
  world.showBoard(kYard);
  world.useItem("to_woodworker_show_roll", "athena_roll");
  profile().RemoveTask(3704);
  world.useItem("to_woodworker_show_roll", "athena_roll");
  EXPECT_EQ(logged("board.ShowHelpLineById(610,0)"), 2);
  EXPECT_FALSE(profile().HasTask(3704)) << "a task once added is not added again";
  world.useItem("to_woodworker_show_roll", "saw");
  EXPECT_EQ(logged("board.ShowHelpLineById(610,0)"), 2);
}

TEST_F(Ep1Test, TheNailsBeforeTheToolsSayWhatIsMissingAndAfterThemBuildTheHorse) {
  struct Case {
    const char* toolsBefore;
    bool horse;
  };
  for (const Case& c : {Case{"2", false}, Case{"4", true}}) {
    SCOPED_TRACE(c.toolsBefore);
    FakeQuestWorld fresh;
    fresh.describeItem("box_nail_ep1", {"box_nail_1_ep1", "box_nail_2_ep1"});
    fresh.pickUp("box_nail_1_ep1", false);
    fresh.profile().SetFlag(kToolsOnRightPlace, c.toolsBefore);
    fresh.profile().AddTask(3710, -1);
    fresh.showBoard(kYard);
    fresh.useItem("to_woodworker_wait_nails", "box_nail_ep1");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("box_nail_ep1"));
    EXPECT_FALSE(fresh.profile().HasTask(3710));
    EXPECT_EQ(fresh.profile().GetFlag(kCarpenterHasNails), "yes");
    EXPECT_EQ(fresh.board()->switchTarget == kBuildHorse, c.horse);
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(), "board.ShowHelpLineById(614,0)"),
              c.horse ? 0 : 1);
  }
}

// The tools reach the yard through both carpenter zones and their own places, the hammer
// matched last.
TEST_F(Ep1Test, EveryToolZoneLaysTheToolOnTheYard) {
  world.showBoard(kYard);
  const std::pair<const char*, const char*> uses[] = {{"ax", "to_woodworker_wait_nails"},
                                                     {"saw", "to_woodworker_wait_instruments"},
                                                     {"plane", "use_plane_place"},
                                                     {"hammer", "to_woodworker_wait_nails"}};
  int count = 0;
  for (const auto& [tool, zone] : uses) {
    give(tool);
    world.useItem(zone, tool);
    EXPECT_FALSE(profile().HasInventoryItem(tool)) << tool;
    EXPECT_EQ(profile().GetFlag(kToolsOnRightPlace), std::to_string(++count)) << tool;
  }
}

TEST_F(Ep1Test, TheRingOpensTheToolPlacesAndMakesThemBlink) {
  give("agamemnon_ring_ep1");
  FakeBoard& yard = world.showBoard(kYard);
  yard.addObject("saw_place");
  world.useItem("to_woodworker_show_roll", "agamemnon_ring_ep1");
  EXPECT_FALSE(profile().HasInventoryItem("agamemnon_ring_ep1"));
  for (const char* zone : {"use_hammer_place", "use_ax_place", "use_saw_place", "use_plane_place",
                           "to_woodworker_wait_nails"})
    EXPECT_TRUE(zoneEnabled(kYard, zone)) << zone;
  EXPECT_TRUE(zoneEnabled(kShip, "to_luggage_space_hammer"));
  EXPECT_TRUE(zoneEnabled(kCamp, "to_kelvoras_tent_chisel"));
  EXPECT_EQ(logged("saw_place.StartBlink(5)"), 1);
  EXPECT_EQ(profile().GetTasks(), (std::vector<int>{3709, 3710}));
}

// --- Close-ups ------------------------------------------------------------------------------

// The bottle flies from where it stands in the close-up, drawn at its last frame.
TEST_F(Ep1Test, TheFilledBottleFliesFromTheAmphoraCloseUp) {
  give("vine_bottle_ep1");
  world.showBoard(kShip);
  FakeCloseUp& amphora = world.openCloseUp(kAmfora);
  amphora.position = Voro::Vector2(100, 50);
  FakeObject& bottle = amphora.addObject("vine_bottle_with_water_ep1");
  bottle.position = Voro::Vector2(10, 20);
  bottle.playing("bottle.anm").frameCount = 40;
  world.useItem("to_water_in_amfora", "vine_bottle_ep1");
  EXPECT_FALSE(profile().HasInventoryItem("vine_bottle_ep1"));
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
  world.useItem("to_use_puzzle_part_ep1", "puzzle_part_ep1");
  EXPECT_FALSE(profile().HasInventoryItem("puzzle_part_ep1"));
  EXPECT_EQ(profile().GetFlag("ship_chest_minigame_enabled"), "yes");
  EXPECT_TRUE(zoneDisabled(kShipChest, "to_use_puzzle_part_ep1"));
  EXPECT_EQ(logged("board.ShowHelpLineById(311,0)"), 1);
}

// --- Clicks ---------------------------------------------------------------------------------

TEST_F(Ep1Test, TheCodeHelperWithoutItsCloseUpStillGivesTheTask) {
  world.showBoard(kCamp);
  world.click("to_code_helper");
  EXPECT_TRUE(profile().IsObjectDisabled(kNearTent, "symbols_scroll"));
  EXPECT_TRUE(zoneDisabled(kNearTent, "to_code_helper"));
  EXPECT_EQ(profile().GetFlag("chest_code_task_was_added"), "yes");
  EXPECT_EQ(profile().GetFlag(::Ep1::KeepTentObjectsFlag), "yes");
  EXPECT_TRUE(profile().HasTask(3705));
  EXPECT_EQ(logged("board.SetTaskListDelay(1)"), 0);
  world.click("to_code_helper");
  EXPECT_EQ(profile().GetTasks().size(), 1u) << "once";
}

TEST_F(Ep1Test, TheCodeHelperInItsCloseUpFliesTheScrollToTheTaskList) {
  world.showBoard(kCamp);
  FakeCloseUp& tent = world.openCloseUp(kNearTent);
  tent.position = Voro::Vector2(200, 100);
  tent.addObject("symbols_scroll").position = Voro::Vector2(30, 40);
  world.click("to_code_helper");
  EXPECT_EQ(logged("closeup.ClearMoveInRect()"), 1);
  EXPECT_EQ(logged("board.FlyObjectImage(symbols_scroll,100,700,1,230,140)"), 1);
  EXPECT_EQ(logged("board.SetTaskListDelay(1)"), 1);
}

// --- Pick-ups -------------------------------------------------------------------------------

TEST_F(Ep1Test, TheAxRunsTheChestTestAndItsOwnRow) {
  world.showBoard(kTroyDay);
  give("oiler_ep1");
  give("incense");
  EXPECT_FALSE(zoneDisabled(kTroyDay, "to_chest_increase_dialog_ep1"));
  give("ax");
  EXPECT_TRUE(zoneDisabled(kTroyDay, "to_chest_increase_dialog_ep1"));
  EXPECT_TRUE(profile().IsObjectDisabled(kTroyDay, "axe"));
  EXPECT_EQ(logged("world.CloseCloseUpDialogs(1)"), 1);
}

TEST_F(Ep1Test, TheCanopyClosesWithItsLastItemOnly) {
  give("firewood");
  give("plane");
  EXPECT_FALSE(zoneDisabled(kCamp, "canopy_increase_dialog"));
  give("vine_bottle_ep1");
  EXPECT_TRUE(zoneDisabled(kCamp, "canopy_increase_dialog"));
}

TEST_F(Ep1Test, AnItemNameInCapitalsRunsItsRowButErasesNoTakeHint) {
  world.describeItem("COPPER_VAT");
  world.hints = {"take_copper_vat_ep1"};
  world.showBoard(kAgamemnon);
  world.pickUp("COPPER_VAT");
  EXPECT_TRUE(zoneDisabled(kAgamemnon, "to_canopy_ho"));
  EXPECT_EQ(logged("board.GoToNextLevel()"), 1);
  EXPECT_EQ(world.hints, std::vector<std::string>{"take_copper_vat_ep1"});
}

TEST_F(Ep1Test, ABoardNoLongerOnScreenIsNotMovedOn) {
  std::unique_ptr<FakeBoard> offScreen = world.makeBoard(kCamp);
  world.showBoard(kCamp);
  profile().PickUpItem("chisel_ep1", &offScreen->profileView);
  EXPECT_EQ(logged("board.GoToNextLevel()"), 0);
  EXPECT_TRUE(zoneDisabled(kCamp, "to_kelvoras_tent_chisel"));
  world.pickUp("key_ep1");
  EXPECT_EQ(logged("board.GoToNextLevel()"), 1);
}

// --- Level entries and scripts --------------------------------------------------------------

TEST_F(Ep1Test, EveryEntryIntoTheBurningCampStartsOneFireLoop) {
  world.showBoard(kCamp);
  world.enterLevel();
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kFireLoop) + ",0)"), 0);
  profile().SetFlag(kFireSound, "yes");
  world.enterLevel();
  world.showBoard(kCamp);
  world.enterLevel();
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kFireLoop) + ",0)"), 2);
}

TEST_F(Ep1Test, TheRollPartFallsOnTheYardOnce) {
  profile().SetFlag(kRollPartMustFall, "yes");
  FakeBoard& yard = world.showBoard(kYard);
  yard.addObject("falling_roll_part");
  yard.addObject("athena_roll_part_4");
  world.enterLevel();
  EXPECT_EQ(logged("falling_roll_part.SetHideOnAnimationEnd()"), 1);
  EXPECT_EQ(logged("athena_roll_part_4.FadeIn(3,3.5,1)"), 1);
  EXPECT_EQ(logged("board.BlockInput(4)"), 1);
  EXPECT_EQ(profile().GetFlag(kRollPartMustFall), "no");
  world.log.clear();
  world.enterLevel();
  EXPECT_TRUE(world.log.empty());
}

TEST_F(Ep1Test, TheRingFlagIsClearedEvenWithoutTheRing) {
  profile().SetFlag(kRingMustBeGiven, "yes");
  world.showBoard(kAgamemnonInside);
  world.enterLevel();
  EXPECT_EQ(profile().GetFlag(kRingMustBeGiven), "");
  EXPECT_EQ(world.log, (Log{"board.BlockInput(6)", "board.ShowHelpLineById(4402,1)"}));
}

// The wind rises in the one update the scroll reaches frame 75, even jumping over it.
TEST_F(Ep1Test, TheScrollsWindBlowsOnceWhenItsAnimationPassesTheWindFrame) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    long winds;
  };
  const Case cases[] = {
      {"jumps from 70 to 80", {70, 80, 90}, 1},
      {"held at 75", {74, 75, 75, 75}, 1},
      {"never reaches 75", {10, 50, 74.9f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeQuestWorld fresh;
    FakeBoard& dialog = fresh.showBoard(kDialogWithAthena);
    FakeAnimation& scroll = dialog.addObject("athena_scroll").playing("scroll.anm");
    dialog.addObject("parus_f");
    for (float frame : c.frames) {
      scroll.advanceTo(frame);
      fresh.updateLevelScript();
    }
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(),
                         "parus_f.PlayAnimation(data/animations/ep_1/greeks_camp/parus_big_wind.anm,0,1,1)"),
              c.winds);
    EXPECT_EQ(std::count(fresh.log.begin(), fresh.log.end(),
                         "board.ShowObject(dialog_with_atena_dust_02,0,1)"),
              c.winds);
  }
}

TEST_F(Ep1Test, TheEndOfTheDemoAsksForItsTextEveryUpdate) {
  world.showBoard(kEndDemo);
  world.updateLevelScript();
  world.updateLevelScript();
  EXPECT_EQ(world.log, (Log{"board.ShowEndDemoText()", "board.ShowEndDemoText()"}));
}

TEST_F(Ep1Test, TheShipChestPuzzleIsKnownByAnyWritingOfItsPath) {
  world.hints = {"pass_ship_chest_puzzle_ep_1"};
  world.passPuzzle("DATA\\LEVELS\\EP_1\\SHIP\\CHEST_INCREASE_DIALOG\\CHEST_INCREASE_DIALOG.XML");
  EXPECT_TRUE(world.hints.empty());
}

// --- Hidden-object use zones -----------------------------------------------------------------

TEST_F(Ep1Test, TheCandleWithoutItsCompletedFormCountsNothing) {
  FakeBoard& scene = world.showBoard(Level("agamemnon_ship_tent"));
  scene.addObject("candlestics");
  world.completeUseZone("to_use_candle_on_fire_ep1");
  EXPECT_TRUE(profile().IsObjectDisabled(scene.level, "candlestics"));
  EXPECT_EQ(logged("board.OnObjectFound(candlestics_completed)"), 0);
  scene.addObject("candlestics_completed");
  scene.object("candlestics")->position = Voro::Vector2(12, 34);
  world.completeUseZone("to_use_candle_on_fire_ep1");
  EXPECT_EQ(logged("candlestics_completed.SetPosition(12,34)"), 1);
  EXPECT_EQ(logged("board.OnObjectFound(candlestics_completed)"), 1);
}

TEST_F(Ep1Test, ACompletedUseZoneLeavesOnlyItsCompletedForm) {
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
  Ep1ScenarioTest() {
    world.levels[kCamp] = [](FakeBoard& b) {
      b.addZone("use_fireplace").accepts = {"firewood", "copper_vat", "flint"};
      b.addZone("use_copper_vat_on_fire").accepts = {"herbs", "incense"};
      for (const char* item : {"firewood", "copper_vat", "flint", "herbs", "incense"}) b.addObject(item);
    };
    world.levels[kYard] = [](FakeBoard& b) {
      b.addZone("to_woodworker_show_roll").accepts = {"athena_roll", "agamemnon_ring_ep1"};
      b.addZone("to_woodworker_wait_nails").accepts = {"box_nail_ep1", "ax", "saw", "plane", "hammer"};
      b.addZone("to_woodworker_wait_instruments").accepts = {"ax", "saw", "plane", "hammer"};
      for (const char* tool : {"ax", "saw", "plane", "hammer"})
        b.addZone(std::string("use_") + tool + "_place").accepts = {tool};
      for (const char* item : {"agamemnon_ring_ep1", "box_nail_1_ep1", "box_nail_2_ep1", "ax", "saw", "plane", "hammer"})
        b.addObject(item);
    };
  }
};

// The camp's fire and vat, then the carpenter's yard up to the wooden horse.
TEST_F(Ep1ScenarioTest, FromTheCampFireToTheWoodenHorse) {
  // The yard's zones start closed until the story opens them.
  profile().DisableZone(kCamp, "use_copper_vat_on_fire", true);
  for (const char* zone : {"to_woodworker_wait_nails", "to_woodworker_wait_instruments",
                           "use_ax_place", "use_saw_place", "use_plane_place", "use_hammer_place"})
    profile().DisableZone(kYard, zone, true);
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
  EXPECT_EQ(profile().GetFlag(kToolsOnRightPlace), "5");
  EXPECT_EQ(world.board()->level, kBuildHorse);
}

TEST_F(Ep1ScenarioTest, TheVatCannotBeUsedBeforeTheFireBurns) {
  profile().DisableZone(kCamp, "use_copper_vat_on_fire", true);
  EXPECT_EQ(RunScenario(world, {Enter(kCamp), Take("herbs"), Use("herbs", "use_copper_vat_on_fire")}),
            "step 3, use herbs on use_copper_vat_on_fire: the zone is disabled");
}

}  // namespace ep1_story
