// Modal message boxes. A box never blocks tests or headless runs: a hook set by a test
// captures it, and without a display (or with TAVORUND_MESSAGEBOX=stderr) the caption
// and text go to stderr.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Texts are 8-bit (Latin-1).
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;

// Replaces the box; an empty hook restores the normal behaviour.
void setMessageBoxHook(MessageBoxHook hook);

// A warning box with one OK button; returns when it is dismissed.
void showMessageBox(const std::string& caption, const std::string& text);

}  // namespace platform
