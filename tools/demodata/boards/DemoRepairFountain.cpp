// The fountain: three pieces in a row over the bowl, two stone discs below either side, the
// bowl and its rim as scenery, and the signs that show over a selected piece.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_4/repair_fountain_minigame/";
const std::string kSounds = "sounds/ep_4/repair_fontan_minigame/";
constexpr int kPieceSize = 120, kPieceTop = 240, kStoneSize = 150, kStoneTop = 500;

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
  kit.Picture("rotate", 40, 40, DemoShape::Disc, 0);
  kit.Picture("move", 60, 60, DemoShape::Plate, 0);
  kit.Text(3250, L"Click two pieces to swap them; drag a piece on its place, and each stone, "
                 L"to turn it upright.");
  kit.Text(3251, L"The fountain runs again.");
  kit.Tone(kSounds + "moving_piece.wav", 300, 0.25f, 10);
  kit.Tone(kSounds + "piece_on_right_place.wav", 760, 0.15f, 25);
  return kit.Finish();
}

}  // namespace tools
