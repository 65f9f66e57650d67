// Episode 4: a zone clicked without an item it takes, by zone name.
#include "game/quest/ep4/Ep4Names.h"
#include "game/quest/ep4/Ep4Script.h"

namespace Quest::ep4 {

Table ClickZoneRows() { return {}; }

}  // namespace Quest::ep4
