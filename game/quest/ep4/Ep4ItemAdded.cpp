// Episode 4: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep4/Ep4Names.h"
#include "game/quest/ep4/Ep4Script.h"

namespace Quest::ep4 {

Table ItemAddedRows() { return {}; }

}  // namespace Quest::ep4
