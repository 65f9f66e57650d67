// The single-instance lock: a lock file named after the application's window-class text,
// in $XDG_RUNTIME_DIR (else the per-user folder), held for the life of the process.
#pragma once

#include <string>

namespace platform {

enum class InstanceLockResult {
  Acquired,       // this process holds it (also when it already did)
  HeldByAnother,  // another running copy holds it
  Unavailable     // no lock could be made; the caller runs on
};

InstanceLockResult acquireInstanceLock(const std::string& name);

// The lock file's path for a name (the name is reduced to safe characters and, when
// long, shortened with a hash so any length gives a valid file name).
std::string instanceLockPath(const std::string& name);

}  // namespace platform
