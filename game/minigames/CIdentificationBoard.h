// The animal search: a scene full of animals and, in the bottom panel, the icon of the one
// sought. Clicking that animal fades it and its icon out and the next icon in; after the
// eighth the puzzle is solved. The hint sends two particle streams straight to the animal.
#pragma once

#include "game/minigames/CHintedPuzzleBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

struct HintFlight {
  HintFlight(CDrawableObject* target, const Voro::Vector2& start, int kind);

  int kind;  // 1 or 2: the emitter and the side of the swing
  HintStreamPoints points;
  Voro::Vector2 target;  // the animal's centre when the flight started
  float elapsed = 0;
  float duration;  // seconds the straight flight takes at its speed
  float speed;     // pixels per update
  CDrawableObject* targetObject;
};

class CIdentificationBoard : public CHintedPuzzleBoard {
 public:
  static constexpr int kLevelType = LevelTypeIdentification;
  static constexpr int kIconCount = 8;

  explicit CIdentificationBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;

  // The animal sought at that index; empty past the last.
  static std::string AnimalName(int index);
  // The animal sought now.
  std::string GetAnimalName() const { return AnimalName(animalIndex); }
  const std::vector<CDrawableObject*>& Icons() const { return icons; }
  const std::vector<HintFlight>& Flights() const { return flights; }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  void UseHint() override;

 private:
  bool IsCurrentAnimal(CDrawableObject* object) const;
  void NextAnimal();
  void UpdateHintFlight(int kind);

  std::vector<CDrawableObject*> icons;
  int animalIndex = -1;
  std::vector<HintFlight> flights;
};
