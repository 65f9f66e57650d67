#include "platform/PlatformInstance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/PlatformFiles.h"

namespace platform {

namespace {

constexpr char kActivationRequest[] = "activate";

std::mutex heldMutex;
struct HeldLock {
  int fd;        // never closed while held: closing any descriptor of the file drops the lock
  pid_t owner;   // a forked child inherits the table but not the ownership
  int listener;  // -1 when no socket could be made: copies then only end
};
// By the lock file's path: a process that moves its data home (a test giving itself a
// folder of its own) holds nothing in the new one.
std::map<std::string, HeldLock> heldLocks;  // kept open until exit

// The data home holds every program's per-user folder, so a copy of a program finds the
// lock of any other copy working on the same saves, whatever runtime folder each session
// gives it. The lock's name tells the programs apart.
std::string lockFolder() { return perUserDataHome(); }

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

bool socketAddress(const std::string& lockPath, sockaddr_un* address) {
  std::string path = lockPath + ".sock";
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Only the lock holder gets here, so a socket file left by a copy that crashed is stale.
int listenForRequests(const std::string& lockPath) {
  sockaddr_un address;
  if (!socketAddress(lockPath, &address)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlink(address.sun_path);
  mode_t previous = ::umask(0077);
  int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::umask(previous);
  if (bound != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void sendActivationRequest(const std::string& lockPath) {
  sockaddr_un address;
  if (!socketAddress(lockPath, &address)) return;
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  ::sendto(fd, kActivationRequest, sizeof kActivationRequest - 1, MSG_DONTWAIT,
           reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::close(fd);
}

}  // namespace

std::string instanceLockPath(const std::string& name) {
  std::string folder = lockFolder();
  if (folder.empty()) return {};
  return folder + "/" + safeFileName(name);
}

InstanceLockResult acquireInstanceLock(const std::string& name) {
  std::string path = instanceLockPath(name);
  // Made as the per-user folder would be, so that the first run of a new account is
  // guarded too.
  if (path.empty() || makeOwnerOnlyFolders(lockFolder()).empty()) return InstanceLockResult::Unavailable;
  std::lock_guard<std::mutex> guard(heldMutex);
  auto held = heldLocks.find(path);
  if (held != heldLocks.end() && held->second.owner == ::getpid())
    return InstanceLockResult::Acquired;

  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return InstanceLockResult::Unavailable;
  // A record lock belongs to this process alone: a child it forks (a helper that outlives
  // a killed program) never holds it, so it is free again the moment the program ends.
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &whole) != 0) {
    bool taken = errno == EACCES || errno == EAGAIN;
    ::close(fd);
    if (!taken) return InstanceLockResult::Unavailable;
    sendActivationRequest(path);
    return InstanceLockResult::HeldByAnother;
  }
  heldLocks[path] = {fd, ::getpid(), listenForRequests(path)};
  return InstanceLockResult::Acquired;
}

bool takeActivationRequest(const std::string& name) {
  const std::string path = instanceLockPath(name);
  std::lock_guard<std::mutex> guard(heldMutex);
  auto held = heldLocks.find(path);
  if (held == heldLocks.end() || held->second.owner != ::getpid() || held->second.listener < 0)
    return false;
  bool requested = false;
  char buffer[32];
  ssize_t got;
  while ((got = ::recv(held->second.listener, buffer, sizeof buffer, MSG_DONTWAIT)) >= 0)
    if (size_t(got) == sizeof kActivationRequest - 1 &&
        std::memcmp(buffer, kActivationRequest, size_t(got)) == 0)
      requested = true;
  return requested;
}

}  // namespace platform
