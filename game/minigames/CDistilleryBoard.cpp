/*
 * Runs a pipe-laying puzzle: level XML gives each piece its size and solid cells, kAnswers its two
 * open ends and right cell, and the grid is rebuilt from the still's obstacles and open ends plus
 * every placed piece. One click takes a piece, which then follows the mouse and is drawn above the
 * scene; the next click tests the nearest cell with CanDrop and either snaps the piece there or
 * sends it home. The grid must be rebuilt after each change of placements, and it leaves out the
 * held piece so its old cells neither block nor join its new place.
 */
#include "game/minigames/CDistilleryBoard.h"

#include "framework/graphics/MersenneTwister.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/XmlNode.h"

#include <cmath>

namespace {

constexpr const char* kSounds = "sounds/ep_6/distillery_mini_game/";

struct GridSpot {
  int column, row;
};
// Cells of the still, as (column, row), that no solid piece cell may cover.
const GridSpot kObstacles[] = {{5, 1},  {6, 1},  {6, 0},  {7, 0},  {7, 4},  {7, 5},  {7, 6},
                               {8, 6},  {4, 4},  {3, 3},  {10, 1}, {10, 2}, {11, 1}, {13, 3},
                               {13, 4}, {13, 5}, {13, 6}, {0, 6},  {1, 6},  {2, 6},  {3, 6},
                               {4, 6},  {5, 6},  {6, 6}};
// The still's own pipe ends; a piece must meet one of these or a placed piece's open end to go
// down.
const struct {
  GridSpot spot;
  const char* openEnd;
} kFixedOpenEnds[] = {{{5, 1}, "up"},    {{7, 0}, "right"}, {{7, 4}, "left"},  {{8, 6}, "up"},
                      {{11, 1}, "right"}, {{10, 2}, "left"}, {{13, 3}, "up"}, {{4, 4}, "right"}};

// Each piece's open ends by shape cell, and its right cell.
struct PieceAnswer {
  const char* name;
  int firstCell;
  const char* firstEnd;
  int secondCell;
  const char* secondEnd;
  GridSpot right;
};
// Shape cells count row by row, index = row * width + column: cell 3 of a piece two cells wide is
// column 1 of row 1.
const PieceAnswer kAnswers[] = {
    {"tube_1", 0, "left", 2, "left", {5, 2}},     {"tube_2", 0, "up", 3, "right", {3, 1}},
    {"tube_3", 0, "down", 2, "down", {3, 0}},     {"tube_4", 0, "left", 3, "left", {8, 0}},
    {"tube_5", 1, "right", 2, "down", {7, 1}},    {"tube_6", 1, "up", 2, "right", {6, 3}},
    {"tube_7", 0, "down", 1, "right", {8, 5}},    {"tube_8", 1, "up", 2, "left", {10, 4}},
    {"tube_9", 0, "left", 1, "down", {10, 3}},    {"tube_10", 0, "right", 1, "right", {9, 2}},
    {"tube_11", 0, "left", 3, "down", {12, 1}},
};

// Null for a piece not in kAnswers: it gets no open ends and IsSolvedLayout ignores it.
const PieceAnswer* AnswerFor(const std::string& name) {
  for (const PieceAnswer& answer : kAnswers)
    if (name == answer.name) return &answer;
  return nullptr;
}

// The neighbour an open end points at, and the name that meets it there.
struct Direction {
  const char* name;
  int dx, dy;
  const char* meets;
};
// Rows grow downward, so up is dy = -1.
const Direction kDirections[] = {
    {"up", 0, -1, "down"}, {"down", 0, 1, "up"}, {"left", -1, 0, "right"}, {"right", 1, 0, "left"}};

// Rounded to the nearest cell, halves up; a coordinate left of or above the grid counts
// from zero the same way.
int NearestCell(float coordinate) {
  // Example: 100 / 64 = 1.5625 gives 2, and 90 / 64 = 1.406 gives 1. For a negative coordinate the
  // fraction is negative, so trunc alone decides: -100 gives -1 and -40 gives 0.
  const float cells = coordinate / CDistilleryBoard::kCellSize;
  const float whole = std::trunc(cells);
  return int(whole) + (cells - whole >= 0.5f ? 1 : 0);
}

std::string DistillerySound(const char* name) { return std::string(kSounds) + name; }

}  // namespace

CDistilleryBoard::CDistilleryBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

void CDistilleryBoard::ReadLevel() {
  ReadLevelXml();
  RebuildGrid();
}

// The open ends go only on cells the shape has: a `collisions` of the wrong length gives none.
void CDistilleryBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = ReadLevelTree();
  const XmlNode* list = root ? root->FindChild("details") : nullptr;
  if (!list) return;
  for (const auto& element : list->children) {
    GridPieceText text;
    // Elements ReadGridPiece rejects are skipped and never become pieces.
    if (!ReadGridPiece(*element, "name", "collisions", kColumns, kRows, text)) continue;
    DistilleryPiece piece;
    piece.object = text.object;
    piece.width = text.width;
    piece.height = text.height;
    // The level's position, used when a drop is refused.
    piece.home = text.object->GetPosition();
    if (int(text.cells.size()) == piece.width * piece.height)
      for (const std::string& word : text.cells) piece.shape.push_back({word == "1", ""});
    if (const PieceAnswer* answer = AnswerFor(text.object->GetName())) {
      // An end whose index lies past the shape is dropped, so an empty shape gets none.
      for (const auto& [index, end] : {std::pair(answer->firstCell, answer->firstEnd),
                                       std::pair(answer->secondCell, answer->secondEnd)})
        if (size_t(index) < piece.shape.size()) piece.shape[index].openEnd = end;
    }
    pieces.push_back(piece);
  }
}

// ---------------------------------------------------------------------------------------
// Taking and putting down

void CDistilleryBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  // A click while holding always drops, wherever it lands.
  if (heldPiece) {
    DropHeldPiece();
    return;
  }
  CDrawableObject* object = ObjectAt(x, y, false);
  // Only objects whose name matches a piece can be taken.
  if (DistilleryPiece* piece = object ? FindPiece(object->GetName()) : nullptr) TakePiece(*piece, x, y);
}

// Its grid place stays recorded until it is put down, but the grid no longer holds it.
void CDistilleryBoard::TakePiece(DistilleryPiece& piece, int x, int y) {
  heldPiece = &piece;
  piece.object->SetDrawSuppressed(true);
  // Example: a press at (300, 200) on a piece at (280, 150) keeps (20, 50), so the piece does not
  // jump to the cursor.
  grabOffset = Voro::Vector2(float(x), float(y)) - piece.object->GetPosition();
  // Rebuilt now so the piece's old cells are free for other pieces and for its own drop.
  RebuildGrid();
  PlayBoardSound(DistillerySound("take_pipe"));
}

// A refused piece goes home, not back to where it was taken from.
void CDistilleryBoard::DropHeldPiece() {
  // The sound plays whether the drop is taken or refused.
  PlayBoardSound(DistillerySound(Voro::RandomInt(100) <= 50 ? "place_pipe_2" : "place_pipe_1"));
  DistilleryPiece& piece = *heldPiece;
  int column = 0, row = 0;
  CellOf(piece, column, row);
  if (CanDrop(piece, column, row)) {
    // Snapped to the cell's corner, so a drop within half a cell lands exactly on the grid.
    piece.object->SetTopLeft(float(column * kCellSize), float(row * kCellSize));
    piece.column = column;
    piece.row = row;
  } else {
    piece.object->SetPosition(piece.home.x, piece.home.y);
    // -1 marks it unplaced, and RebuildGrid skips it.
    piece.column = piece.row = -1;
  }
  piece.object->SetDrawSuppressed(false);
  heldPiece = nullptr;
  // Rebuilt after heldPiece is cleared so the placed piece now counts in the grid.
  RebuildGrid();
  // Checked after every drop, refused or not.
  if (IsSolvedLayout()) solved = true;
}

// ---------------------------------------------------------------------------------------
// The grid

// The still's obstacles and open ends, then every placed piece but the held one.
void CDistilleryBoard::RebuildGrid() {
  grid.assign(kColumns * kRows, DistilleryCell{});
  // The still goes in first, then the pieces: a piece's open end overwrites the still's in the
  // same cell, and an open piece cell never clears a blocked one.
  for (const GridSpot& spot : kObstacles) grid[spot.row * kColumns + spot.column].blocked = true;
  for (const auto& end : kFixedOpenEnds) grid[end.spot.row * kColumns + end.spot.column].openEnd = end.openEnd;
  for (const DistilleryPiece& piece : pieces) {
    if (&piece == heldPiece || piece.column < 0 || piece.row < 0) continue;
    for (int j = 0; j < piece.height; ++j) {
      for (int i = 0; i < piece.width; ++i) {
        const size_t index = size_t(j * piece.width + i);
        const int column = piece.column + i, row = piece.row + j;
        // Cells past the right or bottom edge are clipped.
        if (index >= piece.shape.size() || column >= kColumns || row >= kRows) continue;
        DistilleryCell& cell = grid[row * kColumns + column];
        if (piece.shape[index].blocked) cell.blocked = true;
        if (!piece.shape[index].openEnd.empty()) cell.openEnd = piece.shape[index].openEnd;
      }
    }
  }
}

void CDistilleryBoard::CellOf(const DistilleryPiece& piece, int& column, int& row) {
  const Voro::Vector2 topLeft = piece.object->GetTopLeft();
  column = NearestCell(topLeft.x);
  row = NearestCell(topLeft.y);
}

bool CDistilleryBoard::JoinsAt(const DistilleryCell& cell, int column, int row) const {
  for (const Direction& direction : kDirections) {
    // Only the direction named by the cell's open end is tested; a cell with no open end never
    // joins.
    if (cell.openEnd != direction.name) continue;
    const int c = column + direction.dx, r = row + direction.dy;
    // Example: an end "right" at (4, 2) joins when grid cell (5, 2) holds "left".
    return c >= 0 && c < kColumns && r >= 0 && r < kRows && GridCell(c, r).openEnd == direction.meets;
  }
  return false;
}

bool CDistilleryBoard::CanDrop(const DistilleryPiece& piece, int column, int row) {
  // The whole piece must lie inside: a piece three cells wide at column 14 ends at column 16 and
  // is refused.
  if (column < 0 || column + piece.width - 1 >= kColumns || row < 0 || row + piece.height - 1 >= kRows)
    return false;
  // Rebuilt so the grid shows the still and every other placed piece, without the held one, before
  // the test.
  RebuildGrid();
  bool joined = false;
  // Whether board cell (c, r) is solid in the piece when its top-left lies at (column, row).
  auto solidAt = [&](int c, int r) {
    const int i = c - column, j = r - row;
    if (i < 0 || i >= piece.width || j < 0 || j >= piece.height) return false;
    const size_t index = size_t(j * piece.width + i);
    return index < piece.shape.size() && piece.shape[index].blocked;
  };
  for (int i = 0; i < piece.width; ++i) {
    for (int j = 0; j < piece.height; ++j) {
      const size_t index = size_t(j * piece.width + i);
      if (index >= piece.shape.size()) continue;
      const DistilleryCell& cell = piece.shape[index];
      if (cell.blocked && GridCell(column + i, row + j).blocked) return false;
      // One joining open end is enough; once found, JoinsAt is not called again.
      if (!joined) joined = JoinsAt(cell, column + i, row + j);
    }
  }
  // The still's pipes leave no room for a solid piece across these pairs of cells.
  if (solidAt(6, 4) && solidAt(6, 5)) return false;
  for (int r = 2; r <= 5; ++r)
    if (solidAt(5, r) && solidAt(6, r)) return false;
  // A piece that fits but meets no matching end is refused.
  return joined;
}

bool CDistilleryBoard::IsSolvedLayout() const {
  // Every piece named in kAnswers must sit at its right cell; an answer with no piece of that name
  // passes.
  for (const PieceAnswer& answer : kAnswers) {
    for (const DistilleryPiece& piece : pieces) {
      if (piece.object->GetName() != answer.name) continue;
      if (piece.column != answer.right.column || piece.row != answer.right.row) return false;
    }
  }
  return true;
}

DistilleryPiece* CDistilleryBoard::FindPiece(const std::string& name) {
  for (DistilleryPiece& piece : pieces)
    if (piece.object->GetName() == name) return &piece;
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Update, drawing, skip

void CDistilleryBoard::UpdatePuzzle() {
  if (!heldPiece) return;
  heldPiece->object->SetPosition(float(MouseX) - grabOffset.x, float(MouseY) - grabOffset.y);
}

// The held piece lies above the scene.
void CDistilleryBoard::DrawPuzzle(Voro::Graphics* g) {
  if (heldPiece) heldPiece->object->DrawDirect(g);
}

void CDistilleryBoard::AutoSolve() {
  // The held piece is let go first, so it no longer follows the mouse and the scene draws it
  // again.
  if (heldPiece) heldPiece->object->SetDrawSuppressed(false);
  heldPiece = nullptr;
  for (const PieceAnswer& answer : kAnswers)
    if (DistilleryPiece* piece = FindPiece(answer.name))
      piece->object->SetTopLeft(float(answer.right.column * kCellSize), float(answer.right.row * kCellSize));
}
