// Files and folders. Paths may be written with '\' or '/': both are separators here.
// When a path does not exist as written, each component is matched without regard to
// letter case, because the game's data was authored on a case-insensitive file system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Turns every '\' into '/'.
std::string normalizeSeparators(std::string_view path);

// The path as it exists on disk: as written when it exists, otherwise with each existing
// component matched case-insensitively; components that match nothing are kept as written
// (so a file about to be created lands in the matched folder). The names of a folder
// searched once are kept for the next search there; writing, renaming or removing through
// the functions below drops them for the folder written into, a change of the current
// folder drops them all.
std::string findPath(std::string_view path);
// Drops the names kept of every folder, so that changes made by other programs are seen.
void forgetFolderListings();

FILE* openFile(std::string_view path, const char* mode);

// Other: something that is neither, such as a device, a pipe or a socket.
enum class PathKind { Missing, File, Folder, Other };
PathKind pathKind(std::string_view path);

// Size in bytes of an existing regular file, or -1.
int64_t fileSize(std::string_view path);

struct FileStatus {
  PathKind kind = PathKind::Missing;
  int64_t size = 0;
  int64_t modificationTime = 0;  // seconds since 1970
};
// Kind, size and modification time; kind Missing when the path cannot be queried.
FileStatus fileStatus(std::string_view path);

// The modification time in nanoseconds since 1970; 0 when the path cannot be queried.
int64_t modificationTimeNs(std::string_view path);
// Gives the file that modification time; false when it cannot.
bool setModificationTimeNs(std::string_view path, int64_t time);

enum class MakeFolderResult { Created, AlreadyExists, Failed };
// Creates one folder (its parent must exist). ownerOnly gives mode 0700.
MakeFolderResult makeFolder(std::string_view path, bool ownerOnly = false);

struct FolderEntry {
  std::string name;
  bool isFolder = false;  // also for a link to a folder
  bool isLink = false;    // a symbolic link, whatever it points at
};
// Every entry of one folder, "." and ".." included, sorted by case-folded name so the
// order does not depend on the file system. Empty when the folder cannot be read.
std::vector<FolderEntry> listFolder(std::string_view path);

// Removes an empty folder; false when it is missing, not empty or cannot be removed.
bool removeFolder(std::string_view path);

// Creates a folder of a name nobody can guess in advance (parent, "/", prefix and six
// random characters), owner-only (0700). Its path, or "" when it cannot be made.
std::string makeUniqueFolder(std::string_view parent, std::string_view prefix);

// Who may read a file that replaceFile creates: its owner alone (saves, settings,
// screenshots), or everyone the umask allows (data shipped with a program). A file that
// is replaced keeps the permissions it had.
enum class FileAccess { OwnerOnly, Shared };

// Writes a whole file safely: a temporary file in the target's folder is written, flushed,
// synced and renamed over the target. On failure the old file is untouched, also when a
// file-size limit cuts the write short (the limit's signal no longer ends the program). A
// target that is a symbolic link stays one: its final target is replaced.
bool replaceFile(std::string_view path, const void* data, size_t size,
                 FileAccess access = FileAccess::OwnerOnly);

// The temporary files that replaceFile left for this target when the program was killed
// during a write are removed; answers how many.
int removeReplaceLeftovers(std::string_view path);

enum class ReadResult { Read, Missing, NotAFile, TooLarge, Failed };
// Appends a whole file's bytes. Only a regular file is read (a link to one is fine):
// anything else, such as a device or a pipe, is refused unread, and so is a file larger
// than maxBytes. On any failure bytes is left as it was.
ReadResult readFile(std::string_view path, std::string& bytes, int64_t maxBytes);
// "is not a regular file", "is larger than ..." and so on, for a message.
std::string describeReadResult(ReadResult result, int64_t maxBytes);

// Gives a file a new name in the same file system, never replacing an existing file:
// false when the target exists or the file cannot be renamed.
bool renameFile(std::string_view from, std::string_view to);

// The absolute path with every link, "." and ".." resolved; "" when it does not exist.
std::string resolvedPath(std::string_view path);

// The folder holding the executable, without a trailing separator.
std::string programFolder();
// Tests point the program at a fixture folder; an empty text restores the real one.
void setProgramFolderOverride(std::string folder);

// Where per-user data folders lie: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; empty without either. Nothing is created.
std::string perUserDataHome();

// An absolute folder path, every missing level of it created owner-only (0700); without
// a trailing separator. Empty when it cannot be made.
std::string makeOwnerOnlyFolders(const std::string& path);

// A program's own per-user data folder, named after its maker and its product:
// perUserDataHome()/company/product, without a trailing separator. Missing folders are
// created owner-only. Empty when it cannot be created or a name is empty or not a plain name.
std::string perUserFolder(std::string_view company, std::string_view product);

}  // namespace platform
