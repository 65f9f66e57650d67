// Episode 4: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep4/Ep4Names.h"
#include "game/quest/ep4/Ep4Script.h"

namespace Quest::ep4 {

Table UseItemRows() { return {}; }

}  // namespace Quest::ep4
