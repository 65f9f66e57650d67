// The close-up of the circular table (dialog 6): nine digit tiles on a 3 x 3 grid, shifted
// a whole row or column at a time by six arrow buttons; a tile pushed off one edge comes
// back at the opposite one. Solved when the top row holds only 1s, the middle row only 2s
// and the bottom row only 3s; two seconds later the quest hears of it and the close-up
// closes. All play is through the buttons: the mouse only lights up what it is over.
#pragma once

#include "game/closeups/CCloseUpDialog.h"

namespace Voro {
class ButtonWidget;
}

class CCircTableMinigame : public CCloseUpDialog {
 public:
  static constexpr int kArrowCount = 6;
  static constexpr int kSkipButtonId = 7;
  static constexpr int kCloseButtonId = 8;
  static constexpr int kGridSize = 3;
  static constexpr float kCellPitch = 100;

  struct Tile {
    CDrawableObject* object = nullptr;  // one of the objects
    int column = 0, row = 0;
    // The cell it slides to, one beyond the grid while it wraps; its cell while resting.
    int targetColumn = 0, targetRow = 0;
    bool rightPlace = false;
    Voro::VoroImage* glowImage = nullptr;  // the application's
    float glowAlpha = 0;
  };

  explicit CCircTableMinigame(const std::string& levelPath);
  // Keeps the remaining skip wait when the puzzle was left unsolved.
  ~CCircTableMinigame() override;

  void AddedToManager(Voro::WidgetManager* newManager) override;
  void RemovedFromManager(Voro::WidgetManager* oldManager) override;
  // Places the arrows as well.
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void KeyDown(int key) override;
  void MouseMove(int px, int py) override;
  void MouseDrag(int px, int py) override { MouseMove(px, py); }
  // Clicks on the table itself do nothing: all play is through the buttons.
  void MouseDown(int px, int py, int clicks) override {}
  void ButtonDepress(int buttonId) override;

  // Starts closing unless it is closing already; the table has no delayed close.
  void Close();
  void Close(float) override { Close(); }

  // Every tile in the column (or any column for -1) and the row (or any row for -1) gets
  // its target one step further; a move sound plays.
  void ShiftLine(int column, int row, int columnStep, int rowStep);
  // One step of every sliding tile; a tile that arrives wraps into the grid.
  void MoveTiles();
  bool AreTilesResting() const;
  bool IsSolved() const;
  // Resting tiles learn whether their row matches their digit; glows fade by speed / 100.
  void UpdateGlows(float speed);
  // The centre of a cell, in dialog coordinates.
  static Voro::Vector2 CellCentre(int column, int row);

  std::vector<Tile> tiles;
  std::unique_ptr<Voro::ButtonWidget> arrows[kArrowCount];  // ids 1 to 6
  Voro::VoroImage* digitsImage = nullptr;                   // the application's
  bool solved = false;
  float solvedTime = 0;
  // The quest heard of the solving: it must hear once, not on every update of the close.
  bool passReported = false;

 protected:
  void RenderSnapshot() override;

 private:
  void MakeArrows();
  void FindTiles();
  void ReadSavedSkipTime();
  void SetButtonsVisible(bool visible);
  // Whether the solved wait is over: the quest is told and the close-up closes.
  void UpdateSolved();
  void SkipPuzzle();
  // The table's objects, tiles and what lies over them, on screen and in the snapshot.
  void DrawTable(Voro::Graphics* g);
  // The tiles with their glows, clipped to the grid; a wrapping tile twice.
  void DrawTiles(Voro::Graphics* g);
  void DrawTile(Voro::Graphics* g, const Tile& tile);
  // The digits, the frame and the skip button's back over the tiles.
  void DrawOverTiles(Voro::Graphics* g);
};
