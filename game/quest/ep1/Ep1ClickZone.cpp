// Episode 1: a zone clicked without an item it takes, by zone name.
#include "game/quest/ep1/Ep1Names.h"
#include "game/quest/ep1/Ep1Script.h"

namespace Quest::ep1 {

Table ClickZoneRows() { return {}; }

}  // namespace Quest::ep1
