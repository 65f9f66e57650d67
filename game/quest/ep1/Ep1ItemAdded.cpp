// Episode 1: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep1/Ep1Names.h"
#include "game/quest/ep1/Ep1Script.h"

namespace Quest::ep1 {

Table ItemAddedRows() { return {}; }

}  // namespace Quest::ep1
