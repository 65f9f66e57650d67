// Circe's doors: the whole grid of 5 x 8 picture pieces "circe_puzzle_<row>_<column>", close
// enough that one slide (20 steps of 5 pixels) ends before the next move sound may play, and
// the selection frame that follows the held piece.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_4/circe_doors_minigame/";
const std::string kSounds = "sounds/ep_4/circe_doors_minigame/";
constexpr int kRows = 5, kColumns = 8, kPieceSize = 96, kCell = 100;
constexpr int kLeft = 512 - kColumns * kCell / 2, kTop = 380 - kRows * kCell / 2;

}  // namespace

DemoBoard DemoCirceDoors() {
  DemoBoardKit kit("data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml",
                   "circe_doors_minigame", L"Circe doors", kImages, 0x9C6FB0);
  // Circe speaks once her doors are open.
  kit.NextLevel("data/levels/ep_4/dialog_with_circ_after_puzzle/dialog_with_circ_after_puzzle.xml");
  kit.Background(0x24182A);
  for (int i = 1; i <= kRows; ++i)
    for (int j = 1; j <= kColumns; ++j)
      kit.Object("circe_puzzle_" + std::to_string(i) + "_" + std::to_string(j), kLeft + (j - 1) * kCell,
                 kTop + (i - 1) * kCell, kPieceSize, kPieceSize, 2, true, DemoShape::Plate,
                 (i - 1) * kColumns + j);
  kit.Frame("selection", kCell + 4, kCell + 4);
  kit.Text(3000, L"Put the pieces back in order, 1 to 40, eight to a row from the top left. Hold a piece and move "
                 L"the mouse along its row or column: it trades places step by step towards the mouse.");
  kit.Tone(kSounds + "move_1.wav", 400, 0.12f, 20);
  kit.Tone(kSounds + "move_2.wav", 450, 0.12f, 20);
  return kit.Finish();
}

}  // namespace tools
