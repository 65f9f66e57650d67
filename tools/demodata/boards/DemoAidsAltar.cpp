// The altar: its background alone in the scene; the board makes the twelve sign stones
// from "sign_1".."sign_12" itself, on the ring round (512, 392) and in its four pockets.
// The background shows where a stone can stand: a socket for each ring place and each
// pocket (a pocket's socket runs into the one of the ring place it hangs on), and inside
// the ring, by each place, a small stone numbered as the stone that belongs there.
#include "tools/demodata/boards/DemoBoardKit.h"

#include <cmath>

namespace tools {

namespace {

const std::string kImages = "images/ep_5/aids_altar_minigame/";
const std::string kSounds = "sounds/ep_5/aids_altar_minigame/";
constexpr uint32_t kStone = 0xC2B280, kFloor = 0x2E2A22;
constexpr int kStoneSize = 110;
constexpr float kCentreX = 512, kCentreY = 392, kRingRadius = 245;
// A socket is a little wider than its stone, so that its rim shows round it.
constexpr float kSocketRadius = 60, kRim = 4;
// The marks stand inside the ring, clear of the stones.
constexpr float kMarkRadius = 150, kMarkSize = 44;

// Ring place 0 is at the top, the places run clockwise 30 degrees apart.
Point RingPlace(int place, float radius) {
  const float angle = float(place) * 30 * 3.14159265f / 180;
  return {kCentreX + radius * std::sin(angle), kCentreY - radius * std::cos(angle)};
}

// Where the board puts a stone in each pocket; they hang on ring places 0, 4, 8 and 10.
const Point kPockets[] = {{519, 57}, {798, 565}, {219, 554}, {220, 230}};

// The stone at home on a ring place: 7 at the top, clockwise to 12, then 1 at the bottom
// (shown by the board once the others are home) and 2 to 6 up the left.
int HomeStone(int place) { return (place + 6) % 12 + 1; }

void Socket(DemoCanvas& canvas, Point at) {
  canvas.fill(Circle(at.x, at.y, kSocketRadius), Mix(RgbaOf(kFloor), RgbaOf(kStone), 0.45f));
  canvas.fill(Circle(at.x, at.y, kSocketRadius - kRim), Mix(RgbaOf(kFloor), RgbaOf(0x000000), 0.45f));
}

DemoCanvas Altar() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 768), RgbaOf(kFloor));
  // The pockets first: the ring's sockets are drawn over where the two meet.
  for (const Point& pocket : kPockets) Socket(canvas, pocket);
  for (int place = 0; place < 12; ++place) {
    Socket(canvas, RingPlace(place, kRingRadius));
    const Point mark = RingPlace(place, kMarkRadius);
    canvas.fill(Circle(mark.x, mark.y, kMarkSize / 2), RgbaOf(kStone));
    canvas.fill(At(Numeral(HomeStone(place), int(kMarkSize), int(kMarkSize)), mark.x - kMarkSize / 2,
                   mark.y - kMarkSize / 2),
                Mix(RgbaOf(kStone), RgbaOf(0x000000), 0.7f));
  }
  return canvas;
}

}  // namespace

DemoBoard DemoAidsAltar() {
  DemoBoardKit kit("data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml", "aids_altar_minigame",
                   L"Altar", kImages, kStone);
  // The altar lights up for the sacrifice.
  kit.NextLevel("data/levels/ep_5/aids_altar_after_minigame/aids_altar_after_minigame.xml");
  kit.Background(Altar);
  for (int sign = 1; sign <= 12; ++sign)
    kit.Picture("sign_" + std::to_string(sign), kStoneSize, kStoneSize, DemoShape::Disc, sign);
  kit.Text(2400, L"Put each stone on the place marked with its number inside the ring; stone 1 comes by itself "
                 L"when the rest are home. Drag a stone to an empty place next to it. Stones cannot pass on the "
                 L"ring: park one in a side place.");
  kit.Tone(kSounds + "stone_move_1.wav", 140, 0.25f, 10);
  kit.Tone(kSounds + "stone_move_2.wav", 160, 0.25f, 10);
  return kit.Finish();
}

}  // namespace tools
