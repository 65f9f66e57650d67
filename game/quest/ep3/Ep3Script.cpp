/*
 * Gathers episode 3's ten event tables, each built by its row function, into one EpisodeTables in
 * a fixed order.
 */
#include "game/quest/ep3/Ep3Script.h"

namespace Quest {

EpisodeTables Ep3Tables() {
  return {ep3::UseItemRows(),          ep3::ClickZoneRows(),      ep3::ItemAddedRows(),
          ep3::UseZoneCompletedRows(), ep3::LevelEnteredRows(), ep3::LevelScriptRows(),
          ep3::BoardMadeRows(),        ep3::ObjectOpenedRows(), ep3::LevelLeftRows(),
          ep3::PuzzlePassedRows()};
}

}  // namespace Quest
