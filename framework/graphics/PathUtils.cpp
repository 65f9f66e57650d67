/*
 * Path splitting looks for the last '/' or '\' and shares one template for narrow and wide
 * strings. ResolveRelativePath changes only the base folder: leaveLastComponent pops one folder
 * for each leading "..", then the unconsumed rest is appended and every separator is made the
 * same. Folder creation and existence tests go to the system functions; wide paths are first
 * converted to UTF-8.
 */
#include "framework/graphics/PathUtils.h"

#include "engine/KSystem.h"
#include "platform/TextConversion.h"

#include <algorithm>

namespace Voro {

namespace {

template <class Char>
bool isSeparator(Char c) {
  return c == Char('/') || c == Char('\\');
}

template <class Char>
size_t lastSeparator(const std::basic_string<Char>& path) {
  size_t slash = path.rfind(Char('/'));
  size_t backslash = path.rfind(Char('\\'));
  if (slash == std::basic_string<Char>::npos) return backslash;
  if (backslash == std::basic_string<Char>::npos) return slash;
  // Either separator may come last, so the larger position wins; npos comes back only when neither
  // occurs.
  return std::max(slash, backslash);
}

template <class Char>
std::basic_string<Char> fileName(const std::basic_string<Char>& path, bool dropExtension) {
  size_t separator = lastSeparator(path);
  std::basic_string<Char> name =
      separator == std::basic_string<Char>::npos ? path : path.substr(separator + 1);
  if (dropExtension) {
    // Only the name's last point counts, e.g. "a/b.tar.gz" gives "b.tar" and ".cfg" gives "".
    size_t point = name.rfind(Char('.'));
    if (point != std::basic_string<Char>::npos) name.erase(point);
  }
  return name;
}

template <class Char>
std::basic_string<Char> fileDir(const std::basic_string<Char>& path, bool withSeparator) {
  size_t separator = lastSeparator(path);
  if (separator == std::basic_string<Char>::npos) return {};
  // For "a/b/c.png" this gives "a/b", or "a/b/" with the separator; "/x" gives "" or "/".
  return path.substr(0, separator + (withSeparator ? 1 : 0));
}

template <class Char, class CreateFolder>
void makeDirs(const std::basic_string<Char>& path, CreateFolder createFolder) {
  // Each prefix up to a separator is created parent first, e.g. "a/b/c" makes "a", "a/b", then
  // "a/b/c"; a leading separator makes one call with "".
  for (size_t i = 0; i < path.size(); ++i)
    if (isSeparator(path[i])) createFolder(path.substr(0, i).c_str());
  createFolder(path.c_str());
}

// Removes the base's last component ("a/b/" becomes "a/"), unless that component is
// itself "..", which a further ".." must extend.
void leaveLastComponent(std::string& base, char separator) {
  size_t end = base.size() - 1;  // the base ends with a separator here
  // E.g. "a/b/": end 3, start 1, first 2, so "b" is removed, giving "a/"; "../" becomes "../../";
  // a bare "/" has an empty component, which is erased, and the empty base ends the caller's loop.
  size_t start = end == 0 ? std::string::npos : base.find_last_of("/\\", end - 1);
  size_t first = start == std::string::npos ? 0 : start + 1;
  if (base.compare(first, end - first, "..") == 0) {
    base += "..";
    base += separator;
  } else {
    base.erase(first);
  }
}

}  // namespace

std::string GetFileName(const std::string& path, bool dropExtension) {
  return fileName(path, dropExtension);
}
std::wstring GetFileNameW(const std::wstring& path, bool dropExtension) {
  return fileName(path, dropExtension);
}
std::string GetFileDir(const std::string& path, bool withSeparator) {
  return fileDir(path, withSeparator);
}
std::wstring GetFileDirW(const std::wstring& path, bool withSeparator) {
  return fileDir(path, withSeparator);
}

std::wstring GetFileExtW(const std::wstring& path) {
  std::wstring name = fileName(path, false);
  std::wstring stem = fileName(path, true);
  // The extension is the part the drop removed, past its point: "x.tar.gz" gives "gz", and "x"
  // gives "".
  return stem.size() < name.size() ? name.substr(stem.size() + 1) : std::wstring();
}

std::string RemoveTrailingSlash(const std::string& path) {
  if (!path.empty() && isSeparator(path.back())) return path.substr(0, path.size() - 1);
  return path;
}

std::string ResolveRelativePath(const std::string& relative, const std::string& base) {
  // A drive-qualified path such as "C:x" comes back as is.
  if (relative.size() >= 2 && relative[1] == ':') return relative;
  char separator = (relative.find('\\') != std::string::npos || base.find('\\') != std::string::npos)
                       ? '\\'
                       : '/';
  std::string drive, folder = base, rest = relative;
  // The drive is set aside so that ".." can never climb into it.
  if (folder.size() >= 2 && folder[1] == ':') {
    drive = folder.substr(0, 2);
    folder.erase(0, 2);
  }
  // From here a non-empty folder ends with a separator, as leaveLastComponent requires; an empty
  // base skips the loop, so the relative path only has its separators unified.
  if (!folder.empty() && !isSeparator(folder.back())) folder += separator;

  while (!folder.empty()) {
    size_t end = rest.find_first_of("/\\");
    if (end == std::string::npos) break;
    // Only leading components are consumed: "." is dropped, ".." pops a folder, and the first
    // ordinary one moves to folder and ends the loop, so later dots stay in rest. A final
    // component with no separator after it stays in rest too.
    std::string component = rest.substr(0, end);
    rest.erase(0, end + 1);
    if (component == "..") {
      leaveLastComponent(folder, separator);
    } else if (component.empty()) {
      // A leading separator makes the relative path absolute on the base's drive.
      folder = std::string(1, separator);
      break;
    } else if (component != ".") {
      folder += component + separator;
      break;
    }
  }

  // E.g. "../x/y.png" on "C:\data\img": drive "C:", folder "\data\img\", then "\data\", then
  // "\data\x\", with rest "y.png", giving "C:\data\x\y.png".
  std::string result = drive + folder + rest;
  for (char& c : result)
    if (isSeparator(c)) c = separator;
  return result;
}

void MakeDirs(const std::string& path) { makeDirs(path, createFolder); }
void MakeDirsW(const std::wstring& path) { makeDirs(path, createFolderW); }

bool FileExists(const std::string& path) { return checkFileExists(path.c_str()); }
// Wide paths go through the same UTF-8 conversion the file system sees.
bool FileExistsW(const std::wstring& path) { return FileExists(WidePathToNative(path)); }

std::string WidePathToNative(const std::wstring& path) { return platform::wideToUtf8(path); }

}  // namespace Voro
