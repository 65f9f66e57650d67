// Episode 3: a hidden-object use zone used up, by zone name.
#include "game/quest/ep3/Ep3Names.h"
#include "game/quest/ep3/Ep3Script.h"

namespace Quest::ep3 {

Table UseZoneCompletedRows() { return {}; }

}  // namespace Quest::ep3
