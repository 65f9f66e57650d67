// The story's world without the game: boards, zones, objects and a close-up that keep the
// state the story reads and log every call made on them ("board.GoToLevel(path,0)",
// "hoplite.PlayAnimation(path,0,1,1)", "world.PlayGameSound(path,0,100,0)"), a real
// player's profile saved into a temporary folder, scripted random values, a fader the test
// holds busy or idle, and a list of loaded hints. An item the profile picks up goes back
// into the story, as in the game.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/quest/Dispatch.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProfileViews.h"
#include "tests/support/TempFolder.h"

namespace test {

using Log = std::vector<std::string>;

// "name(a,b)" with numbers written shortest (0.5, 3, 1 for true).
std::string Call(const std::string& name, const std::vector<std::string>& args = {});
std::string Arg(float value);
std::string Arg(bool value);
std::string Arg(const std::string& value);

class FakeAnimation : public Quest::QuestAnimation {
 public:
  FakeAnimation(Log& log, std::string owner, std::string path);
  float GetCurrentFrame() override { return frame; }
  float GetPreviousFrame() override { return previousFrame; }
  void GoToLastFrame() override;
  void SetFrame(float value) override;
  int GetFrameCount() override { return frameCount; }
  std::string GetName() override;
  std::string GetPath() override { return path; }
  void SetLoopCount(int passes) override;
  void SetLooped(bool value) override;
  void SetRemoveWhenFinished(bool on) override;

  // Moves to the frame as one update would: the frame before becomes the previous one.
  void advanceTo(float value);

  Log& log;
  std::string owner;
  std::string path;
  float frame = 0;
  float previousFrame = 0;
  int frameCount = 100;
  int loopCount = 0;
  bool looped = false;
  bool removeWhenFinished = false;
};

class FakeObject : public Quest::QuestObject, public ProfileSceneObject {
 public:
  FakeObject(Log& log, std::string name) : log(log), name(std::move(name)) {}

  std::string GetName() override { return name; }
  void Show() override;
  void SetDrawSuppressed(bool suppressed) override;
  void HideAfter(float delay) override;
  bool IsVisible() override { return visible; }
  void SetAlpha(float value) override;
  float GetAlpha() override { return alpha; }
  void FadeIn(float speed, float delay, bool cancelFadeOut) override;
  void FadeOut(float speed, float delay, bool cancelFadeIn) override;
  bool IsFadingIn() override { return fadingIn; }
  void SetFadeInSpeed(float speed) override;
  void SetFadeOutSpeed(float speed) override;
  void SetFadeOutAfterFadeIn(bool on, float delay) override;
  void SetFadeInAfterFadeOut(bool on, float delay) override;
  void SetAnimation(const std::string& path, bool looped, bool smooth) override;
  void PlayAnimation(const std::string& path, bool looped, bool smooth, bool back) override;
  void QueueAnimation(const std::string& path, bool looped) override;
  void SetNextAnimation(const std::string& path, bool looped) override;
  void SetAnimationLooped(bool looped) override;
  void RemoveAnimation() override;
  void BakeAnimation() override;
  Quest::QuestAnimation* GetAnimation() override { return animation.get(); }
  bool IsAnimationFinished() override { return animationFinished; }
  void SetHideOnAnimationEnd() override;
  void SetFrame(float frame, bool looped) override;
  void SetFrameLooped(bool looped) override;
  void SetFrameStartDelay(float seconds) override;
  void SetUpdateDelay(float seconds) override;
  void SetShowDelay(float seconds) override;
  Voro::Vector2 GetPosition() override { return position; }
  void SetPosition(float x, float y) override;
  Voro::Vector2 GetTopLeft() override { return topLeft; }
  void SetScale(float scale) override;
  void ScaleTo(float sx, float sy, float speed, float delay) override;
  void SetRenderQueue(int value) override;
  int GetRenderQueue() override { return layer; }
  void StartBlink(int count) override;
  void ChangeImage(const std::string& image, float delay, bool crossFade) override;
  void ChangeImageAtAnimationEnd(const std::string& image) override;
  void SetRespawnInterval(float seconds) override;
  // Opens a closed object and closes an open one at once.
  void PlayOpenAnimation(bool withSound) override;
  bool IsOpened() override { return opened; }
  void HideAtAnimationEnd(const std::string& name) override;
  // The profile's side.
  void ClearDrawSuppression() override;

  // The object plays that animation, as loaded with its level.
  FakeAnimation& playing(const std::string& path);

  Log& log;
  std::string name;
  bool visible = true;
  float alpha = 255;
  bool fadingIn = false;
  bool animationFinished = false;
  Voro::Vector2 position;
  Voro::Vector2 topLeft;
  int layer = 0;
  bool opened = false;
  std::unique_ptr<FakeAnimation> animation;

 private:
  void record(const std::string& op, const std::vector<std::string>& args = {});
};

class FakeZone : public Quest::QuestZone {
 public:
  FakeZone(Log& log, std::string name) : log(log), name(std::move(name)) {}
  std::string GetName() override { return name; }
  void StartHighlight(float seconds) override;
  void SetEnableDelay(float seconds) override;
  Quest::QuestObject* GetObject() override { return object; }

  Log& log;
  std::string name;
  FakeObject* object = nullptr;
  // What the scenario runner checks: a disabled zone takes no step, and a zone with a list
  // of accepted items takes no other item.
  bool enabled = true;
  std::vector<std::string> accepts;
};

// Objects and zones by name, in the order they were added.
class FakeScene {
 public:
  FakeScene(Log& log, std::string label, std::string level)
      : log(log), label(std::move(label)), level(std::move(level)) {}
  FakeObject& addObject(const std::string& name);
  FakeZone& addZone(const std::string& name);
  // Null when there is none.
  FakeObject* object(const std::string& name);
  FakeZone* zone(const std::string& name);
  std::vector<FakeObject*> objectsNamed(const std::string& name);
  void record(const std::string& call) { log.push_back(label + "." + call); }

  Log& log;
  std::string label;
  std::string level;
  std::vector<std::unique_ptr<FakeObject>> objects;
  std::vector<std::unique_ptr<FakeZone>> zones;
};

class FakeBoard;

// The profile's side of a fake board: changes to its level reach its objects and zones.
class FakeBoardProfileView : public ::BoardOnScreen {
 public:
  explicit FakeBoardProfileView(FakeBoard& board) : board(board) {}
  std::string GetLevelPath() override;
  void HideObjectsIfLevel(const DisabledObject& object, bool fade, float delay) override;
  void MoveObjectIfLevel(const std::string& level, const std::string& name, float x, float y,
                         bool smooth, float speed, float delay) override;
  void AddObjectIfLevel(const AddedObject& object, bool fade, float delay) override;
  void EnableZoneIfLevel(const LevelObjectRef& zone, float delay) override;
  void DisableZoneIfLevel(const LevelObjectRef& zone) override;
  ProfileSceneObject* FindObject(const std::string& name) override;
  void FindObjectsByName(std::vector<ProfileSceneObject*>& found, const std::string& name) override;
  void AddOnGroundItem(const LevelObjectRef& item) override;
  void OnInventoryItemRemoved(const std::string& item) override;

  FakeBoard& board;
};

class FakeBoard : public Quest::QuestBoard, public FakeScene {
 public:
  FakeBoard(Log& log, std::string level) : FakeScene(log, "board", std::move(level)) {}

  std::string GetLevelPath() override { return level; }
  Quest::QuestObject* FindObject(const std::string& name) override { return object(name); }
  std::vector<Quest::QuestObject*> FindObjectsByName(const std::string& name) override;
  Quest::QuestZone* FindZone(const std::string& name) override;
  void ShowObject(const std::string& name, bool playOnce, bool opaque) override;
  void ShowObjects(const std::string& name, bool playOnce, bool opaque, float delay) override;
  void HideObjects(const std::string& name, bool fade, float delay) override;
  void PlayObjectOnce(const std::string& name, bool frameLooped) override;
  void BlockInput(float seconds) override;
  void SpawnParticles(float x, float y, const std::string& emitter, bool drawnByOwner) override;
  void OpenIncreaseDialog(const std::string& level, bool flag) override;
  void GoToLevel(const std::string& level, float delay) override;
  void GoToNextLevel() override;
  void StartCameraAnimation(const std::string& path) override;
  void FlyToInventory(Quest::QuestObject* object, float delay, bool hide, bool pickUp) override;
  void FlyImageToInventory(const std::string& image, float x, float y, float delay, bool hide,
                           bool pickUp) override;
  void FlyObjectPictureToInventory(Quest::QuestObject* object, float x, float y, float delay,
                                   bool hide, bool pickUp) override;
  void FlyObjectImage(Quest::QuestObject* object, float toX, float toY, float duration,
                      float fromX, float fromY) override;
  void ShowHelpLine(const std::wstring& text, float delay) override;
  void ShowHelpLineById(int textId, float delay) override;
  void ShowFoundItemDialog(const std::string& item, int textId, bool flag) override;
  void PlaySoundDelayed(const std::string& path, float delay) override;
  void StartLoopSound(const std::string& path, float delay) override;
  void StopLevelSound(const std::string& path) override;
  void SelectItemInHand(const std::string& item) override;
  void ReleaseItemInHand(bool flyBack) override;
  void ShowEndDemoText() override;
  void OnObjectFound(Quest::QuestObject* object) override;
  void SetTaskListDelay(float seconds) override;
  // Changes the level of a switch under way (nothing while none is).
  void RedirectSwitch(const std::string& level) override;
  void ShowHelpWhenFadedIn(int textId) override;
  void EnableTaskQuill() override;
  ::BoardOnScreen* ProfileBoard() override { return &profileView; }

  FakeBoardProfileView profileView{*this};

  std::string nextLevel;
  // The level a switch was asked for, the first request winning; empty while none.
  std::string switchTarget;
};

class FakeCloseUp : public Quest::QuestCloseUp, public FakeScene {
 public:
  FakeCloseUp(Log& log, std::string level) : FakeScene(log, "closeup", std::move(level)) {}
  std::string GetLevelPath() override { return level; }
  Quest::QuestObject* FindObject(const std::string& name) override { return object(name); }
  void ShowObject(const std::string& name, bool fade) override;
  void PlayBlockingAnimation(const std::string& name) override;
  void SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                          bool hideAtEnd) override;
  void EnableChipsGame() override;
  void ClearMoveInRect() override;
  void Close(float delay) override;
  Voro::Vector2 GetPosition() override { return position; }

  Voro::Vector2 position;
};

class FakeQuestWorld : public Quest::QuestWorld, public ProfileHost {
 public:
  // A new casual player "tester" is active; the episode is "ep_1"; no board is on screen.
  explicit FakeQuestWorld(const Quest::Story& story = Quest::TheStory());
  ~FakeQuestWorld() override;
  FakeQuestWorld(const FakeQuestWorld&) = delete;
  FakeQuestWorld& operator=(const FakeQuestWorld&) = delete;

  // --- What the test sets up ------------------------------------------------------------
  UserProfile& profile() { return *profile_; }
  // No player is active (as after the level picker opened a level before any choice).
  void dropPlayer() { profile_ = nullptr; }
  // How a level's board is made when it comes on screen (its objects and zones); a level
  // without one comes on screen empty. The player's saved zone changes are applied after.
  std::map<std::string, std::function<void(FakeBoard&)>> levels;
  // A board of that level on screen (replacing the one there), or one made off screen.
  FakeBoard& showBoard(std::string level);
  std::unique_ptr<FakeBoard> makeBoard(const std::string& level);
  void removeBoard() { board_.reset(); }
  FakeBoard* board() { return board_.get(); }
  // The close-up scene open as dialog 2 (otherDialog: dialog 2 is some other dialog).
  FakeCloseUp& openCloseUp(const std::string& level);
  void openOtherDialog2() { closeUp_.reset(); }
  FakeCloseUp* closeUp() { return closeUp_.get(); }
  // A catalogue entry: the item made of those parts (itself when none).
  void describeItem(const std::string& item, const std::vector<std::string>& parts = {});
  // Hints loaded, by name, in order.
  std::vector<std::string> hints;

  // --- The story's steps ------------------------------------------------------------------
  void useItem(const std::string& zone, const std::string& item);
  void click(const std::string& zone, const std::string& item = "");
  void pickUp(const std::string& item, bool onBoard = true);
  void completeUseZone(const std::string& zone);
  void passPuzzle(const std::string& level);
  void enterLevel();
  void updateLevelScript();
  // The board's cases: the board on screen made, its object opened or closed (the object
  // changes first, as in the game), a switch away from it started.
  void boardMade();
  void openObject(const std::string& name);
  void leaveLevel();

  // --- The world's own state --------------------------------------------------------------
  Log log;
  std::string episode = "ep_1";
  std::deque<float> randomFloats;
  std::deque<int> randomInts;
  bool faderIdle = true;
  int idleClickCount = 7;
  Voro::Vector2 mouse;
  std::map<int, std::wstring> texts;

  // QuestWorld
  UserProfile* Profile() override { return profile_; }
  Quest::QuestBoard* BoardOnScreen() override { return board_.get(); }
  Quest::QuestCloseUp* CloseUp() override { return closeUp_.get(); }
  void CloseCloseUpDialogs(float delay) override;
  std::string CurrentEpisode() override;
  void ResetIdleClickCount() override { idleClickCount = 0; }
  bool RemoveHint(const std::string& name) override;
  int PlayGameSound(const std::string& path, bool loop, int volume, bool extraChannel) override;
  bool IsGameSoundPlaying(const std::string& path, int* id) override;
  void StopGameSound(int id) override;
  void SetGameSoundVolumeByPath(const std::string& path, int volume) override;
  std::wstring GetText(int id) override;
  float RandomFloat(float x) override;
  int RandomInt(int n) override;
  bool IsFaderIdle() override { return faderIdle; }
  Voro::Vector2 MousePosition() override { return mouse; }

  // ProfileHost
  ::BoardOnScreen* GetBoard() override { return board_ ? &board_->profileView : nullptr; }
  CloseUpOnScreen* GetOpenCloseUp() override { return nullptr; }
  ChestOnScreen* GetOpenChest() override { return nullptr; }
  void OnItemAdded(const std::string& item, ::BoardOnScreen* board) override;
  void ReloadHints() override {}
  void ApplyDifficulty() override {}
  Voro::VoroImage* GetItemIcon(const std::string&) override { return nullptr; }
  void TellPlayer(const std::string&) override {}

 private:
  const Quest::Story& story_;
  TempFolder folder_;
  ProfileManager manager_;
  UserProfile* profile_;
  std::unique_ptr<FakeBoard> board_;
  std::unique_ptr<FakeCloseUp> closeUp_;
  // Zones the story was handed for a step on a level without such a zone.
  std::vector<std::unique_ptr<FakeZone>> looseZones_;
};

}  // namespace test
