// Episode 6's tables, one per event kind, each in its own file, and its scenes.
#pragma once

#include "game/quest/Dispatch.h"
#include "game/quest/EpisodeScenes.h"
#include "game/shell/names/Ep6Names.h"

namespace Quest::ep6 {

// The episode's rows speak its names unqualified.
using namespace ::Ep6;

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

}  // namespace Quest::ep6

namespace Quest {

EpisodeTables Ep6Tables();
EpisodeScenes Ep6Scenes();

}  // namespace Quest
