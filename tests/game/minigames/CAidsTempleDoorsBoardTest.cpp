// The temple doors on their generated level: the row icons sought among the door symbols,
// four stages by mouse, misses and the closing text.
#include "game/minigames/CAidsTempleDoorsBoard.h"

#include "game/minigames/TempleDoorsNames.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kTempleDoorsLevel = "data/levels/ep_5/aids_temple_doors_minigame/aids_temple_doors_minigame.xml";
const std::string kRightClick = std::string(TempleDoorsNames::kSounds) + TempleDoorsNames::kRightClick;
const std::string kWrongClick = std::string(TempleDoorsNames::kSounds) + TempleDoorsNames::kWrongClick;
const std::string kFire = std::string(TempleDoorsNames::kSounds) + TempleDoorsNames::kFire;
// Where no door symbol is.
constexpr int kBareX = 40, kBareY = 400;

class TempleDoors : public test::DemoBoardFixture {
 protected:
  TempleDoors() : DemoBoardFixture({"images/ep_5/aids_temple_doors_minigame/"}) {}
  CAidsTempleDoorsBoard* board() { return dynamic_cast<CAidsTempleDoorsBoard*>(harness.board()); }
  // The door symbol of that name: the scene's, not the row's.
  CDrawableObject* door(const std::string& name) {
    for (CDrawableObject* object : board()->FindObjectsByName(name))
      if (object->IsClickable()) return object;
    return nullptr;
  }
  void clickDoor(const std::string& name, int clicks = 1) {
    const Voro::Vector2 centre = door(name)->GetPosition();
    harness.manager().OnMouseMove(int(centre.x), int(centre.y));
    harness.manager().OnMouseDown(int(centre.x), int(centre.y), clicks);
    harness.manager().OnMouseUp(int(centre.x), int(centre.y), clicks);
  }
  // A door symbol that is not sought in this stage.
  std::string notSought() {
    for (int number = 1; number <= 24; ++number) {
      const std::string name = "symbol_sub_" + std::string(number < 10 ? "0" : "") + std::to_string(number);
      const auto& targets = board()->TargetNames();
      if (std::find(targets.begin(), targets.end(), name) == targets.end()) return name;
    }
    return "";
  }
  // The row's icons: the centres of the first and the last.
  std::pair<float, float> rowSpan() {
    const auto& icons = board()->TargetIcons();
    return {icons.front()->GetPosition().x, icons.back()->GetPosition().x};
  }
  // Every icon of the stage's row found at its door symbol, then the stage's pause.
  void playStage() {
    const std::vector<std::string> targets = board()->TargetNames();
    for (const std::string& name : targets) clickDoor(name);
    harness.update(test::BoardHarness::updatesPast(CAidsTempleDoorsBoard::kStageDelay));
  }
};

// Four stages by mouse: rows of 5, 7, 7 and 8 centred on x 512, the flame at each later
// stage, then text 2201 holds the pass until it is closed.
TEST_F(TempleDoors, FourStagesByMouseThenTheClosingTextAndThePass) {
  harness.loadEmitters({TempleDoorsNames::kFlame});
  ASSERT_TRUE(enter(kTempleDoorsLevel));
  const std::pair<float, float> spans[] = {{296, 728}, {188, 836}, {188, 836}, {134, 890}};
  for (int stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(board()->Stage(), stage);
    ASSERT_EQ(board()->TargetIcons().size(), size_t(CAidsTempleDoorsBoard::TargetCount(stage)));
    EXPECT_EQ(rowSpan(), spans[stage - 1]);
    EXPECT_EQ(board()->TargetIcons().front()->GetPosition().y, CAidsTempleDoorsBoard::kRowY);
    playStage();
    // The next stage starts with the flame.
    std::vector<std::string> expected(CAidsTempleDoorsBoard::TargetCount(stage), kRightClick);
    if (stage < 4) expected.push_back(kFire);
    EXPECT_EQ(soundsPlayed(), expected);
  }
  EXPECT_TRUE(board()->IsSolved());
  harness.update(test::BoardHarness::updatesPast(1.5f) + 1);
  EXPECT_EQ(helpTexts.back(), 2201);
  harness.update(100);
  EXPECT_TRUE(harness.passedMiniGames.empty());
  harness.closeHelp();
  expectOnePassToTheNextLevel();
}

// Each stage's row by the numbers: 5, 7, 7 and 8 icons on layer 10 at y 124, 108 apart and
// centred on x 512. Stage 1's icons fade in at 3.5 an update at once; a later stage starts
// 0.7 s after its last target was found and its icons fade in 1.2 s after that, as the
// found ones fade out. A found icon flashes on layer 11 at its centre. Skip at (447, 720).
TEST_F(TempleDoors, EveryStagesRowByTheNumbers) {
  struct Stage {
    int count;
    float firstX, lastX;
  };
  const Stage stages[] = {{5, 296, 728}, {7, 188, 836}, {7, 188, 836}, {8, 134, 890}};
  constexpr int kStageDelayUpdates = 70, kFadeDelayUpdates = 120, kFading = 20;
  constexpr float kFadeStep = 3.5f;
  ASSERT_TRUE(enter(kTempleDoorsLevel));
  EXPECT_EQ(board()->SkipButton()->x, 447);
  EXPECT_EQ(board()->SkipButton()->y, 720);
  std::vector<CDrawableObject*> found;
  for (int stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE(stage);
    const Stage& row = stages[stage - 1];
    const std::vector<CDrawableObject*> icons = board()->TargetIcons();
    ASSERT_EQ(icons.size(), size_t(row.count));
    EXPECT_EQ(icons.front()->GetPosition().x, row.firstX);
    EXPECT_EQ(icons.back()->GetPosition().x, row.lastX);
    for (const CDrawableObject* icon : icons) {
      EXPECT_EQ(icon->GetPosition().y, 124);
      EXPECT_EQ(icon->GetRenderQueue(), 10);
    }
    if (stage == 1) {
      EXPECT_NEAR(icons[0]->GetAlpha(), kFadeStep * test::BoardHarness::updatesPast(MiniGameHelpDelay), 2 * kFadeStep);
    } else {
      harness.update(kFadeDelayUpdates + kFading);
      EXPECT_NEAR(icons[0]->GetAlpha(), kFadeStep * kFading, 2 * kFadeStep);
      EXPECT_NEAR(found[0]->GetAlpha(), 255 - kFadeStep * kFading, 2 * kFadeStep);
      harness.update(100);
    }
    found.clear();
    for (CDrawableObject* icon : icons) {
      const std::string name = icon->GetName();
      clickDoor(name);
      const std::vector<CDrawableObject*> flashes = board()->FindObjectsByName("symbol_over_" + name.substr(name.size() - 2));
      ASSERT_FALSE(flashes.empty()) << name;
      EXPECT_EQ(flashes.back()->GetRenderQueue(), 11);
      EXPECT_TRUE(test::SamePoint(flashes.back()->GetPosition(), icon->GetPosition()));
      found.push_back(icon);
    }
    int updates = 0;
    while (board()->Stage() == stage && updates < 1000) {
      harness.update(1);
      ++updates;
    }
    EXPECT_NEAR(updates, kStageDelayUpdates, 1);
  }
  EXPECT_TRUE(board()->IsSolved());
}

// A found icon turns to its found look under a flash; a second click on its symbol misses.
TEST_F(TempleDoors, AFoundTargetAgainIsAMiss) {
  ASSERT_TRUE(enter(kTempleDoorsLevel));
  const std::string name = board()->TargetNames().front();
  CDrawableObject* icon = board()->TargetIcons().front();
  clickDoor(name);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kRightClick});
  EXPECT_EQ(board()->FoundIcons(), std::vector<CDrawableObject*>{icon});
  const std::string number = name.substr(name.size() - 2);
  harness.frame();
  EXPECT_FALSE(harness.graphics.imagesEndingIn("/symbol_over_" + number + ".png").empty());
  // The found look comes after a fifth of a second.
  harness.update(25);
  harness.frame();
  EXPECT_FALSE(harness.graphics.imagesEndingIn("/symbol_" + number + ".png").empty());
  clickDoor(name);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kWrongClick});
  EXPECT_EQ(board()->TargetIcons().size(), 4u);
}

// Where two symbols overlap, the one whose centre is nearer the click takes it.
TEST_F(TempleDoors, TheNearerCentreWinsOnOverlap) {
  ASSERT_TRUE(enter(kTempleDoorsLevel));
  const std::string target = board()->TargetNames().front(), other = notSought();
  const Voro::Vector2 centre = door(target)->GetPosition();
  door(other)->SetPosition(centre.x + 30, centre.y);
  harness.click(int(centre.x) + 20, int(centre.y));
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kWrongClick});
  harness.click(int(centre.x) + 10, int(centre.y));
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{kRightClick});
}

// Double and right clicks on a wrong symbol only sound; three single left misses, on a
// wrong symbol or on nothing, start the penalty of an advanced player.
TEST_F(TempleDoors, OnlySingleLeftMissesCountTowardThePenalty) {
  harness.choosePlayer("advanced");
  MiniGameSkipTime = 1;
  ASSERT_TRUE(harness.loadLevel(kTempleDoorsLevel));
  harness.update(60);
  harness.closeHelp();
  soundsPlayed();
  const std::string wrong = notSought();
  for (int clicks : {2, -1, 2, -1}) clickDoor(wrong, clicks);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>(4, kWrongClick));
  harness.update(1);
  EXPECT_FALSE(board()->IsPenaltyRunning());
  harness.click(kBareX, kBareY);
  EXPECT_TRUE(soundsPlayed().empty());
  clickDoor(wrong);
  harness.click(kBareX, kBareY);
  harness.update(1);
  ASSERT_TRUE(board()->IsPenaltyRunning());
  // Meanwhile clicks do nothing.
  soundsPlayed();
  clickDoor(board()->TargetNames().front());
  EXPECT_EQ(board()->TargetIcons().size(), 5u);
  EXPECT_TRUE(soundsPlayed().empty());
}

// The skip solves without finding a symbol or burning the flame.
TEST_F(TempleDoors, TheSkipChangesNothingShown) {
  ASSERT_TRUE(enter(kTempleDoorsLevel));
  harness.update(test::BoardHarness::updatesPast(1.0f));
  ASSERT_TRUE(board()->SkipButton()->visible);
  EXPECT_EQ(board()->SkipButton()->y, 720);
  clickCentre(board()->SkipButton());
  EXPECT_TRUE(board()->IsSolved());
  harness.update(100);
  EXPECT_EQ(board()->Stage(), 1);
  EXPECT_EQ(board()->TargetIcons().size(), 5u);
  EXPECT_TRUE(board()->FoundIcons().empty());
  for (const std::string& sound : soundsPlayed()) EXPECT_NE(sound, kFire);
}

}  // namespace
