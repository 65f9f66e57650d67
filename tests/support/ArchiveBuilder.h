// Builds archive fixtures: zips through libzip's writer, tars block by block.
#pragma once

#include <string>
#include <vector>

namespace test {

struct ZipItem {
  std::string name;  // a name ending with "/" makes a folder entry
  std::string contents;
  bool deflate = true;
};

// Writes a zip holding the items in order; with a password every file is encrypted
// (AES-256).
bool writeZip(const std::string& path, const std::vector<ZipItem>& items,
              const char* password = nullptr);

// Adds plain items at the end of an existing zip.
bool appendZip(const std::string& path, const std::vector<ZipItem>& items);

// A tar archive assembled header by header.
class TarBuilder {
 public:
  // A file (type '0') or folder (type '5') header, then the data padded to 512 bytes.
  // With ustar the magic is set, so a non-empty prefix names the entry.
  TarBuilder& add(const std::string& name, const std::string& contents, char type = '0',
                  const std::string& prefix = "", bool ustar = true);
  // A "././@LongLink" header carrying the name of the next header.
  TarBuilder& longLink(const std::string& name);
  // A header whose size field is written as given, without data after it.
  TarBuilder& headerWithSize(const std::string& name, const std::string& octalSize);
  TarBuilder& zeroBlock();
  const std::string& bytes() const { return bytes_; }

 private:
  void header(const std::string& name, const std::string& octalSize, char type,
              const std::string& prefix, bool ustar);
  void data(const std::string& contents);
  std::string bytes_;
};

}  // namespace test
