#include "tests/support/ArchiveBuilder.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace test {

bool writeZip(const std::string& path, const std::vector<ZipItem>& items, const char* password) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const ZipItem& item : items) {
    zip_fileinfo info{};
    info.tmz_date = {0, 30, 12, 15, 5, 2021};  // 2021-06-15 12:30:00
    bool folder = !item.name.empty() && item.name.back() == '/';
    uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(item.contents.data()), uInt(item.contents.size()));
    int method = item.deflate && !folder ? Z_DEFLATED : 0;
    ok = ok && zipOpenNewFileInZip3(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    method, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, folder ? nullptr : password, crc) == ZIP_OK;
    ok = ok &&
         zipWriteInFileInZip(zip, item.contents.data(), unsigned(item.contents.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

TarBuilder& TarBuilder::add(const std::string& name, const std::string& contents, char type,
                            const std::string& prefix, bool ustar) {
  char size[12];
  std::snprintf(size, sizeof size, "%011o", unsigned(contents.size()));
  header(name, size, type, prefix, ustar);
  data(contents);
  return *this;
}

TarBuilder& TarBuilder::longLink(const std::string& name) {
  std::string contents = name + '\0';
  char size[12];
  std::snprintf(size, sizeof size, "%011o", unsigned(contents.size()));
  header("././@LongLink", size, 'L', "", false);
  data(contents);
  return *this;
}

TarBuilder& TarBuilder::headerWithSize(const std::string& name, const std::string& octalSize) {
  header(name, octalSize, '0', "", true);
  return *this;
}

TarBuilder& TarBuilder::zeroBlock() {
  bytes_.append(512, '\0');
  return *this;
}

void TarBuilder::header(const std::string& name, const std::string& octalSize, char type,
                        const std::string& prefix, bool ustar) {
  char block[512] = {};
  std::memcpy(block, name.data(), std::min<size_t>(name.size(), 100));
  std::memcpy(block + 100, "0000644", 7);
  std::memcpy(block + 124, octalSize.data(), std::min<size_t>(octalSize.size(), 12));
  std::memcpy(block + 136, "14062116510", 11);  // 2021-06-15 12:30:00 UTC
  block[156] = type;
  if (ustar) {
    std::memcpy(block + 257, "ustar", 6);
    std::memcpy(block + 263, "00", 2);
  }
  std::memcpy(block + 345, prefix.data(), std::min<size_t>(prefix.size(), 155));
  // The checksum is counted with its own field as spaces.
  std::memset(block + 148, ' ', 8);
  unsigned sum = 0;
  for (unsigned char b : block) sum += b;
  std::snprintf(block + 148, 8, "%06o", sum);
  bytes_.append(block, sizeof block);
}

void TarBuilder::data(const std::string& contents) {
  bytes_ += contents;
  bytes_.append((512 - contents.size() % 512) % 512, '\0');
}

}  // namespace test
