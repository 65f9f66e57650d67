// The options dialog: volumes and their test click, the full-screen box that follows the
// real mode, the cursor box, F1, the main-menu button in game and the settings written
// when it goes.
#include "game/menus/COptionsDialog.h"

#include "framework/app/Checkbox.h"
#include "framework/app/Slider.h"
#include "game/shell/GameWidgets.h"
#include "tests/game/menus/DialogFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kF1 = 10;

class OptionsTest : public test::DialogFixture {
 protected:
  // Forty-five updates let the dialog finish fading in before the test uses it.
  COptionsDialog* open(bool inGame) {
    app.ShowOptionsDialog(inGame);
    COptionsDialog* made = dialog<COptionsDialog>(CGameApp::DialogOptions);
    update(45);
    return made;
  }
};

TEST_F(OptionsTest, TheControlsStartFromTheApplicationsSettings) {
  // The sliders show volume ÷ 100, so 40 and 70 become 0.4 and 0.7. Opened from the menu, the
  // dialog has no main-menu button.
  app.SetSfxVolume(40);
  app.SetMusicVolume(70);
  app.windowed = true;
  app.customCursorsEnabled = false;
  COptionsDialog* options = open(false);
  ASSERT_NE(options, nullptr);
  EXPECT_DOUBLE_EQ(options->soundSlider->value, 0.4);
  EXPECT_DOUBLE_EQ(options->musicSlider->value, 0.7);
  EXPECT_FALSE(options->fullScreenBox->IsChecked());
  EXPECT_FALSE(options->cursorBox->IsChecked());
  EXPECT_EQ(options->mainMenuButton, nullptr);
  // From the menu and in game the layout differs a little.
  EXPECT_EQ(options->okButton->y, options->y + 230);
  EXPECT_EQ(options->cursorBox->y, options->y + 184);
  EXPECT_EQ(options->musicSlider->y, options->y + 77);
  EXPECT_EQ(options->musicSlider->height, 22);
  EXPECT_EQ(options->soundSlider->width, 150);
}

TEST_F(OptionsTest, ADraggedSoundSliderClicksOnceASecondAndOnceAfterTheDrag) {
  COptionsDialog* options = open(false);
  std::vector<int> clickedAt;
  int clicks = 0;
  // For 300 updates the sound slider moves from 0.5 to 0.799, then 300 updates follow with no
  // movement. Clicks come at least 100 updates apart, with the last one after the drag. The volume
  // ends at 79, so 79.9 is cut down, not rounded.
  for (int step = 0; step < 600; ++step) {
    if (step < 300) options->SliderValue(1, 0.5 + step / 1000.0);
    update();
    if (plays(kClickSound) != clicks) {
      clicks = plays(kClickSound);
      clickedAt.push_back(step);
    }
  }
  // About 1, 2 and 3 seconds into the drag, then one more after it.
  ASSERT_EQ(clickedAt.size(), 4u);
  for (size_t i = 1; i < clickedAt.size(); ++i) EXPECT_GE(clickedAt[i] - clickedAt[i - 1], 100);
  EXPECT_GE(clickedAt.back(), 300);
  EXPECT_EQ(app.GetSfxVolume(), 79);
}

TEST_F(OptionsTest, TheMusicSliderSetsTheVolumeWithoutAClick) {
  COptionsDialog* options = open(false);
  // 0.257 becomes a volume of 25, and moving the music slider plays no click.
  options->SliderValue(2, 0.257);
  update(200);
  EXPECT_EQ(app.GetMusicVolume(), 25);
  EXPECT_EQ(plays(kClickSound), 0);
}

TEST_F(OptionsTest, TheFullScreenBoxShowsTheRealModeAfterARefusedSwitch) {
  app.windowed = true;  // no window to switch: every switch fails
  COptionsDialog* options = open(false);
  // The box takes the click at once. The failed switch leaves the application windowed, so the
  // next update clears the box again.
  click(options->fullScreenBox);
  EXPECT_TRUE(options->fullScreenBox->IsChecked());
  update();
  EXPECT_FALSE(options->fullScreenBox->IsChecked());
  EXPECT_TRUE(app.IsWindowed());
}

TEST_F(OptionsTest, TheCursorBoxSwitchesTheGamesCursorAndKeepsTheChoice) {
  COptionsDialog* options = open(false);
  // The box starts checked. Unchecking it turns off custom cursors both in the application and in
  // the stored profile choice.
  ASSERT_TRUE(options->cursorBox->IsChecked());
  click(options->cursorBox);
  EXPECT_FALSE(app.GetCustomCursorsEnabled());
  EXPECT_FALSE(profiles().IsCustomCursorEnabled());
}

TEST_F(OptionsTest, F1ClosesTheDialogOnlyOnceItIsOpen) {
  app.ShowOptionsDialog(false);
  auto* options = dialog<COptionsDialog>(CGameApp::DialogOptions);
  // F1 after 10 updates, during the fade-in, is ignored. After 45 updates it starts the closing.
  update(10);
  app.widgetManager->OnKeyDown(kF1);
  EXPECT_FALSE(options->closing);
  update(35);
  app.widgetManager->OnKeyDown(kF1);
  EXPECT_TRUE(options->closing);
}

TEST_F(OptionsTest, GoingAwayWritesTheSettings) {
  COptionsDialog* options = open(false);
  // The music volume is changed while the dialog is open. The file written at closing still holds
  // 33, so the current value is what gets saved.
  app.SetMusicVolume(33);
  click(options->okButton);
  EXPECT_EQ(plays(kClickSound), 1);
  update(45);
  EXPECT_EQ(app.widgetManager->GetDialogCount(), 0);
  const std::string settings = folder.read("user/settings.xml");
  EXPECT_NE(settings.find("MusicVolume=\"33\""), std::string::npos) << settings;
}

TEST_F(OptionsTest, InGameTheMainMenuButtonLeavesTheSceneAndCloses) {
  // Opened in game, the dialog adds a main-menu button at +258 and moves OK up to +228, against
  // +230 from the menu. The press asks the board to go to the main-menu level once and closes the
  // dialog.
  test::BoardDouble* board = showBoard();
  ASSERT_NE(board, nullptr);
  COptionsDialog* options = open(true);
  ASSERT_NE(options->mainMenuButton, nullptr);
  EXPECT_EQ(options->mainMenuButton->y, options->y + 258);
  EXPECT_EQ(options->okButton->y, options->y + 228);
  click(options->mainMenuButton);
  ASSERT_EQ(board->goTo.size(), 1u);
  EXPECT_EQ(board->goTo[0], "data/levels/main_menu/mainmenu.xml");
  EXPECT_TRUE(options->closing);
  // Closing, the buttons take nothing more.
  options->ButtonDepress(2);
  EXPECT_EQ(board->goTo.size(), 1u);
}

TEST_F(OptionsTest, TheDialogFadesWhileDrawingWithItsFourLabels) {
  app.ShowOptionsDialog(false);
  auto* options = dialog<COptionsDialog>(CGameApp::DialogOptions);
  // Halfway through the fade the sliders' opacity follows the dialog's alpha, and the buttons
  // refuse the mouse.
  update(20);
  test::RecordingGraphics opening;
  options->Draw(&opening);
  EXPECT_NEAR(options->alpha, 0.5f, 0.03f);
  EXPECT_NEAR(options->soundSlider->opacity, options->alpha, 1e-6);
  EXPECT_FALSE(options->okButton->mouseVisible);
  update(25);
  // Cleared so that only the fully open draw's four labels are compared; the fourth, "Game
  // cursor", sits at y 208.
  simpleFont->drawn.clear();
  test::RecordingGraphics open;
  options->Draw(&open);
  EXPECT_TRUE(options->cursorBox->mouseVisible);
  EXPECT_EQ(simpleFont->texts(), L"Music|Sounds|Full screen|Game cursor");
  EXPECT_EQ(simpleFont->drawn[3].y, 208);
}

}  // namespace
