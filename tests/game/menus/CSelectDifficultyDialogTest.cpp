// The difficulty choice: stored on the active player, the only way out, and the
// descriptions centred over their buttons from the second drawing on.
#include "game/menus/CSelectDifficultyDialog.h"

#include "game/shell/GameWidgets.h"
#include "tests/game/menus/DialogFixture.h"

#include <gtest/gtest.h>

namespace {

// Every test starts with one player, anna, made active, so the dialog's choice has a profile to
// land on and difficulty() can read it back from the active user.
class DifficultyTest : public test::DialogFixture {
 protected:
  DifficultyTest() {
    addPlayers({L"anna"});
    profiles().SelectUser(L"anna");
  }
  // open() finds the dialog by its number through dynamic_cast, so it returns nullptr if another
  // kind of dialog holds that number; the 45 updates run before any test clicks.
  CSelectDifficultyDialog* open() {
    app.ShowSelectDifficultyDialog();
    CSelectDifficultyDialog* made =
        dialog<CSelectDifficultyDialog>(CGameApp::DialogSelectDifficulty);
    update(45);
    return made;
  }
  std::string difficulty() { return profiles().GetActiveUser()->difficulty; }
};

TEST_F(DifficultyTest, EachButtonStoresItsDifficultyAndCloses) {
  const std::pair<int, const char*> cases[] = {{1, "casual"}, {2, "advanced"}};
  // Each case opens a new dialog, because the 45 updates at the end of the previous turn deleted
  // the old one; two clicks in all give the two click sounds checked after the loop.
  for (auto [button, stored] : cases) {
    CSelectDifficultyDialog* choice = open();
    ASSERT_NE(choice, nullptr);
    click(button == 1 ? choice->casualButton : choice->advancedButton);
    EXPECT_EQ(difficulty(), stored);
    EXPECT_TRUE(choice->closing);
    // Setting closing does not remove the dialog; the updates, with their safe deletes, bring the
    // dialog count to 0.
    update(45);
    EXPECT_EQ(app.widgetManager->GetDialogCount(), 0);
  }
  EXPECT_EQ(plays(kClickSound), 2);
}

TEST_F(DifficultyTest, TheButtonsHaveTheirOwnPicturesAndNoLabel) {
  CSelectDifficultyDialog* choice = open();
  const std::string folder = "images/interface/dialogs/select_difficulty/button_casual";
  EXPECT_EQ(choice->casualButton->normalImage, image(folder));
  EXPECT_EQ(choice->casualButton->overImage, image(folder + "_over"));
  EXPECT_EQ(choice->casualButton->downImage, image(folder + "_clicked"));
  EXPECT_TRUE(choice->casualButton->label.empty());
  EXPECT_EQ(choice->casualButton->x, choice->x + 50);
  EXPECT_EQ(choice->casualButton->y, choice->y + 100);
  // Advanced sits 180 below casual: casual's 150-pixel picture plus a 30-pixel gap.
  EXPECT_EQ(choice->advancedButton->y, choice->y + 280);
}

TEST_F(DifficultyTest, AClickBesideTheButtonsChoosesNothing) {
  CSelectDifficultyDialog* choice = open();
  // The point (5, 5) inside the dialog lies above and left of the casual button at (50, 100), so
  // no choice is made and the stored difficulty stays empty.
  click(choice->x + 5, choice->y + 5);
  EXPECT_FALSE(choice->closing);
  EXPECT_EQ(difficulty(), "");
}

// The first drawing centres with no measured height and records the real one, so only the second
// drawing is centred.
TEST_F(DifficultyTest, TheFirstDescriptionIsDrawnWithHeightZeroThenCentred) {
  CSelectDifficultyDialog* choice = open();
  // 10-pixel characters in a 230 pixel column: four lines each.
  test::RecordingGraphics first;
  first.clip = kScreen;
  choice->DrawOverlay(&first);
  // Eight lines are the two descriptions, each a title and three wrapped lines.
  ASSERT_EQ(difficultyFont->drawn.size(), 8u);
  // middle is 175, the centre of the 150-pixel casual button that starts 100 below the dialog.
  const float middle = 100 + 150 / 2;
  EXPECT_EQ(difficultyFont->drawn[0].text, L"Casual");
  const float firstBaseline = difficultyFont->drawn[0].y;
  // 86 comes from 3 × 22 + 20.
  EXPECT_EQ(choice->casualLabelHeight, 86);  // four lines of the 20-pixel font, 22 apart
  difficultyFont->drawn.clear();
  test::RecordingGraphics second;
  second.clip = kScreen;
  choice->DrawOverlay(&second);
  // 43 is half of 86: centring raises the block by half its height.
  EXPECT_EQ(difficultyFont->drawn[0].y, firstBaseline - 43);
  EXPECT_GE(firstBaseline, middle);
  // The title comes first, in the help font.
  ASSERT_FALSE(upHelpFont->drawn.empty());
  EXPECT_EQ(upHelpFont->drawn[0].text, L"How would you like to play?");
}

TEST_F(DifficultyTest, TheOverlayIsQueuedAboveTheButtons) {
  CSelectDifficultyDialog* choice = open();
  test::RecordingGraphics screen;
  screen.clip = kScreen;
  app.widgetManager->DrawScreen(&screen);
  EXPECT_EQ(difficultyFont->texts(),
            L"Casual|Hints come back quickly|and hasty clicks cost|nothing.|"
            L"Advanced|Hints come back slowly|and hasty clicking is|punished.");
  EXPECT_NE(screen.indexOf("select_difficulty/select_difficulty.png"), -1);
  // After the 45 opening updates the button is drawn fully opaque.
  EXPECT_EQ(choice->casualButton->alpha, 1.0f);
}

}  // namespace
