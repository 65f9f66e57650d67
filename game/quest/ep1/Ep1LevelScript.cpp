// Episode 1: every update of a level, by level path.
#include "game/quest/ep1/Ep1Names.h"
#include "game/quest/ep1/Ep1Script.h"

namespace Quest::ep1 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep1
