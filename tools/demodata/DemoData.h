// The data set the game boots from when it has no data of its own: everything the main
// menu and its first-run dialogs read, drawn, written and rendered by code (pictures,
// cursors, image fonts over a free TrueType family, texts, levels, the tuning, sounds and
// the particle effects the boards name). It never holds the archive, the end-survey link
// or per-user files.
#pragma once

#include "tools/demodata/painting/DemoCanvas.h"

#include <string>

namespace tools {

// Writes the set into the folder (made when missing), leaving nothing else changed. The
// same fonts give the same bytes on every run. False, with the reason, on the first file
// that cannot be made.
bool WriteDemoData(const std::string& folder, const DemoFontFiles& fonts, std::string* error);

}  // namespace tools
