// Episode 1's tables, one per event kind, each in its own file, and its scenes.
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep1Names.h"

namespace Quest::ep1 {

// The episode's rows speak its names unqualified.
using namespace ::Ep1;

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

}  // namespace Quest::ep1

namespace Quest {

EpisodeTables Ep1Tables();
EpisodeScenes Ep1Scenes();

}  // namespace Quest
