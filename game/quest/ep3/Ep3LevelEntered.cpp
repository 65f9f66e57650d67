// Episode 3: a level put on screen, by level path.
#include "game/quest/ep3/Ep3Names.h"
#include "game/quest/ep3/Ep3Script.h"

namespace Quest::ep3 {

Table LevelEnteredRows() { return {}; }

}  // namespace Quest::ep3
