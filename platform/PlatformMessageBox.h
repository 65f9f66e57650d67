// Modal message boxes. A box never blocks tests or headless runs: a hook set by a test
// captures it, and without a display (or with TAVORUND_MESSAGEBOX=stderr) the caption
// and text go to stderr.
//
// A real box is shown by a process of its own (the program started again, which shows
// the box and ends), so that it never holds the program up or keeps what the program
// holds: a request to end the program (see PlatformTermination.h) closes it, it ends with
// the program even when the program is killed, and it inherits no lock. After such a
// request no box is shown; the text goes to stderr instead.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Texts are 8-bit (Latin-1).
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;

// Replaces the box; an empty hook restores the normal behaviour.
void setMessageBoxHook(MessageBoxHook hook);

// A warning box with one OK button; returns when it is dismissed. False when the text
// went to stderr instead. The box shows the text wrapped into lines that fit the screen.
bool showMessageBox(const std::string& caption, const std::string& text);

// The longest line a box shows: a box as wide as that fits a screen of 800 pixels.
constexpr size_t kMessageBoxLineLength = 70;

// Test seam: the program started to show a box (it finds caption and text, in UTF-8, in
// the environment variables TAVORUND_MESSAGEBOX_CAPTION and TAVORUND_MESSAGEBOX_TEXT; it
// ends with 0 when the box was shown). Empty restores the program itself.
void setMessageBoxProgram(std::string path);

}  // namespace platform
