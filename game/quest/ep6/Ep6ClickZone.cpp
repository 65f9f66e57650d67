// Episode 6: a zone clicked without an item it takes, by zone name.
#include "game/quest/ep6/Ep6Names.h"
#include "game/quest/ep6/Ep6Script.h"

namespace Quest::ep6 {

Table ClickZoneRows() { return {}; }

}  // namespace Quest::ep6
