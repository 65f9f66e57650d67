// Episode 5: a level put on screen, by level path.
#include "game/quest/ep5/Ep5Names.h"
#include "game/quest/ep5/Ep5Script.h"

namespace Quest::ep5 {

Table LevelEnteredRows() { return {}; }

}  // namespace Quest::ep5
