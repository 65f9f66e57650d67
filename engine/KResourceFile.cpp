/*
 * Reads open resource files of three kinds. Zip entries are read from a whole copy held in memory,
 * tar entries through a window onto the archive's shared FILE, and folder files straight through
 * stdio. The zip and tar kinds share a position that seeks never refuse, so each of their reads
 * clips the request against the entry and zero-fills any part that lies before its start.
 */
#include "engine/KResourceFile.h"

#include <algorithm>
#include <cstring>

namespace {

// Zero-fills the part of a request that lies before the first byte; answers its length.
long fillBeforeStart(unsigned char* out, long position, long length) {
  // For position -5 and length 3, all three bytes are zeroed and 3 comes back. For position -2 and
  // length 10, two bytes are zeroed and the read goes on at byte 0.
  if (position >= 0) return 0;
  long before = std::min(-position, length);
  std::memset(out, 0, size_t(before));
  return before;
}

}  // namespace

KResourceFile::~KResourceFile() = default;

int KResourceFileWindow::seek(int whence, long offset) {
  // This never fails, so the position can end up negative or past the end: with size 10, seek(2,
  // 5) sets 15. Any whence other than 1 or 2 sets the position directly.
  position_ = whence == 1 ? position_ + offset : whence == 2 ? size_ + offset : offset;
  return K_RES_OK;
}

int KResourceFileWindow::tell(long* position) {
  *position = position_;
  return K_RES_OK;
}

KResourceFileZip::KResourceFileZip(std::unique_ptr<unsigned char[]> data, long size)
    : KResourceFileWindow(size), data_(std::move(data)) {}

int KResourceFileZip::read(void* buffer, long length) {
  if (length < 0) return K_RES_READ_ERROR;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  long done = fillBeforeStart(out, position_, length);
  long from = position_ + done;
  long wanted = length - done;
  // The position moves by the whole request, even the part beyond the data. With size 10, position
  // 8 and length 5, two bytes are copied, three are zeroed, K_RES_OK comes back and the position
  // becomes 13. The next read then starts past the end and answers K_RES_READ_ERROR.
  position_ += length;
  if (from >= size_) {
    std::memset(out + done, 0, size_t(wanted));
    return wanted > 0 ? K_RES_READ_ERROR : K_RES_OK;
  }
  long available = std::min(wanted, size_ - from);
  std::memcpy(out + done, data_.get() + from, size_t(available));
  std::memset(out + done + available, 0, size_t(wanted - available));
  return K_RES_OK;
}

KResourceFileTar::KResourceFileTar(KSharedFile file, long dataOffset, long size)
    : KResourceFileWindow(size), file_(std::move(file)), dataOffset_(dataOffset) {}

int KResourceFileTar::read(void* buffer, long length) {
  if (length < 0) return K_RES_READ_ERROR;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  long done = fillBeforeStart(out, position_, length);
  long from = position_ + done;
  long wanted = std::min(length - done, std::max(0L, size_ - from));
  position_ += length;
  if (wanted == 0) return K_RES_OK;
  if (std::fseek(file_.get(), dataOffset_ + from, SEEK_SET) != 0) return K_RES_READ_ERROR;
  size_t got = std::fread(out + done, 1, size_t(wanted), file_.get());
  // The count read is compared with the whole request after the zero-filled part, so a read that
  // crosses the entry's end copies what lies inside but answers K_RES_READ_ERROR.
  return long(got) == length - done ? K_RES_OK : K_RES_READ_ERROR;
}

KResourceFileDirect::KResourceFileDirect(FILE* file) : file_(file) {}

// The object owns the FILE it was given.
KResourceFileDirect::~KResourceFileDirect() { std::fclose(file_); }

int KResourceFileDirect::seek(int whence, long offset) {
  int origin = whence == 1 ? SEEK_CUR : whence == 2 ? SEEK_END : SEEK_SET;
  return std::fseek(file_, offset, origin) == 0 ? K_RES_OK : K_RES_READ_ERROR;
}

int KResourceFileDirect::tell(long* position) {
  long at = std::ftell(file_);
  if (at < 0) return K_RES_READ_ERROR;
  *position = at;
  return K_RES_OK;
}

int KResourceFileDirect::read(void* buffer, long length) {
  if (length < 0) return K_RES_READ_ERROR;
  size_t got = std::fread(buffer, 1, size_t(length), file_);
  return long(got) == length ? K_RES_OK : K_RES_READ_ERROR;
}
