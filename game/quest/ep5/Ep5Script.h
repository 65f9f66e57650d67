// Episode 5's tables, one per event kind, each in its own file, and its scenes.
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"

namespace Quest::ep5 {

Table UseItemRows();
Table ClickZoneRows();
Table ItemAddedRows();
Table UseZoneCompletedRows();
Table LevelEnteredRows();
Table LevelScriptRows();
Table BoardMadeRows();
Table ObjectOpenedRows();
Table LevelLeftRows();
Table PuzzlePassedRows();

}  // namespace Quest::ep5

namespace Quest {

EpisodeTables Ep5Tables();
EpisodeScenes Ep5Scenes();

}  // namespace Quest
