// Hands the game application the makers of the menus' dialogs and of the close-ups. The
// program calls it at start: a maker that registered itself from a static library would be
// dropped by the linker.
#pragma once

void RegisterGameDialogs();
