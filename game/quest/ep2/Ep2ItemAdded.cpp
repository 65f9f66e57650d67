// Episode 2: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep2/Ep2Names.h"
#include "game/quest/ep2/Ep2Script.h"

namespace Quest::ep2 {

Table ItemAddedRows() { return {}; }

}  // namespace Quest::ep2
