// The triangle of stones: ten numbered stones on the vertices of rows of 1, 2, 3 and 4, each
// with its glow; nine clickable triangles at the middles of the small triangles, clear of
// the stones, and the two arrows a hovered triangle shows. The board's names are spelt
// in mixed case; the data set's are lower-case, as everywhere.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

constexpr int kStoneSize = 56, kGlowSize = 72, kTriangleSize = 60, kArrowSize = 90;
constexpr float kTopX = 512, kTopY = 130, kStepX = 75, kStepY = 130;

struct Spot {
  float x, y;
};

// Vertex 1 to 10, row by row from the top.
Spot Vertex(int vertex) {
  int row = 0, first = 1;
  while (vertex >= first + row + 1) first += ++row;
  const int index = vertex - first;
  return {kTopX + kStepX * float(2 * index - row), kTopY + kStepY * float(row)};
}

// The corners of triangle 1 to 9.
const int kCorners[9][3] = {{1, 3, 2}, {4, 2, 5}, {2, 3, 5}, {3, 6, 5}, {4, 8, 7},
                            {4, 5, 8}, {5, 9, 8}, {5, 6, 9}, {6, 10, 9}};

}  // namespace

DemoBoard DemoTriangles() {
  DemoBoardKit kit("data/levels/ep_6/trianglesminigame/triangles_minigame.xml", "triangles_mini_game",
                   L"Triangles", "images/ep_6/trianglesminigame/", 0xC0A0D8);
  // The stones set, the hiding place's doors open.
  kit.NextLevel("data/levels/ep_6/hidding_place/hidding_place.xml");
  kit.Background(0x2C2238);
  for (int vertex = 1; vertex <= 10; ++vertex) {
    const Spot at = Vertex(vertex);
    const std::string name = "circle_" + std::to_string(vertex);
    kit.Object(name, int(at.x) - kStoneSize / 2, int(at.y) - kStoneSize / 2, kStoneSize, kStoneSize, 3, false,
               DemoShape::Disc, vertex);
    kit.Picture(name + "_active", kGlowSize, kGlowSize, DemoShape::Disc, vertex);
  }
  for (int n = 1; n <= 9; ++n) {
    const int* c = kCorners[n - 1];
    const Spot a = Vertex(c[0]), b = Vertex(c[1]), d = Vertex(c[2]);
    const int x = int((a.x + b.x + d.x) / 3), y = int((a.y + b.y + d.y) / 3);
    kit.Object("triangle_" + std::to_string(n), x - kTriangleSize / 2, y - kTriangleSize / 2, kTriangleSize,
               kTriangleSize, 2, true, DemoShape::Disc, n);
  }
  kit.Picture("arrow1", kArrowSize, kArrowSize, DemoShape::Plate, 1);
  kit.Picture("arrow2", kArrowSize, kArrowSize, DemoShape::Plate, 2);
  kit.Text(4450, L"Click a small triangle to turn the three stones on its corners.");
  kit.Tone("sounds/ep_6/trianglesminigame/move_1.wav", 600, 0.15f, 20);
  kit.Tone("sounds/ep_6/trianglesminigame/move_2.wav", 640, 0.15f, 20);
  return kit.Finish();
}

}  // namespace tools
