/*
 * Makes a "fonts" folder inside a per-user folder and fills it with symbolic links from Windows
 * font file names to installed free fonts. It answers the folder's path, or empty when the folder
 * or any link cannot be made.
 */
#include "platform/PlatformFonts.h"

#include "platform/PlatformFiles.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace platform {

namespace {

struct FontLink {
  const char* windowsName;
  const char* target;
};
const FontLink fontLinks[] = {
    {"arial.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
};

std::string linkTarget(const std::string& link) {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  // readlink does not end its result with a terminator, so the returned length bounds the string.
  // A failure or a path that is not a link gives empty, which never equals a target.
  return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// Several processes may make the same link at once: whoever loses finds it made.
bool makeLink(const std::string& link, const char* target) {
  if (linkTarget(link) == target) return true;
  ::unlink(link.c_str());
  return ::symlink(target, link.c_str()) == 0 || (errno == EEXIST && linkTarget(link) == target);
}

}  // namespace

std::string windowsFontsFolder(const std::string& userFolder) {
  if (userFolder.empty()) return {};
  std::string folder = userFolder + (userFolder.back() == '/' ? "fonts/" : "/fonts/");
  if (makeFolder(folder, true) == MakeFolderResult::Failed) return {};
  for (const FontLink& font : fontLinks)
    if (!makeLink(folder + font.windowsName, font.target)) return {};
  return folder;
}

}  // namespace platform
