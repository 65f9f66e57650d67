// The player list: filling and selection, the scroll position, clicks on lines, the three
// buttons, and the refresh after the new-player and delete dialogs.
#include "game/menus/CUserManagerDialog.h"

#include "game/menus/CCreateUserDialog.h"
#include "game/menus/CDeleteUserDialog.h"
#include "game/shell/GameWidgets.h"
#include "tests/game/menus/DialogFixture.h"

#include <gtest/gtest.h>

namespace {

// Unlike the difficulty test, this fixture adds no players; each test adds its own.
class UserManagerTest : public test::DialogFixture {
 protected:
  CUserManagerDialog* open() {
    app.ShowUserManagerDialog();
    CUserManagerDialog* made = dialog<CUserManagerDialog>(CGameApp::DialogUserManager);
    update(45);
    return made;
  }
  // The middle of a line of the list (rows of the font's 20 pixels).
  void clickLine(CUserManagerDialog* list, int row) {
    // The list's lines start 4 pixels below its top, so row 1 is clicked at y + 34, the middle of
    // its 20-pixel line.
    click(list->playerList->x + 100, list->playerList->y + 4 + row * 20 + 10);
  }
};

TEST_F(UserManagerTest, PlayersAreListedAlphabeticallyWithTheActiveOneSelected) {
  // The players are added out of order; sorted, carl is at index 2.
  addPlayers({L"dora", L"anna", L"carl", L"bert"});
  profiles().SelectUser(L"carl");
  CUserManagerDialog* list = open();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->playerList->GetLineCount(), 4);
  EXPECT_EQ(list->playerList->GetStringAt(0), L"anna");
  EXPECT_EQ(list->playerList->GetStringAt(3), L"dora");
  EXPECT_EQ(list->playerList->selection, 2);
  EXPECT_EQ(list->scrollbar->value, 0);
  EXPECT_EQ(list->playerList->x, list->x + 26);
  // The dialog picture is 300 wide, so the scrollbar sits 42 pixels in from the dialog's right
  // edge.
  EXPECT_EQ(list->scrollbar->x, list->x + 300 - 42);
  EXPECT_EQ(list->scrollbar->height, 161);
}

TEST_F(UserManagerTest, TheListOpensScrolledToFourLinesAboveTheActivePlayer) {
  // This loop creates 20 players, aaa to ttt, each name three copies of one letter.
  for (wchar_t c = L'a'; c <= L't'; ++c) profiles().CreateUser(std::wstring(3, c));
  const struct {
    const wchar_t* active;
    double scroll;
  } cases[] = {{L"ccc", 0}, {L"eee", 0}, {L"kkk", 6}};
  for (const auto& c : cases) {
    profiles().SelectUser(c.active);
    CUserManagerDialog* list = open();
    EXPECT_EQ(list->scrollbar->value, c.scroll) << c.active;
    EXPECT_EQ(list->playerList->firstVisible, c.scroll) << c.active;
    // The dialog is closed so the next open() builds a new list for the next active player.
    app.widgetManager->CloseDialog(CGameApp::DialogUserManager);
  }
}

TEST_F(UserManagerTest, ASingleClickSelectsALineAndAClickBelowTheLinesDoesNothing) {
  addPlayers({L"anna", L"bert"});
  profiles().SelectUser(L"anna");
  CUserManagerDialog* list = open();
  clickLine(list, 1);
  EXPECT_EQ(list->playerList->selection, 1);
  // Row 5 is below the two lines, so the selection stays at 1.
  clickLine(list, 5);
  EXPECT_EQ(list->playerList->selection, 1);
  click(list->selectButton);
  EXPECT_EQ(profiles().GetActiveUserName(), L"bert");
  EXPECT_TRUE(list->closing);
}

TEST_F(UserManagerTest, DeletingTheActivePlayerMovesTheSelectionToTheNewActiveOne) {
  addPlayers({L"anna", L"bert", L"carl"});
  profiles().SelectUser(L"bert");
  CUserManagerDialog* list = open();
  click(list->deleteButton);
  auto* confirm = dialog<CDeleteUserDialog>(CGameApp::DialogDeleteUser);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->playerName, L"bert");
  // The confirm dialog gets the same 45 updates as the list before its button is clicked.
  update(45);
  click(confirm->yesButton);
  ASSERT_EQ(list->playerList->GetLineCount(), 2);
  const std::wstring active = profiles().GetActiveUserName();
  EXPECT_FALSE(active.empty());
  // The test fixes no particular successor; it checks only that the selection follows whoever is
  // active now.
  EXPECT_EQ(list->playerList->GetStringAt(list->playerList->selection), active);
}

TEST_F(UserManagerTest, WithNoPlayerDeleteDoesNothingAndSelectOnlyCloses) {
  CUserManagerDialog* list = open();
  // With no players the selection is -1, and delete opens no confirm dialog.
  EXPECT_EQ(list->playerList->selection, -1);
  click(list->deleteButton);
  EXPECT_EQ(app.widgetManager->FindDialog(CGameApp::DialogDeleteUser), nullptr);
  click(list->selectButton);
  EXPECT_TRUE(list->closing);
  update(45);
  EXPECT_EQ(app.widgetManager->GetDialogCount(), 0);
}

TEST_F(UserManagerTest, ANewPlayerJoinsTheOpenListSelected) {
  addPlayers({L"bert"});
  CUserManagerDialog* list = open();
  click(list->newButton);
  auto* newPlayer = dialog<CCreateUserDialog>(CGameApp::DialogCreateUser);
  ASSERT_NE(newPlayer, nullptr);
  EXPECT_FALSE(list->closing);  // the list stays open beneath
  update(45);
  // Clicking OK without typing a name adds Wanderer, and the open list shows it selected.
  click(newPlayer->okButton);
  ASSERT_EQ(list->playerList->GetLineCount(), 2);
  EXPECT_EQ(list->playerList->GetStringAt(list->playerList->selection), L"Wanderer");
}

TEST_F(UserManagerTest, TheScrollBarDrawsOnlyItsThumbAndFadesIt) {
  Voro::VoroImage* thumb = image("images/interface/user_manager/slider");
  // The thumb picture is 12 × 30, so at a height of 161 the thumb keeps its picture's 30 pixels.
  CScrollbarWidget bar(1, nullptr, thumb);
  bar.Resize(0, 0, 12, 161);
  EXPECT_EQ(bar.GetThumbSize(), 30);
  bar.alpha = 0.5f;
  test::RecordingGraphics g;
  bar.Draw(&g);
  ASSERT_EQ(g.drawn.size(), 1u);
  EXPECT_EQ(g.drawn[0].image, "images/interface/user_manager/slider.png");
  EXPECT_EQ(g.drawn[0].bottom() - g.drawn[0].top(), 30);
  EXPECT_TRUE(g.drawn[0].colorized);
  // An alpha of 0.5 becomes 127 because 0.5 × 255 = 127.5 is truncated.
  EXPECT_EQ(g.drawn[0].color.alpha, 127);
}

}  // namespace
