// A board that records what scene objects, zones and dialogs ask of it, for their tests. It
// finds objects in a list the test fills (and owns). Header-only: only suites that link the
// scenes use it.
#pragma once

#include "game/scene/CBaseBoard.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

class BoardDouble : public CBaseBoard {
 public:
  BoardDouble(std::string path, int type)
      : CBaseBoard(path, NoScene{}), path(std::move(path)), type(type) {}

  // A stand-in shows nothing and has no HUD: only the widget's own steps run.
  void AddedToManager(Voro::WidgetManager* manager) override { Widget::AddedToManager(manager); }
  void RemovedFromManager(Voro::WidgetManager* manager) override {
    Widget::RemovedFromManager(manager);
  }
  void Update() override { Widget::Update(); }
  void Draw(Voro::Graphics*) override {}
  void DrawOverlay(Voro::Graphics*) override {}
  void MouseMove(int, int) override {}

  int GetBoardType() override { return type; }
  void GoToLevel(const std::string& level, float delay) override { goTo.push_back(level); }
  void FlyImageToInventory(Voro::VoroImage* image, float fromX, float fromY, float delay,
                           bool hideObject, bool pickUp) override {
    flights.push_back({image, fromX, fromY, delay, hideObject, pickUp});
  }

  std::string GetLevelPath() override { return path; }
  void HideObjectsIfLevel(const DisabledObject&, bool, float) override {}
  void MoveObjectIfLevel(const std::string&, const std::string&, float, float, bool, float,
                         float) override {}
  void AddObjectIfLevel(const AddedObject&, bool, float) override {}
  void EnableZoneIfLevel(const LevelObjectRef&, float) override {}
  void DisableZoneIfLevel(const LevelObjectRef&) override {}
  CDrawableObject* FindObject(const std::string& name) override {
    for (CDrawableObject* object : objects)
      if (object->GetName() == name) return object;
    return nullptr;
  }
  void FindObjectsByName(std::vector<ProfileSceneObject*>& found, const std::string& name) override {
    for (CDrawableObject* object : objects)
      if (object->GetName() == name) found.push_back(object);
  }
  void FindObjectsByName(std::vector<CDrawableObject*>& found, const std::string& name) override {
    for (CDrawableObject* object : objects)
      if (object->GetName() == name) found.push_back(object);
  }
  void AddOnGroundItem(const LevelObjectRef&) override {}
  void OnInventoryItemRemoved(const std::string&) override {}

  void ShowObject(const std::string& name, bool playOnce, bool opaque) override {
    calls.push_back("ShowObject " + name + (playOnce ? " once" : "") + (opaque ? " opaque" : ""));
  }
  void HideObjects(const std::string& name, bool fade, float delay) override {
    calls.push_back("HideObjects " + name + (fade ? " fade" : "") + " " + std::to_string(delay));
  }
  void StartCameraAnimation(const std::string& animationPath) override {
    calls.push_back("StartCameraAnimation " + animationPath);
  }
  void DrawObjectExtra(Voro::Graphics*, CDrawableObject* object) override {
    calls.push_back("DrawObjectExtra " + object->GetName());
  }
  void OnObjectOpened(const std::string& name) override { calls.push_back("OnObjectOpened " + name); }
  void OnObjectClosed(const std::string& name) override { calls.push_back("OnObjectClosed " + name); }

  std::string path;
  int type;
  std::vector<std::string> goTo;
  // The scene objects the lookups search, in the board's order; owned by the test.
  std::vector<CDrawableObject*> objects;
  // What objects and zones asked of the board, in order ("ShowObject door opaque").
  std::vector<std::string> calls;
  struct Flight {
    Voro::VoroImage* image;
    float fromX, fromY, delay;
    bool hideObject, pickUp;
  };
  std::vector<Flight> flights;
};

}  // namespace test
