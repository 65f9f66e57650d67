// Files and folders on Windows, whose file system already ignores letter case.
#include "platform/PlatformFiles.h"

#include "platform/TextConversion.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace platform {

namespace {
std::string programFolderOverride;

// Every path goes through normalizeSeparators first, so backslashes and slashes are
// interchangeable. It then becomes wide text for the wide Windows calls.
fs::path pathOf(std::string_view path) { return fs::path(utf8ToWide(normalizeSeparators(path))); }
std::string textOf(const fs::path& path) { return normalizeSeparators(wideToUtf8(path.wstring())); }
}  // namespace

std::string normalizeSeparators(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Matching letter case is left to the file system, so only the separators change.
std::string findPath(std::string_view path) { return normalizeSeparators(path); }

FILE* openFile(std::string_view path, const char* mode) {
  return _wfopen(pathOf(path).c_str(), utf8ToWide(mode).c_str());
}

PathKind pathKind(std::string_view path) {
  std::error_code error;
  fs::file_status status = fs::status(pathOf(path), error);
  // A status error is reported as Missing, not as a separate failure.
  if (error || !fs::exists(status)) return PathKind::Missing;
  return fs::is_directory(status) ? PathKind::Folder : PathKind::File;
}

int64_t fileSize(std::string_view path) {
  std::error_code error;
  // Returns -1 for a folder, a missing path, or a size that cannot be read.
  if (pathKind(path) != PathKind::File) return -1;
  auto size = fs::file_size(pathOf(path), error);
  return error ? -1 : int64_t(size);
}

FileStatus fileStatus(std::string_view path) {
  FileStatus status;
  status.kind = pathKind(path);
  if (status.kind == PathKind::File) status.size = fileSize(path);
  return status;
}

// The flag is ignored. An existing folder of that name gives AlreadyExists rather than Created.
MakeFolderResult makeFolder(std::string_view path, bool) {
  if (CreateDirectoryW(pathOf(path).c_str(), nullptr)) return MakeFolderResult::Created;
  return GetLastError() == ERROR_ALREADY_EXISTS ? MakeFolderResult::AlreadyExists
                                                : MakeFolderResult::Failed;
}

std::vector<FolderEntry> listFolder(std::string_view path) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  fs::directory_iterator it(pathOf(path), error);
  if (error) return entries;
  // directory_iterator never yields "." and "..", so they are added by hand. The sort below orders
  // them with the rest by lower-cased name.
  entries.push_back({".", true, false});
  entries.push_back({"..", true, false});
  for (const fs::directory_entry& entry : it)
    entries.push_back({wideToUtf8(entry.path().filename().wstring()), entry.is_directory(),
                       entry.is_symlink()});
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    return asciiLowerCase(a.name) < asciiLowerCase(b.name);
  });
  return entries;
}

bool removeFolder(std::string_view path) { return RemoveDirectoryW(pathOf(path).c_str()) != 0; }

std::string makeUniqueFolder(std::string_view parent, std::string_view prefix) {
  std::random_device random;
  const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = normalizeSeparators(parent) + "/" + std::string(prefix);
    // Each attempt adds six characters chosen from 36. Up to 100 names are tried, and an empty
    // string means none could be created.
    for (int i = 0; i < 6; ++i) path += letters[random() % 36];
    if (makeFolder(path) == MakeFolderResult::Created) return path;
  }
  return {};
}

bool replaceFile(std::string_view path, const void* data, size_t size, FileAccess) {
  fs::path target = pathOf(path), temporary = target;
  temporary += L".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // If the write fails, the .tmp file stays behind and the target is untouched.
    if (!out.write(static_cast<const char*>(data), std::streamsize(size)).flush()) return false;
  }
  return MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

ReadResult readFile(std::string_view path, std::string& bytes, int64_t maxBytes) {
  std::error_code error;
  const fs::path file = pathOf(path);
  const fs::file_status status = fs::status(file, error);
  if (error || !fs::exists(status)) return ReadResult::Missing;
  if (!fs::is_regular_file(status)) return ReadResult::NotAFile;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return ReadResult::Failed;
  // The size is checked before anything is read, so an oversized file costs no memory.
  if (size > std::uintmax_t(maxBytes)) return ReadResult::TooLarge;
  std::ifstream in(file, std::ios::binary);
  if (!in) return ReadResult::Failed;
  std::string read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return ReadResult::Failed;
  // Appends to bytes instead of replacing them, and only after a complete read.
  bytes += read;
  return ReadResult::Read;
}

bool renameFile(std::string_view from, std::string_view to) {
  return MoveFileExW(pathOf(from).c_str(), pathOf(to).c_str(), 0) != 0;
}

std::string resolvedPath(std::string_view path) {
  std::error_code error;
  fs::path resolved = fs::canonical(pathOf(path), error);
  return error ? std::string() : textOf(resolved);
}

std::string programFolder() {
  // An empty override means no override is set.
  if (!programFolderOverride.empty()) return programFolderOverride;
  wchar_t path[MAX_PATH];
  // With a null module, GetModuleFileNameW gives the running program's own path; the folder is
  // that path without the file name.
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return textOf(fs::path(std::wstring(path, length)).parent_path());
}

void setProgramFolderOverride(std::string folder) { programFolderOverride = std::move(folder); }

std::string perUserFolder(std::string_view company, std::string_view product) {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (!appData || company.empty() || product.empty()) return {};
  // u8path takes the names as UTF-8. create_directories succeeds when the folder already exists.
  fs::path folder = fs::path(appData) / fs::u8path(company) / fs::u8path(product);
  std::error_code error;
  fs::create_directories(folder, error);
  return error ? std::string() : textOf(folder);
}

}  // namespace platform
