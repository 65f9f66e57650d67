#include "tests/support/TempFolder.h"

#include "platform/PlatformFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavorund-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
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
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
    const fs::path target = fs::path(path_) / entry.path().lexically_relative(source);
    if (entry.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    fs::remove(target);
    std::error_code crossesDevices;
    fs::create_hard_link(entry.path(), target, crossesDevices);
    if (crossesDevices) fs::copy_file(entry.path(), target);
  }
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
