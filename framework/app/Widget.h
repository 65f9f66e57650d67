// The widget tree. WidgetContainer is the base of the widget manager and of every widget:
// children in z-order, position and size, dirty marking and its spread to overlapping
// siblings, the per-container modification of the walk flags, and the update, draw and
// hit-test walks. Widget adds what a visible control needs: visibility, disabled state,
// focus, a colour table, insets, tab links and the mouse and key operations the manager
// calls.
//
// Mouse clicks are one signed integer: a positive count for the left button (2 for a
// double click), its negative for the right button, 3 for the middle button. Buttons are
// numbered 0 left, 1 right, 2 middle in MouseDownButton and MouseUpButton.
#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

#include <list>
#include <vector>

namespace Voro {

class Graphics;
class Widget;
class WidgetManager;

// The flag set that travels down the walks.
enum WidgetFlags : int {
  WIDGETFLAGS_UPDATE = 1,
  WIDGETFLAGS_MARK_DIRTY = 2,
  WIDGETFLAGS_DRAW = 4,
  WIDGETFLAGS_CLIP = 8,
  WIDGETFLAGS_ALLOW_MOUSE = 16,
  WIDGETFLAGS_ALLOW_FOCUS = 32,
};

// A container holds no flag set of its own but this change to the flags passed to it.
struct FlagsMod {
  int addFlags = 0;
  int removeFlags = 0;

  int Apply(int flags) const { return (flags | addFlags) & ~removeFlags; }
};

// What the update and draw walks carry: the flags above the base modal widget, those
// beneath it, and whether the walk has reached it.
struct ModalFlags {
  int overFlags = 0;
  int underFlags = 0;
  bool isOver = false;

  int GetFlags() const { return isOver ? overFlags : underFlags; }
};

struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

using WidgetList = std::list<Widget*>;

class WidgetContainer {
 public:
  WidgetContainer();
  WidgetContainer(const WidgetContainer&) = delete;
  WidgetContainer& operator=(const WidgetContainer&) = delete;
  // Frees the child list only; children are never deleted here.
  virtual ~WidgetContainer();

  virtual Rect GetRect();
  // Strict overlap of the two rectangles.
  virtual bool Intersects(WidgetContainer* other);
  virtual void AddWidget(Widget* widget);
  // Detaches the widget from the manager; it is not deleted.
  virtual void RemoveWidget(Widget* widget);
  virtual bool HasWidget(Widget* widget);
  virtual void ForgetWidget(Widget* widget);
  virtual void RemoveAllWidgets(bool deleteThem, bool recursive);
  virtual void SetFocus(Widget* widget);
  // a is met before b in a depth-first walk of this subtree in child order.
  virtual bool IsBelow(Widget* a, Widget* b);
  virtual void MarkAllDirty();
  virtual void BringToFront(Widget* widget);
  virtual void BringToBack(Widget* widget);
  virtual void PutBehind(Widget* widget, Widget* reference);
  virtual void PutInFront(Widget* widget, Widget* reference);
  // In the manager's coordinates.
  virtual Point GetAbsPos();
  virtual void MarkChildDirty(Widget* child);
  virtual void MarkDirty();
  virtual void MarkChildDirtyFull(Widget* child);
  virtual void MarkDirtyFull();
  virtual void AddedToManager(WidgetManager* newManager);
  virtual void RemovedFromManager(WidgetManager* oldManager);
  // The counting update; the walk runs it at most once per manager update.
  virtual void Update();
  virtual void UpdateAll(ModalFlags* flags);
  virtual void UpdateF(float steps);
  virtual void UpdateFAll(ModalFlags* flags, float steps);
  virtual void Draw(Graphics* g);
  virtual void DrawAll(ModalFlags* flags, Graphics* g);
  virtual void ColorsChangedAll();
  virtual void ColorsChanged();

  // The topmost widget at (x, y) (this container's coordinates) that takes the mouse under
  // the flags; children before their parents, upper siblings before lower ones. local
  // receives the point in the found widget's coordinates.
  Widget* FindWidgetAt(int x, int y, int flags, bool* found, Point* local);

  // Fields other subsystems read and write.
  WidgetList children;  // bottom first, sorted by z-order
  WidgetManager* manager = nullptr;
  WidgetContainer* parent = nullptr;
  // The child the running update walk stands on, and whether it was advanced for a child
  // that was removed or moved.
  bool walkMoved = false;
  WidgetList::iterator walkPosition;
  int lastUpdate = 0;  // the manager's update count at the last Update
  int updateCount = 0;
  bool dirty = false;
  int x = 0, y = 0, width = 0, height = 0;
  bool seeThrough = false;  // does not cover what lies beneath it
  bool clip = true;
  FlagsMod flagsMod;
  int priority = 0;  // deferred overlays of lower priority are drawn beneath it
  int zOrder = 0;

 protected:
  bool IsTopLevel() const { return parent == nullptr; }

 private:
  // Inserts by z-order, starting the search at the hint.
  void InsertByZOrder(Widget* widget, WidgetList::iterator hint);
  // Unlinks a child and inserts it again from the hint the re-ordering names.
  template <class HintOf>
  void Reorder(Widget* widget, HintOf hintOf);
  // Moves the running update walk off a child that is about to be unlinked.
  void StepWalkOff(WidgetList::iterator position);
  WidgetList::iterator Find(Widget* widget);
  bool IsBelowHelper(Widget* a, Widget* b, bool* found);
  void SpreadDirtyFull(Widget* child);
  // Runs one update walk over the children; the flags are those of this container.
  template <class Visit>
  void WalkChildren(ModalFlags* flags, Visit visit);
};

class Widget : public WidgetContainer {
 public:
  Widget() = default;
  ~Widget() override = default;

  // Called after the widget moved in its parent's z-order.
  virtual void OrderChanged();
  virtual void SetVisible(bool isVisible);
  virtual void SetColorsRGBA(const int colorTable[][4], int count);
  virtual void SetColorsRGB(const int colorTable[][3], int count);
  // The table grows to index + 1 with opaque black when needed.
  virtual void SetColor(int index, const Color& color);
  virtual Color GetColorOr(int index, const Color& fallback);
  // Opaque black (a shared colour) beyond the table.
  virtual const Color& GetColor(int index);
  virtual void SetDisabled(bool isDisabled);
  // The hand cursor while true, the arrow otherwise.
  virtual void ShowFinger(bool on);
  virtual void ResizeRect(const Rect& rect);
  virtual void Resize(int newX, int newY, int newWidth, int newHeight);
  virtual void Move(int newX, int newY);
  virtual bool WantsFocus();
  virtual void DrawOverlayPriority(Graphics* g, int priority);
  virtual void DrawOverlay(Graphics* g);
  virtual void GotFocus();
  virtual void LostFocus();
  virtual void KeyChar(wchar_t character);
  // Tab moves the focus along the tab links (backwards with Shift).
  virtual void KeyDown(int key);
  virtual void KeyUp(int key);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void MouseMove(int x, int y);
  virtual void MouseDownButton(int x, int y, int button, int count);
  virtual void MouseDown(int x, int y, int clicks);
  virtual void MouseUpButton(int x, int y, int button, int count);
  // MouseUp first, then MouseUpButton.
  virtual void MouseUpClicks(int x, int y, int clicks);
  virtual void MouseUp(int x, int y);
  virtual void MouseDrag(int x, int y);
  virtual void MouseWheel(int steps);
  // In the widget's own coordinates; a widget with holes answers false in them.
  virtual bool IsPointVisible(int x, int y);
  // Decimal digits of n; 1 for negative numbers.
  virtual int GetNumDigits(int n);
  // In the parent's coordinates.
  virtual bool Contains(int px, int py);
  // The rectangle shrunk by the insets: where the mouse hits.
  virtual Rect GetInsetRect();

  // Queues the widget's overlay to be drawn after the screen, by priority.
  void QueueOverlay(int overlayPriority);
  // The children first, then the widget: the manager forgets it, modal layers drop it,
  // its area is redrawn and it loses its manager.
  void DetachFromManager();

  bool visible = true;
  bool mouseVisible = true;  // can be hit by the mouse
  bool disabled = false;
  bool hasFocus = false;
  bool isDown = false;  // a mouse button went down on it and is still held
  bool isOver = false;  // the mouse hovers over it
  bool hasTransparencies = false;
  std::vector<Color> colors;
  Insets insets;
  bool doFinger = false;  // the hand cursor while hovered
  bool wantsFocus = false;
  Widget* tabPrev = nullptr;
  Widget* tabNext = nullptr;
};

}  // namespace Voro
