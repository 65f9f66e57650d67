/*
 * Keeps each container's children in one list ordered by z-order from back to front, so drawing
 * runs from the start and hit-testing from the end. Dirty marks climb to the top level, which also
 * marks the siblings that overlap the changed child. Update and draw walks recurse under flags
 * that each container changes only for its own step. WalkChildren and StepWalkOff share
 * walkPosition and walkMoved, so a child removed or moved during a walk neither breaks the walk
 * nor is visited twice. Widget adds colors, geometry, focus and input defaults, and attaching to
 * or detaching from the manager.
 */
#include "framework/app/Widget.h"

#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"

#include <iterator>

namespace Voro {

namespace {

// Indices into the manager's key table that KeyDown reads to tell Tab from Shift+Tab.
constexpr int kLeftShiftKey = 5;
constexpr int kRightShiftKey = 6;

// The flags of a walk, modified by a container for the time of its own step.
class ScopedFlagsMod {
 public:
  // Both the over and the under flags pass through the container's mod; the destructor puts back
  // the saved values when the step returns.
  ScopedFlagsMod(ModalFlags* flags, const FlagsMod& mod)
      : flags_(flags), over_(flags->overFlags), under_(flags->underFlags) {
    flags->overFlags = mod.Apply(over_);
    flags->underFlags = mod.Apply(under_);
  }
  // Is over keeps what the walk made of it.
  ~ScopedFlagsMod() {
    flags_->overFlags = over_;
    flags_->underFlags = under_;
  }

 private:
  ModalFlags* flags_;
  int over_;
  int under_;
};

// Left, right or middle button (0, 1, 2) and the count a click number stands for.
struct ButtonClick {
  int button;
  int count;
};

// Click code 3 means the middle button with one click, a negative code means the right button (-2
// gives {1, 2}), and any other code is that many clicks of the left button.
ButtonClick ButtonOfClicks(int clicks) {
  if (clicks == 3) return {2, 1};
  if (clicks < 0) return {1, -clicks};
  return {0, clicks};
}

}  // namespace

// ---- WidgetContainer: the child list and z-order ----

WidgetContainer::WidgetContainer() : walkPosition(children.end()) {}

WidgetContainer::~WidgetContainer() = default;

// Linear search that returns children.end() when the widget is not a child.
WidgetList::iterator WidgetContainer::Find(Widget* widget) {
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (*it == widget) return it;
  }
  return children.end();
}

bool WidgetContainer::HasWidget(Widget* widget) { return Find(widget) != children.end(); }

// Keeps the list sorted by zOrder, not decreasing. It starts at the hint and moves forward past
// lower z, or back past higher z. With zOrders [0,0,1,2] and z=1, a hint of end() inserts before
// the 2, in front of the other 1, while a hint of begin() stops at the existing 1 and inserts
// behind it.
void WidgetContainer::InsertByZOrder(Widget* widget, WidgetList::iterator hint) {
  const int z = widget->zOrder;
  auto it = hint;
  while (it != children.end() && (*it)->zOrder < z) ++it;
  if (it != children.end() && (it == children.begin() || (*std::prev(it))->zOrder <= z)) {
    children.insert(it, widget);
    return;
  }
  while (it != children.begin() && (*std::prev(it))->zOrder > z) --it;
  children.insert(it, widget);
}

// Called before an erase. If the walk stands on the erased element, it moves on, and walkMoved
// stops WalkChildren from stepping a second time.
void WidgetContainer::StepWalkOff(WidgetList::iterator position) {
  if (walkPosition != position) return;
  ++walkPosition;
  walkMoved = true;
}

// The hint is a callable so that it is found only after the erase, and never points at the erased
// element.
template <class HintOf>
void WidgetContainer::Reorder(Widget* widget, HintOf hintOf) {
  auto it = Find(widget);
  if (it == children.end()) return;
  StepWalkOff(it);
  children.erase(it);
  InsertByZOrder(widget, hintOf());
  widget->OrderChanged();
}

// end() as the hint puts the widget in front of every sibling with the same zOrder; it never moves
// past a higher z.
void WidgetContainer::BringToFront(Widget* widget) {
  Reorder(widget, [this] { return children.end(); });
}

// begin() as the hint puts the widget behind every sibling with the same zOrder.
void WidgetContainer::BringToBack(Widget* widget) {
  Reorder(widget, [this] { return children.begin(); });
}

// If the reference is not a child, Find gives end(), so the widget goes to the front of its
// z-level instead.
void WidgetContainer::PutBehind(Widget* widget, Widget* reference) {
  Reorder(widget, [this, reference] { return Find(reference); });
}

void WidgetContainer::PutInFront(Widget* widget, Widget* reference) {
  Reorder(widget, [this, reference] {
    auto it = Find(reference);
    return it == children.end() ? it : std::next(it);
  });
}

// A widget that is already a child is ignored. The widget gets the container's manager, and it is
// only notified, marked and re-hit-tested when that manager exists.
void WidgetContainer::AddWidget(Widget* widget) {
  if (HasWidget(widget)) return;
  InsertByZOrder(widget, children.end());
  widget->manager = manager;
  widget->parent = this;
  if (manager) {
    widget->AddedToManager(manager);
    widget->MarkDirtyFull();
    manager->RehupMouse();
  }
  MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* widget) {
  if (!HasWidget(widget)) return;
  widget->DetachFromManager();
  // The parent is cleared only after the detach, so the full dirty mark made while detaching still
  // reaches this container.
  widget->parent = nullptr;
  // Detaching may have re-ordered the list (a dialog takes its buttons along).
  auto it = Find(widget);
  if (it == children.end()) return;
  StepWalkOff(it);
  children.erase(it);
}

// Always takes the front child, so the loop ends once the list is empty, even if a removal takes
// other children with it. The widget is only deleted after its own children have been handled.
void WidgetContainer::RemoveAllWidgets(bool deleteThem, bool recursive) {
  while (!children.empty()) {
    Widget* widget = children.front();
    RemoveWidget(widget);
    if (recursive) widget->RemoveAllWidgets(deleteThem, recursive);
    if (deleteThem) delete widget;
  }
}

void WidgetContainer::ForgetWidget(Widget*) {}

void WidgetContainer::SetFocus(Widget*) {}

// Depth-first search in drawing order; whichever of a and b is met first decides. For children [P,
// Q] with a inside Q and b = P, b is met first and the result is false. If neither is found, the
// result is false.
bool WidgetContainer::IsBelowHelper(Widget* a, Widget* b, bool* found) {
  for (Widget* child : children) {
    if (child == a) {
      *found = true;
      return true;
    }
    if (child == b) {
      *found = true;
      return false;
    }
    const bool below = child->IsBelowHelper(a, b, found);
    if (*found) return below;
  }
  return false;
}

bool WidgetContainer::IsBelow(Widget* a, Widget* b) {
  bool found = false;
  return IsBelowHelper(a, b, &found);
}

Rect WidgetContainer::GetRect() { return Rect(x, y, width, height); }

bool WidgetContainer::Intersects(WidgetContainer* other) {
  return GetRect().Intersects(other->GetRect());
}

// Positions are relative to the parent, so the offsets add up along the chain: a child at (5,5) in
// a parent at (10,20) under a root gives (15,25).
Point WidgetContainer::GetAbsPos() {
  if (!parent) return Point(x, y);
  const Point origin = parent->GetAbsPos();
  return Point(origin.x + x, origin.y + y);
}

// ---- dirty marking ----

void WidgetContainer::MarkAllDirty() {
  MarkDirty();
  for (Widget* child : children) {
    // Set directly, because MarkChildDirty returns early for a child that is already dirty.
    child->dirty = true;
    child->MarkAllDirty();
  }
}

// A container with a parent is treated as a Widget; the top level only records the flag.
void WidgetContainer::MarkDirty() {
  if (parent)
    parent->MarkChildDirty(static_cast<Widget*>(this));
  else
    dirty = true;
}

void WidgetContainer::MarkDirtyFull() {
  if (parent)
    parent->MarkChildDirtyFull(static_cast<Widget*>(this));
  else
    dirty = true;
}

void WidgetContainer::MarkChildDirty(Widget* child) {
  // The early return also ends the recursion between overlapping siblings that mark each other.
  if (child->dirty) return;
  MarkDirty();
  child->dirty = true;
  // Only the top level spreads sideways: what is drawn above the child is drawn again.
  if (!IsTopLevel()) return;
  if (child->seeThrough) {
    MarkChildDirtyFull(child);
    return;
  }
  auto it = Find(child);
  if (it == children.end()) return;
  for (++it; it != children.end(); ++it) {
    Widget* above = *it;
    if (above->visible && above->Intersects(child)) MarkChildDirty(above);
  }
}

// Unlike MarkChildDirty, this does not stop at a child that is already dirty, so the area is
// always spread again.
void WidgetContainer::MarkChildDirtyFull(Widget* child) {
  MarkDirtyFull();
  child->dirty = true;
  if (IsTopLevel()) SpreadDirtyFull(child);
}

void WidgetContainer::SpreadDirtyFull(Widget* child) {
  auto position = Find(child);
  if (position == children.end()) return;
  // The child's rectangle is in this container's coordinates and is clipped to its bounds: a child
  // at (50,50,100,100) in a 120x120 container gives (50,50,70,70).
  const Rect area = child->GetRect().Intersection(Rect(0, 0, width, height));
  // Downwards until an opaque sibling covers the whole area: nothing beneath it shows.
  for (auto it = position; it != children.begin();) {
    Widget* below = *--it;
    if (!below->visible) continue;
    const bool opaque = !below->seeThrough && !below->hasTransparencies;
    if (opaque && below->Contains(area.x, area.y) &&
        below->Contains(area.x + area.width - 1, area.y + area.height - 1)) {
      below->MarkDirty();
      break;
    }
    if (below->Intersects(child)) MarkChildDirty(below);
  }
  // Starts at the child itself, which returns at once because it is already dirty, then marks the
  // overlapping siblings above it.
  for (auto it = position; it != children.end(); ++it) {
    Widget* above = *it;
    if (above->visible && above->Intersects(child)) MarkChildDirty(above);
  }
}

// ---- the manager ----

void WidgetContainer::AddedToManager(WidgetManager* newManager) {
  // Goes down the whole subtree, since each child repeats this for its own children.
  for (Widget* child : children) {
    child->manager = newManager;
    child->AddedToManager(newManager);
    MarkDirty();
  }
}

// The old manager forgets every descendant, and drops this container as its popup.
void WidgetContainer::RemovedFromManager(WidgetManager* oldManager) {
  for (Widget* child : children) {
    oldManager->ForgetWidget(child);
    child->RemovedFromManager(oldManager);
    child->manager = nullptr;
  }
  if (oldManager->popupWidget == this) oldManager->popupWidget = nullptr;
}

// ---- the walks ----

template <class Visit>
void WidgetContainer::WalkChildren(ModalFlags* flags, Visit visit) {
  // A child that removes or moves itself or its next sibling steps the position on
  // (walkMoved), so the walk neither skips nor repeats a child.
  walkPosition = children.begin();
  while (walkPosition != children.end()) {
    walkMoved = false;
    Widget* child = *walkPosition;
    // isOver is not restored by ScopedFlagsMod, so from the base modal widget onwards every later
    // sibling and its subtree sees the over flags. The manager must be set; the callers return
    // before the walk without one.
    if (child == manager->baseModalWidget) flags->isOver = true;
    visit(child);
    if (!walkMoved) ++walkPosition;
  }
}

void WidgetContainer::Update() { ++updateCount; }

void WidgetContainer::UpdateAll(ModalFlags* flags) {
  // The mod stays in force for this container and all its descendants until the function returns.
  ScopedFlagsMod scoped(flags, flagsMod);
  const int inForce = flags->GetFlags();
  if (inForce & WIDGETFLAGS_MARK_DIRTY) MarkDirty();
  if (!manager) return;
  // Runs Update at most once for each change of the manager's update count, even if the walk
  // reaches this container more than once.
  if ((inForce & WIDGETFLAGS_UPDATE) && manager->updateCount != lastUpdate) {
    lastUpdate = manager->updateCount;
    Update();
  }
  WalkChildren(flags, [flags](Widget* child) { child->UpdateAll(flags); });
}

void WidgetContainer::UpdateF(float) {}

void WidgetContainer::UpdateFAll(ModalFlags* flags, float steps) {
  ScopedFlagsMod scoped(flags, flagsMod);
  const int inForce = flags->GetFlags();
  if (inForce & WIDGETFLAGS_MARK_DIRTY) MarkDirty();
  if (!manager) return;
  // Unlike UpdateAll, there is no guard, so each call with the update flag steps by the given
  // amount.
  if (inForce & WIDGETFLAGS_UPDATE) UpdateF(steps);
  WalkChildren(flags, [flags, steps](Widget* child) { child->UpdateFAll(flags, steps); });
}

void WidgetContainer::Draw(Graphics*) {}

void WidgetContainer::DrawAll(ModalFlags* flags, Graphics* g) {
  // Overlays of a lower priority go beneath this container.
  if (manager && manager->lowestOverlayPriority < priority)
    manager->FlushDeferredOverlays(priority);
  // The flush comes before this container's own clip and flags are applied.
  ScopedFlagsMod scoped(flags, flagsMod);
  const int inForce = flags->GetFlags();
  if (clip && (inForce & WIDGETFLAGS_CLIP)) g->ClipRect(0, 0, width, height);
  // A leaf draws without saving state, because no child's translation follows.
  if (children.empty()) {
    if (inForce & WIDGETFLAGS_DRAW) Draw(g);
    return;
  }
  // The saved state keeps the clip and transforms set by Draw away from the children.
  if (inForce & WIDGETFLAGS_DRAW) {
    g->PushState();
    Draw(g);
    g->PopState();
  }
  for (Widget* child : children) {
    if (!child->visible) continue;
    if (manager && child == manager->baseModalWidget) flags->isOver = true;
    g->PushState();
    g->Translate(child->x, child->y);
    child->DrawAll(flags, g);
    // A child counts as clean once it has been drawn, including all its own children.
    child->dirty = false;
    g->PopState();
  }
}

void WidgetContainer::ColorsChangedAll() {
  ColorsChanged();
  for (Widget* child : children) child->ColorsChangedAll();
}

void WidgetContainer::ColorsChanged() {}

// ---- the hit test ----

Widget* WidgetContainer::FindWidgetAt(int px, int py, int flags, bool* found, Point* local) {
  // Searches from the front child to the back, so the topmost widget under the point wins.
  flags = flagsMod.Apply(flags);
  bool belowModal = false;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Widget* child = *it;
    int childFlags = child->flagsMod.Apply(flags);
    // Siblings behind the base modal widget get the manager's below-modal mod on top of their own.
    if (belowModal) childFlags = manager->belowModalFlagsMod.Apply(childFlags);
    if ((childFlags & WIDGETFLAGS_ALLOW_MOUSE) && child->visible) {
      const int cx = px - child->x;
      const int cy = py - child->y;
      bool inChild = false;
      Widget* hit = child->FindWidgetAt(cx, cy, childFlags, &inChild, local);
      if (inChild) {
        *found = true;
        return hit;
      }
      // The child's own descendants are tested first. The child itself is hit only inside its
      // inset rectangle, in parent coordinates, and only where IsPointVisible accepts the local
      // point.
      if (child->mouseVisible && child->GetInsetRect().Contains(px, py) &&
          child->IsPointVisible(cx, cy)) {
        *found = true;
        if (local) *local = Point(cx, cy);
        return child;
      }
    }
    // This is set after the modal widget itself has been tested, so only the siblings behind it
    // are affected.
    if (manager && child == manager->baseModalWidget) belowModal = true;
  }
  *found = false;
  return nullptr;
}

// ---- Widget ----

void Widget::OrderChanged() {}

void Widget::SetVisible(bool isVisible) {
  if (visible == isVisible) return;
  visible = isVisible;
  // Hiding marks the full area, so whatever lay beneath is drawn again; showing only needs the
  // widget itself.
  if (visible)
    MarkDirty();
  else
    MarkDirtyFull();
  if (manager) manager->RehupMouse();
}

void Widget::SetColorsRGBA(const int colorTable[][4], int count) {
  colors.clear();
  for (int i = 0; i < count; ++i) {
    colors.emplace_back(colorTable[i][0], colorTable[i][1], colorTable[i][2], colorTable[i][3]);
  }
  MarkDirty();
}

void Widget::SetColorsRGB(const int colorTable[][3], int count) {
  colors.clear();
  for (int i = 0; i < count; ++i) {
    colors.emplace_back(colorTable[i][0], colorTable[i][1], colorTable[i][2]);
  }
  MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
  if (index < 0) return;
  // Grows the table and fills it with opaque black: with two colors, index 4 gives five entries,
  // and entries 2 and 3 are black.
  if (size_t(index) >= colors.size()) colors.resize(size_t(index) + 1, Color(0, 0, 0, 255));
  colors[size_t(index)] = color;
  MarkDirty();
}

Color Widget::GetColorOr(int index, const Color& fallback) {
  if (index < 0 || size_t(index) >= colors.size()) return fallback;
  return colors[size_t(index)];
}

// An index out of range gives a shared black; other indices give a reference into the color table.
const Color& Widget::GetColor(int index) {
  static const Color kBlack(0, 0, 0, 255);
  if (index < 0 || size_t(index) >= colors.size()) return kBlack;
  return colors[size_t(index)];
}

void Widget::SetDisabled(bool isDisabled) {
  if (disabled == isDisabled) return;
  disabled = isDisabled;
  // Disabling makes the manager forget the widget. Enabling it under the last mouse point sends
  // that position again, so the widget can react at once.
  if (disabled && manager) manager->ForgetWidget(this);
  MarkDirty();
  if (!disabled && manager && Contains(manager->lastMouseX, manager->lastMouseY))
    manager->MousePosition(manager->lastMouseX, manager->lastMouseY);
}

void Widget::ShowFinger(bool on) {
  if (!manager || !manager->application) return;
  manager->application->SetCursor(on ? 1 : 0);
}

void Widget::ResizeRect(const Rect& rect) { Resize(rect.x, rect.y, rect.width, rect.height); }

void Widget::Resize(int newX, int newY, int newWidth, int newHeight) {
  if (x == newX && y == newY && width == newWidth && height == newHeight) return;
  // The full mark before the change covers the old area, and the mark after covers the new one. An
  // unchanged rectangle does nothing.
  MarkDirtyFull();
  x = newX;
  y = newY;
  width = newWidth;
  height = newHeight;
  MarkDirty();
  if (manager) manager->RehupMouse();
}

void Widget::Move(int newX, int newY) { Resize(newX, newY, width, height); }

bool Widget::WantsFocus() { return wantsFocus; }

void Widget::DrawOverlayPriority(Graphics* g, int) { DrawOverlay(g); }

void Widget::DrawOverlay(Graphics*) {}

void Widget::GotFocus() { hasFocus = true; }

void Widget::LostFocus() { hasFocus = false; }

void Widget::KeyChar(wchar_t) {}

// Either shift key turns Tab backwards to tabPrev; a missing neighbour leaves the focus where it
// is.
void Widget::KeyDown(int key) {
  if (key != WidgetManager::kTabKey || !manager) return;
  const bool shift = manager->keyTable[kLeftShiftKey] || manager->keyTable[kRightShiftKey];
  Widget* next = shift ? tabPrev : tabNext;
  if (next) manager->SetFocus(next);
}

void Widget::KeyUp(int) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int, int) {}

void Widget::MouseDownButton(int, int, int, int) {}

void Widget::MouseDown(int px, int py, int clicks) {
  // Turns the click code into a button and a count, as ButtonOfClicks does.
  const ButtonClick click = ButtonOfClicks(clicks);
  MouseDownButton(px, py, click.button, click.count);
}

void Widget::MouseUpButton(int, int, int, int) {}

// The plain MouseUp is always called before the button-specific one.
void Widget::MouseUpClicks(int px, int py, int clicks) {
  MouseUp(px, py);
  const ButtonClick click = ButtonOfClicks(clicks);
  MouseUpButton(px, py, click.button, click.count);
}

void Widget::MouseUp(int, int) {}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

bool Widget::IsPointVisible(int, int) { return true; }

int Widget::GetNumDigits(int n) {
  int digits = 1;
  // long long keeps power from overflowing when n is near the int maximum. 0 and 9 give 1, 10
  // gives 2, and any negative n gives 1.
  for (long long power = 10; power <= n; power *= 10) ++digits;
  return digits;
}

bool Widget::Contains(int px, int py) { return GetRect().Contains(px, py); }

// In parent coordinates, shrunk by the insets: x=10 and width=100 with insets of 5 on the left and
// right give x=15 and width=90.
Rect Widget::GetInsetRect() {
  return Rect(x + insets.left, y + insets.top, width - insets.left - insets.right,
              height - insets.top - insets.bottom);
}

void Widget::QueueOverlay(int overlayPriority) {
  if (manager) manager->DeferOverlay(this, overlayPriority);
}

void Widget::DetachFromManager() {
  if (!manager) return;
  // Children are detached first, so their links are gone before this widget's own.
  for (Widget* child : children) child->DetachFromManager();
  WidgetManager* oldManager = manager;
  oldManager->ForgetWidget(this);
  // Modal layers keep no pointer to the detached widget, either as their previous base modal
  // widget or as their previous focus.
  for (ModalLayer& layer : oldManager->modalLayers) {
    if (layer.previousBaseModal == this) layer.previousBaseModal = nullptr;
    if (layer.previousFocus == this) layer.previousFocus = nullptr;
  }
  RemovedFromManager(oldManager);
  // Marked while manager and parent are still set, so the area it leaves is drawn again. A widget
  // without a manager returns at the start, so a second call does nothing.
  MarkChildDirtyFull(this);
  manager = nullptr;
}

}  // namespace Voro
