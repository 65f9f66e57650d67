// Episode 7's story on the fake world with a real profile: the pick-ups (the bow and its
// arrows), the kitchen and the coast, Penelope, the Itaka coast's entries, and the episode
// from the kitchen to the closing cut scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>

#include "game/shell/names/Ep7Names.h"
#include "tests/support/quest/EpisodeTest.h"
#include "tests/support/quest/Scenario.h"
#include "tests/support/quest/StoryRows.h"

// The episodes' names differ only by namespace: each file keeps its own, as the program's
// files share compile units.
namespace ep7_story {

using namespace Quest;
using namespace Ep7;
using namespace test;

// Counts the inventory entries whose name equals item, rather than only testing for presence, so a
// test can tell a single combined item from a duplicate; an item carried twice counts as 2.
long Carried(UserProfile& profile, const std::string& item) {
  const std::vector<InventoryItem>& inventory = profile.GetInventory();
  return std::count_if(inventory.begin(), inventory.end(),
                       [&](const InventoryItem& entry) { return entry.name == item; });
}

// The episode's catalogue; each fixture world and each fresh world passes every name to
// describeItem in turn. The last entry is the shared kBowWithArrows constant, so the combined item
// is described under the same name the story code uses.
const char* const kItems[] = {"poker_ep7",   "awl_ep7",           "tray_ep7",           "kitchen_key_ep7",
                                 "medalion_ep7", "bowstring_ep7",    "cupboard_handle_ep7", "bow_ep7",
                                 "bunch_of_keys_ep7", "rope_for_arrows_ep7", "vinegar_ep7", "pliers_ep7",
                                 "armour_ep7",  "feathers_ep7",      "arrows_ep7",         "bone_ep7",
                                 "board_lock_ep7", "sack_ep7",       "bag_with_hive_ep7",  kBowWithArrows};

// A world in episode 7 whose catalogue holds the episode's items.
class Ep7Test : public EpisodeTest {
 protected:
  // Describes the fixture's own world so single-world tests see the catalogue; the looping tests
  // build fresh worlds and call describe on them.
  Ep7Test() { describe(world); }

  // Static so it can be applied to any FakeQuestWorld, including the fresh ones built per case and
  // the worlds CheckStoryRows builds, which receive it as an argument. It sets the episode to
  // "ep_7" before registering the items.
  static void describe(FakeQuestWorld& w) {
    w.episode = "ep_7";
    for (const char* item : kItems) w.describeItem(item);
  }
};

// --- Pick-ups -------------------------------------------------------------------------------

// A found item of a hidden-object scene sends the scene on screen on to its next level,
// whether the pick-up names that board or none; a fly-in that lands after its board has
// left the screen does not send the board just entered on.
TEST_F(Ep7Test, AFoundItemSendsTheSceneOnScreenOn) {
  // One pick-up: the item, the level whose zone must end disabled, and that zone's name.
  struct Case {
    const char* item;
    const char* level;
    const char* zone;
  };
  // Two kitchen searches and two coast searches, each tried in the three placements below.
  for (const Case& c : {Case{"tray_ep7", "kitchen", "to_hidden_tray"},
                        Case{"pliers_ep7", "itaka_coast", "to_pliers_ho"},
                        Case{"sack_ep7", "itaka_coast", "to_sack_ho"},
                        Case{"feathers_ep7", "kitchen", "to_hidden_feathers"}}) {
    // "on screen" shows a board at the made board's level and picks up with the second argument
    // true; "no board" picks up with it false; "off screen" calls the profile's PickUpItem
    // directly with the view of a board that was made but never shown.
    for (const std::string where : {"on screen", "no board", "off screen"}) {
      SCOPED_TRACE(std::string(c.item) + " " + where);
      // A fresh world per placement keeps the log, the profile and the boards of one case out of
      // the next.
      FakeQuestWorld fresh;
      describe(fresh);
      // Kept alive in a unique_ptr so its profileView can still be passed in the off-screen case
      // after the kitchen has become the board on screen.
      std::unique_ptr<FakeBoard> gone = fresh.makeBoard(Level("kitchen_hidden/kitchen_hidden_tray"));
      // The kitchen leads to the coast, so in the "no board" case the expected switch target is
      // kItakaCoast; in the "on screen" case the later board leads to kKitchen, and that becomes
      // the target.
      fresh.showBoard(kKitchen).nextLevel = kItakaCoast;
      if (where == "on screen") fresh.showBoard(gone->level).nextLevel = kKitchen;
      if (where == "off screen")
        fresh.profile().PickUpItem(c.item, &gone->profileView);
      else
        fresh.pickUp(c.item, where == "on screen");
      // Worked cases: "on screen" expects one GoToNextLevel and switchTarget kKitchen; "no board"
      // expects one call and kItakaCoast; "off screen" expects no call and an empty target,
      // because the fly-in belonged to a board no longer shown.
      const bool movesOn = where != "off screen";
      EXPECT_EQ(Count(fresh.log, "board.GoToNextLevel()"), movesOn ? 1 : 0);
      EXPECT_EQ(fresh.board()->switchTarget, movesOn ? fresh.board()->nextLevel : "");
      // The saved-game change happens in every placement, so only the board switch depends on
      // where the pick-up lands.
      EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), Level(c.level), c.zone));
    }
  }
}

// Bow and arrows, in either order, become one bow with arrows; the inner pick-up runs the
// story's pick-up step again inside the outer one, on the real profile.
TEST_F(Ep7Test, BowAndArrowsInEitherOrderBecomeOneBowWithArrows) {
  // Both orders must end in the same state, so the checks after the second pick-up are shared.
  for (bool arrowsFirst : {true, false}) {
    SCOPED_TRACE(arrowsFirst ? "arrows first" : "bow first");
    FakeQuestWorld fresh;
    describe(fresh);
    // Both tasks are present at the start; after the combination only 3766 remains, so the pair
    // removes 3767 whichever item came second.
    fresh.profile().AddTask(3766);
    fresh.profile().AddTask(3767);
    fresh.hints = {"take_bow_ep7", "take_arrows_ep7"};
    fresh.showBoard(kTarget);
    // The first piece alone must not combine; the combined item appears only after the second
    // pick-up.
    fresh.pickUp(arrowsFirst ? "arrows_ep7" : "bow_ep7");
    EXPECT_EQ(Carried(fresh.profile(), kBowWithArrows), 0);
    fresh.pickUp(arrowsFirst ? "bow_ep7" : "arrows_ep7");
    EXPECT_EQ(Carried(fresh.profile(), kBowWithArrows), 1);
    EXPECT_FALSE(fresh.profile().HasInventoryItem("bow_ep7"));
    EXPECT_FALSE(fresh.profile().HasInventoryItem("arrows_ep7"));
    // Size 1 proves both pieces left and the combined item was not added twice, even though the
    // inner pick-up runs the story step a second time.
    EXPECT_EQ(fresh.profile().GetInventory().size(), 1u);
    EXPECT_TRUE(fresh.profile().WasItemFound(kBowWithArrows));
    EXPECT_EQ(fresh.profile().GetTasks(), std::vector<int>{3766});
    EXPECT_TRUE(fresh.hints.empty());
    // Zero idle clicks alongside the emptied hints shows that neither pick-up counted as an idle
    // click.
    EXPECT_EQ(fresh.idleClickCount, 0);
    // The arrows close the target's close-up whichever came second.
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kHouse, "to_target_increase"));
    // Exactly one close even though the pick-up step runs twice, once for the arrows and once for
    // the combined item.
    EXPECT_EQ(Count(fresh.log, "world.CloseCloseUpDialogs(1)"), 1);
  }
}

// Without the bow, the arrows stay in the inventory, task 3767 stays, and the only logged call is
// the close-up close, compared against the whole log.
TEST_F(Ep7Test, TheArrowsAloneOnlyCloseTheTarget) {
  // The task is added first so the test can show that the arrows alone do not remove it.
  profile().AddTask(3767);
  world.showBoard(kTarget);
  world.pickUp("arrows_ep7");
  EXPECT_TRUE(profile().HasInventoryItem("arrows_ep7"));
  EXPECT_FALSE(profile().HasInventoryItem(kBowWithArrows));
  EXPECT_TRUE(profile().HasTask(3767));
  EXPECT_TRUE(zoneDisabled(kHouse, "to_target_increase"));
  EXPECT_EQ(world.log, (Log{"world.CloseCloseUpDialogs(1)"}));
}

// The basket's bone and board lock, and the room's bowstring and handle: the second of two
// closes the close-up that held them.
TEST_F(Ep7Test, TheSecondOfAPairClosesItsCloseUp) {
  // The pair's two items, the level and zone disabled by the second, and a zone the second
  // enables, or an empty name when none is enabled.
  struct Case {
    const char* first;
    const char* second;
    std::string level;
    const char* zone;
    const char* opened;
  };
  for (const Case& c : {Case{"bone_ep7", "board_lock_ep7", kHouse, "to_basket_increase", "trash_text_ep7"},
                        Case{"cupboard_handle_ep7", "bowstring_ep7", kPenelopesRoom, "to_increase_dialog", ""}}) {
    SCOPED_TRACE(c.first);
    FakeQuestWorld fresh;
    describe(fresh);
    // Picked up with no board on screen; the first of a pair must log nothing.
    fresh.pickUp(c.first, false);
    EXPECT_TRUE(fresh.log.empty());
    fresh.pickUp(c.second, false);
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), c.level, c.zone));
    EXPECT_EQ(fresh.log.back(), "world.CloseCloseUpDialogs(1)");
    // The room's pair enables nothing, so its enabled list stays empty; the basket's pair enables
    // exactly the one zone checked below.
    EXPECT_EQ(fresh.profile().GetEnabledZones().size(), *c.opened ? 1u : 0u);
    if (*c.opened) {
      EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), c.level, c.opened));
    }
  }
}

// --- The kitchen and the coast ------------------------------------------------------------------

// Without the close-up the awl still opens the way to the key, but nothing plays and the
// player is not held.
TEST_F(Ep7Test, TheAwlWithoutTheCloseUpChangesTheSavedGameOnly) {
  // The saved-game changes are checked in both cases; the logged calls only when the door close-up
  // is open and holds its key object.
  for (bool closeUpOpen : {false, true}) {
    SCOPED_TRACE(closeUpOpen);
    FakeQuestWorld fresh;
    describe(fresh);
    fresh.pickUp("awl_ep7", false);
    fresh.showBoard(kKitchen);
    // The close-up gets a "key" object so the key animation has something to play on.
    if (closeUpOpen) fresh.openCloseUp(kKitchenDoor).addObject("key");
    fresh.useItem("to_use_awl_ep7", "awl_ep7");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("awl_ep7"));
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kKitchenDoor, "to_move_tray_ep7"));
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kKitchenDoor, "to_use_kitchen_key_ep7"));
    // The key is disabled in the saved game even when no close-up was open to show it.
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kKitchenDoor, "key"));
    // Input is blocked for 2.5 only while the blocking animation plays, so with no close-up the
    // player keeps control.
    EXPECT_EQ(Count(fresh.log, "board.BlockInput(2.5)"), closeUpOpen ? 1 : 0);
    EXPECT_EQ(Count(fresh.log, "closeup.PlayBlockingAnimation(use_awl_ep7)"), closeUpOpen ? 1 : 0);
    EXPECT_EQ(Count(fresh.log, "key.SetAnimation(data/animations/ep_7/kitchen/door_increase_dialog/key.anm,0,1)"),
              closeUpOpen ? 1 : 0);
  }
}

// Before the kitchen doors are locked the hive flies back with a word; after, it ends the
// episode and its tasks.
TEST_F(Ep7Test, TheHiveWaitsForTheLockedDoors) {
  // The doors-locked flag is the only difference between the two cases, and the story-row table
  // holds the same pair of rows for this zone.
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    FakeQuestWorld fresh;
    describe(fresh);
    // Three tasks are present; locking the doors first leaves only 3767, since the hive removes
    // 3766 and 3769, while unlocked leaves all three.
    for (int task : {3766, 3767, 3769}) fresh.profile().AddTask(task);
    if (locked) fresh.profile().SetFlag(kDoorsLocked, "yes");
    fresh.pickUp("bag_with_hive_ep7", false);
    fresh.showBoard(kHouse);
    fresh.useItem("to_use_bag_with_hive_ep7", "bag_with_hive_ep7");
    EXPECT_EQ(fresh.profile().HasInventoryItem("bag_with_hive_ep7"), !locked);
    EXPECT_EQ(Count(fresh.log, "board.ShowHelpLineById(5208,0)"), locked ? 0 : 1);
    EXPECT_EQ(Count(fresh.log, "board.ReleaseItemInHand(1)"), locked ? 0 : 1);
    EXPECT_EQ(fresh.board()->switchTarget, locked ? kEndCutScene : "");
    EXPECT_EQ(fresh.profile().GetTasks(), locked ? std::vector<int>{3767} : (std::vector<int>{3766, 3767, 3769}));
  }
}

// The sack's zone answers a click only with the bow and arrows in hand, and once.
TEST_F(Ep7Test, TheSackZoneOpensItsSearchOnlyForTheBowWithArrowsOnce) {
  // The hint is preset so the test can show it is cleared only by the successful click.
  world.hints = {"use_bow_with_arrows_without_sack_ep7"};
  world.showBoard(kItakaCoast);
  // Neither an empty hand nor the medallion enables the search, and both leave the hint in place.
  world.click("to_use_sack_ep7");
  world.click("to_use_sack_ep7", "medalion_ep7");
  EXPECT_FALSE(zoneEnabled(kItakaCoast, "to_sack_ho"));
  EXPECT_EQ(world.hints.size(), 1u);
  // The bow with arrows enables to_sack_ho and consumes the hint; the matching click row also sets
  // a to_sack_ho_was_enabled flag.
  world.click("to_use_sack_ep7", kBowWithArrows);
  EXPECT_TRUE(zoneEnabled(kItakaCoast, "to_sack_ho"));
  EXPECT_TRUE(world.hints.empty());
  // Disabling the zone by hand stands for a finished search. With the log cleared, the repeated
  // click must neither enable the zone again nor log anything.
  profile().DisableZone(kItakaCoast, "to_sack_ho", true);
  world.log.clear();
  world.click("to_use_sack_ep7", kBowWithArrows);
  EXPECT_TRUE(zoneDisabled(kItakaCoast, "to_sack_ho"));
  EXPECT_TRUE(world.log.empty());
}

// The keys open the keys boards and stay in the inventory.
TEST_F(Ep7Test, TheBunchOfKeysOpensItsBoardsAndStays) {
  // The zone the keys are used on, the level that zone ends disabled under, the keys board
  // switched to, and the hint consumed.
  struct Case {
    const char* zone;
    std::string level;
    std::string board;
    const char* hint;
  };
  // The same room board is shown in both cases; the zone's level in the case decides where the
  // zone is checked as disabled.
  for (const Case& c : {Case{"to_chest_lock_ep7", kPenelopesRoom, kRoomKeys, "use_bunch_of_keys_in_room_ep7"},
                        Case{"to_gates_lock_ep7", kGates, kGatesKeys, "use_bunch_of_keys_on_gates_ep7"}}) {
    SCOPED_TRACE(c.zone);
    FakeQuestWorld fresh;
    describe(fresh);
    fresh.hints = {c.hint};
    fresh.pickUp("bunch_of_keys_ep7", false);
    fresh.showBoard(kPenelopesRoom);
    fresh.useItem(c.zone, "bunch_of_keys_ep7");
    // The keys stay in the inventory because each keys board needs them; the gates board row
    // removes them later.
    EXPECT_TRUE(fresh.profile().HasInventoryItem("bunch_of_keys_ep7"));
    EXPECT_EQ(fresh.board()->switchTarget, c.board);
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), c.level, c.zone));
    EXPECT_TRUE(fresh.hints.empty());
  }
}

// The lid object is present but invisible and hidden in the saved game, while the locked lid is
// present, matching the room before the pliers.
TEST_F(Ep7Test, ThePliersShowTheOpenLidATenthBeforeTheLockedOneGoes) {
  give("pliers_ep7");
  FakeBoard& room = world.showBoard(kPenelopesRoom);
  room.addObject("armour_chest_lid").visible = false;
  profile().HideLevelObject(kPenelopesRoom, "armour_chest_lid", false, false, 0, false, 0);
  room.addObject("armour_chest_lid_locked");
  world.useItem("to_use_pliers_ep7", "pliers_ep7");
  // The sum allows at most one of the two objects to be hidden at 3.5. The story row fixes it as
  // the locked lid, while the open lid fades in at 3.4, one tenth earlier, so the chest is never
  // drawn without a lid.
  EXPECT_EQ(logged("armour_chest_lid.HideAfter(3.5)") + logged("armour_chest_lid_locked.HideAfter(3.5)"), 1);
  EXPECT_EQ(logged("board.PlayObjectOnce(use_nippers,0)"), 1);
  EXPECT_TRUE(Listed(profile().GetOnGroundItems(), kPenelopesRoom, "armour_ep7"));
  EXPECT_TRUE(profile().IsObjectDisabled(kPenelopesRoom, "armour_chest_lid_locked"));
  // The open lid ends enabled even though it was hidden in the saved game beforehand.
  EXPECT_FALSE(profile().IsObjectDisabled(kPenelopesRoom, "armour_chest_lid"));
}

// --- Penelope -----------------------------------------------------------------------------------

// With the medallion given, she no longer turns or speaks on entry; her task still comes
// once, and the task list waits only when it is added.
TEST_F(Ep7Test, PenelopesRoomEntryAfterTheMedallion) {
  // Each case enters the room twice, so the counts separate what repeats on every entry from what
  // happens once.
  for (bool given : {false, true}) {
    SCOPED_TRACE(given);
    FakeQuestWorld fresh;
    describe(fresh);
    if (given) fresh.profile().SetFlag(kPenelopeDisabled, "yes");
    FakeBoard& room = fresh.showBoard(kPenelopesRoom);
    room.addObject("penelope_profile");
    room.addObject("penelopes_mouth");
    fresh.enterLevel();
    fresh.enterLevel();
    EXPECT_EQ(Count(fresh.log, "penelope_profile.FadeOut(4.5,1.5,1)"), given ? 0 : 2);
    EXPECT_EQ(Count(fresh.log, "penelopes_mouth.PlayAnimation(data/animations/ep_7/penelopes_room/penelope_mouth_talk.anm,0,1,0)"),
              given ? 0 : 1);
    EXPECT_EQ(Count(fresh.log, "board.ShowHelpLineById(5050,2.5)"), given ? 0 : 2);
    // Task 3770 is added once in both cases, and the task-list delay of 6 is logged once, only on
    // the entry that adds the task.
    EXPECT_EQ(fresh.profile().GetTasks(), std::vector<int>{3770});
    EXPECT_EQ(Count(fresh.log, "board.SetTaskListDelay(6)"), 1);
  }
}

// The medallion makes her cry and tell her story in three lines while the player waits,
// with or without the medallion drawn.
TEST_F(Ep7Test, TheMedallionsStoryIsToldInThreeLines) {
  // Whether a "medalion" object exists on the board decides only if the Show call appears; the
  // story itself is the same.
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn);
    FakeQuestWorld fresh;
    describe(fresh);
    fresh.profile().AddTask(3770);
    fresh.pickUp("medalion_ep7", false);
    FakeBoard& room = fresh.showBoard(kPenelopesRoom);
    if (drawn) room.addObject("medalion").visible = false;
    // Cleared so that only the calls made by using the medallion are filtered below.
    fresh.log.clear();
    fresh.useItem("to_penelope_ep7", "medalion_ep7");
    Log help;
    // rfind with position 0 is a prefix test: only help lines and input blocks are kept, in the
    // order they were logged.
    std::copy_if(fresh.log.begin(), fresh.log.end(), std::back_inserter(help), [](const std::string& call) {
      return call.rfind("board.ShowHelpLineById", 0) == 0 || call.rfind("board.BlockInput", 0) == 0;
    });
    // Three lines at delays 0, 4 and 8, with input blocked for 10, so the last line has 2 seconds
    // on screen before the player is released.
    EXPECT_EQ(help, (Log{"board.ShowHelpLineById(5055,0)", "board.ShowHelpLineById(5056,4)",
                         "board.ShowHelpLineById(5057,8)", "board.BlockInput(10)"}));
    EXPECT_EQ(Count(fresh.log, "medalion.Show()"), drawn ? 1 : 0);
    EXPECT_EQ(fresh.profile().GetFlag(kPenelopeDisabled), "yes");
    EXPECT_FALSE(fresh.profile().HasTask(3770));
    // The medallion puts the bunch of keys on the ground and disables the profile object, which is
    // why later entries no longer fade it.
    EXPECT_TRUE(Listed(fresh.profile().GetOnGroundItems(), kPenelopesRoom, "bunch_of_keys_ep7"));
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kPenelopesRoom, "penelope_profile"));
  }
}

// --- The Itaka coast ----------------------------------------------------------------------------

TEST_F(Ep7Test, TheGatesCloseUpOpensOnceAfterItsKeysBoard) {
  // The flag set here is the one the gates keys board leaves behind; entering twice checks that
  // the first entry clears it.
  profile().SetFlag(kOpenGatesCloseUp, "yes");
  world.showBoard(kItakaCoast);
  world.enterLevel();
  world.enterLevel();
  // One call over two entries: the flag is cleared to empty on the first, so the second entry does
  // not reopen the close-up.
  EXPECT_EQ(logged("board.OpenIncreaseDialog(" + kGates + ",0)"), 1);
  EXPECT_EQ(profile().GetFlag(kOpenGatesCloseUp), "");
}

// The bees hum for a new player and on every entry until the bow puzzle is passed; then the
// hive drops once, into the bag.
TEST_F(Ep7Test, TheBeesHumUntilTheBowPuzzleDropsTheHive) {
  // Built from kBeesLoop so the expected call follows the constant rather than a copied path.
  const std::string bees = "board.StartLoopSound(" + std::string(kBeesLoop) + ",0)";
  world.showBoard(kItakaCoast).addObject("beehive");
  // The first entry has the bee-sound flag unset, as for a new player; the second has it set to
  // "yes". Both hum, giving the count of 2.
  world.enterLevel();
  profile().SetFlag(kBeeSound, "yes");
  world.enterLevel();
  EXPECT_EQ(logged(bees), 2);
  EXPECT_FALSE(Listed(profile().GetOnGroundItems(), kItakaCoast, "bag_with_hive_ep7"));
  // Given in upper-case, backslash form; the story is expected to count it as the bow puzzle. The
  // Passed row sets the drop-hive flag to "yes" and the bee-sound flag to "no".
  world.passPuzzle("DATA\\levels\\ep_7\\bow_minigame\\bow_minigame.xml");
  world.log.clear();
  // Two entries after the puzzle: no humming, and one falling animation and one 2.5 block, because
  // the drop-hive flag is cleared to empty on the first entry.
  world.enterLevel();
  world.enterLevel();
  EXPECT_EQ(logged(bees), 0);
  EXPECT_EQ(logged("beehive.SetAnimation(data/animations/ep_7/itaka_coast/beehive_falling.anm,0,1)"), 1);
  EXPECT_EQ(logged("board.BlockInput(2.5)"), 1);
  EXPECT_TRUE(Listed(profile().GetOnGroundItems(), kItakaCoast, "bag_with_hive_ep7"));
  // Both the empty bag and the hive are disabled, so the coast shows only the bag with the hive,
  // which lies on the ground.
  EXPECT_TRUE(profile().IsObjectDisabled(kItakaCoast, "bag_for_hive"));
  EXPECT_TRUE(profile().IsObjectDisabled(kItakaCoast, "beehive"));
  EXPECT_EQ(profile().GetFlag(kDropHive), "");
}

TEST_F(Ep7Test, TheBoneQuietsTheDogWhoseHeadFadesOnlyWhenShown) {
  // Alpha 255 or 0 decides whether the head counts as shown; only a shown head fades out.
  for (bool headShown : {true, false}) {
    SCOPED_TRACE(headShown);
    FakeQuestWorld fresh;
    describe(fresh);
    fresh.pickUp("bone_ep7", false);
    FakeBoard& house = fresh.showBoard(kHouse);
    house.addObject("dog_head").alpha = headShown ? 255 : 0;
    // Present but invisible, as before the bone; it fades out in both cases.
    house.addObject("dog_hed_with_bone").visible = false;
    fresh.useItem("to_use_bone_ep7", "bone_ep7");
    EXPECT_EQ(Count(fresh.log, "dog_head.FadeOut(5.5,0,1)"), headShown ? 1 : 0);
    EXPECT_EQ(Count(fresh.log, "dog_hed_with_bone.FadeOut(3.5,2,0)"), 1);
    // The real door zone is enabled and the fake one disabled, so the door no longer triggers the
    // growl row.
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kHouse, "to_house_doors_ep7"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kHouse, "to_house_doors_fake_ep7"));
  }
}

// --- The episode -------------------------------------------------------------------------------

class Ep7ScenarioTest : public Ep7Test {
 protected:
  // Each row names a zone, the items it accepts and a flag. The flag is true for zones that no
  // story row enables, such as to_door_increase, and false for those a row enables, such as
  // to_hidden_tray, which the door click turns on.
  Ep7ScenarioTest() {
    scene(kKitchen, {{"to_door_increase", {}, true},
                     {"to_hidden_tray", {}, false},
                     {"to_hidden_feathers", {}, false},
                     {"to_closed_ambry_ep7", {"cupboard_handle_ep7"}, true},
                     {"to_ambry_ep7", {}, false},
                     {"to_use_board_lock_ep7", {"board_lock_ep7"}, true},
                     {"to_penelopes_room", {}, false}});
    scene(kKitchenDoor, {{"to_use_tray_ep7", {"tray_ep7"}, true},
                         {"to_use_awl_ep7", {"awl_ep7"}, false},
                         {"to_move_tray_ep7", {}, false},
                         {"to_use_kitchen_key_ep7", {"kitchen_key_ep7"}, false},
                         {"to_click_on_kitchen_key_ep7", {}, false}});
    scene(kItakaCoast, {{"to_use_sack_ep7", {"sack_ep7"}, true},
                        {"to_use_bow_with_arrows_ep7", {kBowWithArrows}, false},
                        {"to_sack_ho", {}, false},
                        {"to_pliers_ho", {}, false}});
    scene(kBoats, {{"to_use_poker_ep7", {"poker_ep7"}, true}, {"to_use_boat_lid_ep7", {}, false}});
    scene(kGates, {{"to_gates_lock_ep7", {"bunch_of_keys_ep7"}, true}, {"to_click_on_gates_key_ep7", {}, false}});
    scene(kPenelopesRoom, {{"to_penelope_ep7", {"medalion_ep7"}, true},
                           {"to_chest_cover_ep7", {}, false},
                           {"to_rusty_lock_ep7", {"vinegar_ep7"}, false},
                           {"to_chest_lock_ep7", {"bunch_of_keys_ep7"}, false},
                           {"to_click_on_key_ep7", {}, false},
                           {"to_use_pliers_ep7", {"pliers_ep7"}, false},
                           {"to_use_bowstring_ep7", {"bowstring_ep7"}, true}});
    scene(kHouse, {{"to_use_bone_ep7", {"bone_ep7"}, true},
                   {"to_house_doors_ep7", {}, false},
                   {"to_use_bag_with_hive_ep7", {"bag_with_hive_ep7"}, false}});
    scene(kTarget, {{"to_use_feathers_ep7", {"feathers_ep7"}, true},
                    {"to_use_rope_for_arrows_ep7", {"rope_for_arrows_ep7"}, false}});
    // The searches lead back where they were opened.
    for (const char* search : {"tray", "feathers"})
      hiddenScene(Level("kitchen_hidden/kitchen_hidden_" + std::string(search)), kKitchen);
    // Both coast searches return to the coast and both kitchen searches return to the kitchen, as
    // in the first pick-up test.
    for (const char* search : {"sack", "pliers"})
      hiddenScene(Level("itaka_coast_hidden/itaka_coast_hidden_" + std::string(search)), kItakaCoast);
  }

  // Registers a maker for the search level that sets the new board's next level. back is captured
  // by value so it outlives this call.
  void hiddenScene(const std::string& level, const std::string& back) {
    world.levels[level] = [back](FakeBoard& b) { b.nextLevel = back; };
  }
};

// From the kitchen to the hive in Kelvoras' house and the closing cut scene; the keys
// boards' own changes to the saved game are made by hand where the boards would make them.
TEST_F(Ep7ScenarioTest, FromTheKitchenToTheClosingCutScene) {
  // Making the start cut scene's board sets the episode's opening tasks; its row also removes
  // cockleshell_ep6.
  world.showBoard(kStartCutScene);
  world.boardMade();
  // Exactly these three tasks, in this order, before any step runs.
  EXPECT_EQ(profile().GetTasks(), (std::vector<int>{3767, 3768, 3766}));
  // The test needs an empty string back from RunScenario. ASSERT stops at the first stage that
  // fails, since every later stage builds on the profile it leaves.
  ASSERT_EQ(RunScenario(world, {Enter(kKitchen), Take("poker_ep7"), ClickOn("to_door_increase"),
                                Enter(Level("kitchen_hidden/kitchen_hidden_tray")), Take("tray_ep7"),
                                Enter(kKitchenDoor), Use("tray_ep7", "to_use_tray_ep7"), Enter(kBoats),
                                Use("poker_ep7", "to_use_poker_ep7"), ClickOn("to_use_boat_lid_ep7"), Take("awl_ep7"),
                                Enter(kItakaCoast), Take("medalion_ep7"), Enter(kKitchenDoor),
                                Use("awl_ep7", "to_use_awl_ep7"), ClickOn("to_move_tray_ep7"),
                                Take("kitchen_key_ep7"), Use("kitchen_key_ep7", "to_use_kitchen_key_ep7"),
                                ClickOn("to_click_on_kitchen_key_ep7"), Enter(kKitchen), ClickOn("to_penelopes_room"),
                                Enter(kPenelopesRoom), Use("medalion_ep7", "to_penelope_ep7"),
                                Take("bunch_of_keys_ep7"), Take("bowstring_ep7"), Take("cupboard_handle_ep7"),
                                ClickOn("to_chest_cover_ep7"), Enter(kKitchen),
                                Use("cupboard_handle_ep7", "to_closed_ambry_ep7"), ClickOn("to_ambry_ep7"),
                                Take("vinegar_ep7"), Take("rope_for_arrows_ep7"), Enter(kPenelopesRoom),
                                Use("vinegar_ep7", "to_rusty_lock_ep7"), Use("bunch_of_keys_ep7", "to_chest_lock_ep7")}),
            "");
  // Using the keys on the chest lock switches to the room's keys board, so that board's changes
  // are applied by hand below.
  EXPECT_EQ(world.board()->level, kRoomKeys);
  // 3770 was added on entering the room and removed by giving the medallion.
  EXPECT_FALSE(profile().HasTask(3770));
  // The room's keys board breaks the key in the chest; the gates' board turns the gates' key.
  profile().EnableZone(kPenelopesRoom, "to_click_on_key_ep7", 0, true);
  ASSERT_EQ(RunScenario(world, {Enter(kPenelopesRoom), ClickOn("to_click_on_key_ep7"), Enter(kGates),
                                Use("bunch_of_keys_ep7", "to_gates_lock_ep7")}),
            "");
  EXPECT_EQ(world.board()->level, kGatesKeys);
  // These three lines copy the gates keys board's rows: the zone, the flag that makes the coast
  // open the gates close-up, and the keys removed once both keys boards have started.
  profile().EnableZone(kGates, "to_click_on_gates_key_ep7", 0, true);
  profile().SetFlag(kOpenGatesCloseUp, "yes");
  profile().RemoveInventoryItem("bunch_of_keys_ep7");
  // Entering the coast with the flag set opens the gates close-up; the gates key click then
  // enables the pliers search.
  ASSERT_EQ(RunScenario(world, {Enter(kItakaCoast), Enter(kGates), ClickOn("to_click_on_gates_key_ep7"),
                                Enter(Level("itaka_coast_hidden/itaka_coast_hidden_pliers")), Take("pliers_ep7"),
                                Enter(kPenelopesRoom), Use("pliers_ep7", "to_use_pliers_ep7"), Take("armour_ep7"),
                                Use("bowstring_ep7", "to_use_bowstring_ep7"), Take("bow_ep7"), Enter(kKitchen),
                                Enter(Level("kitchen_hidden/kitchen_hidden_feathers")), Take("feathers_ep7"),
                                Enter(kTarget), Use("feathers_ep7", "to_use_feathers_ep7"),
                                Use("rope_for_arrows_ep7", "to_use_rope_for_arrows_ep7"), Take("arrows_ep7"),
                                Enter(kHouse), Take("bone_ep7"), Take("board_lock_ep7"),
                                Use("bone_ep7", "to_use_bone_ep7"), ClickOn("to_house_doors_ep7"), Enter(kKitchen),
                                Use("board_lock_ep7", "to_use_board_lock_ep7")}),
            "");
  // 3767 went with the bow and arrows, 3768 with the armour pick-up, and 3769 came from opening
  // the house doors.
  EXPECT_EQ(profile().GetTasks(), (std::vector<int>{3769, 3766}));
  EXPECT_TRUE(profile().HasInventoryItem(kBowWithArrows));
  // The sack's zone takes the sack only; the bow with arrows shown to it opens the search.
  world.showBoard(kItakaCoast);
  // The sack's zone enables to_sack_ho only for the bow with arrows, so the sack search cannot be
  // entered without this click.
  world.click("to_use_sack_ep7", kBowWithArrows);
  // The board lock used in the kitchen set the doors-locked flag, so the bag used at the house
  // ends the episode here.
  ASSERT_EQ(RunScenario(world, {Enter(kItakaCoast), Enter(Level("itaka_coast_hidden/itaka_coast_hidden_sack")),
                                Take("sack_ep7"), Use("sack_ep7", "to_use_sack_ep7"),
                                Use(kBowWithArrows, "to_use_bow_with_arrows_ep7"), Pass(kBowMinigame),
                                Enter(kItakaCoast), Take("bag_with_hive_ep7"), Enter(kHouse),
                                Use("bag_with_hive_ep7", "to_use_bag_with_hive_ep7")}),
            "");
  EXPECT_EQ(world.board()->level, kEndCutScene);
  // The hive's row removes 3769 and 3766, the last two tasks.
  EXPECT_TRUE(profile().GetTasks().empty());
  // The armour and the bow with arrows stay with the player.
  EXPECT_EQ(profile().GetInventory().size(), 2u);
  EXPECT_TRUE(profile().HasInventoryItem("armour_ep7"));
  EXPECT_TRUE(profile().HasInventoryItem(kBowWithArrows));
}

// --- Every row of the story's tables --------------------------------------------------------

const std::string kMouthTalk = "penelopes_mouth.PlayAnimation(data/animations/ep_7/penelopes_room/penelope_mouth_talk.anm,0,1,0)";
// Logged when the bone's zone or the fake door is clicked while the dog's head is invisible; both
// click rows share it.
const std::vector<std::string> kDogGrowls = {"dog_head.Show()", "dog_head.SetAlpha(0)", "dog_head.FadeIn(9.5,0,1)",
                                             "dog_head.FadeOut(9.5,1.5,0)",
                                             "world.PlayGameSound(sounds/ep_7/kelvoras_house/dog_growl,0,100,0)"};

// Each row gives a step, its zone, the level, the expected effects in shorthand and logged calls,
// and the item in hand. Some rows add a set-up list, and rows whose calls start with "cu:" also
// give the close-up's level.
TEST_F(Ep7Test, EveryItemUsedOnAZoneLeavesWhatItsRowSays) {
  const std::string door = "kitchen/door_increase_dialog";
  const std::string target = "kelvoras_house/target_increase_dialog";
  // The two bag rows differ only in the doors-locked flag in their set-up: without it the bag is
  // kept and a line shown; with it the bag goes, the end cut scene loads and two tasks are
  // removed.
  CheckStoryRows(7, {
      {Step::Use, "to_use_tray_ep7", "kitchen", {"gone tray_ep7", "shown kitchen tray_on_ground",
        "shown " + door + " tray_on_ground", "zone- " + door + " to_use_tray_ep7",
        "zone- " + door + " to_use_awl_dummy_ep7", "zone+ " + door + " to_use_awl_ep7"}, "tray_ep7"},
      {Step::Use, "to_use_poker_ep7", "itaka_coast", {"gone poker_ep7",
        "zone- itaka_coast/boats_increase_dialog to_use_poker_ep7",
        "zone+ itaka_coast/boats_increase_dialog to_use_boat_lid_ep7",
        "hidden itaka_coast/boats_increase_dialog boats_lock", "hidden itaka_coast boat_lock",
        "boat_lock.FadeOut(3,0,1)", "closeup.PlayBlockingAnimation(use_poker)",
        "cu:boats_lock.SetAnimation(data/animations/ep_7/itaka_coast/boats_increase_dialog/boats_lock.anm,0,1)",
        "cu:boats_lock.SetHideOnAnimationEnd()"}, "poker_ep7", {}, "itaka_coast/boats_increase_dialog"},
      {Step::Use, "to_use_board_lock_ep7", "kitchen", {"gone board_lock_ep7", "zone- kitchen to_use_board_lock_ep7",
        "shown kitchen board_lock", "flag doors_was_locked_ep7=yes"}, "board_lock_ep7"},
      {Step::Use, "to_use_awl_ep7", "kitchen", {"gone awl_ep7", "shown " + door + " kitchen_key_ep7",
        "hidden " + door + " key", "zone- " + door + " to_use_awl_ep7", "zone+ " + door + " to_move_tray_ep7",
        "zone+ " + door + " to_use_kitchen_key_ep7", "closeup.PlayBlockingAnimation(use_awl_ep7)",
        "board.BlockInput(2.5)",
        "cu:key.SetAnimation(data/animations/ep_7/kitchen/door_increase_dialog/key.anm,0,1)",
        "cu:key.SetHideOnAnimationEnd()"}, "awl_ep7", {}, door},
      {Step::Use, "to_use_kitchen_key_ep7", door, {"gone kitchen_key_ep7", "zone- " + door + " to_use_kitchen_key_ep7",
        "shown " + door + " key2", "zone+ " + door + " to_click_on_kitchen_key_ep7"}, "kitchen_key_ep7"},
      {Step::Use, "to_penelope_ep7", "penelopes_room", {"gone medalion_ep7",
        "zone- penelopes_room to_penelope_ep7", "zone+ penelopes_room to_increase_dialog",
        "zone+ penelopes_room to_chest_cover_ep7", "ground penelopes_room bunch_of_keys_ep7", kMouthTalk,
        "penelope_crying.FadeIn(4.5,2.6,1)", "hidden penelopes_room penelope_profile",
        "hidden penelopes_room penelopes_left_hand_profile", "flag peneloper_disabled_ep7=yes", "task- 3770",
        "board.ShowHelpLineById(5055,0)", "board.ShowHelpLineById(5056,4)", "board.ShowHelpLineById(5057,8)",
        "board.BlockInput(10)", "medalion.Show()"}, "medalion_ep7"},
      {Step::Use, "to_use_bowstring_ep7", "penelopes_room", {"gone bowstring_ep7",
        "zone- penelopes_room to_use_bowstring_ep7", "ground penelopes_room bow_ep7", "shown penelopes_room bow_ep7",
        "bow_ep7.FadeIn(10000,0,1)", "hidden penelopes_room bow_ep7_no_string"}, "bowstring_ep7"},
      {Step::Use, "to_closed_ambry_ep7", "kitchen", {"gone cupboard_handle_ep7", "zone- kitchen to_closed_ambry_ep7",
        "zone+ kitchen to_ambry_ep7", "hidden kitchen ambry_door_no_handle", "shown kitchen ambry_door",
        "ground kitchen vinegar_ep7", "ground kitchen rope_for_arrows_ep7"}, "cupboard_handle_ep7"},
      {Step::Use, "to_rusty_lock_ep7", "penelopes_room", {"gone vinegar_ep7", "zone- penelopes_room to_rusty_lock_ep7",
        "zone+ penelopes_room to_chest_lock_ep7", "hidden penelopes_room key_hole_closed_rusted",
        "shown penelopes_room key_hole_opened", "key_hole_closed_rusted.FadeOut(3,1.5,1)",
        "key_hole_opened.FadeIn(3,1.5,1)", "board.PlayObjectOnce(use_vinegar_ep7,1)",
        "use_vinegar_ep7_pouring.Show()", "use_vinegar_ep7_pouring.SetAlpha(255)",
        "use_vinegar_ep7_pouring.SetFrameLooped(0)", "use_vinegar_ep7_pouring.SetUpdateDelay(1)"}, "vinegar_ep7"},
      {Step::Use, "to_chest_lock_ep7", "penelopes_room", {"kept bunch_of_keys_ep7",
        "zone- penelopes_room to_chest_lock_ep7",
        "board.GoToLevel(data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml,0)",
        "hint use_bunch_of_keys_in_room_ep7"}, "bunch_of_keys_ep7"},
      {Step::Use, "to_gates_lock_ep7", "itaka_coast/gates_increase_dialog", {"kept bunch_of_keys_ep7",
        "zone- itaka_coast/gates_increase_dialog to_gates_lock_ep7",
        "board.GoToLevel(data/levels/ep_7/gates_keys_minigame/keys_minigame.xml,0)",
        "hint use_bunch_of_keys_on_gates_ep7"}, "bunch_of_keys_ep7"},
      {Step::Use, "to_use_pliers_ep7", "penelopes_room", {"gone pliers_ep7", "zone- penelopes_room to_use_pliers_ep7",
        "zone- penelopes_room chest_lid_text_ep7", "hidden penelopes_room armour_chest_lid_locked",
        "shown penelopes_room armour_chest_lid", "armour_chest_lid_locked.HideAfter(3.5)",
        "armour_chest_lid.FadeIn(10000,3.4,1)", "ground penelopes_room armour_ep7",
        "board.PlayObjectOnce(use_nippers,0)"}, "pliers_ep7"},
      {Step::Use, "to_use_feathers_ep7", target, {"gone feathers_ep7", "zone- " + target + " to_use_feathers_ep7",
        "zone+ " + target + " to_use_rope_for_arrows_ep7", "hidden " + target + " old_arrows",
        "shown " + target + " new_arrows", "old_arrows.HideAfter(0)", "new_arrows.FadeIn(10000,0,1)"}, "feathers_ep7"},
      {Step::Use, "to_use_rope_for_arrows_ep7", target, {"gone rope_for_arrows_ep7",
        "zone- " + target + " to_use_rope_for_arrows_ep7", "ground " + target + " arrows_ep7",
        "hidden " + target + " new_arrows", "shown " + target + " arrows_ep7"}, "rope_for_arrows_ep7"},
      {Step::Use, "to_use_bone_ep7", "kelvoras_house", {"gone bone_ep7", "zone- kelvoras_house to_use_bone_ep7",
        "zone- kelvoras_house to_house_doors_fake_ep7", "zone+ kelvoras_house to_house_doors_ep7",
        "hidden kelvoras_house dog_01", "dog_01.FadeOut(3,2,1)", "dog_head.FadeOut(5.5,0,1)",
        "dog_hed_with_bone.Show()", "dog_hed_with_bone.FadeIn(5.5,0,1)", "dog_hed_with_bone.FadeOut(3.5,2,0)"},
       "bone_ep7"},
      {Step::Use, "to_use_sack_ep7", "itaka_coast", {"gone sack_ep7", "shown itaka_coast bag_for_hive",
        "zone- itaka_coast to_use_sack_ep7", "zone+ itaka_coast to_use_bow_with_arrows_ep7"}, "sack_ep7"},
      {Step::Use, "to_use_bow_with_arrows_ep7", "itaka_coast", {"kept bow_with_arrows_ep7",
        "zone- itaka_coast to_use_bow_with_arrows_ep7",
        "board.GoToLevel(data/levels/ep_7/bow_minigame/bow_minigame.xml,0)", "hint use_bow_with_arrows_ep7"},
       "bow_with_arrows_ep7"},
      {Step::Use, "to_use_bag_with_hive_ep7", "kelvoras_house", {"kept bag_with_hive_ep7",
        "board.ReleaseItemInHand(1)", "board.ShowHelpLineById(5208,0)"}, "bag_with_hive_ep7"},
      {Step::Use, "to_use_bag_with_hive_ep7", "kelvoras_house", {"gone bag_with_hive_ep7",
        "board.GoToLevel(data/levels/ep_7/end_cut_scene/end_cut_scene_01.xml,0)", "task- 3769", "task- 3766"},
       "bag_with_hive_ep7", {"flag doors_was_locked_ep7=yes"}},
  }, describe);
}

// In pick-up rows an empty level means no board is on screen. The set-up adds "found" for the
// other half of a pair, or "item" for a piece already carried.
TEST_F(Ep7Test, EveryItemTakenLeavesWhatItsRowSays) {
  // The arrows row closes the target close-up while the bow row does not, matching
  // TheArrowsAloneOnlyCloseTheTarget.
  CheckStoryRows(7, {
      {Step::PickUp, "tray_ep7", "kitchen", {"zone- kitchen to_hidden_tray", "board.GoToNextLevel()"}},
      {Step::PickUp, "medalion_ep7", "penelopes_room", {"board.ShowHelpLineById(5004,0)"}},
      {Step::PickUp, "kitchen_key_ep7", "", {"hidden kitchen tray_on_ground",
        "hidden kitchen/door_increase_dialog tray_on_ground"}},
      {Step::PickUp, "pliers_ep7", "itaka_coast", {"zone- itaka_coast to_pliers_ho", "board.GoToNextLevel()"}},
      {Step::PickUp, "bone_ep7", "", {"zone- kelvoras_house to_basket_increase", "zone+ kelvoras_house trash_text_ep7",
        "world.CloseCloseUpDialogs(1)"}, "", {"found board_lock_ep7"}},
      {Step::PickUp, "board_lock_ep7", "", {"zone- kelvoras_house to_basket_increase",
        "zone+ kelvoras_house trash_text_ep7", "world.CloseCloseUpDialogs(1)"}, "", {"found bone_ep7"}},
      {Step::PickUp, "armour_ep7", "", {"zone+ kitchen to_hidden_feathers", "task- 3768"}},
      {Step::PickUp, "sack_ep7", "itaka_coast", {"zone- itaka_coast to_sack_ho", "board.GoToNextLevel()"}},
      {Step::PickUp, "feathers_ep7", "kitchen", {"zone- kitchen to_hidden_feathers", "board.GoToNextLevel()"}},
      {Step::PickUp, "awl_ep7", "itaka_coast", {"zone- itaka_coast to_boats_increase", "world.CloseCloseUpDialogs(1)",
        "hidden itaka_coast boat_right_open", "shown itaka_coast boat_right", "boat_right.FadeIn(10000,0,1)"}},
      {Step::PickUp, "bowstring_ep7", "", {"zone- penelopes_room to_increase_dialog", "world.CloseCloseUpDialogs(1)"},
       "", {"found cupboard_handle_ep7"}},
      {Step::PickUp, "cupboard_handle_ep7", "", {"zone- penelopes_room to_increase_dialog",
        "world.CloseCloseUpDialogs(1)"}, "", {"found bowstring_ep7"}},
      {Step::PickUp, "arrows_ep7", "", {"gone bow_ep7", "kept bow_with_arrows_ep7", "task- 3767",
        "zone- kelvoras_house to_target_increase", "world.CloseCloseUpDialogs(1)"}, "", {"item bow_ep7"}},
      {Step::PickUp, "bow_ep7", "", {"gone arrows_ep7", "kept bow_with_arrows_ep7", "task- 3767"}, "",
       {"item arrows_ep7"}},
  }, describe);
}

// to_move_tray_ep7 appears twice: inside the door close-up it moves both objects and grounds the
// key; on the kitchen level it only moves the tray, to other coordinates.
TEST_F(Ep7Test, EveryZoneClickedLeavesWhatItsRowSays) {
  const std::string door = "kitchen/door_increase_dialog";
  const std::string gates = "itaka_coast/gates_increase_dialog";
  const std::string boats = "itaka_coast/boats_increase_dialog";
  // The house-doors row needs task 3766 in its set-up, and the sack row is the only click row with
  // an item in hand.
  CheckStoryRows(7, {
      {Step::Click, "to_door_increase", "kitchen", {"flag tray_ho_was_enabled_ep7=yes", "zone+ kitchen to_hidden_tray",
        "hint look_on_kitchen_door_ep7"}},
      {Step::Click, "to_move_tray_ep7", door, {"zone- " + door + " to_move_tray_ep7",
        "board.MoveObject(tray_on_ground,290,407,1,1,0)", "board.MoveObject(kitchen_key_ep7,291,398,1,1,0)",
        "ground " + door + " kitchen_key_ep7", "hint move_tray_ep7"}},
      {Step::Click, "to_move_tray_ep7", "kitchen", {"board.MoveObject(tray_on_ground,121,588,1,1,0)"}},
      {Step::Click, "to_chest_cover_ep7", "penelopes_room", {"zone- penelopes_room to_chest_cover_ep7",
        "zone+ penelopes_room to_rusty_lock_ep7", "zone+ penelopes_room chest_lid_text_ep7",
        "hidden penelopes_room cover_on", "shown penelopes_room cover_off", "hint drop_cover_ep7"}},
      {Step::Click, "to_ambry_ep7", "kitchen", {"zone- kitchen to_ambry_ep7", "hidden kitchen ambry_door",
        "shown kitchen ambry_door_open", "shown kitchen rope_for_arrows_ep7", "hint open_ambry_ep7"}},
      {Step::Click, "to_use_boat_lid_ep7", "itaka_coast", {"zone- " + boats + " to_use_boat_lid_ep7",
        "ground " + boats + " awl_ep7", "hidden " + boats + " box_lid", "shown itaka_coast boat_right_open",
        "hidden itaka_coast boat_right", "boat_right_open.FadeIn(10000,0,1)", "boat_right.HideAfter(0)",
        "hint open_boat_lid_ep7"}},
      {Step::Click, "to_click_on_kitchen_key_ep7", "kitchen", {"hidden " + door + " key2", "shown " + door + " key2_open",
        "zone- " + door + " to_click_on_kitchen_key_ep7", "zone- kitchen to_door_increase",
        "zone+ kitchen to_penelopes_room", "hidden kitchen door", "door.FadeOut(3,1.7,1)",
        "world.CloseCloseUpDialogs(1.7)", "hint open_kitchen_door_ep7"}},
      {Step::Click, "to_use_bone_ep7", "kelvoras_house", kDogGrowls, "", {"invisible dog_head"}},
      {Step::Click, "to_penelope_ep7", "penelopes_room", {kMouthTalk}},
      {Step::Click, "to_click_on_key_ep7", "penelopes_room", {"zone- penelopes_room to_click_on_key_ep7",
        "zone+ penelopes_room to_use_pliers_ep7", "hidden penelopes_room key",
        "key.SetAnimation(data/animations/ep_7/penelopes_room/key_broken.anm,0,1)", "key.SetHideOnAnimationEnd()",
        "board.BlockInput(2)", "hint click_in_room_on_key_ep7"}},
      {Step::Click, "to_click_on_gates_key_ep7", gates, {"world.CloseCloseUpDialogs(2)", "shown " + gates + " house_lock_open",
        "hidden " + gates + " house_lock_key", "zone- itaka_coast to_gates_increase",
        "zone- " + gates + " to_click_on_gates_key_ep7", "zone+ itaka_coast to_pliers_ho", "shown itaka_coast store_open",
        "hint click_in_gates_on_key_ep7"}},
      {Step::Click, "to_house_doors_ep7", "kelvoras_house", {"zone- kelvoras_house to_house_doors_ep7",
        "zone+ kelvoras_house to_use_bag_with_hive_ep7", "shown kelvoras_house door_opened",
        "door_opened.FadeIn(10000,0,1)", "task+ 3769", "board.SetTaskListDelay(3)", "board.ShowHelpLineById(5204,1)",
        "hint open_house_doors_ep7"}, "", {"task 3766"}},
      {Step::Click, "to_house_doors_fake_ep7", "kelvoras_house", kDogGrowls, "", {"invisible dog_head"}},
      {Step::Click, "to_use_sack_ep7", "itaka_coast", {"hint use_bow_with_arrows_without_sack_ep7",
        "zone+ itaka_coast to_sack_ho", "flag to_sack_ho_was_enabled_ep7=yes"}, "bow_with_arrows_ep7"},
  }, describe);
}

// Five kitchen/ho completions built from four words each: two parts, the completed object and the
// zone. Each row expects both parts hidden at once and the completed object faded in.
TEST_F(Ep7Test, EveryUseZoneEntryAndPuzzleLeavesWhatItsRowSays) {
  std::vector<RowCase> rows;
  for (const char* zone : {"lid teapot teapot_completed to_use_lid_on_teapot_ep7",
                           "pestle mortar mortar_completed to_use_pestle_on_mortar_ep7",
                           "salt dough dough_completed to_use_salt_on_dough_ep7",
                           "parrot cage parrot_completed to_use_parrot_on_cage_ep7",
                           "collar dog dog_completed to_use_collar_on_dog_ep7"}) {
    // operator>> splits on whitespace, so each string must hold exactly four words in this order.
    std::istringstream words(zone);
    std::string first, second, completed, name;
    words >> first >> second >> completed >> name;
    rows.push_back({Step::Complete, name, "kitchen/ho", {"hidden kitchen/ho " + first, "hidden kitchen/ho " + second,
                    "shown kitchen/ho " + completed, first + ".HideAfter(0)", second + ".HideAfter(0)",
                    completed + ".FadeIn(10000,0,1)"}});
  }
  // The full path the coast's entry row expects in its OpenIncreaseDialog call.
  const std::string gates = "data/levels/ep_7/itaka_coast/gates_increase_dialog/gates_increase_dialog.xml";
  // With both flags preset to "yes", one coast entry clears both, opens the gates close-up and
  // drops the hive. The bee-sound flag is left unset, so the loop still starts.
  rows.insert(rows.end(), {
      {Step::Enter, "itaka_coast", "itaka_coast", {"flag need_open_gates_inc_dialog_ep7=",
        "board.OpenIncreaseDialog(" + gates + ",0)", "flag need_drop_hive_ep7=", "shown itaka_coast bag_with_hive_ep7",
        "bag_with_hive_ep7.FadeIn(3,1.5,1)", "hidden itaka_coast bag_for_hive", "bag_for_hive.FadeOut(3,1.5,1)",
        "hidden itaka_coast bees", "bees.HideAfter(0)", "hidden itaka_coast beehive", "beehive.HideAfter(1.5)",
        "ground itaka_coast bag_with_hive_ep7", "board.BlockInput(2.5)",
        "beehive.SetAnimation(data/animations/ep_7/itaka_coast/beehive_falling.anm,0,1)",
        "board.StartLoopSound(sounds/ep_7/itaka_coast/bees,0)"}, "",
       {"flag need_open_gates_inc_dialog_ep7=yes", "flag need_drop_hive_ep7=yes"}},
      {Step::Enter, "penelopes_room", "penelopes_room", {"penelope_profile.FadeOut(4.5,1.5,1)",
        "penelope.FadeIn(4.5,1.5,1)", kMouthTalk, "board.ShowHelpLineById(5050,2.5)", "task+ 3770",
        "board.SetTaskListDelay(6)"}, "", {"object penelope_profile", "object penelope"}},
      {Step::Passed, "data/levels/ep_7/bow_minigame/bow_minigame.xml", "", {"flag need_drop_hive_ep7=yes",
        "flag need_bee_sound_coast_ep7=no"}},
  });
  // Rows are built first so the generated completions and the literal rows go through one call.
  CheckStoryRows(7, rows, describe);
}

// The gates board appears twice: with no set-up it starts its puzzle and keeps the keys; with the
// room's started flag preset it removes the keys and clears both started flags.
TEST_F(Ep7Test, EveryBoardMadeLeavesWhatItsRowSays) {
  const std::string start = "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml";
  const std::string room = "data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml";
  const std::string gates = "data/levels/ep_7/gates_keys_minigame/keys_minigame.xml";
  // The gates close-up level whose zones and objects the gates board changes.
  const std::string lock = "itaka_coast/gates_increase_dialog";
  CheckStoryRows(7, {
      {Step::BoardMade, start, start, {"gone cockleshell_ep6", "tasks 3767 3768 3766"}},
      {Step::BoardMade, room, room, {"shown penelopes_room key", "shown penelopes_room key_broken",
        "zone+ penelopes_room to_click_on_key_ep7", "flag penelope_keys_minigame_started=yes",
        "kept bunch_of_keys_ep7"}},
      {Step::BoardMade, gates, gates, {"zone+ " + lock + " to_click_on_gates_key_ep7",
        "shown " + lock + " house_lock_key", "hidden " + lock + " house_lock",
        "flag need_open_gates_inc_dialog_ep7=yes", "flag gates_keys_minigame_started=yes", "kept bunch_of_keys_ep7"}},
      {Step::BoardMade, gates, gates, {"gone bunch_of_keys_ep7", "flag gates_keys_minigame_started=",
        "flag penelope_keys_minigame_started="}, "", {"flag penelope_keys_minigame_started=yes"}},
  }, describe);
}

}  // namespace ep7_story
