// Episode 6: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep6/Ep6Names.h"
#include "game/quest/ep6/Ep6Script.h"

namespace Quest::ep6 {

Table ItemAddedRows() { return {}; }

}  // namespace Quest::ep6
