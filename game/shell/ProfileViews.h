// What a change to a player's world reaches beyond the saved game. The board on screen, an
// open close-up and an open chest each show one level; a change to that level is applied
// to them at once, so that the scene and the saved game never disagree. The scenes and the
// application implement these; the profiles only call them.
#pragma once

#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "game/shell/ProfileTypes.h"

namespace Voro {
class VoroImage;
}

// A scene object that a change shows again or makes fade out faster.
class ProfileSceneObject {
 public:
  virtual ~ProfileSceneObject() = default;
  virtual void Show() = 0;
  virtual void ClearDrawSuppression() = 0;
  virtual void FadeIn(float speed, float delay, bool cancelFadeOut) = 0;
  virtual void SetFadeOutSpeed(float speed) = 0;
};

class BoardOnScreen {
 public:
  virtual ~BoardOnScreen() = default;
  virtual std::string GetLevelPath() = 0;
  // The ...IfLevel operations check the level themselves.
  virtual void HideObjectsIfLevel(const DisabledObject& object, bool fade, float delay) = 0;
  virtual void MoveObjectIfLevel(const std::string& level, const std::string& name, float x,
                                 float y, bool smooth, float speed, float delay) = 0;
  virtual void AddObjectIfLevel(const AddedObject& object, bool fade, float delay) = 0;
  virtual void EnableZoneIfLevel(const LevelObjectRef& zone, float delay) = 0;
  virtual void DisableZoneIfLevel(const LevelObjectRef& zone) = 0;
  virtual ProfileSceneObject* FindObject(const std::string& name) = 0;
  virtual void FindObjectsByName(std::vector<ProfileSceneObject*>& objects,
                                 const std::string& name) = 0;
  virtual void AddOnGroundItem(const LevelObjectRef& item) = 0;
  virtual void OnInventoryItemRemoved(const std::string& item) = 0;
};

// The close-up dialog (number 2) when it is the game's close-up scene.
class CloseUpOnScreen {
 public:
  virtual ~CloseUpOnScreen() = default;
  virtual std::string GetLevelPath() = 0;
  virtual void HideLevelObject(const DisabledObject& object, bool fade, float delay) = 0;
  virtual void FindObjects(std::vector<ProfileSceneObject*>& objects, const std::string& name) = 0;
  virtual void MoveLevelObject(const std::string& level, const std::string& name, float x, float y,
                               bool smooth, float speed, float delay) = 0;
  virtual void EnableZone(const LevelObjectRef& zone, float delay) = 0;
  virtual void DisableZone(const LevelObjectRef& zone) = 0;
  virtual void AddOnGroundItem(const LevelObjectRef& item) = 0;
  // Starts closing after the delay in seconds (0: now, or after its blocking animation);
  // nothing while it is closing already.
  virtual void Close(float delay) = 0;
  virtual bool IsClosing() = 0;
  // Whether its opening transition has run to its end.
  virtual bool IsTransitionDone() = 0;
  // Where a search hint of the board under it points, and what shows when it arrives.
  virtual Voro::Vector2 GetHintTargetPos() = 0;
  virtual void ShowHint() = 0;
  // The casual-mode sparkles of its own zones and items, one after another.
  virtual void ShowNextCasualHelper() = 0;
};

// The chest close-up (dialog number 7).
class ChestOnScreen {
 public:
  virtual ~ChestOnScreen() = default;
  virtual std::string GetLevelPath() = 0;
  virtual void HideLevelObject(const DisabledObject& object, bool fade, float delay) = 0;
  virtual void FindObjects(std::vector<ProfileSceneObject*>& objects, const std::string& name) = 0;
  virtual void DisableZone(const LevelObjectRef& zone) = 0;
  // Starts closing unless it is closing already.
  virtual void Close() = 0;
  virtual bool IsTransitionDone() = 0;
  virtual void ShowNextCasualHelper() = 0;
};

// What the profiles need of the application: the views on screen (each may be null), the
// quest's pick-up step, and the hints and difficulty a newly selected player brings.
class ProfileHost {
 public:
  virtual ~ProfileHost() = default;
  virtual BoardOnScreen* GetBoard() = 0;
  virtual CloseUpOnScreen* GetOpenCloseUp() = 0;
  virtual ChestOnScreen* GetOpenChest() = 0;
  virtual void OnItemAdded(const std::string& item, BoardOnScreen* board) = 0;
  virtual void ReloadHints() = 0;
  virtual void ApplyDifficulty() = 0;
  // An item's icon, with the no-image fallback and a hit mask from its alpha.
  virtual Voro::VoroImage* GetItemIcon(const std::string& path) = 0;
  // Tells the player something about the saved games that they must know (a save that
  // failed, a file kept aside), in the game's message box.
  virtual void TellPlayer(const std::string& text) = 0;
};
