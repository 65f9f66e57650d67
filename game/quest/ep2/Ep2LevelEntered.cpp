// Episode 2: a level put on screen, by level path.
#include "game/quest/ep2/Ep2Names.h"
#include "game/quest/ep2/Ep2Script.h"

namespace Quest::ep2 {

Table LevelEnteredRows() { return {}; }

}  // namespace Quest::ep2
