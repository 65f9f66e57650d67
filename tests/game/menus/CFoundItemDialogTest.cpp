// The found-item dialog: its place, the icon and text, clicks while it opens, and the
// icon's flight into the inventory as it fades out.
#include "game/menus/CFoundItemDialog.h"

#include "game/shell/GameWidgets.h"
#include "tests/game/menus/DialogFixture.h"

#include <gtest/gtest.h>

namespace {

class FoundItemTest : public test::DialogFixture {
 protected:
  // The "amulet" dialog, where a textId of -1 shows no text and fly asks for the icon's flight
  // into the inventory once it is confirmed.
  CFoundItemDialog* open(int textId, bool fly) {
    app.ShowFoundItemDialog("amulet", textId, fly);
    return dialog<CFoundItemDialog>(CGameApp::DialogFoundItem);
  }
  // Draws once, as the widget walk does every frame.
  void draw(CFoundItemDialog* found) {
    test::RecordingGraphics g;
    found->Draw(&g);
    drawn = g.drawn;
  }
  // The items of the last draw in order: drawn[0] is the item whose alpha fades, and drawn[1] is
  // the icon.
  std::vector<test::DrawnItem> drawn;
};

TEST_F(FoundItemTest, TheDialogSitsAboveTheCentreWithItsButtonNearTheBottom) {
  CFoundItemDialog* found = open(501, false);
  ASSERT_NE(found, nullptr);
  // At 520 pixels wide it is centred on 512, giving x 252; y 278 puts its 200-pixel height around
  // 378, six pixels above the screen's middle.
  EXPECT_EQ(found->x, 512 - 260);
  EXPECT_EQ(found->y, 378 - 100);
  EXPECT_EQ(found->okButton->y, found->y + 200 - 38);
  EXPECT_EQ(found->okButton->x, found->x + 260 - 50);
  EXPECT_EQ(found->okButton->label, L"OK");
  EXPECT_EQ(app.widgetManager->focusWidget, found);
}

TEST_F(FoundItemTest, TheIconAndTheTextAreDrawnAndTextMinusOneLeavesOnlyTheIcon) {
  const struct {
    int textId;
    const wchar_t* text;
  } cases[] = {{501, L"You found an amulet"}, {-1, L""}};
  for (const auto& c : cases) {
    foundItemsFont->drawn.clear();
    CFoundItemDialog* found = open(c.textId, false);
    update(45);
    draw(found);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].image, "images/interface/items_icons/amulet.png");
    // The icon's 54 is counted from the dialog, as the flight's start at found->x + 54 + 32 bears
    // out.
    EXPECT_EQ(drawn[1].left(), 54);
    EXPECT_EQ(drawn[1].top(), 37);
    EXPECT_FALSE(drawn[1].filtered);
    EXPECT_EQ(drawn[1].color.alpha, 255);
    EXPECT_EQ(foundItemsFont->texts(), c.text) << c.textId;
    // Each case closes its dialog so the next open makes a fresh one.
    app.widgetManager->CloseDialog(CGameApp::DialogFoundItem);
  }
}

TEST_F(FoundItemTest, ClicksWhileItOpensAreIgnoredOnAndBesideTheButton) {
  test::BoardDouble* board = showBoard();
  CFoundItemDialog* found = open(501, true);
  // Three rounds of 13 updates, 39 in all and still short of the 45 the other tests wait, each
  // clicking both OK and a point beside it.
  for (int step = 0; step < 39; step += 13) {
    update(13);
    draw(found);
    click(found->okButton);
    click(found->x + 10, found->y + 10);
  }
  EXPECT_FALSE(found->closing);
  EXPECT_TRUE(board->flights.empty());
  EXPECT_EQ(plays(kClickSound), 0);
}

TEST_F(FoundItemTest, AClickBesideTheButtonConfirmsAndTheIconFliesWithTheFadeOut) {
  test::BoardDouble* board = showBoard();
  CFoundItemDialog* found = open(501, true);
  update(45);
  draw(found);
  click(found->x + 10, found->y + 10);
  EXPECT_TRUE(found->closing);
  EXPECT_EQ(found->transitionTime, 0.0f);
  ASSERT_EQ(board->flights.size(), 1u);
  const test::BoardDouble::Flight& flight = board->flights[0];
  EXPECT_EQ(flight.image, image("images/interface/items_icons/amulet"));
  // Worked out, this is 252 + 86 = 338, the icon's centre if the icon is 64 pixels wide.
  EXPECT_FLOAT_EQ(flight.fromX, float(found->x + 54 + 32));
  EXPECT_FLOAT_EQ(flight.fromY, 384.0f);
  EXPECT_EQ(flight.delay, 0.0f);
  EXPECT_TRUE(flight.hideObject);
  EXPECT_TRUE(flight.pickUp);
  update(10);
  draw(found);
  // Ten updates are 0.1 s of a 0.4 s fade, so alpha is about 255 - 64 = 191; after 35 more
  // updates, 0.45 s in all, the dialog is gone.
  EXPECT_NEAR(drawn[0].color.alpha, 255 - 0.1 * 255 / 0.4, 2);
  EXPECT_FALSE(found->okButton->mouseVisible);
  update(35);
  EXPECT_EQ(app.widgetManager->GetDialogCount(), 0);
}

// Opened with no text and no flight, OK closes the dialog with one click and sends no icon.
TEST_F(FoundItemTest, WithoutTheFlightOkOnlyCloses) {
  test::BoardDouble* board = showBoard();
  CFoundItemDialog* found = open(-1, false);
  update(45);
  draw(found);
  click(found->okButton);
  EXPECT_TRUE(found->closing);
  EXPECT_TRUE(board->flights.empty());
  EXPECT_EQ(plays(kClickSound), 1);
}

}  // namespace
