#include "tests/support/TempFolder.h"

#include "platform/PlatformFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace test {

namespace {

// The walks below keep one path buffer each: the sanitized test programs pay for every
// allocation, and a path object per file made linking the data set and removing it again a
// sixth of a board test's time.

// Calls the visit with the path of each entry of the folder (not "." or ".."), appended to
// the buffer, and whether it is a folder (a link to a folder is not); false when the folder
// cannot be read.
bool EachEntry(std::string& path, const std::function<void(std::string&, bool)>& visit) {
  DIR* folder = ::opendir(path.c_str());
  if (!folder) return false;
  const size_t length = path.size();
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    path.append("/").append(entry->d_name);
    struct stat st;
    const bool isFolder = entry->d_type == DT_DIR || (entry->d_type == DT_UNKNOWN &&
                                                      ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    visit(path, isFolder);
    path.resize(length);
  }
  ::closedir(folder);
  return true;
}

void LinkFolder(std::string& from, std::string& to) {
  ::mkdir(to.c_str(), 0777);
  const size_t toLength = to.size();
  const bool read = EachEntry(from, [&](std::string& source, bool isFolder) {
    to.append(source, source.rfind('/'));
    if (isFolder) {
      LinkFolder(source, to);
    } else {
      ::unlink(to.c_str());
      if (::link(source.c_str(), to.c_str()) != 0) std::filesystem::copy_file(source, to);
    }
    to.resize(toLength);
  });
  if (!read) throw std::runtime_error("cannot read the folder " + from);
}

void RemoveFolder(std::string& path) {
  EachEntry(path, [](std::string& entry, bool isFolder) {
    if (isFolder)
      RemoveFolder(entry);
    else
      ::unlink(entry.c_str());
  });
  ::rmdir(path.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavorund-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::string path = path_;
  RemoveFolder(path);
}

std::string TempFolder::file(const std::string& relative) const { return path_ + "/" + relative; }

std::string TempFolder::write(const std::string& relative, const std::string& contents) const {
  std::string full = file(relative);
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  std::error_code absent;
  std::filesystem::remove(full, absent);
  std::ofstream out(full, std::ios::binary);
  out << contents;
  return full;
}

void TempFolder::linkFrom(const std::string& source) const {
  std::string from = source, to = path_;
  LinkFolder(from, to);
}

std::string TempFolder::read(const std::string& relative) const {
  std::ifstream in(file(relative), std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  return platform::readFile(path, bytes, int64_t(1) << 30) == platform::ReadResult::Read;
}

}  // namespace test
