// What the close-ups share: a small scene of its own (objects, zones and items lying there
// to be taken, read from a level file) shown as a dialog over the board, with its frame,
// its close and skip buttons, one-shot particle effects and a zoom in and out through a
// snapshot. The close-up keeps no state of its own: what changes is written to the active
// player's profile under the close-up's level path and replayed from there when the
// close-up is made again. The close-up dialog, the chest and the circular table derive
// from it, each directly, so that a dynamic_cast still tells them apart.
#pragma once

#include "framework/app/Dialog.h"
#include "framework/graphics/Rect.h"
#include "game/scene/hints/CPassLevelHintController.h"
#include "game/scene/objects/SceneContent.h"
#include "game/scene/objects/ZoneClickRoad.h"
#include "game/shell/DialogSnapshot.h"
#include "game/shell/ProfileViews.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CBaseBoard;
class CDrawableObject;
class CMyButton;
class CTransfertZone;
class MP_Emitter;
class UserProfile;
class XmlNode;

class CCloseUpDialog : public Voro::Dialog, public CloseUpOnScreen, public HintCloseUp {
 public:
  static constexpr int kSkipButtonId = 1;
  static constexpr int kCloseButtonId = 2;

  // A close-up whose own buttons take the low ids gives its skip and close buttons others.
  CCloseUpDialog(const std::string& levelPath, int number, bool fromHiddenObjectBoard,
                 int skipButtonId = kSkipButtonId, int closeButtonId = kCloseButtonId);
  ~CCloseUpDialog() override;

  void AddedToManager(Voro::WidgetManager* newManager) override;
  void RemovedFromManager(Voro::WidgetManager* oldManager) override;
  // Places the buttons by the frame and takes a new snapshot of the new size.
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  void ButtonMouseEnter(int buttonId) override;
  // Not closing.
  virtual bool IsActive() { return !closing; }

  // --- The close-up operations of the profile, the boards, the hints and the quest --------
  // Those given a level act only when it is this close-up's (PathsEqual).
  std::string GetLevelPath() override { return levelPath; }
  bool IsClosing() override { return closing; }
  bool IsTransitionDone() override;
  CDrawableObject* FindObject(const std::string& name);
  std::vector<CDrawableObject*> FindObjects(const std::string& name);
  void FindObjects(std::vector<ProfileSceneObject*>& found, const std::string& name) override;
  // Each object once for every entry of the list that names it.
  std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names) override;
  CTransfertZone* FindZone(const std::string& name) override;
  void ShowObject(const std::string& name, bool fade);
  void HideLevelObject(const DisabledObject& object, bool fade, float delay) override;
  void MoveLevelObject(const std::string& level, const std::string& name, float x, float y,
                       bool smooth, float speed, float delay) override;
  void EnableZone(const LevelObjectRef& zone, float delay) override;
  void DisableZone(const LevelObjectRef& zone) override;
  void AddOnGroundItem(const LevelObjectRef& item) override;
  void SetObjectAnimation(const std::string& name, const std::string& path, bool looped,
                          bool hideAtEnd);
  // No object wanders any more.
  void ClearMoveInRect() { moveRect = Voro::Rect(); }
  // The first visible item lying here plays the hint animation once.
  void ShowHint() override;
  // Where the hint pointers fly: the dialog's corner plus the first visible item's place;
  // (0, 0) when nothing lies here.
  Voro::Vector2 GetHintTargetPos() override;
  // The casual helper's sparkle on the next enabled zone (from the last listed) or item
  // lying here in turn; after the last candidate one call shows nothing and the turn
  // restarts. An item without an object takes a turn without a sparkle.
  void ShowNextCasualHelper() override;
  // A run-once effect of the named emitter at the point (dialog coordinates).
  void SpawnOneShotEmitter(float px, float py, const std::string& emitterName);

  // --- Picking -----------------------------------------------------------------------------
  // The topmost object that takes the point (dialog coordinates): later in the list wins
  // within a layer, layer -255 never; none while input waits.
  CDrawableObject* PickObject(int px, int py);
  // The first zone under the mouse; none over the close button's corner, over an item
  // lying here, or while input waits.
  CTransfertZone* PickZone();
  bool IsOnGroundItem(CDrawableObject* object);
  bool IsOverGroundObject(CDrawableObject* object);
  // Whether a visible object not fading out lies over the item; says so on the board.
  bool IsItemCovered(CDrawableObject* object);
  // The zone click road, then for a zone that takes no items the item in hand flies back
  // and the zone's target is followed.
  void OnZoneClick(CTransfertZone* zone);
  // The item no longer lies here (the profile records it hidden) and flies to the walk
  // board's inventory or to the hidden-object board's list.
  void PickUpOnGroundItem(CDrawableObject* object);

  const std::string levelPath;
  const bool fromHiddenObjectBoard;
  float transitionTime = 0;
  bool closing = false;
  DialogSnapshot snapshot;
  std::set<std::string> onGroundItems;
  std::map<std::string, std::set<std::string>> overGroundObjects;
  // The objects and zones in file order, and the one-shot effects.
  SceneContent scene{levelPath};
  CDrawableObject* hoveredObject = nullptr;
  CTransfertZone* hoveredZone = nullptr;
  Voro::VoroImage* frameImage = nullptr;  // the application's
  std::vector<LevelObjectRef> zonesToDisable;
  // Where objects named "_move" wander; empty: nowhere.
  Voro::Rect moveRect;
  float repickTime = 0;
  bool chipsMode = false;
  std::unique_ptr<CMyButton> skipButton;
  float skipTime;
  std::unique_ptr<CMyButton> closeButton;
  int casualTargetIndex = 0;

 protected:
  // --- Making --------------------------------------------------------------------------------
  // The level file's keys in their order: background, on_ground_items, over_ground_items,
  // transfert_zones, zones_to_disable, objects_to_disable, move_in_rect.
  void ReadLevelXml();
  // Every "Object" element of the file becomes a scene object, updated once (when asked,
  // only the particle emitters are).
  void LoadObjects(const std::string& path, bool updateOnlyEmitters = false);
  void LoadOnGroundItems(const std::string& path);
  void LoadZones(const std::string& path);
  // The active player's changes to this level, list by list.
  void ApplySavedState();
  // Of those changes, the zones, the hidden objects and the items lying here.
  void ApplySavedZonesObjectsAndItems(UserProfile* player);
  void LoadFrame();
  // The object zones get their objects, and every zone its highlight and marked objects,
  // from this scene: close-up zones have no board to look them up on.
  void BindZones();

  // --- Opening and closing -----------------------------------------------------------------
  void TakeSnapshot();
  // The scene, the effects, the frame and the buttons as open, into the snapshot.
  virtual void RenderSnapshot();
  // The snapshot zoomed and faded at the transition's point, then the board's overlays.
  void DrawTransition(Voro::Graphics* g);
  // The snapshot zoomed and faded alone.
  void DrawSnapshotTransition(Voro::Graphics* g);
  bool InTransition() const;
  // One step of the opening or closing; a finished closing hands the dialog back to the
  // widget manager and the focus to the board.
  void StepTransition();

  // --- Per update ----------------------------------------------------------------------------
  void UpdateSkipWait();
  // The hand over what can be taken, pushed or opened; the hovered zone's cursor.
  void UpdateHoverCursor();
  void UpdateZones();
  void UpdateObjects();
  void UpdateRepick();
  // The object and zone under the mouse again; each kind of close-up picks its own way.
  virtual void Repick();
  // Whether the board's input is blocked, a blocking animation plays or the options are open.
  virtual bool IsInputWaiting();

  // --- Drawing -------------------------------------------------------------------------------
  void DrawScene(Voro::Graphics* g);
  void DrawSkipBack(Voro::Graphics* g);
  void DrawZoneOutlines(Voro::Graphics* g);
  // The wait bar and the caption of the skip button.
  void DrawSkipOverlay(Voro::Graphics* g);
  // The board's items in hand and in flight, task list and particles above the close-up.
  void DrawBoardOverlays(Voro::Graphics* g);

  // The profile's records of the objects left opened; the destructor of a close-up that
  // keeps them calls it.
  void RecordOpenedObjects();
  static CBaseBoard* Board();

  // How this close-up's zone click road differs from the others'.
  ZoneClickPolicy zoneClick = kCloseUpZoneClick;

 private:
  void LoadOverGroundItems(const std::string& path);
  void ReadZonesToDisable(XmlNode* root);
  void HideObjectsToDisable(const std::string& names);
  // An item the player took here in an earlier opening stays hidden in the profile; it
  // must not count as lying here again.
  bool WasTakenBefore(const std::string& item);
  CDrawableObject* FirstVisibleItem();
  std::unique_ptr<CMyButton> MakeButton(int buttonId, const std::string& image, bool withDisabled);

  // A close-up never opens another close-up.
  void FollowZoneTarget(CTransfertZone* zone);
};
