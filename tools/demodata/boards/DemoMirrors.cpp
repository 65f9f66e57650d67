// The light puzzle: eight mirrors round the room and the star in the middle. Each mirror
// has a picture for either way it stands, its arrow pointing at the mirror it then sends
// the beam to, and every stretch of the beam is a ray of light from its mirror to the
// next, so that the player sees where the light goes and where each turn would send it.
#include "tools/demodata/boards/DemoBoardKit.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

const std::string kImages = "images/ep_3/mirrors_minigame/";
constexpr int kMirrorSize = 90;
constexpr float kCentreX = 512, kCentreY = 360, kRadius = 260;
// Where the beam goes from each mirror standing left and right.
constexpr int kNext[8][2] = {{2, 8}, {3, 6}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {1, 4}};
// The ray's half width and the margin round it.
constexpr float kRayHalf = 5, kRayMargin = 8;

Point MirrorCentre(int index) {
  const float angle = float(index - 1) * 3.14159265f / 4;
  return {kCentreX + kRadius * std::sin(angle), kCentreY - kRadius * std::cos(angle)};
}

// A round bronze mount, the silver glass, and a gold arrow from the middle towards the
// mirror the beam goes to.
DemoCanvas Mirror(int index, int to) {
  const float half = kMirrorSize / 2.0f;
  DemoCanvas canvas(kMirrorSize, kMirrorSize);
  canvas.fill(Circle(half, half, half - 1), VerticalGradient(0, kMirrorSize, RgbaOf(0xB08850), RgbaOf(0x5A3E1E)));
  canvas.fill(Circle(half, half, half - 9), VerticalGradient(9, kMirrorSize - 9, RgbaOf(0xEEF4FA), RgbaOf(0x8A9AAA)));
  const Point from = MirrorCentre(index), target = MirrorCentre(to);
  const float degrees = std::atan2(target.y - from.y, target.x - from.x) * 180 / 3.14159265f;
  // Pointing right before it is turned: the shaft from the middle, the head near the rim.
  const Shape arrow = Either(Box(half - 4, half - 5, half + 18, half + 5),
                             Polygon({{half + 14, half - 15}, {half + 34, half}, {half + 14, half + 15}}));
  const Shape turned = Turned(arrow, degrees, {half, half});
  canvas.fill(Grown(turned, 2), RgbaOf(0x3A2408));
  canvas.fill(turned, RgbaOf(0xF2C040));
  return canvas;
}

// The box a ray from one mirror's centre to another's lies in.
struct RayBox {
  int left, top, width, height;
};

RayBox BoxOf(Point from, Point to) {
  const float left = std::min(from.x, to.x) - kRayMargin, top = std::min(from.y, to.y) - kRayMargin;
  return {int(left), int(top), int(std::abs(to.x - from.x) + 2 * kRayMargin) + 1,
          int(std::abs(to.y - from.y) + 2 * kRayMargin) + 1};
}

// A glowing ray with a white core, in the pixels of its box.
DemoCanvas Ray(Point from, Point to) {
  const RayBox box = BoxOf(from, to);
  DemoCanvas canvas(box.width, box.height);
  const Point a{from.x - float(box.left), from.y - float(box.top)}, b{to.x - float(box.left), to.y - float(box.top)};
  canvas.fill(Segment(a, b, 2 * kRayHalf + 4), RgbaOf(0xFFC840, 0.45f));
  canvas.fill(Segment(a, b, 2 * kRayHalf), RgbaOf(0xFFE070));
  canvas.fill(Segment(a, b, 3), RgbaOf(0xFFFFF0));
  return canvas;
}

DemoCanvas Star() {
  DemoCanvas canvas(120, 120);
  std::vector<Point> points;
  for (int k = 0; k < 10; ++k) {
    const float angle = float(k) * 3.14159265f / 5, r = k % 2 ? 24.0f : 58.0f;
    points.push_back({60 + r * std::sin(angle), 60 - r * std::cos(angle)});
  }
  canvas.fill(Circle(60, 60, 40), RgbaOf(0xFFF0A0, 0.35f));
  canvas.fill(Polygon(points), RgbaOf(0xFFD84A));
  return canvas;
}

}  // namespace

DemoBoard DemoMirrors() {
  DemoBoardKit kit("data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml", "mirrors_minigame",
                   L"Mirrors", kImages, 0x8FB8DE);
  // The story goes on with the temple lit, the episode's closing scene.
  kit.NextLevel("data/levels/ep_3/end_cut_scene/end_cut_scene.xml");
  kit.Background(0x1A2230);
  for (int index = 1; index <= 8; ++index) {
    const Point from = MirrorCentre(index);
    const std::string stem = "mirror_" + std::to_string(index) + "_";
    for (int way = 0; way < 2; ++way) {
      const int to = kNext[index - 1][way];
      const std::string picture =
          kit.DrawnPicture(stem + (way == 0 ? "left" : "right"), [index, to] { return Mirror(index, to); });
      if (way == 0) kit.Place(picture, int(from.x) - kMirrorSize / 2, int(from.y) - kMirrorSize / 2, 2, true);
    }
    // Mirror 8 never turns: only its "left" ray.
    for (int way = 0; way < (index == 8 ? 1 : 2); ++way) {
      const Point to = MirrorCentre(kNext[index - 1][way]);
      const RayBox box = BoxOf(from, to);
      kit.Place(kit.DrawnPicture("light_" + std::to_string(index) + (way == 0 ? "_left" : "_right"),
                                 [from, to] { return Ray(from, to); }),
                box.left, box.top, 1, false);
    }
  }
  kit.Place(kit.DrawnPicture("star", Star), int(kCentreX) - 60, int(kCentreY) - 60, 3, false);
  kit.Text(2150, L"Turn the mirrors so that the beam passes all eight of them. Each mirror's arrow shows where it "
                 L"sends the light.");
  kit.Tone("sounds/ep_3/mirrors_minigame/skrip1.wav", 330, 0.15f, 20);
  return kit.Finish();
}

}  // namespace tools
