// The frame every puzzle board carries: the menu, skip and how-to-play buttons, the skip
// countdown with its filling bar, the help that opens by itself on first play, the pause
// while a dialog is open or the window is inactive, the developer key, and the solved
// sequence that reports the pass to the story and goes to the next level. A board is this
// frame, its row of MiniGameTable and the hooks below; it is made through
// MakeMiniGameBoard (MiniGameBoards.h), which opens it once it is whole.
#pragma once

#include "game/minigames/MiniGameTable.h"
#include "game/scene/boards/CBaseBoard.h"

#include <memory>
#include <string>
#include <vector>

class CMyButton;
class UserProfile;
class XmlNode;
namespace Voro {
class VoroImage;
}

class CMiniGameBoard : public CBaseBoard {
 public:
  static constexpr int kSkipButtonId = 1;
  static constexpr int kHowToPlayButtonId = 2;
  // The developer key, under CheatMode.
  static constexpr int kDeveloperKey = 10;
  static constexpr int kFullSkipBarWidth = 115;

  // The frame of the board of that level type; throws for a type without a row.
  CMiniGameBoard(const std::string& levelPath, int type);
  ~CMiniGameBoard() override;

  // The frame's steps once the board is built: the level read by ReadLevel, the story's
  // case of the made puzzle, the level to resume at, the skip bar's pictures and the
  // help-shown flag.
  void Open();

  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void KeyDown(int key) override;
  // Puzzle boards pick nothing on hover.
  void MouseMove(int x, int y) override {}
  void MouseDrag(int x, int y) override {}
  int GetBoardType() override { return row.type; }
  void ButtonDepress(int id) override;

  const MiniGameRow& Row() const { return row; }
  // Whether the puzzle counts as solved (by its win test, the skip or the developer key).
  virtual bool IsSolved() const { return solved; }
  // Seconds until the skip button shows.
  float SkipTimeLeft() const { return skipTimeLeft; }
  // The skip bar's width in pixels: 0 to kFullSkipBarWidth as the countdown runs out.
  int SkipBarWidth() const;
  CMyButton* SkipButton() const { return skipButton.get(); }
  CMyButton* HowToPlayButton() const { return howToPlayButton.get(); }
  // A sound of a board, played once at full volume.
  static void PlayBoardSound(const std::string& path);

 protected:
  // --- Hooks of the boards ----------------------------------------------------------------
  // Reads the level file; the frame's reader takes `background` and `next_level`.
  virtual void ReadLevel() { ReadBackgroundAndNextLevel(); }
  // Runs every update before the pause test.
  virtual void UpdateBeforePause() {}
  // The puzzle's own update, only while not paused.
  virtual void UpdatePuzzle() {}
  // The puzzle's own drawing, after the scene and before the skip bar.
  virtual void DrawPuzzle(Voro::Graphics* g) {}
  // The overlay's own drawing, under and over the dialog shade.
  virtual void DrawUnderShade(Voro::Graphics* g) {}
  virtual void DrawOverShade(Voro::Graphics* g) {}
  // Lays the puzzle out solved; the skip button runs it.
  virtual void AutoSolve() {}
  // The developer key; the frame's sets solved and leaves the pieces where they are.
  virtual void SolveByDeveloperKey() { solved = true; }
  // The help text opened by itself.
  virtual void OnAutoHelp() {}
  // The update that latches the solved state; the frame's opens the row's closing text.
  virtual void OnLatch();

  // The level file's tree once its `background` and `next_level` are taken, for a board
  // that reads more of it; null when it cannot be read.
  std::unique_ptr<XmlNode> ReadLevelTree();
  // A piece of a level's list of pieces on a grid of columns x rows cells: the scene object
  // named by its objectKey attribute, its box in cells (`size_x`, `size_y`) and the words
  // of its cellsKey attribute, the cells row by row.
  struct GridPieceText {
    CDrawableObject* object = nullptr;
    int width = 0, height = 0;
    std::vector<std::string> cells;
  };
  // False, with a line in the log, for a piece without its object or a box that fits the
  // grid: it could be neither carried nor placed.
  bool ReadGridPiece(const XmlNode& element, const char* objectKey, const char* cellsKey, int columns,
                     int rows, GridPieceText& piece);

  // The level's `background`, `transfert_zones` and `next_level`: the reader of boards
  // whose scene has zones.
  void ReadSceneZonesAndNextLevel();
  // Whether the update stops here: an inactive window, or dialog 0, 8 or 1 open.
  bool IsPaused();
  void ShowHelp(int textId);
  // While the wrong-click penalty runs and no dialog is open, its cursor at the mouse.
  void DrawPenaltyCursor(Voro::Graphics* g);
  // The player whose game the board reads and writes; boards are made only with one.
  static UserProfile* Player();

  const MiniGameRow& row;
  float skipTimeLeft;
  bool helpPending = true;
  float helpTimer = 0;
  bool solved = false;
  float solvedTimer = 0;
  bool passedLatch = false;

 private:
  void ReadHelpFlag();
  void ReskinMenuButton();
  void AddSkipButton(Voro::WidgetManager* manager);
  void AddHowToPlayButton(Voro::WidgetManager* manager);
  void UpdateSkipCountdown();
  void UpdateAutoHelp();
  void UpdateSolvedSequence();
  // Tells the story and leaves, once.
  void Pass();
  void DrawSkipBar(Voro::Graphics* g);
  void PressSkip();

  std::unique_ptr<CMyButton> skipButton;
  std::unique_ptr<CMyButton> howToPlayButton;
  Voro::VoroImage* skipBarLeft = nullptr;
  Voro::VoroImage* skipBarRight = nullptr;
  Voro::VoroImage* skipBarCenter = nullptr;
  bool passReported = false;
};
