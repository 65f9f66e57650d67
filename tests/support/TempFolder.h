// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <string>

namespace test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + relative
  std::string file(const std::string& relative) const;
  // Writes a file (creating its folders); returns its full path. The file is replaced, not
  // written into, so a file linked in by linkFrom keeps its source unchanged.
  std::string write(const std::string& relative, const std::string& contents) const;
  // Every file under source at the same place here, over a file of the same name: hard
  // links where the file system allows, copies elsewhere. Linking a data set of thousands
  // of files costs a fraction of copying it.
  void linkFrom(const std::string& source) const;
  std::string read(const std::string& relative) const;

 private:
  std::string path_;
};

// Appends a whole file of any size a test uses, found as the program finds files (in any
// letter case); false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace test
