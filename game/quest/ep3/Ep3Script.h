// Episode 3's tables, one per event kind, each in its own file, and its scenes.
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

// The episode's rows speak its names unqualified.
using namespace ::Ep3;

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

}  // namespace Quest::ep3

namespace Quest {

EpisodeTables Ep3Tables();
EpisodeScenes Ep3Scenes();

}  // namespace Quest
