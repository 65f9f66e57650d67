// Closing the open close-ups for the story: the close-up after its delay, the chest at
// once, and nothing when neither is open or dialog 2 is another kind of dialog.
#include "game/closeups/CloseUpDialogs.h"

#include "game/closeups/CChestMinigame.h"
#include "game/closeups/CIncreaseDialog.h"
#include "game/shell/LevelTypes.h"
#include "tests/support/closeups/CloseUpFixture.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kDialogsWalkLevel = "data/levels/test/walk/walk.xml";
constexpr const char* kDialogsCloseUp = "data/levels/test/closeup/closeup.xml";
constexpr const char* kDialogsChest = "data/levels/ep_1/troy_day/increase_dialog/increase_dialog.xml";

class CloseCloseUpDialogsTest : public test::CloseUpTest {
 protected:
  CloseCloseUpDialogsTest() {
    harness.writeImage("images/interface/dialogs/increase/over.png", 600, 400);
    harness.writeFile(kDialogsWalkLevel, "<level level_type=\"walking\"/>");
    harness.writeFile(kDialogsCloseUp, "<level level_type=\"increase_dialog\"/>");
    harness.writeFile(kDialogsChest, "<level level_type=\"chest_minigame\"/>");
    startCloseUps({LevelTypeWalking});
    harness.choosePlayer("casual");
    harness.app.LoadLevel(kDialogsWalkLevel);
    harness.update(1);
  }
};

TEST_F(CloseCloseUpDialogsTest, TheCloseUpClosesAfterItsDelayAndTheChestAtOnce) {
  enum Open { None, Plain, CloseUp, Chest };
  const struct {
    Open open;
    float delay;
    // Updates after the call by which the close has begun (one more than the delay
    // for the rounding of its count-down), the one before last still open; -1: never.
    int closesAfter;
  } cases[] = {{None, 0, -1}, {Plain, 0, -1}, {CloseUp, 0, 0}, {CloseUp, 1.0f, 101}, {Chest, 1.0f, 0}};
  for (const auto& c : cases) {
    Voro::Dialog* dialog = nullptr;
    if (c.open == Plain) dialog = harness.openDialog(CGameApp::DialogCloseUp);
    if (c.open == CloseUp) dialog = CurrentBoard()->OpenIncreaseDialog(kDialogsCloseUp, false);
    if (c.open == Chest) dialog = CurrentBoard()->OpenChestMinigame(kDialogsChest);
    harness.update(42);
    const size_t dialogs = harness.manager().dialogs.size();
    const int number = dialog ? dialog->id : 0;

    CloseCloseUpDialogs(c.delay);
    auto closing = [dialog]() {
      if (auto* closeUp = dynamic_cast<CIncreaseDialog*>(dialog)) return closeUp->closing;
      if (auto* chest = dynamic_cast<CChestMinigame*>(dialog)) return chest->closing;
      return false;
    };
    if (c.closesAfter < 0) {
      harness.update(42);
      EXPECT_EQ(harness.manager().dialogs.size(), dialogs) << c.open;
    } else {
      if (c.closesAfter > 0) {
        EXPECT_FALSE(closing()) << c.open;
        harness.update(c.closesAfter - 2);
        EXPECT_FALSE(closing()) << c.open;
        harness.update(2);
      }
      EXPECT_TRUE(closing()) << c.open << " " << c.delay;
      harness.update(42);
      EXPECT_EQ(harness.manager().FindDialog(number), nullptr) << c.open;
    }
    if (c.open == Plain) harness.closeDialog(CGameApp::DialogCloseUp);
  }
}

}  // namespace
