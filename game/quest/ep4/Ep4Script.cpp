/*
 * Collects episode 4's ten row tables, one per event kind, into the EpisodeTables that Ep4Tables
 * returns.
 */
#include "game/quest/ep4/Ep4Script.h"

namespace Quest {

EpisodeTables Ep4Tables() {
  return {ep4::UseItemRows(),          ep4::ClickZoneRows(),      ep4::ItemAddedRows(),
          ep4::UseZoneCompletedRows(), ep4::LevelEnteredRows(), ep4::LevelScriptRows(),
          ep4::BoardMadeRows(),        ep4::ObjectOpenedRows(), ep4::LevelLeftRows(),
          ep4::PuzzlePassedRows()};
}

}  // namespace Quest
