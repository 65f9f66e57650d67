/*
 * Implements the manager's frame work and input dispatch. Update and draw walks start from
 * WalkFlags, which gives widgets above the base modal widget the default flags and those beneath
 * it the flags changed by the modal layer. Mouse, key and wheel events go to the hover, capture
 * and focus widgets (overWidget, capturedWidget, focusWidget); ForgetWidget and the modal calls
 * clear those when their widget goes or is covered. Overlays are queued while widgets draw and
 * flushed after the walk, lowest priority first. Dialogs are kept both by number and in opening
 * order, and a modal dialog pushes a modal layer.
 */
#include "framework/app/WidgetManager.h"

#include "framework/app/Dialog.h"
#include "framework/app/VoroAppBase.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>

namespace Voro {

namespace {

// IsControlDown tests the key table entries at both of these numbers.
constexpr int kLeftControlKey = 8;
constexpr int kRightControlKey = 9;

// The button bit a click number stands for: 1 left, 2 right, 4 middle.
int ButtonBit(int clicks) {
  // Example: clicks -1 or -2 give 2, 3 gives 4, and 1 or 2 (a double click) give 1.
  if (clicks < 0) return 2;
  if (clicks == 3) return 4;
  return 1;
}

}  // namespace

// The root is its own manager, so the manager field is set at the top of the tree.
WidgetManager::WidgetManager(VoroAppBase* app) : application(app) { manager = this; }

WidgetManager::~WidgetManager() = default;

void WidgetManager::SetMouseRects(const Rect& destination, const Rect& source) {
  // Example: a destination at (10, 5) sized 800x600 gives a manager of 820x610.
  width = destination.width + 2 * destination.x;
  height = destination.height + 2 * destination.y;
  destRect = destination;
  srcRect = source;
}

ModalFlags WidgetManager::WalkFlags() const {
  ModalFlags flags;
  flags.overFlags = defaultFlags;
  // With the default modal change, which removes ALLOW_MOUSE and ALLOW_FOCUS, 61 becomes 13:
  // update, draw and clip only.
  flags.underFlags = belowModalFlagsMod.Apply(defaultFlags);
  // With no base modal widget, every widget walks with overFlags from the start.
  flags.isOver = baseModalWidget == nullptr;
  return flags;
}

// ---- updates ----

bool WidgetManager::UpdateFrame() {
  ++updateCount;
  // The new count is also the manager's lastUpdate, so HadInputSincePreviousUpdate compares
  // against frames counted only here.
  lastUpdate = updateCount;
  ModalFlags flags = WalkFlags();
  UpdateAll(&flags);
  return dirty;
}

bool WidgetManager::UpdateFrameF(float steps) {
  // No count is advanced here; only UpdateFrame counts frames.
  ModalFlags flags = WalkFlags();
  UpdateFAll(&flags, steps);
  return dirty;
}

// ---- drawing ----

bool WidgetManager::NeedsDrawing() const {
  return std::any_of(children.begin(), children.end(),
                     [](const Widget* w) { return w->dirty && w->visible; });
}

bool WidgetManager::DrawScreen(Graphics* g) {
  ModalFlags flags = WalkFlags();
  const bool anyDirty = NeedsDrawing();
  // The overlay queue starts empty each frame, so nothing queued in an earlier frame is drawn.
  lowestOverlayPriority = kNoOverlay;
  deferredOverlays.clear();
  g->PushState();
  currentGraphics = g;
  bool drew = false;
  if (anyDirty) {
    g->PushState();
    g->Translate(-destRect.x, -destRect.y);
    for (Widget* widget : children) {
      // Switched before the visibility test, so an invisible base modal still gives overFlags to
      // the widgets above it.
      if (widget == baseModalWidget) flags.isOver = true;
      if (!widget->visible || widget == pointerLayer) continue;
      // With drawsWholeScreen every visible widget is drawn, dirty or not.
      if (!widget->dirty && !drawsWholeScreen) continue;
      DrawTopLevel(widget, &flags, g);
      drew = true;
    }
    g->PopState();
  }
  // With the limit at kNoOverlay the flush runs until the queue is empty; it translates by the
  // destination offset itself.
  FlushDeferredOverlays(kNoOverlay);
  currentGraphics = nullptr;
  g->PopState();
  return drew;
}

void WidgetManager::DrawPointerLayer(Graphics* g) {
  if (!pointerLayer || !pointerLayer->visible) return;
  ModalFlags flags = WalkFlags();
  // The pointer layer always walks with the flags above the modal widget.
  flags.isOver = true;
  lowestOverlayPriority = kNoOverlay;
  deferredOverlays.clear();
  g->PushState();
  currentGraphics = g;
  g->PushState();
  g->Translate(-destRect.x, -destRect.y);
  DrawTopLevel(pointerLayer, &flags, g);
  g->PopState();
  FlushDeferredOverlays(kNoOverlay);
  currentGraphics = nullptr;
  g->PopState();
}

void WidgetManager::DrawTopLevel(Widget* widget, ModalFlags* flags, Graphics* g) {
  g->PushState();
  g->SetSmoothing(true);
  g->Translate(widget->x, widget->y);
  widget->DrawAll(flags, g);
  g->PopState();
  // Cleared after the draw, so a widget marking itself dirty during DrawAll still ends the frame
  // clean.
  widget->dirty = false;
}

void WidgetManager::MarkChangedAlone(Widget* widget) {
  // Over a kept screen only the pointer layer's own flag is set, with no spread to the siblings it
  // overlaps.
  if (widget == pointerLayer && screenKept)
    widget->dirty = true;
  else
    widget->MarkDirtyFull();
}

void WidgetManager::DeferOverlay(Widget* widget, int overlayPriority) {
  deferredOverlays.push_back({widget, overlayPriority});
  // Tracking the minimum lets the flush begin with the lowest queued priority.
  lowestOverlayPriority = std::min(lowestOverlayPriority, overlayPriority);
}

void WidgetManager::FlushDeferredOverlays(int limit) {
  // Each pass draws the entries at the lowest priority and notes the next lowest. Example: 5, 2, 5
  // queued draws 2 first, then both 5s, then clears the queue.
  for (;;) {
    int next = kNoOverlay;
    // By index: an overlay may queue another while it is drawn.
    for (size_t i = 0; i < deferredOverlays.size(); ++i) {
      const DeferredOverlay entry = deferredOverlays[i];
      // A null widget marks an entry already drawn.
      if (!entry.widget) continue;
      if (entry.priority != lowestOverlayPriority) {
        next = std::min(next, entry.priority);
        continue;
      }
      // Cleared before drawing, so a flush started from inside this overlay does not draw it
      // again.
      deferredOverlays[i].widget = nullptr;
      // Without graphics the entry is dropped undrawn.
      if (!currentGraphics) continue;
      currentGraphics->PushState();
      currentGraphics->Translate(-destRect.x, -destRect.y);
      currentGraphics->Translate(entry.widget->x, entry.widget->y);
      currentGraphics->SetSmoothing(true);
      entry.widget->DrawOverlayPriority(currentGraphics, entry.priority);
      currentGraphics->PopState();
    }
    lowestOverlayPriority = next;
    if (next == kNoOverlay) {
      deferredOverlays.clear();
      return;
    }
    // A limit below kNoOverlay leaves the higher priorities queued for a later flush.
    if (next >= limit) return;
  }
}

// ---- hover and mouse ----

Widget* WidgetManager::GetWidgetAt(int px, int py, int* localX, int* localY) {
  bool found = false;
  Point local;
  Widget* widget = FindWidgetAt(px, py, defaultFlags, &found, &local);
  if (localX) *localX = local.x;
  if (localY) *localY = local.y;
  // A disabled widget found here still hides the widgets beneath it, yet neither hovers nor takes
  // presses.
  return widget && !widget->disabled ? widget : nullptr;
}

bool WidgetManager::IsLeftButtonDown() const { return (downButtons & 1) != 0; }

void WidgetManager::EnterWidget(Widget* widget) {
  widget->isOver = true;
  widget->MouseEnter();
  if (widget->doFinger) widget->ShowFinger(true);
}

void WidgetManager::LeaveWidget(Widget* widget) {
  overWidget = nullptr;
  widget->isOver = false;
  widget->MouseLeave();
  if (widget->doFinger) widget->ShowFinger(false);
}

void WidgetManager::MousePosition(int px, int py) {
  // Taken before the position is stored; a widget newly entered gets a MouseMove even when the
  // point is unchanged.
  const bool moved = px != lastMouseX || py != lastMouseY;
  lastMouseX = px;
  lastMouseY = py;
  int localX = 0, localY = 0;
  Widget* widget = GetWidgetAt(px, py, &localX, &localY);
  if (widget != overWidget) {
    if (overWidget) LeaveWidget(overWidget);
    overWidget = widget;
    if (widget) {
      EnterWidget(widget);
      widget->MouseMove(localX, localY);
    }
  } else if (widget && moved) {
    widget->MouseMove(localX, localY);
  }
}

void WidgetManager::RehupMouse() {
  if (capturedWidget) {
    // While captured, the hover can only be dropped, never moved to another widget.
    if (overWidget && GetWidgetAt(lastMouseX, lastMouseY, nullptr, nullptr) != capturedWidget)
      LeaveWidget(overWidget);
  } else if (mouseSeen) {
    MousePosition(lastMouseX, lastMouseY);
  }
}

void WidgetManager::MarkInputUpdate() { lastInputUpdate = lastPressUpdate = updateCount; }

void WidgetManager::OnMouseMove(int px, int py) {
  // Any captured button makes moves drags, even after a press on no widget.
  if (capturedButtons) {
    OnMouseDrag(px, py);
    return;
  }
  lastInputUpdate = updateCount;
  mouseSeen = true;
  MousePosition(px, py);
}

void WidgetManager::OnMouseDrag(int px, int py) {
  MarkInputUpdate();
  mouseSeen = true;
  lastMouseX = px;
  lastMouseY = py;
  // Only the captured widget may stay hovered during a drag.
  if (overWidget && overWidget != capturedWidget) LeaveWidget(overWidget);
  if (!capturedWidget) return;
  const Point origin = capturedWidget->GetAbsPos();
  // The drag point is relative to the captured widget's absolute position.
  capturedWidget->MouseDrag(px - origin.x, py - origin.y);
  // The drag may have released the widget (disabled or removed it).
  if (!capturedWidget) return;
  if (GetWidgetAt(px, py, nullptr, nullptr) != capturedWidget) {
    if (overWidget) LeaveWidget(overWidget);
  } else if (!overWidget) {
    overWidget = capturedWidget;
    EnterWidget(capturedWidget);
  }
}

void WidgetManager::OnMouseDown(int px, int py, int clicks) {
  MarkInputUpdate();
  const int bit = ButtonBit(clicks);
  downButtons |= bit;
  MousePosition(px, py);
  // Contains takes the popup's parent coordinates, which for a top-level popup are the manager's.
  if (popupWidget && !popupWidget->Contains(px, py)) {
    Widget* popup = popupWidget;
    popupWidget = nullptr;
    RemoveWidget(popup);
  }
  int localX = 0, localY = 0;
  // Looked up again after the popup is removed, since the removal can uncover another widget.
  Widget* widget = GetWidgetAt(px, py, &localX, &localY);
  // Counted also without a widget: the moves until the release are drags.
  capturedButtons |= bit;
  // Example: clicks -2 gives -1, 3 gives 2, 2 gives 1.
  lastDownButton = clicks < 0 ? -1 : clicks == 3 ? 2 : 1;
  capturedWidget = widget;
  if (!widget) return;
  // The focus moves before MouseDown is sent.
  if (widget->WantsFocus()) SetFocus(widget);
  widget->isDown = true;
  widget->MouseDown(localX, localY, clicks);
}

void WidgetManager::OnMouseUp(int px, int py, int clicks) {
  MarkInputUpdate();
  const int bit = ButtonBit(clicks);
  downButtons &= ~bit;
  // A button released that was never captured only clears its bit.
  if (capturedWidget && (capturedButtons & bit)) {
    capturedButtons &= ~bit;
    Widget* widget = capturedWidget;
    // The capture stays while another captured button is still held.
    if (!capturedButtons) capturedWidget = nullptr;
    widget->isDown = false;
    widget->MouseUpClicks(px - widget->x, py - widget->y, clicks);
  } else {
    capturedButtons &= ~bit;
  }
  // The hover is evaluated again after the release.
  MousePosition(px, py);
}

void WidgetManager::SendMouseUps(Widget* widget, int buttons) {
  static const struct {
    int bit;
    int clicks;
  } kButtons[] = {{1, 1}, {2, -1}, {4, 3}};
  for (const auto& button : kButtons) {
    if (!(buttons & button.bit)) continue;
    widget->isDown = false;
    widget->MouseUpClicks(lastMouseX - widget->x, lastMouseY - widget->y, button.clicks);
  }
}

void WidgetManager::OnMouseWheel(int steps) {
  MarkInputUpdate();
  // The focus widget takes the wheel ahead of the hovered one.
  if (focusWidget)
    focusWidget->MouseWheel(steps);
  else if (overWidget)
    overWidget->MouseWheel(steps);
}

// ---- keys and focus ----

void WidgetManager::SetKey(int key, bool down) {
  // Keys outside the table are ignored.
  if (key >= 0 && key < kKeyTableSize) keyTable[key] = down ? 1 : 0;
}

bool WidgetManager::IsKeyDown(int key) const {
  return key >= 0 && key < kKeyTableSize && keyTable[key] != 0;
}

bool WidgetManager::IsControlDown() const {
  return IsKeyDown(kLeftControlKey) || IsKeyDown(kRightControlKey);
}

void WidgetManager::OnKeyDown(int key) {
  MarkInputUpdate();
  SetKey(key, true);
  if (focusWidget) focusWidget->KeyDown(key);
}

void WidgetManager::OnKeyUp(int key) {
  MarkInputUpdate();
  SetKey(key, false);
  // Ctrl+Tab belongs to the system, not to the focus widget.
  if (key == kTabKey && IsControlDown()) return;
  if (focusWidget) focusWidget->KeyUp(key);
}

void WidgetManager::OnKeyChar(wchar_t character) {
  MarkInputUpdate();
  if (character == kTabKey && IsControlDown()) return;
  if (focusWidget) focusWidget->KeyChar(character);
}

void WidgetManager::SetFocus(Widget* widget) {
  if (widget == focusWidget) return;
  if (focusWidget) focusWidget->LostFocus();
  // A widget of another manager, or null, leaves no focus; the old widget has already had
  // LostFocus.
  if (widget && widget->manager == this) {
    focusWidget = widget;
    widget->GotFocus();
  } else {
    focusWidget = nullptr;
  }
}

void WidgetManager::ReleaseCapture() {
  Widget* widget = capturedWidget;
  capturedWidget = nullptr;
  // The capture is cleared before the mouse-ups, so their handlers see no captured widget.
  SendMouseUps(widget, capturedButtons);
  capturedButtons = 0;
}

void WidgetManager::DropFocus() {
  Widget* widget = focusWidget;
  focusWidget = nullptr;
  widget->LostFocus();
}

void WidgetManager::ForgetWidget(Widget* widget) {
  // Each reference to the widget is cleared, hover first, then capture, then focus.
  if (widget == overWidget) LeaveWidget(widget);
  if (widget == capturedWidget) ReleaseCapture();
  if (widget == focusWidget) DropFocus();
  if (widget == baseModalWidget) baseModalWidget = nullptr;
  if (widget == pointerLayer) pointerLayer = nullptr;
}

// ---- modal layers ----

void WidgetManager::SetBaseModal(Widget* widget, const FlagsMod& belowFlagsMod) {
  baseModalWidget = widget;
  belowModalFlagsMod = belowFlagsMod;
  // Only a change that removes mouse or focus acts on the widgets below the modal one, those met
  // before it in the depth-first walk.
  if (belowFlagsMod.removeFlags & WIDGETFLAGS_ALLOW_MOUSE) {
    if (overWidget && IsBelow(overWidget, widget)) LeaveWidget(overWidget);
    if (capturedWidget && IsBelow(capturedWidget, widget)) ReleaseCapture();
  }
  if ((belowFlagsMod.removeFlags & WIDGETFLAGS_ALLOW_FOCUS) && focusWidget &&
      IsBelow(focusWidget, widget))
    DropFocus();
}

void WidgetManager::AddBaseModal(Widget* widget, const FlagsMod& belowFlagsMod) {
  // The layer records the base modal, focus and flag change it replaces.
  modalLayers.push_back({widget, baseModalWidget, focusWidget, belowModalFlagsMod});
  SetBaseModal(widget, belowFlagsMod);
}

void WidgetManager::RemoveBaseModal(Widget* widget) {
  // Only the top layer can be removed; any other widget is ignored.
  if (modalLayers.empty() || modalLayers.back().modalWidget != widget) return;
  // Layers whose widget was lost on the way (no previous base modal) go with it.
  while (!modalLayers.empty()) {
    const ModalLayer layer = modalLayers.back();
    SetBaseModal(layer.previousBaseModal, layer.previousFlagsMod);
    // The earlier focus returns only when nothing holds the focus now.
    if (!focusWidget) {
      focusWidget = layer.previousFocus;
      if (focusWidget) focusWidget->GotFocus();
    }
    modalLayers.pop_back();
    // A layer whose previous base modal is null (forgotten, or there was none) does not stop the
    // loop, so the layer beneath it is popped too.
    if (layer.previousBaseModal) break;
  }
}

// ---- dialogs ----

void WidgetManager::OpenDialog(int number, Dialog* dialog) {
  RemoveDialog(number, true, true);
  // Example: a manager 820 wide and 610 high places the dialog 410 wide at x 205, y 122.
  if (dialog->width == 0) {
    const int dialogWidth = width / 2;
    const int dialogHeight = dialog->GetPreferredHeight(dialogWidth);
    dialog->Resize((width - dialogWidth) / 2, height / 5, dialogWidth, dialogHeight);
  }
  dialogs[number] = dialog;
  dialogList.push_back(dialog);
  AddWidget(dialog);
  if (dialog->IsModal()) AddBaseModal(dialog, defaultModalFlagsMod);
}

Dialog* WidgetManager::FindDialog(int number) {
  auto it = dialogs.find(number);
  return it == dialogs.end() ? nullptr : it->second;
}

bool WidgetManager::RemoveDialog(int number, bool removeWidget, bool deleteLater) {
  auto it = dialogs.find(number);
  if (it == dialogs.end()) return false;
  Dialog* dialog = it->second;
  // A result of -1 becomes 0 when the dialog goes.
  if (dialog->result == -1) dialog->result = 0;
  dialogList.remove(dialog);
  dialogs.erase(it);
  // A dialog to be deleted is always detached from the tree first.
  if (removeWidget || deleteLater) RemoveWidget(dialog);
  if (dialog->IsModal()) RemoveBaseModal(dialog);
  // The application deletes the dialog later; without an application it is only detached.
  if (deleteLater && application) application->SafeDeleteWidget(dialog);
  return true;
}

bool WidgetManager::CloseDialog(int number) { return RemoveDialog(number, true, true); }

bool WidgetManager::CloseDialogWidget(Dialog* dialog) {
  // Found by the dialog's own id, which must match the number it was opened under.
  return RemoveDialog(dialog->id, true, true);
}

int WidgetManager::GetDialogCount() { return int(dialogs.size()); }

}  // namespace Voro
