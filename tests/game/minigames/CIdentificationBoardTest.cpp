// The animal search on its generated level: the animals clicked in order, misses, the task
// list, and the hint's recharge and particle streams.
#include "game/minigames/CIdentificationBoard.h"

#include "framework/app/ButtonWidget.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "platform/particles/MP_Emitter.h"
#include "tests/support/minigames/DemoBoardFixture.h"
#include "tests/support/minigames/ScriptedWins.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kIdentificationLevel = "data/levels/ep_4/identification_minigame/identification_minigame.xml";
constexpr const char* kRightSound = "sounds/game_sounds/ho_click_right";
constexpr const char* kRechargedSound = "sounds/game_sounds/hint_recharged";

class Identification : public test::DemoBoardFixture {
 protected:
  Identification() : DemoBoardFixture({"images/ep_4/identification_minigame/"}) {}
  ~Identification() override { HintTime = hintTimeBefore; }
  CIdentificationBoard* board() { return dynamic_cast<CIdentificationBoard*>(harness.board()); }
  CDrawableObject* animal(int index) { return board()->FindObject(CIdentificationBoard::AnimalName(index)); }
  void clickAnimal(int index, int clicks = 1) { test::ClickAnimal(harness, *board(), index, clicks); }
  int sought() { return test::SoughtAnimal(*board()); }
  // Whether anything is drawn with its top-left corner at the point.
  bool drawnAt(int x, int y) {
    harness.frame();
    for (const test::DrawnItem& item : harness.graphics.images())
      if (item.left() == x && item.top() == y) return true;
    return false;
  }

  float hintTimeBefore = HintTime;
};

// Eight animals by mouse, in their order: a wrong one changes nothing and makes no sound;
// each found one brings the next icon into the panel, and the eighth solves.
TEST_F(Identification, TheAnimalsInOrderByMouseSolveAndPass) {
  ASSERT_TRUE(enter(kIdentificationLevel));
  ASSERT_EQ(board()->Icons().size(), 8u);
  for (int index = 0; index < 8; ++index) {
    SCOPED_TRACE(index);
    ASSERT_EQ(sought(), index);
    harness.update(50);
    harness.frame();
    const auto icon = harness.graphics.imagesEndingIn("/icon_" + std::to_string(index + 1) + ".png");
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ(icon.back().centerX(), 518);
    EXPECT_EQ(icon.back().centerY(), 712);
    clickAnimal((index + 1) % 8);
    EXPECT_EQ(sought(), index);
    EXPECT_TRUE(soundsPlayed().empty());
    clickAnimal(index);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kRightSound});
    EXPECT_TRUE(animal(index)->IsFadingOut());
  }
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// The animals in the order the game's documents give, named here rather than taken from
// the board: each is sought in its turn, its icon at (518, 712); the next animal of the
// order is refused; the sought one fades out at 2.5 an update as the next icon fades in.
TEST_F(Identification, TheAnimalsAreSoughtInTheirDocumentedOrder) {
  const char* const order[] = {"animal_monkey_with_bandana", "animal_baboon", "monkey6", "animal_elephant",
                               "wolf2", "animal_lynx", "bison", "animal_parrot_on_giraffe"};
  const auto clickOn = [this](const char* name) {
    CDrawableObject* animal = board()->FindObject(name);
    if (!animal) return;
    const Voro::Vector2 centre = animal->GetPosition();
    harness.click(int(centre.x), int(centre.y));
  };
  ASSERT_TRUE(enter(kIdentificationLevel));
  ASSERT_EQ(board()->Icons().size(), 8u);
  for (int turn = 0; turn < 8; ++turn) {
    SCOPED_TRACE(order[turn]);
    ASSERT_NE(board()->FindObject(order[turn]), nullptr);
    EXPECT_TRUE(test::SamePoint(board()->Icons()[turn]->GetPosition(), Voro::Vector2(518, 712)));
    harness.update(70);
    if (turn < 7) {
      clickOn(order[turn + 1]);
      EXPECT_FALSE(board()->FindObject(order[turn + 1])->IsFadingOut());
    }
    clickOn(order[turn]);
    const CDrawableObject* animal = board()->FindObject(order[turn]);
    EXPECT_TRUE(animal->IsFadingOut());
    harness.update(40);
    EXPECT_NEAR(animal->GetAlpha(), 255 - 40 * 2.5f, 2.5f);
    if (turn < 7) {
      EXPECT_NEAR(board()->Icons()[turn + 1]->GetAlpha(), 40 * 2.5f, 2.5f);
    }
  }
  EXPECT_TRUE(board()->IsSolved());
}

// Only single left clicks count as misses, and only for an advanced player.
TEST_F(Identification, MissesCountOnlySingleLeftClicksOfAnAdvancedPlayer) {
  harness.choosePlayer("advanced");
  ASSERT_TRUE(harness.loadLevel(kIdentificationLevel));
  harness.update(1);
  for (int clicks : {2, -1, 2, -1, 2}) clickAnimal(5, clicks);
  harness.update(1);
  EXPECT_FALSE(board()->IsPenaltyRunning());
  for (int i = 0; i < 3; ++i) clickAnimal(5);
  harness.update(1);
  EXPECT_TRUE(board()->IsPenaltyRunning());
}

// With the task list open a press only closes it, even on the animal sought.
TEST_F(Identification, APressWithTheTaskListOpenOnlyClosesIt) {
  ASSERT_TRUE(enter(kIdentificationLevel));
  clickCentre(board()->ScrollButton());
  ASSERT_TRUE(board()->IsTaskListOpen());
  EXPECT_FALSE(board()->HintButton()->mouseVisible);
  clickAnimal(0);
  EXPECT_FALSE(board()->IsTaskListOpen());
  EXPECT_TRUE(board()->HintButton()->mouseVisible);
  EXPECT_EQ(sought(), 0);
  clickAnimal(0);
  EXPECT_EQ(sought(), 1);
}

// A stream's time is its straight way at its speed: 650 pixels at 6.5 a step last a second.
TEST_F(Identification, AStreamOfSixHundredFiftyPixelsFliesOneSecond) {
  ASSERT_TRUE(enter(kIdentificationLevel));
  CDrawableObject* target = animal(0);
  target->SetPosition(916 - 650, 680);
  const HintFlight flight(target, Voro::Vector2(916, 680), 1);
  EXPECT_EQ(flight.speed, 6.5f);
  EXPECT_FLOAT_EQ(flight.duration, 1.0f);
}

// Ready on entry without the recharge effect; pressed, the streams fly to the animal, swing
// to opposite sides, and end with their emitters interrupted; the first makes the animal
// pulse. The dial fills meanwhile, and once charged the effect comes, once.
TEST_F(Identification, TheHintStreamsFlyToTheAnimalAndTheButtonRecharges) {
  harness.loadEmitters({"help_particles"});
  HintTime = 2;
  ASSERT_TRUE(enter(kIdentificationLevel));
  ASSERT_NE(board()->HintEmitter(1), nullptr);
  EXPECT_FALSE(board()->HintButton()->disabled);
  EXPECT_TRUE(soundsPlayed().empty());
  harness.frame();
  EXPECT_FALSE(harness.graphics.imagesEndingIn("hint_reloading.png").empty());
  clickCentre(board()->HintButton());
  ASSERT_EQ(board()->Flights().size(), 2u);
  EXPECT_TRUE(board()->HintButton()->disabled);
  harness.update(1);
  EXPECT_FALSE(drawnAt(875, 619)) << "the dial's first frame shows nothing";
  EXPECT_EQ(board()->HintEmitter(1)->GetState(), 1);
  const HintFlight first = board()->Flights()[0];
  harness.update(int(first.duration * 50));
  // Half-way, the streams lie on either side of the straight way.
  const auto side = [](const HintFlight& f) {
    const Voro::Vector2 way = f.target - f.points.base, off = f.points.emitter - f.points.base;
    return way.x * off.y - way.y * off.x;
  };
  EXPECT_LT(side(board()->Flights()[0]) * side(board()->Flights()[1]), 0);
  for (int i = 0; i < 300 && !board()->Flights().empty(); ++i) harness.update(1);
  EXPECT_TRUE(board()->Flights().empty());
  EXPECT_EQ(board()->HintEmitter(1)->GetState(), 2);
  EXPECT_EQ(board()->HintEmitter(2)->GetState(), 2);
  EXPECT_TRUE(animal(0)->HasAnimation());
  while (board()->HintButton()->disabled && board()->Recharge().timer < HintTime - 0.02f) harness.update(1);
  EXPECT_TRUE(drawnAt(875, 619)) << "the dial's last frame";
  harness.update(5);
  EXPECT_FALSE(board()->HintButton()->disabled);
  const std::vector<std::string> sounds = soundsPlayed();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kRechargedSound), 1);
  harness.frame();
  EXPECT_FALSE(harness.graphics.imagesEndingIn("hint_reloading.png").empty());
}

}  // namespace
