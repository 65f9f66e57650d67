// The picture on Circe's doors: pieces "circe_puzzle_<i>_<j>" (row i of up to 5, column j
// of up to 8) lie shuffled; the player holds a piece and moves the mouse along its row or
// column, and the piece trades places with its neighbours one step at a time towards the
// mouse, sliding. Every piece back in its home cell solves the puzzle.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

struct CircePiece {
  CDrawableObject* piece;
  int homeI, homeJ;
  float homeX, homeY;
  float targetX, targetY;
  int cellI, cellJ;
};

class CCirceDoorsBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeCirceDoors;
  static constexpr int kRows = 5, kColumns = 8;
  static constexpr float kSlideSpeed = 5;
  // Swaps quicker than this after the last move sound are silent.
  static constexpr float kMoveSoundGap = 0.3f;

  explicit CCirceDoorsBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

  void Draw(Voro::Graphics* g) override;
  void MouseDown(int x, int y, int clicks) override;
  void MouseUp(int x, int y) override;

  const std::vector<CircePiece>& Pieces() const { return pieces; }
  const CircePiece* HeldPiece() const { return heldPiece; }
  Voro::Vector2 Highlight() const { return highlight; }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void AutoSolve() override;

 private:
  void CollectPieces();
  void Shuffle();
  void ExchangePlaces(CircePiece& a, CircePiece& b);
  void SwapPieces(CircePiece* a, CircePiece* b);
  static bool IsNeighbour(const CircePiece* a, const CircePiece* b);
  static bool IsInLine(const CircePiece* a, const CircePiece* b);
  CircePiece* FindPieceByObject(const CDrawableObject* object);
  CircePiece* FindPieceByCell(int i, int j);
  static bool IsMoving(const CircePiece& piece);
  bool AllStill() const;
  bool AllHome() const;
  // The held piece steps one cell towards the piece under the mouse, or lets go when that
  // one lies off its row and column.
  void StepHeldPiece();
  void Release();
  void Slide();

  std::vector<CircePiece> pieces;
  CircePiece* heldPiece = nullptr;
  Voro::VoroImage* selectionImage = nullptr;
  Voro::Vector2 highlight{0, 0};
  CircePiece* lastHeldPiece = nullptr;
  float moveSoundTimer = 0;
};
