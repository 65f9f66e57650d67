// Episode 3's story on the fake world with a real profile: the leaves on the temple steps,
// the two torches, the door puzzle's parts, the mirrors, shield, sickle and duster of the
// altar, the level entries and the doors to Helios, and a scenario from the stones to the
// mirrors puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/shell/names/Ep3Names.h"
#include "tests/support/quest/EpisodeTest.h"
#include "tests/support/quest/Scenario.h"
#include "tests/support/quest/StoryRows.h"

// The episodes' names differ only by namespace: each file keeps its own, as the program's
// files share compile units.
namespace ep3_story {

using namespace Quest;
using namespace Ep3;
using namespace test;

class Ep3Test : public EpisodeTest {
 protected:
  // Every TEST_F on this fixture starts from the fixture's world already prepared for episode 3.
  // The tests then drive it through world, profile(), give, logged, zoneEnabled and zoneDisabled,
  // which come from EpisodeTest.
  Ep3Test() { Prepare(world); }

  // Static so that tests which build a fresh FakeQuestWorld for each loop round can give it the
  // same setup as the fixture's world. Those tests call it on the fresh world before they pick up,
  // show or use anything.
  static void Prepare(FakeQuestWorld& w) {
    // The episode tag matters to the story code: TheCatZoneOfEpisodeTwosNameActsInEpisodeThree
    // flips it to "ep_2" and back to show a zone acting only under "ep_3".
    w.episode = "ep_3";
    // Each item the tests pick up, give or use is described once here, for whatever episode-3 test
    // happens to need it.
    for (const char* item :
         {"sack_empty_ep3", "sack_leaves_1_ep3", "sack_leaves_2_ep3", "sack_leaves_3_ep3", "ax_ep3",
          "branch_ep3", "branch_with_spiderweb_ep3", "fire_branch_ep3", "oiler_ep3", "torch_ep3",
          "part_1_door_puzzle", "part_2_door_puzzle", "clover", "saucer", "saucer_with_milk",
          "oblation", "shield", "sun_key_ep3", "key_ep3", "sickle", "duster"})
      w.describeItem(item);
    // The scenario takes the objects stone_1 and stone_2 and then uses stone_ep3 on the steps, so
    // both names are described under this one item.
    w.describeItem("stone_ep3", {"stone_1", "stone_2"});
  }
};

// --- The steps to the temple ----------------------------------------------------------------

// The heaps in any order: the sack grows at the first, third and fifth and comes back into
// the hand; the sixth empties the hand and clears the way. Each zone erases its own hint
// and hides its own heap only.
TEST_F(Ep3Test, SixHeapsOfLeavesInAnyOrderFillTheSackAndClearTheSteps) {
  // Heap indices 0 to 5. They are shuffled each round so that the sack's growth is shown to depend
  // on how many heaps were used, not on which ones.
  std::vector<int> heaps{0, 1, 2, 3, 4, 5};
  // A fixed seed makes the three orders the same on every run, so a failing order can be replayed.
  std::mt19937 shuffle(47);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(heaps.begin(), heaps.end(), shuffle);
    // Tags every failure inside the round with its round number, which identifies the shuffled
    // order that failed.
    SCOPED_TRACE(round);
    // A new world per round keeps one round's disabled objects, flags and task changes out of the
    // next round; the fixture's own world is not used here.
    FakeQuestWorld fresh;
    Prepare(fresh);
    // The task is added up front so the last check of the round can show the sixth heap removes
    // it.
    fresh.profile().AddTask(3731, -1);
    // One hint per heap, so each use can be checked to erase exactly its own hint and no other.
    for (int heap = 0; heap < 6; ++heap) fresh.hints.push_back("use_sax_on_leaves_" + std::to_string(heap) + "_ep3");
    fresh.showBoard(kSteps);
    fresh.pickUp("sack_empty_ep3", false);
    // Tracks which sack variant the hand should hold; it is passed as the item for the next use
    // and replaced when the sack grows.
    std::string inHand = "sack_empty_ep3";
    // Indexed by how many heaps have been used, not by heap number. A name marks a use after which
    // the sack changes; nullptr means the same sack stays. Example: the third heap used (i = 2),
    // whichever heap it is, turns the sack into sack_leaves_2_ep3.
    const char* sackAt[] = {"sack_leaves_1_ep3", nullptr, "sack_leaves_2_ep3", nullptr, "sack_leaves_3_ep3", nullptr};
    for (size_t i = 0; i < heaps.size(); ++i) {
      const std::string n = std::to_string(heaps[i]);
      // Taken before the use so the next check can require exactly one hint fewer, not merely
      // fewer.
      const size_t hintsBefore = fresh.hints.size();
      // Cleared so that the SelectItemInHand count below sees only this one use.
      fresh.log.clear();
      fresh.useItem("to_leaves_" + n + "_ep3", inHand);
      EXPECT_EQ(fresh.hints.size(), hintsBefore - 1);
      EXPECT_EQ(std::count(fresh.hints.begin(), fresh.hints.end(), "use_sax_on_leaves_" + n + "_ep3"), 0);
      EXPECT_TRUE(fresh.profile().IsObjectDisabled(kSteps, "leaves_" + n));
      // Hiding the heap object and disabling its zone are checked separately; a heap's zone must
      // close as well, or the same heap could be used twice.
      EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kSteps, "to_leaves_" + n + "_ep3"));
      // The flag counts uses in order, whatever heap is hit. For example, after the fourth use it
      // reads "4" even if that heap was leaves_0.
      EXPECT_EQ(fresh.profile().GetFlag(kLeavesInSack), std::to_string(i + 1));
      // On a growing use, the old sack must leave the inventory, the new one arrive, and the hand
      // select it exactly once.
      if (sackAt[i]) {
        EXPECT_FALSE(fresh.profile().HasInventoryItem(inHand));
        inHand = sackAt[i];
        EXPECT_TRUE(fresh.profile().HasInventoryItem(inHand));
        EXPECT_EQ(Count(fresh.log, "board.SelectItemInHand(" + inHand + ")"), 1);
      } else if (i < 5) {
        EXPECT_TRUE(fresh.profile().HasInventoryItem(inHand)) << "the sack stays in hand";
        EXPECT_EQ(Count(fresh.log, "board.SelectItemInHand(" + inHand + ")"), 0);
      }
    }
    // Summing the bools counts the hidden heaps, so all six must be hidden, not just the last one
    // used.
    long hiddenHeaps = 0;
    for (int heap = 0; heap < 6; ++heap) hiddenHeaps += fresh.profile().IsObjectDisabled(kSteps, "leaves_" + std::to_string(heap));
    EXPECT_EQ(hiddenHeaps, 6);
    EXPECT_TRUE(fresh.profile().GetInventory().empty()) << "the full sack is gone";
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kSteps, "to_before_fountain"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kSteps, "to_steps_with_leaves"));
    EXPECT_FALSE(fresh.profile().HasTask(3731));
  }
}

// The ax is consumed, and for each heap index the real zone opens while its dummy zone closes. The
// tree's falling sound is queued with a delay of 2.
TEST_F(Ep3Test, TheFelledTreeOpensTheSixHeapsAndClosesTheirTwins) {
  give("ax_ep3");
  world.showBoard(kSteps);
  world.useItem("to_use_tree", "ax_ep3");
  EXPECT_FALSE(profile().HasInventoryItem("ax_ep3"));
  for (int heap = 0; heap < 6; ++heap) {
    const std::string n = std::to_string(heap);
    EXPECT_TRUE(zoneEnabled(kSteps, "to_leaves_" + n + "_ep3")) << n;
    EXPECT_TRUE(zoneDisabled(kSteps, "to_leaves_dummy_" + n + "_ep3")) << n;
  }
  EXPECT_EQ(logged("board.PlaySoundDelayed(sounds/ep_3/steps_to_temple/falling_steps,2)"), 1);
}

// Used before the stones the tree only sends the item back.
TEST_F(Ep3Test, TheTreeBeforeTheStonesKeepsTheItem) {
  give("ax_ep3");
  world.showBoard(kSteps);
  world.useItem("to_use_tree_no_stones", "ax_ep3");
  // The log must hold this single call and nothing else, so the zone changes no state and plays no
  // sound.
  EXPECT_EQ(world.log, Log{"board.ReleaseItemInHand(1)"});
  EXPECT_TRUE(profile().HasInventoryItem("ax_ep3"));
}

// --- The torches ----------------------------------------------------------------------------

struct TorchCase {
  const char* first;
  const char* second;
};

// The first torch lights its side and lifts the dark; the second takes the branch, opens the
// door puzzle and adds its task. The left one, second, holds the task's announcement back.
TEST_F(Ep3Test, TheTorchesLitInEitherOrderOpenTheDoorPuzzle) {
  // Right then left, and left then right; each order runs on its own fresh world.
  for (const TorchCase& c : {TorchCase{"right", "left"}, TorchCase{"left", "right"}}) {
    SCOPED_TRACE(c.first);
    FakeQuestWorld fresh;
    Prepare(fresh);
    // Task 3730 is present so the second torch can be shown to add 3732 ahead of it, not after it.
    fresh.profile().AddTask(3730, -1);
    fresh.pickUp("fire_branch_ep3", false);
    fresh.showBoard(kTempleEntrance);
    fresh.useItem(std::string("to_use_fire_branch_") + c.first + "_ep3", "fire_branch_ep3");
    // After the first torch the dark object is hidden, the lit side's light object is shown, and
    // the burning branch stays in the inventory for the second torch.
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kTempleEntrance, "temple_dark"));
    EXPECT_FALSE(fresh.profile().IsObjectDisabled(kTempleEntrance, std::string("temple_light_") + c.first));
    EXPECT_TRUE(fresh.profile().HasInventoryItem("fire_branch_ep3"));
    // Both torches close the close-up dialogs after 1.5; the log is cleared between them, so each
    // must do it exactly once.
    EXPECT_EQ(Count(fresh.log, "world.CloseCloseUpDialogs(1.5)"), 1);
    fresh.log.clear();
    fresh.useItem(std::string("to_use_fire_branch_") + c.second + "_ep3", "fire_branch_ep3");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("fire_branch_ep3"));
    // Once the second torch is lit, the first side's single-light object is hidden.
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kTempleEntrance, std::string("temple_light_") + c.first));
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kTempleEntrance, "to_use_door_puzzle"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kTempleEntrance, "to_altar_dark_ep3"));
    // The new task is placed in front of the existing one: {3732, 3730}.
    EXPECT_EQ(fresh.profile().GetTasks(), (std::vector<int>{3732, 3730}));
    EXPECT_EQ(Count(fresh.log, "board.ShowHelpLineById(1506,1)"), 1);
    // The delayed task list is expected only when the left torch is lit second. When the right one
    // is second, the delay count must be zero.
    EXPECT_EQ(Count(fresh.log, "board.SetTaskListDelay(1.5)"), std::string(c.second) == "left" ? 1 : 0);
    EXPECT_EQ(Count(fresh.log, "world.CloseCloseUpDialogs(1.5)"), 1);
  }
}

// --- The door puzzle ------------------------------------------------------------------------

TEST_F(Ep3Test, BothDoorPartsInEitherOrderStartTheDoorPuzzle) {
  // Both orders of the two door parts, each on a fresh world.
  for (const auto& order : {std::vector<std::string>{"part_1_door_puzzle", "part_2_door_puzzle"},
                            std::vector<std::string>{"part_2_door_puzzle", "part_1_door_puzzle"}}) {
    SCOPED_TRACE(order[0]);
    FakeQuestWorld fresh;
    Prepare(fresh);
    // Task 3732 is present so that the completion can be seen to remove it.
    fresh.profile().AddTask(3732, -1);
    fresh.showBoard(kTempleEntrance);
    for (size_t i = 0; i < order.size(); ++i) {
      fresh.pickUp(order[i], false);
      fresh.useItem("to_use_door_puzzle", order[i]);
      EXPECT_FALSE(fresh.profile().HasInventoryItem(order[i]));
      // The fake board records the level it was told to switch to. It stays empty after the first
      // part and becomes the door puzzle only after the second part, in either order.
      EXPECT_EQ(fresh.board()->switchTarget, i == 0 ? "" : kOpenDoors);
    }
    EXPECT_FALSE(fresh.profile().HasTask(3732));
    EXPECT_TRUE(Listed(fresh.profile().GetEnabledZones(), kTempleEntrance, "to_altar"));
    EXPECT_TRUE(Listed(fresh.profile().GetDisabledZones(), kTempleEntrance, "to_use_door_puzzle"));
  }
}

// Another item is taken and counts nothing; the fountain's part opens with the first use
// only.
TEST_F(Ep3Test, AnotherItemOnTheDoorIsTakenAndCountsNothing) {
  // The fixture's world is used as is: the clover is given straight into the inventory and dropped
  // on the door.
  world.showBoard(kTempleEntrance);
  give("clover");
  world.useItem("to_use_door_puzzle", "clover");
  EXPECT_FALSE(profile().HasInventoryItem("clover"));
  // Neither part flag is set by a wrong item, so the clover cannot stand in for a part.
  EXPECT_EQ(profile().GetFlag(kDoorPart1), "");
  EXPECT_EQ(profile().GetFlag(kDoorPart2), "");
  // Even the wrong item's use opens the fountain's part zone, so that zone's opening is tied to
  // the door zone being used, not to the item.
  EXPECT_TRUE(zoneEnabled(kFountain, "to_door_puzzle_part"));
  // Closing the zone by hand lets the next use and the click show that neither opens it a second
  // time.
  profile().DisableZone(kFountain, "to_door_puzzle_part", true);
  give("part_2_door_puzzle");
  world.useItem("to_use_door_puzzle", "part_2_door_puzzle");
  world.click("to_use_door_puzzle");
  EXPECT_TRUE(zoneDisabled(kFountain, "to_door_puzzle_part")) << "enabled once only";
  // Only part 2 was ever placed, so the board has nowhere to switch to yet.
  EXPECT_EQ(world.board()->switchTarget, "");
}

// --- The altar ------------------------------------------------------------------------------

// Four mirrors leave the shield alone; the fifth lets it be laid on the altar.
TEST_F(Ep3Test, TheFifthMirrorInPlaceOpensTheShieldZones) {
  // The loop clicks the first five names in kGroundMirrors in order.
  world.showBoard(kAltar);
  for (size_t i = 0; i < 5; ++i) {
    world.click(kGroundMirrors[i]);
    // Each clicked ground mirror has both its zone closed and its object hidden, so it can only be
    // placed once.
    EXPECT_TRUE(zoneDisabled(kAltar, kGroundMirrors[i]));
    EXPECT_TRUE(profile().IsObjectDisabled(kAltar, kGroundMirrors[i]));
    // The shield zone at the altar, the camp's hidden-shield zone and the mirror-less altar zone
    // all change together, and only at i == 4, the fifth click.
    EXPECT_EQ(zoneEnabled(kAltar, "to_use_shield"), i == 4);
    EXPECT_EQ(zoneEnabled(kCamp, "to_camp_ho_shield"), i == 4);
    EXPECT_EQ(zoneDisabled(kAltar, "to_altar_without_mirrors"), i == 4);
  }
  // The placed count is kept as a string flag, so five mirrors leave "5".
  EXPECT_EQ(profile().GetFlag(kMirrorsPlaced), "5");
}

// The ground mirror flies to its place at 650 pixels a second; one already there flies
// for no time and lands at the next update; without either end it takes a second and no
// picture flies.
TEST_F(Ep3Test, AMirrorFliesToItsPlaceForItsDistance) {
  // One row per flight case. withPlace adds the mirror_2 target at (490, 660), from is the ground
  // mirror's start position, flight is the exact FlyObjectImage call expected (empty for none),
  // and show is the fade-in delay expected on mirror_2.
  struct Case {
    const char* name;
    bool withPlace;
    Voro::Vector2 from;
    const char* flight;
    const char* show;
  };
  // Worked numbers for the first row: from (-290, -380) to (490, 660) is dx 780 and dy 1040, so
  // the distance is sqrt(608400 + 1081600) = 1300. At 650 a second that takes 2, which appears
  // both as the flight time and as mirror_2's fade-in delay. The second row starts on the target,
  // so both are 0.
  const Case cases[] = {
      {"1300 px away", true, Voro::Vector2(-290, -380), "board.FlyObjectImage(mirror_2_from_ground,490,660,2,-1,-1)",
       "2"},
      {"at its place", true, Voro::Vector2(490, 660), "board.FlyObjectImage(mirror_2_from_ground,490,660,0,-1,-1)",
       "0"},
      {"no place", false, Voro::Vector2(100, 140), "", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeQuestWorld fresh;
    Prepare(fresh);
    // Two hints are queued so the click can be seen to erase only its own, leaving the mirror_3
    // hint.
    fresh.hints = {"click_mirror_2_from_ground", "click_mirror_3_from_ground"};
    FakeBoard& altar = fresh.showBoard(kAltar);
    // The target object exists only in the rows with a place; the row without one exercises the
    // fixed one-second path and expects no flight.
    if (c.withPlace) altar.addObject("mirror_2").position = Voro::Vector2(490, 660);
    FakeObject& ground = altar.addObject("mirror_2_from_ground");
    ground.position = c.from;
    // The clicked zone is tied to the ground mirror's object, whose position is the start each row
    // sets.
    altar.addZone("mirror_2_from_ground").object = &ground;
    // mirror_2 starts hidden so the check that it ends up shown proves the click revealed it.
    fresh.profile().HideLevelObject(kAltar, "mirror_2", false, false, 0, false, 0);
    fresh.log.clear();
    fresh.click("mirror_2_from_ground");
    EXPECT_EQ(fresh.hints, std::vector<std::string>{"click_mirror_3_from_ground"});
    long flights = 0;
    // rfind(prefix, 0) == 0 is a prefix test. It counts every FlyObjectImage call, so an extra
    // flight fails even when the exact call below matches.
    for (const std::string& call : fresh.log) flights += call.rfind("board.FlyObjectImage(", 0) == 0;
    EXPECT_EQ(flights, *c.flight ? 1 : 0);
    if (*c.flight) {
      EXPECT_EQ(Count(fresh.log, c.flight), 1);
    }
    EXPECT_FALSE(fresh.profile().IsObjectDisabled(kAltar, "mirror_2"));
    if (c.withPlace) {
      // The middle FadeIn argument must equal the flight time, so the placed picture appears as
      // the flight lands: 2 for 1300 px and 0 when already in place.
      EXPECT_EQ(Count(fresh.log, std::string("mirror_2.FadeIn(3,") + c.show + ",1)"), 1);
    }
  }
}

// Shield and sickle in either order end with both duster zones open; the mirrors show at
// once when the shield comes second, six seconds late when the sickle does.
TEST_F(Ep3Test, TheShieldAndTheSickleInEitherOrderOpenTheDusterZones) {
  // Shield then sickle, and sickle then shield, each on a fresh world with its own altar board.
  for (const auto& order : {std::vector<std::string>{"shield", "sickle"},
                            std::vector<std::string>{"sickle", "shield"}}) {
    SCOPED_TRACE(order[0]);
    FakeQuestWorld fresh;
    Prepare(fresh);
    FakeBoard& altar = fresh.showBoard(kAltar);
    // The object is added and hidden first so that its FadeIn call, and that call's delay, can be
    // observed.
    altar.addObject("mirrors_after_brunch_cut");
    fresh.profile().HideLevelObject(kAltar, "mirrors_after_brunch_cut", false, false, 0, false, 0);
    for (size_t i = 0; i < order.size(); ++i) {
      fresh.pickUp(order[i], false);
      fresh.useItem("to_use_" + order[i], order[i]);
      EXPECT_FALSE(fresh.profile().HasInventoryItem(order[i]));
      // Neither duster zone opens after the first item (i == 0); both open after the second,
      // whichever it is.
      EXPECT_EQ(Listed(fresh.profile().GetEnabledZones(), kAltar, "to_use_duster_1"), i == 1);
      EXPECT_EQ(Listed(fresh.profile().GetEnabledZones(), kAltar, "to_use_duster_2"), i == 1);
    }
    // The mirrors' fade-in waits 6 when the sickle is used second and 0 when the shield is.
    const std::string delay = order[1] == "sickle" ? "6" : "0";
    EXPECT_EQ(Count(fresh.log, "mirrors_after_brunch_cut.FadeIn(3," + delay + ",1)"), 1);
    // mirror_7 is hidden only in the order that ends with the sickle.
    EXPECT_EQ(fresh.profile().IsObjectDisabled(kAltar, "mirror_7"), order[1] == "sickle");
  }
}

// The first dirt keeps the duster; the second takes it and starts the mirrors puzzle. Each
// zone erases its own hint both times.
TEST_F(Ep3Test, TheSecondDirtWipedTakesTheDusterAndStartsTheMirrorsPuzzle) {
  // Wiping front then left, and left then front; the hint checks use order[1] to name the dirt
  // still left.
  for (const auto& order : {std::vector<int>{1, 2}, std::vector<int>{2, 1}}) {
    SCOPED_TRACE(order[0]);
    FakeQuestWorld fresh;
    Prepare(fresh);
    fresh.hints = {"use_duster_1", "use_duster_2"};
    fresh.pickUp("duster", false);
    fresh.showBoard(kAltar);
    // The first wipe keeps the duster and leaves the board where it is.
    fresh.useItem("to_use_duster_" + std::to_string(order[0]), "duster");
    EXPECT_TRUE(fresh.profile().HasInventoryItem("duster"));
    EXPECT_EQ(fresh.board()->switchTarget, "");
    // Only the wiped zone's hint is gone; the other dirt's hint remains.
    EXPECT_EQ(fresh.hints, std::vector<std::string>{"use_duster_" + std::to_string(order[1])});
    fresh.useItem("to_use_duster_" + std::to_string(order[1]), "duster");
    EXPECT_FALSE(fresh.profile().HasInventoryItem("duster"));
    // The second wipe consumes the duster and sends the board to kMirrors. Both dirt objects end
    // up hidden whichever side went first.
    EXPECT_EQ(fresh.board()->switchTarget, kMirrors);
    EXPECT_TRUE(fresh.hints.empty());
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kAltar, "dirt_front"));
    EXPECT_TRUE(fresh.profile().IsObjectDisabled(kAltar, "dirt_left"));
  }
}

TEST_F(Ep3Test, TheSunKeyOpensTheHiddenDoorSmoothly) {
  give("sun_key_ep3");
  FakeBoard& before = world.showBoard(kBeforeFountain);
  // The hidden door needs its object on the board so that the key's use has something to move.
  before.addObject("secret_door");
  world.useItem("to_use_sun_key_ep3", "sun_key_ep3");
  EXPECT_FALSE(profile().HasInventoryItem("sun_key_ep3"));
  // The key is not put into the inventory but left on the ground before the fountain, to be taken
  // later.
  EXPECT_TRUE(Listed(profile().GetOnGroundItems(), kBeforeFountain, "key_ep3"));
  EXPECT_TRUE(zoneDisabled(kBeforeFountain, "to_increase_dialog"));
  // The hiding place's sound waits 1.5 and the dialogs close after 1; each is logged exactly once.
  EXPECT_EQ(logged("board.PlaySoundDelayed(sounds/ep_3/before_fontain/open_hiding_place,1.5)"), 1);
  EXPECT_EQ(logged("world.CloseCloseUpDialogs(1)"), 1);
}

// --- Pick-ups and hidden-object scenes --------------------------------------------------------

TEST_F(Ep3Test, AnItemFoundInAHiddenObjectSceneMovesItOnAndClosesItsWay) {
  // A hidden-object scene is on screen, so picking up the shield there moves the board on.
  FakeBoard& camp = world.showBoard(Level("camp_hidden_shield"));
  (void)camp;
  // Picking up the shield ends the scene with one GoToNextLevel call and closes the camp's way
  // into it.
  world.pickUp("shield");
  EXPECT_EQ(logged("board.GoToNextLevel()"), 1);
  EXPECT_TRUE(zoneDisabled(kCamp, "to_camp_ho_shield"));
  give("sickle");
  // give adds the sickle without the board taking part, so the count stays at the one call from
  // the shield.
  EXPECT_EQ(logged("board.GoToNextLevel()"), 1) << "off any board nothing moves on";
  // The altar's way into the sickle's scene still closes on the give.
  EXPECT_TRUE(zoneDisabled(kAltar, "to_sickle"));
}

// The cat's zone keeps its episode-2 name and acts in episode 3 only.
TEST_F(Ep3Test, TheCatZoneOfEpisodeTwosNameActsInEpisodeThree) {
  // The same level name serves for showing the board and for both hidden-object checks.
  const std::string level = Level("camp_hidden_shield");
  world.showBoard(level);
  // Under "ep_2" completing the zone must hide nothing, so the cat stays visible.
  world.episode = "ep_2";
  world.completeUseZone("to_use_head_on_cat_ep2");
  EXPECT_FALSE(profile().IsObjectDisabled(level, "cat"));
  // Switched back to "ep_3", the same zone hides both the cat and the cat's head.
  world.episode = "ep_3";
  world.completeUseZone("to_use_head_on_cat_ep2");
  EXPECT_TRUE(profile().IsObjectDisabled(level, "cat"));
  EXPECT_TRUE(profile().IsObjectDisabled(level, "head_of_cat"));
}

// --- Level entries and scripts --------------------------------------------------------------

TEST_F(Ep3Test, TheDoorsToHeliosWaitForTheFadeAndOpenOnce) {
  FakeBoard& entrance = world.showBoard(kTempleEntrance);
  // doors_opened is added and hidden so that its single fade-in can be counted.
  entrance.addObject("doors_opened");
  profile().HideLevelObject(kTempleEntrance, "doors_opened", false, false, 0, false, 0);
  profile().SetFlag(kOpenHeliosDoors, "yes");
  // While the fader is busy, the level script must leave the request flag untouched at "yes".
  world.faderIdle = false;
  world.updateLevelScript();
  EXPECT_EQ(profile().GetFlag(kOpenHeliosDoors), "yes");
  world.faderIdle = true;
  // Two updates with the fader idle: the first opens the doors and sets the flag to "no"; the
  // second must not open them again. This is why the FadeIn count must still be 1.
  world.updateLevelScript();
  world.updateLevelScript();
  EXPECT_EQ(profile().GetFlag(kOpenHeliosDoors), "no");
  EXPECT_TRUE(profile().IsObjectDisabled(kTempleEntrance, "doors_closed"));
  EXPECT_EQ(logged("doors_opened.FadeIn(3,0,1)"), 1);
}

// The altar's doors slide once; task 3730 ends on every entry while it is current.
TEST_F(Ep3Test, TheAltarDoorsSlideOnceAndTheTempleTaskEnds) {
  // The task and the request flag are both set before entry, so one entry can show the doors
  // sliding and the task ending.
  profile().AddTask(3730, -1);
  profile().SetFlag(kOpenAltarDoors, "yes");
  FakeBoard& altar = world.showBoard(kAltar);
  altar.addObject("door_left");
  altar.addObject("door_right");
  world.enterLevel();
  // The flag is cleared to an empty string, not to "no", after the doors slide.
  EXPECT_EQ(profile().GetFlag(kOpenAltarDoors), "");
  EXPECT_FALSE(profile().HasTask(3730));
  EXPECT_EQ(logged("door_left.SetUpdateDelay(1)"), 1);
  // The entry blocks input for 4 while the doors move, and door_left's updates are delayed by 1.
  EXPECT_EQ(logged("board.BlockInput(4)"), 1);
  EXPECT_EQ(logged("board.PlaySoundDelayed(sounds/ep_3/altar/open_doors,1)"), 1);
  world.log.clear();
  // A second entry with the flag cleared and the task gone must log nothing at all.
  world.showBoard(kAltar);
  world.enterLevel();
  EXPECT_TRUE(world.log.empty());
}

TEST_F(Ep3Test, TheStepsAddTheirTaskBeforeTheTemplesOnlyWhenNeverAdded) {
  profile().AddTask(3730, -1);
  world.showBoard(kSteps);
  world.enterLevel();
  EXPECT_EQ(profile().GetTasks(), (std::vector<int>{3731, 3730}));
  EXPECT_EQ(logged("board.ShowHelpLineById(1458,1)"), 1);
  // After 3731 is removed, a second entry neither re-adds it nor shows the line again. So being
  // absent from the task list is not enough for the task to come back.
  profile().RemoveTask(3731);
  world.enterLevel();
  EXPECT_EQ(profile().GetTasks(), std::vector<int>{3730});
  EXPECT_EQ(logged("board.ShowHelpLineById(1458,1)"), 1);
}

// Entering the altar doors level erases its hint and opens the altar's sun-key zone.
TEST_F(Ep3Test, TheAltarDoorsLevelOpensTheSunKeyZoneOnce) {
  world.hints = {"move_to_altar_doors_ep3"};
  world.showBoard(kAltarDoors);
  world.enterLevel();
  EXPECT_TRUE(world.hints.empty());
  EXPECT_TRUE(zoneEnabled(kAltar, "to_sun_key_ep3"));
  // The zone is closed by hand; re-entering must leave it closed, showing the opening happens
  // once.
  profile().DisableZone(kAltar, "to_sun_key_ep3", true);
  world.enterLevel();
  EXPECT_TRUE(zoneDisabled(kAltar, "to_sun_key_ep3"));
}

// --- A scenario -----------------------------------------------------------------------------

class Ep3ScenarioTest : public Ep3Test {
 protected:
  // The scenario fixture fills world.levels with one builder per level; each builder adds that
  // level's zones, with the items each zone accepts, plus the objects to take. It then closes
  // every zone the story opens later.
  Ep3ScenarioTest() {
    // Each pair is a zone name and the item names it accepts; an empty list gives a zone that
    // takes no item.
    const auto zones = [](FakeBoard& b, std::vector<std::pair<std::string, std::vector<std::string>>> list) {
      for (auto& [zone, accepts] : list) b.addZone(zone).accepts = accepts;
    };
    // The builders capture the zones helper by value, so they stay usable after the constructor
    // returns.
    world.levels[kSteps] = [zones](FakeBoard& b) {
      zones(b, {{"to_use_stones_ep3", {"stone_ep3"}}, {"to_use_tree_no_stones", {"ax_ep3"}},
                {"to_use_tree", {"ax_ep3"}}, {"to_before_fountain", {}}});
      // All six heap zones accept every sack variant, since the sack in hand changes as the heaps
      // are cleared.
      for (int heap = 0; heap < 6; ++heap)
        zones(b, {{"to_leaves_" + std::to_string(heap) + "_ep3",
                   {"sack_empty_ep3", "sack_leaves_1_ep3", "sack_leaves_2_ep3", "sack_leaves_3_ep3"}}});
      for (const char* item : {"stone_1", "stone_2", "ax_ep3", "sack_empty_ep3"}) b.addObject(item);
    };
    world.levels[kBeforeFountain] = [zones](FakeBoard& b) {
      zones(b, {{"to_use_branch_ep3", {"branch_ep3"}}, {"to_increase_dialog", {}}});
      b.addObject("branch_ep3");
    };
    world.levels[kCamp] = [zones](FakeBoard& b) {
      zones(b, {{"to_use_branch_on_fire_ep3", {"branch_with_spiderweb_ep3"}}});
    };
    world.levels[kTempleEntrance] = [zones](FakeBoard& b) {
      zones(b, {{"to_use_fire_branch_right_ep3", {"fire_branch_ep3"}},
                {"to_use_fire_branch_left_ep3", {"fire_branch_ep3"}},
                {"to_use_door_puzzle", {"part_1_door_puzzle", "part_2_door_puzzle"}}});
    };
    world.levels[kAltar] = [zones](FakeBoard& b) {
      zones(b, {{"to_use_oblation", {"oblation"}}, {"to_use_shield", {"shield"}},
                {"to_use_sickle", {"sickle"}}, {"to_use_duster_1", {"duster"}}, {"to_use_duster_2", {"duster"}}});
      for (const char* mirror : kGroundMirrors) zones(b, {{mirror, {}}});
    };
    world.levels[kAltarDoors] = [zones](FakeBoard& b) { zones(b, {{"to_use_key_ep3", {"key_ep3"}}}); };
    // The zones the story opens start closed.
    for (int heap = 0; heap < 6; ++heap)
      profile().DisableZone(kSteps, "to_leaves_" + std::to_string(heap) + "_ep3", true);
    for (const char* zone : {"to_use_tree", "to_before_fountain"}) profile().DisableZone(kSteps, zone, true);
    profile().DisableZone(kBeforeFountain, "to_increase_dialog", true);
    profile().DisableZone(kTempleEntrance, "to_use_door_puzzle", true);
    for (const char* zone : {"to_use_shield", "to_use_sickle", "to_use_duster_1", "to_use_duster_2"})
      profile().DisableZone(kAltar, zone, true);
    for (const char* mirror : kGroundMirrors) profile().DisableZone(kAltar, mirror, true);
  }

  // Builds one Use per heap in index order 0 to 5. sacks[heap] is the sack held before that heap:
  // it changes after heaps 0, 2 and 4. For example, heap 3 is used with sack_leaves_2_ep3 because
  // heap 2 turned sack 1 into sack 2.
  std::vector<ScenarioStep> leaves() {
    std::vector<ScenarioStep> steps;
    const char* sacks[] = {"sack_empty_ep3", "sack_leaves_1_ep3", "sack_leaves_1_ep3", "sack_leaves_2_ep3",
                           "sack_leaves_2_ep3", "sack_leaves_3_ep3"};
    for (int heap = 0; heap < 6; ++heap) steps.push_back(Use(sacks[heap], "to_leaves_" + std::to_string(heap) + "_ep3"));
    return steps;
  }
};

// The stones and the tree, the leaves, the branch and the torches, the door's parts (the
// puzzle passed outside), then the altar up to the mirrors puzzle.
TEST_F(Ep3ScenarioTest, FromTheStonesToTheMirrorsPuzzle) {
  // The steps are in story order: the stones must come before the ax opens the tree, and the tree
  // before the heaps.
  std::vector<ScenarioStep> steps{Enter(kSteps), Take("stone_1"), Take("stone_2"),
                                  Use("stone_ep3", "to_use_stones_ep3"), Take("ax_ep3"),
                                  Use("ax_ep3", "to_use_tree"), Take("sack_empty_ep3")};
  const std::vector<ScenarioStep> heaps = leaves();
  // The six leaf uses come right after the empty sack is taken, so the sack is in hand for the
  // first heap.
  steps.insert(steps.end(), heaps.begin(), heaps.end());
  const std::vector<ScenarioStep> rest{
      Enter(kBeforeFountain), Take("branch_ep3"), Use("branch_ep3", "to_use_branch_ep3"),
      Take("branch_with_spiderweb_ep3"), Enter(kCamp),
      Use("branch_with_spiderweb_ep3", "to_use_branch_on_fire_ep3"), Take("fire_branch_ep3"),
      Enter(kTempleEntrance), Use("fire_branch_ep3", "to_use_fire_branch_right_ep3"),
      Use("fire_branch_ep3", "to_use_fire_branch_left_ep3"), Take("part_1_door_puzzle"),
      Use("part_1_door_puzzle", "to_use_door_puzzle"), Take("part_2_door_puzzle"),
      Use("part_2_door_puzzle", "to_use_door_puzzle"), Pass(kOpenDoors), Enter(kAltar),
      Take("oblation"), Use("oblation", "to_use_oblation"), ClickOn("mirror_6_from_ground"),
      ClickOn("mirror_2_from_ground"), ClickOn("mirror_3_from_ground"), ClickOn("mirror_4_from_ground"),
      ClickOn("mirror_5_from_ground"), Take("shield"), Use("shield", "to_use_shield"), Enter(kAltarDoors),
      Take("key_ep3"), Use("key_ep3", "to_use_key_ep3"), Enter(kAltar), Take("sickle"), Use("sickle", "to_use_sickle"),
      Take("duster"), Use("duster", "to_use_duster_1"), Use("duster", "to_use_duster_2")};
  steps.insert(steps.end(), rest.begin(), rest.end());
  // RunScenario returns an empty string when every step succeeds, and otherwise a message naming
  // the failing step, as the next test shows.
  EXPECT_EQ(RunScenario(world, steps), "");
  // The last duster use leaves the board on the mirrors puzzle.
  EXPECT_EQ(world.board()->level, kMirrors);
  // The inventory ends empty, so every item taken on the way was also used.
  EXPECT_TRUE(profile().GetInventory().empty());
}

TEST_F(Ep3ScenarioTest, TheTreeCannotBeFelledBeforeTheStones) {
  // Steps count from 1: Enter, Take, then the Use is step 3. to_use_tree starts closed in this
  // fixture, and only the stones open it.
  EXPECT_EQ(RunScenario(world, {Enter(kSteps), Take("ax_ep3"), Use("ax_ep3", "to_use_tree")}),
            "step 3, use ax_ep3 on to_use_tree: the zone is disabled");
}

// --- The story's tables, row by row -----------------------------------------------------------

// Each item found in a search moves the search on and closes its way in.
TEST(Ep3RowsTest, EveryItemTakenHasItsConsequences) {
  // Each row gives the step kind, its subject and its level, then the expected board calls
  // followed by state lines that appear (+) or disappear (-). For example, "+item shield" means
  // the shield is in the inventory afterwards.
  const std::vector<RowCase> table = {
      {Step::PickUp, "shield", "camp", {"board.GoToNextLevel()", "board.DisableZone(to_camp_ho_shield)",
       "+erased move_to_ho_shield_ep3", "+item shield", "+zone off camp to_camp_ho_shield"}},
      {Step::PickUp, "saucer", "fountain", {"board.GoToNextLevel()", "board.DisableZone(to_saucer_ep3)",
       "+erased to_ho_saucer_ep3", "+item saucer", "+zone off fountain to_saucer_ep3"}},
      {Step::PickUp, "part_1_door_puzzle", "fountain", {"board.GoToNextLevel()",
       "board.DisableZone(to_door_puzzle_part)", "+erased to_ho_part_1_door_puzzle_ep3",
       "+item part_1_door_puzzle", "+zone off fountain to_door_puzzle_part"}},
      {Step::PickUp, "sun_key_ep3", "altar", {"board.GoToNextLevel()", "board.DisableZone(to_sun_key_ep3)",
       "+erased move_to_ho_sun_key_ep3", "+item sun_key_ep3", "+zone off altar to_sun_key_ep3"}},
      {Step::PickUp, "ax_ep3", "camp", {"board.GoToNextLevel()", "board.DisableZone(to_camp_ho_ax)",
       "+erased to_ho_ax_ep3", "+item ax_ep3", "+zone off camp to_camp_ho_ax"}},
      {Step::PickUp, "sickle", "altar", {"board.GoToNextLevel()", "board.DisableZone(to_sickle)",
       "+erased move_to_ho_sickle_ep3", "+item sickle", "+zone off altar to_sickle"}},
      // Another episode's item and its take hint mean nothing here.
      {Step::PickUp, "machete", "camp", {"+item machete"}},
  };
  // The setup describes every item the rows pick up before the table is checked for episode 3.
  CheckStoryRows(3, table, [](FakeQuestWorld& world) {
    for (const char* item : {"shield", "saucer", "part_1_door_puzzle", "sun_key_ep3", "ax_ep3", "sickle", "machete"})
      world.describeItem(item);
  }, Expect::Whole);
}

TEST(Ep3RowsTest, EveryUseZoneOfTheSearchesLeavesItsCompletedForm) {
  // Every row completes a zone in the same hidden-object scene.
  const char* search = "camp_hidden";
  const std::vector<RowCase> table = {
      // The zone keeps the name it was given in episode 2's scenes.
      {Step::Complete, "to_use_head_on_cat_ep2", search, CompletionTrace(search, "cat", "head_of_cat", "cat_completed"),
       "", {"object cat", "object head_of_cat", "hidden cat_completed"}},
      {Step::Complete, "to_use_scissors_on_rope_ep3", search,
       Join({{"rope.HideAfter(0)", "scissors.HideAfter(0)"}, Revealed("piece_of_rope", 10000),
       Revealed("rope_completed", 10000), {"-hidden camp_hidden piece_of_rope",
       "-hidden camp_hidden rope_completed", "+hidden camp_hidden rope", "+hidden camp_hidden scissors"}}), "",
       {"object rope", "object scissors", "hidden piece_of_rope", "hidden rope_completed"}},
      {Step::Complete, "to_use_thread_on_needle_ep3", search,
       CompletionTrace(search, "thread", "needle", "needle_completed"), "", {"object thread", "object needle",
       "hidden needle_completed"}},
      {Step::Complete, "to_use_arrows_on_quiver_ep3", search,
       CompletionTrace(search, "arrows", "quiver", "quiver_completed"), "", {"object arrows", "object quiver",
       "hidden quiver_completed"}},
      {Step::Complete, "to_use_wings_on_pegasus_ep3", search,
       CompletionTrace(search, "wings", "pegasus", "pegasus_completed"), "", {"object wings", "object pegasus",
       "hidden pegasus_completed"}},
      {Step::Complete, "to_use_grindstone_on_axe_ep3", search,
       CompletionTrace(search, "grindstone", "axe", "axe_completed"), "", {"object grindstone", "object axe",
       "hidden axe_completed"}},
      {Step::Complete, "to_use_persimmon_on_basket_ep3", search,
       CompletionTrace(search, "basket", "persimmon", "basket_completed"), "", {"object basket", "object persimmon",
       "hidden basket_completed"}},
      {Step::Complete, "to_use_lid_on_saucepan_ep3", search,
       CompletionTrace(search, "lid", "saucepan", "saucepan_completed"), "", {"object lid", "object saucepan",
       "hidden saucepan_completed"}},
      // A zone named for this episode that belongs to the next one.
      {Step::Complete, "to_use_vase2_on_mug_ep3", search, {}, "", {"object vase2", "object mug",
       "hidden mug_completed"}},
  };
  // No items are needed, so the setup does nothing.
  CheckStoryRows(3, table, [](FakeQuestWorld&) {}, Expect::Whole);
}

TEST(Ep3RowsTest, EveryZoneClickedHasItsConsequences) {
  // Name of the counter flag for placed mirrors; rows state it as "name=value".
  const std::string count = "mirrors_ep6_on_righ_place_count=";
  // A ground mirror without its picture: the place shows after a second.
  auto mirror = [&](const std::string& zone, const std::string& before, Log more) {
    // The first 8 characters of a ground mirror's zone name give its place. For example,
    // "mirror_6_from_ground" gives "mirror_6".
    const std::string place = zone.substr(0, 8);
    // The row requires the zone's object, the place hidden and the counter at before. It expects
    // the place revealed, the zone hiding and disabling itself, and then the state lines given in
    // more.
    return RowCase{Step::Click, zone, "altar",
                   Join({Revealed(place, 3, 1), {zone + ".HideAfter(0)", "board.DisableZone(" + zone + ")"}, more}),
                   "", {"object " + zone, "hidden " + place, "flag " + count + before}};
  };
  // Builds a mirror's state lines: its place is shown again, its hint is erased, the counter goes
  // from before to after, the ground mirror is hidden and its zone is closed.
  auto placed = [&](const std::string& zone, const std::string& before, const std::string& after) {
    Log saved{"-hidden altar " + zone.substr(0, 8), "+erased click_" + zone, "+flag " + count + after,
              "+hidden altar " + zone, "+zone off altar " + zone};
    // When before is empty, as for the first mirror, the flag did not exist yet, so no "-flag"
    // line is expected. For the mirror going from "1" to "2", "-flag ...=1" is put in front.
    if (!before.empty()) saved.insert(saved.begin(), "-flag " + count + before);
    return saved;
  };
  const std::vector<RowCase> table = {
      {Step::Click, "to_use_saucer_with_milk", "enter_to_temple", {"snake_lies.ChangeImage(snake_attack,0,0)",
       "snake_lies.SetFrame(0,0)",
       "snake_lies.SetFrameLooped(0)", "snake_lies.ChangeImageAtAnimationEnd(snake_lies)",
       "world.PlayGameSound(sounds/ep_3/enter_to_temple/snake,0,100,0)"}, "", {"object snake_lies"}},
      {Step::Click, "to_use_saucer_with_milk", "enter_to_temple", {}},
      // The milk shows after 3 s; the goat's change waits for the next entry.
      {Step::Click, "to_use_goat_with_saucer", "fountain", Join({Revealed("saucer_with_milk", 3, 3),
       {"saucer_without_milk.FadeOut(3,3,1)", "board.AddOnGroundItem(saucer_with_milk)",
       "board.DisableZone(to_use_goat_with_saucer)", "board.PlayObjectOnce(hand_left,1)",
       "board.PlayObjectOnce(hand_left_finger,1)", "board.PlayObjectOnce(hand_right,1)",
       "world.PlayGameSound(sounds/ep_3/fountain/use_goat,0,100,0)", "-hidden fountain goat",
       "-hidden fountain saucer_with_milk", "+erased to_click_on_goat_ep3",
       "+ground fountain saucer_with_milk", "+hidden fountain goat_leg", "+hidden fountain goat_near",
       "+hidden fountain saucer_without_milk", "+hidden fountain udder_left", "+hidden fountain udder_right",
       "+zone off fountain to_use_goat_with_saucer"}}), "", {"object saucer_without_milk", "object goat_near",
       "object goat_leg", "object udder_left", "object udder_right", "hidden saucer_with_milk", "hidden goat"}},
      {Step::Click, "to_use_door_puzzle", "fountain", {"board.EnableZone(to_door_puzzle_part,0)",
       "+flag to_fountain_door_part_enabled=yes", "+zone on fountain to_door_puzzle_part"}},
      {Step::Click, "to_use_door_puzzle", "fountain", {}, "", {"flag to_fountain_door_part_enabled=yes"}},
      mirror("mirror_6_from_ground", "", placed("mirror_6_from_ground", "", "1")),
      mirror("mirror_2_from_ground", "1", placed("mirror_2_from_ground", "1", "2")),
      mirror("mirror_3_from_ground", "2", placed("mirror_3_from_ground", "2", "3")),
      mirror("mirror_4_from_ground", "3", placed("mirror_4_from_ground", "3", "4")),
      // The fifth mirror lets the shield be laid on the altar.
      mirror("mirror_5_from_ground", "4",
             Join({{"board.EnableZone(to_use_shield,0)", "board.DisableZone(to_altar_without_mirrors)"},
                   placed("mirror_5_from_ground", "4", "5"),
                   {"+zone off altar to_altar_without_mirrors", "+zone on altar to_use_shield",
                    "+zone on camp to_camp_ho_shield"}})),
  };
  CheckStoryRows(3, table, [](FakeQuestWorld&) {}, Expect::Whole);
}

TEST(Ep3RowsTest, EveryLevelEnteredHasItsConsequences) {
  const std::vector<RowCase> table = {
      // The doors slide a second late while the light shows after 3.5 s.
      {Step::Enter, "altar", "altar",
       Join({{"board.MoveObject(door_left,358,213,1,0.5,0)", "board.MoveObject(door_right,670,213,1,0.5,0)"},
       Revealed("light_before_brunch_cut", 3, 3.5f), {"door_left.SetUpdateDelay(1)",
       "door_right.SetUpdateDelay(1)", "board.BlockInput(4)",
       "board.PlaySoundDelayed(sounds/ep_3/altar/open_doors,1)",
       "world.PlayGameSound(sounds/ep_3/enter_to_temple/open_door,0,100,0)",
       "-flag need_open_heliso_altar_doors=yes", "-hidden altar light_before_brunch_cut", "-tasks 3730",
       "+moved altar door_left 358 213", "+moved altar door_right 670 213", "+tasks"}}), "", {"object door_left",
       "object door_right", "hidden light_before_brunch_cut", "flag need_open_heliso_altar_doors=yes", "task 3730"}},
      {Step::Enter, "altar", "altar", {"-tasks 3730", "+tasks"}, "", {"object door_left", "object door_right",
       "task 3730"}},
      {Step::Enter, "altar_doors", "altar_doors", {"+erased move_to_altar_doors_ep3",
       "+flag to_sun_key_was_enabled_ep3=yes", "+zone on altar to_sun_key_ep3"}},
      {Step::Enter, "altar_doors", "altar_doors", {}, "", {"flag to_sun_key_was_enabled_ep3=yes"}},
      {Step::Enter, "steps_to_temple", "steps_to_temple", {"board.ShowHelpLineById(1458,1)",
       "-tasks 3730", "+tasks 3731 3730"}, "", {"task 3730"}},
      {Step::Enter, "steps_to_temple", "steps_to_temple", {}, "", {"task 3731"}},
  };
  CheckStoryRows(3, table, [](FakeQuestWorld&) {}, Expect::Whole);
}

TEST(Ep3RowsTest, EveryBoardMadeHasItsConsequences) {
  const std::vector<RowCase> table = {
      {Step::BoardMade, "start_cut_scene", "start_cut_scene", {"board.OnInventoryItemRemoved(food_stocks_ep2)",
       "-item food_stocks_ep2", "-tasks",
       "+tasks 3730 3735"}, "", {"item food_stocks_ep2"}},
      {Step::BoardMade, "start_cut_scene", "start_cut_scene", {}, "", {"task 3730"}},
      {Step::BoardMade, "open_doors_minigame/open_doors.xml", "open_doors_minigame/open_doors.xml",
       {"+flag need_open_doors_to_helios=yes"}},
      {Step::BoardMade, "mirrors_minigame", "mirrors_minigame", {"-tasks 3735 3736 3737",
       "+flag need_effects_on_altar=yes", "+tasks 3737"}, "", {"task 3735", "task 3736", "task 3737"}},
      {Step::BoardMade, "helios_keys_minigame", "helios_keys_minigame", {"+flag need_open_heliso_altar_doors=yes"}},
  };
  // The episode-2 food stocks must be described so that the first row can hold and then lose them.
  CheckStoryRows(3, table, [](FakeQuestWorld& world) {
    world.describeItem("food_stocks_ep2");
  }, Expect::Whole);
}

// Used on its zone, an item's row takes it and shows what it changed, in its own time.
TEST(Ep3RowsTest, ItemsUsedOnTheirZonesKeepTheirDelaysAndPlaces) {
  const std::vector<RowCase> table = {
      // The secret door slides open 1.5 s later, with its sound.
      {Step::Use, "to_use_sun_key_ep3", "before_fontain", {"board.OnInventoryItemRemoved(sun_key_ep3)",
       "board.DisableZone(to_increase_dialog)", "board.AddOnGroundItem(key_ep3)",
       "board.MoveObject(secret_door,557,605,1,0.3,1.5)",
       "board.PlaySoundDelayed(sounds/ep_3/before_fontain/open_hiding_place,1.5)",
       "world.CloseCloseUpDialogs(1)", "-hidden before_fontain/increase_dialog sun", "-item sun_key_ep3",
       "+erased use_sun_key_ep3", "+ground before_fontain key_ep3",
       "+moved before_fontain secret_door 557 605", "+zone off before_fontain to_increase_dialog"}, "sun_key_ep3",
       {"object secret_door", "item sun_key_ep3", "hidden before_fontain/increase_dialog sun"}},
      // The snake drinks half a second later; the next entry finds it gone with its saucer.
      {Step::Use, "to_use_saucer_with_milk", "enter_to_temple", Join({{"board.OnInventoryItemRemoved(saucer_with_milk)",
       "board.DisableZone(to_use_saucer_with_milk)", "snake_lies.FadeOut(3,0.5,1)"},
       Revealed("snake_drink", 3, 0.5f), Revealed("saucer", 3), {"board.AddOnGroundItem(part_2_door_puzzle)",
       "snake_attack.FadeOut(3,0.5,1)", "-item saucer_with_milk", "+erased use_milk_on_snake_ep3",
       "+ground enter_to_temple part_2_door_puzzle", "+hidden enter_to_temple snake_lies",
       "+zone off enter_to_temple to_use_saucer_with_milk"}}), "saucer_with_milk", {"object snake_lies",
       "object snake_attack", "hidden snake_drink", "hidden saucer", "item saucer_with_milk"}},
      // The mirrors' task comes before the temple's, announced 1.5 s late with text 2011.
      {Step::Use, "to_use_oblation", "altar",
       Join({{"board.OnInventoryItemRemoved(oblation)", "board.DisableZone(to_use_oblation)"},
       Revealed("oblation", 3), {"board.EnableZone(to_altar_without_mirrors,0)",
       "board.EnableZone(mirror_6_from_ground,0)", "board.EnableZone(mirror_2_from_ground,0)",
       "board.EnableZone(mirror_3_from_ground,0)", "board.EnableZone(mirror_4_from_ground,0)",
       "board.EnableZone(mirror_5_from_ground,0)", "board.SetTaskListDelay(1.5)",
       "board.ShowHelpLineById(2011,1)", "-hidden altar oblation", "-item oblation", "-tasks 3735",
       "+erased use_oblation_on_altar_ep3", "+tasks 3736 3735", "+zone off altar to_use_oblation",
       "+zone on altar mirror_2_from_ground", "+zone on altar mirror_3_from_ground",
       "+zone on altar mirror_4_from_ground", "+zone on altar mirror_5_from_ground",
       "+zone on altar mirror_6_from_ground", "+zone on altar to_altar_without_mirrors"}}), "oblation",
       {"hidden oblation", "item oblation", "task 3735"}},
      // The duster is kept for the second dirt, which starts the mirrors' puzzle.
      {Step::Use, "to_use_duster_1", "altar", {"board.DisableZone(to_use_duster_1)",
       "dirt_front.FadeOut(3,0,1)", "+erased use_duster_1", "+flag dirt_front_disabled=yes",
       "+hidden altar dirt_front", "+zone off altar to_use_duster_1"}, "duster", {"object dirt_front", "item duster"}},
      {Step::Use, "to_use_duster_2", "altar", {"board.DisableZone(to_use_duster_2)", "dirt_left.FadeOut(3,0,1)",
       "board.OnInventoryItemRemoved(duster)",
       "board.GoToLevel(data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml,0)", "-item duster",
       "+erased use_duster_2", "+flag dirt_left_disabled=yes", "+hidden altar dirt_left",
       "+zone off altar to_use_duster_2"}, "duster", {"object dirt_left", "item duster",
       "flag dirt_front_disabled=yes"}},
  };
  // Each item used in the table is described so it can be held as the row's item.
  CheckStoryRows(3, table, [](FakeQuestWorld& world) {
    for (const char* item : {"sun_key_ep3", "saucer_with_milk", "oblation", "duster"}) world.describeItem(item);
  }, Expect::Whole);
}

}  // namespace ep3_story
