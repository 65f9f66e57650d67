// Episode 5's tables, one per event kind, each in its own file, and its scenes.
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

// The episode's rows speak its names unqualified.
using namespace ::Ep5;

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
