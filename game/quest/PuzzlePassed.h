// What solving a puzzle changes in the story beyond the puzzle's own switch to its next
// level, keyed by the puzzle's level path whatever the episode.
#pragma once

#include "game/quest/Dispatch.h"

namespace Quest {

Table PuzzlePassedRows();

}  // namespace Quest
