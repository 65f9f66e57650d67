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
  std::ofstream out(full, std::ios::binary);
  out << contents;
  return full;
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
