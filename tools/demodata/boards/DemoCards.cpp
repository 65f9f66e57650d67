// The card game: a full deal over the nine piles, two cards each, every kind twice and its
// two cards in different piles, so that any pair taken from the tops leads on to a win.
#include "tools/demodata/boards/DemoBoardKit.h"

#include <map>
#include <string>

namespace tools {

namespace {

constexpr int kCardWidth = 100, kCardHeight = 140;
// The card below shows a strip under the top one.
constexpr int kStripBelow = 30;

struct Pile {
  int centreX, centreY;
  const char* top;
  const char* below;
};
// Each top pair uncovers the cards that pair up next. The game deals each card to the pile
// whose centre lies nearest; two piles lie a little off their centres, clear of the frame's
// buttons: the first below the how-to-play button, the bottom middle one above the skip
// button.
const Pile kPiles[] = {
    {140, 120, "card_owl", "card_ship"},    {470, 120, "card_owl", "card_helmet"},
    {835, 125, "card_lyre", "card_amphora"}, {140, 360, "card_lyre", "card_spear"},
    {470, 360, "card_horse", "card_olive"},  {835, 360, "card_horse", "card_shield"},
    {140, 635, "card_ship", "card_helmet"},  {470, 570, "card_amphora", "card_spear"},
    {835, 635, "card_olive", "card_shield"},
};
const char* const kKinds[] = {"card_owl",   "card_ship",  "card_helmet", "card_lyre",  "card_amphora",
                              "card_spear", "card_horse", "card_olive",  "card_shield"};

}  // namespace

DemoBoard DemoCards() {
  DemoBoardKit kit("data/levels/ep_1/cards_minigame/cards_minigame.xml", "cards_mini_game", L"Cards",
                   "images/ep_1/cards_minigame/", 0xE8E0C8);
  // The story goes on where the puzzle was asked for.
  kit.NextLevel("data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml");
  kit.Background(0x1F4A2E);
  std::map<std::string, std::string> pictures;
  int number = 1;
  for (const char* kind : kKinds)
    pictures[kind] = kit.Picture(kind, kCardWidth, kCardHeight, DemoShape::Plate, number++);
  // Each pile round its centre: the card below first, the top card above it.
  for (const Pile& pile : kPiles) {
    const int left = pile.centreX - kCardWidth / 2, top = pile.centreY - kCardHeight / 2;
    kit.Place(pictures[pile.below], left, top + kStripBelow, 2, true);
    kit.Place(pictures[pile.top], left, top, 3, true);
  }
  kit.Text(4300, L"Take two cards of one kind from the tops of the piles, one after the other.");
  kit.Text(4301, L"No two top cards match any more. The game starts again.");
  kit.Tone("sounds/ep_1/cards/click.wav", 1400, 0.05f, 70);
  kit.Tone("sounds/ep_1/cards/click_on_two_right.wav", 1046, 0.2f, 18);
  return kit.Finish();
}

}  // namespace tools
