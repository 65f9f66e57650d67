/*
 * Gathers episode 5's ten row tables, each built by its own function, into one EpisodeTables
 * value.
 */
#include "game/quest/ep5/Ep5Script.h"

namespace Quest {

EpisodeTables Ep5Tables() {
  return {ep5::UseItemRows(),          ep5::ClickZoneRows(),      ep5::ItemAddedRows(),
          ep5::UseZoneCompletedRows(), ep5::LevelEnteredRows(), ep5::LevelScriptRows(),
          ep5::BoardMadeRows(),        ep5::ObjectOpenedRows(), ep5::LevelLeftRows(),
          ep5::PuzzlePassedRows()};
}

}  // namespace Quest
