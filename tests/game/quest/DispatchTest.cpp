// How the story picks and runs its rows: the episode read by exact text, keys, conditions,
// item branches and tails, the steps every call runs, and the close-up rules.
#include "game/quest/Dispatch.h"

#include <gtest/gtest.h>

#include "game/shell/UserProfile.h"
#include "tests/support/quest/FakeQuestWorld.h"

namespace {

using namespace Quest;
using test::FakeQuestWorld;

// The level key of the rows below that are keyed by level.
const std::string kDispatchYard = LevelPath(1, "building_yard");

// The flag "trace" reads as the marks the effects left, in order.
Effect Mark(const std::string& mark) {
  // Declares the flag "trace" as what it touches and appends its mark to it: Mark("a") then
  // Mark("b") leave "ab", so the flag records which effects ran and in what order.
  return Computed("Mark", {FlagName("trace")}, [mark](Context& c) {
    c.profile.SetFlag("trace", c.profile.GetFlag("trace") + mark);
  });
}

class DispatchTest : public ::testing::Test {
 protected:
  std::string trace() { return world.profile().GetFlag("trace"); }
  // Episode n's tables sit at index n - 1: ep(1) is episodes[0].
  EpisodeTables& ep(int n) { return story.episodes[n - 1]; }

  // The story is declared before the world, so it is built first and already exists when the world
  // is given it.
  Story story;
  FakeQuestWorld world{story};
};

TEST_F(DispatchTest, OnlyTheExactEpisodeTextRunsItsBlock) {
  ep(1).clickZone = {Row::On({"to_tent"}).Do({Mark("1")})};
  // Other case, spaces, an episode past the tables, a leading zero and the empty text all fail to
  // select episode 1.
  for (const char* episode : {"EP_1", " ep_1", "ep_1 ", "ep_8", "ep_01", "ep_0", ""}) {
    world.episode = episode;
    world.click("to_tent");
    EXPECT_EQ(trace(), "") << '"' << episode << '"';
  }
  world.episode = "ep_1";
  world.click("to_tent");
  EXPECT_EQ(trace(), "1");
}

// The row lives in episode 2's tables and does not run, yet the use still resets the idle click
// count from 7 to 0 and erases its hint, from the list and in the saved game.
TEST_F(DispatchTest, AKeyOfAnotherEpisodeRunsNothingButTheEveryCallSteps) {
  ep(2).useItem = {Row::On({"use_saw_place"}).Do({Mark("2")})};
  world.describeItem("saw");
  world.pickUp("saw", false);
  world.idleClickCount = 7;
  world.hints = {"use_saw_place_ep1"};
  world.useItem("use_saw_place", "saw");
  EXPECT_EQ(trace(), "");
  EXPECT_EQ(world.idleClickCount, 0);
  EXPECT_TRUE(world.hints.empty());
  EXPECT_TRUE(world.profile().IsHintErased("use_saw_place_ep1"));
}

// The first click, without the night flag, runs the "first" row and stops there; the second click
// matches the night row ahead of it, so the trace reads "first" then "night".
TEST_F(DispatchTest, TheFirstMatchingRowRunsAndNoLaterOne) {
  ep(1).clickZone = {
      Row::On({"to_tent"}).If(FlagIs("night", "yes")).Do({Mark("night")}),
      Row::On({"to_tent"}).Do({Mark("first")}),
      Row::On({"to_tent"}).Do({Mark("second")}),
  };
  world.click("to_tent");
  EXPECT_EQ(trace(), "first");
  world.profile().SetFlag("night", "yes");
  world.click("to_tent");
  EXPECT_EQ(trace(), "firstnight");
}

// to_tent_3 matches no key, so only two marks.
TEST_F(DispatchTest, ARowWithSeveralKeysAnswersEach) {
  ep(1).clickZone = {Row::On({"to_tent", "to_tent_2"}).Do({Mark("t")})};
  world.click("to_tent");
  world.click("to_tent_2");
  world.click("to_tent_3");
  EXPECT_EQ(trace(), "tt");
}

// firewood takes the first branch that lists it ("wood,") and never the second; copper_vat takes
// its own; herbs has no branch and gets only body and tail: the three runs concatenate to the
// expected text.
TEST_F(DispatchTest, BodyThenTheFirstBranchOfTheItemThenTheTail) {
  ep(1).useItem = {Row::On({"to_fire"})
                       .Do({Mark("body,")})
                       .Item({"flint", "firewood"}, {Mark("wood,")})
                       .Item({"firewood"}, {Mark("never,")})
                       .Item({"copper_vat"}, {Mark("vat,")})
                       .Then({Mark("tail")})};
  for (const char* item : {"firewood", "copper_vat", "herbs"}) world.useItem("to_fire", item);
  EXPECT_EQ(trace(), "body,wood,tailbody,vat,tailbody,tail");
}

// The guard sees the "lit" written just before it; two increments from an unset flag give "2".
TEST_F(DispatchTest, EffectsRunInOrderAndGuardsSeeWhatEarlierOnesWrote) {
  ep(1).clickZone = {Row::On({"to_tent"}).Do(
      {SetFlag("lit", "yes"), When(FlagIs("lit", "yes"), {Mark("lit")}, {Mark("dark")}),
       IncrementFlag("count"), IncrementFlag("count"), When(FlagIs("count", "2"), {Mark("2")})})};
  world.click("to_tent");
  EXPECT_EQ(trace(), "lit2");
}

// The body drops the saw, yet the branch and its guard still find it: the item of the use is read
// from before the row ran.
TEST_F(DispatchTest, AHeldItemRemovedMidRowIsStillRead) {
  world.describeItem("saw");
  world.pickUp("saw", false);
  ep(1).useItem = {Row::On({"use_saw_place"})
                       .Do({RemoveItemInHand()})
                       .Item({"saw"}, {When(ItemIs("saw"), {Mark("saw")})})};
  world.useItem("use_saw_place", "saw");
  EXPECT_FALSE(world.profile().HasInventoryItem("saw"));
  EXPECT_EQ(trace(), "saw");
}

// With the player dropped, none of the entry points runs a row, erases a hint, changes the idle
// click count from 7 or logs a call.
TEST_F(DispatchTest, WithoutAPlayerNoEntryPointDoesAnything) {
  ep(1).clickZone = {Row::On({"to_tent"}).Do({Mark("x")})};
  ep(1).puzzlePassed = {Row::On({kDispatchYard}).Do({Mark("x")})};
  world.hints = {"click_on_basket_lid_ep1", "take_flint_ep1"};
  world.showBoard(kDispatchYard);
  world.dropPlayer();
  world.click("to_basket_lid");
  world.useItem("to_tent", "flint");
  world.passPuzzle(kDispatchYard);
  world.enterLevel();
  world.updateLevelScript();
  world.completeUseZone("to_tent");
  Quest::OnItemAdded(world, story, "flint", world.board());
  EXPECT_EQ(world.hints.size(), 2u);
  EXPECT_EQ(world.idleClickCount, 7);
  EXPECT_TRUE(world.log.empty());
}

// No board is shown: the rows keyed by level find nothing, and the pick-up row runs its mark but
// skips Help, which needs a board.
TEST_F(DispatchTest, WithoutABoardTheBoardStepsSkip) {
  ep(1).levelEntered = {Row::On({kDispatchYard}).Do({Mark("entered")})};
  ep(1).levelScript = {Row::On({kDispatchYard}).Do({Mark("update")})};
  ep(1).itemAdded = {Row::On({"flint"}).Do({Help(12), Mark("added")})};
  world.enterLevel();
  world.updateLevelScript();
  world.pickUp("flint", false);
  EXPECT_EQ(trace(), "added");
  EXPECT_TRUE(world.log.empty());
}

// The level is written with backslashes, capitals and an upper-case extension and still matches;
// the update row is in episode 3's tables and still runs, after episode 1's entry row: "e" then
// "u".
TEST_F(DispatchTest, LevelKeysCompareAsPathsAndTheUpdateIgnoresTheEpisode) {
  ep(3).levelScript = {Row::On({kDispatchYard}).Do({Mark("u")})};
  ep(1).levelEntered = {Row::On({kDispatchYard}).Do({Mark("e")})};
  world.showBoard("DATA\\levels\\ep_1\\Building_Yard\\building_yard.XML");
  world.enterLevel();
  world.updateLevelScript();
  EXPECT_EQ(trace(), "eu");
}

// Both spellings reach the "flint" row, so two marks; the help line shows only for the board on
// screen, not for the one makeBoard created.
TEST_F(DispatchTest, PickUpsAreKeyedInLowerCaseAndABoardOffScreenCountsAsNone) {
  ep(1).itemAdded = {Row::On({"flint"}).Do({Help(7), Mark("f")})};
  world.showBoard(kDispatchYard);
  Quest::OnItemAdded(world, story, "Flint", world.board());
  auto offScreen = world.makeBoard(kDispatchYard);
  Quest::OnItemAdded(world, story, "FLINT", offScreen.get());
  EXPECT_EQ(trace(), "ff");
  EXPECT_EQ(world.log, (test::Log{"board.ShowHelpLineById(7,0)"}));
}

// The row on its own is listed second yet marks first, and the chain's row still runs after it.
TEST_F(DispatchTest, RowsOnTheirOwnRunBeforeTheChainAndDoNotEndIt) {
  ep(1).itemAdded = {Row::On({"flint"}).Do({Mark("chain")}),
                     Row::On({"flint", "firewood"}).OnItsOwn().Do({Mark("own,")})};
  world.pickUp("flint", false);
  EXPECT_EQ(trace(), "own,chain");
}

// "ghost" is absent: its Object group is skipped and the row goes on, showing the hidden tent and
// marking "a"; the RequiredObject for it ends the row before "b".
TEST_F(DispatchTest, AMissingObjectSkipsItsGroupOnlyAndARequiredOneEndsTheRow) {
  ep(1).clickZone = {
      Row::On({"to_tent"}).Do({Object("ghost", {Obj::Show()}), Object("tent", {Obj::Show()}),
                               Mark("a"), RequiredObject("ghost", {Obj::Show()}), Mark("b")})};
  world.showBoard(kDispatchYard).addObject("tent").visible = false;
  world.click("to_tent");
  EXPECT_EQ(trace(), "a");
  EXPECT_EQ(world.log, (test::Log{"tent.Show()"}));
}

// Dialog 2 absent, or another dialog than the close-up: the close-up effects are skipped,
// and a row that says so ends there.
TEST_F(DispatchTest, WithoutTheCloseUpEitherItsEffectsOrTheRestOfTheRowAreSkipped) {
  // The trace is reset on each pass. Without dialog 2, then with another dialog open, to_lid skips
  // its close-up effect but marks, and to_box ends at that effect: one "rest".
  ep(1).clickZone = {
      Row::On({"to_lid"}).Do({CloseUp::ShowObject("lid", true), Mark("rest")}),
      Row::On({"to_box"}).EndsWithoutCloseUp().Do({CloseUp::ShowObject("lid", true), Mark("rest")}),
  };
  for (bool otherDialog : {false, true}) {
    if (otherDialog) world.openOtherDialog2();
    world.profile().SetFlag("trace", "");
    world.click("to_lid");
    world.click("to_box");
    EXPECT_EQ(trace(), "rest");
    EXPECT_TRUE(world.log.empty());
  }
  // Once the close-up is open, both rows show the lid and mark: "restrest".
  world.openCloseUp(LevelPath(1, "ship/chest_increase_dialog"));
  world.profile().SetFlag("trace", "");
  world.click("to_lid");
  world.click("to_box");
  EXPECT_EQ(trace(), "restrest");
  EXPECT_EQ(world.log, (test::Log{"closeup.ShowObject(lid,1)", "closeup.ShowObject(lid,1)"}));
}

// Only the exact texts count; every variant below reads as 0.
TEST(DispatchTables, EpisodeNumbersAreReadByExactText) {
  EXPECT_EQ(EpisodeNumber("ep_1"), 1);
  EXPECT_EQ(EpisodeNumber("ep_7"), 7);
  for (const char* text : {"EP_1", " ep_1", "ep_8", "ep_01", "ep_", "1"}) EXPECT_EQ(EpisodeNumber(text), 0) << text;
}

// Rows count from 1. Row 3 answers key "a" under the same condition as row 1 and is reported for
// "a" only; row 5 follows the unconditional row 4. Row 2 has another condition, and row 7 stands
// behind a row on its own, which does not end the chain, so neither is shadowed.
TEST(DispatchTables, ALaterRowWithTheSameKeyAndConditionIsShadowed) {
  const Table table = {
      Row::On({"a"}).If(FlagIs("f", "yes")),
      Row::On({"a"}).If(FlagIs("f", "no")),
      Row::On({"b", "a"}).If(FlagIs("f", "yes")),
      Row::On({"c"}),
      Row::On({"c"}).If(FlagIs("f", "yes")),
      Row::On({"d"}).OnItsOwn(),
      Row::On({"d"}),
  };
  EXPECT_EQ(FindShadowedRows(table), (std::vector<std::string>{"row 3: a", "row 5: c"}));
}

// The game's own tables: no row hides behind an earlier one.
TEST(DispatchTables, NoRowOfTheStoryIsShadowed) {
  // Every table of every episode of the game's story, each expected to report no shadowed row.
  const Story& story = TheStory();
  for (const EpisodeTables& tables : story.episodes)
    for (const Table* table : AllTables(tables))
      EXPECT_EQ(FindShadowedRows(*table), std::vector<std::string>{});
}

}  // namespace
