#include "platform/PlatformInstance.h"

#include "platform/PlatformFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex heldMutex;
struct HeldLock {
  int fd;
  pid_t owner;  // a forked child inherits the table but not the ownership
};
std::map<std::string, HeldLock> heldLocks;  // kept open until exit

std::string lockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && pathKind(runtime) == PathKind::Folder) return runtime;
  return perUserFolder();
}

std::string safeFileName(const std::string& name) {
  std::string safe;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.';
    safe += plain ? c : '_';
  }
  constexpr size_t kMaxStem = 128;
  if (safe.size() > kMaxStem) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the full name
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(hash));
    safe = safe.substr(0, kMaxStem) + suffix;
  }
  return safe + ".lock";
}

}  // namespace

std::string instanceLockPath(const std::string& name) {
  std::string folder = lockFolder();
  if (folder.empty()) return {};
  return folder + "/" + safeFileName(name);
}

InstanceLockResult acquireInstanceLock(const std::string& name) {
  std::lock_guard<std::mutex> guard(heldMutex);
  auto held = heldLocks.find(name);
  if (held != heldLocks.end() && held->second.owner == ::getpid()) return InstanceLockResult::Acquired;

  std::string path = instanceLockPath(name);
  if (path.empty()) return InstanceLockResult::Unavailable;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return InstanceLockResult::Unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? InstanceLockResult::HeldByAnother : InstanceLockResult::Unavailable;
  }
  heldLocks[name] = {fd, ::getpid()};
  return InstanceLockResult::Acquired;
}

}  // namespace platform
