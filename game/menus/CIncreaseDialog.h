// The close-up dialog (dialog 2), opened over a board from a zone that leads to a level of
// type "increase_dialog". The player takes the items lying there into the inventory, digs
// away what covers them, pushes loose objects about, opens objects and uses items on the
// close-up's zones, which run the same quest logic as a board's.
#pragma once

#include "game/menus/CCloseUpDialog.h"

class CIncreaseDialog : public CCloseUpDialog {
 public:
  CIncreaseDialog(const std::string& levelPath, bool fromHiddenObjectBoard);
  // Records the objects left opened.
  ~CIncreaseDialog() override;

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void KeyDown(int key) override;
  void MouseMove(int px, int py) override;
  // Moving with a button held picks as a move does: the close-up is never dragged.
  void MouseDrag(int px, int py) override { MouseMove(px, py); }
  void MouseDown(int px, int py, int clicks) override;
  void ButtonDepress(int buttonId) override;

  // After the delay in seconds (a later call replaces it); 0 closes now, or when the
  // blocking animation ends; nothing while closing.
  void Close(float delay) override;
  // The object shows and plays its animation once; the close-up takes no input until it
  // ends, then hides it and runs a close that arrived meanwhile.
  void PlayBlockingAnimation(const std::string& name);

  CDrawableObject* blockingObject = nullptr;
  bool closeAfterBlocking = false;
  bool closeScheduled = false;
  float closeDelay = 0;

 protected:
  bool IsInputWaiting() override;

 private:
  void RunLevelSteps();
  // False when a scheduled close fired: the update ends there.
  bool UpdateScheduledClose();
  void UpdateBlockingObject();
  // What a click on an object (or on nothing) does.
  void ClickObject(CDrawableObject* object);
  void DigAway(CDrawableObject* object);
  // Pushes a loose object up to 60 pixels toward a random point of the move rectangle.
  void PushLooseObject(CDrawableObject* object);
  void TakeOnGroundItem(CDrawableObject* object);
  void OnZoneClick(CTransfertZone* zone);
  void FollowZoneTarget(CTransfertZone* zone);
  bool Wanders(CDrawableObject* object) const;
};
