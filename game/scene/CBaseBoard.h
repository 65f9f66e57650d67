// The board on screen: the base of every scene, menu and puzzle, the widget that shows one
// level behind all dialogs. It owns the scene objects and zones, the HUD buttons, the
// level-switch and camera state, the wrong-click penalty and one-shot particle effects, and
// offers the services by which derived boards, close-ups, profiles and the quest logic
// change the scene on screen.
#pragma once

#include "framework/app/Listeners.h"
#include "game/scene/CDrawableObject.h"
#include "game/scene/InventoryFlyItem.h"
#include "game/scene/SceneContent.h"
#include "game/shell/ShellBoard.h"

#include <memory>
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
struct LevelPassItem;
class CTransfertZone;
class LevelSound;
class MeshAnimation;
class MP_Emitter;
class XmlNode;

class CBaseBoard : public ShellBoard, public Voro::ButtonListener {
 public:
  // Ids of the HUD buttons.
  static constexpr int kMenuButtonId = 0;
  static constexpr int kRightButtonId = 100;
  static constexpr int kLeftButtonId = 101;

  explicit CBaseBoard(const std::string& levelPath);
  ~CBaseBoard() override;
  CBaseBoard(const CBaseBoard&) = delete;
  CBaseBoard& operator=(const CBaseBoard&) = delete;

  // --- Widget -------------------------------------------------------------------------------
  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override;
  // Presses reach derived boards through MouseDown; the button forms do nothing here.
  void MouseDownButton(int, int, int, int) override {}
  void MouseUpButton(int, int, int, int) override {}

  // --- What derived boards may override ---------------------------------------------------
  virtual void DrawZoneOverlays(Voro::Graphics* g);
  // Called before each layer of the scene is drawn.
  virtual void DrawLayer(Voro::Graphics* g, int layer) {}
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
  // Task announcements by the task quill, for boards that announce tasks.
  virtual void UpdateTaskList();
  bool IsCursorShown() override { return true; }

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
  void LoadSceneObjects(const std::string& backgroundPath);
  // The scene objects named by the level file's `background`.
  void LoadBackground();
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

  // --- Wrong clicks ---------------------------------------------------------------------------------
  // A board records a wrong click here; three within a second start the penalty.
  void RecordWrongClick() { wrongClickTimers.push_back(0); }
  void WrongClickPenalty();
  bool IsPenaltyRunning() const { return penaltyRunning; }

  // --- Inventory panel and fly-ins ------------------------------------------------------------
  // The panel at the bottom of the screen, moved down by offset (the walk board slides it),
  // with the pulse of the hinted item, a background object drawn between slots and icons,
  // and the opacity of the whole.
  void DrawInventoryPanel(Voro::Graphics* g, float offset, const LevelPassItem* passItem,
                          CDrawableObject* background, float alpha);
  // The hover labels of the entries whose label alpha is above 0.
  void DrawInventoryLabels(Voro::Graphics* g, float offset);
  // Where slot point k stands now; (0, 0) for a point that does not exist.
  Voro::Vector2 GetInventorySlotPosition(int k) const;
  void ScrollInventoryRight();
  void ScrollInventoryLeft();
  // The object flies to its inventory slot after the delay in seconds; on arrival it is
  // hidden in the player's saved game (hideObject) and picked up (pickUp).
  void FlyToInventory(CDrawableObject* object, float delay, bool hideObject, bool pickUp);
  // The first flight of that name lands at once.
  void FinishInventoryFly(const std::string& name);
  // A copy of the object's picture flies from its position, or from (fromX, fromY) when
  // these are not both -1, to the point in that many seconds.
  void FlyObjectImage(CDrawableObject* object, float toX, float toY, float duration,
                      float fromX = -1, float fromY = -1);
  // The distinct items the flights will add as new entries; flights of plain items count
  // as one.
  int CountIncomingItems() const;
  // The board's overlay draws them; an open close-up draws them above itself instead.
  void DrawInventoryFlyItems(Voro::Graphics* g);
  void DrawFlyingImages(Voro::Graphics* g);

  // --- Help and sounds the base itself asks for --------------------------------------------------
  // The help dialog of that text (after the delay when above 0).
  virtual Voro::Dialog* ShowHelpDialog(int textId, float delay, float dx, float dy, bool big);
  void StopLevelSounds(const std::vector<std::string>& keep) override;

  // --- Help lines, task list, board dialogs, level sounds and music ---------------------------
  // The banner at the top of the screen with one short text, shown after the delay in
  // seconds when above 0. A new text while one shows keeps the banner down and fades the old.
  void ShowHelpLine(const std::wstring& text, float delay);
  void ShowHelpLineById(int textId, float delay);
  // One of the four "that does nothing here" texts at random.
  void ShowWrongItemLine();
  void DrawHelpLine(Voro::Graphics* g);
  // The dialogs a board opens, centred on their frame images. A dialog whose maker the game
  // has not registered opens as a placeholder of the frame's size, closed by a click.
  void ShowFoundItemDialog(const std::string& itemName, int textId, bool flyToInventory);
  Voro::Dialog* OpenIncreaseDialog(const std::string& levelPath, bool flag);
  Voro::Dialog* OpenChestMinigame(const std::string& levelPath);
  Voro::Dialog* OpenCircTableMinigame(const std::string& levelPath);
  void StartTaskButtonPulse();
  void DrawTaskList(Voro::Graphics* g);
  // The sound plays after the delay (now when not above 0).
  void PlaySoundDelayed(const std::string& path, float delay);
  // A loop that joins the level sounds, so it stops with them.
  void StartLoopSound(const std::string& path, float delay);
  // The first level sound of that path stops; it stays in the list.
  void StopLevelSound(const std::string& path);
  // Tracks (attributes naming "track"), min_wait_time and max_wait_time of the element.
  void ReadRandomMusic(XmlNode* element);
  void PlayRandomTrack();

  // The task-list button's pulse, driven by the boards that have the button.
  bool taskPulsePending = false;
  float taskPulseGlow = 0;
  bool taskPulseRising = false;
  bool taskPulseFalling = false;
  float taskPulseHold = 0;
  float taskPulseGap = 0;
  int taskPulsesLeft = 0;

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

  float taskAnnounceDelay = 0;
  // Boards fill it from their level file's `next_level`.
  std::string nextLevel;
  CTransfertZone* hoveredZone = nullptr;
  bool taskListOpen = false;
  bool taskQuillEnabled = false;
  bool buttonEnterSound = true;

 protected:
  // A board that shows no scene and starts nothing: only its level path. Stand-ins for a
  // board that only answer the shell are made this way.
  struct NoScene {};
  CBaseBoard(const std::string& levelPath, NoScene);

  // Whether the widget manager holds dialog n.
  bool IsDialogOpen(int number);
  bool IsAnyCloseUpOpen() { return IsDialogOpen(2) || IsDialogOpen(7); }
  // The steps of the update.
  void UpdateDeferredSwitch();
  void UpdateInputBlock();
  void UpdateDialogShades();
  void UpdateCrabWalkers();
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

  // Help lines, the task list and level sounds are built on top of these
  // steps; the base runs them at their place in the update and the overlay.
  virtual void UpdateRandomMusic();
  virtual void UpdateDelayedSounds();
  virtual void UpdateTaskListAlpha();
  virtual void UpdateQueuedHelpLines();
  virtual void UpdateHelpLine();
  virtual void UpdateLevelSounds();
  virtual void UpdatePendingHelpDialog();
  virtual void LoadLevelSounds(const std::string& path);

  std::string levelPath;
  // The scene's objects and zones, and its one-shot particle effects.
  SceneContent scene{levelPath};
  std::unique_ptr<CMyButton> rightButton;
  std::unique_ptr<CMyButton> leftButton;
  std::unique_ptr<CMyButton> menuButton;
  std::unique_ptr<CDrawableObject> taskQuill;
  float taskListAlpha = 0;
  std::vector<float> wrongClickTimers;
  bool advancedDifficulty = false;
  bool penaltyRunning = false;
  std::unique_ptr<CDrawableObject> penaltyCursor;
  std::string switchTarget;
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
  Voro::VoroImage* panelImage = nullptr;
  Voro::VoroImage* slotImage = nullptr;
  Voro::VoroImage* unlockedImage = nullptr;
  Voro::VoroImage* lockedImage = nullptr;
  int scrollPosition = 0;
  bool scrollRightHeld = false;
  bool scrollLeftHeld = false;

  // --- Inventory panel and fly-ins ------------------------------------------------------------
  // Per update: the panel scrolls and its slot points glide; flights move and land.
  void UpdateInventorySlots();
  void UpdateInventoryFlyItems();
  void UpdateFlyingImages();
  // Every flight lands at once: items that started flying always reach the inventory.
  void FinishInventoryFlyItems();

  // Where inventory entry j is drawn; it glides to panel position scroll + j.
  struct SlotPoint {
    float x = 0, y = 0;
    int labelWidth = 0;  // of the hover label's strip, drawn the frame before
  };
  // One point per entry, never fewer than a panel's worth of 25.
  std::vector<SlotPoint> slotPoints = std::vector<SlotPoint>(25);
  bool slotsSettled = false;
  // Pixels per update; 0 until the first update, so the points start in place.
  float slotSpeed = 0;
  std::vector<std::unique_ptr<InventoryFlyItem>> inventoryFlyItems;
  std::vector<FlyingImage> flyingImages;

  // --- Crab walkers ---------------------------------------------------------------------------
  // The creatures wandering on the palm grove; a walker goes with its object.
  std::vector<std::unique_ptr<CrabWalker>> crabWalkers;
  void MakeCrabWalkers();
  void DrawCrabWalkers(Voro::Graphics* g);

  // --- Help lines, task list, board dialogs, level sounds and music ---------------------------
  struct HelpLine {
    std::wstring text;
    float shownTime = 0;
    float height = 0;  // pixels of the banner showing; 0 hidden
    int targetHeight = 0;  // the banner image's height, known after the first draw
    std::wstring previousText;
    float previousAlpha = 0;
    bool big = false;
    bool superBig = false;
    bool measured = false;
  };
  struct QueuedHelpLine {
    std::wstring text;
    float delay = 0;
  };
  struct PendingHelpDialog {
    int textId = 0;
    bool big = false;
    float dx = 0;
    float dy = 0;
    float delay = 0;
  };
  struct DelayedSound {
    std::string path;
    float delay = 0;
    bool looped = false;
  };
  void MeasureHelpLine(Voro::Graphics* g);
  int DrawTask(Voro::Graphics* g, int taskId, int y);
  std::unique_ptr<HelpLine> helpLine;
  std::vector<QueuedHelpLine> queuedHelpLines;
  std::unique_ptr<PendingHelpDialog> pendingHelpDialog;
  std::vector<std::unique_ptr<LevelSound>> levelSounds;
  std::vector<DelayedSound> delayedSounds;
  std::vector<std::string> randomTracks;
  int currentMusicId = -1;
  float silenceTime = 0;
  float minimumWait = 1.0f;
  float maximumWait = 5.0f;
  float nextWait = 0;

 private:
  void ReadLevelAttributes();
  // A HUD button with its three state images, placed at (x, y) with the normal image's size.
  std::unique_ptr<CMyButton> MakeHudButton(int id, const char* normal, const char* over,
                                          const char* down, int x, int y);
  void ForgetObject(CDrawableObject* object);
  void LogPlayTime();
  // The requested switch: close-ups close, the fader goes to black.
  void StartSwitch(const std::string& path);
  void RedirectAfterRepairedShip();

  // Inventory steps.
  void KeepScrollInRange(int count);
  void MoveSlotPoints();
  void EnsureSlotPoints(size_t count);
  int CountPickUpFlights() const;
  void LandInventoryFly(std::unique_ptr<InventoryFlyItem> fly);
  void DrawInventoryIcons(Voro::Graphics* g, float offset, const LevelPassItem* passItem,
                          float alpha);
};

// The board on screen as the scenes know it; null before the first level.
CBaseBoard* CurrentBoard();
