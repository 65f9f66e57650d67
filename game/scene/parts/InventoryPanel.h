// The inventory panel at the bottom of the screen, for the boards that show one (the walk and
// hidden-object boards): its slots, which glide to their places as the panel scrolls, the
// two scroll buttons, the icons with their part counters and hover labels, the items flying
// into it and the pictures crossing the screen.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/scene/objects/InventoryFlyItem.h"
#include "game/scene/parts/BoardPart.h"

#include <memory>
#include <string>
#include <vector>

namespace Voro {
class VoroImage;
}
class CBaseBoard;
class CMyButton;
struct LevelPassItem;

class InventoryPanel : public BoardPart {
 public:
  bool IsAtRest() const override { return flyItems.empty() && flyingImages.empty(); }
  // Ids of the scroll buttons.
  static constexpr int kRightButtonId = 100;
  static constexpr int kLeftButtonId = 101;

  explicit InventoryPanel(CBaseBoard& board);
  // Flights still under way land: items that started flying always reach the inventory.
  ~InventoryPanel() override;
  InventoryPanel(const InventoryPanel&) = delete;
  InventoryPanel& operator=(const InventoryPanel&) = delete;

  // --- Steps the board runs -------------------------------------------------------------------
  // The scroll position is kept between boards.
  void UpdateFirst() override;
  // The panel scrolls and its slot points glide.
  void UpdateAfterParticles() override;
  // Flights move and land, pictures cross.
  void UpdateUnlessDialog() override;
  void DrawOverlay(Voro::Graphics* g) override;
  // The scroll buttons join and leave the manager; leaving, every flight lands while the
  // board is still whole (landing runs the story's pick-up step, which may call on it).
  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  // A held scroll button repeats until it is released or left.
  void ButtonPress(int id) override;
  void ButtonReleased() override;
  void ForgetObject(CDrawableObject* object) override;

  // --- The panel ------------------------------------------------------------------------------
  // The panel moved down by offset (the walk board slides it), with the pulse of the hinted
  // item, a background object drawn between slots and icons, and the opacity of the whole.
  void Draw(Voro::Graphics* g, float offset, const LevelPassItem* passItem,
            CDrawableObject* background, float alpha);
  // The hover labels of the entries whose label alpha is above 0.
  void DrawLabels(Voro::Graphics* g, float offset);
  // Where slot point k stands now; (0, 0) for a point that does not exist.
  Voro::Vector2 GetSlotPosition(int k) const;
  void ScrollRight();
  void ScrollLeft();

  // --- Flights --------------------------------------------------------------------------------
  // The object flies to its inventory slot after the delay in seconds; on arrival it is
  // hidden in the player's saved game (hideObject) and picked up (pickUp).
  void FlyToInventory(CDrawableObject* object, float delay, bool hideObject, bool pickUp);
  // The picture flies from the point (screen pixels) into the panel after the delay.
  void FlyImageToInventory(Voro::VoroImage* image, float fromX, float fromY, float delay,
                           bool hideObject, bool pickUp);
  // The first flight of that name lands at once.
  void FinishFly(const std::string& name);
  // A copy of the object's picture flies from its position, or from (fromX, fromY) when
  // these are not both -1, to the point in that many seconds.
  void FlyObjectImage(CDrawableObject* object, float toX, float toY, float duration,
                      float fromX = -1, float fromY = -1);
  // The distinct items the flights will add as new entries; flights of plain items count
  // as one.
  int CountIncomingItems() const;
  void DrawFlyItems(Voro::Graphics* g);
  void DrawFlyingImages(Voro::Graphics* g);

  // Where inventory entry j is drawn; it glides to panel position scroll + j.
  struct SlotPoint {
    float x = 0, y = 0;
    int labelWidth = 0;  // of the hover label's strip, drawn the frame before
  };

  std::unique_ptr<CMyButton> rightButton;
  std::unique_ptr<CMyButton> leftButton;
  int scrollPosition;
  bool scrollRightHeld = false;
  bool scrollLeftHeld = false;
  // One point per entry, never fewer than a panel's worth of 25.
  std::vector<SlotPoint> slotPoints = std::vector<SlotPoint>(25);
  bool slotsSettled = false;
  // Pixels per update; 0 until the first update, so the points start in place.
  float slotSpeed = 0;
  std::vector<std::unique_ptr<InventoryFlyItem>> flyItems;
  std::vector<FlyingImage> flyingImages;

 private:
  void UpdateSlots();
  void UpdateFlyItems();
  void UpdateFlyingImages();
  void FinishFlyItems();
  void KeepScrollInRange(int count);
  void MoveSlotPoints();
  void EnsureSlotPoints(size_t count);
  int CountPickUpFlights() const;
  void LandFly(std::unique_ptr<InventoryFlyItem> fly);
  void DrawIcons(Voro::Graphics* g, float offset, const LevelPassItem* passItem, float alpha);

  CBaseBoard& board;
  Voro::VoroImage* panelImage;
  Voro::VoroImage* slotImage;
  Voro::VoroImage* unlockedImage;
  Voro::VoroImage* lockedImage;
};
