// Episode 6: a level put on screen, by level path.
#include "game/quest/ep6/Ep6Names.h"
#include "game/quest/ep6/Ep6Script.h"

namespace Quest::ep6 {

Table LevelEnteredRows() { return {}; }

}  // namespace Quest::ep6
