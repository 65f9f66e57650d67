// The still: eleven pipe pieces are carried into a grid of 64-pixel cells so that the
// pipework joins up. A piece goes down only where none of its solid cells meets anything
// solid and one of its open ends meets a matching one, of the still or of a piece already
// placed; the puzzle is solved when every piece lies at its one right cell.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

struct DistilleryCell {
  bool blocked = false;  // in the grid; in a shape, solid
  std::string openEnd;   // "up", "down", "left", "right" or empty
};

struct DistilleryPiece {
  int width = 0, height = 0;  // in cells
  std::vector<DistilleryCell> shape;  // row by row; empty for a `collisions` of the wrong length
  CDrawableObject* object = nullptr;
  Voro::Vector2 home;  // the object's position as the level put it
  int column = -1, row = -1;  // -1 while not placed
};

class CDistilleryBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeDistillery;
  static constexpr int kColumns = 16, kRows = 7;
  static constexpr int kCellSize = 64;

  explicit CDistilleryBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;

  const std::vector<DistilleryPiece>& Pieces() const { return pieces; }
  const DistilleryPiece* HeldPiece() const { return heldPiece; }
  // The grid as the last rebuild left it.
  const DistilleryCell& GridCell(int column, int row) const { return grid[row * kColumns + column]; }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  // Each piece drawn at its right cell; the grid keeps no places for them.
  void AutoSolve() override;

 private:
  void ReadLevelXml();
  void TakePiece(DistilleryPiece& piece, int x, int y);
  void DropHeldPiece();
  void RebuildGrid();
  // The cell nearest the piece's top-left corner, rounding halves up.
  static void CellOf(const DistilleryPiece& piece, int& column, int& row);
  bool CanDrop(const DistilleryPiece& piece, int column, int row);
  bool JoinsAt(const DistilleryCell& cell, int column, int row) const;
  bool IsSolvedLayout() const;
  DistilleryPiece* FindPiece(const std::string& name);

  std::vector<DistilleryCell> grid;  // row * kColumns + column
  std::vector<DistilleryPiece> pieces;
  DistilleryPiece* heldPiece = nullptr;
  Voro::Vector2 grabOffset;  // the press point minus the piece's position
};
