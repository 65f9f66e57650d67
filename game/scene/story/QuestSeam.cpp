/*
 * Keeps the installed quest steps in one static set and forwards each call to its step when that
 * step is set. It also connects the shell's quest interface: SetQuestSteps hands the shell a
 * single ShellSide. That object casts the shell's BoardOnScreen to CBaseBoard and calls the free
 * functions below, which reach the installed steps.
 */
#include "game/scene/story/QuestSeam.h"

#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/ShellQuestSteps.h"

namespace {

QuestSteps& Installed() {
  static QuestSteps steps;
  return steps;
}

// Runs the step when one is installed.
template <typename Step, typename... Args>
void Run(const Step& step, Args&&... args) {
  // Calling an empty std::function throws bad_function_call, so an unset step is skipped instead.
  if (step) step(std::forward<Args>(args)...);
}

// Every board the shell hands on is a scene board.
class ShellSide : public ShellQuestSteps {
 public:
  void OnItemAdded(const std::string& item, BoardOnScreen* board) override {
    ::OnItemAdded(item, dynamic_cast<CBaseBoard*>(board));
  }
  void OnLevelEntered(BoardOnScreen* board) override {
    ::OnLevelEntered(dynamic_cast<CBaseBoard*>(board));
  }
};

}  // namespace

QuestSteps SetQuestSteps(QuestSteps steps) {
  // One ShellSide for the program's lifetime; each call reconnects that same object.
  static ShellSide shellSide;
  ConnectShellQuestSteps(&shellSide);
  std::swap(Installed(), steps);
  return steps;
}

void UpdateLevelScript(CBaseBoard* board) { Run(Installed().updateLevelScript, board); }
void EraseHint(const std::string& hint) { Run(Installed().eraseHint, hint); }
void OnUseZoneCompleted(const std::string& zone, CBaseBoard* board) {
  Run(Installed().onUseZoneCompleted, zone, board);
}
void UseItemOnZone(CTransfertZone* zone, const std::string& item) {
  Run(Installed().useItemOnZone, zone, item);
}
void ClickZone(CTransfertZone* zone, const std::string& item) { Run(Installed().clickZone, zone, item); }
void OnMiniGamePassed(const std::string& level) { Run(Installed().onMiniGamePassed, level); }
void OnItemAdded(const std::string& item, CBaseBoard* board) { Run(Installed().onItemAdded, item, board); }
void OnLevelEntered(CBaseBoard* board) { Run(Installed().onLevelEntered, board); }
