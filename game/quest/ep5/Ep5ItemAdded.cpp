// Episode 5: an item that entered the inventory, by its name in lower case.
#include "game/quest/ep5/Ep5Names.h"
#include "game/quest/ep5/Ep5Script.h"

namespace Quest::ep5 {

Table ItemAddedRows() { return {}; }

}  // namespace Quest::ep5
