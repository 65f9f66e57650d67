// Episode 4's tables, one per event kind, each in its own file, and its scenes.
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

// The episode's rows speak its names unqualified.
using namespace ::Ep4;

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

}  // namespace Quest::ep4

namespace Quest {

EpisodeTables Ep4Tables();
EpisodeScenes Ep4Scenes();

}  // namespace Quest
