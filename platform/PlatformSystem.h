// What the operating system says about itself.
#pragma once

#include <string>

namespace platform {

struct OSVersion {
  int major = 0;
  int minor = 0;
  int build = 0;
  std::string name;  // e.g. "Linux 6.1.0-18-amd64"
};

// From uname(): the kernel's release numbers and its name.
OSVersion operatingSystemVersion();

}  // namespace platform
