// The chest close-up (dialog 7): the first episode's chest with a lock of three symbol
// wheels on its lid. Each wheel turns through four symbols; with the right three the lock
// opens, the lid can be lifted and what lies inside taken. It shares the close-up's frame,
// buttons, transitions, objects, zones and items lying there, but has no digging, no
// wandering objects and no chips. The wheels' symbols and the skip wait live in the
// player's flags.
#pragma once

#include "game/closeups/CCloseUpDialog.h"

class CChestMinigame : public CCloseUpDialog, public ChestOnScreen {
 public:
  static constexpr int kWheelCount = 3;

  explicit CChestMinigame(const std::string& levelPath);
  // Stores the wheels' symbols and, while the lock waits to be solved, the skip wait.
  ~CChestMinigame() override;

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void MouseMove(int px, int py) override;
  void MouseDrag(int px, int py) override { MouseMove(px, py); }
  void MouseDown(int px, int py, int clicks) override;
  void ButtonDepress(int buttonId) override;

  // --- What the profile and the boards ask of an open chest -------------------------------
  std::string GetLevelPath() override { return levelPath; }
  // Also takes the name out of the items lying here.
  void HideLevelObject(const DisabledObject& object, bool fade, float delay) override;
  using CCloseUpDialog::FindObjects;
  void FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) override;
  void DisableZone(const LevelObjectRef& zone) override;
  bool IsTransitionDone() override { return CCloseUpDialog::IsTransitionDone(); }
  void ShowNextCasualHelper() override { CCloseUpDialog::ShowNextCasualHelper(); }
  // Starts closing unless it is closing already; there is no delayed close.
  void Close() override;
  void Close(float) override { Close(); }

  // --- Picking ------------------------------------------------------------------------------
  // As the close-up's, but nothing under the skip button while it waits.
  CDrawableObject* PickObject(int px, int py);
  // The first zone under the mouse, none while input waits: no corner or item is left out.
  CTransfertZone* PickZone();

  // --- The lock -----------------------------------------------------------------------------
  // Turns the wheel under the point (dialog coordinates) to its next symbol; false when
  // no wheel turned.
  bool ClickSign(int px, int py);
  // Opened once every wheel shows its part of the solution; the first time the chest's
  // zone in the camp scene goes.
  void CheckLockSolved();
  // What opening the lock changes: the wheels show the solution, the lid comes loose, and
  // the story, the tasks and the hints move on.
  void OpenLock();

  bool opened = false;
  bool lockEnabled = false;
  CDrawableObject* wheels[kWheelCount] = {};  // not owned; null when absent

 protected:
  void RenderSnapshot() override;
  void Repick() override;

 private:
  void ReadChestLevelXml();
  void ApplyChestSavedState();
  void SetUpWheels();
  void ReadLockState();
  void HideCodeUnlessNeeded();
  bool IsWheel(CDrawableObject* object) const;
  void PickAt(int px, int py);
  void UpdateHoverCursor();
  // The lid answers a click; true when the click ends there.
  bool ClickLid(CDrawableObject* object);
  void LiftLid();
};
