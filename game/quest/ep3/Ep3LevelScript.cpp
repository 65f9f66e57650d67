// Episode 3: every update of a level, by level path.
#include "game/quest/ep3/Ep3Names.h"
#include "game/quest/ep3/Ep3Script.h"

namespace Quest::ep3 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep3
