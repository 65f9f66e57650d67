// The shared talk animations and sequences: each plays once, leaves alone what the board
// lacks, and the yard tools count up to the horse.
#include "game/quest/Routines.h"

#include <gtest/gtest.h>

#include "game/shell/UserProfile.h"
#include "tests/support/quest/FakeQuestWorld.h"

namespace {

using namespace Quest;
using test::FakeObject;
using test::FakeQuestWorld;

const std::string kRoutinesYard = LevelPath(1, "building_yard");
const char* const kHopliteTalk = "data/animations/ep_1/agamemnon_ship/hoplite_talk.anm";

class RoutinesTest : public ::testing::Test {
 protected:
  // Runs the effect as a click on "to_run" would.
  void run(Effect effect) {
    // Replaces the click table with one row, so each run triggers only this effect; the world was
    // built over story and sees the change.
    story.episodes[0].clickZone = {Row::On({"to_run"}).Do({std::move(effect)})};
    world.click("to_run");
  }
  // Returns the object so tests can set its alpha, animation, position or layer.
  FakeObject& add(const std::string& name) { return world.board()->addObject(name); }

  Story story;
  // Declared after story, so story is constructed first and the world can be built over it.
  FakeQuestWorld world{story};
};

// The log holds exactly the two calls of the first click; the second click adds nothing.
TEST_F(RoutinesTest, TheHopliteClickedTwiceTalksOnce) {
  world.showBoard(LevelPath(1, "agamemnon_ship"));
  add("hoplite");
  add("hoplite_head");
  run(HopliteTalk());
  run(HopliteTalk());
  EXPECT_EQ(world.log,
            (test::Log{"hoplite.PlayAnimation(" + std::string(kHopliteTalk) + ",0,1,1)",
                       "hoplite_head.PlayAnimation(data/animations/ep_1/agamemnon_ship/"
                       "hoplite_head_talk.anm,0,1,1)"}));
}

TEST_F(RoutinesTest, TheGodSpeaksOnlyWithAnAnimationThatIsNotItsSpeech) {
  world.showBoard(LevelPath(6, "waterfall"));
  FakeObject& god = add("god");
  // The 3 shows up in the log as the loop count.
  run(GodSpeak(3));
  EXPECT_TRUE(world.log.empty()) << "no animation";
  god.playing("data/animations/ep_6/waterfall/god_speak.anm");
  run(GodSpeak(3));
  EXPECT_TRUE(world.log.empty()) << "already speaking";
  god.playing("data/animations/ep_6/waterfall/god_idle.anm");
  run(GodSpeak(3));
  EXPECT_EQ(world.log, (test::Log{"god.PlayAnimation(data/animations/ep_6/waterfall/god_speak.anm,0,1,1)",
                                  "god.animation.SetLoopCount(3)"}));
}

// Alpha 254 counts as not opaque and nothing runs. At 255 seven calls are logged, from the
// profile's fade-in speed to the unface fade-in.
TEST_F(RoutinesTest, TheCarpenterTurnsOnlyFromAnOpaqueProfile) {
  world.showBoard(kRoutinesYard);
  FakeObject& head = add("carpenter_head_profile");
  add("carpenter_head_unface");
  head.alpha = 254;
  run(CarpenterFaceTurn());
  EXPECT_TRUE(world.log.empty());
  head.alpha = 255;
  run(CarpenterFaceTurn());
  EXPECT_EQ(world.log.size(), 7u);
  EXPECT_EQ(world.log.front(), "carpenter_head_profile.SetFadeInSpeed(6.5)");
  EXPECT_EQ(world.log.back(), "carpenter_head_unface.FadeIn(6.5,0,1)");
}

// The head must be at alpha 0 and not fading in. Only then does the dog growl, after first showing
// the head.
TEST_F(RoutinesTest, TheDogGrowlsOnlyWhenItsHeadIsGoneAndNotComing) {
  world.showBoard(LevelPath(7, "kelvoras_house"));
  FakeObject& head = add("dog_head");
  run(DogGrowl());
  EXPECT_TRUE(world.log.empty()) << "visible";
  head.alpha = 0;
  head.fadingIn = true;
  run(DogGrowl());
  EXPECT_TRUE(world.log.empty()) << "fading in";
  head.fadingIn = false;
  run(DogGrowl());
  EXPECT_EQ(world.log.back(), "world.PlayGameSound(sounds/ep_7/kelvoras_house/dog_growl,0,100,0)");
  EXPECT_EQ(world.log.front(), "dog_head.Show()");
}

class YardTest : public RoutinesTest {
 protected:
  void SetUp() override {
    // Describes the tools so that picking them up works.
    for (const char* tool : {"ax", "saw", "plane", "hammer"}) world.describeItem(tool);
    world.showBoard(kRoutinesYard);
    // The yard task that a tool placement closes.
    world.profile().AddTask(3709, -1);
  }
  void place(const std::string& tool) {
    world.pickUp(tool, false);
    run(PlaceToolOnYard(tool));
  }
  bool horseBuilt() {
    // The horse counts as built once the board is switching to the build_horse level.
    return world.board()->switchTarget == "data/levels/ep_1/build_horse/build_horse.xml";
  }
};

// Traced: the count starts at 1; ax and saw bring it to 3; plane makes 4, which with the nails
// flag ends the task; hammer makes 5, builds the horse and takes the hammer.
TEST_F(YardTest, TheFourthToolWithTheNailsEndsTheTaskAndTheFifthBuildsTheHorse) {
  world.profile().SetFlag("woodwarker_have_nails", "yes");
  world.profile().SetFlag(kToolsOnRightPlace, "1");
  for (const char* tool : {"ax", "saw"}) place(tool);
  EXPECT_TRUE(world.profile().HasTask(3709));
  place("plane");
  EXPECT_FALSE(world.profile().HasTask(3709));
  EXPECT_FALSE(horseBuilt());
  place("hammer");
  EXPECT_EQ(world.profile().GetFlag(kToolsOnRightPlace), "5");
  EXPECT_TRUE(horseBuilt());
  EXPECT_FALSE(world.profile().HasInventoryItem("hammer"));
}

// From 4, one tool makes 5: it builds the horse and also closes task 3709, which is still open.
TEST_F(YardTest, TheFifthToolEndsTheTaskWhenItIsStillOpen) {
  world.profile().SetFlag(kToolsOnRightPlace, "4");
  place("saw");
  EXPECT_TRUE(horseBuilt());
  EXPECT_FALSE(world.profile().HasTask(3709));
}

// A yard without the tool's place object has no corner to lay the tool at: the tool
// picture is left out, the count and the horse go on.
TEST_F(YardTest, AToolWithoutItsPlaceObjectStillCountsAndBuildsTheHorse) {
  // Only the ax gets a place object. From 3, the ax makes 4 and adds its picture at the place's
  // top-left and layer; the saw has no place, adds no picture and still makes 5.
  FakeObject& place = add("ax_place");
  place.topLeft = Voro::Vector2(10, 20);
  place.layer = 4;
  world.profile().SetFlag(kToolsOnRightPlace, "3");
  this->place("ax");
  this->place("saw");
  EXPECT_EQ(world.profile().GetAddedObjects().size(), 1u);
  EXPECT_EQ(world.profile().GetAddedObjects()[0].image_file, "images/ep_1/building_yard/ax");
  EXPECT_EQ(world.profile().GetAddedObjects()[0].pos_y, 20);
  EXPECT_EQ(world.profile().GetAddedObjects()[0].render_queue, 4);
  EXPECT_EQ(world.profile().GetFlag(kToolsOnRightPlace), "5");
  EXPECT_TRUE(horseBuilt());
}

// Without her mouth, a silent talk does nothing; a spoken one starts by fading Penelope out.
TEST_F(RoutinesTest, PenelopeSilentWithoutHerMouthDoesNothing) {
  world.showBoard(LevelPath(7, "penelopes_room"));
  add("penelope");
  run(PenelopeTalk(false));
  EXPECT_TRUE(world.log.empty());
  run(PenelopeTalk(true));
  EXPECT_EQ(world.log.front(), "penelope.FadeOut(4.5,3,1)");
}

}  // namespace
