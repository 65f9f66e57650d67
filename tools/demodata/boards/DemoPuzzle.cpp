// The fragment puzzle: a torn strip of three pieces over its outline on the table, the
// middle one ("fragment_05") starting on its place, the others scattered; the layout file
// names each piece's place.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kImages = "images/ep_1/athena_roll_puzzle/";
const std::string kLevels = "data/levels/ep_1/athena_roll_puzzle/";
constexpr int kPieceWidth = 120, kPieceHeight = 90;
constexpr int kStripLeft = 332, kStripTop = 300;

struct Piece {
  const char* name;
  int number;
  int x, y;  // where it lies at the start
};

}  // namespace

DemoBoard DemoPuzzle() {
  DemoBoardKit kit(kLevels + "athena_roll_puzzle.xml", "puzzle", L"Puzzle", kImages, 0xD8C08A);
  // The story goes on where the puzzle was asked for.
  kit.NextLevel("data/levels/ep_1/building_yard/building_yard.xml");
  kit.Background(0x3B2A1E);
  kit.Object("roll_outline", kStripLeft - 10, kStripTop - 10, 3 * kPieceWidth + 20, kPieceHeight + 20, 0,
             false, DemoShape::Plate, 0);
  const Piece pieces[] = {{"fragment_01", 1, 120, 560}, {"fragment_05", 5, 700, 560}, {"fragment_07", 7, 760, 110}};
  std::string layout = "<puzzle>\n";
  for (size_t i = 0; i < 3; ++i) {
    const Piece& piece = pieces[i];
    const std::string image = kit.Object(piece.name, piece.x, piece.y, kPieceWidth, kPieceHeight, 1, true,
                                         DemoShape::Plate, piece.number);
    layout += "  <fragment image=\"" + image + "\" pos=\"" + std::to_string(kStripLeft + int(i) * kPieceWidth) +
              " " + std::to_string(kStripTop) + "\"/>\n";
  }
  kit.File(kLevels + "athena_roll_puzzle_layout.xml", layout + "</puzzle>\n");
  kit.Attribute("puzzles", kLevels + "athena_roll_puzzle_layout.xml");
  kit.Picture("arrows", 64, 64, DemoShape::Disc, 90);
  kit.Text(500, L"The roll is whole again.");
  kit.Text(501, L"Click near a piece's middle to turn it; grab it elsewhere to carry it to its place.");
  return kit.Finish();
}

}  // namespace tools
