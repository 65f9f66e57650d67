// The bridge to mend: stage after stage, planks of different widths lie below the deck and
// the player carries them one by one onto a row of slots along it. A plank goes down only
// where every slot it covers is free; some slots of each stage are blocked from the start.
// A finished stage scrolls the scene on to the next section of the bridge, whose planks
// fade in; after the last stage the level is passed.
#pragma once

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/LevelTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class XmlNode;

struct BridgePlank {
  std::string name;
  CDrawableObject* object = nullptr;
  Voro::Vector2 dragStart;
  Voro::Vector2 home;
  Voro::Vector2 lastMouse;
  // Entry j is 1 where the plank covers the slot j places right of its own.
  std::vector<int> collisions;

  void StartDrag(float x, float y);
  void DragTo(float x, float y);
  void ReturnToDragStart() { object->SetPosition(dragStart.x, dragStart.y); }
  void ReturnHome() { object->SetPosition(home.x, home.y); }
};

class CRepairBridgeBoard : public CMiniGameBoard {
 public:
  static constexpr int kLevelType = LevelTypeRepairBridge;
  static constexpr int kSlotWidth = 70;
  static constexpr float kLaidTop = 47;
  // A plank's centre y within these (both included) lies on the bridge.
  static constexpr float kDeckTop = 75, kDeckBottom = 315;
  static constexpr float kScrollSpeed = 350;

  explicit CRepairBridgeBoard(const std::string& levelPath);

  void MouseDown(int x, int y, int clicks) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override { MouseMove(x, y); }

  int Stage() const { return stage; }
  int GroupCount() const { return int(groups.size()); }
  const std::vector<std::unique_ptr<BridgePlank>>& Group(int index) const { return groups[index]; }
  const BridgePlank* HeldPlank() const { return held; }
  int SlotCount() const;
  int SlotOrigin() const;
  // The left edge of a slot as laid: in stage 0 slots from 8 on lie 24 pixels left.
  float SlotX(int slot) const;
  bool IsOnBridge(const BridgePlank& plank) const;

 protected:
  void ReadLevel() override;
  void UpdatePuzzle() override;
  void DrawPuzzle(Voro::Graphics* g) override;

 private:
  void ReadLevelXml();
  void ReadGroup(const XmlNode& groupNode);
  void StoreWaterOffset(const std::string& name);
  void AdvanceStage();
  bool IsGroupDone() const;
  BridgePlank* FindPlank(const CDrawableObject* object);
  // The laid top-left of the plank's nearest slot; slot is that slot, negative left of the
  // deck, the last one past it.
  Voro::Vector2 SnapToSlot(const BridgePlank& plank, int* slot, bool adjust) const;
  void UpdateOccupancy();
  bool AreSlotsFree(const BridgePlank& plank, int slot);
  void PickUp(int x, int y);
  void PutDown();
  void ScrollBackground();
  void ScrollFinishedStages();

  std::vector<std::vector<std::unique_ptr<BridgePlank>>> groups;
  int stage = -1;
  BridgePlank* held = nullptr;
  std::vector<int> occupancy;
  std::map<CDrawableObject*, float> waterOffsets;
};
