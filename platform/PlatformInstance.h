// The single-instance lock: a lock file named after the application's window-class text,
// in the data home of the per-user folders (never the session's runtime folder: copies
// started from different sessions share their saves all the same), held for the life of
// the process.
// The holder also listens on an owner-only socket next to the lock file; a second copy
// that finds the lock taken sends it a request to come forward.
#pragma once

#include <string>

namespace platform {

enum class InstanceLockResult {
  Acquired,       // this process holds it (also when it already did)
  HeldByAnother,  // another running copy holds it
  Unavailable     // no lock could be made; the caller runs on
};

// HeldByAnother also means the running copy was asked to come forward.
InstanceLockResult acquireInstanceLock(const std::string& name);

// True once for each request that reached this process's lock of that name (never
// blocks); the window layer raises the windows of that class.
bool takeActivationRequest(const std::string& name);

// The lock file's path for a name (the name is reduced to safe characters and, when
// long, shortened with a hash so any length gives a valid file name).
std::string instanceLockPath(const std::string& name);

}  // namespace platform
