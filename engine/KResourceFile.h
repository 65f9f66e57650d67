// An open file inside a resource archive: a whole zip entry in memory, a window over a
// tar archive's file, or a plain file of the folder.
#pragma once

#include "engine/KObject.h"

#include <cstdio>
#include <memory>

// Result codes shared by the registry, the archives and their open files.
enum KResourceResult {
  K_RES_OK = 0,
  K_RES_NOT_OPEN = 1000,     // the folder archive was asked to open an archive file
  K_RES_READ_ERROR = 1002,   // a seek, tell or read failed or came up short
  K_RES_OPEN_FAILED = 1003,  // a file that could not be opened or was found nowhere
  K_RES_INVALID_ARCHIVE = 1004,
};

// A FILE closed when its last holder lets go: a tar archive and the windows it handed
// out share one, so a window that outlives its archive still reads valid data.
using KSharedFile = std::shared_ptr<FILE>;

class KResourceFile : public KObjectListable {
 public:
  virtual ~KResourceFile();
  // whence 0 sets, 1 adds to the current position, 2 counts from the end.
  virtual int seek(int whence, long offset) = 0;
  virtual int tell(long* position) = 0;
  virtual int read(void* buffer, long length) = 0;
};

// Memory and tar windows: a position that moves freely over an entry of known size;
// reads sort out positions outside the data.
class KResourceFileWindow : public KResourceFile {
 public:
  int seek(int whence, long offset) override;
  int tell(long* position) override;

 protected:
  explicit KResourceFileWindow(long size) : size_(size) {}
  long size_;
  long position_ = 0;
};

// A zip entry extracted whole; independent of its archive once made.
class KResourceFileZip : public KResourceFileWindow {
 public:
  KResourceFileZip(std::unique_ptr<unsigned char[]> data, long size);
  int read(void* buffer, long length) override;

 private:
  std::unique_ptr<unsigned char[]> data_;
};

// A window over one entry of a tar archive's file.
class KResourceFileTar : public KResourceFileWindow {
 public:
  KResourceFileTar(KSharedFile file, long dataOffset, long size);
  int read(void* buffer, long length) override;

 private:
  KSharedFile file_;
  long dataOffset_;
};

// A plain file of the folder, closed with the object.
class KResourceFileDirect : public KResourceFile {
 public:
  explicit KResourceFileDirect(FILE* file);
  ~KResourceFileDirect() override;
  int seek(int whence, long offset) override;
  int tell(long* position) override;
  int read(void* buffer, long length) override;

 private:
  FILE* file_;
};
