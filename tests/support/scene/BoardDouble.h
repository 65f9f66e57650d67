// A board that records what scene objects, zones and dialogs ask of it, for their tests. It
// finds objects in a list the test fills (and owns). Header-only: only suites that link the
// scenes use it.
#pragma once

#include "game/scene/boards/CBaseBoard.h"
#include "tests/support/shell/NoSceneBoard.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

class BoardDouble : public NoSceneBoard<CBaseBoard> {
 public:
  BoardDouble(const std::string& path, int type) : NoSceneBoard(path, type, path, NoScene{}) {}

  // A stand-in shows nothing and has no HUD: only the widget's own steps run.
  void AddedToManager(Voro::WidgetManager* manager) override { Widget::AddedToManager(manager); }
  void RemovedFromManager(Voro::WidgetManager* manager) override {
    Widget::RemovedFromManager(manager);
  }
  void Update() override { Widget::Update(); }
  void Draw(Voro::Graphics*) override {}
  void DrawOverlay(Voro::Graphics*) override {}
  void MouseMove(int, int) override {}

  void GoToLevel(const std::string& level, float delay) override { goTo.push_back(level); }
  void FlyImageToInventory(Voro::VoroImage* image, float fromX, float fromY, float delay,
                           bool hideObject, bool pickUp) override {
    flights.push_back({image, fromX, fromY, delay, hideObject, pickUp});
  }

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
