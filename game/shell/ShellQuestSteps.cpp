/*
 * One process-wide pointer, set and read here and never deleted here.
 */
#include "game/shell/ShellQuestSteps.h"

namespace {

ShellQuestSteps* connected = nullptr;

}  // namespace

void ConnectShellQuestSteps(ShellQuestSteps* steps) { connected = steps; }

ShellQuestSteps* ConnectedShellQuestSteps() { return connected; }
