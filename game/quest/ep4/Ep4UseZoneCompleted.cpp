// Episode 4: a hidden-object use zone used up, by zone name.
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

Table UseZoneCompletedRows() {
  return {
      // The zone keeps the name it had in episode 3's scene.
      Row::On({"to_use_vase2_on_mug_ep3"})
          .Do({Hide(BoardLevel, "vase2", NoFade()), Hide(BoardLevel, "mug", NoFade()),
               Show(BoardLevel, "mug_completed", NoFade())}),
  };
}

}  // namespace Quest::ep4
