// Episode 7: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep7/Ep7Names.h"
#include "game/quest/ep7/Ep7Script.h"

namespace Quest::ep7 {

Table ItemAddedRows() { return {}; }

}  // namespace Quest::ep7
