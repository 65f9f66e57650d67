/*
 * Runs the ship-repair puzzle on a 14 by 5 grid whose cell (0, 0) starts at pixel (66, 65), with
 * 64-pixel cells. ReadLevelXml builds one ShipDetail per readable entry of the level's "details"
 * list, with its box size, its row-by-row collide cells and its load position. Clicks alternate
 * between TakeDetail and DropHeldDetail through heldDetail, which points into details; that vector
 * is filled only while reading. On each drop CanPlace rebuilds the occupancy from the fixed
 * obstacles and the placed details and tests the detail against it. With all placed, the hammer
 * shows and the puzzle is solved.
 */
#include "game/minigames/CRepairShipBoard.h"

#include "game/shell/GameGlobals.h"
#include "game/shell/GameTexts.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "game/shell/XmlNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// One cell of a detail's box: 1 is filled, any other number empty.
constexpr Voro::IntField kCell{"collide", INT_MIN, INT_MAX, 0};

constexpr const char* kSounds = "sounds/ep_4/repair_ship_minigame/";
constexpr const char* kRejectSound = "sounds/game_sounds/game_click";
constexpr int kHalfCell = CRepairShipBoard::kCellSize / 2;
// The hull's fixed obstacles, as (column, row).
constexpr int kObstacles[][2] = {{0, 1}, {1, 1}, {2, 1}, {12, 0}, {13, 0},
                                 {0, 2}, {13, 2}, {0, 4}, {1, 4}, {13, 4}};

std::string ShipSound(const char* name) { return std::string(kSounds) + name; }

// The first index whose line lies within half a cell of the coordinate; -1 for none.
int NearestLine(float coordinate, int origin, int count) {
  for (int i = 0; i < count; ++i)
    if (std::fabs(float(origin + CRepairShipBoard::kCellSize * i) - coordinate) < kHalfCell) return i;
  return -1;
}

}  // namespace

int ShipDetail::CollideAt(int i, int j) const {
  // Row-major: in a 3-wide box cell (1, 2) is entry 1 + 3 * 2 = 7.
  const size_t index = size_t(i + sizeX * j);
  return index < collide.size() ? collide[index] : 0;
}

CRepairShipBoard::CRepairShipBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

Voro::Vector2 CRepairShipBoard::CellTopLeft(int column, int row) {
  // Example: column 2, row 1 gives (66 + 128, 65 + 64) = (194, 129).
  return Voro::Vector2(float(kGridLeft + kCellSize * column), float(kGridTop + kCellSize * row));
}

void CRepairShipBoard::ReadLevel() {
  ReadLevelXml();
  // The hammer stays hidden until StartHammer shows it.
  if (CDrawableObject* hammer = FindObject("hammer")) hammer->HideAfter(0);
}

void CRepairShipBoard::ReadLevelXml() {
  std::unique_ptr<XmlNode> root = ReadLevelTree();
  const XmlNode* list = root ? root->FindChild("details") : nullptr;
  if (!list) return;
  for (const auto& element : list->children) {
    GridPieceText text;
    // An entry ReadGridPiece refuses is skipped, so details holds only the readable ones.
    if (!ReadGridPiece(*element, "image", "collide", kColumns, kRows, text)) continue;
    ShipDetail detail;
    detail.object = text.object;
    detail.sizeX = text.width;
    detail.sizeY = text.height;
    // The load position is the home SendHome returns the detail to.
    detail.startPosition = text.object->GetPosition();
    for (const std::string& word : text.cells) detail.collide.push_back(CheckedNumber(*element, word, kCell));
    details.push_back(detail);
  }
}

// ---------------------------------------------------------------------------------------
// Taking and putting down

void CRepairShipBoard::MouseDown(int x, int y, int clicks) {
  if (solved) return;
  // While a detail is held any click drops it; no other detail can be taken until then.
  if (heldDetail) {
    DropHeldDetail();
    return;
  }
  if (ShipDetail* detail = FindDetail(ObjectAt(x, y, false))) TakeDetail(*detail, x, y);
}

void CRepairShipBoard::TakeDetail(ShipDetail& detail, int x, int y) {
  PlayBoardSound(ShipSound("take_part"));
  heldDetail = &detail;
  // The scene stops drawing it; DrawPuzzle draws it instead, above the rest.
  detail.object->SetDrawSuppressed(true);
  // Keeps the grabbed point under the mouse: a centre at (300, 200) clicked at (310, 190) gives an
  // offset of (-10, 10).
  grabOffset = detail.object->GetPosition() - Voro::Vector2(float(x), float(y));
  detail.savedColumn = detail.column;
  detail.savedRow = detail.row;
  // Marked off the grid, its own old cells stay out of RebuildOccupancy, so it can go down
  // overlapping where it stood.
  detail.column = detail.row = -1;
}

void CRepairShipBoard::DropHeldDetail() {
  ShipDetail& detail = *heldDetail;
  heldDetail = nullptr;
  detail.object->SetDrawSuppressed(false);
  int column = -1, row = -1;
  if (CanPlace(detail, column, row)) {
    PlayBoardSound(ShipSound("place_part"));
    // Snaps by the top-left corner to the cell CanPlace found.
    detail.object->SetTopLeftPoint(CellTopLeft(column, row));
    detail.column = column;
    detail.row = row;
    if (AllDetailsPlaced()) {
      solved = true;
      // No later drop follows, since MouseDown returns once solved.
      StartHammer();
    }
    return;
  }
  // Dropped inside a row, it goes back to where it stood; off every row, home.
  if (row >= 0 && detail.savedColumn >= 0) {
    detail.object->SetTopLeftPoint(CellTopLeft(detail.savedColumn, detail.savedRow));
    detail.column = detail.savedColumn;
    detail.row = detail.savedRow;
  } else {
    SendHome(detail);
  }
  PlayBoardSound(kRejectSound);
}

void CRepairShipBoard::SendHome(ShipDetail& detail) {
  detail.object->SetPosition(detail.startPosition.x, detail.startPosition.y);
  detail.column = detail.row = -1;
  detail.savedColumn = detail.savedRow = -1;
}

// ---------------------------------------------------------------------------------------
// The grid

void CRepairShipBoard::FindGridCell(const ShipDetail& detail, int& column, int& row) const {
  const Voro::Vector2 topLeft = detail.object->GetTopLeft();
  column = NearestLine(topLeft.x, kGridLeft, kColumns);
  row = NearestLine(topLeft.y, kGridTop, kRows);
}

// Obstacles, then the placed details in list order, a later one writing over an earlier.
void CRepairShipBoard::RebuildOccupancy() {
  occupancy.assign(kColumns * kRows, 0);
  // Obstacles are written first, so a placed detail's cell, even a 0, can cover one.
  for (const auto& cell : kObstacles) occupancy[cell[1] * kColumns + cell[0]] = 1;
  for (const ShipDetail& detail : details) {
    if (!detail.IsPlaced()) continue;
    // A collide list shorter than the box leaves the cells it does not reach as they were.
    const size_t cells = std::min(detail.collide.size(), size_t(detail.sizeX * detail.sizeY));
    for (size_t index = 0; index < cells; ++index) {
      const int column = detail.column + int(index) % detail.sizeX, row = detail.row + int(index) / detail.sizeX;
      // Example: in a 3-wide box, entry 4 lands one column right and one row down of the box's
      // top-left cell.
      if (column < kColumns && row < kRows) occupancy[row * kColumns + column] = detail.collide[index];
    }
  }
}

bool CRepairShipBoard::CanPlace(const ShipDetail& detail, int& column, int& row) {
  FindGridCell(detail, column, row);
  // The whole box must fit: a 3-wide detail at column 12 would need column 14 and is refused, as
  // only 0 to 13 exist.
  if (column < 0 || row < 0 || column + detail.sizeX > kColumns || row + detail.sizeY > kRows) return false;
  // Rebuilt on every try, so it reflects the details as they stand; the held detail counts as off
  // the grid.
  RebuildOccupancy();
  for (int j = 0; j < detail.sizeY; ++j)
    for (int i = 0; i < detail.sizeX; ++i)
      if (detail.CollideAt(i, j) == 1 && occupancy[(row + j) * kColumns + column + i] == 1) return false;
  return true;
}

bool CRepairShipBoard::AllDetailsPlaced() const {
  // An empty list counts as all placed.
  for (const ShipDetail& detail : details)
    if (!detail.IsPlaced()) return false;
  return true;
}

ShipDetail* CRepairShipBoard::FindDetail(const CDrawableObject* object) {
  if (!object) return nullptr;
  for (ShipDetail& detail : details)
    if (detail.object == object) return &detail;
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Update, drawing, skip

// A detail still held once solved keeps following the mouse.
void CRepairShipBoard::UpdatePuzzle() {
  if (!heldDetail) return;
  heldDetail->object->SetPosition(float(MouseX) + grabOffset.x, float(MouseY) + grabOffset.y);
}

// The held detail lies above the scene.
void CRepairShipBoard::DrawPuzzle(Voro::Graphics* g) {
  if (heldDetail) heldDetail->object->DrawDirect(g);
}

void CRepairShipBoard::StartHammer() {
  ShowObject("hammer", true, true);
  PlayBoardSound(ShipSound("hammering"));
}

void CRepairShipBoard::AutoSolve() {
  // Sets no solved flag and moves no detail; an already solved board does not hammer again.
  if (!solved) StartHammer();
}

void CRepairShipBoard::SolveByDeveloperKey() {
  // Unlike AutoSolve, this sets solved and hammers even when already solved.
  solved = true;
  StartHammer();
}
