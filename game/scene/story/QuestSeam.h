// Where the game reaches the story: every step by which boards, close-ups, the profiles and
// the shell tell the quest logic what happened, and the erasing of a hint. The quest library
// installs its steps once at start-up; until then, and for any step left empty, nothing
// happens.
#pragma once

#include <functional>
#include <string>

class CBaseBoard;
class CTransfertZone;

struct QuestSteps {
  // Once per update of every board.
  std::function<void(CBaseBoard* board)> updateLevelScript;
  // Erases the hint and records it as erased for the active player.
  std::function<void(const std::string& hint)> eraseHint;
  // A hidden-object board's use zone was used up: what the zone makes appears.
  std::function<void(const std::string& zone, CBaseBoard* board)> onUseZoneCompleted;
  // The item was used on a zone that accepts it.
  std::function<void(CTransfertZone* zone, const std::string& item)> useItemOnZone;
  // A zone clicked without an accepted item (item: the one in hand, empty when none).
  std::function<void(CTransfertZone* zone, const std::string& item)> clickZone;
  // A puzzle (a board or a close-up, by its level path) was solved or skipped.
  std::function<void(const std::string& level)> onMiniGamePassed;
  // An item entered the inventory (board: the one it was picked up on, or null).
  std::function<void(const std::string& item, CBaseBoard* board)> onItemAdded;
  // A new board is on screen.
  std::function<void(CBaseBoard* board)> onLevelEntered;
};

// Installs the steps and hands back those they replace. The shell's own steps (an item
// added, a level entered) reach them from then on.
QuestSteps SetQuestSteps(QuestSteps steps);
void UpdateLevelScript(CBaseBoard* board);
void EraseHint(const std::string& hint);
void OnUseZoneCompleted(const std::string& zone, CBaseBoard* board);
void UseItemOnZone(CTransfertZone* zone, const std::string& item);
void ClickZone(CTransfertZone* zone, const std::string& item);
void OnMiniGamePassed(const std::string& level);
void OnItemAdded(const std::string& item, CBaseBoard* board);
void OnLevelEntered(CBaseBoard* board);
