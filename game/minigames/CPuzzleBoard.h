// The fragment puzzle: the pieces of a torn picture lie over the table, each turned by a
// quarter turn or more. A click near a piece's middle turns it, a grab elsewhere carries
// it, and a piece dropped upright close enough to its place locks there. With every piece
// locked a closing text opens and the level is passed.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <memory>
#include <string>
#include <vector>

// One piece: its scene object and the top-left corner where it belongs.
class PuzzleFragment {
 public:
  PuzzleFragment(CDrawableObject* object, float targetX, float targetY);

  void SetTolerance(int pixels) { tolerance = pixels; }
  bool IsPlaced() const { return placed; }
  CDrawableObject* Object() const { return object; }
  Voro::Vector2 Target() const { return target; }
  float Highlight() const { return highlight; }
  void MoveBy(int dx, int dy);
  void SetTopLeft(float x, float y);
  // Locks the piece when it stands upright and its top-left lies closer to the target than
  // the tolerance.
  void TrySnap();
  // Locks the piece on its place, however it lies.
  void Place();
  void UpdateHighlight(bool hovered);
  void Draw(Voro::Graphics* g, Voro::VoroImage* arrows);

 private:
  CDrawableObject* object;
  Voro::Vector2 target;
  int tolerance = 0;
  bool placed = false;
  float highlight = 0;
};

// The pieces of one layout, in drawing order (the last on top), and the one carried.
class PuzzleFragmentSet {
 public:
  static constexpr float kTurnRadius = 25;

  // Pieces from the layout file whose names name objects of the board; none when the file
  // cannot be read.
  PuzzleFragmentSet(const std::string& layoutPath, int deviation, CBaseBoard* board);
  // No pieces: a level without a layout.
  PuzzleFragmentSet() = default;

  void OnMouseDown(int x, int y);
  void OnMouseUp();
  void DragTo(int x, int y, bool buttonHeld);
  void PickUp(PuzzleFragment* fragment, int x, int y);
  void Drop();
  CDrawableObject* TopmostUnderMouse();
  void UpdateHighlights(CDrawableObject* hovered);
  void Draw(Voro::Graphics* g);
  bool IsSolved() const;
  void AutoSolve();

  const std::vector<std::unique_ptr<PuzzleFragment>>& Fragments() const { return fragments; }
  PuzzleFragment* Carried() const { return carried; }

 private:
  void LoadLayout(const std::string& layoutPath, int deviation, CBaseBoard* board);
  void Scatter();
  // The topmost loose piece hit at the point, not the carried one.
  PuzzleFragment* LooseFragmentAt(int x, int y);

  std::vector<std::unique_ptr<PuzzleFragment>> fragments;
  PuzzleFragment* carried = nullptr;
  bool moved = false;
  int lastX = 0, lastY = 0;
  Voro::VoroImage* arrows = nullptr;
};

class CPuzzleBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypePuzzle;
  static constexpr int kDefaultDeviation = 6;

  explicit CPuzzleBoard(const std::string& levelPath);
  ~CPuzzleBoard() override;

  void MouseDown(int x, int y, int clicks) override;
  void MouseUp(int x, int y) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override;
  bool IsSolved() const override { return fragments->IsSolved(); }

  PuzzleFragmentSet& Fragments() { return *fragments; }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  void AutoSolve() override { fragments->AutoSolve(); }
  void SolveByDeveloperKey() override { fragments->AutoSolve(); }

 private:

  std::unique_ptr<PuzzleFragmentSet> fragments = std::make_unique<PuzzleFragmentSet>();
};
