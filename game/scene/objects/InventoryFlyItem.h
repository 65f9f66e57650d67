// Things that fly across the screen: an item flying into the inventory panel (a scene
// object or an icon), a found hidden object flying to its list, and a plain picture
// crossing the screen. Their boards own them and move them once per update.
#pragma once

#include "framework/graphics/Rect.h"

#include <memory>
#include <string>

namespace Voro {
class Graphics;
class VoroImage;
}  // namespace Voro
class CDrawableObject;
class MeshAnimation;
class MP_Emitter;

// Whether the object's mesh animation has played to its end. An animation that could not
// be read has no frames and never ends by itself: it counts as played.
bool IsObjectAnimationDone(const CDrawableObject* object);

// One item flying into the inventory: a scene object of the board (not owned) or an icon.
// A flight that follows a slot point has its target set by the board before each update.
class InventoryFlyItem {
 public:
  InventoryFlyItem(CDrawableObject* object, float targetX, float targetY, float delay,
                   bool hideObject, bool pickUp);
  InventoryFlyItem(Voro::VoroImage* image, float fromX, float fromY, float targetX,
                   float targetY, float delay, bool hideObject, bool pickUp);
  ~InventoryFlyItem();
  InventoryFlyItem(const InventoryFlyItem&) = delete;
  InventoryFlyItem& operator=(const InventoryFlyItem&) = delete;

  // One update; true once it has arrived.
  bool Update();
  bool Move();
  void Draw(Voro::Graphics* g);
  // The object's name, else the icon's file name without folder and extension.
  std::string GetName() const { return name; }
  // The board deletes the object: the flight lands at its next update.
  void ForgetObject(const CDrawableObject* gone);

  bool hideObject;
  // The item whose collected parts will hold the flown object; empty when it is no part.
  std::string ownerItem;
  bool partOfHeldItem = false;
  // The slot point it follows; -1 for a fixed target.
  int slot = -1;
  bool pickUp;
  float speedStep = 12;
  Voro::Vector2 start;
  Voro::Vector2 target;
  int phase = 0;  // 0 waiting for its start animation, 1 flying
  float speed = 0;
  float distance = 0;
  Voro::Vector2 imagePoint;
  float alpha = 255;
  float startDelay;

 private:
  void StartCollectAnimation();
  void UpdateStartAnimation();
  // The remaining part of the way, 0..1 (0 for a flight of no length).
  float RemainingFraction(const Voro::Vector2& from) const;
  void DrawIcon(Voro::Graphics* g);

  CDrawableObject* object = nullptr;
  Voro::VoroImage* image = nullptr;
  // Kept from the start: the object may be deleted before the flight lands.
  std::string name;
  std::unique_ptr<MeshAnimation> animation;
};

// A found hidden object shrinking on its way to its list entry, with its particles; it
// fades out there and hands its emitter to the board.
class FoundItemFly {
 public:
  FoundItemFly(CDrawableObject* object, float toX, float toY);
  // A new scene object of the image at (fromX, fromY), added to the board on screen.
  FoundItemFly(Voro::VoroImage* image, float fromX, float fromY, float toX, float toY);

  // One update; true when it is done.
  bool Update();
  bool Move();
  bool Fade();
  void Draw(Voro::Graphics* g);

  Voro::Vector2 position;
  Voro::Vector2 start;
  Voro::Vector2 target;
  CDrawableObject* object = nullptr;
  float endScale = 1;
  float scale = 1;
  MP_Emitter* emitter = nullptr;
  int state = 0;  // 0 waiting for the collect animation, 1 flying, 2 fading
  float speed = 0;
  float distance = 0;
  float alpha = 1;

 private:
  void Begin(float width, float height);
};

// A picture crossing the screen at a speed in pixels per second.
struct FlyingImage {
  Voro::VoroImage* image = nullptr;
  float x = 0, y = 0;
  float targetX = 0, targetY = 0;
  float speed = 0;
};
