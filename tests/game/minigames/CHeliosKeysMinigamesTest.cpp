// The switch puzzle on its generated level, played by mouse on its buttons.
#include "game/minigames/CHeliosKeysMinigames.h"

#include "game/shell/GameWidgets.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kHeliosKeysLevel = "data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml";
constexpr const char* kSounds = "sounds/ep_3/helios_keys_minigame/";
const std::vector<int> kRightIds = {6, 5, 12, 10, 7, 8, 9, 11};
// A switch covers its 68 pixels at 1.5 a step in 46 updates.
constexpr int kSwitchTravel = 46;

std::string Sound(const char* name) { return std::string(kSounds) + name; }

class HeliosKeys : public test::DemoBoardFixture {
 protected:
  HeliosKeys() : DemoBoardFixture({"images/ep_3/helios_keys_minigame/"}) {
    EXPECT_TRUE(enter(kHeliosKeysLevel));
  }
  CHeliosKeysMinigames* board() { return dynamic_cast<CHeliosKeysMinigames*>(harness.board()); }
  void press(int id) {
    clickCentre(board()->SwitchButton(id - CHeliosKeysMinigames::kFirstSwitchId));
    harness.update();
  }
  float switchY(int index) { return board()->SwitchObjects()[index]->GetPosition().y; }
};

TEST_F(HeliosKeys, FindsEightSwitchesLeftToRight) {
  ASSERT_NE(board(), nullptr);
  const auto& switches = board()->SwitchObjects();
  ASSERT_EQ(switches.size(), 8u);
  for (size_t i = 1; i < switches.size(); ++i)
    EXPECT_GT(switches[i]->GetPosition().x, switches[i - 1]->GetPosition().x) << i;
  EXPECT_EQ(board()->SwitchRestY(), switches[7]->GetPosition().y);
}

// The switch buttons by index: ids 5 to 12, their left edges as the game's documents place
// them, all with their tops at 551; a click at a place presses the button standing there.
TEST_F(HeliosKeys, TheSwitchButtonsStandAtTheirPlaces) {
  ASSERT_NE(board(), nullptr);
  const int left[] = {112, 216, 321, 424, 532, 638, 746, 846};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const CMyButton* button = board()->SwitchButton(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->id, 5 + i);
    EXPECT_EQ(button->x, left[i]);
    EXPECT_EQ(button->y, 551);
  }
  harness.click(216 + 2, 551 + 2);
  EXPECT_EQ(board()->PressedCount(), 1) << "the button with id 6 comes first";
}

// The right order raises each switch by 68 pixels and locks its button; the eighth solves.
TEST_F(HeliosKeys, TheRightOrderByMouseSolvesAndPassesOnce) {
  ASSERT_NE(board(), nullptr);
  const float rest = board()->SwitchRestY();
  for (size_t n = 0; n < kRightIds.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(board()->IsSolved());
    press(kRightIds[n]);
    const int index = kRightIds[n] - CHeliosKeysMinigames::kFirstSwitchId;
    EXPECT_EQ(board()->PressedCount(), int(n + 1));
    EXPECT_TRUE(board()->SwitchButton(index)->disabled);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{Sound("helios_keys_minigame_on"),
                                                         Sound("helios_keys_minigame_3")}));
    harness.update(19);
    EXPECT_NEAR(switchY(index), rest - 20 * 1.5f, 1.5f) << "1.5 pixels an update";
    harness.update(kSwitchTravel - 19);
    EXPECT_FLOAT_EQ(switchY(index), rest - 68);
  }
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// A wrong press after right ones lowers every switch and unlocks every button.
TEST_F(HeliosKeys, AWrongPressStartsTheOrderOver) {
  ASSERT_NE(board(), nullptr);
  press(5);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{Sound("helios_keys_minigame_off")})
      << "a wrong first press";
  press(6);
  press(5);
  harness.update(kSwitchTravel);
  soundsPlayed();
  press(7);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{Sound("helios_keys_minigame_3"),
                                                       Sound("helios_keys_minigame_off")}));
  EXPECT_EQ(board()->PressedCount(), 0);
  harness.update(kSwitchTravel);
  for (int i = 0; i < CHeliosKeysMinigames::kSwitchCount; ++i) {
    EXPECT_FALSE(board()->SwitchButton(i)->disabled) << i;
    EXPECT_FLOAT_EQ(switchY(i), board()->SwitchRestY()) << i;
  }
  press(6);
  EXPECT_EQ(board()->PressedCount(), 1) << "the order starts from its first switch";
}

// A locked button takes no press: pressing it again neither resets nor counts.
TEST_F(HeliosKeys, ALockedButtonIgnoresPresses) {
  ASSERT_NE(board(), nullptr);
  press(6);
  soundsPlayed();
  press(6);
  EXPECT_EQ(board()->PressedCount(), 1);
  EXPECT_TRUE(soundsPlayed().empty());
}

// Entering a HUD button sounds; entering a switch button or clicking the scene does not.
TEST_F(HeliosKeys, OnlyTheHudButtonsSoundOnHoverAndTheSceneTakesNoClick) {
  ASSERT_NE(board(), nullptr);
  const CMyButton* how = board()->HowToPlayButton();
  for (int i = 0; i < CHeliosKeysMinigames::kSwitchCount; ++i) {
    const CMyButton* button = board()->SwitchButton(i);
    harness.moveMouse(button->x + button->width / 2, button->y + button->height / 2);
    harness.moveMouse(500, 300);
  }
  EXPECT_TRUE(soundsPlayed().empty());
  harness.moveMouse(how->x + how->width / 2, how->y + how->height / 2);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sounds/game_sounds/button_enter"});
  harness.moveMouse(500, 300);
  const float before = switchY(1);
  harness.click(145 + 105, 450);  // on a switch itself
  harness.update(kSwitchTravel);
  EXPECT_EQ(board()->PressedCount(), 0);
  EXPECT_FLOAT_EQ(switchY(1), before);
}

}  // namespace
