// The ship repair: the ship's details lie round the hull, over which lies a hidden grid of
// 14 x 5 cells. A click takes a detail, the mouse carries it, and a second click puts it
// down: it snaps to the grid when its filled cells miss the hull's fixed obstacles and the
// details already there, else it goes back. With every detail on the grid the hammer
// works, and the level passes after a pause.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

struct ShipDetail {
  Voro::Vector2 startPosition;  // its centre as the level put it; a refused detail goes back there
  CDrawableObject* object = nullptr;
  int sizeX = 0, sizeY = 0;  // its box in cells
  int column = -1, row = -1;  // the box's top-left cell; -1 while off the grid
  int savedColumn = -1, savedRow = -1;  // where it stood when taken
  // Row by row, 1 where the detail fills the cell; cells past its end are empty.
  std::vector<int> collide;

  bool IsPlaced() const { return column >= 0 && row >= 0; }
  int CollideAt(int i, int j) const;
};

class CRepairShipBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeRepairShip;
  static constexpr int kColumns = 14, kRows = 5;
  static constexpr int kCellSize = 64;
  // The top-left corner of cell (0, 0).
  static constexpr int kGridLeft = 66, kGridTop = 65;

  explicit CRepairShipBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;

  const std::vector<ShipDetail>& Details() const { return details; }
  const ShipDetail* HeldDetail() const { return heldDetail; }
  static Voro::Vector2 CellTopLeft(int column, int row);

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  // The hammer works; the details stay where they are.
  void AutoSolve() override;
  void SolveByDeveloperKey() override;

 private:
  void ReadLevelXml();
  void TakeDetail(ShipDetail& detail, int x, int y);
  void DropHeldDetail();
  void SendHome(ShipDetail& detail);
  // The cell the detail's top-left corner lies within half a cell of; -1 on an axis with none.
  void FindGridCell(const ShipDetail& detail, int& column, int& row) const;
  void RebuildOccupancy();
  bool CanPlace(const ShipDetail& detail, int& column, int& row);
  bool AllDetailsPlaced() const;
  ShipDetail* FindDetail(const CDrawableObject* object);
  void StartHammer();

  std::vector<ShipDetail> details;
  ShipDetail* heldDetail = nullptr;
  Voro::Vector2 grabOffset;
  std::vector<int> occupancy;  // row * kColumns + column
};
