// The story's cases of the boards, on the fake world: what cut scenes and hidden-object
// scenes change when they are made, what opening an object shows, and the switch away
// from the coast that the repaired ship turns into a dialog scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/quest/Dispatch.h"
#include "game/shell/UserProfile.h"
#include "tests/support/quest/FakeQuestWorld.h"

namespace {

using namespace Quest;
using test::FakeQuestWorld;

// Level paths for the cases below, each built by LevelPath from an episode number and a folder
// key, so the key names both the folder and the file.
const std::string kCasesAthena = LevelPath(1, "dialog_with_athena");
const std::string kCasesTroyDay = LevelPath(1, "troy_day");
const std::string kCasesTent = LevelPath(1, "kelvoras_tent");
const std::string kCasesCoast = LevelPath(4, "coast");
const std::string kCasesPalmGrove = LevelPath(4, "palm_glove");
const std::string kCasesCircTable = LevelPath(4, "circ_table");

// True only when the call was logged exactly once: a missing call and a repeated one both fail, so
// each check through it also shows that the case did not run twice.
bool Logged(const FakeQuestWorld& world, const std::string& call) {
  return std::count(world.log.begin(), world.log.end(), call) == 1;
}

// The first making needs task 3701 on the list and replaces it with 3702 while it enables the roll
// parts on their levels; the stored flag then keeps the second making from doing any of that
// again.
TEST(BoardCasesTest, AthenasSceneEnablesTheRollPartsOnceAndFadesHerInEachTime) {
  FakeQuestWorld world;
  UserProfile& player = world.profile();
  player.AddTask(3701, -1);
  world.showBoard(kCasesAthena);
  world.board()->addObject("athena");
  world.boardMade();
  EXPECT_EQ(player.GetFlag("athena_roll_parts_was_enabled"), "yes");
  EXPECT_FALSE(player.IsObjectDisabled(kCasesTroyDay, "athena_roll_part_1"));
  EXPECT_TRUE(player.WasZoneEverEnabled({kCasesTroyDay, "to_take_roll_part_on_troy_day"}));
  EXPECT_TRUE(player.WasZoneEverDisabled(LevelPath(1, "building_yard"), "soup_text"));
  EXPECT_EQ(player.GetTasks(), std::vector<int>{3702});
  // The hair is not in this scene: only its fade is left out.
  EXPECT_EQ(world.log, test::Log{"athena.FadeIn(0.7,2.2,1)"});

  // Task 3709 is added by hand before the second making, and the list stays {3702, 3709}: the
  // one-time row neither removes nor adds a task, while Athena's fade is logged again.
  player.AddTask(3709, -1);
  world.log.clear();
  world.boardMade();
  EXPECT_EQ(player.GetTasks(), (std::vector<int>{3702, 3709}));
  EXPECT_EQ(world.log, test::Log{"athena.FadeIn(0.7,2.2,1)"});
}

// Removing a task that is not on the list would keep it off the list for good.
TEST(BoardCasesTest, TheCircTableTakesItsTaskOffOnlyWhileItIsOn) {
  // The hint and the help go with the first making; at that time task 3745 is not yet listed.
  FakeQuestWorld world;
  world.episode = "ep_4";
  world.hints = {"move_to_circ_table_ep4"};
  world.showBoard(kCasesCircTable);
  world.boardMade();
  // The task is added only after the first making and is still on the list, so that making removed
  // nothing it did not find.
  world.profile().AddTask(3745, -1);
  EXPECT_EQ(world.profile().GetTasks(), std::vector<int>{3745});
  EXPECT_TRUE(Logged(world, "board.ShowHelpWhenFadedIn(4030)"));
  EXPECT_TRUE(world.hints.empty());

  // With the task now on the list, the next making takes it off.
  world.boardMade();
  EXPECT_TRUE(world.profile().GetTasks().empty());
}

TEST(BoardCasesTest, OpeningAnObjectShowsWhatLiesInsideOrOpensItsPair) {
  struct Case {
    std::string level;
    std::string opened;
    // What shows while it is open, fading in at that speed; empty when nothing does.
    std::string inside;
    std::string speed;
    // What opens with it; empty when nothing does.
    std::string pair;
  };
  // Each of these two levels holds a pair of objects that open each other.
  const std::string refrigerant = "data/levels/ep_6/distillery_hiden/distillery_hiden_refrigerant.xml";
  const std::string sickle = "data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml";
  // The ruby case writes its level in capitals with backslashes, so the case must still be found
  // when the level is compared as a path; the lantern opens nothing, and its expected log is
  // empty.
  const Case cases[] = {
      {kCasesTent, "chest_lid", "bracelet", "3", ""},
      {kCasesTent, "lantern", "", "", ""},
      {"data/levels/ep_2/cyclops_table/cyclops_table_key.xml", "drawer", "pearl", "3", ""},
      {"data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_coin.xml", "basket", "apple", "3", ""},
      {"DATA\\levels\\ep_5\\aid_temple_hidden\\aids_temple_hidden_ruby.xml", "box", "ruby", "6", ""},
      {refrigerant, "bunch1", "", "", "bunch2"},
      {refrigerant, "bunch2", "", "", "bunch1"},
      {sickle, "grape_left", "", "", "grape_right"},
      {sickle, "grape_right", "", "", "grape_left"},
      {"data/levels/ep_7/kitchen_hidden/kitchen_hidden_feathers.xml", "goblet", "ear_ring", "3", ""},
  };
  // Every object that any case shows; each is hidden in the saved game first, so the check after
  // opening can tell which one the opening enabled.
  const std::vector<std::string> insides = {"bracelet", "pearl", "apple", "ruby", "ear_ring"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    FakeQuestWorld world;
    world.showBoard(c.level);
    // All openable objects lie on every board, so a pair case fails only if the story opens the
    // wrong partner, not because its partner is absent.
    for (const char* name : {"chest_lid", "lantern", "drawer", "basket", "box", "bunch1", "bunch2", "grape_left",
                             "grape_right", "goblet"})
      world.board()->addObject(name);
    for (const std::string& name : insides) {
      world.board()->addObject(name);
      world.profile().HideLevelObject(c.level, name, false, false, 0, true, 0);
    }
    // Cleared so that the log holds only what the opening did.
    world.log.clear();

    world.openObject(c.opened);
    for (const std::string& name : insides)
      EXPECT_EQ(world.profile().IsObjectDisabled(c.level, name), name != c.inside) << name;
    test::Log shown;
    if (!c.inside.empty())
      shown = {c.inside + ".Show()", c.inside + ".ClearDrawSuppression()", c.inside + ".FadeIn(" + c.speed + ",0,1)"};
    if (!c.pair.empty()) shown = {c.pair + ".PlayOpenAnimation(1)"};
    EXPECT_EQ(world.log, shown);

    // A second opening closes the object, and what was inside is disabled again.
    world.openObject(c.opened);
    if (!c.inside.empty()) {
      EXPECT_TRUE(world.profile().IsObjectDisabled(c.level, c.inside)) << "closed";
    }
  }
}

// The flag alone does not switch: leaving the palm grove keeps it. Leaving the coast with it set
// sends the switch to the dialog scene, sets the flag to "no" and reopens the grove's way to the
// canyon; the third leave, with "no" stored, keeps the target "away".
TEST(BoardCasesTest, LeavingTheCoastAfterTheShipIsRepairedGoesToTheDialogSceneOnce) {
  FakeQuestWorld world;
  world.episode = "ep_4";
  world.hints = {"move_to_palm_glove_ep4"};
  UserProfile& player = world.profile();
  player.SetFlag("need_dialog_after_repair_ship", "yes");
  world.showBoard(kCasesPalmGrove);
  world.leaveLevel();
  EXPECT_EQ(player.GetFlag("need_dialog_after_repair_ship"), "yes") << "only the coast";

  world.showBoard(kCasesCoast);
  world.leaveLevel();
  EXPECT_EQ(world.board()->switchTarget, LevelPath(4, "dialog_after_repair_ship"));
  EXPECT_EQ(player.GetFlag("need_dialog_after_repair_ship"), "no");
  EXPECT_TRUE(player.WasZoneEverDisabled(kCasesCoast, "to_repaired_ship"));
  EXPECT_TRUE(player.WasZoneEverEnabled({kCasesPalmGrove, "to_canyon"}));
  EXPECT_TRUE(player.WasZoneEverDisabled(kCasesPalmGrove, "to_canyon_dummy"));
  EXPECT_TRUE(world.hints.empty());

  world.showBoard(kCasesCoast);
  world.leaveLevel();
  EXPECT_EQ(world.board()->switchTarget, "away");
}

// The legs' sitting animation is set to be removed when it ends, and the standing animations of
// the legs and the hand are queued behind it with SetNextAnimation, so the cyclops stands only
// once the scene's animations finish.
TEST(BoardCasesTest, TheCyclopsStandsUpOnceTheScenesAnimationsEnd) {
  FakeQuestWorld world;
  world.showBoard(LevelPath(2, "dialog_with_cyclop_after_fish"));
  world.board()->addObject("polyphem_legs").playing("data/animations/ep_2/cyclops_cave/sit.anm");
  world.board()->addObject("polyphem_hand");
  world.boardMade();
  EXPECT_EQ(world.log,
            (test::Log{"polyphem_legs.animation.SetRemoveWhenFinished(1)",
                       "polyphem_legs.SetNextAnimation(data/animations/ep_2/cyclops_cave/stay_polyphem_legs.anm,1)",
                       "polyphem_hand.SetNextAnimation(data/animations/ep_2/cyclops_cave/"
                       "stay_polyphem_right_hand.anm,1)"}));
  EXPECT_EQ(world.profile().GetTasks(), std::vector<int>{3723});
}

// The level picker opens levels before any player is chosen.
TEST(BoardCasesTest, WithoutAPlayerOrABoardTheCasesDoNothing) {
  // The first three calls come with neither a board nor a player, the last three with a board but
  // the player dropped; none of them logs a call or moves the leave's target from "away".
  FakeQuestWorld world;
  world.boardMade();
  world.leaveLevel();
  world.openObject("chest_lid");
  world.showBoard(kCasesCoast);
  world.board()->addObject("chest_lid");
  world.dropPlayer();
  world.boardMade();
  world.leaveLevel();
  world.openObject("chest_lid");
  EXPECT_EQ(world.board()->switchTarget, "away");
  EXPECT_TRUE(world.log.empty());
}

}  // namespace
