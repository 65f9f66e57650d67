// Episode 1: a level put on screen, by level path.
#include "game/quest/ep1/Ep1Names.h"
#include "game/quest/ep1/Ep1Script.h"

namespace Quest::ep1 {

Table LevelEnteredRows() { return {}; }

}  // namespace Quest::ep1
