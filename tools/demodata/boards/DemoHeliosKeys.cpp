// The switch puzzle: eight like "sun_moon" switches, each hit where its button points up at
// it, (145 + 105k, 560), and the two looks of the buttons below them. Above each switch
// the wall shows a sun with as many rays as the switch's place in the order: press from
// the sun of one ray to the sun of eight.
#include "tools/demodata/boards/DemoBoardKit.h"

#include <cmath>

namespace tools {

namespace {

const std::string kImages = "images/ep_3/helios_keys_minigame/";
const std::string kSounds = "sounds/ep_3/helios_keys_minigame/";
constexpr int kSwitchWidth = 60, kSwitchHeight = 200, kSwitchTop = 380;
constexpr int kButtonWidth = 66, kButtonHeight = 56;
// The switches in the order they must be pressed, left to right counted from 0.
constexpr int kPressOrder[8] = {1, 0, 7, 5, 2, 3, 4, 6};
constexpr float kSunY = 250, kSunRadius = 18, kRayLength = 16;

int SwitchX(int index) { return 145 + 105 * index; }

// The sun over a switch: a disc and its rays, evenly round it, the first straight up.
Shape Sun(float x, int rays) {
  Shape sun = Circle(x, kSunY, kSunRadius);
  for (int ray = 0; ray < rays; ++ray) {
    const float angle = float(ray) * 2 * 3.14159265f / float(rays);
    const float s = std::sin(angle), c = std::cos(angle);
    sun = Either(sun, Segment({x + s * (kSunRadius + 3), kSunY - c * (kSunRadius + 3)},
                              {x + s * (kSunRadius + kRayLength), kSunY - c * (kSunRadius + kRayLength)}, 4));
  }
  return sun;
}

// A temple wall at dusk with the order's suns above the switches.
DemoCanvas Wall() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 768), VerticalGradient(0, 768, RgbaOf(0x3B3458), RgbaOf(0x1B1630)));
  canvas.fill(Box(80, 200, 944, 204), RgbaOf(0xC9A227));
  canvas.fill(Box(80, 300, 944, 304), RgbaOf(0xC9A227));
  for (int place = 0; place < 8; ++place) canvas.fill(Sun(float(SwitchX(kPressOrder[place])), place + 1), RgbaOf(0xF2C84A));
  return canvas;
}

// The lever: a sun on a gold plate over a moon on a silver one.
DemoCanvas SunMoon() {
  const float w = kSwitchWidth, h = kSwitchHeight;
  DemoCanvas canvas(kSwitchWidth, kSwitchHeight);
  canvas.fill(RoundedRect(2, 2, w - 2, h - 2, 12), VerticalGradient(0, h, RgbaOf(0xD8B048), RgbaOf(0x7A8898)));
  canvas.fill(Circle(w / 2, 40, 16), RgbaOf(0xFFE070));
  canvas.fill(Without(Circle(w / 2, 120, 16), Circle(w / 2 + 8, 114, 14)), RgbaOf(0xE8EEF8));
  canvas.fill(Box(w / 2 - 3, 150, w / 2 + 3, h - 8), RgbaOf(0x4A3A20));
  return canvas;
}

// A round button: dark and raised while it waits, lit once it is pressed in order.
DemoCanvas Button(bool on) {
  DemoCanvas canvas(kButtonWidth, kButtonHeight);
  const float cx = kButtonWidth / 2.0f, cy = kButtonHeight / 2.0f;
  canvas.fill(Ellipse(cx, cy, cx - 2, cy - 2), RgbaOf(0x6A5020));
  canvas.fill(Ellipse(cx, cy - 2, cx - 8, cy - 8), on ? RgbaOf(0xFFD850) : RgbaOf(0x3A3040));
  return canvas;
}

}  // namespace

DemoBoard DemoHeliosKeys() {
  DemoBoardKit kit("data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml",
                   "helios_keys_mini_game", L"Helios keys", kImages, 0xC9A227);
  // The story goes on at the altar, whose doors then slide apart.
  kit.NextLevel("data/levels/ep_3/altar/altar.xml");
  kit.Background(Wall);
  const std::string lever = kit.DrawnPicture("sun_moon", SunMoon);
  for (int k = 0; k < 8; ++k) kit.Place(lever, SwitchX(k) - kSwitchWidth / 2, kSwitchTop, 1, true);
  kit.DrawnPicture("button_off", [] { return Button(false); });
  kit.DrawnPicture("button_on", [] { return Button(true); });
  kit.Text(1490, L"Press the eight buttons in the one right order: the suns above the switches count it, from one "
                 L"ray to eight. A wrong press lowers every switch again.");
  kit.Tone(kSounds + "helios_keys_minigame_on.wav", 660, 0.12f, 25);
  kit.Tone(kSounds + "helios_keys_minigame_3.wav", 990, 0.1f, 30);
  kit.Tone(kSounds + "helios_keys_minigame_off.wav", 220, 0.3f, 12);
  return kit.Finish();
}

}  // namespace tools
