// Where the boards reach the quest logic: its per-update step for the board on screen, the
// erasing of a hint, what a zone click means for the story and what a solved puzzle opens. The quest library
// installs its steps; until then they do nothing.
#pragma once

#include <functional>
#include <string>

class CBaseBoard;
class CTransfertZone;

struct QuestSteps {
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
};

// Replaces the installed steps; empty ones do nothing.
void SetQuestSteps(QuestSteps steps);
void UpdateLevelScript(CBaseBoard* board);
void EraseHint(const std::string& hint);
void OnUseZoneCompleted(const std::string& zone, CBaseBoard* board);
void UseItemOnZone(CTransfertZone* zone, const std::string& item);
void ClickZone(CTransfertZone* zone, const std::string& item);
void OnMiniGamePassed(const std::string& level);
