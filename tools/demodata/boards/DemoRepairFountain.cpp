// The fountain: three pieces in a row over the bowl, two stone discs below either side, the
// bowl and its rim as scenery, and the signs that show over a selected piece.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_4/repair_fountain_minigame/";
const std::string kSounds = "sounds/ep_4/repair_fontan_minigame/";
constexpr int kPieceSize = 120, kPieceTop = 240, kStoneSize = 150, kStoneTop = 500;

// The sign over a selected piece that may be turned: an arrow round a disc.
DemoCanvas RotateSign() {
  DemoCanvas canvas(40, 40);
  canvas.fill(Circle(20, 20, 19), RgbaOf(0x7FA6B8));
  const Rgba ink = RgbaOf(0x1E2A2E);
  canvas.fill(Without(Ring(20, 20, 11, 4), Box(20, 0, 40, 20)), ink);
  canvas.fill(Polygon({{20, 5}, {28, 11}, {20, 17}}), ink);
  return canvas;
}

}  // namespace

DemoBoard DemoRepairFountain() {
  DemoBoardKit kit("data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame.xml",
                   "repair_fountain_minigame", L"Repair fountain", kImages, 0x7FA6B8);
  // The fountain runs again in the forest.
  kit.NextLevel("data/levels/ep_4/forest/forest.xml");
  kit.Background(0x1E2A2E);
  kit.Object("fountain_bowl", 272, 400, 480, 100, 1, false, DemoShape::Plate, 0);
  kit.Object("fountain_rim", 312, 190, 400, 30, 1, false, DemoShape::Plate, 0);
  for (int piece = 1; piece <= 3; ++piece)
    kit.Object("button_" + std::to_string(piece), 302 + 150 * (piece - 1), kPieceTop, kPieceSize, kPieceSize,
               3, true, DemoShape::Plate, piece);
  kit.Object("circle_1", 187, kStoneTop, kStoneSize, kStoneSize, 3, true, DemoShape::Disc, 1);
  kit.Object("circle_2", 687, kStoneTop, kStoneSize, kStoneSize, 3, true, DemoShape::Disc, 2);
  kit.DrawnPicture("rotate", RotateSign);
  // The sign that the selected piece may be swapped frames it, its number clear.
  kit.Frame("move", kPieceSize + 12, kPieceSize + 12);
  kit.Text(3250, L"Click two pieces to swap them; drag a piece on its place, and each stone, "
                 L"to turn it upright.");
  kit.Text(3251, L"The fountain runs again.");
  kit.Tone(kSounds + "moving_piece.wav", 300, 0.25f, 10);
  kit.Tone(kSounds + "piece_on_right_place.wav", 760, 0.15f, 25);
  return kit.Finish();
}

}  // namespace tools
