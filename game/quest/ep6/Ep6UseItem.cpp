// Episode 6: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep6/Ep6Names.h"
#include "game/quest/ep6/Ep6Script.h"

namespace Quest::ep6 {

Table UseItemRows() { return {}; }

}  // namespace Quest::ep6
