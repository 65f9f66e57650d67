// Episode 5: every update of a level, by level path.
#include "game/quest/ep5/Ep5Names.h"
#include "game/quest/ep5/Ep5Script.h"

namespace Quest::ep5 {

Table LevelScriptRows() { return {}; }

}  // namespace Quest::ep5
