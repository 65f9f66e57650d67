// The explorable scene (level type 1): zones to hover and click, items lying about to pick
// up, an item in hand to use on a zone, the inventory panel that slides away when the
// mouse leaves it, the hint button with its flying pointers, the task list, the casual
// sparkles and the tutorial of the first walk scene.
#pragma once

#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/hints/HintController.h"
#include "game/scene/hints/HintRecharge.h"
#include "game/scene/hints/LevelPassItem.h"
#include "game/scene/parts/CrabWalkers.h"
#include "game/scene/parts/HelpLines.h"
#include "game/scene/parts/InventoryPanel.h"
#include "game/scene/parts/LevelSounds.h"
#include "game/shell/GameGlobals.h"

#include <memory>
#include <set>
#include <string>

namespace Voro {
class ButtonWidget;
}
class MP_Emitter;
class UserProfile;

class CWalkBoard : public CBaseBoard {
 public:
  static constexpr int kHintButtonId = 1;
  static constexpr int kTaskListButtonId = 2;

  explicit CWalkBoard(const std::string& levelPath);
  ~CWalkBoard() override;

  // --- Widget -------------------------------------------------------------------------------
  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override { MouseMove(x, y); }
  void MouseDown(int x, int y, int clicks) override;

  // --- Board ---------------------------------------------------------------------------------
  void DrawItemInHand(Voro::Graphics* g) override;
  void DrawHintParticles(Voro::Graphics* g) override;
  const std::string& GetItemInHandName() override { return itemInHand; }
  const std::string& GetHoveredItemName() override { return hoveredItem; }
  CDrawableObject* GetHoveredObject() override;
  void SelectItemInHand(const std::string& item) override;
  void OnInventoryItemRemoved(const std::string& item) override;
  void ReleaseItemInHand(bool flyBack) override;
  void SetItemInHand(const std::string& item) override;
  void AddOnGroundItem(const LevelObjectRef& item) override;
  int GetBoardType() override { return 1; }
  int FlyingItemCount() override;
  void ShowEndDemoText() override;
  void UpdateTaskList() override;
  // Left alone, with no hint flying, no tutorial, the hand's icon, the panel and the
  // inventory's highlights settled and the hint's face at rest (charged, or recharging
  // within one wedge frame), the screen stays right.
  bool IsStill() override;
  // A hover, an inventory label, the item in hand, the task list or the panel under the
  // pointer.
  bool FollowsPointer() override;
  // A transfer: the switch, and the hint recharge carried on to the next scene.
  virtual void GoToLevelSavingHintTime(const std::string& path);

  // --- Buttons -------------------------------------------------------------------------------
  void ButtonPress(int id) override { CBaseBoard::ButtonPress(id); }
  void ButtonDepress(int id) override;
  void ButtonMouseMove(int id, int x, int y) override;

  // --- Walking -------------------------------------------------------------------------------
  // The held item flies back to its slot and the hand empties; nothing without an icon.
  void ReturnItemInHand();
  void ClickZone();
  void OpenTaskList();
  void CloseTaskList();

  // --- Hints ---------------------------------------------------------------------------------
  void RequestHint();
  void UpdateHintFlight(int which);
  void ShowNextCasualHelper();

 protected:
  // --- Panel geometry (screen pixels, with the panel's slide) ----------------------------------
  bool IsOverToolbarLock();
  bool IsInPanelBand();
  bool IsOverPanel();
  // The mouse or the toolbar's lock keeps the panel up.
  bool IsPanelHeld();
  bool IsPanelAtRest();
  bool AreInventoryHighlightsAtRest();
  std::string GetInventoryItemAt();
  CTransfertZone* PickHoveredZone();

  // --- Steps of construction, the update and the draw --------------------------------------------
  void ReadLevelXml();
  void ReadOnGroundItems(const std::string& path);
  void RestoreOnGroundItems();
  void RestoreOpenedObjects();
  void RecordOpenedObjects();
  void UpdateZoneHover();
  void UpdateHandCursor();
  void UpdateItemInHandIcon();
  void UpdateTutorial();
  void UpdateHoverTimer();
  void UpdateInventoryHighlights();
  void UpdatePanelSlide();
  void ShowPendingSummary();
  void UpdateCasualSparkles();
  void UpdateIdleClickHelp();
  void DrawTutorial(Voro::Graphics* g);

  // --- Clicks ---------------------------------------------------------------------------------------
  // Steps 5 to 7: a click beside an open close-up; true when it ends the click.
  bool ClickBesideCloseUps(int x, int y);
  // Takes the hovered item in hand when the player holds it complete.
  void TakeHoveredItem();
  void PickUpOnGroundItem(CDrawableObject* object);
  void ClickNothing();
  // After a zone accepting no item was clicked: the hand empties, a transfer or a close-up.
  void FollowZone(CTransfertZone* zone);
  bool IsOnGroundItem(CDrawableObject* object) const;
  bool BlocksInput();

  // --- Hints ---------------------------------------------------------------------------------------
  void CloseCloseUpForHint(HintController* controller);
  HintController* Controller(int which) { return which == 1 ? firstHint.get() : secondHint.get(); }
  void EndHintFlight(int which);
  void AimAtItemSlot(HintController* controller);
  void ArriveAtWaypoint(int which, HintController* controller);
  void PlaceDrawnPosition(int which, HintController* controller);
  void DrawTrail(MP_Emitter* emitter, HintController* controller);
  bool IsUseHint(HintController* controller);
  // No pointer flies, no trail is left and the button is charged.
  bool AreHintsAtRest();

  // Read first, right after the level's music: its ambient loops start.
  LevelSounds sounds{levelPath};
  HelpLines help;
  CrabWalkers crabs;
  UserProfile* profile = nullptr;
  std::unique_ptr<CDrawableObject> panelBackground;
  std::set<std::string> onGroundItems;
  // The pointers' trails (HintNames::PointerTrailEmitter); null when the pool has none.
  MP_Emitter* helpEmitters[2] = {nullptr, nullptr};
  std::string hoveredItem;
  std::string itemInHand;
  Voro::VoroImage* icon = nullptr;
  int iconX = 0;
  int iconY = 0;
  float iconAlpha = 0;
  std::unique_ptr<Voro::ButtonWidget> hintButton;
  std::unique_ptr<Voro::ButtonWidget> taskListButton;
  // Carried over from the scene before through the profile.
  HintRecharge hintRecharge;
  std::unique_ptr<HintController> firstHint;
  std::unique_ptr<HintController> secondHint;
  std::unique_ptr<LevelPassItem> levelPassItem;
  float hoverTimer = 0;
  float panelOffset = PanelSlideDistance;
  float panelIdleTime = 0;
  bool panelRising = false;
  Voro::VoroImage* helmetImage = nullptr;
  float sparkleTimer = 0;
  bool casual = false;
  int sparkleIndex = 0;
  bool tutorialShowing = false;
  float tutorialAlpha = 0;
  float tutorialTime = 0;
  Voro::VoroImage* tutorialImage = nullptr;
  bool endDemoTextShown = false;
  // Last, so that flights still under way land while the rest of the board is whole.
  InventoryPanel inventory{*this};
};
