// The scene boards the level loader can make, by level type.
#pragma once

// Gives the shell's board factory a maker for each level type built in this folder.
void RegisterSceneBoards();
