#include "platform/PlatformFiles.h"

#include "platform/TextConversion.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <signal.h>
#include <unordered_map>
#include <unordered_set>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> splitComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The names of one folder as the lookup needs them.
struct FolderNames {
  std::unordered_set<std::string> exact;
  // Each lower-cased name with the entry that answers it: of names equal but for case,
  // the first in sorted order, so the choice is stable.
  std::unordered_map<std::string, std::string> byFoldedName;
};

FolderNames readFolderNames(const std::string& folder) {
  FolderNames names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (dirent* d = ::readdir(dir)) {
    const std::string name = d->d_name;
    names.exact.insert(name);
    auto [entry, added] = names.byFoldedName.emplace(asciiLowerCase(name), name);
    if (!added && name < entry->second) entry->second = name;
  }
  ::closedir(dir);
  return names;
}

// The names of the folders searched so far, so that probing many names in one folder
// reads it once. Kept by the folder's path as found, relative ones under the current
// folder. The game's own writes drop the names of the folder written into;
// forgetFolderListings drops them all.
struct FolderListings {
  std::mutex mutex;
  std::string currentFolder;  // read when first needed
  std::unordered_map<std::string, FolderNames> byFolder;

  std::string keyOf(const std::string& folder) {
    if (!folder.empty() && folder[0] == '/') return folder;
    if (currentFolder.empty()) {
      std::unique_ptr<char, decltype(&::free)> path(::getcwd(nullptr, 0), &::free);
      if (path) currentFolder = path.get();
    }
    return folder.empty() ? currentFolder : joinPath(currentFolder, folder);
  }
};
FolderListings& folderListings() {
  static FolderListings listings;
  return listings;
}

// The entry of `folder` named `component`, or else one named so without regard to case;
// empty when none.
std::string matchComponent(const std::string& folder, const std::string& component) {
  FolderListings& listings = folderListings();
  std::lock_guard<std::mutex> guard(listings.mutex);
  const std::string key = listings.keyOf(folder);
  auto known = listings.byFolder.find(key);
  if (known == listings.byFolder.end())
    known = listings.byFolder.emplace(key, readFolderNames(folder)).first;
  const FolderNames& names = known->second;
  if (names.exact.count(component)) return component;
  auto entry = names.byFoldedName.find(asciiLowerCase(component));
  return entry == names.byFoldedName.end() ? std::string() : entry->second;
}

void forgetListing(const std::string& folder) {
  FolderListings& listings = folderListings();
  std::lock_guard<std::mutex> guard(listings.mutex);
  listings.byFolder.erase(listings.keyOf(folder));
}

void forgetListingAround(const std::string& path) { forgetListing(folderOf(path)); }

// Function-local so the engine's static start-up may ask for the program folder.
struct ProgramFolderState {
  std::mutex mutex;
  std::string override;
  std::string executableFolder;
};
ProgramFolderState& programFolderState() {
  static ProgramFolderState state;
  return state;
}

PathKind kindOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  return S_ISREG(st.st_mode) ? PathKind::File : PathKind::Other;
}

// A link is followed to the file it finally names, so that writing keeps the link; a
// path that does not exist yet (or a dangling link) is written where it is.
std::string finalTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target(resolved);
  std::free(resolved);
  return target;
}

// replaceFile's temporary files are hidden and named after their target, so that the
// leftovers of a killed write can be told from anything else in the folder.
std::string leftoverPrefix(const std::string& target) {
  const size_t slash = target.rfind('/');
  return "." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp-";
}
// Earlier versions named them without the target.
constexpr const char* kOldLeftoverPrefix = ".tmp-";
constexpr size_t kLeftoverRandomCharacters = 6;

bool isLeftoverName(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kLeftoverRandomCharacters &&
         name.compare(0, prefix.size(), prefix) == 0;
}

// Read from the kernel: setting the umask to read it would race with other threads.
mode_t currentUmask() {
  char line[256];
  if (FILE* file = std::fopen("/proc/self/status", "r")) {
    while (std::fgets(line, sizeof line, file))
      if (std::strncmp(line, "Umask:", 6) == 0) {
        std::fclose(file);
        return mode_t(std::strtoul(line + 6, nullptr, 8));
      }
    std::fclose(file);
  }
  return 022;
}

bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// Past a file-size limit (ulimit -f) a write ends the program unless the signal is
// ignored; ignored, the write fails and the save is reported as failed, which loses
// nothing. A handler the program set stays.
void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
    ::signal(SIGXFSZ, SIG_IGN);
}

std::string readExecutableFolder() {
  std::string exe(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n <= 0) return ".";
  exe.resize(size_t(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace

std::string normalizeSeparators(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

namespace {

// findPath's walk over a path that does not exist as written.
std::string matchPath(const std::string& normal) {
  std::string resolved = normal[0] == '/' ? "/" : "";
  std::vector<std::string> parts = splitComponents(normal);
  bool matching = true;
  for (const std::string& part : parts) {
    std::string next = joinPath(resolved, part);
    if (matching && part != "." && part != "..") {
      std::string found = matchComponent(resolved, part);
      // An entry made since the names were kept, by another program, answers as written
      // (the whole path is known to be missing).
      if (found != part && next != normal && exists(next)) found = part;
      if (found.empty())
        matching = false;
      else
        next = joinPath(resolved, found);
    }
    resolved = next;
  }
  if (normal.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved;
}

// stat of the path as findPath finds it, without asking twice about a path missing as
// written that the lookup leaves as it is.
bool statFound(std::string_view path, struct stat* st) {
  const std::string normal = normalizeSeparators(path);
  if (normal.empty()) return false;
  if (::stat(normal.c_str(), st) == 0) return true;
  const std::string found = matchPath(normal);
  return found != normal && ::stat(found.c_str(), st) == 0;
}

}  // namespace

std::string findPath(std::string_view path) {
  std::string normal = normalizeSeparators(path);
  if (normal.empty() || exists(normal)) return normal;
  return matchPath(normal);
}

void forgetFolderListings() {
  FolderListings& listings = folderListings();
  std::lock_guard<std::mutex> guard(listings.mutex);
  listings.byFolder.clear();
  listings.currentFolder.clear();
}

FILE* openFile(std::string_view path, const char* mode) {
  const std::string found = findPath(path);
  FILE* file = std::fopen(found.c_str(), mode);
  if (file && std::strpbrk(mode, "wa")) forgetListingAround(found);
  return file;
}

PathKind pathKind(std::string_view path) {
  struct stat st;
  if (!statFound(path, &st)) return PathKind::Missing;
  return kindOf(st);
}

int64_t fileSize(std::string_view path) {
  struct stat st;
  if (!statFound(path, &st) || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

FileStatus fileStatus(std::string_view path) {
  FileStatus status;
  struct stat st;
  if (!statFound(path, &st)) return status;
  status.kind = kindOf(st);
  status.size = static_cast<int64_t>(st.st_size);
  status.modificationTime = static_cast<int64_t>(st.st_mtime);
  return status;
}

int64_t modificationTimeNs(std::string_view path) {
  struct stat st;
  if (::stat(findPath(path).c_str(), &st) != 0) return 0;
  return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool setModificationTimeNs(std::string_view path, int64_t time) {
  const struct timespec times[2] = {{0, UTIME_OMIT},
                                    {time_t(time / 1000000000), long(time % 1000000000)}};
  return ::utimensat(AT_FDCWD, findPath(path).c_str(), times, 0) == 0;
}

MakeFolderResult makeFolder(std::string_view path, bool ownerOnly) {
  std::string target = findPath(path);
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (target.empty()) return MakeFolderResult::Failed;
  if (::mkdir(target.c_str(), ownerOnly ? 0700 : 0777) == 0) {
    forgetListingAround(target);
    return MakeFolderResult::Created;
  }
  return errno == EEXIST ? MakeFolderResult::AlreadyExists : MakeFolderResult::Failed;
}

std::vector<FolderEntry> listFolder(std::string_view path) {
  std::vector<FolderEntry> entries;
  std::string folder = path.empty() ? std::string(".") : findPath(path);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return entries;
  while (dirent* d = ::readdir(dir)) {
    FolderEntry e;
    e.name = d->d_name;
    if (d->d_type == DT_DIR) {
      e.isFolder = true;
    } else if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
      const std::string full = joinPath(folder, e.name);
      struct stat st;
      e.isFolder = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      e.isLink = d->d_type == DT_LNK || (::lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    }
    entries.push_back(std::move(e));
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const std::string fa = asciiLowerCase(a.name), fb = asciiLowerCase(b.name);
    return fa != fb ? fa < fb : a.name < b.name;
  });
  return entries;
}

bool removeFolder(std::string_view path) {
  std::string target = findPath(path);
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (::rmdir(target.c_str()) != 0) return false;
  forgetListing(target);
  forgetListingAround(target);
  return true;
}

std::string makeUniqueFolder(std::string_view parent, std::string_view prefix) {
  std::string path = joinPath(findPath(parent), std::string(prefix) + "XXXXXX");
  // mkdtemp makes the folder 0700 whatever the umask.
  if (!::mkdtemp(path.data())) return {};
  forgetListingAround(path);
  return path;
}

ReadResult readFile(std::string_view path, std::string& bytes, int64_t maxBytes) {
  // Non-blocking, so that a pipe in a file's place cannot hold the program up.
  int fd = ::open(findPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  struct stat st;
  ReadResult result = ReadResult::Read;
  if (::fstat(fd, &st) != 0)
    result = ReadResult::Failed;
  else if (!S_ISREG(st.st_mode))
    result = ReadResult::NotAFile;
  else if (st.st_size > maxBytes)
    result = ReadResult::TooLarge;
  const size_t before = bytes.size();
  // One byte past the bound tells a file that grew while it was read.
  int64_t left = maxBytes + 1;
  char chunk[65536];
  while (result == ReadResult::Read && left > 0) {
    ssize_t n = ::read(fd, chunk, size_t(std::min<int64_t>(left, int64_t(sizeof chunk))));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = ReadResult::Failed;
    if (n <= 0) break;
    bytes.append(chunk, size_t(n));
    left -= n;
  }
  if (result == ReadResult::Read && left == 0) result = ReadResult::TooLarge;
  ::close(fd);
  if (result != ReadResult::Read) bytes.resize(before);
  return result;
}

std::string describeReadResult(ReadResult result, int64_t maxBytes) {
  switch (result) {
    case ReadResult::Read: return "was read";
    case ReadResult::Missing: return "does not exist";
    case ReadResult::NotAFile: return "is not a regular file";
    case ReadResult::TooLarge: return "is larger than " + std::to_string(maxBytes) + " bytes";
    case ReadResult::Failed: break;
  }
  return "cannot be read";
}

bool replaceFile(std::string_view path, const void* data, size_t size, FileAccess access) {
  ignoreFileSizeSignal();
  const std::string target = finalTarget(findPath(path));
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string temp = joinPath(folder, leftoverPrefix(target) + "XXXXXX");
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;

  const char* bytes = static_cast<const char*>(data);
  size_t written = 0;
  bool ok = true;
  while (ok && written < size) {
    ssize_t n = ::write(fd, bytes + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += size_t(n);
  }
  // A replaced file keeps the permissions of the one it replaces; mkstemp made the new one 0600.
  struct stat old;
  if (ok && ::stat(target.c_str(), &old) == 0)
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  else if (ok && access == FileAccess::Shared)
    ok = ::fchmod(fd, 0666 & ~currentUmask()) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  forgetListingAround(target);
  // The new name must reach the disk too, or a power cut could bring back the old file.
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

int removeReplaceLeftovers(std::string_view path) {
  const std::string target = finalTarget(findPath(path));
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string prefix = leftoverPrefix(target);
  int removed = 0;
  for (const FolderEntry& entry : listFolder(folder)) {
    if (!isLeftoverName(entry.name, prefix) && !isLeftoverName(entry.name, kOldLeftoverPrefix))
      continue;
    struct stat st;
    const std::string full = joinPath(folder, entry.name);
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0)
      ++removed;
  }
  return removed;
}

bool renameFile(std::string_view from, std::string_view to) {
  std::string source = findPath(from);
  std::string target = findPath(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
    return false;
  forgetListingAround(source);
  forgetListingAround(target);
  return true;
}

std::string resolvedPath(std::string_view path) {
  char* resolved = realpath(findPath(path).c_str(), nullptr);
  if (!resolved) return std::string();
  std::string result(resolved);
  free(resolved);
  return result;
}

std::string programFolder() {
  ProgramFolderState& state = programFolderState();
  std::lock_guard<std::mutex> guard(state.mutex);
  if (!state.override.empty()) return state.override;
  if (state.executableFolder.empty()) state.executableFolder = readExecutableFolder();
  return state.executableFolder;
}

void setProgramFolderOverride(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  ProgramFolderState& state = programFolderState();
  std::lock_guard<std::mutex> guard(state.mutex);
  state.override = std::move(folder);
}

std::string perUserDataHome() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return dataHome;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return {};
  return std::string(home) + "/.local/share";
}

std::string makeOwnerOnlyFolders(const std::string& path) {
  if (path.empty() || path[0] != '/') return {};
  // Existing folders are never widened.
  std::string made;
  for (const std::string& part : splitComponents(path)) {
    made += "/" + part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return {};
  }
  return pathKind(made) == PathKind::Folder ? made : std::string();
}

std::string perUserFolder(std::string_view company, std::string_view product) {
  const std::string root = perUserDataHome();
  if (root.empty() || !isPlainName(company) || !isPlainName(product)) return {};
  return makeOwnerOnlyFolders(root + "/" + std::string(company) + "/" + std::string(product));
}

}  // namespace platform
