// The new-player dialog: the name field's rules, OK's state and text, Enter, and the
// first player that cannot be skipped.
#include "game/menus/CCreateUserDialog.h"

#include "framework/app/EditWidget.h"
#include "game/shell/GameWidgets.h"
#include "tests/game/menus/DialogFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kEnter = 7;
constexpr int kBackspace = 22;

class CreateUserTest : public test::DialogFixture {
 protected:
  CCreateUserDialog* open() {
    app.ShowCreateUserDialog();
    CCreateUserDialog* made = dialog<CCreateUserDialog>(CGameApp::DialogCreateUser);
    update(45);
    return made;
  }
  // The name is cleared with SetText and then typed character by character, so the field's filter
  // judges each character as a player's key would.
  void setName(CCreateUserDialog* dialog, const std::wstring& name) {
    dialog->nameField->SetText(L"", true);
    typeChars(name);
  }
};

// Each case shows the OK state and prompt that follow the typed name: empty gives OK off, the
// taken "anna" gives OK off with the taken-name text, and the new "annab" gives OK on with the
// welcome text again.
TEST_F(CreateUserTest, OkFollowsTheNameAndATakenNameChangesTheText) {
  addPlayers({L"anna"});
  CCreateUserDialog* newPlayer = open();
  ASSERT_NE(newPlayer, nullptr);
  const struct {
    const wchar_t* typed;
    bool okOn;
    const wchar_t* shown;
  } cases[] = {{L"", false, L"Welcome, traveller! What|is your name?"},
               {L"anna", false, L"That name is already|taken. Please choose|another one."},
               {L"annab", true, L"Welcome, traveller! What|is your name?"}};
  for (const auto& c : cases) {
    setName(newPlayer, c.typed);
    // Typing an empty string sends no key at all, so an x typed and erased makes the field reach
    // empty through a keyboard edit.
    if (*c.typed == 0) {  // typing nothing asks nothing: empty it with a key
      typeChars(L"x");
      pressKey(kBackspace);
    }
    EXPECT_EQ(newPlayer->okButton->disabled, !c.okOn) << c.typed;
    // The font's record is cleared each round so that texts() holds only what this one Draw wrote.
    upHelpFont->drawn.clear();
    test::RecordingGraphics g;
    // The clip covers the whole screen so that no line of the prompt is cut from the record.
    g.clip = kScreen;
    newPlayer->Draw(&g);
    EXPECT_EQ(upHelpFont->texts(), c.shown) << c.typed;
  }
}

TEST_F(CreateUserTest, TheFieldTakesOnlyAllowedCharactersAndAtMostTen) {
  CCreateUserDialog* newPlayer = open();
  // The "!" is dropped while letters, the space and the hyphen stay; in the next case the eleventh
  // letter "k" is refused.
  setName(newPlayer, L"ab C-d!e");
  EXPECT_EQ(newPlayer->nameField->text, L"ab C-de");
  setName(newPlayer, L"abcdefghijk");
  EXPECT_EQ(newPlayer->nameField->text, L"abcdefghij");
}

TEST_F(CreateUserTest, TheProposedNameIsCentredAndEnterConfirmsIt) {
  CCreateUserDialog* newPlayer = open();
  EXPECT_EQ(newPlayer->nameField->text, L"Wanderer");
  // Worked out, the field stands at dialog x + 105, 80 pixels of text centred on the point 150 - 5
  // across.
  EXPECT_EQ(newPlayer->nameField->x, newPlayer->x + 150 - 40 - 5);  // eight 10-pixel letters
  EXPECT_EQ(newPlayer->nameField->y, newPlayer->y + 102);
  EXPECT_EQ(newPlayer->nameField->width, 220);
  pressKey(kEnter);
  EXPECT_TRUE(profiles().UserExists(L"Wanderer"));
  EXPECT_EQ(profiles().GetActiveUserName(), L"Wanderer");
  EXPECT_TRUE(newPlayer->closing);
}

// A player already named "Wanderer" makes the proposed name taken, so OK starts off and Enter adds
// no player and plays no click.
TEST_F(CreateUserTest, EnterDoesNothingWhileOkIsOff) {
  addPlayers({L"Wanderer"});
  CCreateUserDialog* newPlayer = open();
  ASSERT_TRUE(newPlayer->okButton->disabled);
  pressKey(kEnter);
  EXPECT_FALSE(newPlayer->closing);
  EXPECT_EQ(profiles().GetUserCount(), 1);
  EXPECT_EQ(plays(kClickSound), 0);
}

// The second Enter, five updates into the closing, neither adds a player nor plays a click.
TEST_F(CreateUserTest, EnterTwiceCreatesOnePlayer) {
  CCreateUserDialog* newPlayer = open();
  pressKey(kEnter);
  update(5);
  pressKey(kEnter);
  EXPECT_EQ(profiles().GetUserCount(), 1);
  EXPECT_EQ(plays(kClickSound), 1);
  EXPECT_TRUE(newPlayer->created);
}

// Cancel is off only while no player exists; after the first is made and the dialog has faded, a
// second dialog can be cancelled, leaving the count at one.
TEST_F(CreateUserTest, TheFirstPlayerCannotBeCancelledLaterOnesCan) {
  CCreateUserDialog* first = open();
  EXPECT_TRUE(first->cancelButton->disabled);
  click(first->cancelButton);
  EXPECT_FALSE(first->closing);
  pressKey(kEnter);
  update(45);
  EXPECT_EQ(app.widgetManager->GetDialogCount(), 0);

  CCreateUserDialog* second = open();
  EXPECT_FALSE(second->cancelButton->disabled);
  click(second->cancelButton);
  EXPECT_TRUE(second->closing);
  EXPECT_EQ(profiles().GetUserCount(), 1);
}

// Focus is handed to the dialog itself, yet after one update it rests on the name field.
TEST_F(CreateUserTest, TheNameFieldKeepsTheFocus) {
  CCreateUserDialog* newPlayer = open();
  app.widgetManager->SetFocus(newPlayer);
  update();
  EXPECT_EQ(app.widgetManager->focusWidget, newPlayer->nameField);
}

}  // namespace
