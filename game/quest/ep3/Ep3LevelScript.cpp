// Episode 3: every update of a level, by level path.
#include "game/quest/ep3/Ep3Script.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

Table LevelScriptRows() {
  return {
      // The solved door puzzle opens the doors to Helios once the screen has faded in.
      Row::On({kTempleEntrance})
          .If(All({FaderIdle(), FlagIs(kOpenHeliosDoors, "yes")}))
          .Do({SetFlag(kOpenHeliosDoors, "no"), Hide(kTempleEntrance, "door_puzle_right_1", Fade()),
               Hide(kTempleEntrance, "door_puzle_right_2", Fade()),
               Hide(kTempleEntrance, "doors_closed", Fade()), Show(kTempleEntrance, "doors_opened", Fade())}),
  };
}

}  // namespace Quest::ep3
