// Episode 7: every update of a level, by level path.
#include "game/quest/ep7/Ep7Names.h"
#include "game/quest/ep7/Ep7Script.h"

namespace Quest::ep7 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep7
