// Episode 2: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep2/Ep2Names.h"
#include "game/quest/ep2/Ep2Script.h"

namespace Quest::ep2 {

Table UseItemRows() { return {}; }

}  // namespace Quest::ep2
