// The story of the seven episodes, reached through the quest seam of the scenes.
#pragma once

#include "game/scene/story/BoardStoryCases.h"
#include "game/scene/story/QuestSeam.h"

namespace Quest {
struct Story;
const Story& TheStory();
}  // namespace Quest

// The quest seam's steps that run the story on the game on screen (the story is kept alive
// by the caller while they are installed).
QuestSteps StorySteps(const Quest::Story& story);

// The boards' cases that run the story's board tables and answer from its episodes' scenes.
BoardStoryCases StoryBoardCases(const Quest::Story& story);

// Installs the story's steps into the quest seam and its cases into the boards; the program
// calls it once at start-up.
void InstallQuest(const Quest::Story& story = Quest::TheStory());
