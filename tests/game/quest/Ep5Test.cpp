// Episode 5's story on the fake world with a real profile: the temple with the chimera, the
// fire bowl and Cerberus, the temple doors, the boat's sail and shroud, the path to the
// altar, the altar's letters and the ram, and the episode from the temple to Tiresias.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/names/Ep5Names.h"
#include "tests/support/quest/EpisodeTest.h"
#include "tests/support/quest/Scenario.h"
#include "tests/support/quest/StoryRows.h"

// The episodes' names differ only by namespace: each file keeps its own, as the program's
// files share compile units.
namespace ep5_story {

using namespace Quest;
using namespace Ep5;
using namespace test;

// Path of the snarling animation. The Cerberus test expects a click to start it only when his
// current animation is not already this one, and it treats an upper-case, backslashed spelling of
// the same path as a match.
const char* const kAngry = "data/animations/ep_5/aids_temple/cerberus_angry.anm";
// The idle animation. Cerberus starts on it, and each snarl queues it as his next animation.
const char* const kStays = "data/animations/ep_5/aids_temple/cerberus_stay.anm";

// Fixture for the episode's single-step tests. Each test gets a member world that the constructor
// has already prepared. Tests that need a clean world per case build their own and prepare it the
// same way.
class Ep5Test : public EpisodeTest {
 protected:
  // Preparing the member world here means a test that uses only world never has to call prepare
  // itself.
  Ep5Test() { prepare(world); }

  // Static, so per-case FakeQuestWorld instances can be prepared like the member world, and
  // CheckStoryRows can receive it as the callback that readies each row's world.
  static void prepare(FakeQuestWorld& w) {
    // The episode key the fake world reports for every board in these tests.
    w.episode = "ep_5";
    // Every item that any test here picks up, uses or expects to receive is described up front.
    for (const char* item : {"chisel", "ruby", "pitcher_ep5", "pitcher_with_water_ep5", "aid_door_detail1",
                             "aid_door_detail2", "aid_door_detail3", "scissors", "needle", "thread", "shroud", "coin",
                             "circe_potion", "ram"})
      w.describeItem(item);
  }
};

// --- The temple ----------------------------------------------------------------------------

// Without the close-up the chisel and the pitcher still change the saved game, and the
// rest of their rows (animations, and what follows them) is skipped.
TEST_F(Ep5Test, TheChiselAndThePitcherWithoutTheCloseUpOnlyChangeTheSavedGame) {
  // One row per item: the close-up zone it is used on, the item, and the name expected inside
  // closeup.PlayBlockingAnimation(...). The item name and the animation name coincide in both
  // cases.
  struct Case {
    const char* zone;
    const char* item;
    const char* animation;
  };
  // The chisel goes on the chimera's close-up and the full pitcher on the fire bowl's close-up.
  // Both are run with the close-up closed and then open.
  for (const Case& c : {Case{"to_use_chisel", "chisel", "chisel"},
                        Case{"to_use_pitcher_with_water_ep5", "pitcher_with_water_ep5", "pitcher_with_water_ep5"}}) {
    for (bool open : {false, true}) {
      // Labels each failure with the zone and whether the close-up was open, since both loops
      // share the same assertions.
      SCOPED_TRACE(std::string(c.zone) + (open ? " open" : " closed"));
      // A new world per run, so that the log, the inventory and the saved zones of one run cannot
      // satisfy the next run's checks.
      FakeQuestWorld fresh;
      prepare(fresh);
      fresh.pickUp(c.item, false);
      fresh.showBoard(kTemple);
      const bool chisel = std::string(c.item) == "chisel";
      // Picks the close-up level that the saved-game checks below look up. The chisel belongs to
      // the chimera and the pitcher to the fire bowl.
      const std::string closeUp = chisel ? kHimeraCloseUp : kFireBowlCloseUp;
      // Only an open close-up gets the object that its row animates: broken_aye for the chisel,
      // water_from_bottle for the pitcher.
      if (open) {
        FakeCloseUp& shown = fresh.openCloseUp(closeUp);
        shown.addObject(chisel ? "broken_aye" : "water_from_bottle");
      }
      fresh.useItem(c.zone, c.item);
      // In both modes the item leaves the inventory and its zone is disabled on the close-up's
      // level in the saved game.
      EXPECT_FALSE(fresh.profile().HasInventoryItem(c.item));
      EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), closeUp, c.zone));
      // The chisel's row opens the ruby's zones on the close-up and the temple, and disables
      // broken_aye in the saved game even while the close-up is closed.
      if (chisel) {
        EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kHimeraCloseUp, "to_use_ruby"));
        EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kTemple, "to_aids_temple_hidden_ruby"));
        EXPECT_TRUE(fresh.profile().IsObjectDisabled(kHimeraCloseUp, "broken_aye"));
      } else {
        // The pitcher's row leaves the third door detail on the fire bowl close-up's ground and
        // disables the hot detail on the temple.
        EXPECT_TRUE(Listed(fresh.profile().GetOnGroundItems(), kFireBowlCloseUp, "aid_door_detail3"));
        EXPECT_TRUE(fresh.profile().IsObjectDisabled(kTemple, "detail_hot"));
      }
      // The blocking animation is logged exactly once when the close-up is open, and never when it
      // is closed.
      EXPECT_EQ(Count(fresh.log, "closeup.PlayBlockingAnimation(" + std::string(c.animation) + ")"), open ? 1 : 0);
      // Each row's last call after its animation. Finding it once when open, and zero times when
      // closed, shows that everything after the animation is skipped as a block without the
      // close-up.
      const std::string last = chisel ? "broken_aye.SetHideOnAnimationEnd()" : "water_from_bottle.SetUpdateDelay(1)";
      EXPECT_EQ(Count(fresh.log, last), open ? 1 : 0);
      // Neither mode hides broken_aye with an immediate HideAfter(0). The row relies on
      // SetHideOnAnimationEnd instead.
      EXPECT_EQ(Count(fresh.log, "broken_aye.HideAfter(0)"), 0) << "its own animation hides it";
    }
  }
}

TEST_F(Ep5Test, TheRubySwapsTheTemplesZonesAndClosesTheCloseUpAfterASecondAndAHalf) {
  // Both tasks are set up first. Afterwards only 3751 remains, so the ruby removes 3752 and leaves
  // 3751 alone.
  profile().AddTask(3751);
  profile().AddTask(3752);
  give("ruby");
  FakeBoard& temple = world.showBoard(kTemple);
  // cerberus_off starts hidden, so the row's show of it, delayed by 2.5 seconds, is what gets
  // logged.
  temple.addObject("cerberus_off").visible = false;
  world.openCloseUp(kHimeraCloseUp);
  world.useItem("to_use_ruby", "ruby");
  // The ruby swaps the temple's zones: the Cerberus and chimera zones go off, the doors and chest
  // zones come on, and the ruby's own close-up zone is disabled.
  EXPECT_TRUE(zoneDisabled(kTemple, "to_cerberus"));
  EXPECT_TRUE(zoneDisabled(kTemple, "to_himera"));
  EXPECT_TRUE(zoneEnabled(kTemple, "to_aids_temple_doors"));
  EXPECT_TRUE(zoneEnabled(kTemple, "to_chest_ep5"));
  EXPECT_TRUE(zoneDisabled(kHimeraCloseUp, "to_use_ruby"));
  EXPECT_TRUE(profile().IsObjectDisabled(kTemple, "cerberus"));
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3751});
  // Three checks pin the row's timing: the chimera is shown at once, cerberus_off appears after
  // 2.5 seconds, and input is blocked for 8.5 seconds.
  EXPECT_EQ(logged("board.ShowObject(himera_on,0,0)"), 1);
  EXPECT_EQ(logged("cerberus_off.SetShowDelay(2.5)"), 1);
  EXPECT_EQ(logged("board.BlockInput(8.5)"), 1);
  // Closing the close-ups after 1.5 seconds must be the last logged call, after all the board
  // changes above have been issued.
  EXPECT_EQ(world.log.back(), "world.CloseCloseUpDialogs(1.5)");
}

// Cerberus snarls only when he is not snarling already; the help says whether the chimera
// was seen; his task comes once.
TEST_F(Ep5Test, CerberusSnarlsOnceAtATimeAndGivesHisTaskOnce) {
  // Cerberus is placed on the temple board and starts on his idle animation, so the first click
  // counts as not snarling.
  FakeObject& cerberus = world.showBoard(kTemple).addObject("cerberus");
  cerberus.playing(kStays);
  world.click("to_cerberus");
  EXPECT_EQ(logged("cerberus.PlayAnimation(" + std::string(kAngry) + ",0,1,0)"), 1);
  EXPECT_EQ(logged("cerberus.SetNextAnimation(" + std::string(kStays) + ",1)"), 1);
  EXPECT_EQ(logged("board.ShowHelpLineById(2048,0)"), 1);
  // Marks him as already snarling, using a different case and backslashes. The count of snarls
  // must stay at 1 after the next click.
  cerberus.playing("DATA\\animations\\ep_5\\aids_temple\\CERBERUS_ANGRY.anm");
  // With kHimeraShown set to "yes", the help line changes to 2043.
  profile().SetFlag(kHimeraShown, "yes");
  world.click("to_cerberus");
  EXPECT_EQ(logged("cerberus.PlayAnimation(" + std::string(kAngry) + ",0,1,0)"), 1);
  EXPECT_EQ(logged("board.ShowHelpLineById(2043,0)"), 1);
  // After his task is removed by hand, a third click must not add it again, so the task list stays
  // empty.
  profile().RemoveTask(3751);
  world.click("to_cerberus");
  EXPECT_TRUE(profile().GetTasks().empty()) << "a task once done is not given again";
}

TEST_F(Ep5Test, TheTemplesFirstEntryGivesTheRamAndThePotionOnlyWhenNotHeld) {
  // Runs once with the potion already held and once without. In both cases the inventory ends with
  // exactly two items.
  for (bool held : {false, true}) {
    SCOPED_TRACE(held);
    FakeQuestWorld fresh;
    prepare(fresh);
    // When the potion is held beforehand, entering must add only the ram. Otherwise the inventory
    // would hold two potions and three items.
    if (held) fresh.pickUp("circe_potion", false);
    fresh.showBoard(kTemple);
    // A second entry shows the gifts, task 3750 and the kItemsGiven flag are applied once and not
    // again.
    fresh.enterLevel();
    fresh.enterLevel();
    EXPECT_TRUE(fresh.profile().HasInventoryItem("ram"));
    EXPECT_EQ(fresh.profile().GetInventory().size(), 2u) << "one ram, one potion";
    EXPECT_EQ(fresh.profile().GetTasks(), std::vector<int>{3750});
    EXPECT_EQ(fresh.profile().GetFlag(kItemsGiven), "yes");
  }
}

// The ram and the potion are taken on the temple's board: lying on its ground, they leave it.
TEST_F(Ep5Test, TheTemplesGiftsAreTakenOffItsGround) {
  // The temple's level path, written out in full as the profile stores ground items.
  const std::string temple = "data/levels/ep_5/aids_temple/aids_temple.xml";
  profile().AddOnGroundItem(temple, "ram");
  profile().AddOnGroundItem(temple, "circe_potion");
  // The boat's ram is the control case. Only ground items on the entered temple board are taken,
  // and this one must remain.
  profile().AddOnGroundItem("data/levels/ep_5/boat/boat.xml", "ram");
  world.showBoard(temple);
  world.enterLevel();
  // Entering moves both temple ground items into the inventory and off the temple's ground list.
  EXPECT_FALSE(Listed(profile().GetOnGroundItems(), temple, "ram"));
  EXPECT_FALSE(Listed(profile().GetOnGroundItems(), temple, "circe_potion"));
  EXPECT_TRUE(Listed(profile().GetOnGroundItems(), "data/levels/ep_5/boat/boat.xml", "ram"));
  EXPECT_TRUE(profile().HasInventoryItem("ram"));
  EXPECT_TRUE(profile().HasInventoryItem("circe_potion"));
}

// --- The temple doors -----------------------------------------------------------------------

// Three details in any order, any accepted item counting: the third asks for the doors'
// puzzle, later ones only take the item.
TEST_F(Ep5Test, TheThirdDoorDetailInAnyOrderOpensTheDoorsPuzzle) {
  // The coin stands in for the second detail, to show that any item the zone takes adds to the
  // count.
  std::vector<std::string> order{"aid_door_detail1", "aid_door_detail3", "coin"};
  // next_permutation only walks forward from the current order, so the list is sorted first. That
  // way the loop visits all six orders, not just those after the starting one.
  std::sort(order.begin(), order.end());
  // The doors' puzzle is reached after 1.5 seconds. This exact call is expected once, on the third
  // item only.
  const std::string toPuzzle = "board.GoToLevel(" + kTempleDoorsPuzzle + ",1.5)";
  do {
    SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2]);
    FakeQuestWorld fresh;
    prepare(fresh);
    // The two details start hidden on the doors. The checks below that they are no longer disabled
    // then prove that using them shows them again.
    for (const char* detail : {"aid_door_detail1", "aid_door_detail3"})
      fresh.profile().HideLevelObject(kTempleDoors, detail, false, false, 0, false, 0);
    fresh.showBoard(kTempleDoors);
    for (size_t i = 0; i < order.size(); ++i) {
      fresh.pickUp(order[i], false);
      fresh.useItem("to_use_door_details", order[i]);
      // The saved count follows the number of items used so far: "1", then "2", then "3".
      EXPECT_EQ(fresh.profile().GetFlag(kDetailsCount), std::to_string(i + 1));
      EXPECT_EQ(Count(fresh.log, toPuzzle), i == 2 ? 1 : 0);
    }
    // All three items are consumed, and the path's dummy zone is enabled with a 5-second delay
    // exactly once.
    EXPECT_TRUE(fresh.profile().GetInventory().empty());
    EXPECT_FALSE(fresh.profile().IsObjectDisabled(kTempleDoors, "aid_door_detail1"));
    EXPECT_FALSE(fresh.profile().IsObjectDisabled(kTempleDoors, "aid_door_detail3"));
    EXPECT_EQ(Count(fresh.log, "board.EnableZone(to_path_to_altar_dummy,5)"), 1);
    // The zone is disabled in the saved game, yet useItem still hands the needle to it. This
    // checks that a fourth item past the count of three is simply taken.
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kTempleDoors, "to_use_door_details"));
    fresh.pickUp("needle", false);
    // The log is cleared so the exact comparison below covers only the fourth item's calls.
    fresh.log.clear();
    fresh.useItem("to_use_door_details", "needle");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("needle"));
    // The count stays at "3", and the only logged call is the needle's removal from the inventory.
    EXPECT_EQ(fresh.profile().GetFlag(kDetailsCount), "3");
    EXPECT_EQ(fresh.log, Log{"board.OnInventoryItemRemoved(needle)"});
  } while (std::next_permutation(order.begin(), order.end()));
}

// --- The boat --------------------------------------------------------------------------------

TEST_F(Ep5Test, TheSecondOfTheScissorsCutsTakesThemAndTheThreadFliesEitherWay) {
  // Both cut orders are run. The first cut always keeps the scissors, and the second always takes
  // them.
  for (bool sailFirst : {true, false}) {
    SCOPED_TRACE(sailFirst);
    FakeQuestWorld fresh;
    prepare(fresh);
    // Both cut hints are preset. They must be erased whichever cut comes first.
    fresh.hints = {"use_scissors_on_sail_ep5", "use_scissors_on_ropel_ep5"};
    fresh.pickUp("scissors", false);
    // The thread starts hidden on the boat. The rope cut shows it and flies it to the inventory
    // once in either order.
    fresh.showBoard(kBoat).addObject("thread").visible = false;
    const std::vector<std::string> cuts = sailFirst ? std::vector<std::string>{"to_use_scissors", "to_use_scissors_on_rope"}
                                                    : std::vector<std::string>{"to_use_scissors_on_rope", "to_use_scissors"};
    fresh.useItem(cuts[0], "scissors");
    EXPECT_TRUE(fresh.profile().HasInventoryItem("scissors"));
    fresh.useItem(cuts[1], "scissors");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("scissors"));
    EXPECT_EQ(Count(fresh.log, "board.FlyToInventory(thread,0,1,1)"), 1);
    EXPECT_TRUE(fresh.hints.empty());
    // Cutting the sail opens the needle's zone. This holds whether the sail was cut first or
    // second.
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kBoat, "to_use_needle"));
  }
}

TEST_F(Ep5Test, TheNeedleAndTheThreadInEitherOrderMakeTheShroud) {
  // Either item can go first. The first one is taken and shown on the boat, and the second
  // completes the shroud.
  for (const char* first : {"needle", "thread"}) {
    SCOPED_TRACE(first);
    const std::string second = std::string(first) == "needle" ? "thread" : "needle";
    FakeQuestWorld fresh;
    prepare(fresh);
    fresh.pickUp(first, false);
    fresh.pickUp(second, false);
    fresh.showBoard(kBoat);
    fresh.useItem("to_use_needle", first);
    EXPECT_FALSE(fresh.profile().HasInventoryItem(first));
    // After one item there is no shroud yet. The object for that item, needle or threads_on_boat,
    // must still be enabled.
    EXPECT_FALSE(Listed(fresh.profile().GetOnGroundItems(), kBoat, "shroud"));
    EXPECT_FALSE(fresh.profile().IsObjectDisabled(kBoat, first == std::string("needle") ? "needle" : "threads_on_boat"));
    fresh.useItem("to_use_needle", second);
    // The second item leaves the shroud on the boat's ground, closes the zone and hides both the
    // needle and the threads. The shroud itself goes to the ground, not the inventory, so the
    // inventory ends empty.
    EXPECT_TRUE(Listed(fresh.profile().GetOnGroundItems(), kBoat, "shroud"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kBoat, "to_use_needle"));
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kBoat, "needle"));
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kBoat, "threads_on_boat"));
    EXPECT_TRUE(fresh.profile().GetInventory().empty());
  }
}

// --- The path and the altar ------------------------------------------------------------------

TEST_F(Ep5Test, ThePotionLeavesAWebAlreadyInViewAlone) {
  // The web starts hidden in one run and visible in the other.
  for (bool visible : {false, true}) {
    SCOPED_TRACE(visible);
    FakeQuestWorld fresh;
    prepare(fresh);
    fresh.pickUp("circe_potion", false);
    FakeObject& web = fresh.showBoard(kPathToAltar).addObject("web");
    web.visible = visible;
    fresh.useItem("to_use_circe_potion", "circe_potion");
    // Whether or not the web is visible, the potion sends the board to the untangle puzzle after 3
    // seconds, shows the appearing web and blocks input for 5 seconds.
    EXPECT_EQ(Count(fresh.log, "board.GoToLevel(" + kUntangle + ",3)"), 1);
    EXPECT_EQ(Count(fresh.log, "board.ShowObject(web_appearing,1,1)"), 1);
    EXPECT_EQ(Count(fresh.log, "board.BlockInput(5)"), 1);
    // Only a hidden web is shown and faded in. A web already in view is not touched.
    EXPECT_EQ(Count(fresh.log, "web.FadeIn(0.5,0,1)"), visible ? 0 : 1);
    EXPECT_EQ(Count(fresh.log, "web.Show()"), visible ? 0 : 1);
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kPathToAltar, "to_aids_altar"));
  }
}

TEST_F(Ep5Test, TheGhostsKeepTheirFlagGiveTheirTaskOnceAndReplayTheWebOnlyWhileItIsAway) {
  world.hints = {"click_to_aids_portal_dummy_ep5"};
  FakeObject& web = world.showBoard(kPathToAltar).addObject("web");
  web.visible = false;
  // A hidden web left at frame 40 of its animation.
  web.playing("data/animations/ep_5/path_to_altar/web.anm").frame = 40;
  // The first click restarts the web's animation from frame 0, because the web is hidden.
  world.click("to_aids_altar_dummy");
  EXPECT_EQ(web.animation->frame, 0);
  // With the web now visible, the second click must not show it again, so web.Show() stays at one
  // call across both clicks.
  web.visible = true;
  world.click("to_aids_altar_dummy");
  EXPECT_EQ(logged("web.Show()"), 1);
  // The camera animation, the potion's zone, the ghosts' flag and task 3754 each come from the
  // first click only, even though the zone is clicked twice.
  EXPECT_EQ(logged("board.StartCameraAnimation(data/animations/ep_5/path_to_altar/camera.anm)"), 1);
  EXPECT_EQ(logged("board.EnableZone(to_use_circe_potion,0)"), 1);
  EXPECT_EQ(profile().GetFlag(kGhostsZoneEnabled), "yes");
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3754});
  EXPECT_TRUE(world.hints.empty());
}

TEST_F(Ep5Test, TheAltarsEntryEndsThePathsTaskAndGivesItsOwnOnce) {
  // Task 3754 is the path's task. The altar's first entry removes it and adds 3755.
  profile().AddTask(3754);
  world.showBoard(kAltar);
  world.enterLevel();
  // 3755 is removed by hand before the second entry. An empty list afterwards, together with
  // WasTaskAdded, shows that 3755 was added once and not re-added.
  profile().RemoveTask(3755);
  world.enterLevel();
  EXPECT_TRUE(profile().GetTasks().empty());
  EXPECT_TRUE(profile().WasTaskAdded(3755));
  EXPECT_TRUE(profile().IsHintErased("move_to_aids_altar_ep5"));
}

TEST_F(Ep5Test, TheRamEndsTwoTasksAndGivesTiresiasRoomsOnce) {
  profile().AddTask(3750);
  profile().AddTask(3755);
  give("ram");
  // The ram is placed hidden on the board, so the row's show and then 1.5-second fade of it are
  // logged.
  world.showBoard(kAltarAfterPuzzle).addObject("ram").visible = false;
  world.useItem("to_use_ram_on_altar", "ram");
  // The ram ends tasks 3750 and 3755 and adds 3756, then the Tiresias dialog opens after 6.5
  // seconds.
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3756});
  EXPECT_EQ(logged("ram.FadeOut(1.5,2.5,0)"), 1);
  EXPECT_EQ(logged("board.GoToLevel(" + kDialogWithTiresias + ",6.5)"), 1);
  // A second ram after 3756 is removed by hand leaves the list empty, so Tiresias's task is given
  // once.
  profile().RemoveTask(3756);
  give("ram");
  world.useItem("to_use_ram_on_altar", "ram");
  EXPECT_TRUE(profile().GetTasks().empty());
}

TEST_F(Ep5Test, TheAltarLightsOnceAfterItsPuzzle) {
  // The flag that asks for the light. The first update sets it to "no", so the second update does
  // nothing.
  profile().SetFlag(kEnableTiresias, "yes");
  FakeBoard& altar = world.showBoard(kAltarAfterPuzzle);
  // Two objects share the name signs_glow. Each is shown, giving two Show calls, while the camera
  // shake and the sound are logged once.
  altar.addObject("signs_glow").visible = false;
  altar.addObject("signs_glow").visible = false;
  world.updateLevelScript();
  world.updateLevelScript();
  EXPECT_EQ(logged("signs_glow.Show()"), 2);
  EXPECT_EQ(logged("board.StartCameraAnimation(data/animations/ep_5/aids_altar/altar_shake.anm)"), 1);
  EXPECT_EQ(logged("world.PlayGameSound(sounds/ep_5/aids_altar_after_minigame,0,100,0)"), 1);
  EXPECT_EQ(profile().GetFlag(kEnableTiresias), "no");
  // The lit signs are shown in the saved game, not disabled.
  EXPECT_FALSE(profile().IsObjectDisabled(kAltarAfterPuzzle, "signs_glow_on_altar"));
}

// --- The letters -------------------------------------------------------------------------------

// The count goes on from what the saved game holds; a hand-edited count that is no number
// reads as none, and one with a tail reads by its leading digits.
TEST_F(Ep5Test, TheLetterCountReadsTheSavedGameLeniently) {
  // stored is the count before the click and counted is the count expected after it.
  struct Case {
    const char* stored;
    const char* counted;
  };
  // Worked cases: "7" becomes "8". An empty value and "many" both read as 0 and become "1". "10
  // letters" reads as 10 and becomes "11". Twenty nines read as 2147483647, the largest 32-bit
  // int, and the increment gives "2147483648" without wrapping.
  for (const Case& c : {Case{"7", "8"}, Case{"", "1"}, Case{"many", "1"}, Case{"10 letters", "11"},
                        Case{"99999999999999999999", "2147483648"}}) {
    SCOPED_TRACE(c.stored);
    FakeQuestWorld fresh;
    prepare(fresh);
    fresh.profile().SetFlag(kLettersCount, c.stored);
    fresh.showBoard(kAltar);
    // Every letter click adds one to the count and disables its own zone.
    fresh.click("to_take_letter_03");
    EXPECT_EQ(fresh.profile().GetFlag(kLettersCount), c.counted);
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kAltar, "to_take_letter_03"));
  }
}

TEST_F(Ep5Test, TheEleventhLetterOnlyMovesItsLetterAndTheTwelfthMovesTheTomb) {
  // Both letter hints are preset. Each letter erases its own hint as it is taken.
  world.hints = {"to_take_letter_11_ep5", "to_take_letter_12_ep5"};
  FakeBoard& altar = world.showBoard(kAltar);
  for (const char* name : {"letter_11", "letter_11_right", "letter_12", "letter_12_right"})
    altar.addObject(name).position = {std::string(name).size() * 10.0f, 300};
  // A stored count of 10 makes the next click the eleventh letter and the one after it the
  // twelfth.
  profile().SetFlag(kLettersCount, "10");
  world.click("to_take_letter_11");
  EXPECT_EQ(logged("board.FlyObjectImage(letter_11,150,300,1,-1,-1)"), 1);
  // The eleventh letter only flies. The tomb's places stay enabled and no board switch is
  // requested.
  EXPECT_FALSE(profile().IsObjectDisabled(kAltar, "tumba_left_plase"));
  EXPECT_EQ(world.board()->switchTarget, "");
  // The twelfth letter, counted by the stored value rather than by its own number, moves the tomb.
  // It plays the tomb's sound, disables both tomb places and the broken altar's zone, and ends the
  // log by going to the altar puzzle after 3.5 seconds.
  world.click("to_take_letter_12");
  EXPECT_EQ(logged("world.PlayGameSound(sounds/ep_5/aids_altar/tumba_move,0,100,0)"), 1);
  EXPECT_TRUE(profile().IsObjectDisabled(kAltar, "tumba_left_plase"));
  EXPECT_TRUE(profile().IsObjectDisabled(kAltar, "tumba_right_plase"));
  EXPECT_TRUE(zoneDisabled(kAltar, "to_aids_altar_broken"));
  EXPECT_EQ(world.log.back(), "board.GoToLevel(" + kAltarPuzzle + ",3.5)");
  EXPECT_TRUE(world.hints.empty());
  // The taken letter is disabled and its placed copy on the right side is left enabled.
  EXPECT_TRUE(profile().IsObjectDisabled(kAltar, "letter_12"));
  EXPECT_FALSE(profile().IsObjectDisabled(kAltar, "letter_12_right"));
}

TEST_F(Ep5Test, ALetterWithoutItsPlaceDoesNotFly) {
  // The board has letter_05 but no letter_05_right object to fly to.
  world.showBoard(kAltar).addObject("letter_05");
  world.click("to_take_letter_05");
  // rfind with start position 0 acts as a prefix test. No logged call may begin with
  // board.FlyObjectImage.
  EXPECT_TRUE(std::none_of(world.log.begin(), world.log.end(),
                           [](const std::string& call) { return call.rfind("board.FlyObjectImage", 0) == 0; }));
  // Even without the flight, the letter is taken and the count rises from none to "1".
  EXPECT_TRUE(profile().IsObjectDisabled(kAltar, "letter_05"));
  EXPECT_EQ(profile().GetFlag(kLettersCount), "1");
}

// --- The episode -------------------------------------------------------------------------------

class Ep5ScenarioTest : public Ep5Test {
 protected:
  // Lays out each board's zones for the scenarios. Each entry gives a zone name, the items listed
  // for it, and whether it starts enabled. The sail test shows that a zone starting disabled
  // refuses an item.
  Ep5ScenarioTest() {
    scene(kTemple, {{"to_cerberus", {}, true},
                    {"to_himera", {}, true},
                    {"to_aids_temple_hidden_ruby", {}, false},
                    {"to_aids_temple_doors", {}, false},
                    {"to_chest_ep5", {}, false},
                    {"to_fire_bowl", {}, true},
                    {"to_aids_temple_hidden_coin", {}, false},
                    {"to_stiks_cutscene", {}, false}});
    // On the chimera's close-up only the chisel's zone starts open. The ruby's zone opens after
    // the chisel.
    scene(kHimeraCloseUp, {{"to_use_chisel", {"chisel"}, true}, {"to_use_ruby", {"ruby"}, false}});
    scene(kFireBowlCloseUp, {{"to_use_pitcher_with_water_ep5", {"pitcher_with_water_ep5"}, true}});
    // The doors list the three details. The path's dummy zone stays closed until the third detail
    // is used.
    scene(kTempleDoors, {{"to_use_door_details", {"aid_door_detail1", "aid_door_detail2", "aid_door_detail3"}, true},
                         {"to_path_to_altar_dummy", {}, false}});
    // Apart from the close-up and the empty pitcher, every boat zone starts closed. The sail zone
    // is opened by the doors' puzzle.
    scene(kBoat, {{"to_boat_increase_dialog", {}, true},
                  {"to_use_pitcher_ep5", {"pitcher_ep5"}, true},
                  {"to_sail", {}, false},
                  {"to_use_scissors", {"scissors"}, false},
                  {"to_use_scissors_on_rope", {"scissors"}, false},
                  {"to_use_needle", {"needle", "thread"}, false}});
    scene(kPathToAltar, {{"to_aids_altar_dummy", {}, true},
                         {"to_use_circe_potion", {"circe_potion"}, false},
                         {"to_aids_altar", {}, false}});
    // All twelve letter zones on the altar start enabled.
    std::vector<test::SceneZone> letters;
    for (const char* zone : {"to_take_letter_01", "to_take_letter_02", "to_take_letter_03", "to_take_letter_04",
                             "to_take_letter_05", "to_take_letter_06", "to_take_letter_07", "to_take_letter_08",
                             "to_take_letter_09", "to_take_letter_10", "to_take_letter_11", "to_take_letter_12"})
      letters.push_back({zone, {}, true});
    scene(kAltar, letters);
    scene(kAltarAfterPuzzle, {{"to_use_ram_on_altar", {"ram"}, true}});
  }
};

// From the temple to the ram and Tiresias; the boards' own changes to the saved game are
// made by hand where the board would make them, the close-ups entered as levels.
TEST_F(Ep5ScenarioTest, FromTheTempleToTheRamAndTiresias) {
  // The potion is held before the first temple entry, so that entry adds only the ram.
  give("circe_potion");
  // RunScenario returns an empty string when every step succeeds, and otherwise a message naming
  // the failing step. ASSERT stops the test at the first failing chunk, so later checks never run
  // on a broken state.
  ASSERT_EQ(RunScenario(world, {Enter(kTemple), ClickOn("to_cerberus"), Enter(kBoat), Take("chisel"),
                                Take("scissors"), Take("pitcher_ep5"), Use("pitcher_ep5", "to_use_pitcher_ep5"),
                                Take("pitcher_with_water_ep5"), Enter(kHimeraCloseUp), Use("chisel", "to_use_chisel"),
                                Enter(kTemple)}),
            "");
  // Taking both the chisel and the scissors closes the boat's close-up zone. The chisel then opens
  // the hidden ruby on the temple.
  EXPECT_TRUE(zoneDisabled(kBoat, "to_boat_increase_dialog"));
  EXPECT_TRUE(zoneEnabled(kTemple, "to_aids_temple_hidden_ruby"));
  // The chimera's close-up gives its tasks as it opens; the ruby's scene gives the ruby.
  profile().SetFlag(kHimeraShown, "yes");
  // Task 3752 is added by hand here. The ruby removes it when used.
  profile().AddTask(3752);
  ASSERT_EQ(RunScenario(world, {Take("ruby"), Enter(kHimeraCloseUp), Use("ruby", "to_use_ruby"),
                                Enter(kFireBowlCloseUp),
                                Use("pitcher_with_water_ep5", "to_use_pitcher_with_water_ep5"),
                                Take("aid_door_detail3"), Enter(kTemple), Take("needle"), Take("aid_door_detail1"),
                                Take("aid_door_detail2"), Enter(kTempleDoors),
                                Use("aid_door_detail2", "to_use_door_details"),
                                Use("aid_door_detail3", "to_use_door_details"),
                                Use("aid_door_detail1", "to_use_door_details")}),
            "");
  // The third detail leaves the board on the doors' puzzle.
  EXPECT_EQ(world.board()->level, kTempleDoorsPuzzle);
  EXPECT_TRUE(zoneDisabled(kTemple, "to_chest_ep5"));
  EXPECT_TRUE(zoneDisabled(kTemple, "to_fire_bowl"));
  // The doors' board opens the sail and adds the ferryman's task.
  profile().EnableZone(kBoat, "to_sail", 0, true);
  profile().AddTask(3753, 3751);
  ASSERT_EQ(RunScenario(world, {Pass(kTempleDoorsPuzzle), Enter(kBoat), ClickOn("to_sail"),
                                Use("scissors", "to_use_scissors"), Use("scissors", "to_use_scissors_on_rope"),
                                Take("thread"), Use("thread", "to_use_needle"), Use("needle", "to_use_needle"),
                                Take("shroud"), Enter(kTemple), Take("coin"), ClickOn("to_stiks_cutscene")}),
            "");
  // The coin and the Styx cutscene have ended every task except the temple's 3750.
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3750});
  EXPECT_TRUE(zoneDisabled(kTemple, "to_aids_temple_doors"));
  ASSERT_EQ(RunScenario(world, {Enter(kPathToAltar), ClickOn("to_aids_altar_dummy"),
                                Use("circe_potion", "to_use_circe_potion"), Pass(kUntangle), Enter(kPathToAltar),
                                ClickOn("to_aids_altar"), Enter(kAltar)}),
            "");
  // Letter 12 is taken first. The tomb should then move on the twelfth letter taken, which here is
  // letter 11, ending on the altar puzzle.
  std::vector<ScenarioStep> letters;
  for (const char* zone : {"to_take_letter_12", "to_take_letter_01", "to_take_letter_02", "to_take_letter_03",
                           "to_take_letter_04", "to_take_letter_05", "to_take_letter_06", "to_take_letter_07",
                           "to_take_letter_08", "to_take_letter_09", "to_take_letter_10", "to_take_letter_11"})
    letters.push_back(ClickOn(zone));
  ASSERT_EQ(RunScenario(world, letters), "");
  EXPECT_EQ(world.board()->level, kAltarPuzzle);
  // The altar's board sets the light going; its next level is the altar after the puzzle.
  profile().SetFlag(kEnableTiresias, "yes");
  // Two updates light the altar only once. The ram then ends the last task and opens the Tiresias
  // dialog.
  ASSERT_EQ(RunScenario(world, {Pass(kAltarPuzzle), Enter(kAltarAfterPuzzle), Updates(2),
                                Use("ram", "to_use_ram_on_altar")}),
            "");
  EXPECT_EQ(world.board()->level, kDialogWithTiresias);
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3756});
  // The ram was the last item, so the episode ends with an empty inventory and only task 3756.
  EXPECT_TRUE(profile().GetInventory().empty());
  EXPECT_EQ(profile().GetFlag(kEnableTiresias), "no");
}

TEST_F(Ep5ScenarioTest, TheSailCannotBeCutBeforeItIsUnfurled) {
  // The sail zone starts disabled until the sail is clicked. Using the scissors on it fails at
  // step 2 with this exact message.
  give("scissors");
  EXPECT_EQ(RunScenario(world, {Enter(kBoat), Use("scissors", "to_use_scissors")}),
            "step 2, use scissors on to_use_scissors: the zone is disabled");
}

// --- Every row of the story's tables --------------------------------------------------------

TEST_F(Ep5Test, EveryItemUsedOnAZoneLeavesWhatItsRowSays) {
  const std::string himera = "aids_temple/himera_increase_dialog";
  const std::string bowl = "aids_temple/fire_bowl_increase_dialog";
  const std::string doors = "aids_temple_doors";
  // Each row gives the step kind, the zone or item, and the level. Then it lists the effects left
  // behind, the item handed over, the state set up first, and, for close-up rows, the close-up
  // level. Paired rows for the door zone, the scissors and the needle contrast a first use with a
  // last use, whose preset flag or count decides the outcome.
  CheckStoryRows(5, {
      {Step::Use, "to_use_chisel", "aids_temple", {"gone chisel", "zone- " + himera + " to_use_chisel",
        "zone+ " + himera + " to_use_ruby", "zone+ aids_temple to_aids_temple_hidden_ruby",
        "hidden " + himera + " broken_aye", "closeup.PlayBlockingAnimation(chisel)",
        "cu:broken_aye.SetAnimation(data/animations/ep_5/aids_temple/broken_eye.anm,0,1)",
        "cu:broken_aye.SetHideOnAnimationEnd()"}, "chisel", {}, himera},
      {Step::Use, "to_use_ruby", "aids_temple", {"gone ruby", "zone- " + himera + " to_use_ruby",
        "zone- aids_temple to_cerberus", "zone- aids_temple to_himera", "zone+ aids_temple to_aids_temple_doors",
        "shown " + himera + " aye", "hidden aids_temple cerberus", "cerberus.FadeOut(3,6,1)",
        "zone+ aids_temple to_chest_ep5", "task- 3752", "hidden aids_temple himera_left_aye_broken",
        "himera_left_aye_broken.FadeOut(3,2.5,1)", "hidden aids_temple himera_left_aye_broken_light",
        "himera_left_aye_broken_light.FadeOut(3,2.5,1)", "board.ShowObject(himera_on,0,0)", "board.BlockInput(8.5)",
        "cerberus_off.Show()", "cerberus_off.SetAlpha(255)", "cerberus_off.SetShowDelay(2.5)",
        "world.CloseCloseUpDialogs(1.5)"}, "ruby"},
      {Step::Use, "to_use_pitcher_ep5", "boat", {"gone pitcher_ep5", "zone- boat to_use_pitcher_ep5",
        "shown boat pitcher_with_water_ep5", "pitcher_with_water_ep5.FadeIn(3,0,1)",
        "board.FlyToInventory(pitcher_with_water_ep5,0,1,1)"}, "pitcher_ep5"},
      {Step::Use, "to_use_pitcher_with_water_ep5", "aids_temple", {"gone pitcher_with_water_ep5",
        "zone- " + bowl + " to_use_pitcher_with_water_ep5", "hidden " + bowl + " aid_door_detail3_hot_shadow",
        "hidden " + bowl + " aid_door_detail3_hot", "shown " + bowl + " aid_door_detail3",
        "ground " + bowl + " aid_door_detail3", "hidden aids_temple detail_hot", "detail_hot.FadeOut(3,3,1)",
        "shown aids_temple detail", "detail.FadeIn(3,3,1)", "closeup.PlayBlockingAnimation(pitcher_with_water_ep5)",
        "closeup.ShowObject(water_on_sign,0)", "cu:water_from_bottle.Show()", "cu:water_from_bottle.SetFrameLooped(0)",
        "cu:water_from_bottle.SetAlpha(255)", "cu:water_from_bottle.SetHideOnAnimationEnd()",
        "cu:water_from_bottle.SetUpdateDelay(1)"}, "pitcher_with_water_ep5", {}, bowl},
      {Step::Use, "to_use_door_details", doors, {"gone aid_door_detail2", "shown " + doors + " aid_door_detail2",
        "flag details_count_aids_temple_doors=1"}, "aid_door_detail2"},
      {Step::Use, "to_use_door_details", doors, {"gone coin", "flag details_count_aids_temple_doors=3",
        "zone- " + doors + " to_use_door_details", "board.EnableZone(to_path_to_altar_dummy,5)",
        "board.GoToLevel(data/levels/ep_5/aids_temple_doors_minigame/aids_temple_doors_minigame.xml,1.5)"}, "coin",
       {"flag details_count_aids_temple_doors=2"}},
      {Step::Use, "to_use_scissors", "boat", {"kept scissors", "zone- boat to_use_scissors", "zone+ boat to_use_needle",
        "hidden boat sail_on_boat", "sail_on_boat.FadeOut(3,0,1)", "shown boat sail_on_boat_scissors",
        "flag scissors_ep5_on_sail_used=yes", "hint use_scissors_on_sail_ep5"}, "scissors"},
      {Step::Use, "to_use_scissors", "boat", {"gone scissors"}, "scissors", {"flag scissors_ep5_on_rope_used=yes"}},
      {Step::Use, "to_use_scissors_on_rope", "boat", {"kept scissors", "zone- boat to_use_scissors_on_rope",
        "hidden boat rope", "rope.HideAfter(0)", "shown boat thread", "flag scissors_ep5_on_rope_used=yes",
        "board.FlyToInventory(thread,0,1,1)", "hint use_scissors_on_ropel_ep5"}, "scissors"},
      {Step::Use, "to_use_scissors_on_rope", "boat", {"gone scissors"}, "scissors",
       {"flag scissors_ep5_on_sail_used=yes"}},
      {Step::Use, "to_use_needle", "boat", {"gone needle", "flag needle_on_sail_used=yes", "shown boat needle"},
       "needle"},
      {Step::Use, "to_use_needle", "boat", {"gone thread", "flag thread_on_sail_used=yes", "zone- boat to_use_needle",
        "hidden boat sail_on_boat_scissors", "sail_on_boat_scissors.FadeOut(3,0,1)", "shown boat shroud",
        "ground boat shroud", "hidden boat threads_on_boat", "hidden boat needle"}, "thread",
       {"flag needle_on_sail_used=yes"}},
      {Step::Use, "to_use_circe_potion", "path_to_altar", {"gone circe_potion",
        "zone- path_to_altar to_aids_altar_dummy", "zone+ path_to_altar to_aids_altar",
        "zone- path_to_altar to_use_circe_potion",
        "board.GoToLevel(data/levels/ep_5/untangle_minigame/untangle_minigame.xml,3)",
        "board.ShowObject(web_appearing,1,1)", "board.BlockInput(5)", "web.Show()", "web.SetAlpha(0)",
        "web.FadeIn(0.5,0,1)"}, "circe_potion", {"invisible web"}},
      {Step::Use, "to_use_ram_on_altar", "aids_altar_after_minigame", {"gone ram",
        "shown aids_altar_after_minigame ram", "zone- aids_altar_after_minigame to_use_ram_on_altar",
        "ram.FadeOut(1.5,2.5,0)", "board.ShowObject(hades_sacriface,0,1)",
        "board.GoToLevel(data/levels/ep_5/dialog_with_tiresiy/dialog_with_tiresiy.xml,6.5)", "board.BlockInput(10.5)",
        "task- 3755", "task- 3750", "task+ 3756"}, "ram"},
  }, prepare);
}

TEST_F(Ep5Test, EveryItemTakenLeavesWhatItsRowSays) {
  // The rows whose preset state says another item was already found show that only the last of a
  // group closes its close-up. For example, the chisel closes the boat's dialog only once the
  // scissors are found, and the chest closes only after all three of its items.
  CheckStoryRows(5, {
      {Step::PickUp, "ruby", "aids_temple", {"board.GoToNextLevel()", "zone- aids_temple to_aids_temple_hidden_ruby",
        "hint take_ruby_ep5"}},
      {Step::PickUp, "aid_door_detail3", "", {"zone- aids_temple to_fire_bowl", "hidden aids_temple detail",
        "world.CloseCloseUpDialogs(1)"}},
      {Step::PickUp, "coin", "aids_temple", {"board.GoToNextLevel()", "zone- aids_temple to_aids_temple_hidden_coin",
        "zone- aids_temple to_aids_temple_doors", "zone+ aids_temple to_stiks_cutscene", "task- 3753"}, "",
       {"found shroud", "task 3753"}},
      {Step::PickUp, "chisel", "", {"zone- boat to_boat_increase_dialog", "world.CloseCloseUpDialogs(1)"}, "",
       {"found scissors"}},
      {Step::PickUp, "scissors", "", {"zone- boat to_boat_increase_dialog", "world.CloseCloseUpDialogs(1)"}, "",
       {"found chisel"}},
      {Step::PickUp, "needle", "", {"zone- aids_temple to_chest_ep5", "world.CloseCloseUpDialogs(1)"}, "",
       {"found aid_door_detail1", "found aid_door_detail2"}},
      {Step::PickUp, "aid_door_detail1", "", {"zone- aids_temple to_chest_ep5", "world.CloseCloseUpDialogs(1)"}, "",
       {"found needle", "found aid_door_detail2"}},
      {Step::PickUp, "aid_door_detail2", "", {"zone- aids_temple to_chest_ep5", "world.CloseCloseUpDialogs(1)"}, "",
       {"found needle", "found aid_door_detail1"}},
      {Step::PickUp, "shroud", "", {"zone+ aids_temple to_aids_temple_hidden_coin", "task- 3753"}, "",
       {"found coin", "task 3753"}},
  }, prepare);
}

TEST_F(Ep5Test, EveryZoneClickedLeavesWhatItsRowSays) {
  // The seventh letter starts from no count and reaches 1. The twelfth starts from a preset count
  // of 11, which is what moves the tomb and opens the altar puzzle.
  CheckStoryRows(5, {
      {Step::Click, "to_sail", "boat", {"shown boat sail_on_boat", "zone+ boat to_use_scissors",
        "zone+ boat to_use_scissors_on_rope", "zone- boat to_sail", "hidden boat sail", "sail.HideAfter(0)",
        "hint click_on_sail_ep5"}},
      {Step::Click, "to_stiks_cutscene", "aids_temple", {"gone coin", "gone shroud", "task- 3751",
        "board.SetTaskListDelay(5)"}},
      {Step::Click, "to_aids_altar_dummy", "path_to_altar", {"hint click_to_aids_portal_dummy_ep5",
        "flag disable_ghosts_zone_enabled=yes", "zone+ path_to_altar to_use_circe_potion", "task+ 3754",
        "web.Show()", "web.SetAlpha(255)", "web.SetHideOnAnimationEnd()",
        "board.StartCameraAnimation(data/animations/ep_5/path_to_altar/camera.anm)"}, "", {"invisible web"}},
      {Step::Click, "to_take_letter_07", "aids_altar", {"zone- aids_altar to_take_letter_07",
        "hint to_take_letter_07_ep5", "hidden aids_altar letter_07", "shown aids_altar letter_07_right",
        "letter_07_right.FadeIn(3,1,1)", "flag aids_altar_taked_letters_count=1"}},
      {Step::Click, "to_take_letter_12", "aids_altar", {"flag aids_altar_taked_letters_count=12",
        "shown aids_altar tumba_left", "shown aids_altar tumba_right", "shown aids_altar tumba_back",
        "tumba_back.FadeIn(10000,0,1)", "hidden aids_altar tumba_left_plase", "hidden aids_altar tumba_right_plase",
        "tumba_right_plase.HideAfter(0)", "world.PlayGameSound(sounds/ep_5/aids_altar/tumba_move,0,100,0)",
        "zone- aids_altar to_aids_altar_broken",
        "board.GoToLevel(data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml,3.5)"}, "",
       {"flag aids_altar_taked_letters_count=11"}},
  }, prepare);
}

TEST_F(Ep5Test, EveryUseZoneEntryAndScriptLeavesWhatItsRowSays) {
  const std::string altar = "aids_altar_after_minigame";
  // The two Complete rows join pairs of items in the temple's hidden-object scene. The Update row
  // lights the altar only because its preset flag is "yes", and it sets the flag back to "no".
  CheckStoryRows(5, {
      {Step::Complete, "to_use_scabbard_on_dagger_ep5", "aids_temple/ho", {"hidden aids_temple/ho dagger",
        "hidden aids_temple/ho scabbard", "shown aids_temple/ho dagger_completed", "dagger.HideAfter(0)",
        "scabbard.HideAfter(0)", "dagger_completed.FadeIn(10000,0,1)"}},
      {Step::Complete, "to_use_lace_on_sack_ep5", "aids_temple/ho", {"hidden aids_temple/ho lace",
        "hidden aids_temple/ho sack", "shown aids_temple/ho sack_completed", "lace.HideAfter(0)", "sack.HideAfter(0)",
        "sack_completed.FadeIn(10000,0,1)"}},
      {Step::Enter, "aids_temple", "aids_temple", {"flag items_was_added_ep5=yes", "kept ram", "kept circe_potion",
        "task+ 3750"}},
      {Step::Enter, "aids_altar", "aids_altar", {"task- 3754", "task+ 3755", "hint move_to_aids_altar_ep5"}, "",
       {"task 3754"}},
      {Step::Enter, "dialog_with_tiresiy_after_minigame", "dialog_with_tiresiy_after_minigame",
       {"board.PlaySoundDelayed(sounds/ep_5/dialog_with_tiresiy_after_minigame,0.02)"}},
      {Step::Update, altar, altar, {"flag need_enable_tiresiy=no", "hidden " + altar + " aids_altar_before_light",
        "aids_altar_before_light.FadeOut(3,5,1)", "hidden " + altar + " altar_before_light",
        "altar_before_light.FadeOut(3,5,1)", "shown " + altar + " signs_glow_on_altar",
        "signs_glow_on_altar.FadeIn(10000,0,1)", "signs_glow.Show()", "falling_rock_1.Show()", "falling_rock_2.Show()",
        "falling_rock_3.Show()", "dust_from_top.Show()", "dust_from_top_1.Show()",
        "board.StartCameraAnimation(data/animations/ep_5/aids_altar/altar_shake.anm)",
        "world.PlayGameSound(sounds/ep_5/aids_altar_after_minigame,0,100,0)"}, "", {"flag need_enable_tiresiy=yes"}},
  }, prepare);
}

TEST_F(Ep5Test, EveryBoardMadeLeavesWhatItsRowSays) {
  const std::string doors = "aids_temple_doors_minigame";
  // The doors' puzzle row starts with task 3751 already held, and it opens the boat's sail zone.
  CheckStoryRows(5, {
      {Step::BoardMade, "stiks_cutscene", "stiks_cutscene", {"hint move_to_path_to_altar_ep5"}},
      {Step::BoardMade, "tiresius_room", "tiresius_room", {"board.EnableTaskQuill()"}},
      {Step::BoardMade, doors, doors, {"flag to_click_on_sail_enabled_ep5=yes", "zone+ boat to_sail",
        "tasks 3753 3751"}, "", {"task 3751"}},
      {Step::BoardMade, "aids_altar_minigame", "aids_altar_minigame", {"flag need_enable_tiresiy=yes"}},
  }, prepare);
}

}  // namespace ep5_story
