// Episode 4: a hidden-object use zone used up, by zone name.
#include "game/quest/ep4/Ep4Names.h"
#include "game/quest/ep4/Ep4Script.h"

namespace Quest::ep4 {

Table UseZoneCompletedRows() { return {}; }

}  // namespace Quest::ep4
