/*
 * Builds archive fixtures for tests: zips through libzip and tars block by block in memory.
 * writeZip and appendZip both go through addZipItems, which opens the archive, adds each item with
 * a fixed modification time and its compression, and discards every change when any item fails. If
 * all items succeed, zip_close writes the archive. TarBuilder accumulates 512-byte header blocks
 * and padded data in bytes_, and each public method calls header before data.
 */
#include "tests/support/ArchiveBuilder.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace test {

namespace {

// Adds one item; folders never carry a password.
bool addZipItem(zip_t* zip, const ZipItem& item, const char* password) {
  // A name ending in '/' is a folder entry; an empty name is treated as a file.
  bool folder = !item.name.empty() && item.name.back() == '/';
  zip_int64_t index = -1;
  if (folder) {
    index = zip_dir_add(zip, item.name.c_str(), ZIP_FL_ENC_UTF_8);
  } else {
    // With freep 0 the buffer source borrows the item's bytes and never frees them.
    zip_source_t* source = zip_source_buffer(zip, item.contents.data(), item.contents.size(), 0);
    index = source ? zip_file_add(zip, item.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // A source that zip_file_add refused still belongs to the caller, so it is freed here; after a
    // successful add the archive owns it.
    if (index < 0) zip_source_free(source);
  }
  if (index < 0) return false;
  // Every entry gets the same fixed local time, so two builds of one fixture carry equal
  // timestamps.
  std::tm local{};
  local.tm_year = 2021 - 1900;  // 2021-06-15 12:30:00 local time
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 12;
  local.tm_min = 30;
  // A negative tm_isdst lets mktime decide whether daylight saving applies on that day.
  local.tm_isdst = -1;
  zip_uint64_t at = zip_uint64_t(index);
  bool ok = zip_file_set_mtime(zip, at, std::mktime(&local), 0) == 0;
  // Each step runs only while the previous ones succeeded, so the first failure decides the
  // result.
  ok = ok && zip_set_file_compression(zip, at, item.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
  // Folders hold no data, so they are never encrypted, even when a password is given.
  if (password && !folder) ok = ok && zip_file_set_encryption(zip, at, ZIP_EM_AES_256, password) == 0;
  return ok;
}

bool addZipItems(const std::string& path, int openFlags, const std::vector<ZipItem>& items,
                 const char* password) {
  int error = 0;
  // The libzip error code is not reported; a failed open just makes the call return false.
  zip_t* zip = zip_open(path.c_str(), openFlags, &error);
  if (!zip) return false;
  for (const ZipItem& item : items) {
    if (!addZipItem(zip, item, password)) {
      // zip_discard closes without writing, so after a failed item the file on disk keeps its
      // previous contents, or is never created.
      zip_discard(zip);
      return false;
    }
  }
  // The sources borrow the items' contents, which live until zip_close has written them.
  return zip_close(zip) == 0;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipItem>& items, const char* password) {
  // ZIP_CREATE with ZIP_TRUNCATE starts an empty archive, whether or not the file already exists.
  return addZipItems(path, ZIP_CREATE | ZIP_TRUNCATE, items, password);
}

bool appendZip(const std::string& path, const std::vector<ZipItem>& items) {
  // With no flags the path must already name a readable zip; appended items are never encrypted.
  return addZipItems(path, 0, items, nullptr);
}

TarBuilder& TarBuilder::add(const std::string& name, const std::string& contents, char type,
                            const std::string& prefix, bool ustar) {
  char size[12];
  // The size field holds 11 octal digits plus the NUL snprintf adds, 12 bytes in all; 5 bytes of
  // contents give "00000000005".
  std::snprintf(size, sizeof size, "%011o", unsigned(contents.size()));
  header(name, size, type, prefix, ustar);
  data(contents);
  return *this;
}

TarBuilder& TarBuilder::longLink(const std::string& name) {
  // The record's data is the name with a terminating NUL, so a 120-character name gives a size of
  // 121, written "00000000171".
  std::string contents = name + '\0';
  char size[12];
  std::snprintf(size, sizeof size, "%011o", unsigned(contents.size()));
  // The long-name record has type 'L', no prefix and no ustar magic.
  header("././@LongLink", size, 'L', "", false);
  data(contents);
  return *this;
}

TarBuilder& TarBuilder::headerWithSize(const std::string& name, const std::string& octalSize) {
  // No data block follows, so whatever the test appends next is read where the size field promises
  // contents.
  header(name, octalSize, '0', "", true);
  return *this;
}

TarBuilder& TarBuilder::zeroBlock() {
  // By the tar format's rule, two consecutive zero blocks end the archive.
  bytes_.append(512, '\0');
  return *this;
}

void TarBuilder::header(const std::string& name, const std::string& octalSize, char type,
                        const std::string& prefix, bool ustar) {
  // The field offsets follow the ustar header: name at 0, mode at 100, size at 124, mtime at 136,
  // checksum at 148, type at 156, magic at 257, version at 263 and prefix at 345. The zero-filled
  // block supplies each field's terminating NULs.
  char block[512] = {};
  std::memcpy(block, name.data(), std::min<size_t>(name.size(), 100));
  std::memcpy(block + 100, "0000644", 7);
  std::memcpy(block + 124, octalSize.data(), std::min<size_t>(octalSize.size(), 12));
  std::memcpy(block + 136, "14062116510", 11);  // 2021-06-15 12:30:00 UTC
  block[156] = type;
  if (ustar) {
    // The six bytes copy "ustar" together with its NUL, as the magic field requires.
    std::memcpy(block + 257, "ustar", 6);
    std::memcpy(block + 263, "00", 2);
  }
  // The prefix is written even without the ustar magic.
  std::memcpy(block + 345, prefix.data(), std::min<size_t>(prefix.size(), 155));
  // The checksum is counted with its own field as spaces.
  std::memset(block + 148, ' ', 8);
  // The checksum is the plain sum of all 512 unsigned bytes; the eight spaces alone add 256.
  unsigned sum = 0;
  for (unsigned char b : block) sum += b;
  // Six octal digits and snprintf's NUL fill bytes 148 to 154, and byte 155 keeps its space from
  // memset. The largest possible sum, 512 × 255, still fits in six digits.
  std::snprintf(block + 148, 8, "%06o", sum);
  bytes_.append(block, sizeof block);
}

void TarBuilder::data(const std::string& contents) {
  bytes_ += contents;
  // Pads to the next multiple of 512: 5 bytes get 507 zeros, while 512 bytes or empty contents get
  // none because of the outer % 512.
  bytes_.append((512 - contents.size() % 512) % 512, '\0');
}

}  // namespace test
