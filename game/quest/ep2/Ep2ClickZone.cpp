// Episode 2: a zone clicked without an item it takes, by zone name.
#include "game/quest/ep2/Ep2Names.h"
#include "game/quest/ep2/Ep2Script.h"

namespace Quest::ep2 {

Table ClickZoneRows() { return {}; }

}  // namespace Quest::ep2
