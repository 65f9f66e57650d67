// Resource archives and the registry through which the engine opens its files: the
// registered archives (zip or tar) oldest first, then the program folder.
#pragma once

#include "engine/KObject.h"
#include "engine/KResourceFile.h"
#include "engine/KSystem.h"

#include <cstdint>
#include <string>
#include <vector>

struct KResourceInfo {
  unsigned char isFolder = 0;
  unsigned char isArchived = 0;  // 1 for zip and tar entries, 0 for plain files
  int64_t modificationTime = 0;  // seconds since 1970
  long size = 0;
};

class KResourceArchive : public KObjectListable {
 public:
  virtual ~KResourceArchive();
  // Drops whatever the archive held, then opens the archive file; a K_RES_* code.
  virtual int openArchive(const char* path, int flags, const char* password) = 0;
  // Calls back for every direct child of the folder, in archive order; false when the
  // callback stopped the walk.
  virtual bool enumerateFolder(const char* folder, KFolderCallback callback, void* user) = 0;
  virtual bool getFileInfo(const char* path, KResourceInfo* info) = 0;
  // A new open file, or null.
  virtual KResourceFile* openFile(const char* path) = 0;
  // The whole file in a new[] block that the caller delete[]s.
  virtual bool readFile(const char* path, unsigned char** data, long* size) = 0;
};

struct KZipEntry;
struct zip;
typedef struct zip zip_t;
struct KTarEntry;

class KResourceArchiveZip : public KResourceArchive {
 public:
  KResourceArchiveZip();
  ~KResourceArchiveZip() override;
  int openArchive(const char* path, int flags, const char* password) override;
  bool enumerateFolder(const char* folder, KFolderCallback callback, void* user) override;
  bool getFileInfo(const char* path, KResourceInfo* info) override;
  KResourceFile* openFile(const char* path) override;
  bool readFile(const char* path, unsigned char** data, long* size) override;

 private:
  void close();
  bool extract(const char* path, std::unique_ptr<unsigned char[]>* data, long* size);

  zip_t* zip_ = nullptr;  // libzip's handle
  std::string password_;  // empty: none
  std::vector<KZipEntry> entries_;
};

class KResourceArchiveTar : public KResourceArchive {
 public:
  KResourceArchiveTar();
  ~KResourceArchiveTar() override;
  int openArchive(const char* path, int flags, const char* password) override;
  bool enumerateFolder(const char* folder, KFolderCallback callback, void* user) override;
  bool getFileInfo(const char* path, KResourceInfo* info) override;
  KResourceFile* openFile(const char* path) override;
  bool readFile(const char* path, unsigned char** data, long* size) override;

 private:
  KSharedFile file_;
  std::vector<KTarEntry> entries_;
};

// The program folder, through the platform file layer. Never registered; searched last.
class KResourceArchiveDirect : public KResourceArchive {
 public:
  int openArchive(const char* path, int flags, const char* password) override;
  bool enumerateFolder(const char* folder, KFolderCallback callback, void* user) override;
  bool getFileInfo(const char* path, KResourceInfo* info) override;
  KResourceFile* openFile(const char* path) override;
  bool readFile(const char* path, unsigned char** data, long* size) override;
};

// flags bit 0: do not log a missing archive. K_RES_OK or K_RES_INVALID_ARCHIVE.
int registerArchive(const char* path, int flags, const char* password);
// The caller delete[]s *data.
bool readWholeResource(const char* path, unsigned char** data, long* size);
// K_RES_OK, or K_RES_OPEN_FAILED with *file null.
int openResourceStream(KResourceFile** file, const char* path);
// Deletes the registered archives, oldest first, then the folder archive.
void closeAllArchives();
// Makes the folder archive when there is none (initSystem does this at start-up).
void openFolderArchive();
