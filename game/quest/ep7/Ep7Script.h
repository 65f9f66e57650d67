// Episode 7's tables, one per event kind, each in its own file, and its scenes.
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

// The episode's rows speak its names unqualified.
using namespace ::Ep7;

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

}  // namespace Quest::ep7

namespace Quest {

EpisodeTables Ep7Tables();
EpisodeScenes Ep7Scenes();

}  // namespace Quest
