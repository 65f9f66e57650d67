// The chips puzzle of the ship's chest close-up: eleven chips and one empty cell in a 4 x 3
// frame; a chip beside the empty cell slides into it when clicked. Chip positions are not
// saved: each opening starts from the objects file, or from the solved layout once solved.
#include "game/closeups/CIncreaseDialog.h"

#include "framework/graphics/StringUtils.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameTexts.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNumbers.h"
#include "game/shell/names/Ep1Names.h"

namespace {

constexpr const char* kCompleteFlag = "ship_chest_ep_1_complete";
constexpr const char* kSkipTimeFlag = "time_to_skip_ship_chest_ep1";
// Whole seconds left before the skip button wakes.
constexpr Voro::IntField kSavedSkipTime{kSkipTimeFlag, 0, int(kSecondsLimit), 0};
constexpr const char* kChipPrefix = "chip_";
constexpr float kCellPitch = 93.0f;
constexpr float kFirstCellX = 110.5f;
constexpr float kFirstCellY = 90.5f;
// How far from a cell's centre an object of the file may lie to sit in that cell.
constexpr float kCellCatchDistance = 15.0f;
constexpr float kChipSlideSpeed = 5.0f;
constexpr float kContentsMoveSpeed = 1.0f;
constexpr float kOpenChestSpeed = 3.0f;
// The chest's contents wait for the last chip to fade in before they rise.
constexpr float kContentsMoveDelay = 1.0f;
constexpr int kHandCursor = 9;

UserProfile* ActivePlayer() { return GameAppInstance->GetActiveProfile(); }

bool FlagIsYes(UserProfile* player, const char* flag) { return player && player->GetFlag(flag) == "yes"; }

std::string ChipName(int number) { return Voro::FormatString("chip_%i", number); }

bool IsChip(const CDrawableObject* object) {
  return object && object->GetName().find(kChipPrefix) != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Setting up

void CIncreaseDialog::SetUpChipsGame() {
  if (!PathsEqual(levelPath, Ep1::kShipChest)) return;
  chipGrid.assign(ChipsGridColumns * ChipsGridRows, nullptr);
  UserProfile* player = ActivePlayer();
  const bool solved = FlagIsYes(player, kCompleteFlag);
  if (solved) PlaceChipsSolved();
  if (FlagIsYes(player, Ep1::kShipChestEnabled) && !solved) {
    chipsMode = true;
    skipButton->SetDisabled(true);
    ReadChipsSkipTime();
  }
  for (int row = 0; row < ChipsGridRows; ++row) {
    for (int column = 0; column < ChipsGridColumns; ++column) {
      const Voro::Vector2 centre = GetChipCellCentre(column, row);
      CDrawableObject* chip = FindNearestObject(centre.x, centre.y, kCellCatchDistance);
      if (!IsChip(chip)) continue;
      chip->SetPosition(centre.x, centre.y);
      // The last cell always starts empty: the chip lying there is the one that fades in
      // when the puzzle is solved.
      const bool lastCell = column == ChipsGridColumns - 1 && row == ChipsGridRows - 1;
      if (!lastCell) ChipCell(column, row) = chip;
    }
  }
}

void CIncreaseDialog::ReadChipsSkipTime() {
  if (const std::optional<int> saved = ActivePlayer()->GetNumberFlag(kSavedSkipTime)) skipTime = float(*saved);
}

// Whole seconds: the wait goes on from there at the next opening.
void CIncreaseDialog::StoreChipsSkipTime() {
  if (UserProfile* player = ActivePlayer()) player->SetFlag(kSkipTimeFlag, Voro::FormatString("%i", int(skipTime)));
}

void CIncreaseDialog::EnableChipsGame() {
  chipsMode = true;
  skipButton->SetDisabled(true);
}

// ---------------------------------------------------------------------------------------
// The grid

Voro::Vector2 CIncreaseDialog::GetChipCellCentre(int column, int row) {
  return Voro::Vector2(column * kCellPitch + kFirstCellX, row * kCellPitch + kFirstCellY);
}

CDrawableObject* CIncreaseDialog::FindNearestObject(float px, float py, float maxDistance) {
  CDrawableObject* nearest = nullptr;
  float nearestDistance = maxDistance;
  for (CDrawableObject* object : scene.objects) {
    const float distance = (object->GetPosition() - Voro::Vector2(px, py)).Length();
    if (distance >= nearestDistance) continue;
    nearest = object;
    nearestDistance = distance;
  }
  return nearest;
}

void CIncreaseDialog::FindChipCell(CDrawableObject* object, int& column, int& row) const {
  column = row = -1;
  if (!object) return;
  for (int cell = 0; cell < int(chipGrid.size()); ++cell) {
    if (chipGrid[cell] != object) continue;
    column = cell % ChipsGridColumns;
    row = cell / ChipsGridColumns;
    return;
  }
}

bool CIncreaseDialog::FindChipMoveTarget(CDrawableObject* object, int& column, int& row) const {
  if (!IsChip(object)) return false;
  int fromColumn, fromRow;
  FindChipCell(object, fromColumn, fromRow);
  if (fromColumn < 0) return false;
  const int steps[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, up, down
  for (const auto& step : steps) {
    const int c = fromColumn + step[0], r = fromRow + step[1];
    if (c < 0 || c >= ChipsGridColumns || r < 0 || r >= ChipsGridRows || ChipCell(c, r)) continue;
    column = c;
    row = r;
    return true;
  }
  return false;
}

void CIncreaseDialog::PlaceChipsSolved() {
  for (int number = 1; number <= ChipsGridColumns * ChipsGridRows; ++number) {
    CDrawableObject* chip = FindObject(ChipName(number));
    if (!chip) continue;
    const Voro::Vector2 centre = GetChipCellCentre((number - 1) % ChipsGridColumns, (number - 1) / ChipsGridColumns);
    chip->SetPosition(centre.x, centre.y);
    // A chip still sliding would carry on to the cell it was clicked into.
    if (chip->IsMoving()) chip->MoveTo(centre.x, centre.y, kChipSlideSpeed, 0);
  }
}

bool CIncreaseDialog::IsChipsGameSolved() const {
  for (int cell = 0; cell < int(chipGrid.size()); ++cell)
    if (chipGrid[cell] && chipGrid[cell]->GetName() != ChipName(cell + 1)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------
// Playing

void CIncreaseDialog::UpdateChipHoverCursor() {
  int column, row;
  if (!fromHiddenObjectBoard && FindChipMoveTarget(hoveredObject, column, row))
    GameAppInstance->SetCursor(kHandCursor);
}

void CIncreaseDialog::MoveChip(CDrawableObject* chip) {
  int toColumn, toRow, fromColumn, fromRow;
  if (!FindChipMoveTarget(chip, toColumn, toRow)) return;
  FindChipCell(chip, fromColumn, fromRow);
  ChipCell(fromColumn, fromRow) = nullptr;
  ChipCell(toColumn, toRow) = chip;
  const Voro::Vector2 target = GetChipCellCentre(toColumn, toRow);
  chip->MoveTo(target.x, target.y, kChipSlideSpeed, 0);
  PlayMoveSound();
  if (IsChipsGameSolved()) CompleteChipsGame();
}

void CIncreaseDialog::CompleteChipsGame() {
  PlaceChipsSolved();
  chipsMode = false;
  UserProfile* player = ActivePlayer();
  if (player) {
    player->SetFlag(kCompleteFlag, "yes");
    player->MoveLevelObject(levelPath, "middle", 259.0f, 340.0f, true, true, kContentsMoveSpeed, 0);
    player->MoveLevelObject(levelPath, "herbs", 315.0f, 440.0f, true, true, kContentsMoveSpeed, 0);
    player->AddOnGroundItem(levelPath, "herbs");
  }
  skipButton->fading = true;
  skipButton->mouseVisible = false;
  if (player) {
    player->HideLevelObject(Ep1::kShip, "kelvora_box", true, false, 0, true, 0);
    player->ShowLevelObject(Ep1::kShip, "kelvora_box_open", true, true, 0, kOpenChestSpeed);
    player->ShowLevelObject(levelPath, ChipName(ChipsGridColumns * ChipsGridRows), true, true, 0, kOpenChestSpeed);
  }
  for (const char* contents : {"middle", "herbs"})
    if (CDrawableObject* object = FindObject(contents)) object->SetUpdateDelay(kContentsMoveDelay);
  OnMiniGamePassed(levelPath);
}
