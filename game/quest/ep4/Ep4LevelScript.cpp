// Episode 4: every update of a level, by level path.
#include "game/quest/ep4/Ep4Names.h"
#include "game/quest/ep4/Ep4Script.h"

namespace Quest::ep4 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep4
