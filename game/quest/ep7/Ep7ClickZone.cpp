// Episode 7: a zone clicked without an item it takes, by zone name.
#include "game/quest/ep7/Ep7Names.h"
#include "game/quest/ep7/Ep7Script.h"

namespace Quest::ep7 {

Table ClickZoneRows() { return {}; }

}  // namespace Quest::ep7
