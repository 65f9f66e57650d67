/*
 * Collects episode 1's ten row tables, one per event kind, into the EpisodeTables that TheStory
 * stores.
 */
#include "game/quest/ep1/Ep1Script.h"

namespace Quest {

EpisodeTables Ep1Tables() {
  return {ep1::UseItemRows(),          ep1::ClickZoneRows(),      ep1::ItemAddedRows(),
          ep1::UseZoneCompletedRows(), ep1::LevelEnteredRows(), ep1::LevelScriptRows(),
          ep1::BoardMadeRows(),        ep1::ObjectOpenedRows(), ep1::LevelLeftRows(),
          ep1::PuzzlePassedRows()};
}

}  // namespace Quest
