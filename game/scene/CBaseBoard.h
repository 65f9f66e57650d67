// The board on screen: the widget that shows one level. Only what the shell, the scene
// objects and the zones ask of every board is declared here; the boards themselves live
// with the scenes, menus and puzzles.
#pragma once

#include "framework/app/Widget.h"
#include "game/scene/CDrawableObject.h"
#include "game/shell/ProfileViews.h"

#include <string>
#include <vector>

namespace Voro {
class Graphics;
class VoroImage;
}

class CBaseBoard : public Voro::Widget, public BoardOnScreen {
 public:
  // The number of the board's level type (see LevelTypes.h).
  virtual int GetBoardType() = 0;
  // Stops each of the board's level sounds whose path is not among keep, so that an
  // ambient loop the next level shares plays on through the switch.
  virtual void StopLevelSounds(const std::vector<std::string>& keep) = 0;
  // Asks for a switch to that level, after the delay in seconds when it is above 0.
  virtual void GoToLevel(const std::string& path, float delay) = 0;
  // Whether the game's cursor shows over the board now: a cut scene or the main menu
  // may let it fade while they play on their own.
  virtual bool IsCursorShown() { return true; }

  // --- What scene objects and zones ask of the board that shows them -----------------------
  // The first scene object of that name in the board's order, null when none.
  CDrawableObject* FindObject(const std::string& name) override = 0;
  // Every scene object of that name, in the board's order.
  using BoardOnScreen::FindObjectsByName;
  virtual void FindObjectsByName(std::vector<CDrawableObject*>& objects,
                                 const std::string& name) = 0;
  // The first object of that name shows; playOnce makes its animation run once and hide
  // it at the end, opaque gives it full alpha.
  virtual void ShowObject(const std::string& name, bool playOnce, bool opaque) = 0;
  // Every object of that name fades out (fade) or hides after the delay.
  virtual void HideObjects(const std::string& name, bool fade, float delay) = 0;
  // The camera follows that mesh animation once.
  virtual void StartCameraAnimation(const std::string& path) = 0;
  // Drawing after an object that asked for it; boards that decorate objects override it.
  virtual void DrawObjectExtra(Voro::Graphics* g, CDrawableObject* object) {}
  // An openable object opened or closed; boards with consequences override them.
  virtual void OnObjectOpened(const std::string& name) {}
  virtual void OnObjectClosed(const std::string& name) {}
  // Sends the picture from the point (screen pixels) into the inventory panel after the
  // delay in seconds; hideObject and pickUp say what happens to the item when it lands.
  virtual void FlyImageToInventory(Voro::VoroImage* image, float fromX, float fromY, float delay,
                                   bool hideObject, bool pickUp) = 0;
};
