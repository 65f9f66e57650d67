// Episode 1: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep1/Ep1Names.h"
#include "game/quest/ep1/Ep1Script.h"

namespace Quest::ep1 {

Table UseItemRows() { return {}; }

}  // namespace Quest::ep1
