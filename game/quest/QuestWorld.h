// Everything the story touches, behind one interface: the active player's saved game, the
// board on screen or the board a step was given, the open close-up (dialog 2, only when it
// is the game's close-up scene), sounds, texts, randomness, the screen fader and the mouse.
// The game's adapter (GameQuestWorld) puts the running game behind it; tests put a fake.
#pragma once

#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "game/scene/story/StoryCloseUp.h"

class BoardOnScreen;
class UserProfile;

namespace Quest {

// The mesh animation a scene object plays.
class QuestAnimation {
 public:
  virtual ~QuestAnimation() = default;
  virtual float GetCurrentFrame() = 0;
  virtual float GetPreviousFrame() = 0;
  virtual void GoToLastFrame() = 0;
  virtual void SetFrame(float frame) = 0;
  virtual int GetFrameCount() = 0;
  // The file name without folder and extension.
  virtual std::string GetName() = 0;
  virtual std::string GetPath() = 0;
  virtual void SetLoopCount(int passes) = 0;
  virtual void SetLooped(bool looped) = 0;
  virtual void SetRemoveWhenFinished(bool on) = 0;
};

// A scene object, found by name on a board or in the close-up.
class QuestObject {
 public:
  virtual ~QuestObject() = default;
  virtual std::string GetName() = 0;
  virtual void Show() = 0;
  virtual void SetDrawSuppressed(bool suppressed) = 0;
  virtual void HideAfter(float delay) = 0;
  virtual bool IsVisible() = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual float GetAlpha() = 0;
  virtual void FadeIn(float speed, float delay, bool cancelFadeOut) = 0;
  virtual void FadeOut(float speed, float delay, bool cancelFadeIn) = 0;
  virtual bool IsFadingIn() = 0;
  virtual void SetFadeInSpeed(float speed) = 0;
  virtual void SetFadeOutSpeed(float speed) = 0;
  virtual void SetFadeOutAfterFadeIn(bool on, float delay) = 0;
  virtual void SetFadeInAfterFadeOut(bool on, float delay) = 0;
  virtual void SetAnimation(const std::string& path, bool looped, bool smooth) = 0;
  virtual void PlayAnimation(const std::string& path, bool looped, bool smooth,
                             bool returnToCurrent) = 0;
  virtual void QueueAnimation(const std::string& path, bool looped) = 0;
  virtual void SetNextAnimation(const std::string& path, bool looped) = 0;
  virtual void SetAnimationLooped(bool looped) = 0;
  virtual void RemoveAnimation() = 0;
  virtual void BakeAnimation() = 0;
  // Null when the object plays none.
  virtual QuestAnimation* GetAnimation() = 0;
  virtual bool IsAnimationFinished() = 0;
  virtual void SetHideOnAnimationEnd() = 0;
  virtual void SetFrame(float frame, bool looped) = 0;
  virtual void SetFrameLooped(bool looped) = 0;
  virtual void SetFrameStartDelay(float seconds) = 0;
  virtual void SetUpdateDelay(float seconds) = 0;
  virtual void SetShowDelay(float seconds) = 0;
  virtual Voro::Vector2 GetPosition() = 0;
  virtual void SetPosition(float x, float y) = 0;
  virtual Voro::Vector2 GetTopLeft() = 0;
  virtual void SetScale(float scale) = 0;
  virtual void ScaleTo(float sx, float sy, float speed, float delay) = 0;
  virtual void SetRenderQueue(int layer) = 0;
  virtual int GetRenderQueue() = 0;
  // Blinks with its own picture.
  virtual void StartBlink(int count) = 0;
  virtual void ChangeImage(const std::string& image, float delay, bool crossFade) = 0;
  virtual void ChangeImageAtAnimationEnd(const std::string& image) = 0;
  // Seconds after which a hidden object shows again by itself.
  virtual void SetRespawnInterval(float seconds) = 0;
  // An openable object opens when closed and closes when open.
  virtual void PlayOpenAnimation(bool withSound) = 0;
  virtual bool IsOpened() = 0;
  // The board hides the objects of that name when this one's animation ends.
  virtual void HideAtAnimationEnd(const std::string& name) = 0;
};

// A zone of a board or of the close-up.
class QuestZone {
 public:
  virtual ~QuestZone() = default;
  virtual std::string GetName() = 0;
  virtual void StartHighlight(float seconds) = 0;
  virtual void SetEnableDelay(float seconds) = 0;
  // The first object an object zone is bound to; null for a plain zone.
  virtual QuestObject* GetObject() = 0;
};

// A board: the one on screen, or the one a step was given.
class QuestBoard {
 public:
  virtual ~QuestBoard() = default;
  virtual std::string GetLevelPath() = 0;
  virtual QuestObject* FindObject(const std::string& name) = 0;
  virtual std::vector<QuestObject*> FindObjectsByName(const std::string& name) = 0;
  virtual QuestZone* FindZone(const std::string& name) = 0;
  virtual void ShowObject(const std::string& name, bool playOnce, bool opaque) = 0;
  virtual void ShowObjects(const std::string& name, bool playOnce, bool opaque, float delay) = 0;
  virtual void HideObjects(const std::string& name, bool fade, float delay) = 0;
  virtual void PlayObjectOnce(const std::string& name, bool frameLooped) = 0;
  virtual void BlockInput(float seconds) = 0;
  virtual void SpawnParticles(float x, float y, const std::string& emitter, bool drawnByOwner) = 0;
  virtual void OpenIncreaseDialog(const std::string& level, bool flag) = 0;
  virtual void GoToLevel(const std::string& level, float delay) = 0;
  virtual void GoToNextLevel() = 0;
  virtual void StartCameraAnimation(const std::string& path) = 0;
  virtual void FlyToInventory(QuestObject* object, float delay, bool hide, bool pickUp) = 0;
  // An image by its path, or an object's current picture, flies from (x, y) to its slot.
  virtual void FlyImageToInventory(const std::string& image, float x, float y, float delay,
                                   bool hide, bool pickUp) = 0;
  virtual void FlyObjectPictureToInventory(QuestObject* object, float x, float y, float delay,
                                           bool hide, bool pickUp) = 0;
  virtual void FlyObjectImage(QuestObject* object, float toX, float toY, float duration,
                              float fromX, float fromY) = 0;
  virtual void ShowHelpLine(const std::wstring& text, float delay) = 0;
  virtual void ShowHelpLineById(int textId, float delay) = 0;
  virtual void ShowFoundItemDialog(const std::string& item, int textId, bool flag) = 0;
  virtual void PlaySoundDelayed(const std::string& path, float delay) = 0;
  virtual void StartLoopSound(const std::string& path, float delay) = 0;
  virtual void StopLevelSound(const std::string& path) = 0;
  virtual void SelectItemInHand(const std::string& item) = 0;
  virtual void ReleaseItemInHand(bool flyBack) = 0;
  virtual void ShowEndDemoText() = 0;
  virtual void OnObjectFound(QuestObject* object) = 0;
  // Seconds the task list waits before it announces a new task.
  virtual void SetTaskListDelay(float seconds) = 0;
  // A switch away under way goes to that level instead.
  virtual void RedirectSwitch(const std::string& level) = 0;
  // The help dialog of that text opens once the screen has faded in (hidden-object boards).
  virtual void ShowHelpWhenFadedIn(int textId) = 0;
  // The task list's quill announces new and finished tasks (hidden-object boards).
  virtual void EnableTaskQuill() = 0;
  // The same board as the player's profile sees it.
  virtual ::BoardOnScreen* ProfileBoard() = 0;
};

// The open close-up scene (dialog 2).
using QuestCloseUp = CloseUpScene<QuestObject>;

class QuestWorld {
 public:
  virtual ~QuestWorld() = default;
  // Null while no player is active.
  virtual UserProfile* Profile() = 0;
  // Null while no board is on screen.
  virtual QuestBoard* BoardOnScreen() = 0;
  // Dialog 2 when it is open and is the game's close-up scene; null otherwise.
  virtual QuestCloseUp* CloseUp() = 0;
  // The open close-up closes after the delay, an open chest at once.
  virtual void CloseCloseUpDialogs(float delay) = 0;
  // "ep_1" to "ep_7", or whatever else the game holds.
  virtual std::string CurrentEpisode() = 0;
  virtual void ResetIdleClickCount() = 0;
  // Removes the first loaded hint of that name; false when none is loaded.
  virtual bool RemoveHint(const std::string& name) = 0;
  virtual int PlayGameSound(const std::string& path, bool loop, int volume, bool extraChannel) = 0;
  virtual bool IsGameSoundPlaying(const std::string& path, int* id) = 0;
  virtual void StopGameSound(int id) = 0;
  virtual void SetGameSoundVolumeByPath(const std::string& path, int volume) = 0;
  virtual std::wstring GetText(int id) = 0;
  // A value in 0..x, and one in 0..n-1.
  virtual float RandomFloat(float x) = 0;
  virtual int RandomInt(int n) = 0;
  virtual bool IsFaderIdle() = 0;
  virtual Voro::Vector2 MousePosition() = 0;
};

}  // namespace Quest
