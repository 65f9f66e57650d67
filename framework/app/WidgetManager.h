// The root of the widget tree and the dispatcher of all input: hover, mouse capture (held
// buttons stay with the widget they went down on), keyboard focus, the key table, a stack
// of modal layers that restrict the widgets beneath a modal widget, the dialogs kept by
// number, and the screen draw with the overlays widgets queue.
//
// Key events go only to the focus widget; wheel events to the focus widget, else to the
// hovered one; a press goes to the topmost widget under the mouse that takes the mouse,
// which keeps it until all the buttons pressed on it are released.
#pragma once

#include "framework/app/Widget.h"

#include <list>
#include <map>
#include <vector>

namespace Voro {

class Dialog;
class VoroAppBase;

// One entry per modal widget, with what it replaced.
struct ModalLayer {
  Widget* modalWidget = nullptr;
  Widget* previousBaseModal = nullptr;
  Widget* previousFocus = nullptr;
  FlagsMod previousFlagsMod;
};

struct DeferredOverlay {
  Widget* widget = nullptr;  // cleared once drawn
  int priority = 0;
};

class WidgetManager : public WidgetContainer {
 public:
  // The engine's number for the Tab key, which moves the focus between widgets.
  static constexpr int kTabKey = 23;

  static constexpr int kNoOverlay = 2147483647;
  static constexpr int kDefaultFlags = 61;  // everything but mark dirty
  static constexpr int kKeyTableSize = 255;

  explicit WidgetManager(VoroAppBase* app);
  // Children are not deleted: the caches they hold entries of are purged before the
  // manager goes at exit.
  ~WidgetManager() override;

  void ForgetWidget(Widget* widget) override;
  void SetFocus(Widget* widget) override;

  // The manager's size is the destination grown by its offset on both sides.
  void SetMouseRects(const Rect& destination, const Rect& source);
  // One update walk (the manager's Update and UpdateF, named apart from the containers'
  // own steps, which the manager never runs on itself); answers the manager's own dirty
  // flag.
  bool UpdateFrame();
  bool UpdateFrameF(float steps);
  // Draws the dirty top-level widgets but the pointer layer, then the overlays; true when a
  // widget was drawn.
  bool DrawScreen(Graphics* g);
  // The pointer layer and its overlays, over the frame once it is on the screen.
  void DrawPointerLayer(Graphics* g);
  // The widget changed and nothing beneath it did: over a kept screen the pointer layer alone
  // is drawn again; any other widget, or a screen drawn anew, has its area drawn again.
  void MarkChangedAlone(Widget* widget);
  // A visible top-level widget is dirty: the next DrawScreen draws something.
  bool NeedsDrawing() const;

  void OnMouseMove(int x, int y);
  void OnMouseDown(int x, int y, int clicks);
  void OnMouseUp(int x, int y, int clicks);
  void OnMouseDrag(int x, int y);
  void OnMouseWheel(int steps);
  void OnKeyDown(int key);
  void OnKeyUp(int key);
  void OnKeyChar(wchar_t character);
  // The hover update.
  void MousePosition(int x, int y);
  // Re-evaluates the hover at the last position.
  void RehupMouse();
  // The widget that takes the mouse there; null when none or when it is disabled.
  Widget* GetWidgetAt(int x, int y, int* localX, int* localY);
  bool IsLeftButtonDown() const;
  // Input reached the manager since the update before the one under way.
  bool HadInputSincePreviousUpdate() const { return lastInputUpdate + 1 >= updateCount; }
  // The same, a move of the mouse with no button held left out.
  bool HadInputBesidesMovesSincePreviousUpdate() const {
    return lastPressUpdate + 1 >= updateCount;
  }
  void EnterWidget(Widget* widget);
  void LeaveWidget(Widget* widget);
  // One mouse-up per button bit (1 left, 2 right, 4 middle), in that order.
  void SendMouseUps(Widget* widget, int buttons);

  void AddBaseModal(Widget* widget, const FlagsMod& belowFlagsMod);
  void RemoveBaseModal(Widget* widget);
  void SetBaseModal(Widget* widget, const FlagsMod& belowFlagsMod);

  // Closes a dialog open under the number first; a dialog of width 0 is placed centred.
  void OpenDialog(int number, Dialog* dialog);
  Dialog* FindDialog(int number);
  bool RemoveDialog(int number, bool removeWidget, bool deleteLater);
  bool CloseDialog(int number);
  bool CloseDialogWidget(Dialog* dialog);
  int GetDialogCount();

  void DeferOverlay(Widget* widget, int overlayPriority);
  // Draws the waiting overlays whose priority is below the limit, lowest first.
  void FlushDeferredOverlays(int limit);

  // The flags the walks start from.
  ModalFlags WalkFlags() const;

  Graphics* currentGraphics = nullptr;
  VoroAppBase* application = nullptr;
  Widget* popupWidget = nullptr;  // removed when a button goes down outside it
  std::vector<DeferredOverlay> deferredOverlays;
  int lowestOverlayPriority = kNoOverlay;
  Widget* focusWidget = nullptr;
  Widget* capturedWidget = nullptr;
  Widget* overWidget = nullptr;
  Widget* baseModalWidget = nullptr;
  FlagsMod belowModalFlagsMod;
  FlagsMod defaultModalFlagsMod{0, WIDGETFLAGS_ALLOW_MOUSE | WIDGETFLAGS_ALLOW_FOCUS};
  std::list<ModalLayer> modalLayers;  // last = top
  Rect destRect;
  Rect srcRect;
  bool mouseSeen = false;
  int lastMouseX = 0;
  int lastMouseY = 0;
  int capturedButtons = 0;  // 1 left, 2 right, 4 middle
  int downButtons = 0;
  int lastInputUpdate = 0;
  int lastPressUpdate = 0;  // of input other than a move with no button held
  // A top-level widget drawn over each presented frame, not into the screen (the cursor):
  // a frame where it alone changed draws nothing beneath it.
  Widget* pointerLayer = nullptr;
  // Frames are drawn into a screen kept from one frame to the next, not cleared.
  bool screenKept = false;
  // Every visible widget is drawn in a frame that draws any.
  bool drawsWholeScreen = false;
  unsigned char keyTable[kKeyTableSize] = {};
  int lastDownButton = 0;  // 1 left, -1 right, 2 middle
  int defaultFlags = kDefaultFlags;
  std::map<int, Dialog*> dialogs;
  std::list<Dialog*> dialogList;  // in opening order

 private:
  void MarkInputUpdate();
  void DrawTopLevel(Widget* widget, ModalFlags* flags, Graphics* g);
  void SetKey(int key, bool down);
  bool IsKeyDown(int key) const;
  bool IsControlDown() const;
  // The captured widget is released: it gets one mouse-up per captured button.
  void ReleaseCapture();
  // The focus widget loses the focus.
  void DropFocus();
};

}  // namespace Voro
