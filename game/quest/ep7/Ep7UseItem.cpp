// Episode 7: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep7/Ep7Names.h"
#include "game/quest/ep7/Ep7Script.h"

namespace Quest::ep7 {

Table UseItemRows() { return {}; }

}  // namespace Quest::ep7
