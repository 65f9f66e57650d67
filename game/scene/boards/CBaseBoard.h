// The board on screen: the base of every scene, menu and puzzle, the widget that shows one
// level behind all dialogs. It holds what every board is: the scene's objects, zones and
// one-shot effects, the menu button, the level-switch and camera state, the input block,
// hovering, the dialog shades and the wrong-click penalty; it offers the services by which
// derived boards, close-ups, profiles and the story change the scene on screen. What only
// some boards have (the inventory panel, the help line and task list, the level sounds,
// the crab walkers) are parts those boards own and add here; the base runs their steps.
#pragma once

#include "framework/app/Listeners.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/SceneContent.h"
#include "game/scene/parts/BoardPart.h"
#include "game/shell/ShellBoard.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Voro {
class Dialog;
class Graphics;
class VoroImage;
class WidgetManager;
}  // namespace Voro
class CMyButton;
class CTransfertZone;
class MeshAnimation;
class MP_Emitter;
class XmlNode;

class CBaseBoard : public ShellBoard, public Voro::ButtonListener {
 public:
  static constexpr int kMenuButtonId = 0;

  explicit CBaseBoard(const std::string& levelPath);
  ~CBaseBoard() override;
  CBaseBoard(const CBaseBoard&) = delete;
  CBaseBoard& operator=(const CBaseBoard&) = delete;

  // --- Widget -------------------------------------------------------------------------------
  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void Update() override;
  // Every particle the board and what it holds draw, in the scene and in the overlay, goes
  // to the frame's graphics: the derived boards draw some before the base's steps run.
  void DrawAll(Voro::ModalFlags* flags, Voro::Graphics* g) override;
  void DrawOverlayPriority(Voro::Graphics* g, int priority) override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override;
  // Presses reach derived boards through MouseDown; the button forms do nothing here.
  void MouseDownButton(int, int, int, int) override {}
  void MouseUpButton(int, int, int, int) override {}

  // --- What derived boards may override ---------------------------------------------------
  virtual void DrawZoneOverlays(Voro::Graphics* g);
  // Called before each layer of the scene is drawn, of those at which the scene or
  // AddOwnLayers says something draws.
  virtual void DrawLayer(Voro::Graphics* g, int layer) {}
  // Adds the layers at which DrawLayer draws.
  virtual void AddOwnLayers(std::vector<int>& layers) const {}
  virtual void DrawDialogShade(Voro::Graphics* g);
  virtual void DrawItemInHand(Voro::Graphics* g) {}
  virtual void DrawHintParticles(Voro::Graphics* g) {}
  virtual const std::string& GetItemInHandName();
  virtual const std::string& GetHoveredItemName();
  virtual void DrawSearchHintParticles(Voro::Graphics* g) {}
  // Drawing after an object that asked for it (its board draw hook).
  virtual void DrawObjectExtra(Voro::Graphics* g, CDrawableObject* object) {}
  // An openable object opened or closed.
  virtual void OnObjectOpened(const std::string& name) {}
  virtual void OnObjectClosed(const std::string& name) {}
  virtual void GoToNextLevel();
  // Runs just before a switch loads its target.
  virtual void BeforeLevelSwitch() {}
  virtual CDrawableObject* GetHoveredObject() { return hoveredObject; }
  virtual void SelectItemInHand(const std::string& item) {}
  virtual void OnObjectFound(CDrawableObject* object) {}
  void OnInventoryItemRemoved(const std::string& item) override {}
  virtual void ReleaseItemInHand(bool flyBack) {}
  virtual void SetItemInHand(const std::string& item) {}
  // Asks for a switch to that level, after the delay in seconds when it is above 0. The
  // first request wins; an empty path is refused.
  virtual void GoToLevel(const std::string& path, float delay);
  void AddOnGroundItem(const LevelObjectRef& item) override {}
  virtual int FlyingItemCount() { return 0; }
  // Sends the picture from the point (screen pixels) into the inventory panel after the
  // delay in seconds; hideObject and pickUp say what happens to the item when it lands.
  virtual void FlyImageToInventory(Voro::VoroImage* image, float fromX, float fromY, float delay,
                                   bool hideObject, bool pickUp);
  virtual void ShowEndDemoText() {}
  // Task announcements by the task quill, on boards with a task list.
  virtual void UpdateTaskList();
  bool IsCursorShown() override { return true; }
  // Whether the screen the board drew last is still right: then its update asks for no
  // redraw. Boards redraw on every update unless they know better.
  virtual bool IsStill() { return false; }
  // The update and the board's own widgets'; a hover picked in it is drawn in its frame,
  // as the cursor it sets is.
  void UpdateAll(Voro::ModalFlags* flags) override;

  // --- HUD buttons ----------------------------------------------------------------------------
  void ButtonPress(int id) override;
  void ButtonDepress(int id) override;
  void ButtonMouseEnter(int id) override;
  void ButtonMouseLeave(int id) override;

  // --- Scene services -----------------------------------------------------------------------------
  // The first scene object of that name in the board's order, null when none.
  CDrawableObject* FindObject(const std::string& name) override;
  void FindObjectsByName(std::vector<ProfileSceneObject*>& objects,
                         const std::string& name) override;
  virtual void FindObjectsByName(std::vector<CDrawableObject*>& objects, const std::string& name);
  std::vector<CDrawableObject*> FindObjectsByName(const std::string& name);
  // Each object once for every entry of the list that names it.
  std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names);
  CTransfertZone* FindZone(const std::string& name);
  // The topmost object whose hit test takes the point: later in the list wins within a
  // layer, a higher layer always wins, layer -255 never does.
  CDrawableObject* ObjectAt(int x, int y, bool ignoreSuppressed);
  // The same by the frame rectangle, among visible, clickable objects.
  CDrawableObject* ObjectAtRect(int x, int y);
  // The board owns the object from then on.
  void AddObject(CDrawableObject* object);
  // Deletes the object when it is one of the board's, and forgets every reference to it.
  void DeleteObject(CDrawableObject* object);
  // The first object of that name shows; playOnce makes its animation run once and hide
  // it at the end, opaque gives it full alpha.
  virtual void ShowObject(const std::string& name, bool playOnce, bool opaque);
  void ShowObjects(const std::string& name, bool playOnce, bool opaque, float delay);
  // Every object of that name fades out (fade) or hides after the delay.
  virtual void HideObjects(const std::string& name, bool fade, float delay);
  // The object shows and plays its animation once, then hides; input over the board waits.
  void PlayObjectOnce(const std::string& name, bool framesLooped);
  void MoveObjectIfLevel(const std::string& level, const std::string& name, float x, float y,
                         bool smooth, float speed, float delay) override;
  void AddObjectIfLevel(const AddedObject& object, bool fade, float value) override;
  void HideObjectsIfLevel(const DisabledObject& object, bool fade, float delay) override;
  void EnableZoneIfLevel(const LevelObjectRef& zone, float delay) override;
  void DisableZoneIfLevel(const LevelObjectRef& zone) override;
  // The active player's saved changes to this level; derived boards call them after their
  // objects and zones are loaded, in the order they need.
  void RestoreMovedObjects();
  void RestoreDisabledZones();
  void RestoreEnabledZones();
  void RestoreAddedObjects();
  void RestoreDisabledObjects();
  // False when the file cannot be read.
  bool LoadSceneObjects(const std::string& backgroundPath);
  // The scene objects named by the level file's `background`.
  void LoadBackground();
  // The same, and `nextLevel` from its `next_level`: all that most puzzle boards read.
  void ReadBackgroundAndNextLevel();
  void LoadZones(const std::string& zonesPath);
  std::string GetLevelPath() override { return levelPath; }
  void BlockInput(float seconds) { inputBlockTimer = seconds; }
  bool IsInputBlocked() const { return inputBlockTimer > 0; }
  // A one-shot effect of the named emitter at the point; null (and nothing kept) for a name
  // the pool does not have.
  MP_Emitter* SpawnParticles(float x, float y, const std::string& emitterName, bool drawnByOwner);
  void SetParticlesDrawnByOwner(MP_Emitter* emitter, bool drawnByOwner);

  // --- Switch and camera -------------------------------------------------------------------------
  void FinishLevelSwitch();
  // The camera follows that mesh animation once.
  virtual void StartCameraAnimation(const std::string& path);
  bool IsSwitching() const { return !switchTarget.empty(); }
  // A switch under way or one waiting for its delay.
  bool IsSwitchPending() const { return IsSwitching() || !deferredLevel.empty(); }
  // Nothing the base or a part draws changes by itself: no fade, switch, shade, effect,
  // camera move or penalty is under way, every part, scene object and zone rests.
  bool IsSceneAtRest();

  // A switch under way goes to that level instead, when it can be opened; the level to
  // resume stays the one asked for.
  void RedirectSwitch(const std::string& path);

  // --- Wrong clicks ---------------------------------------------------------------------------------
  // A board records a wrong click here; three within a second start the penalty.
  void RecordWrongClick() { wrongClickTimers.push_back(0); }
  void WrongClickPenalty();
  bool IsPenaltyRunning() const { return penaltyRunning; }

  // --- The parts only some boards have ---------------------------------------------------------
  // The part of that kind the board added; null on boards without one.
  template <class Part>
  Part* FindPart() const {
    for (BoardPart* part : parts)
      if (auto* found = dynamic_cast<Part*>(part)) return found;
    return nullptr;
  }
  // What the story, the close-ups and the dialogs ask of them; nothing on a board without
  // the part. The inventory panel (see InventoryPanel.h):
  void FlyToInventory(CDrawableObject* object, float delay, bool hideObject, bool pickUp);
  void FinishInventoryFly(const std::string& name);
  void FlyObjectImage(CDrawableObject* object, float toX, float toY, float duration,
                      float fromX = -1, float fromY = -1);
  void DrawInventoryFlyItems(Voro::Graphics* g);
  void DrawFlyingImages(Voro::Graphics* g);
  // The help line and the task list (see HelpLines.h):
  void ShowHelpLine(const std::wstring& text, float delay);
  void ShowHelpLineById(int textId, float delay);
  void ShowWrongItemLine();
  void DrawHelpLine(Voro::Graphics* g);
  void DrawTaskList(Voro::Graphics* g);
  bool IsTaskListOpen() const;
  // Opened, the task list closes the close-up on screen, and the menu button and the HUD
  // buttons given take no mouse until it is closed again.
  void SetTaskListOpen(bool open, Voro::Widget* hintButton, Voro::Widget* taskListButton);
  // The level sounds (see LevelSounds.h):
  void PlaySoundDelayed(const std::string& path, float delay);
  void StartLoopSound(const std::string& path, float delay);
  void StopLevelSound(const std::string& path);
  void StopLevelSounds(const std::vector<std::string>& keep) override;

  // --- Dialogs -----------------------------------------------------------------------------------
  // The help dialog of that text (after the delay when above 0).
  virtual Voro::Dialog* ShowHelpDialog(int textId, float delay, float dx, float dy, bool big);
  // The dialogs a board opens, centred on their frame images. A dialog whose maker the game
  // has not registered opens as a placeholder of the frame's size, closed by a click.
  void ShowFoundItemDialog(const std::string& itemName, int textId, bool flyToInventory);
  Voro::Dialog* OpenIncreaseDialog(const std::string& levelPath, bool flag);
  Voro::Dialog* OpenChestMinigame(const std::string& levelPath);
  Voro::Dialog* OpenCircTableMinigame(const std::string& levelPath);
  // Whether the widget manager holds dialog n.
  bool IsDialogOpen(int number);

  // A HUD button of the board with its three state images, placed at (x, y) with the
  // normal image's size.
  std::unique_ptr<CMyButton> MakeHudButton(int id, const char* normal, const char* over,
                                          const char* down, int x, int y);

  // --- Close-ups over the board ------------------------------------------------------------
  // What a close-up shows of the board above itself, in screen coordinates: hint
  // particles, dialog shade and item in hand, then by the board's kind its found-item
  // flights, or its fly-ins, flying images, hint particles and task list, then the zones'
  // highlights.
  void DrawOverCloseUp(Voro::Graphics* g);
  // A hidden-object board sends an item taken in a close-up over it to its list and counts
  // it found there; other boards do neither.
  virtual void FlyFoundItem(CDrawableObject* object, float dx, float dy) {}
  virtual void DrawFoundItemFlies(Voro::Graphics* g) {}
  virtual bool WasFoundHere(const std::string& name) { return false; }

  // Boards fill it from their level file's `next_level`.
  std::string nextLevel;
  CTransfertZone* hoveredZone = nullptr;
  bool buttonEnterSound = true;

 protected:
  // A board that shows no scene and starts nothing: only its level path. Stand-ins for a
  // board that only answer the shell are made this way.
  struct NoScene {};
  CBaseBoard(const std::string& levelPath, NoScene);

  // The board owns the part; the base runs its steps from now on.
  void AddPart(BoardPart* part) { parts.push_back(part); }
  // No input came since the previous update (a move of the pointer counts only on a board
  // that follows it), no dialog is open, no debug counters show and the scene rests: a board
  // whose own pieces rest too has its screen right already.
  bool IsLeftAlone();
  // Something hovered, or the penalty cursor playing at the pointer.
  bool IsPointerOnSomething() const;
  // Each emitter is stopped, none of its particles left (or there is none).
  static bool AreStopped(std::initializer_list<const MP_Emitter*> emitters);
  bool IsAnyCloseUpOpen();
  // The steps of the update.
  void UpdateDeferredSwitch();
  void UpdateInputBlock();
  void UpdateDialogShades();
  void UpdateWrongClicks();
  void UpdatePenaltyCursor();
  void UpdateParticleManager();
  void UpdateObjectsPlayingOnce();
  void UpdateObjects();
  void UpdateHoverRepick();
  void UpdateCamera();
  void DrawZoneParticles(Voro::Graphics* g);
  void DrawDebugCounters(Voro::Graphics* g);
  // Whether the object lights up with the hovered zone.
  bool IsMarkedByHoveredZone(CDrawableObject* object);
  void RepickHoveredObject();

  void UpdatePendingHelpDialog();
  // Each part's step of that name, in the order the parts were added.
  template <typename... Args>
  void RunParts(void (BoardPart::*step)(Args...), Args... args) {
    for (BoardPart* part : parts) (part->*step)(args...);
  }

  std::string levelPath;
  // The scene's objects and zones, and its one-shot particle effects.
  SceneContent scene{levelPath};
  std::unique_ptr<CMyButton> menuButton;
  std::vector<float> wrongClickTimers;
  bool advancedDifficulty = false;
  bool penaltyRunning = false;
  std::unique_ptr<CDrawableObject> penaltyCursor;
  std::string switchTarget;
  // The player's resume point before a switch recorded its target; a refused level puts it back.
  std::optional<std::string> resumeBeforeSwitch;
  // The last level refused to this board: asked for again, it is not tried or told again.
  std::string refusedLevel;
  CDrawableObject* hoveredObject = nullptr;
  float hoverRepickTimer = 0.5f;
  float dialogShadeAlpha = 0;
  float closeUpShadeAlpha = 0;
  std::set<CDrawableObject*> objectsPlayingOnce;
  float inputBlockTimer = 0;
  std::string deferredLevel;
  float deferredDelay = -1;
  std::unique_ptr<MeshAnimation> cameraAnimation;
  float playTime = 0;
  struct PendingHelpDialog {
    int textId = 0;
    bool big = false;
    float dx = 0;
    float dy = 0;
    float delay = 0;
  };
  std::unique_ptr<PendingHelpDialog> pendingHelpDialog;

 private:
  void ReadLevelAttributes();
  void LoadBackgroundOf(const XmlNode& level);
  void ForgetObject(CDrawableObject* object);
  void LogPlayTime();
  // Whether the shell can open the level; when it cannot, the player is told once.
  bool MayOpen(const std::string& path);
  // The requested switch: close-ups close, the fader goes to black.
  void StartSwitch(const std::string& path);

  // Owned by the derived board, in the order it added them.
  std::vector<BoardPart*> parts;
  // The layers this frame draws, kept for the next frame's.
  std::vector<int> drawnLayers;
};

// The board on screen as the scenes know it; null before the first level.
CBaseBoard* CurrentBoard();
