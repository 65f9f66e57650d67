// Episode 6's story on the fake world with a real profile: the burning distillery, its
// inside and the still, the waterfall's god and frog, the hiding place's symbols and doors,
// the pick-ups that move a scene on, and the episode from the fire to the cockleshell.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/names/Ep6Names.h"
#include "tests/support/quest/EpisodeTest.h"
#include "tests/support/quest/Scenario.h"
#include "tests/support/quest/StoryRows.h"

// The episodes' names differ only by namespace: each file keeps its own, as the program's
// files share compile units.
namespace ep6_story {

using namespace Quest;
using namespace Ep6;
using namespace test;

// Path of the god's speaking animation; both talk zones play it on the god, with three loops on
// the first talk (the test below) and one loop on a later talk (the click rows).
const char* const kGodSpeak = "data/animations/ep_6/waterfall/god_speak.anm";

// Prepares any fake world for episode 6: it names the episode and describes every item of the
// episode so that pick-ups and uses can act on them. It returns the same world, so a call can be
// chained. The fixture calls it on its own world, each loop below calls it on a fresh one, and the
// story-row checks get it as their describe function.
FakeQuestWorld& Episode6(FakeQuestWorld& world) {
  world.episode = "ep_6";
  // Each item in this list is described with no parts; only the refrigerant, next, is given any.
  for (const char* item :
       {"gaff_ep6", "sacking_ep6", "sickle_ep6", "rope_ep6", "pack_of_dry_grass_ep6", "wine_jug_ep6", "bellows_ep6",
        "lever_for_press_ep6", "juice_jug_ep6", "head_of_axe_ep6", "ax_ep6", "spear_ep6", "candle_ep6",
        "candle_burning_ep6", "flower_ep6", "rump_ep6", "feather_ep6", "shell_ep6", "fish_ep6", "cockleshell_ep6",
        "stone_ep6"})
    world.describeItem(item);
  // The refrigerant is described as made of three parts. The juice jug test picks up only these
  // three parts and then uses refrigerant_ep6, so the whole item comes from holding all of them.
  world.describeItem("refrigerant_ep6", {"refrigerant_part1_ep6", "refrigerant_part2_ep6", "refrigerant_part3_ep6"});
  return world;
}

// Fixture whose world is made ready for episode 6 before each test body runs; tests that need
// several starting states build fresh worlds inside their loops instead.
class Ep6Test : public EpisodeTest {
 protected:
  // Runs on the fixture's world, so every TEST_F starts with the episode's items already
  // described.
  Ep6Test() { Episode6(world); }

  // The item is used on the zone of the board on screen, from a fresh log.
  void use(const std::string& item, const std::string& zone) {
    // The item is handed over before the log is cleared, so the hand-over's own calls never count
    // in what a test then reads from the log.
    give(item);
    world.log.clear();
    world.useItem(zone, item);
  }
};

// --- The burning distillery -----------------------------------------------------------------

// Only a roof that is on the board lies on the ground afterwards; the fire falls either way.
TEST_F(Ep6Test, TheGaffPullsDownTheRoofThatIsThere) {
  // Each case gets a fresh world: the fixture's world would keep the first pass's objects and
  // flags, and the roof object can only be added, not taken away.
  for (bool roofThere : {true, false}) {
    SCOPED_TRACE(roofThere);
    FakeQuestWorld fresh;
    Episode6(fresh);
    FakeBoard& distillery = fresh.showBoard(kDistillery);
    // The burning roof is the only difference between the two cases; the fire object is placed in
    // both, which is why the fire's fall is expected once either way.
    if (roofThere) distillery.addObject("roof_burning");
    distillery.addObject("roof_fire");
    // The false argument is the one the pick-up test below labels "no board".
    fresh.pickUp("gaff_ep6", false);
    fresh.useItem("to_use_gaff_ep6", "gaff_ep6");
    // An unset flag reads back as the empty string, so the no-roof case expects "" rather than
    // "no".
    EXPECT_EQ(fresh.profile().GetFlag(kRoofOnGround), roofThere ? "yes" : "");
    EXPECT_EQ(Count(fresh.log, "roof_fire.SetAnimation(" + std::string(kRoofFireFalling) + ",0,1)"), 1);
    EXPECT_FALSE(fresh.profile().HasInventoryItem("gaff_ep6"));
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kDistillery, "to_use_sacking_ep6"));
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kGrove, "satir_body"));
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kDistilleryInside, "smoke_inside"));
  }
}

// The task is added first so that its removal by the sacking can be seen; without it, HasTask
// would be false before and after.
TEST_F(Ep6Test, TheSackingPutsTheFireOutAndGoesToItsCutSceneAfterFourSeconds) {
  profile().AddTask(3760);
  // The sacking's object is put on the board because the last expected call is its fade-in.
  world.showBoard(kDistillery).addObject("use_sacking_ep6");
  use("sacking_ep6", "to_use_sacking_ep6");
  EXPECT_EQ(logged("board.StopLevelSound(" + std::string(kFireLoop) + ")"), 1);
  // The cut scene is reached after a 4-second delay, while input stays blocked for 5 seconds, past
  // that switch.
  EXPECT_EQ(logged("board.GoToLevel(" + kAfterExtinguish + ",4)"), 1);
  EXPECT_EQ(logged("board.BlockInput(5)"), 1);
  // The row below shows the object being shown, set to alpha 0, then faded in; this checks that
  // the fade-in comes after every other call.
  EXPECT_EQ(world.log.back(), "use_sacking_ep6.FadeIn(3.5,0,1)");
  EXPECT_EQ(profile().GetFlag(kFireOut), "yes");
  EXPECT_FALSE(profile().HasTask(3760));
  EXPECT_TRUE(zoneEnabled(kDistillery, "to_vineyard"));
  EXPECT_TRUE(zoneDisabled(kDistillery, "to_vineyard_dummy"));
  EXPECT_TRUE(zoneEnabled(kGrove, "to_use_sickle_ep6"));
  EXPECT_TRUE(profile().IsObjectDisabled(kDistillery, "roof_burning"));
}

// The dry grass mends the roof only from the moved barrel; any other value of the flag sends
// it back to its slot with a word.
TEST_F(Ep6Test, TheDryGrassWaitsForTheBarrel) {
  // One case per value of the barrel flag, and whether that value lets the grass mend the roof.
  struct Case {
    const char* barrel;
    bool mends;
  };
  // Only the exact lowercase "yes" mends: "no", the empty string and "Yes" all fail, so the flag
  // is compared exactly and case matters.
  for (const Case& c : {Case{"no", false}, Case{"", false}, Case{"Yes", false}, Case{"yes", true}}) {
    SCOPED_TRACE(c.barrel);
    FakeQuestWorld fresh;
    Episode6(fresh);
    fresh.profile().SetFlag(kBarrelMoved, c.barrel);
    // The task is added so that the check below can see it cleared on success and kept on failure.
    fresh.profile().AddTask(3761);
    fresh.showBoard(kDistillery);
    fresh.pickUp("pack_of_dry_grass_ep6", false);
    // The log is cleared after the pick-up, so the failure case can demand exactly two calls.
    fresh.log.clear();
    fresh.useItem("to_use_pack_of_dry_grass_ep6", "pack_of_dry_grass_ep6");
    EXPECT_EQ(fresh.profile().HasInventoryItem("pack_of_dry_grass_ep6"), !c.mends);
    EXPECT_EQ(fresh.profile().GetFlag(kRoofRepaired), c.mends ? "yes" : "");
    EXPECT_EQ(fresh.profile().HasTask(3761), !c.mends);
    if (!c.mends) {
      EXPECT_EQ(fresh.log, (Log{"board.ShowHelpLineById(3854,0)", "board.ReleaseItemInHand(1)"}));
      continue;
    }
    EXPECT_EQ(Count(fresh.log, "board.GoToLevel(" + kAfterRepairRoof + ",2.5)"), 1);
    // Repairing the roof enables all four use zones inside the distillery at once, so the inside
    // can be worked only once the roof is mended.
    for (const char* zone : {"use_wine_jug_ep6", "use_bellows_ep6", "use_lever_for_press_ep6", "use_juice_jug_ep6"})
      EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kDistilleryInside, zone)) << zone;
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kDistilleryInside, "press_text_ep6"));
    EXPECT_TRUE(fresh.profile().IsHintErased("use_pack_of_dry_grass_ep6"));
  }
}

// Each click toggles the barrel: odd clicks (1 and 3) move it to 265,490, set the flag and swap
// the way inside for the barrel way; even clicks move it back to 159,522, clear the flag and swap
// the ways back.
TEST_F(Ep6Test, ThreeClicksLeaveTheBarrelMovedAndTheWaysSwapped) {
  world.showBoard(kDistillery);
  for (int click = 1; click <= 3; ++click) {
    SCOPED_TRACE(click);
    world.click("barrel_ep6_zone");
    // Click 1 gives moved, click 2 gives not moved, and click 3 gives moved again.
    const bool moved = click % 2 == 1;
    EXPECT_EQ(profile().GetFlag(kBarrelMoved), moved ? "yes" : "");
    // The move is the first call of each click, ahead of the flag and zone changes.
    EXPECT_EQ(world.log.front(), moved ? "board.MoveObject(barrel,265,490,1,1.5,0)" : "board.MoveObject(barrel,159,522,1,1.5,0)");
    EXPECT_EQ(zoneDisabled(kDistillery, "to_distillery_inside"), moved);
    EXPECT_EQ(zoneEnabled(kDistillery, "to_distillery_inside_barrel"), moved);
    world.log.clear();
  }
  // After three moves the saved list still holds a single barrel entry, at the position of the
  // last move, not one entry per click.
  const auto& moves = profile().GetMovedObjects();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].name, "barrel");
  EXPECT_EQ(moves[0].pos_x, 265);
  EXPECT_EQ(moves[0].pos_y, 490);
}

// Two fires burn inside while the roof still burns and the hearth is lit.
TEST_F(Ep6Test, TheFiresAndTheStillAreHeardOnEntry) {
  // The roof fire loop starts with no delay; here the same string is expected twice on one entry.
  const std::string roofFire = "board.StartLoopSound(" + std::string(kRoofFireLoop) + ",0)";
  world.showBoard(kDistilleryInside);
  profile().SetFlag(kBellowsUsed, "yes");
  // The bellows are used but the fire is not out, so two roof-fire loops start.
  world.enterLevel();
  EXPECT_EQ(logged(roofFire), 2);
  // Once the fire is out only one roof-fire loop is left; the bellows flag is still "yes" and is
  // not cleared here.
  profile().SetFlag(kFireOut, "yes");
  profile().SetFlag(kVinesDropSound, "yes");
  world.log.clear();
  world.enterLevel();
  // The second entry's log is exactly one roof-fire loop and then the vines' drip loop.
  EXPECT_EQ(world.log, (Log{roofFire, "board.StartLoopSound(" + std::string(kVinesDropLoop) + ",0)"}));
}

// A fallen roof is not replayed: on each entry the falling animation is set and the fire jumps to
// its last frame, so two entries give two of each. With the fire out, the fire loop never starts;
// the entry row below shows it starting while the fire is not out.
TEST_F(Ep6Test, TheFallenRoofLiesStillOnEveryEntry) {
  profile().SetFlag(kRoofOnGround, "yes");
  profile().SetFlag(kFireOut, "yes");
  FakeBoard& distillery = world.showBoard(kDistillery);
  distillery.addObject("roof_burning");
  distillery.addObject("roof_fire");
  world.enterLevel();
  world.enterLevel();
  EXPECT_EQ(logged("roof_burning.SetAnimation(" + std::string(kRoofBurningFalling) + ",0,1)"), 2);
  EXPECT_EQ(logged("roof_fire.animation.GoToLastFrame()"), 2);
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kFireLoop) + ",0)"), 0);
}

// --- Inside the distillery ------------------------------------------------------------------

// The pipes are asked for first, then the fire; the refrigerant opens the pipes' puzzle; any
// other item changes nothing.
TEST_F(Ep6Test, TheJuiceJugNeedsPipesThenBellows) {
  // One case per item and pair of flag values; kept says whether the item is still held
  // afterwards.
  struct Case {
    const char* item;
    const char* pipes;
    const char* bellows;
    Log start;  // the first calls on the board, or the whole log for a jug kept
    bool kept;
  };
  // Distilling goes to its cut scene after 5 seconds; this is counted to tell a distilling use
  // from every other case.
  const std::string distil = "board.GoToLevel(" + kAfterDistillery + ",5)";
  // The pipes are checked first: without them, help 4105 is shown whatever the bellows are. With
  // pipes but no bellows, help 4106 is shown. With both, the jug distils. The refrigerant is taken
  // and opens the puzzle with no delay. The stone changes nothing even with both flags set.
  for (const Case& c :
       {Case{"juice_jug_ep6", "", "", {"board.ReleaseItemInHand(1)", "board.ShowHelpLineById(4105,0)"}, true},
        Case{"juice_jug_ep6", "", "yes", {"board.ReleaseItemInHand(1)", "board.ShowHelpLineById(4105,0)"}, true},
        Case{"juice_jug_ep6", "yes", "", {"board.ReleaseItemInHand(1)", "board.ShowHelpLineById(4106,0)"}, true},
        Case{"juice_jug_ep6", "yes", "yes", {}, false},
        Case{"refrigerant_ep6", "", "", {"board.OnInventoryItemRemoved(refrigerant_ep6)",
                                         "board.GoToLevel(" + kDistilleryPuzzle + ",0)"}, false},
        Case{"stone_ep6", "yes", "yes", {}, true}}) {
    SCOPED_TRACE(std::string(c.item) + " pipes " + c.pipes + " bellows " + c.bellows);
    FakeQuestWorld fresh;
    Episode6(fresh);
    fresh.profile().SetFlag(kPipesPlaced, c.pipes);
    fresh.profile().SetFlag(kBellowsUsed, c.bellows);
    // Task 3762 is added so that only a distilling use can be seen to clear it.
    fresh.profile().AddTask(3762);
    // The pouring object is on the board because a distilling use ends with a call on it.
    fresh.showBoard(kDistilleryInside).addObject("use_juice_jug_wine_pouring");
    // The refrigerant is got by picking up its three parts; every other case picks up the item
    // itself.
    if (std::string(c.item) == "refrigerant_ep6")
      for (const char* part : {"refrigerant_part1_ep6", "refrigerant_part2_ep6", "refrigerant_part3_ep6"})
        fresh.pickUp(part, false);
    else
      fresh.pickUp(c.item, false);
    fresh.log.clear();
    fresh.useItem("use_juice_jug_ep6", c.item);
    EXPECT_EQ(fresh.profile().HasInventoryItem(c.item), c.kept);
    // Only the jug's case with the item used up distils; the refrigerant case also uses up its
    // item, which is why the item is compared as well.
    const bool distilled = std::string(c.item) == "juice_jug_ep6" && !c.kept;
    EXPECT_EQ(Count(fresh.log, distil), distilled ? 1 : 0);
    EXPECT_EQ(fresh.profile().HasTask(3762), !distilled);
    // The way from the vineyard to the waterfall opens only through distilling.
    EXPECT_EQ(Listed(fresh.profile().GetEnabledZones(), kVineyard, "to_waterfall"), distilled);
    if (distilled) {
      EXPECT_EQ(fresh.profile().GetFlag(kVinesDropSound), "yes");
      EXPECT_EQ(Count(fresh.log, "board.StartLoopSound(" + std::string(kVinesDropLoop) + ",2.5)"), 1);
      EXPECT_EQ(fresh.log.back(), "use_juice_jug_wine_pouring.SetHideOnAnimationEnd()");
    } else if (c.start.empty()) {
      EXPECT_TRUE(fresh.log.empty());
    } else {
      EXPECT_EQ(fresh.log, c.start);
    }
  }
}

// The press first refuses with help 4104 and keeps its zone. Once the jug is placed, it plays the
// juice, hides the press parts as the juice's animation ends, lays the jug on the ground and
// disables its own zone, so it works once.
TEST_F(Ep6Test, ThePressWaitsForTheJugAndHidesItsPartsWithTheJuicesEnd) {
  FakeBoard& inside = world.showBoard(kDistilleryInside);
  inside.addObject("vine_juice");
  world.click("use_press_with_lever");
  EXPECT_EQ(world.log, (Log{"board.ShowHelpLineById(4104,0)"}));
  EXPECT_FALSE(zoneDisabled(kDistilleryInside, "use_press_with_lever"));
  profile().SetFlag(kJuiceJugPlaced, "yes");
  world.log.clear();
  world.click("use_press_with_lever");
  // The lever part is tied to the juice's animation end before the screw part; this order is part
  // of what is checked.
  EXPECT_LT(Position(world.log, "vine_juice.HideAtAnimationEnd(lever_pressing)"),
            Position(world.log, "vine_juice.HideAtAnimationEnd(vint_pressing)"));
  EXPECT_EQ(world.log.front(), "board.PlayObjectOnce(vine_juice,0)");
  EXPECT_EQ(logged("board.HideObjects(press_with_lever,0,0)"), 1);
  EXPECT_TRUE(Listed(profile().GetOnGroundItems(), kDistilleryInside, "juice_jug_ep6"));
  EXPECT_TRUE(zoneDisabled(kDistilleryInside, "use_press_with_lever"));
}

TEST_F(Ep6Test, TheCandleFliesBurningFromTheMouse) {
  world.showBoard(kDistilleryInside);
  // With the mouse at 412.75,233.5 the fly-in starts at 412,233, so the fractions are dropped. The
  // row below, with no mouse set, logs 0,0.
  world.mouse = {412.75f, 233.5f};
  use("candle_ep6", "use_candle_ep6");
  EXPECT_FALSE(profile().HasInventoryItem("candle_ep6"));
  EXPECT_EQ(world.log.back(),
            "board.FlyImageToInventory(images/ep_6/distillery_inside/candle_burning_ep6,412,233,0,1,1)");
  // The candle zone is closed once it is used, so a second candle cannot be lit there.
  EXPECT_TRUE(zoneDisabled(kDistilleryInside, "use_candle_ep6"));
}

// --- The waterfall --------------------------------------------------------------------------

TEST_F(Ep6Test, TheGodTalksThreePassesAndHoldsInputThirteenSeconds) {
  // The talk swaps task 3765 for 3763, leaving that single task.
  profile().AddTask(3765);
  // The god starts in its standing animation; the talk switches it to speaking, which the last
  // check relies on.
  world.showBoard(kWaterfall).addObject("god").playing("data/animations/ep_6/waterfall/god_stay.anm");
  world.click("to_talk_with_god");
  EXPECT_EQ(logged("god.PlayAnimation(" + std::string(kGodSpeak) + ",0,1,1)"), 1);
  EXPECT_EQ(logged("god.animation.SetLoopCount(3)"), 1);
  EXPECT_EQ(logged("board.ShowHelpLineById(4553,0)"), 1);
  // The second help line waits 8 seconds, the task list waits 10, and input is held 13 seconds,
  // the longest of the three, so the last call is the input block.
  EXPECT_EQ(logged("board.ShowHelpLineById(4554,8)"), 1);
  EXPECT_EQ(logged("board.SetTaskListDelay(10)"), 1);
  EXPECT_EQ(world.log.back(), "board.BlockInput(13)");
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3763});
  EXPECT_TRUE(zoneEnabled(kRiverside, "to_use_ax_ep6"));
  EXPECT_TRUE(zoneEnabled(kWaterfall, "to_talk_with_god_2"));
  world.log.clear();
  // While the god still plays its speaking animation, the second talk zone does nothing; the click
  // rows below show it replaying the speech once when the god stands.
  world.click("to_talk_with_god_2");
  EXPECT_TRUE(world.log.empty()) << "the god is still speaking";
}

// A click is ignored while the frog's click animation plays; from its standing animation the click
// plays that animation and the croak, and here nothing else.
TEST_F(Ep6Test, TheFrogAnswersOnlyWhileItSitsStill) {
  FakeObject& frog = world.showBoard(kWaterfall).addObject("frog");
  frog.playing("data/animations/ep_6/waterfall/frog_click.anm");
  world.click("to_frog");
  EXPECT_TRUE(world.log.empty());
  frog.playing("data/animations/ep_6/waterfall/frog_stay.anm");
  world.click("to_frog");
  EXPECT_EQ(world.log, (Log{"frog.PlayAnimation(data/animations/ep_6/waterfall/frog_click.anm,0,1,1)",
                            "world.PlayGameSound(sounds/ep_6/waterfall/frog1,0,100,0)"}));
}

TEST_F(Ep6Test, TheWaterfallStopsOnce) {
  // The stop flag is consumed on the first entry, so the second entry neither shows the help line
  // nor fades the god again.
  profile().SetFlag(kStopWaterfall, "yes");
  world.showBoard(kWaterfall).addObject("god").playing("data/animations/ep_6/waterfall/god_stay.anm");
  world.enterLevel();
  world.enterLevel();
  EXPECT_EQ(logged("board.ShowHelpLineById(4552,0)"), 1);
  EXPECT_EQ(logged("god.FadeOut(3,4,1)"), 1);
  EXPECT_EQ(profile().GetFlag(kStopWaterfall), "");
  EXPECT_TRUE(profile().IsObjectDisabled(kWaterfall, "hiding_place_water"));
  // Stopping the waterfall opens the hiding place and two new ways, in the vineyard and inside the
  // distillery.
  EXPECT_TRUE(zoneEnabled(kWaterfall, "to_hidding_place"));
  EXPECT_TRUE(zoneEnabled(kVineyard, "to_vineyard_candle"));
  EXPECT_TRUE(zoneEnabled(kDistilleryInside, "to_distillery_ho_fish"));
  EXPECT_TRUE(profile().IsHintErased("move_to_water_good_ep6"));
}

// --- The hiding place -----------------------------------------------------------------------

// Any order, a stranger item among them: each symbol grows in where it belongs, the stranger
// only counts, and the sixth use opens the stones' puzzle 2.5 s later.
TEST_F(Ep6Test, SymbolsInAnyOrderAndAStrangerCountToSix) {
  // Each use pairs an item with the symbol it grows, or "" for the stone, which grows nothing. The
  // flower is never used, so the stone's use stands in for it in the count of six.
  const std::vector<std::pair<std::string, std::string>> uses = {
      {"fish_ep6", "symbol_fish"},     {"stone_ep6", ""},           {"candle_burning_ep6", "symbol_fire"},
      {"feather_ep6", "symbol_feather"}, {"rump_ep6", "symbol_water"}, {"shell_ep6", "symbol_shell"}};
  FakeBoard& place = world.showBoard(kHidingPlace);
  for (const char* symbol : {"symbol_feather", "symbol_fire", "symbol_fish", "symbol_flower", "symbol_shell",
                             "symbol_water"}) {
    // Every symbol starts hidden and at 100,200, so a use can be seen to show it and the particles
    // can be matched to that position. The row below, with no position set, logs 0,0.
    profile().HideLevelObject(kHidingPlace, symbol, false, false, 0, false, 0);
    place.addObject(symbol).position = {100, 200};
  }
  const std::string toTriangles = "board.GoToLevel(" + kTrianglesPuzzle + ",2.5)";
  for (size_t n = 0; n < uses.size(); ++n) {
    SCOPED_TRACE(uses[n].first);
    use(uses[n].first, "to_use_symbols_ep6");
    // The count goes up on every use, the stone's included, and is stored as the text "1" to "6".
    EXPECT_EQ(profile().GetFlag(kSymbolCount), std::to_string(n + 1));
    // The stone is refused but still counted, so it stays in the inventory while every real symbol
    // item is taken.
    EXPECT_EQ(profile().HasInventoryItem(uses[n].first), uses[n].second.empty());
    EXPECT_EQ(logged("board.SpawnParticles(100,200,hiden_place_activete,0)"), uses[n].second.empty() ? 0 : 1);
    if (!uses[n].second.empty()) {
      EXPECT_FALSE(profile().IsObjectDisabled(kHidingPlace, uses[n].second));
      EXPECT_EQ(logged(uses[n].second + ".ScaleTo(1,1,0.05,0)"), 1);
      // The symbol is set to six times its size before it shrinks back to 1,1, so it grows in from
      // large.
      EXPECT_LT(Position(world.log, uses[n].second + ".SetScale(6)"),
                Position(world.log, uses[n].second + ".ScaleTo(1,1,0.05,0)"));
    }
    // Only the sixth use, n == 5, goes to the stones' puzzle, after 2.5 seconds.
    EXPECT_EQ(logged(toTriangles), n == 5 ? 1 : 0);
  }
  // After the sixth use the last call blocks input for 4 seconds, longer than the 2.5-second wait.
  EXPECT_EQ(world.log.back(), "board.BlockInput(4)");
  EXPECT_TRUE(zoneDisabled(kHidingPlace, "to_use_symbols_ep6"));
  // The flower's symbol was never earned, yet the zone closes on the count alone.
  EXPECT_TRUE(profile().IsObjectDisabled(kHidingPlace, "symbol_flower"));
}

TEST_F(Ep6Test, TheDoorsOpenOnceAndThenStandOpen) {
  FakeBoard& place = world.showBoard(kHidingPlace);
  // All four door objects start in their closed animation, so the first entry's opening can be
  // told from later entries.
  for (const char* object : {"door_left", "door_left_end", "door_right", "door_right_end"})
    place.addObject(object).playing("data/animations/ep_6/hidding_place/door_closed.anm");
  // The cockleshell is hidden first so the doors' opening can be seen to show it.
  profile().HideLevelObject(kHidingPlace, "cockleshell_ep6", false, false, 0, false, 0);
  profile().SetFlag(kOpenHidingDoors, "yes");
  world.enterLevel();
  EXPECT_EQ(logged("door_left.SetUpdateDelay(3)"), 1);
  EXPECT_EQ(logged("board.PlaySoundDelayed(sounds/ep_3/altar/open_doors,3)"), 1);
  EXPECT_FALSE(profile().IsObjectDisabled(kHidingPlace, "cockleshell_ep6"));
  world.log.clear();
  world.enterLevel();
  // Later entries only jump each door to its last frame, once per entry, so two entries give two;
  // they do not delay, play or block input again.
  world.enterLevel();
  EXPECT_EQ(logged("door_right_end.animation.GoToLastFrame()"), 2);
  EXPECT_EQ(logged("door_left.SetUpdateDelay(3)"), 0);
  EXPECT_EQ(logged("board.BlockInput(6)"), 0);
}

TEST_F(Ep6Test, TheDoorsWaitForTheStonesPuzzle) {
  world.showBoard(kHidingPlace).addObject("door_left");
  // With the flag empty, entering does nothing at all.
  profile().SetFlag(kOpenHidingDoors, "");
  world.enterLevel();
  EXPECT_TRUE(world.log.empty());
  profile().SetFlag(kOpenHidingDoors, "yes");
  world.enterLevel();
  // The request flag is used up, and the open state moves into a second flag, which later entries
  // read.
  EXPECT_EQ(profile().GetFlag(kOpenHidingDoors), "");
  EXPECT_EQ(profile().GetFlag(kHidingDoorsOpen), "yes");
}

// --- Pick-ups -------------------------------------------------------------------------------

// The hidden-object scene the item was found on moves on, and so does the board on screen
// for a pick-up on no board; a fly-in that lands after its board has left the screen does
// not send the board just entered on.
TEST_F(Ep6Test, ASceneMovesOnOnlyWhileTheItemsBoardIsOnScreen) {
  // One case per place the pick-up lands; movesOn is how often the board should go to its next
  // level.
  struct Case {
    const char* where;
    int movesOn;
  };
  // On screen and with no board, the screen moves on. A pick-up that lands for a board that is no
  // longer shown moves nothing.
  for (const Case& c : {Case{"on screen", 1}, Case{"no board", 1}, Case{"off screen", 0}}) {
    SCOPED_TRACE(c.where);
    for (const char* item : {"sickle_ep6", "candle_ep6", "fish_ep6", "refrigerant_part1_ep6"}) {
      SCOPED_TRACE(item);
      FakeQuestWorld fresh;
      Episode6(fresh);
      FakeBoard& screen = fresh.showBoard(kVineyard);
      // The screen's next level is set so the test can see which board it switches to when it
      // moves on.
      screen.nextLevel = kDistillery;
      // This board is made but never shown; its profile view stands for a scene that has already
      // left the screen.
      std::unique_ptr<FakeBoard> gone = fresh.makeBoard(kVineyardHiddenSickle);
      const std::string where = c.where;
      if (where == "on screen") fresh.pickUp(item, true);
      if (where == "no board") fresh.pickUp(item, false);
      // The pick-up is made straight on the profile through the gone board's view, bypassing the
      // world's own pick-up helper.
      if (where == "off screen") fresh.profile().PickUpItem(item, &gone->profileView);
      // The item counts as found in all three cases; only the moving on differs.
      EXPECT_TRUE(fresh.profile().WasItemFound(item));
      EXPECT_EQ(Count(fresh.log, "board.GoToNextLevel()"), c.movesOn);
      // switchTarget stays empty when the board did not move on.
      EXPECT_EQ(screen.switchTarget, c.movesOn ? kDistillery : "");
    }
  }
  // Its way in closes in every case.
  FakeQuestWorld fresh;
  // The closing of the way in is checked once, in the off-screen case, since even there it must
  // happen.
  Episode6(fresh);
  std::unique_ptr<FakeBoard> gone = fresh.makeBoard(kVineyardHiddenSickle);
  fresh.showBoard(kVineyard);
  fresh.profile().PickUpItem("sickle_ep6", &gone->profileView);
  EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kVineyard, "to_vineyard_sickle"));
}

TEST_F(Ep6Test, TheCockleshellEndsTheEpisode) {
  // The cockleshell clears 3764 but leaves 3765, so both are added to show that only one goes.
  profile().AddTask(3764);
  profile().AddTask(3765);
  world.showBoard(kHidingPlace);
  world.pickUp("cockleshell_ep6");
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3765});
  EXPECT_EQ(logged("board.GoToLevel(" + kEndCutScene + ",1)"), 1);
  // The found-item dialog with text 4606 comes last, after the switch to the closing cut scene
  // with its 1-second delay.
  EXPECT_EQ(world.log.back(), "board.ShowFoundItemDialog(cockleshell_ep6,4606,0)");
}

// The close-ups close with their last item, in any order.
TEST_F(Ep6Test, TheBasketsCloseWithTheirLastItem) {
  // The order starts sorted, so next_permutation walks all six orders before it returns false.
  std::vector<std::string> order{"feather_ep6", "lever_for_press_ep6", "refrigerant_part2_ep6"};
  do {
    // The trace names the first two items; the third is the one left over.
    SCOPED_TRACE(order[0] + " " + order[1]);
    FakeQuestWorld fresh;
    Episode6(fresh);
    for (size_t i = 0; i < order.size(); ++i) {
      fresh.pickUp(order[i], false);
      // The zone closes and the close-ups shut only at the third pick-up, whichever item that is.
      EXPECT_EQ(Listed(fresh.profile().GetDisabledZones(), kDistillery, "to_baskets_increase"), i == 2);
      EXPECT_EQ(Count(fresh.log, "world.CloseCloseUpDialogs(1)"), i == 2 ? 1 : 0);
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

// --- The episode -----------------------------------------------------------------------------

class Ep6ScenarioTest : public Ep6Test {
 protected:
  // Each scene lists a board's zones, each with the items named for it and a boolean, and then the
  // board's objects; the scenario's steps act on these boards.
  Ep6ScenarioTest() {
    scene(kDistillery,
          {{"to_use_gaff_ep6", {"gaff_ep6"}, true},
           {"to_use_sacking_ep6", {"sacking_ep6"}, false},
           {"to_use_pack_of_dry_grass_ep6", {"pack_of_dry_grass_ep6"}, false},
           {"barrel_ep6_zone", {}, true},
           {"to_distillery_inside", {}, true},
           {"to_distillery_inside_barrel", {}, false}},
          {"roof_burning", "roof_fire", "use_sacking_ep6"});
    scene(kGrove, {{"to_use_sickle_ep6", {"sickle_ep6"}, false}, {"to_use_rope_ep6", {"rope_ep6"}, false}});
    scene(kBarrelCloseUp, {{"use_head_of_axe_ep6", {"head_of_axe_ep6"}, true}});
    scene(kDistilleryInside,
          {{"use_wine_jug_ep6", {"wine_jug_ep6"}, false},
           {"use_bellows_ep6", {"bellows_ep6"}, false},
           {"use_lever_for_press_ep6", {"lever_for_press_ep6"}, false},
           {"use_press_with_lever", {}, false},
           {"use_juice_jug_ep6", {"juice_jug_ep6", "refrigerant_ep6"}, false},
           {"use_candle_ep6", {"candle_ep6"}, false}},
          {"vine_juice", "use_juice_jug_wine_pouring"});
    scene(kWaterfall, {{"to_talk_with_god", {}, true}, {"to_talk_with_god_2", {}, false}}, {"god"});
    scene(kRiverside, {{"to_use_ax_ep6", {"ax_ep6"}, false}, {"to_use_spear_ep6", {"spear_ep6"}, false}});
    scene(kHidingPlace,
          {{"to_use_symbols_ep6",
            {"flower_ep6", "candle_burning_ep6", "rump_ep6", "feather_ep6", "shell_ep6", "fish_ep6"},
            true}},
          {"symbol_flower", "symbol_fire", "symbol_water", "symbol_feather", "symbol_shell", "symbol_fish"});
    // Both distillery cut scenes lead back to the distillery, and the distilling cut scene leads
    // to the vineyard, so the scenario can go on after each one.
    for (const std::string& cutScene : {kAfterExtinguish, kAfterRepairRoof})
      world.levels[cutScene] = [](FakeBoard& b) { b.nextLevel = kDistillery; };
    world.levels[kAfterDistillery] = [](FakeBoard& b) { b.nextLevel = kVineyard; };
  }
};

// From the burning distillery to the cockleshell and the closing cut scene; the cut scenes'
// and the puzzles' own changes to the saved game are made by hand where they would make them.
TEST_F(Ep6ScenarioTest, FromTheBurningDistilleryToTheCockleshell) {
  // The run starts on the opening cut scene; making it adds the first task, as the last row table
  // shows.
  world.showBoard(Level("start_cut_scene"));
  world.boardMade();
  // RunScenario returns the empty string when every step succeeds; any message stops the test
  // here.
  ASSERT_EQ(RunScenario(world, {Enter(kDistillery), Take("gaff_ep6"), Use("gaff_ep6", "to_use_gaff_ep6"),
                                Take("sacking_ep6"), Use("sacking_ep6", "to_use_sacking_ep6")}),
            "");
  // The sacking's switch leaves the world on the cut scene, whose board is then made so that its
  // task is added.
  EXPECT_EQ(world.board()->level, kAfterExtinguish);
  world.boardMade();
  ASSERT_EQ(RunScenario(world, {Take("sickle_ep6"), Take("rope_ep6"), Take("flower_ep6"), Take("head_of_axe_ep6"),
                                Enter(kGrove), Use("sickle_ep6", "to_use_sickle_ep6"),
                                Use("rope_ep6", "to_use_rope_ep6"), Take("pack_of_dry_grass_ep6"),
                                Enter(kDistillery), Use("pack_of_dry_grass_ep6", "to_use_pack_of_dry_grass_ep6")}),
            "");
  // The grass is refused once because the barrel has not been moved yet; the next run moves it and
  // uses the grass again.
  EXPECT_EQ(logged("board.ShowHelpLineById(3854,0)"), 1) << "the grass waits for the barrel";
  ASSERT_EQ(RunScenario(world, {ClickOn("barrel_ep6_zone"),
                                Use("pack_of_dry_grass_ep6", "to_use_pack_of_dry_grass_ep6")}),
            "");
  EXPECT_EQ(world.board()->level, kAfterRepairRoof);
  world.boardMade();
  // Making the repair cut scene's board opened the refrigerant scene's way inside.
  EXPECT_TRUE(zoneEnabled(kDistilleryInside, "to_distillery_ho_refrigerant"));
  // The second barrel click puts the barrel back, which brings the way inside back and lets the
  // scenario enter the distillery; the refrigerant is then used before the pipes exist, which
  // opens its puzzle.
  ASSERT_EQ(RunScenario(world, {Take("refrigerant_part2_ep6"), Take("lever_for_press_ep6"), Take("feather_ep6"),
                                Enter(kBarrelCloseUp), Use("head_of_axe_ep6", "use_head_of_axe_ep6"),
                                Take("refrigerant_part3_ep6"), Take("ax_ep6"), Enter(kDistillery),
                                ClickOn("barrel_ep6_zone"), Enter(kDistilleryInside), Take("refrigerant_part1_ep6"),
                                Take("wine_jug_ep6"), Take("bellows_ep6"), Use("wine_jug_ep6", "use_wine_jug_ep6"),
                                Use("lever_for_press_ep6", "use_lever_for_press_ep6"),
                                ClickOn("use_press_with_lever"), Take("juice_jug_ep6"),
                                Use("bellows_ep6", "use_bellows_ep6"),
                                Use("refrigerant_ep6", "use_juice_jug_ep6")}),
            "");
  EXPECT_EQ(world.board()->level, kDistilleryPuzzle);
  // The puzzle's own change to the saved game, made by hand as its first visit would make it.
  profile().SetFlag(kPipesPlaced, "yes");  // the pipes' puzzle on its first visit
  // With the pipes placed and the bellows used, the jug now distils.
  ASSERT_EQ(RunScenario(world, {Pass(kDistilleryPuzzle), Enter(kDistilleryInside),
                                Use("juice_jug_ep6", "use_juice_jug_ep6")}),
            "");
  EXPECT_EQ(world.board()->level, kAfterDistillery);
  // Making the distilling cut scene's board sets tasks 3765 and 3764.
  world.boardMade();
  // The spear sets the waterfall's stop flag; entering the waterfall again stops it and opens the
  // hiding place and the candle scene.
  ASSERT_EQ(RunScenario(world, {Enter(kWaterfall), ClickOn("to_talk_with_god"), Enter(kRiverside),
                                Use("ax_ep6", "to_use_ax_ep6"), Take("spear_ep6"), Use("spear_ep6", "to_use_spear_ep6"),
                                Enter(kWaterfall), Enter(kVineyardHiddenCandle), Take("candle_ep6"),
                                Enter(kDistilleryInside), Use("candle_ep6", "use_candle_ep6"),
                                Take("candle_burning_ep6"), Take("fish_ep6"), Take("rump_ep6"), Take("shell_ep6"),
                                Enter(kHidingPlace)}),
            "");
  EXPECT_TRUE(zoneEnabled(kWaterfall, "to_hidding_place"));
  // One run per item, so a failure names the symbol that broke; the sixth use switches to the
  // stones' puzzle.
  for (const char* symbol :
       {"flower_ep6", "candle_burning_ep6", "rump_ep6", "feather_ep6", "shell_ep6", "fish_ep6"})
    ASSERT_EQ(RunScenario(world, {Use(symbol, "to_use_symbols_ep6")}), "") << symbol;
  EXPECT_EQ(world.board()->level, kTrianglesPuzzle);
  // Set by hand as the stones' puzzle would set it; entering the hiding place then opens the doors
  // and shows the cockleshell.
  profile().SetFlag(kOpenHidingDoors, "yes");  // the stones' puzzle solved
  ASSERT_EQ(RunScenario(world, {Pass(kTrianglesPuzzle), Enter(kHidingPlace), Take("cockleshell_ep6")}), "");
  EXPECT_EQ(world.board()->level, kEndCutScene);
  // Every task is done by the end.
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{});
  // Every other item has been used up along the way.
  ASSERT_EQ(profile().GetInventory().size(), 1u) << "only the cockleshell, which the next episode takes";
  EXPECT_TRUE(profile().HasInventoryItem("cockleshell_ep6"));
}

// --- Every row of the story's tables --------------------------------------------------------

void Describe6(FakeQuestWorld& world) { Episode6(world); }

// Each row gives a step, the zone or item, the board, the effects expected, the item held, and the
// conditions set up first. The rows use the same states the earlier tests check: "gone" and "kept"
// items, zone and flag changes, shown and hidden objects, and raw calls.
TEST_F(Ep6Test, EveryItemUsedOnAZoneLeavesWhatItsRowSays) {
  const std::string grove = "eucalyptus_grove";
  const std::string inside = "distillery_inside";
  const std::string barrel = "distillery/barrel_increase_dialog";
  // The gaff's effects are built in three parts: its own zone and object changes, then nine grove
  // objects it hides, then the roof's calls.
  std::vector<std::string> gaff = {"gone gaff_ep6", "zone- distillery to_use_gaff_ep6",
                                   "zone+ distillery to_use_sacking_ep6", "hidden distillery_inside smoke_inside"};
  for (const char* object : {"fire_in_bowls_small", "smoke_roof", "satir_left_leg", "satir_right_leg",
                             "satir_right_hand", "satir_left_hand", "satir_body", "satir_shadow", "satir_head_talk"})
    gaff.push_back("hidden " + grove + " " + object);
  // The roof's falling and the flag appear only because the row below requires the burning roof to
  // be present.
  gaff.insert(gaff.end(), {"board.PlayObjectOnce(use_gaff,1)",
                           "roof_burning.SetAnimation(data/animations/ep_6/distillery/roof_burning_falling.anm,0,1)",
                           "flag burning_roof_ep6_on_ground=yes",
                           "roof_fire.SetAnimation(data/animations/ep_6/distillery/roof_fire_falling.anm,0,1)"});
  // The pack of grass has two rows: without the barrel flag it is kept with help 3854, and with
  // the flag it mends the roof. The juice jug has three rows, matching the earlier test's cases.
  // The symbol rows start from no count and from a count of 5, which gives counts of 1 and 6.
  CheckStoryRows(6, {
      {Step::Use, "to_use_gaff_ep6", "distillery", gaff, "gaff_ep6", {"object roof_burning"}},
      {Step::Use, "to_use_sacking_ep6", "distillery", {"gone sacking_ep6", "flag fire_not_burning_ep6=yes",
        "zone- distillery to_use_sacking_ep6", "zone+ distillery to_use_pack_of_dry_grass_ep6",
        "zone+ distillery to_vineyard", "zone- distillery to_vineyard_dummy", "hidden distillery roof_burning",
        "hidden distillery roof_fire", "roof_fire.FadeOut(3,0,1)", "zone- " + grove + " to_dry_glass_text",
        "zone+ " + grove + " to_use_sickle_ep6", "task- 3760",
        "board.GoToLevel(data/levels/ep_6/cut_scene_after_extinguish/cut_scene_after_extinguish.xml,4)",
        "board.BlockInput(5)", "board.StopLevelSound(sounds/ep_6/distillery/fire)", "use_sacking_ep6.Show()",
        "use_sacking_ep6.SetAlpha(0)", "use_sacking_ep6.FadeIn(3.5,0,1)"}, "sacking_ep6"},
      {Step::Use, "to_use_sickle_ep6", grove, {"gone sickle_ep6", "hidden " + grove + " dry_grass",
        "dry_grass.FadeOut(3,4,1)", "shown " + grove + " dry_grass_on_ground", "dry_grass_on_ground.FadeIn(3,4,1)",
        "zone- " + grove + " to_use_sickle_ep6", "zone+ " + grove + " to_use_rope_ep6",
        "board.PlayObjectOnce(use_sickle,1)"}, "sickle_ep6"},
      {Step::Use, "to_use_rope_ep6", grove, {"gone rope_ep6", "hidden " + grove + " dry_grass_on_ground",
        "dry_grass_on_ground.FadeOut(3,0,1)", "shown " + grove + " pack_of_dry_grass_ep6",
        "zone- " + grove + " to_use_rope_ep6", "ground " + grove + " pack_of_dry_grass_ep6"}, "rope_ep6"},
      {Step::Use, "to_use_pack_of_dry_grass_ep6", "distillery", {"kept pack_of_dry_grass_ep6",
        "board.ShowHelpLineById(3854,0)", "board.ReleaseItemInHand(1)"}, "pack_of_dry_grass_ep6"},
      {Step::Use, "to_use_pack_of_dry_grass_ep6", "distillery", {"flag roof_ep6_was_repaired=yes",
        "gone pack_of_dry_grass_ep6", "shown distillery roof", "zone- distillery to_use_pack_of_dry_grass_ep6",
        "zone+ " + inside + " use_wine_jug_ep6", "zone+ " + inside + " use_bellows_ep6",
        "zone+ " + inside + " use_lever_for_press_ep6", "zone+ " + inside + " use_juice_jug_ep6",
        "zone- " + inside + " distillery_text_ep6", "zone- " + inside + " press_text_ep6",
        "board.GoToLevel(data/levels/ep_6/cut_scene_after_repair_roof/cut_scene_after_repair_roof.xml,2.5)",
        "board.BlockInput(3.5)", "task- 3761", "hint use_pack_of_dry_grass_ep6",
        "world.PlayGameSound(sounds/ep_6/distillery/use_pack_of_dry_grass_ep6,0,100,0)"}, "pack_of_dry_grass_ep6",
       {"flag barrel_ep6_moved=yes"}},
      {Step::Use, "use_wine_jug_ep6", inside, {"gone wine_jug_ep6", "zone- " + inside + " use_wine_jug_ep6",
        "shown " + inside + " juice_jug_ep6", "flag juice_jug_ep6_on_right_place=yes"}, "wine_jug_ep6"},
      {Step::Use, "use_bellows_ep6", inside, {"gone bellows_ep6", "zone- " + inside + " use_bellows_ep6",
        "zone+ " + inside + " use_candle_ep6", "shown " + inside + " stove_light", "stove_light.FadeIn(3,3.5,1)",
        "shown " + inside + " hearth", "hearth.FadeIn(3,3.5,1)", "flag bellows_ep6_used=yes",
        "board.PlayObjectOnce(use_bellows,1)", "board.StartLoopSound(sounds/ep_6/distillery_inside/roof_fire,3)"},
       "bellows_ep6"},
      {Step::Use, "use_lever_for_press_ep6", inside, {"gone lever_for_press_ep6",
        "zone- " + inside + " use_lever_for_press_ep6", "shown " + inside + " press_with_lever",
        "zone+ " + inside + " use_press_with_lever"}, "lever_for_press_ep6"},
      {Step::Use, "use_juice_jug_ep6", inside, {"gone refrigerant_ep6",
        "board.GoToLevel(data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml,0)"}, "refrigerant_ep6",
       {"item refrigerant_part1_ep6"}},
      {Step::Use, "use_juice_jug_ep6", inside, {"kept juice_jug_ep6", "board.ReleaseItemInHand(1)",
        "board.ShowHelpLineById(4105,0)"}, "juice_jug_ep6"},
      {Step::Use, "use_juice_jug_ep6", inside, {"kept juice_jug_ep6", "board.ReleaseItemInHand(1)",
        "board.ShowHelpLineById(4106,0)"}, "juice_jug_ep6", {"flag pipes_ep6_on_right_place=yes"}},
      {Step::Use, "use_juice_jug_ep6", inside, {"shown " + inside + " vine_drops", "vine_drops.FadeIn(10000,2.5,1)",
        "board.StartLoopSound(sounds/ep_6/distillery_inside/vines_drop,2.5)", "flag need_vines_drop_sound_ep6=yes",
        "gone juice_jug_ep6", "zone- " + inside + " to_plan_increase_ep6", "zone- " + inside + " use_juice_jug_ep6",
        "zone+ vineyard to_waterfall", "hidden vineyard secret_road", "task- 3762", "board.BlockInput(10)",
        "board.GoToLevel(data/levels/ep_6/cut_scene_after_distillery/cut_scene_after_distillery.xml,5)",
        "board.PlayObjectOnce(use_juice_jug_ep6,1)",
        "board.PlaySoundDelayed(sounds/ep_4/palace_inside/to_use_jug_wine_ep4,1)", "use_juice_jug_wine_pouring.Show()",
        "use_juice_jug_wine_pouring.SetFrameLooped(0)", "use_juice_jug_wine_pouring.SetUpdateDelay(0.7)",
        "use_juice_jug_wine_pouring.SetHideOnAnimationEnd()"}, "juice_jug_ep6",
       {"flag pipes_ep6_on_right_place=yes", "flag bellows_ep6_used=yes"}},
      {Step::Use, "use_head_of_axe_ep6", barrel, {"gone head_of_axe_ep6", "shown " + barrel + " ax_ep6",
        "ax_ep6.FadeIn(10000,0,1)", "hidden " + barrel + " axe_lever", "zone- " + barrel + " use_head_of_axe_ep6"},
       "head_of_axe_ep6"},
      {Step::Use, "to_use_ax_ep6", "riverside", {"gone ax_ep6", "zone- riverside to_use_ax_ep6",
        "zone+ riverside to_use_spear_ep6", "hidden riverside tree", "tree.FadeOut(3,3.5,1)",
        "shown riverside tree_cut", "tree_cut.FadeIn(3,3.5,1)", "board.PlayObjectOnce(use_axe,1)"}, "ax_ep6"},
      {Step::Use, "to_use_spear_ep6", "riverside", {"gone spear_ep6", "zone- riverside to_use_spear_ep6",
        "zone- riverside log_text_ep6", "zone- waterfall to_talk_with_god_2", "hidden riverside tree_cut",
        "task- 3763", "flag need_disable_waterfall_ep_6=yes", "board.PlayObjectOnce(use_spear,1)",
        "tree_cut.SetAnimation(data/animations/ep_6/riverside/tree_cut.anm,0,1)"}, "spear_ep6"},
      {Step::Use, "use_candle_ep6", inside, {"gone candle_ep6", "zone- " + inside + " use_candle_ep6",
        "board.FlyImageToInventory(images/ep_6/distillery_inside/candle_burning_ep6,0,0,0,1,1)"}, "candle_ep6"},
      {Step::Use, "to_use_symbols_ep6", "hidding_place", {"gone candle_burning_ep6", "shown hidding_place symbol_fire",
        "symbol_fire.SetScale(6)", "symbol_fire.SetAlpha(0)", "symbol_fire.FadeIn(3.5,0,1)",
        "symbol_fire.ScaleTo(1,1,0.05,0)", "board.SpawnParticles(0,0,hiden_place_activete,0)",
        "flag symbols_ep6_on_right_places=1"}, "candle_burning_ep6"},
      {Step::Use, "to_use_symbols_ep6", "hidding_place", {"gone fish_ep6", "shown hidding_place symbol_fish",
        "flag symbols_ep6_on_right_places=6", "zone- hidding_place to_use_symbols_ep6",
        "board.GoToLevel(data/levels/ep_6/trianglesMinigame/triangles_minigame.xml,2.5)", "board.BlockInput(4)"},
       "fish_ep6", {"flag symbols_ep6_on_right_places=5"}},
  }, Describe6);
}

// Close-up items close their dialog only when the other items in that close-up are already found,
// so each row's conditions list the rest. An empty board means a pick-up on no board; the sacking
// instead opens the baskets' close-up.
TEST_F(Ep6Test, EveryItemTakenLeavesWhatItsRowSays) {
  // The close-up dialog call expected by most rows below.
  const std::string close = "world.CloseCloseUpDialogs(1)";
  CheckStoryRows(6, {
      {Step::PickUp, "sickle_ep6", "vineyard", {"zone- vineyard to_vineyard_sickle", "board.GoToNextLevel()"}},
      {Step::PickUp, "refrigerant_part1_ep6", "distillery_inside",
       {"zone- distillery_inside to_distillery_ho_refrigerant", "board.GoToNextLevel()"}},
      {Step::PickUp, "refrigerant_part3_ep6", "", {"zone- distillery to_barrel_increase", close}, "", {"found ax_ep6"}},
      {Step::PickUp, "ax_ep6", "", {"zone- distillery to_barrel_increase", close}, "",
       {"found refrigerant_part3_ep6"}},
      {Step::PickUp, "lever_for_press_ep6", "", {"zone- distillery to_baskets_increase", close}, "",
       {"found refrigerant_part2_ep6", "found feather_ep6"}},
      {Step::PickUp, "refrigerant_part2_ep6", "", {"zone- distillery to_baskets_increase", close}, "",
       {"found lever_for_press_ep6", "found feather_ep6"}},
      {Step::PickUp, "feather_ep6", "", {"zone- distillery to_baskets_increase", close}, "",
       {"found lever_for_press_ep6", "found refrigerant_part2_ep6"}},
      {Step::PickUp, "rope_ep6", "", {"zone- vineyard to_basket_increase", close}, "",
       {"found flower_ep6", "found head_of_axe_ep6"}},
      {Step::PickUp, "flower_ep6", "", {"zone- vineyard to_basket_increase", close}, "",
       {"found rope_ep6", "found head_of_axe_ep6"}},
      {Step::PickUp, "head_of_axe_ep6", "", {"zone- vineyard to_basket_increase", close}, "",
       {"found rope_ep6", "found flower_ep6"}},
      {Step::PickUp, "sacking_ep6", "", {"zone+ distillery to_baskets_increase"}},
      {Step::PickUp, "fish_ep6", "distillery_inside", {"zone- distillery_inside to_distillery_ho_fish",
        "board.GoToNextLevel()"}},
      {Step::PickUp, "candle_ep6", "vineyard", {"zone- vineyard to_vineyard_candle", "board.GoToNextLevel()"}},
      {Step::PickUp, "cockleshell_ep6", "hidding_place", {"task- 3764",
        "board.GoToLevel(data/levels/ep_6/end_cut_scene/end_cut_scene.xml,1)",
        "board.ShowFoundItemDialog(cockleshell_ep6,4606,0)"}},
  }, Describe6);
}

// The barrel has two rows, one from each position. The god rows require the god object, which the
// describe function below places.
TEST_F(Ep6Test, EveryZoneClickedLeavesWhatItsRowSays) {
  const std::string inside = "distillery_inside";
  // The directory of the waterfall's animations, used for the god's speech as well as the frog's
  // calls.
  const std::string frog = "data/animations/ep_6/waterfall/";
  CheckStoryRows(6, {
      {Step::Click, "use_press_with_lever", inside, {"board.ShowHelpLineById(4104,0)"}},
      {Step::Click, "use_press_with_lever", inside, {"board.PlayObjectOnce(vine_juice,0)",
        "board.ShowObject(vint_pressing,0,1)", "board.ShowObject(lever_pressing,0,1)",
        "board.HideObjects(press_with_lever,0,0)", "vine_juice.HideAtAnimationEnd(lever_pressing)",
        "vine_juice.HideAtAnimationEnd(vint_pressing)", "ground " + inside + " juice_jug_ep6",
        "zone- " + inside + " use_press_with_lever", "hint use_press_with_lever_ep6",
        "world.PlayGameSound(sounds/ep_6/distillery_inside/use_press_with_lever,0,100,0)"}, "",
       {"flag juice_jug_ep6_on_right_place=yes"}},
      {Step::Click, "barrel_ep6_zone", "distillery", {"board.MoveObject(barrel,265,490,1,1.5,0)",
        "flag barrel_ep6_moved=yes", "zone- distillery to_distillery_inside",
        "zone+ distillery to_distillery_inside_barrel"}},
      {Step::Click, "barrel_ep6_zone", "distillery", {"board.MoveObject(barrel,159,522,1,1.5,0)",
        "flag barrel_ep6_moved=", "zone+ distillery to_distillery_inside",
        "zone- distillery to_distillery_inside_barrel"}, "", {"flag barrel_ep6_moved=yes"}},
      {Step::Click, "to_talk_with_god", "waterfall", {"zone- waterfall to_talk_with_god",
        "zone+ waterfall to_talk_with_god_2", "shown waterfall god", "zone+ riverside to_use_ax_ep6", "task- 3765",
        "task+ 3763", "board.SetTaskListDelay(10)", "board.ShowHelpLineById(4553,0)", "board.ShowHelpLineById(4554,8)",
        "god.PlayAnimation(" + frog + "god_speak.anm,0,1,1)", "god.animation.SetLoopCount(3)",
        "hint click_on_water_god_ep6", "board.BlockInput(13)"}, "", {"object god"}},
      {Step::Click, "to_talk_with_god_2", "waterfall", {"god.PlayAnimation(" + frog + "god_speak.anm,0,1,1)",
        "god.animation.SetLoopCount(1)"}, "", {"object god"}},
      {Step::Click, "to_frog", "waterfall", {"frog.PlayAnimation(" + frog + "frog_click.anm,0,1,1)",
        "world.PlayGameSound(sounds/ep_6/waterfall/frog1,0,100,0)",
        "frog_zob.PlayAnimation(" + frog + "frog_zob_click.anm,0,1,1)",
        "frog_lips.PlayAnimation(" + frog + "frog_lips_click.anm,0,1,1)"}},
  }, [](FakeQuestWorld& world) {
    // Besides the episode's items, this describe function gives the waterfall board a standing god
    // and frog, which the talk and frog rows need before they act.
    Episode6(world);
    world.levels[EpisodeLevel(6, "waterfall")] = [](FakeBoard& board) {
      board.addObject("god").playing("data/animations/ep_6/waterfall/god_stay.anm");
      board.addObject("frog").playing("data/animations/ep_6/waterfall/frog_stay.anm");
    };
  });
}

// Complete rows combine pairs of objects in the vineyard's hidden-object scene. Enter rows cover
// roof, sound, sparrow, waterfall and door setups.
TEST_F(Ep6Test, EveryUseZoneAndEntryLeavesWhatItsRowSays) {
  const std::string ho = "vineyard/ho";
  CheckStoryRows(6, {
      {Step::Complete, "to_use_paper_part_ep6", ho, {"hidden " + ho + " paper_part1", "hidden " + ho + " paper_part2",
        "shown " + ho + " paper", "paper_part1.HideAfter(0)", "paper_part2.HideAfter(0)", "paper.FadeIn(10000,0,1)"}},
      {Step::Complete, "to_use_knife_on_apple_ep6", ho, {"hidden " + ho + " knife", "hidden " + ho + " apple",
        "shown " + ho + " apple_half", "shown " + ho + " apple_half2", "apple_half2.FadeIn(10000,0,1)"}},
      {Step::Complete, "to_use_spoon_on_mug_ep6", ho, {"hidden " + ho + " spoon", "hidden " + ho + " mug",
        "shown " + ho + " mug_completed", "mug_completed.FadeIn(10000,0,1)"}},
      {Step::Complete, "to_use_hammer_on_jug_ep6", ho, {"hidden " + ho + " hammer2", "hidden " + ho + " jug1",
        "shown " + ho + " jug1_completed", "jug1.HideAfter(0)"}},
      {Step::Enter, "distillery", "distillery",
       {"roof_burning.SetAnimation(data/animations/ep_6/distillery/roof_burning_falling.anm,0,1)",
        "roof_burning.animation.GoToLastFrame()",
        "roof_fire.SetAnimation(data/animations/ep_6/distillery/roof_fire_falling.anm,0,1)",
        "roof_fire.animation.GoToLastFrame()", "board.StartLoopSound(sounds/ep_6/distillery/fire,0)"}, "",
       {"flag burning_roof_ep6_on_ground=yes", "object roof_burning", "object roof_fire"}},
      {Step::Enter, "distillery_inside", "distillery_inside",
       {"board.StartLoopSound(sounds/ep_6/distillery_inside/roof_fire,0)",
        "board.StartLoopSound(sounds/ep_6/distillery_inside/roof_fire,0)",
        "board.StartLoopSound(sounds/ep_6/distillery_inside/vines_drop,0)"}, "",
       {"flag bellows_ep6_used=yes", "flag need_vines_drop_sound_ep6=yes"}},
      {Step::Enter, "data/levels/ep_6/vineyard_hidden/vineyard_hidden_candle.xml",
       "data/levels/ep_6/vineyard_hidden/vineyard_hidden_candle.xml", {"sparrow.SetFrameStartDelay(15)"}},
      {Step::Enter, "data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml",
       "data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml", {"sparrow.SetFrameStartDelay(15)"}},
      {Step::Enter, "waterfall", "waterfall", {"flag need_disable_waterfall_ep_6=",
        "hidden waterfall hiding_place_water", "hiding_place_water.FadeOut(3,4,1)",
        "hidden waterfall hiding_place_water_1", "hiding_place_water_1.FadeOut(3,4,1)", "hidden waterfall god",
        "god.FadeOut(3,4,1)",
        "zone+ waterfall to_hidding_place", "zone+ vineyard to_vineyard_candle",
        "zone+ distillery_inside to_distillery_ho_fish", "god.animation.SetLoopCount(1)",
        "board.ShowHelpLineById(4552,0)", "board.BlockInput(5)", "hint move_to_water_good_ep6"}, "",
       {"flag need_disable_waterfall_ep_6=yes"}},
      {Step::Enter, "hidding_place", "hidding_place", {"flag need_open_hidden_doors_ep6=",
        "board.PlaySoundDelayed(sounds/ep_3/altar/open_doors,3)", "board.BlockInput(6)",
        "flag need_open_doors_hidden_place_ep6=yes", "symbol_feather.FadeOut(3,2,0)",
        "door_left.SetUpdateDelay(3)"}, "", {"flag need_open_hidden_doors_ep6=yes", "object symbol_feather",
        "object door_left"}},
  }, [](FakeQuestWorld& world) {
    // The waterfall row fades the god out, so the god is placed standing on that board.
    Episode6(world);
    world.levels[EpisodeLevel(6, "waterfall")] = [](FakeBoard& board) {
      board.addObject("god").playing("data/animations/ep_6/waterfall/god_stay.anm");
    };
  });
}

// The cut scenes' boards set the tasks, and the two puzzles' boards set the flags that the
// scenario test above sets by hand.
TEST_F(Ep6Test, EveryBoardMadeLeavesWhatItsRowSays) {
  CheckStoryRows(6, {
      {Step::BoardMade, "start_cut_scene", "start_cut_scene", {"tasks 3760"}},
      {Step::BoardMade, "cut_scene_after_extinguish", "cut_scene_after_extinguish", {"tasks 3761"}},
      {Step::BoardMade, "cut_scene_after_repair_roof", "cut_scene_after_repair_roof", {"tasks 3762",
        "zone+ distillery_inside to_distillery_ho_refrigerant", "flag to_distillery_refrigerant_enabled_ep6=yes"}},
      {Step::BoardMade, "cut_scene_after_distillery", "cut_scene_after_distillery", {"tasks 3765 3764"}},
      {Step::BoardMade, "distillery_mini_game", "distillery_mini_game", {"flag pipes_ep6_on_right_place=yes",
        "shown distillery_inside pipes"}},
      {Step::BoardMade, "data/levels/ep_6/trianglesMinigame/triangles_minigame.xml",
       "data/levels/ep_6/trianglesMinigame/triangles_minigame.xml", {"flag need_open_hidden_doors_ep6=yes"}},
  }, Describe6);
}

}  // namespace ep6_story
