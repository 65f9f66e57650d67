// What a player sees of the demo slice's scenes in a real OpenGL window: the courtyard door
// unlocked by the key opens under the mouse, the candle carried to its holder lights there,
// and the herbs the ship chest's puzzle moves out stay inside the close-up's frame.
#include "framework/app/WidgetManager.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/WindowedGamePlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kCourtyard = "data/levels/ep_1/demo_walk/demo_walk.xml";
const std::string kStoreroom = "data/levels/ep_1/demo_ho/demo_ho.xml";
const std::string kShip = "data/levels/ep_1/ship/ship.xml";
const std::string kShipChest = "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml";

class DemoSliceSights : public gameplay::WindowedGamePlay {
 protected:
  void SetUp() override {
    WindowedGamePlay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    player = choosePlayer(L"player");
    // Nothing over the scenes: no tutorial, no first-search help, no sparkles.
    player->difficulty = "advanced";
    player->SetFlag("tutorial_was_shown", "yes");
    player->SetFlag("ho_help_was_found", "yes");
  }
  CBaseBoard* board() { return dynamic_cast<CBaseBoard*>(game->GetBoard()); }
  void moveMouse(int x, int y) {
    input.cursorX = x;
    input.cursorY = y;
    game->GetWidgetManager()->OnMouseMove(x, y);
  }
  void click(int x, int y) {
    moveMouse(x, y);
    update(1);
    game->GetWidgetManager()->OnMouseDown(x, y, 1);
    game->GetWidgetManager()->OnMouseUp(x, y, 1);
  }
  // Pixels of the box of which the test holds, given red, green and blue.
  template <class Test>
  static int count(const std::vector<uint32_t>& shot, int left, int top, int right, int bottom, Test test) {
    int found = 0;
    for (int y = std::max(0, top); y < std::min(gameplay::kHeight, bottom); ++y)
      for (int x = std::max(0, left); x < std::min(gameplay::kWidth, right); ++x) {
        const uint32_t colour = at(shot, x, y);
        found += test(channel(colour, 0), channel(colour, 8), channel(colour, 16)) ? 1 : 0;
      }
    return found;
  }

  UserProfile* player = nullptr;
};

// The door's middle: wood while shut, the dark storeroom beyond it once open.
constexpr int kDoorLeft = 650, kDoorTop = 260, kDoorRight = 790, kDoorBottom = 540;
bool Dark(int r, int g, int b) { return r < 48 && g < 40 && b < 32; }
// The flame's pale core, apart from the candle's cream and the holder's bronze.
bool Flame(int r, int g, int b) { return r > 180 && g > 150 && r - b > 45; }

TEST_F(DemoSliceSights, TheUnlockedDoorStandsOpenUnderTheMouseAndTheLockedOneShut) {
  enter(kCourtyard);
  ASSERT_NE(board(), nullptr);
  moveMouse(700, 400);
  update(150);
  EXPECT_LT(count(screenshot(), kDoorLeft, kDoorTop, kDoorRight, kDoorBottom, Dark), 1000)
      << "the locked door is drawn shut";

  // The key has turned: the way in is open.
  player->EnableZone(kCourtyard, "to_demo_ho", 0, true);
  moveMouse(702, 402);
  update(150);
  EXPECT_GT(count(screenshot(), kDoorLeft, kDoorTop, kDoorRight, kDoorBottom, Dark), 5000)
      << "the door still looks shut once unlocked";
}

TEST_F(DemoSliceSights, TheCandleCarriedToItsHolderIsSeenLitWhereItWasPut) {
  enter(kStoreroom);
  ASSERT_NE(board(), nullptr);
  update(100);
  CDrawableObject* candle = board()->FindObject("candlestics");
  ASSERT_NE(candle, nullptr);
  const Voro::Rect rect = candle->GetRect();
  click(rect.x + rect.width / 2, rect.y + rect.height / 2);
  update(1);
  // Put into the holder on the wall.
  const int holderX = 360, holderY = 130;
  moveMouse(holderX, holderY);
  update(2);
  const Voro::Vector2 put = candle->GetPosition();
  click(holderX, holderY);
  const std::vector<uint32_t> shot = screenshot();
  // Over the candle's top where it was put.
  const int flame = count(shot, int(put.x) - 30, int(put.y) - 70, int(put.x) + 30, int(put.y), Flame);
  EXPECT_GT(flame, 8) << "no lit candle near " << put.x << ", " << put.y;
}

TEST_F(DemoSliceSights, TheHerbsTheChestPuzzleMovesOutAreSeenInsideTheCloseUp) {
  // The puzzle solved earlier: the herbs lie where it moved them.
  player->SetFlag("ship_chest_ep_1_complete", "yes");
  player->MoveLevelObject(kShipChest, "herbs", 315, 440, false, false, 1, 0);
  enter(kShip);
  ASSERT_NE(board(), nullptr);
  Voro::Dialog* closeUp = board()->OpenIncreaseDialog(kShipChest, false);
  ASSERT_NE(closeUp, nullptr);
  update(100);
  const std::vector<uint32_t> withHerbs = screenshot();
  player->HideLevelObject(kShipChest, "herbs", false, false, 0, true, 0);
  update(2);
  const std::vector<uint32_t> without = screenshot();
  // Around the herbs' middle, in the close-up's own coordinates.
  int changed = 0;
  for (int y = closeUp->y + 420; y < closeUp->y + 460; ++y)
    for (int x = closeUp->x + 280; x < closeUp->x + 350; ++x)
      changed += at(withHerbs, x, y) != at(without, x, y) ? 1 : 0;
  EXPECT_GT(changed, 1000) << "the herbs are not seen at the close-up's " << 315 << ", " << 440;
}

}  // namespace
