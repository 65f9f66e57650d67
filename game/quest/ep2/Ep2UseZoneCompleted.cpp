// Episode 2: a hidden-object use zone used up, by zone name.
#include "game/quest/ep2/Ep2Names.h"
#include "game/quest/ep2/Ep2Script.h"

namespace Quest::ep2 {

Table UseZoneCompletedRows() { return {}; }

}  // namespace Quest::ep2
