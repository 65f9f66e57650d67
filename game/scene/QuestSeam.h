// Where the boards reach the quest logic: its per-update step for the board on screen and
// the erasing of a hint. The quest library installs its steps; until then both do nothing.
#pragma once

#include <functional>
#include <string>

class CBaseBoard;

struct QuestSteps {
  std::function<void(CBaseBoard* board)> updateLevelScript;
  // Erases the hint and records it as erased for the active player.
  std::function<void(const std::string& hint)> eraseHint;
  // A hidden-object board's use zone was used up: what the zone makes appears.
  std::function<void(const std::string& zone, CBaseBoard* board)> onUseZoneCompleted;
};

// Replaces the installed steps; empty ones do nothing.
void SetQuestSteps(QuestSteps steps);
void UpdateLevelScript(CBaseBoard* board);
void EraseHint(const std::string& hint);
void OnUseZoneCompleted(const std::string& zone, CBaseBoard* board);
