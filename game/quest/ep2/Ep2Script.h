// Episode 2's tables, one per event kind, each in its own file, and its scenes.
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep2Names.h"

namespace Quest::ep2 {

// The episode's rows speak its names unqualified.
using namespace ::Ep2;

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

}  // namespace Quest::ep2

namespace Quest {

EpisodeTables Ep2Tables();
EpisodeScenes Ep2Scenes();

}  // namespace Quest
