// The bunch of keys: the player takes a key, which then follows the cursor, and tries it on
// the keyhole. The right key stays in the lock and solves the puzzle; a wrong one is
// refused and stays in hand; dropped anywhere else, or by the right button, a key flies
// back to its place. Entering either key level changes the saved game of its place.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>

class CKeysBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeKeys;
  // Pixels per update of a key flying back.
  static constexpr float kFlyBackSpeed = 12;

  explicit CKeysBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;

  CDrawableObject* TakenKey() const { return takenKey; }
  const std::string& RightKeyName() const { return rightKeyName; }
  const Voro::Rect& KeyholeRect() const { return keyholeRect; }

 protected:
  void ReadLevel() override;
  void DrawPuzzle(Voro::Graphics* g) override;

 private:
  void ReadLevelXml();
  void TakeKey(CDrawableObject* key);
  void UseKey();
  void DropKey();
  bool IsHolding() const { return takenKey && takenKeyImage; }

  Voro::VoroImage* takenKeyImage = nullptr;
  CDrawableObject* takenKey = nullptr;
  std::string rightKeyName;
  Voro::Rect keyholeRect{0, 0, 0, 0};
};
