// Episode 5: a hidden-object use zone used up, by zone name.
#include "game/quest/ep5/Ep5Names.h"
#include "game/quest/ep5/Ep5Script.h"

namespace Quest::ep5 {

Table UseZoneCompletedRows() { return {}; }

}  // namespace Quest::ep5
