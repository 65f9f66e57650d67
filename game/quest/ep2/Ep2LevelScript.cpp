// Episode 2: every update of a level, by level path.
#include "game/quest/ep2/Ep2Names.h"
#include "game/quest/ep2/Ep2Script.h"

namespace Quest::ep2 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep2
