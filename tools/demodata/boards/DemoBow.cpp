// The archery puzzle: a beehive in the tree tops over the aiming area, the bow and hand at
// the bottom right with the arrow on it, the sight, and the hive's pictures with one, two
// and three arrows in it.
#include "tools/demodata/boards/DemoBoardKit.h"
#include "tools/demodata/scenes/DemoScene.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_7/bow_minigame/";
// The hive's centre: the middle of the area where a shot counts as a hit.
constexpr int kHiveX = 392, kHiveY = 167, kHiveWidth = 70, kHiveHeight = 80;
constexpr int kArrowWidth = 240, kArrowHeight = 24, kSightSize = 60;

// Sky, and the tree tops where the hive hangs.
DemoCanvas TreeTops() {
  DemoCanvas canvas(1024, 768);
  canvas.fill(Box(0, 0, 1024, 768), VerticalGradient(0, 768, RgbaOf(0x8AC0E8), RgbaOf(0xD8ECF4)));
  for (int crown = 0; crown < 9; ++crown) {
    const float x = 40.0f + crown * 120, y = 60.0f + float((crown * 37) % 60);
    canvas.fill(Ellipse(x, y, 90, 70), RgbaOf(crown % 2 ? 0x3A6A2A : 0x4A7A34));
  }
  canvas.fill(Box(kHiveX - 4, 0, kHiveX + 4, kHiveY - 30), RgbaOf(0x4A3018));
  canvas.fill(Box(0, 560, 1024, 768), VerticalGradient(560, 768, RgbaOf(0x6A8A3A), RgbaOf(0x3A5A22)));
  return canvas;
}

// An arrow stuck in the hive, from the point where it went in, slanting down to the right.
Shape StuckArrow(float x, float y) {
  return Either(Segment({x, y}, {x + 26, y + 14}, 3), Polygon({{x + 22, y + 8}, {x + 34, y + 14}, {x + 24, y + 20}}));
}

// The hive: a straw dome filling its picture, with its bands, its dark entrance and the
// arrows in it so far.
DemoCanvas Hive(int arrows) {
  DemoCanvas canvas(kHiveWidth, kHiveHeight);
  const float cx = kHiveWidth / 2.0f, cy = kHiveHeight / 2.0f;
  const Shape dome = Ellipse(cx, cy, cx - 1, cy - 2);
  canvas.fill(dome, RgbaOf(0xD8A848));
  for (float band : {18.0f, 28.0f, 50.0f, 62.0f}) canvas.fill(Both(dome, Box(0, band, kHiveWidth, band + 2)), RgbaOf(0x8A5A18));
  canvas.fill(Ellipse(cx, 57, 8, 5), RgbaOf(0x201008));
  const Point points[] = {{14, 22}, {30, 40}, {10, 52}};
  for (int arrow = 0; arrow < arrows; ++arrow) {
    const Shape stuck = StuckArrow(points[arrow].x, points[arrow].y);
    canvas.fill(Grown(stuck, 1), RgbaOf(0x201008));
    canvas.fill(stuck, RgbaOf(0xF0E0B0));
  }
  return canvas;
}

// The bow held upright in the hand, its string at the left where the arrow is nocked.
DemoCanvas BowAndHand() {
  DemoCanvas canvas(260, 300);
  canvas.fill(Segment({70, 20}, {70, 280}, 2), RgbaOf(0xF0F0E0));
  canvas.fill(Without(Ellipse(70, 150, 120, 140), Ellipse(70, 150, 110, 128)), RgbaOf(0x6A3A18));
  canvas.fill(Ellipse(185, 150, 26, 36), RgbaOf(0xD8A27A));
  return canvas;
}

// The arrow on the bow, its point to the left, its feathers at the right.
DemoCanvas Arrow() {
  DemoCanvas canvas(kArrowWidth, kArrowHeight);
  const float mid = kArrowHeight / 2.0f;
  canvas.fill(Box(20, mid - 2, kArrowWidth - 10, mid + 2), RgbaOf(0x8A6A3A));
  canvas.fill(Polygon({{0, mid}, {24, mid - 8}, {24, mid + 8}}), RgbaOf(0x6A7078));
  canvas.fill(Polygon({{kArrowWidth - 40.0f, mid}, {kArrowWidth - 10.0f, 1}, {kArrowWidth - 2.0f, 1}, {kArrowWidth - 24.0f, mid},
                       {kArrowWidth - 2.0f, kArrowHeight - 1.0f}, {kArrowWidth - 10.0f, kArrowHeight - 1.0f}}),
              RgbaOf(0xC83A2A));
  return canvas;
}

// The sight: a red ring and cross, open in the middle.
DemoCanvas Sight() {
  const float c = kSightSize / 2.0f;
  DemoCanvas canvas(kSightSize, kSightSize);
  const Shape cross = Either(Either(Box(c - 1.5f, 2, c + 1.5f, c - 8), Box(c - 1.5f, c + 8, c + 1.5f, kSightSize - 2.0f)),
                             Either(Box(2, c - 1.5f, c - 8, c + 1.5f), Box(c + 8, c - 1.5f, kSightSize - 2.0f, c + 1.5f)));
  const Shape sight = Either(Ring(c, c, c - 6, 3), cross);
  canvas.fill(Grown(sight, 1), RgbaOf(0xFFFFFF, 0.8f));
  canvas.fill(sight, RgbaOf(0xE03030));
  return canvas;
}

}  // namespace

DemoBoard DemoBow() {
  DemoBoardKit kit("data/levels/ep_7/bow_minigame/bow_minigame.xml", "bow_minigame", L"Bow", kImages,
                   0xC89A50);
  // The hive shot down, the story goes on on the coast.
  kit.NextLevel("data/levels/ep_7/itaka_coast/itaka_coast.xml");
  kit.Background(TreeTops);
  kit.Place(kit.DrawnPicture("beehive", [] { return Hive(0); }), kHiveX - kHiveWidth / 2, kHiveY - kHiveHeight / 2, 2,
            false);
  const char* const hits[] = {"beehive_one_arrow", "beehive_two_arrows", "beehive_three_arrow"};
  for (int count = 1; count <= 3; ++count) kit.DrawnPicture(hits[count - 1], [count] { return Hive(count); });
  kit.Place(kit.DrawnPicture("bow_and_hand", BowAndHand), 600, 470, 5, false);
  kit.Place(kit.DrawnPicture("arrow", Arrow), 560, 600, 6, false);
  kit.DrawnPicture("bow_sight", Sight);
  kit.File("data/animations/ep_7/itaka_coast/beehive_hit.anm",
           AnimationFile(25, {"0 0 0 1 1", "0.005 0 0 1.1 1.1", "-0.005 0 0 1 1", "0 0 0 1 1"}));
  kit.Text(5010, L"Hold the mouse button to draw the bow, aim at the hive, and let go. Three hits!");
  kit.Tone("sounds/ep_7/itaka_coast/bees.wav", 220, 1.0f, 0);
  kit.Tone("sounds/ep_7/bow_minigame/tension.wav", 110, 1.0f, 0);
  kit.Tone("sounds/ep_7/bow_minigame/start_tension.wav", 330, 0.2f, 15);
  kit.Tone("sounds/ep_7/bow_minigame/shoot_right.wav", 880, 0.2f, 15);
  kit.Tone("sounds/ep_7/bow_minigame/shoot_wrong.wav", 180, 0.2f, 15);
  return kit.Finish();
}

}  // namespace tools
