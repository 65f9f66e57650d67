// The card game: cards lie in nine piles and only the top card of a pile can be taken. Two
// top cards of one name, clicked one after the other, leave the table; the game is won when
// every pile is empty. When no two top cards match any more, a text says so and the level
// starts again, the skip countdown going on from where it was.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CCardsBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeCards;
  static constexpr int kRestartButtonId = 3;
  static constexpr int kPileCount = 9;
  static constexpr int kDeadEndText = 4301;
  // The profile flag that carries the skip countdown over a new start.
  static constexpr const char* kSkipTimeFlag = "ep1_cards_minigame_scip_time";

  explicit CCardsBoard(const std::string& levelPath);
  ~CCardsBoard() override;

  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void MouseDown(int x, int y, int clicks) override;
  void ButtonDepress(int id) override;

  // Each pile from its top card down.
  const std::array<std::vector<CDrawableObject*>, kPileCount>& Piles() const { return piles; }
  CDrawableObject* Selected() const { return selected; }
  CMyButton* RestartButton() const { return restartButton.get(); }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  // The cards on the table fade away.
  void AutoSolve() override;

 private:
  void Deal();
  void Select(CDrawableObject* card);
  void TakePair(CDrawableObject* card);
  bool IsTopCard(CDrawableObject* card) const;
  bool TopCardsMatch() const;
  bool AllPilesEmpty() const;
  // The skip countdown stored, and the level from the start.
  void StartAgain();

  std::unique_ptr<CMyButton> restartButton;
  std::array<std::vector<CDrawableObject*>, kPileCount> piles;
  CDrawableObject* selected = nullptr;
  float deadEndTimer = 0;
  bool deadEndTextShown = false;
};
