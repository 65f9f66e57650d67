// Episode 5: an item used on a zone that accepts it, by zone name.
#include "game/quest/ep5/Ep5Names.h"
#include "game/quest/ep5/Ep5Script.h"

namespace Quest::ep5 {

Table UseItemRows() { return {}; }

}  // namespace Quest::ep5
