// What the desktop offers a game: a file chooser and a web browser. Both run programs of
// the desktop (zenity, xdg-open) directly, never through a shell, so nothing in a path or
// link is ever read as a command.
#pragma once

#include <string>

namespace platform {

struct FileDialogResult {
  std::string path;   // the chosen file; empty when none was chosen
  std::string error;  // why no dialog could be shown; empty when it was
};

// A modal chooser of one existing file matching the pattern (e.g. "*.xml"), named by
// filterName, opened in initialFolder. Cancelling, a failed dialog, no display and no
// dialog program all choose nothing.
FileDialogResult showOpenFileDialog(const std::string& initialFolder,
                                    const std::string& filterName, const std::string& pattern);

// Whether the link may be handed to the browser: http or https, at most 2048 bytes, no
// spaces or control characters.
bool isOpenableWebLink(const std::string& url);

// Hands the link to the desktop's opener without waiting for it; the child is reaped in
// the background. False, with the reason, when the link is refused or nothing started.
bool openWebLink(const std::string& url, std::string* error);

}  // namespace platform
