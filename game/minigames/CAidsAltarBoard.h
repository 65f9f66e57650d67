// The altar: twelve sign stones on a ring round (512, 392), one ring place empty, four side
// pockets further out. The player drags a stone towards an empty neighbouring place and it
// slides there, turning along the ring. With the eleven stones on their home places the
// twelfth fades in on the empty bottom place.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

struct AltarPlace {
  int index;       // 0 to 11 on the ring, clockwise from the top; 12 to 15 the pockets
  float x, y;      // where a stone on it stands
  float angle;     // on the ring; a stone on it is turned to minus this
  CDrawableObject* stone;  // null for an empty place
};

class CAidsAltarBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeAltar;
  static constexpr int kRingPlaces = 12, kPlaceCount = 16;
  // The bottom place, empty until the puzzle is solved.
  static constexpr int kBottomPlace = 6;
  // Drags up to this length are no drag yet.
  static constexpr float kDragThreshold = 15;
  // The cone round the line between two places within which a drag aims at the other.
  static constexpr float kAimTolerance = 0.45f;
  static constexpr float kTurnSpeed = 0.7f, kSlideSpeed = 3.5f;

  explicit CAidsAltarBoard(const std::string& levelPath) : CMiniGameBoard(levelPath, kLevelType) {}

  void MouseDown(int x, int y, int clicks) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;

  // The name of the stone at home on a ring place; empty for the bottom place and pockets.
  static std::string HomeName(int place);
  // Whether a drag points at a place lying in that direction from the grabbed one.
  static bool IsAimedAt(const Voro::Vector2& toPlace, const Voro::Vector2& drag);
  // The screen point on the ring reached by turning its top by that many degrees.
  static Voro::Vector2 RingPoint(float degrees);

  const std::vector<AltarPlace>& Places() const { return places; }
  const AltarPlace* GrabbedPlace() const { return grabbedPlace; }
  // Puts the named stones ("" for none) on the places in index order, standing there at
  // once; for tests that start from a chosen arrangement.
  void Arrange(const std::vector<std::string>& stoneNames);

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override { PlaceStones(true); }
  void AutoSolve() override;

 private:
  void BuildRing();
  void Shuffle();
  void PlaceStones(bool animate);
  void PlaceStone(const AltarPlace& place, bool animate);
  std::vector<AltarPlace*> GetNeighbours(const AltarPlace& place);
  AltarPlace* FindPlaceByStone(const CDrawableObject* stone);
  AltarPlace* FindPlaceByIndex(int index);
  void MoveStone(AltarPlace& from, AltarPlace& to);
  void CheckSolved();
  void RevealLastStone();

  std::vector<AltarPlace> places;
  Voro::Vector2 pressPoint{0, 0};
  AltarPlace* grabbedPlace = nullptr;
};
