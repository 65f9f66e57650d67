// The close-up dialog (dialog 2), opened over a board from a zone that leads to a level of
// type "increase_dialog". The player takes the items lying there into the inventory, digs
// away what covers them, pushes loose objects about, opens objects and uses items on the
// close-up's zones, which run the same quest logic as a board's. The ship's chest close-up
// also holds the chips puzzle.
#pragma once

#include "game/closeups/CCloseUpDialog.h"
#include "game/scene/story/StoryCloseUp.h"

// The chips puzzle's frame: cell (column, row) is entry column + ChipsGridColumns x row.
constexpr int ChipsGridColumns = 4;
constexpr int ChipsGridRows = 3;

class CIncreaseDialog : public CCloseUpDialog, public StoryCloseUp {
 public:
  CIncreaseDialog(const std::string& levelPath, bool fromHiddenObjectBoard);
  // Records the objects left opened.
  ~CIncreaseDialog() override;

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void KeyDown(int key) override;
  void MouseMove(int px, int py) override;
  // Moving with a button held picks as a move does: the close-up is never dragged.
  void MouseDrag(int px, int py) override { MouseMove(px, py); }
  void MouseDown(int px, int py, int clicks) override;
  void ButtonDepress(int buttonId) override;

  // After the delay in seconds (a later call replaces it); 0 closes now, or when the
  // blocking animation ends; nothing while closing.
  void Close(float delay) override;
  // The object shows and plays its animation once; the close-up takes no input until it
  // ends, then hides it and runs a close that arrived meanwhile.
  void PlayBlockingAnimation(const std::string& name) override;

  // --- What the story does here ----------------------------------------------------------------
  std::string GetLevelPath() override { return CCloseUpDialog::GetLevelPath(); }
  CDrawableObject* FindObject(const std::string& name) override { return CCloseUpDialog::FindObject(name); }
  void ShowObject(const std::string& name, bool fade) override { CCloseUpDialog::ShowObject(name, fade); }
  void SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                          bool hideAtEnd) override {
    CCloseUpDialog::SetObjectAnimation(name, path, looped, hideAtEnd);
  }
  void ClearMoveInRect() override { CCloseUpDialog::ClearMoveInRect(); }
  Voro::Vector2 GetPosition() override { return Voro::Vector2(float(x), float(y)); }

  CDrawableObject* blockingObject = nullptr;
  bool closeAfterBlocking = false;
  bool closeScheduled = false;
  float closeDelay = 0;

  // --- The chips puzzle (its own source file) ------------------------------------------------
  // Chips "chip_1" to "chip_12" slide into the empty neighbour cell of a 4 x 3 frame; chip n
  // belongs in cell n - 1. Only the ship's chest close-up has a grid.

  // Chips mode on, the skip button waiting: the quest calls it on the open close-up when
  // the last missing chip is put in.
  void EnableChipsGame() override;
  // The cell holding the object; -1, -1 when the grid does not hold it.
  void FindChipCell(CDrawableObject* object, int& column, int& row) const;
  // The first empty neighbour of a chip's cell: left, right, up, down; false when the
  // object is no chip of the grid or no neighbour is empty.
  bool FindChipMoveTarget(CDrawableObject* object, int& column, int& row) const;
  // The object nearest to the point closer than the distance, hidden ones too; of equally
  // near ones the first listed.
  CDrawableObject* FindNearestObject(float px, float py, float maxDistance);
  static Voro::Vector2 GetChipCellCentre(int column, int row);
  // Every chip onto its own cell.
  void PlaceChipsSolved();
  // Every filled cell holds its own chip, wherever the empty cell is.
  bool IsChipsGameSolved() const;
  // Solved or skipped: the chips laid out, the chest on the ship opened, the herbs made an
  // item to take, the quest told.
  void CompleteChipsGame();

  // Row-major cells, null when empty; empty itself on every other close-up.
  std::vector<CDrawableObject*> chipGrid;

 protected:
  bool IsInputWaiting() override;

 private:
  // Builds the grid from the objects lying on the cells and switches the puzzle on when
  // the player may play it.
  void SetUpChipsGame();
  void ReadChipsSkipTime();
  void StoreChipsSkipTime();
  CDrawableObject*& ChipCell(int column, int row) { return chipGrid[column + ChipsGridColumns * row]; }
  CDrawableObject* ChipCell(int column, int row) const { return chipGrid[column + ChipsGridColumns * row]; }
  void UpdateChipHoverCursor();
  // Slides a clicked chip into its empty neighbour cell.
  void MoveChip(CDrawableObject* chip);
  static void PlayMoveSound();

  void RunLevelSteps();
  // False when a scheduled close fired: the update ends there.
  bool UpdateScheduledClose();
  void UpdateBlockingObject();
  // What a click on an object (or on nothing) does.
  void ClickObject(CDrawableObject* object);
  void DigAway(CDrawableObject* object);
  // Pushes a loose object up to 60 pixels toward a random point of the move rectangle.
  void PushLooseObject(CDrawableObject* object);
  void TakeOnGroundItem(CDrawableObject* object);
  bool Wanders(CDrawableObject* object) const;
};
