// A widget that writes every call the widget tree and the manager make on it into a log
// shared by the widgets of a test, as "name:call(args)". Header-only: it needs the
// framework, which not every suite links.
#pragma once

#include "framework/app/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

using WidgetLog = std::vector<std::string>;

class RecordingWidget : public Voro::Widget {
 public:
  RecordingWidget(WidgetLog* log, std::string name, int x0, int y0, int w, int h, int z = 0)
      : log_(log), name_(std::move(name)) {
    x = x0;
    y = y0;
    width = w;
    height = h;
    zOrder = z;
  }

  const std::string& name() const { return name_; }

  // Runs in Update (after it is logged), so a test can change the tree from inside a walk.
  std::function<void()> onUpdate;
  // Runs in Draw (after it is logged).
  std::function<void()> onDraw;

  void Update() override {
    Widget::Update();
    note("update");
    if (onUpdate) onUpdate();
  }
  void Draw(Voro::Graphics*) override {
    note("draw");
    if (onDraw) onDraw();
  }
  void DrawOverlayPriority(Voro::Graphics*, int priority) override {
    note("overlay(" + std::to_string(priority) + ")");
  }
  void OrderChanged() override { note("order"); }
  void GotFocus() override {
    Widget::GotFocus();
    note("gotFocus");
  }
  void LostFocus() override {
    Widget::LostFocus();
    note("lostFocus");
  }
  void KeyChar(wchar_t c) override { note("char(" + std::to_string(int(c)) + ")"); }
  void KeyDown(int key) override {
    note("keyDown(" + std::to_string(key) + ")");
    Widget::KeyDown(key);
  }
  void KeyUp(int key) override { note("keyUp(" + std::to_string(key) + ")"); }
  void MouseEnter() override { note("enter"); }
  void MouseLeave() override { note("leave"); }
  void MouseMove(int px, int py) override { note("move" + args({px, py})); }
  void MouseDown(int px, int py, int clicks) override { note("down" + args({px, py, clicks})); }
  void MouseUpClicks(int px, int py, int clicks) override {
    note("up" + args({px, py, clicks}));
  }
  void MouseDrag(int px, int py) override { note("drag" + args({px, py})); }
  void MouseWheel(int steps) override { note("wheel(" + std::to_string(steps) + ")"); }

 private:
  static std::string args(std::initializer_list<int> values) {
    std::string out = "(";
    for (int v : values) out += (out.size() > 1 ? "," : "") + std::to_string(v);
    return out + ")";
  }
  void note(const std::string& call) { log_->push_back(name_ + ":" + call); }

  WidgetLog* log_;
  std::string name_;
};

}  // namespace test
