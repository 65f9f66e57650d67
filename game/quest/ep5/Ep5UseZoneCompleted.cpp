// Episode 5: a hidden-object use zone used up, by zone name.
#include "game/quest/Routines.h"
#include "game/quest/ep5/Ep5Script.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

Table UseZoneCompletedRows() {
  return {
      Row::On({"to_use_scabbard_on_dagger_ep5"})
          .Do(UseZoneCompletion("dagger", "scabbard", "dagger_completed")),
      Row::On({"to_use_lace_on_sack_ep5"}).Do(UseZoneCompletion("lace", "sack", "sack_completed")),
  };
}

}  // namespace Quest::ep5
