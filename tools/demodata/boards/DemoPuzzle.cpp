// The fragment puzzle: Athena's roll torn in six pieces, three across and two down, over
// its outline on the table; the bottom middle one ("fragment_05") starts on its place, the
// others lie scattered round the table; the layout file names each piece's place. The roll
// shows a ship at sea under the sky, birds over the shore, the sun at the right and waves
// below, so that each piece's right way up is plain; the outline shows the whole roll
// faintly with a frame round each piece's place: a target to match the pieces against.
#include "tools/demodata/boards/DemoBoardKit.h"

#include <algorithm>

namespace tools {

namespace {

const std::string kImages = "images/ep_1/athena_roll_puzzle/";
const std::string kLevels = "data/levels/ep_1/athena_roll_puzzle/";
constexpr int kPieceWidth = 120, kPieceHeight = 90;
constexpr int kColumns = 3, kRows = 2;
constexpr int kRollWidth = kColumns * kPieceWidth, kRollHeight = kRows * kPieceHeight;
constexpr int kRollLeft = 332, kRollTop = 300;
// The outline reaches this far round the roll.
constexpr int kOutlineMargin = 10;
constexpr int kArrowsSize = 64;

struct Piece {
  const char* name;
  int x, y;  // where it lies at the start
};

// Row by row, as they are cut from the roll; the anchor lies on its place from the start.
const Piece kPieces[kColumns * kRows] = {{"fragment_01", 120, 560}, {"fragment_02", 110, 150},
                                         {"fragment_03", 760, 110}, {"fragment_04", 790, 560},
                                         {"fragment_05", kRollLeft + kPieceWidth, kRollTop + kPieceHeight},
                                         {"fragment_06", 440, 110}};

// The picture the six pieces make, drawn at the offset, at that strength: parchment sky
// with birds, a shore and the sun over the sea, a ship with its sail in the middle, waves.
void Roll(DemoCanvas& canvas, float left, float top, float alpha) {
  const float w = kRollWidth, h = kRollHeight, sea = top + 75;
  canvas.fill(Box(left, top, left + w, sea), VerticalGradient(top, sea, RgbaOf(0xF2E2B8, alpha), RgbaOf(0xE0C080, alpha)));
  canvas.fill(Box(left, sea, left + w, top + h), VerticalGradient(sea, top + h, RgbaOf(0x5A9AD0, alpha), RgbaOf(0x14385E, alpha)));
  canvas.fill(Polygon({{left, sea - 18}, {left + 30, sea - 26}, {left + 70, sea - 10}, {left + 96, sea}, {left, sea}}),
              RgbaOf(0x6A7A3A, alpha));
  for (const float x : {30.0f, 62.0f, 86.0f}) {
    const float y = top + 18 + (x - 30) / 4;
    canvas.fill(Either(Segment({left + x - 9, y - 5}, {left + x, y}, 2.5f), Segment({left + x, y}, {left + x + 9, y - 5}, 2.5f)),
                RgbaOf(0x3A2A1A, alpha));
  }
  canvas.fill(Circle(left + 318, top + 32, 16), RgbaOf(0xE8A020, alpha));
  canvas.fill(Box(left + 176, top + 10, left + 184, top + 104), RgbaOf(0x4A2A10, alpha));
  canvas.fill(Polygon({{left + 186, top + 14}, {left + 246, top + 70}, {left + 186, top + 70}}), RgbaOf(0xC83A2A, alpha));
  canvas.fill(Polygon({{left + 92, top + 100}, {left + 272, top + 100}, {left + 244, top + 128}, {left + 118, top + 128}}),
              RgbaOf(0x5A3418, alpha));
  for (const float y : {148.0f, 166.0f})
    for (float x = 8; x < w; x += 44)
      canvas.fill(Segment({left + x, top + y}, {left + x + 26, top + y - 4}, 3), RgbaOf(0xC8E0F0, alpha));
}

// A piece: its cell of the roll with a dark rim, its corners rounded off.
DemoCanvas PieceOf(int index) {
  DemoCanvas canvas(kPieceWidth, kPieceHeight);
  DemoCanvas whole(kRollWidth, kRollHeight);
  Roll(whole, 0, 0, 1);
  const int cellLeft = index % kColumns * kPieceWidth, cellTop = index / kColumns * kPieceHeight;
  const Shape inside = RoundedRect(2, 2, kPieceWidth - 2, kPieceHeight - 2, 8);
  canvas.fill(RoundedRect(0, 0, kPieceWidth, kPieceHeight, 9), RgbaOf(0x3A2410));
  canvas.fill(inside, [&whole, cellLeft, cellTop](float x, float y) {
    return whole.at(std::min(int(x) + cellLeft, whole.width() - 1), std::min(int(y) + cellTop, whole.height() - 1));
  });
  return canvas;
}

// The table's recess for the roll: the roll faint, each piece's place framed.
DemoCanvas Outline() {
  const int width = kRollWidth + 2 * kOutlineMargin, height = kRollHeight + 2 * kOutlineMargin;
  DemoCanvas canvas(width, height);
  canvas.fill(RoundedRect(0, 0, float(width), float(height), 12), RgbaOf(0x1E140C));
  Roll(canvas, kOutlineMargin, kOutlineMargin, 0.4f);
  for (int place = 0; place < kColumns * kRows; ++place) {
    const float left = float(kOutlineMargin + place % kColumns * kPieceWidth);
    const float top = float(kOutlineMargin + place / kColumns * kPieceHeight);
    canvas.fill(Without(Box(left, top, left + kPieceWidth, top + kPieceHeight),
                        Box(left + 2, top + 2, left + kPieceWidth - 2, top + kPieceHeight - 2)),
                RgbaOf(0xF2D27A));
  }
  return canvas;
}

// The turning hint: three quarters of a ring with an arrow head, going round the way a
// click turns the piece (a quarter back, against the clock).
DemoCanvas TurnArrows() {
  const float c = kArrowsSize / 2.0f;
  DemoCanvas canvas(kArrowsSize, kArrowsSize);
  const Shape ring = Without(Ring(c, c, 20, 6), Box(0, 0, c, c));
  const Shape head = Polygon({{c + 2, c - 32}, {c - 14, c - 20}, {c + 2, c - 8}});
  canvas.fill(Grown(Either(ring, head), 2), RgbaOf(0x201408));
  canvas.fill(Either(ring, head), RgbaOf(0xFFF2C0));
  return canvas;
}

}  // namespace

DemoBoard DemoPuzzle() {
  DemoBoardKit kit(kLevels + "athena_roll_puzzle.xml", "puzzle", L"Puzzle", kImages, 0xD8C08A);
  // The story goes on where the puzzle was asked for.
  kit.NextLevel("data/levels/ep_1/building_yard/building_yard.xml");
  kit.Background(0x3B2A1E);
  kit.Place(kit.DrawnPicture("roll_outline", Outline), kRollLeft - kOutlineMargin, kRollTop - kOutlineMargin, 0,
            false);
  std::string layout = "<puzzle>\n";
  for (int i = 0; i < kColumns * kRows; ++i) {
    const Piece& piece = kPieces[i];
    const std::string image = kit.DrawnPicture(piece.name, [i] { return PieceOf(i); });
    kit.Place(image, piece.x, piece.y, 1, true);
    layout += "  <fragment image=\"" + image + "\" pos=\"" + std::to_string(kRollLeft + i % kColumns * kPieceWidth) +
              " " + std::to_string(kRollTop + i / kColumns * kPieceHeight) + "\"/>\n";
  }
  kit.File(kLevels + "athena_roll_puzzle_layout.xml", layout + "</puzzle>\n");
  kit.Attribute("puzzles", kLevels + "athena_roll_puzzle_layout.xml");
  kit.DrawnPicture("arrows", TurnArrows);
  kit.Text(500, L"The roll is whole again.");
  kit.Text(501, L"Click near a piece's middle to turn it; grab it elsewhere to carry it to its place. The outline "
                L"on the table shows where each piece belongs, sky up.");
  return kit.Finish();
}

}  // namespace tools
