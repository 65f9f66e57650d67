// Episode 7: every update of a level, by level path.
#include "game/quest/ep7/Ep7Script.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep7
