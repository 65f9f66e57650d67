// Episode 6: every update of a level, by level path.
#include "game/quest/ep6/Ep6Script.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep6
