// Episode 7: a hidden-object use zone used up, by zone name.
#include "game/quest/ep7/Ep7Names.h"
#include "game/quest/ep7/Ep7Script.h"

namespace Quest::ep7 {

Table UseZoneCompletedRows() { return {}; }

}  // namespace Quest::ep7
