// Episode 5: a zone clicked without an item it takes, by zone name.
#include "game/quest/ep5/Ep5Names.h"
#include "game/quest/ep5/Ep5Script.h"

namespace Quest::ep5 {

Table ClickZoneRows() { return {}; }

}  // namespace Quest::ep5
