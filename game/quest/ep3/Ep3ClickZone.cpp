// Episode 3: a zone clicked without an item it takes, by zone name.
#include "game/quest/ep3/Ep3Names.h"
#include "game/quest/ep3/Ep3Script.h"

namespace Quest::ep3 {

Table ClickZoneRows() { return {}; }

}  // namespace Quest::ep3
