// Episode 6: a hidden-object use zone used up, by zone name.
#include "game/quest/ep6/Ep6Names.h"
#include "game/quest/ep6/Ep6Script.h"

namespace Quest::ep6 {

Table UseZoneCompletedRows() { return {}; }

}  // namespace Quest::ep6
