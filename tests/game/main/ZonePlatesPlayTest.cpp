// What a player sees of the zone plates of the story's scenes in a real OpenGL window: a
// plate's rim stays grey while its zone is closed and lights up once the story opens it,
// and goes grey again when the story closes it; the plate carries its name either way.
#include "framework/app/WidgetManager.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/WindowedGamePlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kShip = "data/levels/ep_1/ship/ship.xml";

// The ship's plates lie in a band from (20, 110), 124 pixels apart, each 110 by 80: the
// basket's lid first, the way into the basket third, closed until the lid is lifted.
constexpr int kLidPlate = 0, kBasketPlate = 2;
int PlateLeft(int index) { return 20 + index * 124; }
constexpr int kPlateTop = 110;

class ZonePlates : public gameplay::WindowedGamePlay {
 protected:
  void SetUp() override {
    WindowedGamePlay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UserProfile* player = choosePlayer(L"player");
    // Nothing over the scene: no tutorial, no sparkles.
    player->difficulty = "advanced";
    player->SetFlag("tutorial_was_shown", "yes");
  }
  void click(int x, int y) {
    input.cursorX = x;
    input.cursorY = y;
    game->GetWidgetManager()->OnMouseMove(x, y);
    // The board takes a click on what it has seen hovered a while.
    update(35);
    game->GetWidgetManager()->OnMouseDown(x, y, 1);
    game->GetWidgetManager()->OnMouseUp(x, y, 1);
  }
  // The middle of the plate's top rim: gold while its zone is open, grey while closed.
  static bool Lit(const std::vector<uint32_t>& shot, int plate) {
    const uint32_t colour = at(shot, PlateLeft(plate) + 55, kPlateTop + 3);
    const int r = channel(colour, 0), g = channel(colour, 8), b = channel(colour, 16);
    return r > 200 && g > 160 && b < 120;
  }
  static bool Grey(const std::vector<uint32_t>& shot, int plate) {
    const uint32_t colour = at(shot, PlateLeft(plate) + 55, kPlateTop + 3);
    const int r = channel(colour, 0), g = channel(colour, 8), b = channel(colour, 16);
    return r > 90 && r < 130 && std::abs(r - g) < 8 && std::abs(g - b) < 8;
  }
};

TEST_F(ZonePlates, AClosedPlateLightsWhenTheStoryOpensItAndTheUsedOneGoesGrey) {
  enter(kShip);
  // Past the fade-in, which holds the mouse.
  update(300);
  const std::vector<uint32_t> before = screenshot();
  EXPECT_TRUE(Lit(before, kLidPlate)) << "the lid's plate is open";
  EXPECT_TRUE(Grey(before, kBasketPlate)) << "the basket's plate is closed";

  // Lifting the lid opens the way into the basket and closes the lid's own zone.
  click(PlateLeft(kLidPlate) + 55, kPlateTop + 40);
  update(150);
  const std::vector<uint32_t> after = screenshot();
  EXPECT_TRUE(Grey(after, kLidPlate)) << "the lifted lid's plate still looks open";
  EXPECT_TRUE(Lit(after, kBasketPlate)) << "the opened basket's plate still looks closed";
}

}  // namespace
