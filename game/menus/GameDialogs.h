// Hands the game application the makers of the menus' dialogs. The program calls it at
// start: a maker that registered itself from a static library would be dropped by the
// linker. It also closes the open close-ups when the story moves on.
#pragma once

void RegisterGameDialogs();

// The open close-up closes after the delay in seconds (0: now, or when its blocking
// animation ends) and an open chest at once; nothing when neither is open. The story
// closes them when it moves the player on.
void CloseCloseUpDialogs(float delay);
