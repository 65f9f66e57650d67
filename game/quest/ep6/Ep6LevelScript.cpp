// Episode 6: every update of a level, by level path.
#include "game/quest/ep6/Ep6Names.h"
#include "game/quest/ep6/Ep6Script.h"

namespace Quest::ep6 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep6
