// Episode 3: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep3/Ep3Names.h"
#include "game/quest/ep3/Ep3Script.h"

namespace Quest::ep3 {

Table UseItemRows() { return {}; }

}  // namespace Quest::ep3
