// A part that only some boards have: the inventory panel, the help line and task list, the
// level sounds, the crab walkers. The board that has one owns it and adds it to its base,
// which runs the part's steps at their fixed places in its own update, overlay and
// widget life, and tells it of scene objects that go.
#pragma once

namespace Voro {
class Graphics;
class WidgetManager;
}  // namespace Voro
class CDrawableObject;

class BoardPart {
 public:
  virtual ~BoardPart() = default;

  // The steps of the board's update, while the window is active, in the order they run.
  // First, before the fader, the level script and everything else.
  virtual void UpdateFirst() {}
  // After the level script and the dialog shades.
  virtual void UpdateAfterShades() {}
  // After the wrong clicks and the one-shot particles.
  virtual void UpdateAfterParticles() {}
  // After the objects playing once, before the scene objects update.
  virtual void UpdateBeforeObjects() {}
  // After the scene objects, unless a found-item, help or options dialog takes over.
  virtual void UpdateUnlessDialog() {}

  // In the board's overlay while no close-up is open (one draws them above itself), under
  // the fader.
  virtual void DrawOverlay(Voro::Graphics* g) {}
  // At the end of the board's overlay, above the fader.
  virtual void DrawAboveFader(Voro::Graphics* g) {}

  // The board enters and leaves the widget manager.
  virtual void AddedToManager(Voro::WidgetManager* manager) {}
  virtual void RemovedFromManager(Voro::WidgetManager* manager) {}
  // One of the board's buttons is pressed; every release or leave of one.
  virtual void ButtonPress(int id) {}
  virtual void ButtonReleased() {}

  // Nothing the part draws changes by itself now.
  virtual bool IsAtRest() const { return true; }

  // The board deletes the object: nothing may point at it afterwards.
  virtual void ForgetObject(CDrawableObject* object) {}
};
