// The switch puzzle: eight sun-and-moon switches with a button below each, to be pressed in
// one fixed order. A right press raises its switch and locks its button; a wrong one lowers
// every switch, unlocks every button and starts the order over.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <memory>
#include <string>
#include <vector>

class CHeliosKeysMinigames : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeHeliosKeys;
  static constexpr int kSwitchCount = 8;
  static constexpr int kFirstSwitchId = 5;
  // How far a right press raises its switch, and how fast, in pixels per update.
  static constexpr float kRaise = 68;
  static constexpr float kSwitchSpeed = 1.5f;

  explicit CHeliosKeysMinigames(const std::string& levelPath);
  ~CHeliosKeysMinigames() override;

  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  // Input comes through the switch buttons alone.
  void MouseDown(int x, int y, int clicks) override {}
  void ButtonDepress(int id) override;
  void ButtonMouseEnter(int id) override;

  int PressedCount() const { return pressedCount; }
  // The switch objects found, left to right, and the y of a lowered one.
  const std::vector<CDrawableObject*>& SwitchObjects() const { return switchObjects; }
  float SwitchRestY() const { return switchRestY; }
  // The button of switch index 0 to 7; null before the board is added to the manager.
  CMyButton* SwitchButton(int index) const;

 protected:
  void ReadLevel() override;

 private:
  void FindSwitches();
  void PressSwitch(int index);
  void RaiseSwitch(int index);
  void LowerAllSwitches();
  void ResetSequence();
  // The index of the switch button of that id; -1 for any other id.
  int SwitchButtonIndex(int id) const;
  // The index of the switch due next; -1 once every one is pressed.
  int ExpectedSwitch() const;

  std::vector<std::unique_ptr<CMyButton>> switchButtons;
  int pressedCount = 0;
  const std::vector<int> pressOrder = {1, 0, 7, 5, 2, 3, 4, 6};
  std::vector<CDrawableObject*> switchObjects;
  float switchRestY = 0;
};
