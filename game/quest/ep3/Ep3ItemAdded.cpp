// Episode 3: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep3/Ep3Names.h"
#include "game/quest/ep3/Ep3Script.h"

namespace Quest::ep3 {

Table ItemAddedRows() { return {}; }

}  // namespace Quest::ep3
