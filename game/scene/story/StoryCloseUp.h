// What the story does to the open close-up scene (dialog 2), over scene objects of one
// kind: the close-up dialog is a StoryCloseUp over its own objects, and the story's world
// hands out one over the objects the story sees. A dialog 2 that is no StoryCloseUp is no
// close-up to the story.
#pragma once

#include <string>

#include "framework/graphics/Rect.h"

class CDrawableObject;

template <class Object>
class CloseUpScene {
 public:
  virtual ~CloseUpScene() = default;
  virtual std::string GetLevelPath() = 0;
  // The first object of that name; null when none.
  virtual Object* FindObject(const std::string& name) = 0;
  virtual void ShowObject(const std::string& name, bool fade) = 0;
  virtual void PlayBlockingAnimation(const std::string& name) = 0;
  virtual void SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                                  bool hideAtEnd) = 0;
  virtual void EnableChipsGame() = 0;
  virtual void ClearMoveInRect() = 0;
  virtual void Close(float delay) = 0;
  // Its top-left corner on the screen.
  virtual Voro::Vector2 GetPosition() = 0;
};

using StoryCloseUp = CloseUpScene<CDrawableObject>;
