// The line puzzle: four points on the corners of a square and two figures of four lines
// over them, each with its two diagonals crossing once. Dragging the lower left point to
// the right of the lower right one frees either figure.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

constexpr int kPointSize = 50;
constexpr int kLineWidth = 200, kLineHeight = 8;
// The points' centres, numbered as the figures name them.
constexpr int kPoints[4][2] = {{300, 200}, {500, 200}, {300, 400}, {500, 400}};

}  // namespace

DemoBoard DemoUntangle() {
  DemoBoardKit kit("data/levels/ep_5/untangle_minigame/untangle_minigame.xml", "untangle_minigame",
                   L"Untangle", "images/ep_5/untangle_minigame/", 0xE0C080);
  // The web torn, the path to the altar is free.
  kit.NextLevel("data/levels/ep_5/path_to_altar/path_to_altar.xml");
  kit.Background(0x202838);
  for (int index = 1; index <= 4; ++index) {
    const int* centre = kPoints[index - 1];
    kit.Object("point_" + std::to_string(index), centre[0] - kPointSize / 2, centre[1] - kPointSize / 2,
               kPointSize, kPointSize, 3, true, DemoShape::Disc, index);
  }
  kit.Picture("line_black", kLineWidth, kLineHeight, DemoShape::Plate, 0, 0x101010);
  kit.Picture("line_red", kLineWidth, kLineHeight, DemoShape::Plate, 0, 0xE03030);
  kit.Picture("line_green", kLineWidth, kLineHeight, DemoShape::Plate, 0, 0x30D050);
  kit.Child("  <pairs square=\"1 2 2 3 3 4 4 1\" hourglass=\"1 2 3 4 1 4 2 3\"/>\n");
  kit.Text(3650, L"Drag the points until no two lines cross.");
  return kit.Finish();
}

}  // namespace tools
