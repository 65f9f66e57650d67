// The still: eleven pipe pieces lie at home below the grid of sixteen by seven cells, in two
// rows; the still's obstacles are drawn as blocks on the grid.
#include "tools/demodata/boards/DemoBoardKit.h"

namespace tools {

namespace {

const std::string kSounds = "sounds/ep_6/distillery_mini_game/";
constexpr int kCell = 64;

struct Piece {
  int width, height;
  const char* collisions;
  int homeX, homeY;  // top-left corner
};

// tube_1 to tube_11.
const Piece kPieces[] = {
    {1, 3, "1 0 1", 8, 456},     {2, 2, "1 0 0 1", 80, 456},  {3, 1, "1 0 1", 80, 600},
    {2, 2, "1 0 0 1", 216, 456}, {2, 2, "0 1 1 0", 352, 456}, {2, 2, "0 1 1 0", 488, 456},
    {2, 1, "1 1", 280, 600},     {2, 2, "0 1 1 0", 624, 456}, {2, 1, "1 1", 416, 600},
    {1, 2, "1 1", 760, 456},     {2, 2, "1 0 0 1", 832, 456},
};
const int kObstacles[][2] = {{5, 1},  {6, 1},  {6, 0},  {7, 0},  {7, 4},  {7, 5},  {7, 6},  {8, 6},
                             {4, 4},  {3, 3},  {10, 1}, {10, 2}, {11, 1}, {13, 3}, {13, 4}, {13, 5},
                             {13, 6}, {0, 6},  {1, 6},  {2, 6},  {3, 6},  {4, 6},  {5, 6},  {6, 6}};

}  // namespace

DemoBoard DemoDistillery() {
  DemoBoardKit kit("data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml", "distillery_mini_game",
                   L"Distillery", "images/ep_6/distillery_mini_game/", 0x7FA7B8);
  // The pipes laid, the still waits inside the distillery.
  kit.NextLevel("data/levels/ep_6/distillery_inside/distillery_inside.xml");
  kit.Background(0x2A2630);
  const std::string block = kit.Picture("block", kCell, kCell, DemoShape::Plate, 0);
  for (const auto& cell : kObstacles) kit.Place(block, cell[0] * kCell, cell[1] * kCell, 0, false);
  std::string details = "  <details>\n";
  for (int n = 1; n <= 11; ++n) {
    const Piece& piece = kPieces[n - 1];
    const std::string name = "tube_" + std::to_string(n);
    kit.Object(name, piece.homeX, piece.homeY, piece.width * kCell, piece.height * kCell, 2, true,
               DemoShape::Plate, n);
    kit.NamesObject(name);
    details += "    <detail name=\"" + name + "\" size_x=\"" + std::to_string(piece.width) + "\" size_y=\"" +
               std::to_string(piece.height) + "\" collisions=\"" + piece.collisions + "\"/>\n";
  }
  kit.Child(details + "  </details>\n");
  kit.Text(4150, L"Carry the pipes into the still so that every piece joins an open end.");
  kit.Tone(kSounds + "take_pipe.wav", 440, 0.1f, 30);
  kit.Tone(kSounds + "place_pipe_1.wav", 660, 0.12f, 25);
  kit.Tone(kSounds + "place_pipe_2.wav", 700, 0.12f, 25);
  return kit.Finish();
}

}  // namespace tools
