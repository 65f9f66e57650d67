// Hands the shell the makers of the menus' boards (splash screens and main menu). The
// program calls it at start, beside RegisterGameDialogs, for the same reason.
#pragma once

void RegisterMenuBoards();
