#include "game/quest/Quest.h"

#include "game/scene/QuestSeam.h"

// No episode is written yet: the seam runs empty steps.
void InstallQuest() { SetQuestSteps(QuestSteps{}); }
