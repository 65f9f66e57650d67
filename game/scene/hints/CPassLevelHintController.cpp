/*
 * Turns the hint that FindFirstEnabledHint returns into a flight target and, once the flight ends,
 * into a highlight. PickCurrentHint asks whether the hint's level is the board's or the open
 * close-up's. If it is, the hint is copied into its matching slot; if not, moveSlot is filled as a
 * generated walking hint towards a route zone. The ep_6 distillery rule may then redirect either
 * kind to the barrel, and ComputeTargetPoint appends waypoints for the slot that currentHint
 * points at. currentHint is null or points at one of the three slots, so every later step compares
 * it with the slots' addresses. HighlightTarget looks the slot's zone or objects up afresh, so it
 * relies on PickCurrentHint having run first.
 */
#include "game/scene/hints/CPassLevelHintController.h"

#include "framework/app/Dialog.h"
#include "framework/app/WidgetManager.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep6Names.h"

namespace {

// The animation that HighlightTakeTarget plays on each object the take hint names.
constexpr const char* kHighlightAnimation = "data/animations/level_pass_hint.anm";

// Null with no app. Callers then treat flags as not set and the inventory index as -1.
UserProfile* Player() { return GameAppInstance ? GameAppInstance->GetActiveProfile() : nullptr; }

// Only the exact value "yes" counts; any other value, or no profile, gives false.
bool PlayerFlagIsYes(const std::string& flag) {
  UserProfile* player = Player();
  return player && player->GetFlag(flag) == "yes";
}

}  // namespace

// The logical, drawn and previous drawn positions all start at the same point, so nothing has
// moved before the first leg.
CPassLevelHintController::CPassLevelHintController(float startX, float startY)
    : position(startX, startY),
      drawnPosition(startX, startY),
      previousDrawnPosition(startX, startY),
      speed(HintFlightSpeed()) {}

// --- Lookups -------------------------------------------------------------------------------

CPassLevelHintController::CloseUp CPassLevelHintController::FindOpenCloseUp(bool chestToo) {
  // Without an app or a widget manager the result is an empty CloseUp whose view is null.
  Voro::WidgetManager* manager = GameAppInstance ? GameAppInstance->GetWidgetManager() : nullptr;
  if (!manager) return {};
  Voro::Dialog* dialog = manager->FindDialog(CGameApp::DialogCloseUp);
  // Dialog 2 of another kind is no close-up, and the chest behind it is not asked either.
  if (!dialog && chestToo) dialog = manager->FindDialog(CGameApp::DialogChestCloseUp);
  if (!dialog) return {};
  // The offset is read from the dialog even when the cast fails, but every caller checks view
  // before using it.
  return {dynamic_cast<HintCloseUp*>(dialog), Voro::Vector2(float(dialog->x), float(dialog->y))};
}

std::string CPassLevelHintController::BoardLevel() {
  CBaseBoard* board = CurrentBoard();
  return board ? board->GetLevelPath() : std::string();
}

CTransfertZone* CPassLevelHintController::FindBoardZone(const std::string& name) {
  CBaseBoard* board = CurrentBoard();
  return board ? board->FindZone(name) : nullptr;
}

// Both the plain close-up and the chest close-up are accepted here.
bool CPassLevelHintController::IsStepHere(const std::string& hintLevel) {
  if (PathsEqual(hintLevel, BoardLevel())) return true;
  const CloseUp closeUp = FindOpenCloseUp(true);
  return closeUp.view && PathsEqual(hintLevel, closeUp.view->GetLevelPath());
}

// --- Choosing the hint ---------------------------------------------------------------------

bool CPassLevelHintController::PickCurrentHint() {
  // With no hint, currentHint and the waypoints are left exactly as they were.
  const CPassLevelBaseHint* hint = FindFirstEnabledHint();
  if (!hint) return false;
  // A hint whose level is neither the board's nor the open close-up's has to be reached by
  // walking.
  const bool walking = !IsStepHere(hint->level);
  if (walking)
    GenerateWalkHint(hint->level);
  else
    CopyIntoSlot(*hint);
  // This runs after either branch because it may replace a generated walk hint or a copied use
  // hint.
  ApplyDistilleryCase();
  // Waypoints are laid out for the slot chosen last, after the distillery rule may have switched
  // it.
  ComputeTargetPoint();
  return walking;
}

// Each hint is copied into the slot of its own dynamic type. A hint of none of the three types
// leaves currentHint unchanged.
void CPassLevelHintController::CopyIntoSlot(const CPassLevelBaseHint& hint) {
  if (const auto* use = dynamic_cast<const CPassLevelUseHint*>(&hint)) {
    useSlot = *use;
    currentHint = &useSlot;
  } else if (const auto* take = dynamic_cast<const CPassLevelTakeHint*>(&hint)) {
    takeSlot = *take;
    currentHint = &takeSlot;
  } else if (const auto* move = dynamic_cast<const CPassLevelMoveHint*>(&hint)) {
    moveSlot = *move;
    currentHint = &moveSlot;
  }
}

void CPassLevelHintController::GenerateWalkHint(const std::string& hintLevel) {
  // The fixed name marks the slot as generated, and both FindMoveHintZone and ApplyDistilleryCase
  // test for it.
  moveSlot.name = kGeneratedWalkHintName;
  // The scene's own level counts, also while a close-up is open over it.
  const std::string zone = HintRouteZone(CurrentEpisode, hintLevel, BoardLevel());
  if (!zone.empty()) moveSlot.zoneName = zone;
  currentHint = &moveSlot;
}

// The distillery's barrel stands in for two steps: before it is moved, for the dry grass
// whose zone it hides; once moved, for the way inside.
void CPassLevelHintController::ApplyDistilleryCase() {
  // Applies only in episode ep_6, only when a hint exists, and only on the distillery board.
  if (CurrentEpisode != "ep_6" || !currentHint) return;
  if (!PathsEqual(BoardLevel(), Ep6::kDistillery)) return;
  const bool barrelMoved = PlayerFlagIsYes(Ep6::kBarrelMoved);
  // Example: on the distillery board with the barrel flag "yes", a generated walk towards the
  // inside zone is turned into the barrel hint. A dry grass use hint while the flag is not "yes"
  // is turned into the same barrel hint.
  const bool walkingInside = currentHint == &moveSlot && moveSlot.name == kGeneratedWalkHintName &&
                             moveSlot.zoneName == Ep6::kToDistilleryInsideZone;
  const bool dryGrass =
      currentHint->type == HintTypeUse && currentHint->name == Ep6::kDryGrassHint;
  if ((walkingInside && barrelMoved) || (dryGrass && !barrelMoved)) {
    moveSlot.name = "click_on_barrel_ep6";
    moveSlot.zoneName = Ep6::kBarrelZone;
    // The level is set to the distillery so that FindMoveHintZone resolves the barrel zone on the
    // board.
    moveSlot.level = Ep6::kDistillery;
    currentHint = &moveSlot;
  }
}

// --- Waypoints -----------------------------------------------------------------------------

void CPassLevelHintController::ComputeTargetPoint() {
  // At most one of these tests matches. With a null currentHint no waypoints are added and nothing
  // is aimed.
  if (currentHint == &useSlot) AddUseWaypoints();
  if (currentHint == &moveSlot) AddMoveWaypoints();
  if (currentHint == &takeSlot) AddTakeWaypoints();
  // Only the first leg is timed and aimed here.
  if (!waypoints.empty()) AimAtFirstWaypoint();
}

void CPassLevelHintController::AddUseWaypoints() {
  UserProfile* player = Player();
  // An explicit itemName wins. Otherwise the first entry of itemNames that the player holds is
  // chosen, and the name stays empty if the player holds none of them.
  if (useSlot.itemName.empty() && player) {
    for (const std::string& item : useSlot.itemNames) {
      if (!player->HasInventoryItem(item)) continue;
      useSlot.itemName = item;
      break;
    }
  }
  const int index = player ? player->FindInventoryItem(useSlot.itemName) : -1;
  Voro::Vector2 offset;
  CTransfertZone* zone = nullptr;
  // The board is checked first. Otherwise only the plain close-up is searched, never the chest,
  // and its widget position becomes the offset.
  if (PathsEqual(useSlot.level, BoardLevel())) {
    zone = FindBoardZone(useSlot.zoneName);
  } else if (const CloseUp closeUp = FindOpenCloseUp(false); closeUp.view) {
    zone = closeUp.view->FindZone(useSlot.zoneName);
    offset = closeUp.offset;
  }
  // The item's slot as the panel is scrolled now; an item not held is one slot left of it.
  waypoints.push_back(InventorySlotPosition(InventoryScrollPosition + index, 0));
  // On the board the offset keeps its default value. Without a zone the only waypoint is the
  // inventory slot.
  if (zone) waypoints.push_back(zone->GetHelpPos() + offset);
}

void CPassLevelHintController::AddMoveWaypoints() {
  Voro::Vector2 offset;
  // The board zone is tried by name whatever the hint's level. The close-up, chest included, is
  // tried only when the board has no zone of that name.
  CTransfertZone* zone = FindBoardZone(moveSlot.zoneName);
  if (!zone) {
    if (const CloseUp closeUp = FindOpenCloseUp(true); closeUp.view) {
      zone = closeUp.view->FindZone(moveSlot.zoneName);
      offset = closeUp.offset;
    }
  }
  if (zone) waypoints.push_back(zone->GetHelpPos() + offset);
}

void CPassLevelHintController::AddTakeWaypoints() {
  Voro::Vector2 offset;
  const std::vector<CDrawableObject*> found = FindTakeObjects(takeSlot.objectNames, &offset);
  // Only the first object found becomes a waypoint, even when several match.
  if (!found.empty()) waypoints.push_back(found.front()->GetPosition() + offset);
}

void CPassLevelHintController::AimAtFirstWaypoint() {
  const Voro::Vector2 leg = waypoints.front() - position;
  // The leg's length is divided by speed times 100. Example: a leg of 300 at speed 1.5 gives 300 /
  // 150 = 2 for legDuration.
  legDuration = leg.Length() / (speed * 100);
  direction = leg.Normalized();
}

// --- At the end of the flight --------------------------------------------------------------

void CPassLevelHintController::HighlightTarget() {
  CTransfertZone* zone = nullptr;
  if (currentHint == &moveSlot) zone = FindMoveHintZone();
  if (currentHint == &useSlot) zone = FindUseHintZone();
  // A take hint highlights its objects itself and leaves zone null.
  if (currentHint == &takeSlot) HighlightTakeTarget();
  if (zone) zone->StartHintBlink();
}

CTransfertZone* CPassLevelHintController::FindMoveHintZone() {
  // A generated walk hint always uses a zone of the current scene, so it is looked up on the board
  // even while a close-up is open.
  if (moveSlot.name == kGeneratedWalkHintName || PathsEqual(moveSlot.level, BoardLevel()))
    return FindBoardZone(moveSlot.zoneName);
  const CloseUp closeUp = FindOpenCloseUp(true);
  // The open close-up must show the hint's own level; otherwise nothing blinks.
  if (!closeUp.view || !PathsEqual(moveSlot.level, closeUp.view->GetLevelPath())) return nullptr;
  return closeUp.view->FindZone(moveSlot.zoneName);
}

CTransfertZone* CPassLevelHintController::FindUseHintZone() {
  // As in AddUseWaypoints, only the plain close-up is used and never the chest.
  if (PathsEqual(useSlot.level, BoardLevel())) return FindBoardZone(useSlot.zoneName);
  const CloseUp closeUp = FindOpenCloseUp(false);
  if (!closeUp.view || !PathsEqual(useSlot.level, closeUp.view->GetLevelPath())) return nullptr;
  return closeUp.view->FindZone(useSlot.zoneName);
}

std::vector<CDrawableObject*> CPassLevelHintController::FindTakeObjects(
    const std::vector<std::string>& names, Voro::Vector2* offset) {
  if (PathsEqual(takeSlot.level, BoardLevel())) {
    CBaseBoard* board = CurrentBoard();
    return board ? board->FindObjectsByNames(names) : std::vector<CDrawableObject*>();
  }
  // The open close-up, chest included, is searched whatever level it shows.
  const CloseUp closeUp = FindOpenCloseUp(true);
  if (!closeUp.view) return {};
  // The offset is written only in the close-up case, so on the board the caller's value is left
  // untouched.
  if (offset) *offset = closeUp.offset;
  return closeUp.view->FindObjectsByNames(names);
}

// A closed cover blinks alone; once it is open the objects under it pulse.
void CPassLevelHintController::HighlightTakeTarget() {
  if (!takeSlot.objectOverName.empty()) {
    const std::vector<CDrawableObject*> covers = FindTakeObjects({takeSlot.objectOverName});
    // A cover that is found and not yet opened blinks, and nothing else is highlighted.
    if (!covers.empty() && !covers.front()->IsOpened()) {
      covers.front()->StartBlink(nullptr, 1);
      return;
    }
  }
  for (CDrawableObject* object : FindTakeObjects(takeSlot.objectNames)) {
    // Any animation the object already has is baked before the highlight animation is started on
    // it.
    if (object->HasAnimation()) object->BakeAnimation();
    object->PlayAnimation(kHighlightAnimation, false, false, false);
    object->SetSmooth(true);
  }
}

int CPassLevelHintController::GetOnLevelOnlyText() {
  // Any other slot, or no hint at all, gives -1.
  return currentHint == &takeSlot ? takeSlot.onLevelOnlyText : -1;
}
