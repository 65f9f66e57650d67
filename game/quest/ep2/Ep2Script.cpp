/*
 * Gathers Episode 2's ten event tables into one EpisodeTables value, in that type's field order.
 */
#include "game/quest/ep2/Ep2Script.h"

namespace Quest {

EpisodeTables Ep2Tables() {
  return {ep2::UseItemRows(),          ep2::ClickZoneRows(),      ep2::ItemAddedRows(),
          ep2::UseZoneCompletedRows(), ep2::LevelEnteredRows(), ep2::LevelScriptRows(),
          ep2::BoardMadeRows(),        ep2::ObjectOpenedRows(), ep2::LevelLeftRows(),
          ep2::PuzzlePassedRows()};
}

}  // namespace Quest
