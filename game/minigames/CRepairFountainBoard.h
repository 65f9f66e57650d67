// The fountain: its pieces ("button" in their names) lie shuffled and turned, and two stone
// discs ("circle_1", "circle_2") stand turned. The player swaps pieces two at a time by
// clicks until each stands on its own place, and turns each placed piece and both stones
// upright by dragging. A piece or stone in place turns grey; a placed piece is locked.
#pragma once

#include "game/minigames/BoardGeometry.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/minigames/InsertionSet.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

class CRepairFountainBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeRepairFountain;
  static constexpr float kDeviation = 5;
  static constexpr float kIndicatorStep = 5;

  explicit CRepairFountainBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

  void Draw(Voro::Graphics* g) override;
  void MouseDown(int x, int y, int clicks) override;
  void MouseDrag(int x, int y) override;
  void MouseUp(int x, int y) override;

  const std::vector<CDrawableObject*>& Pieces() const { return pieces; }
  const std::vector<Voro::Vector2>& HomePositions() const { return homes; }
  const InsertionSet<CDrawableObject>& Stones() const { return stones; }
  CDrawableObject* SelectedPiece() const { return selectedPiece; }
  CDrawableObject* DraggedObject() const { return draggedObject; }
  float RotateAlpha() const { return rotateAlpha; }
  float MoveAlpha() const { return moveAlpha; }

 protected:
  // Swaps every piece at once with another drawn at random. A single piece has no other
  // and stays where it is.
  virtual void Shuffle();
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void AutoSolve() override;

 private:
  void CollectStonesAndPieces();
  int PieceIndex(const CDrawableObject* object) const;
  bool IsStone(CDrawableObject* object) const { return stones.contains(object); }
  void SwapPieces(CDrawableObject* a, CDrawableObject* b, bool animate);
  bool IsPieceHome(const CDrawableObject* object) const;
  // A piece at home and upright locks: grey, back to full size, no longer selected.
  bool LockPlacedPiece(CDrawableObject* object);
  bool TintUprightStone(CDrawableObject* object);
  // Tints the upright stones up to the first that is not; then every piece must be placed.
  bool AreAllInPlace();
  void PressPiece(CDrawableObject* piece);
  void ClearSelection();
  void UpdateIndicators();

  InsertionSet<CDrawableObject> stones;
  CDrawableObject* draggedObject = nullptr;
  RingDrag drag;
  std::vector<CDrawableObject*> pieces;
  std::vector<Voro::Vector2> homes;
  CDrawableObject* selectedPiece = nullptr;
  Voro::VoroImage* rotateImage = nullptr;
  Voro::VoroImage* moveImage = nullptr;
  Voro::Vector2 selectedCentre{0, 0};
  float rotateAlpha = 0;
  float moveAlpha = 0;
};
