// What every game dialog shares, seen through the delete confirmation: the fades, the
// controls' mouse, the removal, the button look and the sounds.
#include "game/menus/CDeleteUserDialog.h"

#include "game/shell/GameWidgets.h"
#include "tests/game/menus/DialogFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with two players and the delete confirmation already open for the first player,
// "anna". No updates have run yet, so the dialog is still at the start of its fade-in.
class GameDialogTest : public test::DialogFixture {
 protected:
  GameDialogTest() {
    addPlayers({L"anna", L"bert"});
    app.ShowDeleteUserDialog(L"anna");
    confirm = dialog<CDeleteUserDialog>(CGameApp::DialogDeleteUser);
  }
  CDeleteUserDialog* confirm;
};

// Twenty updates leave the dialog just short of half opacity, at about 0.475. Its buttons carry
// the same alpha but refuse the mouse until the fade ends. Forty-two updates bring alpha to
// exactly 1 and hand the mouse to both buttons.
TEST_F(GameDialogTest, ADialogFadesInOverFortyUpdatesAndOnlyThenTakesTheMouse) {
  ASSERT_NE(confirm, nullptr);
  update(20);
  EXPECT_NEAR(confirm->alpha, 0.475f, 0.01f);
  EXPECT_NEAR(confirm->yesButton->alpha, confirm->alpha, 1e-6);
  EXPECT_FALSE(confirm->yesButton->mouseVisible);
  // The No button is not mouse-visible yet, so this press has no target and cannot start the
  // closing.
  click(confirm->noButton);
  EXPECT_FALSE(confirm->closing);  // the press reached nothing
  update(22);
  EXPECT_EQ(confirm->alpha, 1.0f);
  EXPECT_TRUE(confirm->yesButton->mouseVisible);
  EXPECT_TRUE(confirm->noButton->mouseVisible);
}

// Forty-five updates open the dialog fully, so the No press is taken. Closing restarts
// transitionTime from zero, and the dialog stays in the manager until its fade-out has run.
TEST_F(GameDialogTest, AClosingDialogFadesOutAndIsRemovedAfterItsTransition) {
  update(45);
  click(confirm->noButton);
  ASSERT_TRUE(confirm->closing);
  EXPECT_EQ(confirm->transitionTime, 0.0f);
  update(10);
  // The expected value reads as 0.09 of a 0.4 transition gone after ten updates: 1 - 0.225 =
  // 0.775.
  EXPECT_NEAR(confirm->alpha, 1 - 0.09f / 0.4f, 0.01f);
  EXPECT_FALSE(confirm->noButton->mouseVisible);
  EXPECT_EQ(app.widgetManager->GetDialogCount(), 1);
  // After 41 updates in all since the press, the transition has ended and the manager has dropped
  // the dialog.
  update(31);
  EXPECT_EQ(app.widgetManager->GetDialogCount(), 0);
  EXPECT_TRUE(profiles().UserExists(L"anna"));  // "no" deletes nothing
}

// Both buttons use the found-item OK images, with the pressed look reusing the hover image. The x
// check puts each 100-wide button's centre 150 past the dialog's left edge.
TEST_F(GameDialogTest, ButtonsShareOneLookAndSitCentredOnTheDialog) {
  Voro::VoroImage* normal = image("images/interface/dialogs/found_item/button_ok");
  Voro::VoroImage* over = image("images/interface/dialogs/found_item/button_ok_over");
  for (CMyButton* button : {confirm->yesButton, confirm->noButton}) {
    EXPECT_EQ(button->normalImage, normal);
    EXPECT_EQ(button->overImage, over);
    EXPECT_EQ(button->downImage, over);
    EXPECT_EQ(button->labelFont, buttonsFont);
    EXPECT_EQ(button->labelOffsetY, -3.0f);
    EXPECT_FALSE(button->doFinger);
    EXPECT_EQ(button->width, 100);
    EXPECT_EQ(button->x, confirm->x + 150 - 50);
  }
  EXPECT_EQ(confirm->yesButton->label, L"Yes");
  EXPECT_EQ(confirm->yesButton->y, confirm->y + 148);
  EXPECT_EQ(confirm->noButton->y, confirm->y + 174);
}

TEST_F(GameDialogTest, PressesClickAndHoveringAButtonPlaysTheHoverSound) {
  update(45);
  // Moving onto the button plays the hover sound alone; the click sound waits for the press.
  app.widgetManager->OnMouseMove(confirm->yesButton->x + 5, confirm->yesButton->y + 5);
  EXPECT_EQ(plays(kHoverSound), 1);
  EXPECT_EQ(plays(kClickSound), 0);
  click(confirm->yesButton);
  EXPECT_EQ(plays(kClickSound), 1);
}

TEST_F(GameDialogTest, TheFrameIsDrawnUnsmoothedAndFadedUntilFullyOpen) {
  const std::string frame = "delete_player.png";
  // At twenty updates the frame is drawn tinted at about 121 of 255, which is 0.475 × 255.
  // Colourising is switched off again after the draw.
  update(20);
  test::RecordingGraphics opening;
  confirm->Draw(&opening);
  ASSERT_EQ(opening.imagesEndingIn(frame).size(), 1u);
  const test::DrawnItem drawn = opening.imagesEndingIn(frame)[0];
  EXPECT_EQ(drawn.left(), 0);
  EXPECT_EQ(drawn.top(), 0);
  EXPECT_TRUE(drawn.colorized);
  EXPECT_FALSE(drawn.filtered);
  EXPECT_NEAR(drawn.color.alpha, 121, 3);
  EXPECT_FALSE(opening.GetColorizeImages());
  // At 45 updates the dialog is fully open and the frame is drawn without a tint.
  update(25);
  test::RecordingGraphics open;
  open.clip = kScreen;
  // The font's record is emptied so that texts() holds only this draw's question.
  upHelpFont->drawn.clear();
  confirm->Draw(&open);
  ASSERT_EQ(open.imagesEndingIn(frame).size(), 1u);
  EXPECT_FALSE(open.imagesEndingIn(frame)[0].colorized);
  // The question names the player in quotes.
  EXPECT_EQ(upHelpFont->texts(), L"Do you really want to|delete the player \"anna\"?");
}

// Yes removes only the player the dialog was opened for; the other player remains.
TEST_F(GameDialogTest, YesDeletesThePlayer) {
  update(45);
  click(confirm->yesButton);
  EXPECT_FALSE(profiles().UserExists(L"anna"));
  EXPECT_TRUE(profiles().UserExists(L"bert"));
}

}  // namespace
