// Episode 4: a level put on screen, by level path.
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

Table LevelEnteredRows() {
  return {
      // Once the fountain runs, its creek is heard on every entry.
      Row::On({kForest}).If(FlagIs(kFountainSound, "yes")).Do({Loop(kCreekLoop)}),
  };
}

}  // namespace Quest::ep4
