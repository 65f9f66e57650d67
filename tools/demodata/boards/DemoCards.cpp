// The card game: a deal of two piles, each a pair's card on top of another's, so that the
// two top cards match and, once taken, the two below them.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

constexpr int kCardWidth = 100, kCardHeight = 140;
// The card below shows a strip under the top one.
constexpr int kStripBelow = 30;

}  // namespace

DemoBoard DemoCards() {
  DemoBoardKit kit("data/levels/ep_1/cards_minigame/cards_minigame.xml", "cards_mini_game", L"Cards",
                   "images/ep_1/cards_minigame/", 0xE8E0C8);
  // The story goes on where the puzzle was asked for.
  kit.NextLevel("data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml");
  kit.Background(0x1F4A2E);
  const std::string owl = kit.Picture("card_owl", kCardWidth, kCardHeight, DemoShape::Plate, 1);
  const std::string ship = kit.Picture("card_ship", kCardWidth, kCardHeight, DemoShape::Plate, 2);
  // The piles round (140, 110) and (470, 120): the card below first, the top card above it.
  const struct {
    int centreX, centreY;
  } piles[] = {{140, 110}, {470, 120}};
  for (const auto& pile : piles) {
    const int left = pile.centreX - kCardWidth / 2, top = pile.centreY - kCardHeight / 2;
    kit.Place(ship, left, top + kStripBelow, 2, true);
    kit.Place(owl, left, top, 3, true);
  }
  kit.Text(4300, L"Take two cards of one kind from the tops of the piles, one after the other.");
  kit.Text(4301, L"No two top cards match any more. The game starts again.");
  kit.Tone("sounds/ep_1/cards/click.wav", 1400, 0.05f, 70);
  kit.Tone("sounds/ep_1/cards/click_on_two_right.wav", 1046, 0.2f, 18);
  return kit.Finish();
}

}  // namespace tools
