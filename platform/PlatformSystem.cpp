/*
 * Fills an OSVersion from uname(); if the call fails every field stays zero or empty, and release
 * numbers that fail to parse stay zero.
 */
#include "platform/PlatformSystem.h"

#include <cstdio>
#include <sys/utsname.h>

namespace platform {

OSVersion operatingSystemVersion() {
  OSVersion version;
  utsname info;
  if (::uname(&info) != 0) return version;
  std::sscanf(info.release, "%d.%d.%d", &version.major, &version.minor, &version.build);
  version.name = std::string(info.sysname) + " " + info.release;
  return version;
}

}  // namespace platform
