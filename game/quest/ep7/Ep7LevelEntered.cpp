// Episode 7: a level put on screen, by level path.
#include "game/quest/ep7/Ep7Names.h"
#include "game/quest/ep7/Ep7Script.h"

namespace Quest::ep7 {

Table LevelEnteredRows() { return {}; }

}  // namespace Quest::ep7
