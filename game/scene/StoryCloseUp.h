// What the story does to the open close-up scene (dialog 2). The close-up dialog
// implements it; a dialog 2 that does not is no close-up to the story.
#pragma once

#include <string>

#include "framework/graphics/Rect.h"

class CDrawableObject;

class StoryCloseUp {
 public:
  virtual ~StoryCloseUp() = default;
  virtual std::string GetLevelPath() = 0;
  // The first object of that name; null when none.
  virtual CDrawableObject* FindStoryObject(const std::string& name) = 0;
  virtual void ShowObject(const std::string& name, bool fade) = 0;
  virtual void PlayBlockingAnimation(const std::string& name) = 0;
  virtual void SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                                  bool hideAtEnd) = 0;
  virtual void EnableChipsGame() = 0;
  virtual void ClearMoveInRect() = 0;
  virtual void Close(float delay) = 0;
  // Its top-left corner on the screen.
  virtual Voro::Vector2 GetScreenPosition() = 0;
};
