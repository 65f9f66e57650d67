/*
 * Bundles episode 7's ten row tables, one function per event kind, into one EpisodeTables value,
 * placed by position.
 */
#include "game/quest/ep7/Ep7Script.h"

namespace Quest {

EpisodeTables Ep7Tables() {
  return {ep7::UseItemRows(),          ep7::ClickZoneRows(),      ep7::ItemAddedRows(),
          ep7::UseZoneCompletedRows(), ep7::LevelEnteredRows(), ep7::LevelScriptRows(),
          ep7::BoardMadeRows(),        ep7::ObjectOpenedRows(), ep7::LevelLeftRows(),
          ep7::PuzzlePassedRows()};
}

}  // namespace Quest
