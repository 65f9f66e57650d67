// The story of the seven episodes, reached through the quest seam of the scenes.
#pragma once

// Installs the story's steps into the quest seam; the program calls it once at start-up.
void InstallQuest();
