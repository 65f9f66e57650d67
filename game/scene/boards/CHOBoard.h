// The hidden-object scene: a list of things to find along the bottom of the screen and a
// cluttered picture to find them in. Found objects fly to their line of the list; some
// lie in a container, under a cover, or must be made by carrying one object onto a zone.
// The board remembers what was found when the player leaves, until its reward is taken.
#pragma once

#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/hints/HintRecharge.h"
#include "game/scene/parts/HelpLines.h"
#include "game/scene/parts/InventoryPanel.h"
#include "game/scene/parts/LevelSounds.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FoundItemFly;
class UserProfile;
namespace Voro {
class ButtonWidget;
class ImageFont;
}  // namespace Voro

// One line of the list.
struct HOItem {
  std::wstring text;
  std::set<std::string> needParts;
  std::set<std::string> foundParts;
  bool complete = false;
  // Seconds since the line was completed, counting up to 60.
  float foundTime = 60;
  std::string containerZone;
  std::string coverName;
  std::vector<std::string> useObjects;
};

// What a hint points at: an object (and a second one to pass over first), a zone, or a
// point of the open close-up.
struct SearchHintTarget {
  CDrawableObject* object = nullptr;
  CDrawableObject* secondObject = nullptr;
  CTransfertZone* zone = nullptr;
  bool cover = false;
  Voro::Vector2 point;

  Voro::Vector2 GetPoint() const;
  bool IsEmpty() const;
};

// One of the two glowing pointers a hint sends to its target.
struct SearchHintPointer : SearchHintTarget {
  SearchHintPointer(const SearchHintTarget& target, const Voro::Vector2& start, int which);
  // Once the flight has reached the first object, it goes on to the second.
  void AdvanceToSecondObject();

  int which;
  Voro::Vector2 position;
  Voro::Vector2 drawnPosition;
  Voro::Vector2 previousDrawnPosition;
  Voro::Vector2 aim;
  float legTime = 0;
  float legDuration = 0;
  float speed;
};

class CHOBoard : public CBaseBoard {
 public:
  static constexpr int kHintButtonId = 1;
  static constexpr int kTaskListButtonId = 2;

  explicit CHOBoard(const std::string& levelPath);
  ~CHOBoard() override;

  // --- Widget -------------------------------------------------------------------------------
  void AddedToManager(Voro::WidgetManager* manager) override;
  void RemovedFromManager(Voro::WidgetManager* manager) override;
  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;
  void KeyDown(int key) override;
  void MouseMove(int x, int y) override;
  void MouseDrag(int x, int y) override { CBaseBoard::MouseMove(x, y); }
  void MouseDown(int x, int y, int clicks) override;
  void ButtonDepress(int id) override;
  // Left alone, with nothing flying, returning or carried, no hint pointer or its trail,
  // the list settled and the hint charged, the screen stays right.
  bool IsStill() override;
  // A hover or the carried object.
  bool FollowsPointer() override;

  // --- Board ----------------------------------------------------------------------------------
  void DrawSearchHintParticles(Voro::Graphics* g) override;
  void OnObjectFound(CDrawableObject* object) override;
  int GetBoardType() override { return 0; }
  int FlyingItemCount() override { return int(flights.size()); }
  // For a close-up over the board: its object's picture flies from the object's position
  // moved by (dx, dy) to the list.
  void FlyFoundItem(CDrawableObject* object, float dx, float dy) override;
  // The close-up draws the flights above itself.
  void DrawFoundItemFlies(Voro::Graphics* g) override;
  // The name is a found part of a line, or on its way to the list.
  bool WasFoundHere(const std::string& name) override;

  // --- The list -------------------------------------------------------------------------------
  const std::vector<HOItem>& GetItems() const { return items; }
  Voro::Vector2 GetListSlotPosition(int index) const;
  Voro::Vector2 GetListSlotForObject(const std::string& name) const;
  bool IsListedObject(CDrawableObject* object) const;
  void AddFoundPart(const std::string& name);
  bool AreAllItemsFound() const;
  int CountUnfoundItems() const;
  bool IsFlyingToList(CDrawableObject* object) const;
  float GetListAlpha() const { return listAlpha; }
  // The text line i of the list shows: its text with the count of parts still missing when
  // more than one is. With an ho text, the one line of the whole list (any index).
  std::wstring GetListLineText(int index) const;
  const std::map<std::string, std::string>& GetContainerZones() const { return containerZones; }

  // --- Clicks and carrying ------------------------------------------------------------------
  // The topmost object whose hit test takes the point, every layer from 255 down to -255.
  CDrawableObject* TopObjectAt(int x, int y);
  bool IsUsableObject(CDrawableObject* object) const;
  const std::set<std::string>& GetUsableNames() const { return usableNames; }
  CDrawableObject* GetCarriedObject() const { return carriedObject; }
  // The carried object flies back to where it was picked up.
  void DropDraggedObject();
  void OpenTaskList();
  void CloseTaskList();

  // --- Hints ----------------------------------------------------------------------------------
  void RequestHint();
  SearchHintTarget ChooseSearchHintTarget();
  const std::vector<SearchHintPointer>& GetHintPointers() const { return hintPointers; }
  const HintRecharge& GetHintRecharge() const { return hintRecharge; }
  // The help emitter of pointer 1 or 2; null when the effect is unknown.
  MP_Emitter* GetHelpEmitter(int which) const { return helpEmitters[which - 1]; }
  void ShowNextCasualHelper();
  int GetSparkleIndex() const { return sparkleIndex; }

  // The help dialog of that text opens once the screen has faded in.
  void ShowHelpWhenFadedIn(int textId) { pendingHelpText = textId; }

 private:
  // --- Reading ------------------------------------------------------------------------------
  void ReadLevelXml();
  void ReadItemList(const std::string& path);
  void ReadItem(XmlNode* element);
  void DisableObjects(const std::string& names);
  void DisableOpenedAnimations(const std::string& names);
  void AcquireHelpEmitters();
  void LoadImages();
  void RestoreState();
  void ShowFirstSceneHelp();
  void CollectUsableNames();
  void StoreState();
  UserProfile* Player() const;

  // --- Update steps ----------------------------------------------------------------------------
  void UpdateFoundItemFlies();
  void UpdateFoundTimes();
  void UpdateReturningObjects();
  void UpdateZoneHover();
  void UpdateAllFound();
  void UpdateHandCursor();
  void UpdateCarriedObject();
  void UpdateSparkles();
  void PickHoveredZone(int x, int y);

  // --- Clicks -----------------------------------------------------------------------------------
  void ClickZone(CTransfertZone* zone);
  void ClickUseZone(CTransfertZone* zone);
  void CompleteUseZone(CTransfertZone* zone, const std::string& soundItem);
  bool ClickObject(CDrawableObject* object, int clicks);
  void PickUp(CDrawableObject* object);
  void WrongClick(int clicks);

  // --- Drawing ---------------------------------------------------------------------------------
  void DrawHud(Voro::Graphics* g);
  void DrawPanels(Voro::Graphics* g);
  void DrawItemList(Voro::Graphics* g);
  void DrawItem(Voro::Graphics* g, const HOItem& item, int index);
  void DrawReturningObjects(Voro::Graphics* g);
  // The list neither fades nor greys or strikes a found line.
  bool IsListAtRest() const;

  // --- Hints -----------------------------------------------------------------------------------
  void GatherCandidates(const HOItem& item, const std::string& part,
                        std::vector<SearchHintTarget>& candidates);
  void UpdateSearchHintPointer(int which);
  void SwayPointer(SearchHintPointer& pointer);
  void DrawTrail(MP_Emitter* emitter, const SearchHintPointer& pointer);
  void ShowHintTarget(const SearchHintPointer& pointer);
  void RenderHintEmitters();
  bool HintAimsIntoCloseUp();

  // Read first, right after the level's music: its ambient loops start.
  LevelSounds sounds{levelPath};
  HelpLines help;
  std::vector<SearchHintPointer> hintPointers;
  MP_Emitter* helpEmitters[2] = {nullptr, nullptr};
  std::vector<HOItem> items;
  float listAlpha = 1;
  std::vector<std::unique_ptr<FoundItemFly>> flights;
  std::string foundItemName;
  int foundItemText = -1;
  std::unique_ptr<Voro::ButtonWidget> hintButton;
  std::unique_ptr<Voro::ButtonWidget> taskListButton;
  // Starts charged; not kept in the profile.
  HintRecharge hintRecharge;
  std::wstring hoText;
  bool finished = false;
  std::map<std::string, std::string> containerZones;
  bool addFoundItem = true;
  Voro::VoroImage* hudBackImage = nullptr;
  Voro::VoroImage* hoPanelImage = nullptr;
  Voro::VoroImage* helmetImage = nullptr;
  Voro::VoroImage* scrollImage = nullptr;
  std::set<CDrawableObject*> returningObjects;
  std::set<std::string> usableNames;
  CDrawableObject* carriedObject = nullptr;
  Voro::Vector2 carryStart;
  Voro::Vector2 carryOffset;
  bool casual = false;
  float sparkleTimer;
  int sparkleIndex = 0;
  int pendingHelpText = -1;
  // The switch to an empty next level is refused every update: said once in the log.
  bool emptyNextLevelLogged = false;
  // Last, so that flights still under way land while the rest of the board is whole.
  InventoryPanel inventory{*this};
};
