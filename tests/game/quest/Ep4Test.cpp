// Episode 4's story on the fake world with a real profile: the coast, the palm grove, the
// canyon, the forest fountain, the lion and Circe's palace, the circular wall, the scripts
// of the forest and the palace, and the episode from the coast to the sail.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/names/Ep4Names.h"
#include "tests/support/quest/EpisodeTest.h"
#include "tests/support/quest/Scenario.h"
#include "tests/support/quest/StoryRows.h"

// The episodes' names differ only by namespace: each file keeps its own, as the program's
// files share compile units.
namespace ep4_story {

using namespace Quest;
using namespace Ep4;
using namespace test;

// The talking animation of Circe's face; tests set the face playing it to show that a click while
// she talks logs nothing, and they expect it queued when she starts to speak.
const char* const kCirceTalk = "data/animations/ep_4/dialog_with_circ_on_enter/circ_face_talk.anm";
// The roar played when the drawn chance is 51 or more (see ChanceChoosesTheLionsRoar: 51 and 99
// give this one).
const char* const kRoar = "sounds/ep_4/circ_palace/lion";
// The roar played when the drawn chance is 50 or less (0 and 50 give this one), so 50 is the last
// value of this branch.
const char* const kOtherRoar = "sounds/ep_4/circ_palace/lion_1";

// Fixture for the episode's tests on the inherited fake world; tests that need a world of their
// own build a fresh FakeQuestWorld and describe its items by hand, since only the fixture's world
// goes through prepare.
class Ep4Test : public EpisodeTest {
 protected:
  // Runs prepare on the fixture's world so every TEST_F starts in episode ep_4 with all of its
  // items described.
  Ep4Test() { prepare(world); }

  // Static so that it can also be handed to CheckStoryRows as the setup for the worlds it builds,
  // as the row tests at the end of the file do.
  static void prepare(FakeQuestWorld& world) {
    world.episode = "ep_4";
    // Every single item of the episode is described once, so give and pickUp in the tests find it.
    for (const char* item :
         {"boiler", "oar_ep4", "sword_ep4", "ax_ep4", "saw_ep4", "boards_ep4", "rope_ep4", "ladder_ep4",
          "fontain_part_ep4", "bone_ep4", "jug_wine_ep4", "glass_wine_ep4", "sail_ep4",
          "puzzle_part_1_ep4", "puzzle_part_2_ep4", "puzzle_part_3_ep4"})
      world.describeItem(item);
    // The crabs are described with five crab names; the scenario takes crab_1 to crab_5 and then
    // uses "crabs" on the coast.
    world.describeItem("crabs", {"crab_1", "crab_2", "crab_3", "crab_4", "crab_5"});
  }
};

// --- The circular wall ----------------------------------------------------------------------

// Each use takes the part in hand; the first two show on the wall, the third asks for the
// doors' puzzle and is stored before that level loads; a fourth shows nothing.
TEST_F(Ep4Test, ThePuzzlePartsCountUpAndTheThirdOpensTheDoorsPuzzle) {
  // The three wall objects, indexed by part number minus one in the check below.
  const char* parts[] = {"puzzle_part_1", "puzzle_part_2", "puzzle_part_3"};
  // Each part starts hidden in the saved game, so the check inside the loop can see a part stay
  // disabled until its own use.
  for (const char* part : parts) startsHidden(kCircWall, part);
  FakeBoard& wall = world.showBoard(kCircWall);
  // The board's objects start invisible too, matching the saved game.
  for (const char* part : parts) wall.addObject(part).visible = false;
  // The level switch to the doors' puzzle, with no delay; it must be logged only on the third use.
  const std::string toDoors = "board.GoToLevel(" + kCirceDoors + ",0)";
  // Four uses: the fourth reuses puzzle_part_1_ep4, as only three parts exist, to show that an
  // extra part changes nothing on the wall.
  for (int use = 1; use <= 4; ++use) {
    SCOPED_TRACE(use);
    const std::string item = use <= 3 ? "puzzle_part_" + std::to_string(use) + "_ep4" : "puzzle_part_1_ep4";
    give(item);
    // The log is cleared before each use so the counts below cover that use alone.
    world.log.clear();
    world.useItem("to_use_puzzle_parts_ep4", item);
    EXPECT_FALSE(profile().HasInventoryItem(item));
    // The counter follows the use number even past three, reaching "4" on the fourth use.
    EXPECT_EQ(profile().GetFlag(kPuzzlePartCount), std::to_string(use));
    for (int part = 1; part <= 3; ++part)
      EXPECT_EQ(profile().IsObjectDisabled(kCircWall, parts[part - 1]), part > std::min(use, 3)) << part;
    EXPECT_EQ(logged(toDoors), use == 3 ? 1 : 0);
    // On the fourth use the expected line is puzzle_part_4.Show(), an object that does not exist,
    // so the count must be 0.
    EXPECT_EQ(logged("puzzle_part_" + std::to_string(use) + ".Show()"), use <= 3 ? 1 : 0);
  }
  // The board records the doors' puzzle as its switch target.
  EXPECT_EQ(wall.switchTarget, kCirceDoors);
}

// Starts one use before the last: the count is set to 2 and only the third part remains hidden, so
// the next use is the third.
TEST_F(Ep4Test, TheThirdPartIsShownAfterTheSwitchIsAskedFor) {
  startsHidden(kCircWall, "puzzle_part_3");
  profile().SetFlag(kPuzzlePartCount, "2");
  world.showBoard(kCircWall).addObject("puzzle_part_3").visible = false;
  give("puzzle_part_3_ep4");
  world.useItem("to_use_puzzle_parts_ep4", "puzzle_part_3_ep4");
  // The level switch must be logged before the third part is shown, which is the order the third
  // use keeps.
  EXPECT_LT(Position(world.log, "board.GoToLevel(" + kCirceDoors + ",0)"),
            Position(world.log, "puzzle_part_3.Show()"));
}

// --- The coast ------------------------------------------------------------------------------

// Any accepted blade opens the coconut; only the sword plays its own cut; the blade is
// dropped from the hand without flying back and stays in the inventory.
TEST_F(Ep4Test, EveryBladeOpensTheCoconutAndStaysWithThePlayer) {
  // One blade and the object whose cut it plays on the coast.
  struct Case {
    const char* item;
    const char* played;
  };
  // The sword plays its own cut; the ax plays the generic ax animation.
  for (const Case& c : {Case{"sword_ep4", "sword_open_coconut"}, Case{"ax_ep4", "use_axe"}}) {
    SCOPED_TRACE(c.item);
    // A fresh world per case so the blade, the hint and the log start clean; it skips prepare,
    // hence the item is described here.
    FakeQuestWorld fresh;
    fresh.episode = "ep_4";
    fresh.describeItem(c.item);
    // The sword's hint is set beforehand; the check below expects it gone after either blade.
    fresh.hints = {"use_sword_on_coconut_ep4"};
    fresh.pickUp(c.item, false);
    fresh.showBoard(kCoast);
    fresh.useItem("to_use_sword_ep4", c.item);
    EXPECT_TRUE(fresh.profile().HasInventoryItem(c.item));
    // The blade's own animation plays exactly once.
    EXPECT_EQ(Count(fresh.log, "board.PlayObjectOnce(" + std::string(c.played) + ",1)"), 1);
    // Across both animations exactly one plays, so no blade plays the other's cut as well.
    EXPECT_EQ(Count(fresh.log, "board.PlayObjectOnce(sword_open_coconut,1)") +
                  Count(fresh.log, "board.PlayObjectOnce(use_axe,1)"),
              1);
    // Releasing the hand with 0 is the last logged step, after the cut.
    EXPECT_EQ(fresh.log.back(), "board.ReleaseItemInHand(0)");
    EXPECT_TRUE(fresh.hints.empty());
    // Opening the coconut enables its take zone on the coast.
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kCoast, "to_take_coconut"));
  }
}

// Whichever of the crabs and the coconut comes second opens the palm grove's axe zone and
// the ship's repair, once.
TEST_F(Ep4Test, CrabsAndCoconutInEitherOrderOpenTheRepairOnce) {
  // Which zone is clicked first, which second, and the help line the first click alone shows.
  struct Case {
    const char* first;
    const char* second;
    int firstText;
  };
  for (const Case& c : {Case{"to_take_boiled_crabs", "to_take_coconut", 2504},
                        Case{"to_take_coconut", "to_take_boiled_crabs", 2509}}) {
    SCOPED_TRACE(c.first);
    FakeQuestWorld fresh;
    fresh.episode = "ep_4";
    // Task 3740 is present so the second click can be seen to replace it by 3741.
    fresh.profile().AddTask(3740);
    fresh.showBoard(kCoast);
    fresh.click(c.first);
    EXPECT_EQ(Count(fresh.log, "board.ShowHelpLineById(" + std::to_string(c.firstText) + ",0)"), 1);
    // After one of the two the repair zone is still closed and task 3740 still open.
    EXPECT_FALSE(Listed(fresh.profile().GetEnabledZones(), kCoast, "to_repair_ship"));
    EXPECT_TRUE(fresh.profile().HasTask(3740));
    fresh.click(c.second);
    EXPECT_EQ(Count(fresh.log, "board.ShowHelpLineById(2513,0)"), 1);
    EXPECT_EQ(Count(fresh.log, "board.EnableZone(to_repair_ship,0)"), 1);
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kPalmGrove, "to_use_ax_ep4"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kCoast, "to_repair_ship_dummy"));
    // Exactly 3741 remains: 3740 is removed and 3741 added once, whichever order.
    EXPECT_EQ(fresh.profile().GetTasks(), std::vector<int>{3741});
    // Both take zones end disabled, so neither can be clicked again.
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kCoast, "to_take_boiled_crabs"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kCoast, "to_take_coconut"));
  }
}

TEST_F(Ep4Test, TheSailEndsItsTaskAndSailsAwayAfterThreeAndAHalfSeconds) {
  // Task 3742 is added so its removal by the sail can be checked.
  profile().AddTask(3742);
  give("sail_ep4");
  world.showBoard(kCoast);
  world.useItem("to_use_sail_ep4", "sail_ep4");
  EXPECT_FALSE(profile().HasInventoryItem("sail_ep4"));
  EXPECT_FALSE(profile().HasTask(3742));
  // Input is blocked for 4.5 seconds, which outlasts the 3.5-second delay before the closing cut
  // scene loads.
  EXPECT_EQ(logged("board.BlockInput(4.5)"), 1);
  EXPECT_EQ(logged("board.GoToLevel(" + kEndCutScene + ",3.5)"), 1);
}

// The close-up of the coast closes with the last of its three blades, in any order.
TEST_F(Ep4Test, TheCoastCloseUpClosesWithItsLastBlade) {
  // Starts sorted so that std::next_permutation visits all six orders of the three blades.
  std::vector<std::string> order{"ax_ep4", "saw_ep4", "sword_ep4"};
  do {
    // The first two items name the order, since the third is what remains.
    SCOPED_TRACE(order[0] + " " + order[1]);
    FakeQuestWorld fresh;
    fresh.episode = "ep_4";
    // The fresh world skips prepare, so the three blades are described here.
    for (const std::string& item : order) fresh.describeItem(item);
    for (size_t i = 0; i < order.size(); ++i) {
      fresh.pickUp(order[i], false);
      // The close-up's zone on the coast is disabled only after the third pickup (index 2),
      // whatever the order.
      EXPECT_EQ(Listed(fresh.profile().GetDisabledZones(), kCoast, "to_coast_increase_dialog"), i == 2);
      // The close-up closes once, at the third pickup, and not before.
      EXPECT_EQ(Count(fresh.log, "world.CloseCloseUpDialogs(1)"), i == 2 ? 1 : 0);
    }
    // The saw's flag is set whichever position the saw took in the order.
    EXPECT_EQ(fresh.profile().GetFlag("saw_ep4_was_found"), "yes");
  } while (std::next_permutation(order.begin(), order.end()));
}

// --- The canyon and the forest ----------------------------------------------------------------

TEST_F(Ep4Test, TheRopeLeavesTheHandOnlyOnceTheLadderLiesOnTheGround) {
  give("rope_ep4");
  world.showBoard(kCanyon);
  world.useItem("to_use_rope_ep_4", "rope_ep4");
  EXPECT_FALSE(profile().HasInventoryItem("rope_ep4"));
  // The ladder lies on the canyon's ground in the saved game after the rope is used.
  EXPECT_TRUE(Listed(profile().GetOnGroundItems(), kCanyon, "ladder_ep4"));
  // The ladder is added to the ground before the rope is removed, and the rope's removal is the
  // last logged step.
  EXPECT_LT(Position(world.log, "board.AddOnGroundItem(ladder_ep4)"),
            Position(world.log, "board.OnInventoryItemRemoved(rope_ep4)"));
  EXPECT_EQ(world.log.back(), "board.OnInventoryItemRemoved(rope_ep4)");
}

TEST_F(Ep4Test, TheFountainsCloseUpClosesAfterASecondAndThePuzzleFollowsLater) {
  give("fontain_part_ep4");
  world.showBoard(kForest);
  // The fountain's close-up is opened first, since the repair zone belongs to it.
  world.openCloseUp(kFountainCloseUp);
  world.useItem("to_repair_fountain", "fontain_part_ep4");
  EXPECT_FALSE(profile().HasInventoryItem("fontain_part_ep4"));
  // The close-up closes once and the repair puzzle is requested with a 1.5-second delay.
  EXPECT_EQ(logged("world.CloseCloseUpDialogs(1)"), 1);
  EXPECT_EQ(logged("board.GoToLevel(" + kRepairFountain + ",1.5)"), 1);
  // The forest's zone to the close-up and the close-up's repair zone are both disabled, so neither
  // can be used again.
  EXPECT_TRUE(zoneDisabled(kForest, "to_fountain_increase"));
  EXPECT_TRUE(zoneDisabled(kFountainCloseUp, "to_repair_fountain"));
}

// --- The lion -------------------------------------------------------------------------------

TEST_F(Ep4Test, ChanceChoosesTheLionsRoar) {
  // The chance drawn by the world and the roar it should pick.
  struct Case {
    int random;
    const char* roar;
  };
  // The four draws cover both ends of each branch: 0 and 50 below the split, 51 and 99 above it.
  for (const Case& c : {Case{0, kOtherRoar}, Case{50, kOtherRoar}, Case{51, kRoar}, Case{99, kRoar}}) {
    SCOPED_TRACE(c.random);
    FakeQuestWorld fresh;
    fresh.episode = "ep_4";
    // The lion's head must exist on the board for its fade to be logged.
    fresh.showBoard(kCircPalace).addObject("lion_head");
    // One draw is queued; the click consumes it.
    fresh.randomInts = {c.random};
    // A click on the bone zone without the bone only roars.
    fresh.click("to_use_bone_ep4");
    // The roar is followed by the head fading out for 4.5 seconds and fading back in after it.
    EXPECT_EQ(fresh.log, (Log{"world.PlayGameSound(" + std::string(c.roar) + ",0,100,0)",
                              "lion_head.FadeOut(4.5,0,1)", "lion_head.SetFadeInAfterFadeOut(1,1.5)"}));
  }
}

// The head must be fully back before the lion roars again; the locked doors give their
// task once.
TEST_F(Ep4Test, TheLockedDoorsRoarOnlyWithTheHeadBackAndGiveTheirTaskOnce) {
  FakeObject& head = world.showBoard(kCircPalace).addObject("lion_head");
  // Two draws are queued so the test can see whether the second click takes one.
  world.randomInts = {10, 10};
  world.click("to_locked_doors");
  // An alpha below 255 means the head has not fully come back, so the next click must neither roar
  // nor draw.
  head.alpha = 120;
  world.click("to_locked_doors");
  EXPECT_EQ(logged("world.PlayGameSound(" + std::string(kOtherRoar) + ",0,100,0)"), 1);
  // One draw left shows that the second click did not draw.
  EXPECT_EQ(world.randomInts.size(), 1u) << "no chance drawn while the head is away";
  // The first click gave task 3744; the second, with the head away, gave nothing more.
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3744});
  // With the head fully back the third click roars again but does not give the task a second time.
  head.alpha = 255;
  world.click("to_locked_doors");
  EXPECT_EQ(logged("world.PlayGameSound(" + std::string(kOtherRoar) + ",0,100,0)"), 2);
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3744});
}

TEST_F(Ep4Test, TheBoneEndsTheDoorsTaskOnlyWhileItIsCurrent) {
  // Run once with task 3744 current and once without it.
  for (bool current : {true, false}) {
    SCOPED_TRACE(current);
    FakeQuestWorld fresh;
    fresh.episode = "ep_4";
    fresh.describeItem("bone_ep4");
    // Task 3743 is there in both runs and must be untouched by the bone.
    fresh.profile().AddTask(3743);
    if (current) fresh.profile().AddTask(3744);
    fresh.pickUp("bone_ep4", false);
    fresh.showBoard(kCircPalace).addObject("lion_walk_away");
    fresh.useItem("to_use_bone_ep4", "bone_ep4");
    // Either way only 3743 remains: the bone ends 3744 when present and adds nothing when absent.
    EXPECT_EQ(fresh.profile().GetTasks(), std::vector<int>{3743});
    // WasTaskAdded stays false in the second run, so the bone never adds 3744 itself.
    EXPECT_EQ(fresh.profile().WasTaskAdded(3744), current);
    // The dialog before the doors opens and the locked doors close in both runs.
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kCircPalace, "to_dialog_before_circ_doors"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kCircPalace, "to_locked_doors"));
    // The lion walks away with a 2.5-second fade after 0.5 seconds while input is blocked for 4.5
    // seconds.
    EXPECT_EQ(Count(fresh.log, "lion_walk_away.FadeIn(2.5,0.5,1)"), 1);
    EXPECT_EQ(Count(fresh.log, "board.BlockInput(4.5)"), 1);
  }
}

// --- Circe ----------------------------------------------------------------------------------

TEST_F(Ep4Test, CirceTalksOnceAndGetsHerOwnAnimationBackLooped) {
  FakeObject& face = world.showBoard(kPalaceInside).addObject("circ_face_talk");
  // The face is already playing the talking animation.
  face.playing(kCirceTalk);
  // The fake palace zone does nothing while she is talking.
  world.click("to_circ_palace_fake");
  EXPECT_TRUE(world.log.empty()) << "she is already talking";
  // Back on her idle animation, a click makes her talk.
  face.playing("data/animations/ep_4/palace_inside/circ_face.anm");
  world.click("to_use_glass_wine_ep4");
  // The talking clip is set to be removed when done and not looped, then queued unlooped, then the
  // idle clip that was playing is queued back with a looped flag of 1.
  EXPECT_EQ(world.log, (Log{"circ_face_talk.animation.SetRemoveWhenFinished(1)",
                            "circ_face_talk.animation.SetLooped(0)",
                            "circ_face_talk.QueueAnimation(" + std::string(kCirceTalk) + ",0)",
                            "circ_face_talk.QueueAnimation(data/animations/ep_4/palace_inside/circ_face.anm,1)"}));
}

TEST_F(Ep4Test, TheGlassOfWineOpensTheTableAndMakesCirceSpeak) {
  give("glass_wine_ep4");
  world.showBoard(kPalaceInside).addObject("circ_face_talk");
  world.useItem("to_use_glass_wine_ep4", "glass_wine_ep4");
  // The glass opens the table zone in the palace.
  EXPECT_TRUE(zoneEnabled(kPalaceInside, "to_circ_table"));
  EXPECT_EQ(logged("circ_face_talk.QueueAnimation(" + std::string(kCirceTalk) + ",0)"), 1);
  EXPECT_EQ(logged("board.ShowHelpLineById(3503,0)"), 1);
}

// --- Scripts of the forest and the palace ------------------------------------------------------

TEST_F(Ep4Test, TheMonkeyThrowsTheBoneOnceTheScreenHasFadedIn) {
  // The flag that asks the forest script to throw the bone.
  profile().SetFlag(kMonkeyMustThrowBone, "yes");
  FakeBoard& forest = world.showBoard(kForest);
  // The objects the throw animates; without bone_for_hits the script stops earlier (see the next
  // test).
  for (const char* object : {"monkey_1_drink_water", "fontan_water_start", "monkey_1_drop_bone", "bone_for_hits"})
    forest.addObject(object);
  // While the fader is busy the script does nothing, so the log stays empty.
  world.faderIdle = false;
  world.updateLevelScript();
  EXPECT_TRUE(world.log.empty());
  world.faderIdle = true;
  // Two updates with the fader idle; the creek loop starts once with a 1.5-second delay.
  world.updateLevelScript();
  world.updateLevelScript();
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kCreekLoop) + ",1.5)"), 1);
  EXPECT_EQ(logged("bone_for_hits.PlayAnimation(data/animations/ep_4/forest/bone_droping.anm,0,1,0)"), 1);
  // The hit bone's drop animation is set to hide itself when it ends, the last step of the throw.
  EXPECT_EQ(world.log.back(), "bone_for_hits.SetHideOnAnimationEnd()");
  // The throw clears its own flag and turns on the fountain's sound for later entries.
  EXPECT_EQ(profile().GetFlag(kMonkeyMustThrowBone), "no");
  EXPECT_EQ(profile().GetFlag(kFountainSound), "yes");
  // The pickable bone lies on the forest's ground while the hit bone is disabled in the saved
  // game.
  EXPECT_TRUE(Listed(profile().GetOnGroundItems(), kForest, "bone_ep4"));
  EXPECT_TRUE(profile().IsObjectDisabled(kForest, "bone_for_hits"));
  // The hit bone is not hidden at once, so its fall can still be seen.
  EXPECT_EQ(logged("bone_for_hits.HideAfter(0)"), 0) << "the hit bone stays for its fall";
}

TEST_F(Ep4Test, TheBoneThrowWithoutTheHitBoneStopsThere) {
  // Only the dropping monkey exists on the board; bone_for_hits is missing.
  profile().SetFlag(kMonkeyMustThrowBone, "yes");
  world.showBoard(kForest).addObject("monkey_1_drop_bone");
  world.updateLevelScript();
  // The script ends with the monkey's fade-out, yet the throw's flag is still cleared.
  EXPECT_EQ(world.log.back(), "monkey_1_drop_bone.FadeOut(2.5,2.2,1)");
  EXPECT_EQ(profile().GetFlag(kMonkeyMustThrowBone), "no");
}

TEST_F(Ep4Test, TheFountainsCreekIsHeardOnEveryEntryOnceItRuns) {
  world.showBoard(kForest);
  // The first entry comes before the fountain's sound flag is set, so it starts no creek.
  world.enterLevel();
  profile().SetFlag(kFountainSound, "yes");
  world.enterLevel();
  world.enterLevel();
  // Two entries after the flag, two creek loops started without delay.
  EXPECT_EQ(logged("board.StartLoopSound(" + std::string(kCreekLoop) + ",0)"), 2);
}

TEST_F(Ep4Test, TheMonkeyStealsTheBoneAtTheFirstVisitOnly) {
  FakeBoard& palace = world.showBoard(kCircPalace);
  palace.addObject("lion_head");
  // The stealing monkey starts invisible on the palace board.
  palace.addObject("monkey_steals_the_bone").visible = false;
  // The hit bone, the monkey and the monkeys' zone in the forest start hidden or disabled so the
  // steal can be seen to restore them.
  startsHidden(kForest, "monkey_1_hit_bone");
  startsHidden(kForest, "bone_for_hits");
  profile().DisableZone(kForest, "to_monkeys", true);
  // Two updates, then the board is shown again and updated once more, yet each effect below is
  // logged once.
  world.updateLevelScript();
  world.updateLevelScript();
  world.showBoard(kCircPalace);
  world.updateLevelScript();
  EXPECT_EQ(logged("world.PlayGameSound(sounds/ep_4/circ_palace/monkey_steals_bone,0,100,0)"), 1);
  EXPECT_EQ(logged("monkey_steals_the_bone.Show()"), 1);
  // The head fades out after 2 seconds and the roar is delayed 2.5 seconds, timed to the steal.
  EXPECT_EQ(logged("lion_head.FadeOut(4.5,2,1)"), 1);
  EXPECT_EQ(logged("board.PlaySoundDelayed(sounds/ep_4/circ_palace/lion,2.5)"), 1);
  // The steal brings back the forest's hit bone, its monkey and the monkeys' zone.
  EXPECT_FALSE(profile().IsObjectDisabled(kForest, "monkey_1_hit_bone"));
  EXPECT_FALSE(profile().IsObjectDisabled(kForest, "bone_for_hits"));
  EXPECT_TRUE(zoneEnabled(kForest, "to_monkeys"));
}

TEST_F(Ep4Test, TheWayToTheWallBlinksOnceAndItsFlagIsRemoved) {
  profile().SetFlag(kBlinkToCircWall, "yes");
  FakeBoard& palace = world.showBoard(kPalaceInside);
  palace.addZone("to_circ_wall");
  palace.addObject("circe_doors");
  // Two updates: the highlight and the blink appear once, because the first update removes the
  // flag.
  world.updateLevelScript();
  world.updateLevelScript();
  // The zone highlights for 6.5 seconds and the doors blink for 7.
  EXPECT_EQ(world.log, (Log{"to_circ_wall.StartHighlight(6.5)", "circe_doors.StartBlink(7)"}));
  EXPECT_EQ(profile().GetFlag(kBlinkToCircWall), "");
}

// --- Pick-ups and hidden-object scenes ---------------------------------------------------------

TEST_F(Ep4Test, TheTablesLastPartMovesTheSceneOn) {
  // The circular table's level, built from its short name.
  world.showBoard(Level("circ_table"));
  // Taking the last part there moves to the next level and closes the palace's zone for that part.
  world.pickUp("puzzle_part_3_ep4");
  EXPECT_EQ(logged("board.GoToNextLevel()"), 1);
  EXPECT_TRUE(zoneDisabled(kPalaceInside, "to_circ_table_puzzle_part"));
}

TEST_F(Ep4Test, TheVaseOnTheMugIsCompletedUnderItsOldName) {
  // The palace's hidden-object scene.
  const std::string scene = Level("palace_hidden");
  startsHidden(scene, "mug_completed");
  world.showBoard(scene);
  // The zone keeps its ep3 name in this episode; completing it hides the vase and the mug and
  // shows the completed mug.
  world.completeUseZone("to_use_vase2_on_mug_ep3");
  EXPECT_TRUE(profile().IsObjectDisabled(scene, "vase2"));
  EXPECT_TRUE(profile().IsObjectDisabled(scene, "mug"));
  EXPECT_FALSE(profile().IsObjectDisabled(scene, "mug_completed"));
}

// --- The episode -----------------------------------------------------------------------------

class Ep4ScenarioTest : public Ep4Test {
 protected:
  // Adds the boards and zones the scenario walks through to the episode's fixture.
  Ep4ScenarioTest() {
    // The fixed ropes are described as part of the rope, so taking them on the coast gives
    // rope_ep4 for the canyon.
    world.describeItem("rope_ep4", {"ropes_fixed"});
    // For each board the scenario touches: its zones, the items each zone accepts, and the objects
    // the board needs.
    scene(kCoast, {{"to_use_boiler", {"boiler"}, true},
                   {"to_use_crabs", {"crabs"}, false},
                   {"to_take_boiled_crabs", {}, false},
                   {"to_use_oar_ep4", {"oar_ep4"}, true},
                   {"to_use_sword_ep4", {"sword_ep4", "ax_ep4"}, false},
                   {"to_take_coconut", {}, false},
                   {"to_repair_ship", {"boards_ep4"}, false},
                   {"to_use_sail_ep4", {"sail_ep4"}, false}});
    scene(kPalmGrove, {{"to_use_ax_ep4", {"ax_ep4"}, false}, {"to_use_saw_ep4", {"saw_ep4"}, false}});
    scene(kCanyon, {{"to_start_landslide", {}, true},
                    {"to_use_sword_bamboo", {"sword_ep4"}, false},
                    {"to_use_rope_ep_4", {"rope_ep4"}, false},
                    {"to_use_ladder_ep4", {"ladder_ep4"}, false}});
    // The forest needs the dropping monkey and the hit bone for the bone throw that the scenario
    // triggers with Updates.
    scene(kForest, {{"to_fountain_increase", {}, true}, {"to_repair_fountain", {"fontain_part_ep4"}, true}},
          {"monkey_1_drop_bone", "bone_for_hits"});
    // The palace outside needs the lion's head for the roar and the steal.
    scene(kCircPalace, {{"to_locked_doors", {}, true},
                        {"to_use_bone_ep4", {"bone_ep4"}, true},
                        {"to_dialog_before_circ_doors", {}, false}},
          {"lion_head"});
    scene(kPalaceInside, {{"to_use_jug_wine_ep4", {"jug_wine_ep4"}, true},
                          {"to_use_glass_wine_ep4", {"glass_wine_ep4"}, true},
                          {"to_circ_table", {}, false},
                          {"to_move_table_ep4", {}, false},
                          {"to_circle_table_minigame", {}, false}});
    scene(kCircWall,
          {{"to_use_puzzle_parts_ep4", {"puzzle_part_1_ep4", "puzzle_part_2_ep4", "puzzle_part_3_ep4"}, true}});
  }
};

// From the coast to the sail and the closing cut scene; each puzzle board's own changes to
// the saved game are made by hand where the board would make them.
TEST_F(Ep4ScenarioTest, FromTheCoastToTheSailAndTheClosingCutScene) {
  // The episode starts on its opening cut scene.
  world.showBoard(Level("start_cut_scene"));
  world.boardMade();
  // RunScenario returns an empty string when every step succeeds, or a message naming the failing
  // step, as the last test of this group shows.
  ASSERT_EQ(RunScenario(world, {Enter(kCoast), Take("boiler"), Use("boiler", "to_use_boiler"), Take("oar_ep4"),
                                Use("oar_ep4", "to_use_oar_ep4"), Take("sword_ep4"), Take("ax_ep4"),
                                Take("saw_ep4"), Use("sword_ep4", "to_use_sword_ep4"), ClickOn("to_take_coconut"),
                                Take("crab_1"), Take("crab_2"), Take("crab_3"), Take("crab_4"), Take("crab_5"),
                                Use("crabs", "to_use_crabs"), ClickOn("to_take_boiled_crabs"), Enter(kPalmGrove),
                                Use("ax_ep4", "to_use_ax_ep4"), Use("saw_ep4", "to_use_saw_ep4"),
                                Take("boards_ep4"), Enter(kCoast), Use("boards_ep4", "to_repair_ship"),
                                Pass(kRepairShip)}),
            "");
  // The first stretch ends on the ship's repair puzzle, with task 3741 open.
  EXPECT_EQ(world.board()->level, kRepairShip);
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3741});
  // The ship repaired: the fixed ropes lie on the coast.
  profile().RemoveTask(3741);
  profile().AddTask(3742);
  profile().AddOnGroundItem(kCoast, "ropes_fixed");
  // The second stretch: Updates(2) at the palace runs its script once the board is shown, and the
  // locked doors give task 3744.
  ASSERT_EQ(RunScenario(world, {Enter(kCoast), Take("ropes_fixed"), Enter(kCanyon), ClickOn("to_start_landslide"),
                                Use("sword_ep4", "to_use_sword_bamboo"), Use("rope_ep4", "to_use_rope_ep_4"),
                                Take("ladder_ep4"), Use("ladder_ep4", "to_use_ladder_ep4"), Enter(kCircPalace),
                                Updates(2), ClickOn("to_locked_doors"), Enter(kForest), Take("fontain_part_ep4"),
                                Use("fontain_part_ep4", "to_repair_fountain")}),
            "");
  // The ladder opens the way to the forest, and the fountain's part leads to its repair puzzle.
  EXPECT_TRUE(zoneEnabled(kCanyon, "to_forest"));
  EXPECT_EQ(world.board()->level, kRepairFountain);
  // The fountain's board sets the monkey to throw the bone.
  profile().SetFlag(kMonkeyMustThrowBone, "yes");
  // The third stretch: Updates(2) in the forest throws the bone so it lies on the ground to be
  // taken.
  ASSERT_EQ(RunScenario(world, {Pass(kRepairFountain), Enter(kForest), Updates(2), Take("bone_ep4"), Enter(kCircPalace),
                                Use("bone_ep4", "to_use_bone_ep4"), ClickOn("to_dialog_before_circ_doors"),
                                Enter(kPalaceInside), Take("jug_wine_ep4"), Use("jug_wine_ep4", "to_use_jug_wine_ep4"),
                                Take("glass_wine_ep4"), Use("glass_wine_ep4", "to_use_glass_wine_ep4"),
                                ClickOn("to_circ_table")}),
            "");
  // Task 3744 was given at the locked doors and ended by the bone.
  EXPECT_TRUE(profile().WasTaskAdded(3744));
  EXPECT_FALSE(profile().HasTask(3744));
  // The animals found: the board opens the table and lays out the sail and the first part.
  profile().EnableZone(kPalaceInside, "to_move_table_ep4", 0, true);
  profile().AddOnGroundItem(kPalaceInside, "sail_ep4");
  profile().AddOnGroundItem(kPalaceInside, "puzzle_part_1_ep4");
  // The last stretch collects the three parts, fills the wall, passes the doors' puzzle and sets
  // the sail.
  ASSERT_EQ(RunScenario(world, {Enter(kPalaceInside), Take("sail_ep4"), Take("puzzle_part_1_ep4"),
                                ClickOn("to_move_table_ep4"), ClickOn("to_circle_table_minigame"),
                                Pass(Level("circ_table_minigame")), Take("puzzle_part_2_ep4"),
                                Take("puzzle_part_3_ep4"), Enter(kCircWall),
                                Use("puzzle_part_1_ep4", "to_use_puzzle_parts_ep4"),
                                Use("puzzle_part_2_ep4", "to_use_puzzle_parts_ep4"),
                                Use("puzzle_part_3_ep4", "to_use_puzzle_parts_ep4"), Pass(kCirceDoors),
                                Enter(kCoast), Use("sail_ep4", "to_use_sail_ep4")}),
            "");
  // The episode ends on the closing cut scene with no tasks left and an empty inventory.
  EXPECT_EQ(world.board()->level, kEndCutScene);
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{});
  EXPECT_TRUE(profile().GetInventory().empty());
}

TEST_F(Ep4ScenarioTest, TheSailCannotBeSetBeforeCircesDoorsAreOpen) {
  // The sail is in hand, but the coast's sail zone has not been opened by the doors' puzzle.
  give("sail_ep4");
  // The message names the failing step: step 1 is entering the coast, step 2 the use.
  EXPECT_EQ(RunScenario(world, {Enter(kCoast), Use("sail_ep4", "to_use_sail_ep4")}),
            "step 2, use sail_ep4 on to_use_sail_ep4: the zone is disabled");
}

// --- Every row of the story's tables --------------------------------------------------------

const std::string kRepairShipPuzzle = "data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml";
// Level files the rows expect as targets of GoToLevel or as passed puzzles.
const std::string kFountainPuzzle = "data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame.xml";
const std::string kDoorsPuzzle = "data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml";
const std::string kEnd = "data/levels/ep_4/end_cut_scene/end_cut_scene.xml";
// The queued talking line of Circe, expected by several rows.
const std::string kCirceQueued = "circ_face_talk.QueueAnimation(" + std::string(kCirceTalk) + ",0)";

TEST_F(Ep4Test, EveryItemUsedOnAZoneLeavesWhatItsRowSays) {
  // Each row gives the kind of step, the zone or level acted on, the board, the expected effects,
  // the item in hand, and the setup that comes before, such as an item, flag, task, found item,
  // object or random draw; the fixture's prepare is passed as the setup of each world.
  CheckStoryRows(4, {
      {Step::Use, "to_use_boiler", "coast", {"gone boiler", "zone- coast to_use_boiler", "zone+ coast to_use_crabs",
        "shown coast boiler_on_right_place", "boiler_on_right_place.FadeIn(3,0,1)"}, "boiler"},
      {Step::Use, "to_use_crabs", "coast", {"gone crabs", "zone- coast to_use_crabs", "shown coast boiled_crabs",
        "zone+ coast to_take_boiled_crabs"}, "crabs", {"item crab_1"}},
      {Step::Use, "to_use_oar_ep4", "coast", {"gone oar_ep4", "zone- coast to_use_oar_ep4", "zone+ coast to_use_sword_ep4",
        "hidden coast coconut", "shown coast coconut_on_ground", "coconut.HideAfter(0)",
        "coconut_on_ground.FadeIn(3,1.7,1)", "board.PlayObjectOnce(use_oar,1)", "coconut_in_hit_by_oar.Show()"}, "oar_ep4"},
      {Step::Use, "to_use_sword_ep4", "coast", {"kept sword_ep4", "zone- coast to_use_sword_ep4",
        "hidden coast coconut_on_ground", "shown coast coconut_after_knife", "zone+ coast to_take_coconut",
        "hint use_sword_on_coconut_ep4", "coconut_on_ground.FadeOut(3,2.5,1)", "coconut_after_knife.FadeIn(3,2.5,1)",
        "board.PlayObjectOnce(sword_open_coconut,1)", "board.ReleaseItemInHand(0)"}, "sword_ep4"},
      {Step::Use, "to_use_sword_ep4", "coast", {"kept ax_ep4", "board.PlayObjectOnce(use_axe,1)",
        "board.ReleaseItemInHand(0)"}, "ax_ep4"},
      {Step::Use, "to_use_ax_ep4", "palm_glove", {"gone ax_ep4", "zone- palm_glove to_use_ax_ep4",
        "shown palm_glove logs", "zone+ palm_glove to_use_saw_ep4", "hidden palm_glove palms",
        "hidden palm_glove frontpalm_1_list_1", "hidden palm_glove frontpalm_2_list_3", "hint use_ax_ep4",
        "logs.FadeIn(3,7,1)", "palms.FadeOut(3,7,1)", "frontpalm_1_list_1.FadeOut(3,10.5,1)",
        "frontpalm_1_list_2.FadeOut(3,10.5,1)", "frontpalm_2_list_1.FadeOut(3,10.5,1)",
        "frontpalm_2_list_2.FadeOut(3,10.5,1)", "frontpalm_2_list_3.FadeOut(3,10.5,1)",
        "board.PlayObjectOnce(use_axe,1)"}, "ax_ep4"},
      {Step::Use, "to_use_saw_ep4", "palm_glove", {"gone saw_ep4", "zone- palm_glove to_use_saw_ep4",
        "hidden palm_glove logs", "shown palm_glove boards_ep4", "ground palm_glove boards_ep4",
        "logs.FadeOut(3,5.5,1)", "boards_ep4.FadeIn(3,5.5,1)", "board.PlayObjectOnce(use_saw,1)"}, "saw_ep4"},
      {Step::Use, "to_repair_ship", "coast", {"gone boards_ep4", "zone- coast to_repair_ship",
        "zone+ coast to_repaired_ship", "board.GoToLevel(" + kRepairShipPuzzle + ",0)"}, "boards_ep4"},
      {Step::Use, "to_use_sword_bamboo", "canyon", {"gone sword_ep4", "zone- canyon to_use_sword_bamboo",
        "zone+ canyon to_use_rope_ep_4", "shown canyon bamboo_on_ground", "hidden canyon bamboo_2_shadow",
        "hidden canyon bamboo_2", "hidden canyon bamboo_1_shadow", "hidden canyon bamboo_1",
        "hidden canyon yang_bamboo_shadow", "hidden canyon yang_bamboo", "hint use_sword_on_bamboo_ep4",
        "bamboo_on_ground.FadeIn(3,3.5,1)", "bamboo_2_shadow.FadeOut(3,3.5,1)", "bamboo_2.FadeOut(3,3.5,1)",
        "bamboo_1.FadeOut(3,3.5,1)", "yang_bamboo.FadeOut(3,3.5,1)", "board.PlayObjectOnce(use_sword_bamboo,1)"},
       "sword_ep4"},
      {Step::Use, "to_use_rope_ep_4", "canyon", {"zone- canyon to_use_rope_ep_4", "shown canyon ladder_ep4",
        "hidden canyon bamboo_on_ground", "ground canyon ladder_ep4", "gone rope_ep4", "ladder_ep4.FadeIn(3,0,1)",
        "bamboo_on_ground.FadeOut(3,0,1)", "board.AddOnGroundItem(ladder_ep4)", "board.OnInventoryItemRemoved(rope_ep4)"},
       "rope_ep4"},
      {Step::Use, "to_use_ladder_ep4", "canyon", {"gone ladder_ep4", "zone- canyon to_use_ladder_ep4",
        "shown canyon ladder", "zone+ canyon to_forest"}, "ladder_ep4"},
      {Step::Use, "to_repair_fountain", "forest", {"gone fontain_part_ep4", "zone- forest to_fountain_increase",
        "zone- forest/increase_dialog to_repair_fountain", "shown forest fragment_fountain",
        "shown forest/increase_dialog fragment", "board.GoToLevel(" + kFountainPuzzle + ",1.5)",
        "world.CloseCloseUpDialogs(1)"}, "fontain_part_ep4"},
      {Step::Use, "to_use_bone_ep4", "circ_palace", {"gone bone_ep4", "zone- circ_palace to_use_bone_ep4",
        "zone- circ_palace to_locked_doors", "zone+ circ_palace to_dialog_before_circ_doors",
        "hidden circ_palace lion_roar", "hidden circ_palace lion_head", "task- 3744", "lion_roar.FadeOut(3,0,1)",
        "lion_head.FadeOut(3,0,1)", "board.BlockInput(4.5)", "lion_walk_away.Show()",
        "lion_walk_away.FadeIn(2.5,0.5,1)", "lion_walk_away.SetFadeOutAfterFadeIn(1,1.5)"}, "bone_ep4"},
      {Step::Use, "to_use_jug_wine_ep4", "palace_inside", {"gone jug_wine_ep4",
        "zone- palace_inside to_use_jug_wine_ep4", "ground palace_inside glass_wine_ep4",
        "board.PlayObjectOnce(use_jug_wine_ep4,1)", "use_jug_wine_pouring.Show()",
        "use_jug_wine_pouring.SetUpdateDelay(1)", "use_jug_wine_pouring.SetFrameLooped(0)",
        "use_jug_wine_pouring.SetHideOnAnimationEnd()"}, "jug_wine_ep4"},
      {Step::Use, "to_use_glass_wine_ep4", "palace_inside", {"gone glass_wine_ep4",
        "zone- palace_inside to_use_glass_wine_ep4", "zone+ palace_inside to_circ_table", kCirceQueued,
        "board.ShowHelpLineById(3503,0)"}, "glass_wine_ep4"},
      {Step::Use, "to_use_puzzle_parts_ep4", "circ_wall", {"gone puzzle_part_1_ep4", "flag puzzle_part_ep4_count=1",
        "shown circ_wall puzzle_part_1", "puzzle_part_1.FadeIn(10000,0,1)"}, "puzzle_part_1_ep4"},
      {Step::Use, "to_use_puzzle_parts_ep4", "circ_wall", {"flag puzzle_part_ep4_count=2",
        "shown circ_wall puzzle_part_2"}, "puzzle_part_2_ep4", {"flag puzzle_part_ep4_count=1"}},
      {Step::Use, "to_use_puzzle_parts_ep4", "circ_wall", {"flag puzzle_part_ep4_count=3",
        "board.GoToLevel(" + kDoorsPuzzle + ",0)", "shown circ_wall puzzle_part_3", "puzzle_part_3.FadeIn(10000,0,1)"},
       "puzzle_part_3_ep4", {"flag puzzle_part_ep4_count=2"}},
      {Step::Use, "to_use_sail_ep4", "coast", {"gone sail_ep4", "shown coast sail_2", "task- 3742",
        "board.BlockInput(4.5)", "board.GoToLevel(" + kEnd + ",3.5)"}, "sail_ep4"},
  }, prepare);
}

TEST_F(Ep4Test, EveryItemTakenLeavesWhatItsRowSays) {
  // Pick-up rows: each blade, taken after the other two are found, closes the coast's close-up.
  CheckStoryRows(4, {
      {Step::PickUp, "puzzle_part_3_ep4", "circ_wall", {"board.GoToNextLevel()",
        "zone- palace_inside to_circ_table_puzzle_part"}},
      {Step::PickUp, "ax_ep4", "", {"world.CloseCloseUpDialogs(1)", "zone- coast to_coast_increase_dialog"}, "",
       {"found saw_ep4", "found sword_ep4"}},
      {Step::PickUp, "sword_ep4", "", {"world.CloseCloseUpDialogs(1)", "zone- coast to_coast_increase_dialog"}, "",
       {"found saw_ep4", "found ax_ep4"}},
      {Step::PickUp, "saw_ep4", "", {"flag saw_ep4_was_found=yes", "zone- coast to_coast_increase_dialog",
        "world.CloseCloseUpDialogs(1)"}, "", {"found ax_ep4", "found sword_ep4"}},
  }, prepare);
}

TEST_F(Ep4Test, EveryZoneClickedLeavesWhatItsRowSays) {
  // The effects shared by the second of the two meals, whichever zone it comes from.
  const std::vector<std::string> bothEaten = {"zone+ palm_glove to_use_ax_ep4", "zone- coast to_repair_ship_dummy",
                                              "zone+ coast to_repair_ship", "task- 3740", "task+ 3741"};
  // Takes its first list by value, so the shared lists above stay unchanged when another row
  // appends to a copy.
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The landslide's first effects, before the seven falling rocks.
  std::vector<std::string> landslide = {"zone- canyon to_start_landslide", "shown canyon landslide_stones",
                                        "zone+ canyon to_landslide_stones", "landslide_stones.FadeIn(3,6,1)",
                                        "board.StartCameraAnimation(data/animations/ep_4/canyon/camera.anm)",
                                        "world.PlayGameSound(sounds/ep_4/canyon/rockfall,0,100,0)",
                                        "hint move_to_start_landslide_ep4"};
  // Each of the seven rocks is shown at once with no delay.
  for (const char* rock : {"falling_rock", "falling_rock2", "falling_rock3", "falling_rock4", "falling_rock5",
                           "falling_rock6", "falling_rock7"})
    landslide.push_back("board.ShowObject(" + std::string(rock) + ",0,0)");
  // After the rocks, input is blocked for 7 seconds and the ladder and bamboo zones open.
  landslide.insert(landslide.end(), {"board.BlockInput(7)", "zone+ canyon to_use_ladder_ep4",
                                     "zone+ canyon to_use_sword_bamboo"});
  // The roar for a draw of 50, which picks the other roar as in ChanceChoosesTheLionsRoar.
  const std::vector<std::string> roar = {"world.PlayGameSound(" + std::string(kOtherRoar) + ",0,100,0)",
                                         "lion_head.FadeOut(4.5,0,1)", "lion_head.SetFadeInAfterFadeOut(1,1.5)"};
  // A meal row whose setup holds the other flag and task 3740 gives the shared effects; without
  // them it shows only its first help line and adds no 3741.
  CheckStoryRows(4, {
      {Step::Click, "to_take_boiled_crabs", "coast", with({"flag crabs_was_eated_ep4=yes",
        "zone- coast to_take_boiled_crabs", "hidden coast boiled_crabs", "boiled_crabs.FadeOut(3,0,1)",
        "board.ShowHelpLineById(2513,0)", "hint take_boiled_crabs_ep4"}, bothEaten), "",
       {"flag coconut_was_drink=yes", "task 3740"}},
      {Step::Click, "to_take_boiled_crabs", "coast", {"board.ShowHelpLineById(2504,0)", "no-task 3741"}},
      {Step::Click, "to_take_coconut", "coast", with({"flag coconut_was_drink=yes", "zone- coast to_take_coconut",
        "hidden coast coconut_after_knife", "board.ShowHelpLineById(2513,0)", "hint take_coconut_ep4"}, bothEaten),
       "", {"flag crabs_was_eated_ep4=yes", "task 3740"}},
      {Step::Click, "to_take_coconut", "coast", {"board.ShowHelpLineById(2509,0)", "no-task 3741"}},
      {Step::Click, "to_start_landslide", "canyon", landslide},
      {Step::Click, "to_locked_doors", "circ_palace", with({"task+ 3744"}, roar), "",
       {"object lion_head", "random 50"}},
      {Step::Click, "to_use_bone_ep4", "circ_palace", {"world.PlayGameSound(" + std::string(kRoar) + ",0,100,0)",
        "lion_head.FadeOut(4.5,0,1)"}, "", {"object lion_head", "random 51"}},
      {Step::Click, "to_dialog_before_circ_doors", "circ_palace", {"zone- circ_palace to_dialog_before_circ_doors",
        "zone+ circ_palace to_palace_inside", "hint move_to_circ_dialog_ep4"}},
      {Step::Click, "to_use_glass_wine_ep4", "palace_inside", {kCirceQueued}},
      {Step::Click, "to_move_table_ep4", "palace_inside", {"zone- palace_inside to_move_table_ep4",
        "zone+ palace_inside to_circle_table_minigame", "flag palace_inside_table_pos=365 490",
        "board.MoveObject(table,365,490,1,1,0)", "hint move_table_ep4"}},
      {Step::Click, "to_circ_palace_fake", "circ_palace", {kCirceQueued}},
      {Step::Click, "to_circ_table", "palace_inside", {"zone- palace_inside to_circ_table"}},
  }, prepare);
}

TEST_F(Ep4Test, EveryUseZoneEntryScriptAndPuzzleLeavesWhatItsRowSays) {
  // Rows for a completed use zone, an entry, passed puzzles and level script updates; each update
  // row gives the flags and objects its script needs in its setup.
  CheckStoryRows(4, {
      {Step::Complete, "to_use_vase2_on_mug_ep3", "palace_inside/ho", {"hidden palace_inside/ho vase2",
        "hidden palace_inside/ho mug", "shown palace_inside/ho mug_completed", "vase2.HideAfter(0)", "mug.HideAfter(0)",
        "mug_completed.FadeIn(10000,0,1)"}},
      {Step::Enter, "forest", "forest", {"board.StartLoopSound(sounds/ep_4/forest/creek,0)"}, "",
       {"flag need_work_fountain_sound_ep4=yes"}},
      {Step::Passed, "data/levels/ep_4/circ_table_minigame/circ_table_minigame.xml", "palace_inside",
       {"zone+ palace_inside to_circ_table_puzzle_part", "zone- palace_inside to_circle_table_minigame",
        "ground palace_inside puzzle_part_2_ep4", "board.MoveObject(door_puzzle,148,480,1,0.5,0)",
        "world.PlayGameSound(sounds/ep_3/before_fontain/open_hiding_place,0,100,0)",
        "hint start_table_minigame_ep4"}},
      {Step::Passed, kDoorsPuzzle, "", {"zone+ coast to_use_sail_ep4"}},
      {Step::Update, "circ_palace", "circ_palace", {"world.PlayGameSound(sounds/ep_4/circ_palace/monkey_steals_bone,0,100,0)",
        "flag monkey_stole_bone=yes", "board.BlockInput(4)", "bone.Show()", "monkey_steals_the_bone.Show()",
        "board.PlaySoundDelayed(" + std::string(kRoar) + ",2.5)", "lion_head.FadeOut(4.5,2,1)",
        "lion_head.SetFadeInAfterFadeOut(1,1.5)", "shown forest monkey_1_hit_bone", "shown forest bone_for_hits",
        "zone+ forest to_monkeys", "hint move_to_circ_palace_ep4"}},
      {Step::Update, "palace_inside", "palace_inside", {"flag need_blink_to_circ_wall_zone_ep4=",
        "to_circ_wall.StartHighlight(6.5)", "circe_doors.StartBlink(7)"}, "",
       {"flag need_blink_to_circ_wall_zone_ep4=yes", "zone to_circ_wall"}},
      {Step::Update, "forest", "forest", {"board.BlockInput(4)", "board.StartLoopSound(sounds/ep_4/forest/creek,1.5)",
        "flag monkey_must_throw_bone=no", "flag need_work_fountain_sound_ep4=yes", "shown forest bone_ep4",
        "bone_ep4.FadeIn(3,3,1)", "ground forest bone_ep4", "hidden forest monkey_1_hit_bone",
        "hidden forest bone_for_hits", "monkey_1_drink_water.Show()", "monkey_1_drink_water.SetAlpha(0)",
        "monkey_1_drink_water.FadeIn(5.5,3,1)", "shown forest water", "water.FadeIn(3,2.5,1)",
        "shown forest fontan_water_loop", "fontan_water_loop.FadeIn(10000,0.3,1)", "fontan_water_start.Show()",
        "fontan_water_start.SetAlpha(255)", "fontan_water_start.SetFrameLooped(0)",
        "fontan_water_start.SetHideOnAnimationEnd()", "monkey_1_drop_bone.Show()",
        "monkey_1_drop_bone.SetFrameLooped(0)", "monkey_1_drop_bone.FadeOut(2.5,2.2,1)",
        "bone_for_hits.PlayAnimation(data/animations/ep_4/forest/bone_droping.anm,0,1,0)",
        "bone_for_hits.SetHideOnAnimationEnd()"}, "", {"flag monkey_must_throw_bone=yes"}},
      {Step::Passed, "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml", "", {"task- 3756"}},
  }, prepare);
}

}  // namespace ep4_story
