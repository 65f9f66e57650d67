// Episode 1: a hidden-object use zone used up, by zone name.
#include "game/quest/ep1/Ep1Names.h"
#include "game/quest/ep1/Ep1Script.h"

namespace Quest::ep1 {

Table UseZoneCompletedRows() { return {}; }

}  // namespace Quest::ep1
