// Path helpers: splitting and joining file paths, folder creation and file tests.
// Both '/' and '\' count as separators everywhere.
#pragma once

#include <string>

namespace Voro {

// The text after the last separator; with dropExtension also without the text from the
// last point of that name on.
std::string GetFileName(const std::string& path, bool dropExtension);
std::wstring GetFileNameW(const std::wstring& path, bool dropExtension);
// The text before the last separator (with it when asked); "" without a separator.
std::string GetFileDir(const std::string& path, bool withSeparator);
std::wstring GetFileDirW(const std::wstring& path, bool withSeparator);
// The text after the last point of the file name, or "".
std::wstring GetFileExtW(const std::wstring& path);
// Without one final separator.
std::string RemoveTrailingSlash(const std::string& path);

// Joins a relative path to a base folder, resolving only the relative path's leading "."
// and ".." components. A path whose second character is ':' comes back unchanged; the
// result uses '\' when either argument does, else '/'.
std::string ResolveRelativePath(const std::string& relative, const std::string& base);

// Creates every folder along the path (failures, such as existing folders, are ignored).
void MakeDirs(const std::string& path);
void MakeDirsW(const std::wstring& path);

// True when a file or folder exists there.
bool FileExists(const std::string& path);
bool FileExistsW(const std::wstring& path);

// Wide paths name files by their characters: the file system sees them in UTF-8.
std::string WidePathToNative(const std::wstring& path);

}  // namespace Voro
