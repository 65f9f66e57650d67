/*
 * Holds one function-local static set of quest steps, which SetQuestSteps replaces as a whole.
 * Each forwarding call checks its own step and does nothing while that step is empty, so boards
 * can call these at any time, before or without an installation.
 */
#include "game/scene/QuestSeam.h"

namespace {

QuestSteps& Installed() {
  // Built on first use, so a call made during static initialisation still finds a valid, empty
  // set.
  static QuestSteps steps;
  return steps;
}

}  // namespace

void SetQuestSteps(QuestSteps steps) { Installed() = std::move(steps); }

void UpdateLevelScript(CBaseBoard* board) {
  if (Installed().updateLevelScript) Installed().updateLevelScript(board);
}

void EraseHint(const std::string& hint) {
  if (Installed().eraseHint) Installed().eraseHint(hint);
}

void OnUseZoneCompleted(const std::string& zone, CBaseBoard* board) {
  if (Installed().onUseZoneCompleted) Installed().onUseZoneCompleted(zone, board);
}

void UseItemOnZone(CTransfertZone* zone, const std::string& item) {
  if (Installed().useItemOnZone) Installed().useItemOnZone(zone, item);
}

void ClickZone(CTransfertZone* zone, const std::string& item) {
  if (Installed().clickZone) Installed().clickZone(zone, item);
}

void OnMiniGamePassed(const std::string& level) {
  if (Installed().onMiniGamePassed) Installed().onMiniGamePassed(level);
}
