#include "platform/PlatformCurrentFolder.h"

#include "platform/PlatformFiles.h"

#include <unistd.h>

#include <memory>

namespace platform {

std::string currentFolder() {
  // getcwd with a null buffer sizes the result itself: no length limit.
  std::unique_ptr<char, decltype(&::free)> path(::getcwd(nullptr, 0), &::free);
  return path ? std::string(path.get()) : std::string();
}

bool setCurrentFolder(std::string_view path) {
  if (path.empty() || ::chdir(findPath(path).c_str()) != 0) return false;
  // The folder names kept for the lookup stand under the old current folder.
  forgetFolderListings();
  return true;
}

}  // namespace platform
