/*
 * Gathers episode 6's ten event tables, each built by its own function in its own file, into one
 * EpisodeTables.
 */
#include "game/quest/ep6/Ep6Script.h"

namespace Quest {

EpisodeTables Ep6Tables() {
  return {ep6::UseItemRows(),          ep6::ClickZoneRows(),      ep6::ItemAddedRows(),
          ep6::UseZoneCompletedRows(), ep6::LevelEnteredRows(), ep6::LevelScriptRows(),
          ep6::BoardMadeRows(),        ep6::ObjectOpenedRows(), ep6::LevelLeftRows(),
          ep6::PuzzlePassedRows()};
}

}  // namespace Quest
