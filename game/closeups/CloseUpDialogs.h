// Hands the game application the makers of the close-ups (the plain close-up, the round table
// and the chest), and closes the open ones when the story moves on.
#pragma once

// Called by the program's start through the menus' registration: a maker that registered
// itself from a static library would be dropped by the linker.
void RegisterCloseUpDialogs();

// The open close-up closes after the delay in seconds (0: now, or when its blocking
// animation ends) and an open chest at once; nothing when neither is open. The story
// closes them when it moves the player on.
void CloseCloseUpDialogs(float delay);
