// Stands in for the application behind the players' profiles: a board, a close-up and a
// chest on screen that record what a profile change tells them, as lines of text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/ProfileViews.h"

namespace test {

// Each call it receives is written as one line, "label.Method(arguments)", into a log held by
// reference, so that log must outlive the object.
class RecordingSceneObject : public ProfileSceneObject {
 public:
  RecordingSceneObject(std::vector<std::string>& log, std::string label)
      : log_(log), label_(std::move(label)) {}
  void Show() override { log_.push_back(label_ + ".Show"); }
  void ClearDrawSuppression() override { log_.push_back(label_ + ".ClearDrawSuppression"); }
  void FadeIn(float speed, float delay, bool cancel) override {
    log_.push_back(label_ + ".FadeIn(" + number(speed) + "," + number(delay) + "," +
                   (cancel ? "1" : "0") + ")");
  }
  void SetFadeOutSpeed(float speed) override {
    log_.push_back(label_ + ".SetFadeOutSpeed(" + number(speed) + ")");
  }

  // std::to_string gives six decimals, and trailing zeros and a bare point are then cut: 0.5 gives
  // "0.500000" and then "0.5", 2 gives "2", and 0 gives "0".
  static std::string number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }

 private:
  std::vector<std::string>& log_;
  std::string label_;
};

// Objects are found by name; each view owns the objects it hands out.
class RecordingView {
 public:
  // A view's label starts each of its lines, and `level` is what its GetLevelPath reports.
  RecordingView(std::vector<std::string>& log, std::string label, std::string level)
      : log(log), label(std::move(label)), level(std::move(level)) {}

  void record(const std::string& call) { log.push_back(label + "." + call); }
  // Each call makes objectsPerName new objects, so asking twice for "door" gives different
  // objects. Labels are "board:door", then "board:door#1" and so on. The view keeps every object
  // it made, so their pointers live as long as the view.
  void find(std::vector<ProfileSceneObject*>& found, const std::string& name) {
    for (int copy = 0; copy < objectsPerName; ++copy) {
      objects.push_back(std::make_unique<RecordingSceneObject>(
          log, label + ":" + name + (copy ? "#" + std::to_string(copy) : "")));
      found.push_back(objects.back().get());
    }
  }
  // Both helpers write the level file, then "|", then the object or image name.
  static std::string ref(const LevelObjectRef& r) { return r.level + "|" + r.name; }
  static std::string disabled(const DisabledObject& d) { return d.level_xml + "|" + d.image; }

  std::vector<std::string>& log;
  std::string label;
  std::string level;
  // A test raises this to make one name stand for several objects, each logged under its own
  // label.
  int objectsPerName = 1;
  std::vector<std::unique_ptr<RecordingSceneObject>> objects;
};

// Each change a profile makes to the board becomes one line starting with "board.".
class RecordingBoard : public BoardOnScreen, public RecordingView {
 public:
  RecordingBoard(std::vector<std::string>& log, std::string level)
      : RecordingView(log, "board", std::move(level)) {}
  std::string GetLevelPath() override { return level; }
  void HideObjectsIfLevel(const DisabledObject& o, bool fade, float delay) override {
    // Gives lines such as "board.HideObjectsIfLevel(level|image,1,0.5)".
    record("HideObjectsIfLevel(" + disabled(o) + "," + (fade ? "1" : "0") + "," +
           RecordingSceneObject::number(delay) + ")");
  }
  void MoveObjectIfLevel(const std::string& l, const std::string& n, float x, float y, bool smooth,
                         float speed, float delay) override {
    // Only the level, the name and the target point are logged; smooth, speed and delay are left
    // out of the line.
    record("MoveObjectIfLevel(" + l + "|" + n + "," + RecordingSceneObject::number(x) + "," +
           RecordingSceneObject::number(y) + ")");
  }
  void AddObjectIfLevel(const AddedObject& o, bool fade, float delay) override {
    // Only the level and picture file are logged; fade and delay are left out.
    record("AddObjectIfLevel(" + o.level_xml + "|" + o.image_file + ")");
  }
  void EnableZoneIfLevel(const LevelObjectRef& z, float delay) override {
    record("EnableZoneIfLevel(" + ref(z) + ")");
  }
  void DisableZoneIfLevel(const LevelObjectRef& z) override {
    record("DisableZoneIfLevel(" + ref(z) + ")");
  }
  // Makes objects the same way FindObjectsByName does and hands back the first one made.
  ProfileSceneObject* FindObject(const std::string& name) override {
    std::vector<ProfileSceneObject*> found;
    find(found, name);
    return found.front();
  }
  void FindObjectsByName(std::vector<ProfileSceneObject*>& found,
                         const std::string& name) override {
    find(found, name);
  }
  void AddOnGroundItem(const LevelObjectRef& item) override {
    record("AddOnGroundItem(" + ref(item) + ")");
  }
  void OnInventoryItemRemoved(const std::string& item) override {
    record("OnInventoryItemRemoved(" + item + ")");
  }
};

// Close sets closing, which IsClosing then reports. A test sets transitionDone and hintTarget to
// steer the profile code.
class RecordingCloseUp : public CloseUpOnScreen, public RecordingView {
 public:
  RecordingCloseUp(std::vector<std::string>& log, std::string level)
      : RecordingView(log, "closeup", std::move(level)) {}
  std::string GetLevelPath() override { return level; }
  // Unlike the board's line, fade and delay are not logged here.
  void HideLevelObject(const DisabledObject& o, bool fade, float delay) override {
    record("HideLevelObject(" + disabled(o) + ")");
  }
  void FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) override {
    find(found, name);
  }
  void MoveLevelObject(const std::string& l, const std::string& n, float x, float y, bool smooth,
                       float speed, float delay) override {
    record("MoveLevelObject(" + l + "|" + n + ")");
  }
  void EnableZone(const LevelObjectRef& z, float delay) override {
    record("EnableZone(" + ref(z) + ")");
  }
  void DisableZone(const LevelObjectRef& z) override { record("DisableZone(" + ref(z) + ")"); }
  void AddOnGroundItem(const LevelObjectRef& item) override {
    record("AddOnGroundItem(" + ref(item) + ")");
  }
  void Close(float delay) override {
    record("Close(" + RecordingSceneObject::number(delay) + ")");
    // Stays true for the rest of this close-up's life.
    closing = true;
  }
  bool IsClosing() override { return closing; }
  bool IsTransitionDone() override { return transitionDone; }
  Voro::Vector2 GetHintTargetPos() override { return hintTarget; }
  void ShowHint() override { record("ShowHint()"); }
  void ShowNextCasualHelper() override { record("ShowNextCasualHelper"); }

  bool closing = false;
  bool transitionDone = true;
  Voro::Vector2 hintTarget;
};

// Logs under "chest."; its Close takes no delay, so its line is just "chest.Close".
class RecordingChest : public ChestOnScreen, public RecordingView {
 public:
  RecordingChest(std::vector<std::string>& log, std::string level)
      : RecordingView(log, "chest", std::move(level)) {}
  std::string GetLevelPath() override { return level; }
  void HideLevelObject(const DisabledObject& o, bool fade, float delay) override {
    record("HideLevelObject(" + disabled(o) + ")");
  }
  void FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) override {
    find(found, name);
  }
  void DisableZone(const LevelObjectRef& z) override { record("DisableZone(" + ref(z) + ")"); }
  void Close() override { record("Close"); }
  bool IsTransitionDone() override { return transitionDone; }
  void ShowNextCasualHelper() override { record("ShowNextCasualHelper"); }

  bool transitionDone = true;
};

// Each getter returns null until its show method has made that view. All three views write into
// this host's log, so one log holds the order of calls across the board, close-up and chest.
class RecordingProfileHost : public ProfileHost {
 public:
  BoardOnScreen* GetBoard() override { return board.get(); }
  CloseUpOnScreen* GetOpenCloseUp() override { return closeUp.get(); }
  ChestOnScreen* GetOpenChest() override { return chest.get(); }
  void OnItemAdded(const std::string& item, BoardOnScreen* on) override {
    // Logs "board" for any board at all and "null" for none, so the line does not say which board
    // it was.
    log.push_back("OnItemAdded(" + item + "," + (on ? "board" : "null") + ")");
  }
  void ReloadHints() override { log.push_back("ReloadHints"); }
  void ApplyDifficulty() override { log.push_back("ApplyDifficulty"); }
  Voro::VoroImage* GetItemIcon(const std::string& path) override {
    log.push_back("GetItemIcon(" + path + ")");
    return nullptr;
  }
  // Goes to `told` rather than `log`, so the player's messages can be checked apart from the
  // calls.
  void TellPlayer(const std::string& text) override { told.push_back(text); }

  // Views on screen, each showing its level; null when absent.
  void showBoard(const std::string& level) { board = std::make_unique<RecordingBoard>(log, level); }
  void showCloseUp(const std::string& level) {
    // Replaces the close-up shown before and destroys it together with the objects it made.
    closeUp = std::make_unique<RecordingCloseUp>(log, level);
  }
  void showChest(const std::string& level) { chest = std::make_unique<RecordingChest>(log, level); }

  std::vector<std::string> log;
  std::vector<std::string> told;  // what the player was told, in order
  std::unique_ptr<RecordingBoard> board;
  std::unique_ptr<RecordingCloseUp> closeUp;
  std::unique_ptr<RecordingChest> chest;
};

}  // namespace test
