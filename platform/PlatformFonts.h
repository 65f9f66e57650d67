// Stand-in for the Windows fonts folder. The game opens Windows font files by name
// ("arial.ttf") in that folder; here it is a folder of symbolic links, "fonts/" inside a
// per-user folder, in which each such name resolves to a metric-compatible free font:
//   arial.ttf -> Liberation Sans (Debian's fonts-liberation2)
// The links are (re)made on every call, so a moved font is picked up again.
#pragma once

#include <string>

namespace platform {

// The folder inside the given per-user folder, with a trailing '/', or empty when it
// cannot be made.
std::string windowsFontsFolder(const std::string& userFolder);

}  // namespace platform
