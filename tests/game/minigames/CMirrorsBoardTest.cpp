// The light puzzle on its generated level, its mirrors turned by mouse.
#include "game/minigames/CMirrorsBoard.h"

#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr const char* kMirrorsLevel = "data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml";
constexpr const char* kTurnSound = "sounds/ep_3/mirrors_minigame/skrip1";
// A turned mirror's pictures cross-fade at 25 of 255 a step.
constexpr int kCrossFade = 12;
// The lights fade in at 5.5 a step.
constexpr int kLightFade = 50;

std::vector<int> LitOf(const std::vector<MirrorState>& mirrors) {
  std::vector<int> lit;
  for (const MirrorState& state : mirrors)
    if (state.lit) lit.push_back(state.index);
  return lit;
}

class Mirrors : public test::DemoBoardFixture {
 protected:
  Mirrors() : DemoBoardFixture({"images/ep_3/mirrors_minigame/"}) { EXPECT_TRUE(enter(kMirrorsLevel)); }
  CMirrorsBoard* board() { return dynamic_cast<CMirrorsBoard*>(harness.board()); }
  CDrawableObject* mirror(int index) { return board()->Mirrors()[index - 1].mirror; }
  void turn(int index) {
    const Voro::Vector2 centre = mirror(index)->GetPosition();
    harness.click(int(centre.x), int(centre.y));
  }
  std::vector<int> lit() { return LitOf(board()->Mirrors()); }
  // The light objects that show after the fades, by name.
  std::vector<std::string> lightsShown() {
    harness.update(kLightFade);
    std::vector<std::string> shown;
    for (int index = 1; index <= 8; ++index)
      for (const char* way : {"_left", "_right"}) {
        const std::string name = "light_" + std::to_string(index) + way;
        CDrawableObject* light = board()->FindObject(name);
        if (light && light->IsVisible() && light->GetAlpha() == 255) shown.push_back(name);
      }
    return shown;
  }
  std::string direction(int index) { return board()->Mirrors()[index - 1].direction; }
};

TEST(MirrorsBeam, OfAllArrangementsOnlyAllLeftLightsEveryMirror) {
  for (int arrangement = 0; arrangement < 128; ++arrangement) {
    std::vector<MirrorState> mirrors = CMirrorsBoard::BeamGraph();
    for (int bit = 0; bit < 7; ++bit)
      if (arrangement >> bit & 1) mirrors[bit].direction = "right";
    CMirrorsBoard::TraceBeam(mirrors);
    EXPECT_EQ(LitOf(mirrors).size() == 8, arrangement == 0) << arrangement;
  }
}

// Every arrangement of mirrors 1 to 7 after the start, set by mouse (the all-left one last,
// as it solves the board): the beam runs through the graph below from mirror 1 until it
// meets a lit mirror, and the lights of the lit mirrors' directions start fading in,
// "light_8_left" always.
TEST_F(Mirrors, EveryArrangementLightsTheBeamsPath) {
  ASSERT_NE(board(), nullptr);
  const int next[9][2] = {{0, 0}, {2, 8}, {3, 6}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {1, 4}};  // left, right
  int shown = 127;  // bit i - 1 set: mirror i stands "right"
  for (int arrangement = 126; arrangement >= 0; --arrangement) {
    SCOPED_TRACE(testing::Message() << "mirrors right: " << arrangement);
    for (int bit = 0; bit < 7; ++bit)
      if ((shown ^ arrangement) >> bit & 1) turn(bit + 1);
    shown = arrangement;
    std::set<int> path;
    std::set<std::string> lights = {"light_8_left"};
    for (int at = 1; !path.count(at);) {
      path.insert(at);
      const bool right = at < 8 && (arrangement >> (at - 1) & 1);
      lights.insert("light_" + std::to_string(at) + (right ? "_right" : "_left"));
      at = next[at][right];
    }
    const std::vector<int> lit(path.begin(), path.end());
    EXPECT_EQ(this->lit(), lit);
    std::set<std::string> fadingIn;
    for (int index = 1; index <= 8; ++index)
      for (const char* way : {"_left", "_right"}) {
        const std::string name = "light_" + std::to_string(index) + way;
        CDrawableObject* light = board()->FindObject(name);
        if (light && light->IsVisible() && light->IsFadingIn()) fadingIn.insert(name);
      }
    EXPECT_EQ(fadingIn, lights);
    EXPECT_EQ(board()->FindObject("star")->IsVisible(), arrangement == 0);
    harness.update(kCrossFade);
  }
  EXPECT_TRUE(board()->IsSolved());
}

// Mirrors 1 to 7 start "right": the beam goes from 1 to 8 and back.
TEST_F(Mirrors, TheStartLightsMirrorsOneAndEight) {
  ASSERT_NE(board(), nullptr);
  for (int index = 1; index <= 7; ++index) EXPECT_EQ(direction(index), "right") << index;
  EXPECT_EQ(direction(8), "left");
  EXPECT_EQ(lit(), (std::vector<int>{1, 8}));
  EXPECT_EQ(lightsShown(), (std::vector<std::string>{"light_1_right", "light_8_left"}));
  EXPECT_FALSE(board()->FindObject("star")->IsVisible());
}

TEST_F(Mirrors, TurningMirrorOneLeftLightsOneTwoSixAndEight) {
  ASSERT_NE(board(), nullptr);
  turn(1);
  EXPECT_EQ(direction(1), "left");
  EXPECT_EQ(mirror(1)->GetName(), "mirror_1_left");
  EXPECT_EQ(lit(), (std::vector<int>{1, 2, 6, 8}));
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kTurnSound});
  EXPECT_EQ(lightsShown(),
            (std::vector<std::string>{"light_1_left", "light_2_right", "light_6_right", "light_8_left"}));
}

// Mirror 8 never turns, and a mirror still cross-fading takes no second turn.
TEST_F(Mirrors, MirrorEightAndAClickMidCrossFadeDoNothing) {
  ASSERT_NE(board(), nullptr);
  turn(8);
  EXPECT_EQ(direction(8), "left");
  EXPECT_FALSE(mirror(8)->IsCrossFading());
  EXPECT_TRUE(soundsPlayed().empty());
  turn(3);
  harness.update(kCrossFade - 2);
  turn(3);
  EXPECT_EQ(direction(3), "left");
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kTurnSound});
  harness.update(2);
  turn(3);
  EXPECT_EQ(direction(3), "right");
}

// Every mirror turned left by mouse: the full beam, the star, one pass 3 s on, the next level.
TEST_F(Mirrors, AllLeftByMouseShowsTheStarAndPasses) {
  ASSERT_NE(board(), nullptr);
  for (int index = 1; index <= 7; ++index) turn(index);
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_EQ(lit(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(board()->FindObject("star")->IsVisible());
  harness.update(kCrossFade);
  turn(2);
  EXPECT_EQ(direction(2), "left") << "no turn once solved";
  expectOnePassToTheNextLevel();
}

// The skip turns the mirrors still "right" without a sound; the pass follows 3 s later.
TEST_F(Mirrors, TheSkipTurnsSilentlyShowsTheStarAndPassesThreeSecondsOn) {
  ASSERT_NE(board(), nullptr);
  turn(4);
  harness.update(test::BoardHarness::updatesPast(1.0f));
  ASSERT_TRUE(board()->SkipButton()->visible);
  soundsPlayed();
  clickCentre(board()->SkipButton());
  for (int index = 1; index <= 8; ++index) EXPECT_EQ(direction(index), "left") << index;
  EXPECT_TRUE(mirror(1)->IsCrossFading());
  EXPECT_EQ(mirror(4)->GetName(), "mirror_4_left");
  EXPECT_TRUE(board()->FindObject("star")->IsVisible());
  for (const std::string& sound : soundsPlayed()) EXPECT_NE(sound, kTurnSound);
  harness.update(test::BoardHarness::updatesPast(3.0f));
  EXPECT_TRUE(harness.passedMiniGames.empty());
  harness.update(1);
  EXPECT_EQ(harness.passedMiniGames.size(), 1u);
}

}  // namespace
