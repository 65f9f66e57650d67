// The fragment puzzle: a torn strip of Athena's roll in three pieces over its outline on
// the table, the middle one ("fragment_05") starting on its place, the others scattered;
// the layout file names each piece's place. The strip shows a ship at sea under the sky,
// so a piece's right way up is plain, and the outline shows the whole strip faintly with
// a frame round each piece's place: a target to match the pieces against.
#include "tools/demodata/boards/DemoBoardKit.h"

#include <algorithm>

namespace tools {

namespace {

const std::string kImages = "images/ep_1/athena_roll_puzzle/";
const std::string kLevels = "data/levels/ep_1/athena_roll_puzzle/";
constexpr int kPieceWidth = 120, kPieceHeight = 90;
constexpr int kStripLeft = 332, kStripTop = 300;
// The outline reaches this far round the strip.
constexpr int kOutlineMargin = 10;
constexpr int kArrowsSize = 64;

struct Piece {
  const char* name;
  int x, y;  // where it lies at the start
};

// The picture the three pieces make, drawn at the offset, at that strength: parchment sky
// above, sea below, a ship with its sail in the middle and the sun at the right.
void Strip(DemoCanvas& canvas, float left, float top, float alpha) {
  const float w = 3 * kPieceWidth, h = kPieceHeight, sea = top + h * 0.62f;
  canvas.fill(Box(left, top, left + w, sea), VerticalGradient(top, sea, RgbaOf(0xF2E2B8, alpha), RgbaOf(0xE0C890, alpha)));
  canvas.fill(Box(left, sea, left + w, top + h), VerticalGradient(sea, top + h, RgbaOf(0x3A78B0, alpha), RgbaOf(0x1E4A78, alpha)));
  canvas.fill(Polygon({{left + 70, sea - 6}, {left + 290, sea - 6}, {left + 262, sea + 16}, {left + 96, sea + 16}}),
              RgbaOf(0x5A3418, alpha));
  canvas.fill(Box(left + 176, top + 8, left + 184, sea - 6), RgbaOf(0x4A2A10, alpha));
  canvas.fill(Polygon({{left + 186, top + 12}, {left + 246, sea - 12}, {left + 186, sea - 12}}), RgbaOf(0xC83A2A, alpha));
  canvas.fill(Circle(left + 320, top + 22, 13), RgbaOf(0xE8A020, alpha));
}

// A piece: its third of the strip with a dark rim, its corners rounded off.
DemoCanvas PieceOf(int index) {
  DemoCanvas canvas(kPieceWidth, kPieceHeight);
  DemoCanvas whole(3 * kPieceWidth, kPieceHeight);
  Strip(whole, 0, 0, 1);
  const Shape inside = RoundedRect(2, 2, kPieceWidth - 2, kPieceHeight - 2, 8);
  canvas.fill(RoundedRect(0, 0, kPieceWidth, kPieceHeight, 9), RgbaOf(0x3A2410));
  canvas.fill(inside, [&whole, index](float x, float y) {
    return whole.at(std::min(int(x) + index * kPieceWidth, whole.width() - 1), std::min(int(y), whole.height() - 1));
  });
  return canvas;
}

// The table's recess for the strip: the strip faint, each piece's place framed.
DemoCanvas Outline() {
  const int width = 3 * kPieceWidth + 2 * kOutlineMargin, height = kPieceHeight + 2 * kOutlineMargin;
  DemoCanvas canvas(width, height);
  canvas.fill(RoundedRect(0, 0, float(width), float(height), 12), RgbaOf(0x1E140C));
  Strip(canvas, kOutlineMargin, kOutlineMargin, 0.4f);
  for (int place = 0; place < 3; ++place) {
    const float left = float(kOutlineMargin + place * kPieceWidth), top = kOutlineMargin;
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
  kit.Place(kit.DrawnPicture("roll_outline", Outline), kStripLeft - kOutlineMargin, kStripTop - kOutlineMargin, 0,
            false);
  const Piece pieces[] = {{"fragment_01", 120, 560}, {"fragment_05", 700, 560}, {"fragment_07", 760, 110}};
  std::string layout = "<puzzle>\n";
  for (int i = 0; i < 3; ++i) {
    const Piece& piece = pieces[i];
    const std::string image = kit.DrawnPicture(piece.name, [i] { return PieceOf(i); });
    kit.Place(image, piece.x, piece.y, 1, true);
    layout += "  <fragment image=\"" + image + "\" pos=\"" + std::to_string(kStripLeft + i * kPieceWidth) + " " +
              std::to_string(kStripTop) + "\"/>\n";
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
