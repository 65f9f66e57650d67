// Input: the engine's key codes and the operating system's virtual keys, the key state,
// the mouse in game coordinates, the system cursor and the software cursor a window
// draws itself.
#pragma once

class KWindow;

// Engine key codes 0 to 99 name keys; 100 is no key.
constexpr int kEngineKeyCount = 101;
constexpr int kNoEngineKey = 100;
// The virtual key of each engine code (-1 for code 100). Shift and control have two codes.
extern const int EngineKeyTable[kEngineKeyCount];

// A new window's input: the mouse transform is reset and the software cursor's picture is
// made again for the current renderer.
void initInput(KWindow* window);
// Deletes the cursor picture and forgets the window (the window is going away).
void closeInput();

// 100 for virtual keys without an engine code and for values outside 0..255.
int engineKeyFromVirtualKey(int virtualKey);
// Whether the key is down now; false for 100 and above.
bool isKeyDown(int engineKey);

// Where the game area lies in the window's client area and its scale (game units per
// client pixel); true when anything changed.
bool setMouseTransform(int offsetX, int offsetY, float scale);
// The mouse in game coordinates; 0 before any window.
int getMouseX();
int getMouseY();
void setMousePosition(int x, int y);

// The game's own show and hide: the hidden state is remembered, and windows and message
// boxes honour it when the pointer crosses their frame.
void showMouseCursor();
void hideMouseCursor();
bool isMouseCursorHidden();
// Shows or hides the system cursor without changing the remembered state.
void setSystemCursorVisible(bool visible);

// Draws the cursor picture at the mouse (the window's presentation calls it).
void drawSoftwareCursor();
