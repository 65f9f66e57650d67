// The switch puzzle: eight like "sun_moon" switches, each hit where its button points up at
// it, (145 + 105k, 560), and the two looks of the buttons below them.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_3/helios_keys_minigame/";
const std::string kSounds = "sounds/ep_3/helios_keys_minigame/";
constexpr int kSwitchWidth = 60, kSwitchHeight = 200, kSwitchTop = 380;

}  // namespace

DemoBoard DemoHeliosKeys() {
  DemoBoardKit kit("data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml",
                   "helios_keys_mini_game", L"Helios keys", kImages, 0xC9A227);
  // The story goes on at the altar, whose doors then slide apart.
  kit.NextLevel("data/levels/ep_3/altar/altar.xml");
  kit.Background(0x2B2440);
  const std::string lever = kit.Picture("sun_moon", kSwitchWidth, kSwitchHeight, DemoShape::Plate, 8);
  for (int k = 0; k < 8; ++k) kit.Place(lever, 145 + 105 * k - kSwitchWidth / 2, kSwitchTop, 1, true);
  kit.Picture("button_off", 66, 56, DemoShape::Disc, 0);
  kit.Picture("button_on", 66, 56, DemoShape::Plate, 1);
  kit.Text(1490, L"Press the eight buttons in the one right order. A wrong press lowers "
                 L"every switch again.");
  kit.Tone(kSounds + "helios_keys_minigame_on.wav", 660, 0.12f, 25);
  kit.Tone(kSounds + "helios_keys_minigame_3.wav", 990, 0.1f, 30);
  kit.Tone(kSounds + "helios_keys_minigame_off.wav", 220, 0.3f, 12);
  return kit.Finish();
}

}  // namespace tools
