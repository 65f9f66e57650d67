// A zip (FUZZ_ARCHIVE_ZIP) or tar archive: mounted, walked, every entry read whole and
// through a stream.
#include "engine/KResourceArchive.h"
#include "tests/fuzz/FuzzInput.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// State for one enumerateFolder call: the archive, the folder prefix put before every name, and
// the full names of the files and folders found there.
struct Walk {
  KResourceArchive* archive;
  std::string folder;
  std::vector<std::string> files;
  std::vector<std::string> folders;
};

bool collect(const char* name, bool isFolder, void* user) {
  Walk* walk = static_cast<Walk*>(user);
  (isFolder ? walk->folders : walk->files).push_back(walk->folder + name);
  return true;
}

void readEntry(KResourceArchive& archive, const std::string& name) {
  unsigned char* data = nullptr;
  long size = 0;
  // readFile hands back a buffer that the caller frees with delete[], and only when the call
  // succeeds.
  if (archive.readFile(name.c_str(), &data, &size)) delete[] data;
  KResourceInfo info;
  archive.getFileInfo(name.c_str(), &info);
  std::unique_ptr<KResourceFile> file(archive.openFile(name.c_str()));
  if (!file) return;
  char buffer[64];
  // The seeks use negative offsets from two origins, and each read asks for 64 bytes whatever the
  // entry's size. Results are ignored because the target only watches for crashes and sanitizer
  // reports.
  file->seek(2, -10);
  file->read(buffer, sizeof buffer);
  file->seek(0, -5);
  file->read(buffer, sizeof buffer);
  long position = 0;
  file->tell(&position);
}

void walkFolder(KResourceArchive& archive, const std::string& folder, int depth) {
  Walk walk{&archive, folder, {}, {}};
  archive.enumerateFolder(folder.c_str(), collect, &walk);
  for (const std::string& file : walk.files) readEntry(archive, file);
  // Recursion stops at depth 4: folders found there are listed but not entered, which bounds the
  // work on deeply nested archives.
  if (depth < 4)
    for (const std::string& sub : walk.folders) walkFolder(archive, sub, depth + 1);
}

void openAndWalk(const std::string& path, const char* password) {
#ifdef FUZZ_ARCHIVE_ZIP
  std::unique_ptr<KResourceArchive> archive(new KResourceArchiveZip);
#else
  std::unique_ptr<KResourceArchive> archive(new KResourceArchiveTar);
#endif
  // An archive that fails to open ends the run for this password.
  if (archive->openArchive(path.c_str(), 0, password) != K_RES_OK) return;
  walkFolder(*archive, "", 0);
  // Entries below folders that have no entry of their own are not listed: the names the
  // seeds use are asked for directly.
  for (const char* name : {"data/a.txt", "data/sub/b.bin", "secret.txt", "plain.txt"})
    readEntry(*archive, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  const std::string path = fuzz::inputFile(data, size, "main.pak");
  openAndWalk(path, nullptr);
#ifdef FUZZ_ARCHIVE_ZIP
  // The zip build opens the same input again with a password, so encrypted entries are read too.
  openAndWalk(path, "secret");
#endif
  return 0;
}
