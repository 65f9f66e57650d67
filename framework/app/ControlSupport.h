// What the standard controls ask of the application: its default TrueType font and its
// cursor. Both do nothing while no application exists.
#pragma once

namespace Voro {

class FontRef;

// "arial.ttf" of the system fonts folder from the application's font cache, under the
// size as its variant, at that size.
void TakeSystemFont(FontRef& handle, int size);

// Cursor kinds the controls use.
enum ControlCursor { CURSOR_ARROW = 0, CURSOR_HAND = 1, CURSOR_DRAG = 2, CURSOR_IBEAM = 3 };
void SetAppCursor(int kind);

}  // namespace Voro
