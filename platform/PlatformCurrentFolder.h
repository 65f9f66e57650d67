// The process's current (working) folder, which relative paths start from.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The current folder as an absolute path; "" when it cannot be read (for instance when
// it was removed).
std::string currentFolder();
// Makes the folder current (matched without regard to letter case, as every path is);
// false when it cannot be entered, and the current folder is then unchanged.
bool setCurrentFolder(std::string_view path);

}  // namespace platform
