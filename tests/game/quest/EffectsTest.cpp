// The effect vocabulary on the player's real saved game: what reaches the scene on screen
// and what is only stored.
#include "game/quest/Effects.h"

#include <gtest/gtest.h>

#include "game/quest/Dispatch.h"
#include "game/shell/UserProfile.h"
#include "tests/support/quest/FakeQuestWorld.h"

namespace {

using namespace Quest;
using test::FakeQuestWorld;

const std::string kEffectsYard = LevelPath(1, "building_yard");

// run puts the effects into one click row of the first episode's tables and clicks its zone, so
// each test sees its effects run through the dispatch.
class EffectsTest : public ::testing::Test {
 protected:
  void run(Effects effects) {
    story.episodes[0].clickZone = {Row::On({"to_run"}).Do(std::move(effects))};
    world.click("to_run");
  }

  Story story;
  FakeQuestWorld world{story};
};

// The last part of the key names the file: "forest/increase_dialog" gives the folder
// forest/increase_dialog and the file increase_dialog.xml.
TEST_F(EffectsTest, LevelKeysBecomePathsUnderTheEpisodeFolder) {
  EXPECT_EQ(LevelPath(1, "greeks_camp"), "data/levels/ep_1/greeks_camp/greeks_camp.xml");
  EXPECT_EQ(LevelPath(2, "forest/increase_dialog"),
            "data/levels/ep_2/forest/increase_dialog/increase_dialog.xml");
}

// Showing is undoing a hide: an object the level shows already, or one never hidden, stays.
TEST_F(EffectsTest, OnlyADisabledObjectShows) {
  // The tent is only invisible on the board, not disabled in the saved game, so Show does nothing.
  world.showBoard(kEffectsYard);
  world.board()->addObject("tent").visible = false;
  run({Show(kEffectsYard, "tent", Fade())});
  EXPECT_TRUE(world.log.empty());
  EXPECT_FALSE(world.board()->object("tent")->visible);

  // Hidden first without a fade, the tent is then shown with Fade(), which is logged as
  // FadeIn(3,0,1).
  run({Hide(kEffectsYard, "tent", NoFade()), Show(kEffectsYard, "tent", Fade())});
  EXPECT_EQ(world.log, (test::Log{"tent.HideAfter(0)", "tent.Show()", "tent.ClearDrawSuppression()",
                                  "tent.FadeIn(3,0,1)"}));
  EXPECT_FALSE(world.profile().IsObjectDisabled(kEffectsYard, "tent"));
}

TEST_F(EffectsTest, AHideStatesItsFadeAndItsShadowAndMayOnlyBeStored) {
  world.showBoard(kEffectsYard);
  world.board()->addObject("rope");
  world.board()->addObject("rope_shadow");
  world.board()->addObject("net");
  // After(2) delays both fades by 2 s, the shadow's first; RecordedOnly leaves the net on screen
  // and only disables it in the saved game.
  run({Hide(kEffectsYard, "rope", Fade(), WithShadow(), After(2)),
       Hide(kEffectsYard, "net", NoFade(), RecordedOnly())});
  EXPECT_EQ(world.log, (test::Log{"rope_shadow.FadeOut(3,2,1)", "rope.FadeOut(3,2,1)"}));
  EXPECT_TRUE(world.profile().IsObjectDisabled(kEffectsYard, "net"));
  EXPECT_TRUE(world.profile().IsObjectDisabled(kEffectsYard, "rope_shadow"));
}

// The board shows the camp, not the yard the effects name, so even the camp's own "tent" is not
// touched.
TEST_F(EffectsTest, ChangesToAnotherLevelAreOnlyStored) {
  world.showBoard(LevelPath(1, "greeks_camp"));
  world.board()->addObject("tent");
  run({Hide(kEffectsYard, "tent", Fade()), Disable(kEffectsYard, "to_tent"), Ground(kEffectsYard, "flint")});
  EXPECT_TRUE(world.log.empty());
  EXPECT_TRUE(world.profile().IsObjectDisabled(kEffectsYard, "tent"));
  EXPECT_TRUE(world.profile().WasZoneEverDisabled(kEffectsYard, "to_tent"));
}

TEST_F(EffectsTest, TasksAreAddedOnceAndBeforeAnother) {
  // AddTaskOnce does not bring back 3704, which was added and removed before; 3709 stays.
  run({AddTask(3704), AddTaskBefore(3709, 3704), RemoveTask(3704), AddTaskOnce(3704)});
  EXPECT_TRUE(world.profile().HasTask(3709));
  EXPECT_FALSE(world.profile().HasTask(3704));
}

// Every effect names what it touches, for the linter.
TEST_F(EffectsTest, EffectsNameTheLevelsAndThingsTheyTouch) {
  // The shadow of a hide is named as an object of its own, a board-level enable is marked
  // "@board", and When names its condition's flag and the task of its branch.
  const NameList names = NamesOf({Hide(kEffectsYard, "tent", Fade(), WithShadow()), Enable(BoardLevel, "to_tent"),
                                  Sound("sounds/ep_1/x"), EraseHint("take_flint_ep1"),
                                  When(FlagIs("f", "yes"), {AddTask(3704)})});
  std::vector<std::string> texts;
  for (const NameUse& use : names)
    texts.push_back(std::string(KindName(use.kind)) + ":" + use.name + (use.level == BoardLevel ? "@board" : ""));
  EXPECT_EQ(texts, (std::vector<std::string>{"level:" + kEffectsYard, "object:tent", "object:tent_shadow",
                                             "zone:to_tent@board", "sound:sounds/ep_1/x",
                                             "hint:take_flint_ep1", "flag:f", "task:3704"}));
}

}  // namespace
