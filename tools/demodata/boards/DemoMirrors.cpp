// The light puzzle: eight mirrors round the room, each with a picture for either way it
// stands (a plaque "left", a disc "right"), a glow for every stretch of the beam half-way to
// the mirror it leads to, and the star in the middle.
#include "tools/demodata/boards/DemoBoardKit.h"

#include <cmath>

namespace tools {

namespace {

const std::string kImages = "images/ep_3/mirrors_minigame/";
constexpr int kMirrorSize = 90, kLightSize = 40;
constexpr float kCentreX = 512, kCentreY = 360, kRadius = 260;
// Where the beam goes from each mirror standing left and right.
constexpr int kNext[8][2] = {{2, 8}, {3, 6}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {1, 4}};

struct Spot {
  float x, y;
};

Spot MirrorCentre(int index) {
  const float angle = float(index - 1) * 3.14159265f / 4;
  return {kCentreX + kRadius * std::sin(angle), kCentreY - kRadius * std::cos(angle)};
}

}  // namespace

DemoBoard DemoMirrors() {
  DemoBoardKit kit("data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml", "mirrors_minigame",
                   L"Mirrors", kImages, 0x8FB8DE);
  // The story goes on with the temple lit, the episode's closing scene.
  kit.NextLevel("data/levels/ep_3/end_cut_scene/end_cut_scene.xml");
  kit.Background(0x1A2230);
  for (int index = 1; index <= 8; ++index) {
    const Spot from = MirrorCentre(index);
    const std::string stem = "mirror_" + std::to_string(index) + "_";
    kit.Object(stem + "left", int(from.x) - kMirrorSize / 2, int(from.y) - kMirrorSize / 2, kMirrorSize,
               kMirrorSize, 2, true, DemoShape::Plate, index);
    kit.Picture(stem + "right", kMirrorSize, kMirrorSize, DemoShape::Disc, index);
    for (int way = 0; way < (index == 8 ? 1 : 2); ++way) {
      const Spot to = MirrorCentre(kNext[index - 1][way]);
      const int x = int((from.x + to.x) / 2) - kLightSize / 2, y = int((from.y + to.y) / 2) - kLightSize / 2;
      kit.Object("light_" + std::to_string(index) + (way == 0 ? "_left" : "_right"), x, y, kLightSize,
                 kLightSize, 1, false, DemoShape::Disc, index);
    }
  }
  kit.Object("star", int(kCentreX) - 60, int(kCentreY) - 60, 120, 120, 3, false, DemoShape::Disc, 0);
  kit.Text(2150, L"Turn the mirrors so that the beam passes all eight of them.");
  kit.Tone("sounds/ep_3/mirrors_minigame/skrip1.wav", 330, 0.15f, 20);
  return kit.Finish();
}

}  // namespace tools
