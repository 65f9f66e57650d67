// The room puzzle: twelve objects wait in a bar along the bottom, six at a time; the player
// drags each onto the place in the room where it belongs (a zone that accepts it). A placed
// object fades out of the bar and its finished picture into the room; after six the other
// six come; after twelve the puzzle is solved. The hint streams pass the next object of the
// bar on their way to its place.
#pragma once

#include "game/minigames/CHintedPuzzleBoard.h"
#include "game/shell/LevelTypes.h"

#include <string>
#include <vector>

class CTransfertZone;

struct TiresiusItemLabel {
  CDrawableObject* object;
  float alpha;  // 0 to 1
  std::wstring text;
  int stripWidth;  // of the back strip drawn last
};

struct TiresiusHintFlight {
  TiresiusHintFlight(CDrawableObject* object, const Voro::Vector2& target, const Voro::Vector2& start, int kind);

  int kind;  // 1 or 2: the emitter and the side of the swing
  HintStreamPoints points;
  Voro::Vector2 waypoint;  // the object's centre, then the target
  float elapsed = 0;
  float duration;  // seconds of the whole way at its speed
  float speed;     // pixels per update
  CDrawableObject* object;
  Voro::Vector2 target;  // the help position of the object's zone
};

class CTiresiusRoomBoard : public CHintedPuzzleBoard {
 public:
  static constexpr int kLevelType = LevelTypeTiresiusRoom;
  static constexpr int kItemsPerSet = 6;

  explicit CTiresiusRoomBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;

  // The first visible bar object, first set before second, whose rectangle holds the point.
  CDrawableObject* BarItemAt(int x, int y) const;
  // The zones whose rectangles overlap the dragged object's, in the board's order.
  std::vector<CTransfertZone*> ZonesUnderDraggedItem() const;
  CDrawableObject* DraggedItem() const { return dragged; }
  int PlacedCount() const { return placedCount; }
  const std::vector<TiresiusItemLabel>& Labels() const { return labels; }
  const std::vector<TiresiusHintFlight>& Flights() const { return flights; }

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;
  void DrawHudItems(Voro::Graphics* g) override;
  void UseHint() override;

 private:
  void AddBarItem(std::vector<CDrawableObject*>& set, const std::string& name, bool hidden, int textId);
  void TakeItem(int x, int y);
  void DropItem();
  void OnItemPlaced(const std::string& name);
  void UpdateLabels();
  void UpdateHintFlight(int kind);
  void DrawLabels(Voro::Graphics* g);
  CDrawableObject* HintedItem() const;

  std::vector<TiresiusItemLabel> labels;
  // In the order the bar shows them.
  std::vector<CDrawableObject*> firstSet, secondSet;
  CDrawableObject* dragged = nullptr;
  Voro::Vector2 startPosition, grabOffset;
  int placedCount = 0;
  std::vector<TiresiusHintFlight> flights;
};
