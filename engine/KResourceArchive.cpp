/*
 * Resolves resource paths through opened archives and then the program folder. Zip archives are
 * read through libzip. Tar archives are indexed once by walking their 512-byte headers, then read
 * at the stored offsets. registerArchive tries zip and then tar, and links the first that opens.
 * lookUp asks the linked archives from the list's first, using the name relative to the data path,
 * then the folder archive with the path unchanged, so an archived file shadows a loose one.
 */
#include "engine/KResourceArchive.h"

#include "engine/KLog.h"
#include "platform/PlatformFiles.h"
#include "platform/TextConversion.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>

// One zip directory record taken at open, so lookups never query libzip; index is what
// zip_fopen_index_encrypted reopens.
struct KZipEntry {
  std::string name;
  bool isFolder = false;  // the name ends with "/"
  zip_uint64_t index = 0;
  long size = 0;  // uncompressed
  int64_t modificationTime = 0;
  bool encrypted = false;
  zip_uint16_t encryptionMethod = ZIP_EM_NONE;
};

// One tar file or folder; dataOffset is where its bytes begin in the archive file, 0 for folders.
struct KTarEntry {
  std::string name;
  long dataOffset = 0;
  long size = 0;
  int64_t modificationTime = 0;
  bool isFolder = false;
};

namespace {

// The bit in registerArchive's flags that silences the missing-archive log line.
constexpr int kNoMissingLog = 1;
// Stored entry names are cut to these lengths.
constexpr size_t kZipNameLimit = 259;
constexpr size_t kTarNameLimit = 255;
constexpr long kTarBlock = 512;
// Zip entries are extracted in steps, so a size the directory overstates costs no more
// memory than the data that is really there.
constexpr long kZipReadStep = 1 << 20;
// Whole files read from the folder are pictures, sounds and fonts: a larger file is none.
constexpr long kMaxPlainFileBytes = 512L << 20;

// Owns the archives that registerArchive links; closeAllArchives deletes them, and folderArchive
// exists only after openFolderArchive.
KObjectList<KResourceArchive> registeredArchives;
KResourceArchive* folderArchive = nullptr;

bool beginsIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         platform::equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

const char* entryWord(int count) { return count == 1 ? "entry" : "entries"; }

// The first entry named `path`; folders are passed over when only files will do.
template <class Entry>
const Entry* findEntry(const std::vector<Entry>& entries, const char* path, bool filesOnly) {
  // A linear scan in archive order, so the earliest of duplicate names wins and a null path finds
  // nothing.
  if (!path) return nullptr;
  for (const Entry& entry : entries)
    if (!(filesOnly && entry.isFolder) && platform::equalsIgnoringAsciiCase(entry.name, path))
      return &entry;
  return nullptr;
}

// Calls back for the direct children of `folder`: entries below it whose rest holds no
// "/" except, for a sub-folder, a last one.
template <class Entry>
bool enumerateEntries(const std::vector<Entry>& entries, const char* folder,
                      KFolderCallback callback, void* user) {
  // A null folder or callback lists nothing and still succeeds. Slashes after the prefix are
  // skipped, so "data" and "data/" both list "data/x.png" as "x.png" and "data/sub/" as "sub/",
  // but not "data/sub/x.png". A false from the callback stops the walk and returns false.
  if (!folder || !callback) return true;
  for (const Entry& entry : entries) {
    if (!beginsIgnoringCase(entry.name, folder)) continue;
    std::string rest = entry.name.substr(std::strlen(folder));
    rest.erase(0, rest.find_first_not_of('/'));
    if (rest.empty()) continue;
    size_t slash = rest.find('/');
    if (slash != std::string::npos && slash != rest.size() - 1) continue;
    if (!callback(rest.c_str(), entry.isFolder, user)) return false;
  }
  return true;
}

// Hands a block over to a caller that releases it with delete[].
bool handOver(std::unique_ptr<unsigned char[]> block, long blockSize, unsigned char** data,
              long* size) {
  *data = block.release();
  *size = blockSize;
  return true;
}

// Reads the open entry whole; fails unless exactly `expected` bytes come and the entry
// ends there. The read past the end is what makes libzip check the CRC (and, for AES,
// the authentication code), so a wrong password never yields bytes.
bool readCurrentEntry(zip_file_t* entry, long expected, std::unique_ptr<unsigned char[]>* data) {
  std::vector<unsigned char> bytes;
  long total = 0;
  // The buffer grows only as bytes arrive, one kZipReadStep at a time, and a short step fails the
  // whole entry.
  while (total < expected) {
    long step = std::min(kZipReadStep, expected - total);
    bytes.resize(size_t(total + step));
    if (zip_fread(entry, bytes.data() + total, zip_uint64_t(step)) != step) return false;
    total += step;
  }
  unsigned char beyond;
  if (zip_fread(entry, &beyond, 1) != 0) return false;
  // The bytes are copied into a new[] block of exactly expected bytes, because handOver gives it
  // to a caller that delete[]s it; expected 0 gives an empty block.
  data->reset(new unsigned char[size_t(expected)]);
  std::copy(bytes.begin(), bytes.end(), data->get());
  return true;
}

// Tar header fields.
std::string textField(const unsigned char* field, size_t limit) {
  // Stops at the first NUL or after limit bytes, since a full tar field carries no terminator.
  const char* text = reinterpret_cast<const char*>(field);
  return std::string(text, std::find(text, text + limit, '\0'));
}

// Skips leading spaces and reads digits up to the first non-octal byte, so "0000644 " gives 420
// and a field with no digits gives 0.
int64_t octalField(const unsigned char* field, size_t width) {
  size_t i = 0;
  while (i < width && field[i] == ' ') ++i;
  int64_t value = 0;
  for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) value = value * 8 + (field[i] - '0');
  return value;
}

// "tar -cf main.pak ." stores every name after "./"; the game asks without it.
void dropDotSlashes(std::string* name) {
  while (name->compare(0, 2, "./") == 0) name->erase(0, 2);
}

bool isZeroBlock(const unsigned char* block) {
  return std::all_of(block, block + kTarBlock, [](unsigned char b) { return b == 0; });
}

// Leaves the position at the end, so callers seek again before reading; -1 when seeking or telling
// fails.
long fileLength(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  return std::ftell(file);
}

// Reads `count` bytes at `offset` into a new block.
bool readBlockAt(FILE* file, long offset, long count, std::unique_ptr<unsigned char[]>* data) {
  // A negative count or failed seek fails at once; on a short read the block is freed, so no
  // partial data escapes.
  if (count < 0 || std::fseek(file, offset, SEEK_SET) != 0) return false;
  data->reset(new unsigned char[size_t(count)]);
  if (long(std::fread(data->get(), 1, size_t(count), file)) == count) return true;
  data->reset();
  return false;
}

// Folders open as files on Linux, devices never end and pipes block: only regular files
// will do.
FILE* openPlainFile(const char* path) {
  if (!path || platform::pathKind(path) != platform::PathKind::File) return nullptr;
  return platform::openFile(path, "rb");
}

// The name inside the archives: without the program-folder prefix and its separator,
// with "/" between components.
std::string archiveName(const char* path) {
  // With data path "game", "GAME\gfx\a.png" becomes "gfx/a.png"; a path outside it only has its
  // backslashes turned.
  std::string name = path;
  std::string dataPath = getDataPath();
  if (beginsIgnoringCase(name, dataPath)) {
    name.erase(0, dataPath.size());
    if (!name.empty() && (name[0] == '/' || name[0] == '\\' || name[0] == ':')) name.erase(0, 1);
  }
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// Asks the registered archives, oldest first, then the folder archive with the path as
// given, until one answers true.
template <class Ask>
bool lookUp(const char* path, Ask ask) {
  // The relative name is built only while some archive is registered; the folder archive always
  // gets the original path.
  if (!path) return false;
  if (registeredArchives.count > 0) {
    std::string name = archiveName(path);
    for (KResourceArchive* archive = registeredArchives.first; archive;
         archive = KObjectList<KResourceArchive>::after(archive))
      if (ask(archive, name.c_str())) return true;
  }
  return folderArchive && ask(folderArchive, path);
}

}  // namespace

KResourceArchive::~KResourceArchive() = default;

// ---- zip ----

KResourceArchiveZip::KResourceArchiveZip() = default;

KResourceArchiveZip::~KResourceArchiveZip() { close(); }

// Discarding the zip writes nothing back, and clearing entries and password lets the object be
// reopened empty.
void KResourceArchiveZip::close() {
  if (zip_) {
    zip_discard(zip_);
    zip_ = nullptr;
  }
  password_.clear();
  entries_.clear();
}

// Closing first allows reuse. A file libzip cannot open fails here, which sends registerArchive on
// to tar; the password is kept up to 255 characters.
int KResourceArchiveZip::openArchive(const char* path, int flags, const char* password) {
  close();
  if (!path) return K_RES_INVALID_ARCHIVE;
  int error = 0;
  zip_ = zip_open(platform::findPath(path).c_str(), ZIP_RDONLY, &error);
  if (!zip_) return K_RES_INVALID_ARCHIVE;
  if (password) password_ = std::string(password).substr(0, 255);

  // An entry whose stat fails ends indexing, keeping those before it, and the archive still opens.
  zip_int64_t count = zip_get_num_entries(zip_, 0);
  engineLog("Resource: added archive '%s' with %d %s", path, int(count), entryWord(int(count)));
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    if (zip_stat_index(zip_, zip_uint64_t(index), 0, &stat) != 0) break;
    KZipEntry entry;
    entry.name = std::string(stat.name).substr(0, kZipNameLimit);
    entry.isFolder = !entry.name.empty() && entry.name.back() == '/';
    entry.index = zip_uint64_t(index);
    entry.size = long(stat.size);
    entry.modificationTime = int64_t(stat.mtime);
    entry.encryptionMethod = stat.encryption_method;
    entry.encrypted = stat.encryption_method != ZIP_EM_NONE;
    entries_.push_back(std::move(entry));
  }
  return K_RES_OK;
}

// Finds files only, refuses unsupported encryption, then reopens by the stored index and reads
// exactly the recorded size.
bool KResourceArchiveZip::extract(const char* path, std::unique_ptr<unsigned char[]>* data,
                                  long* size) {
  if (!zip_) return false;
  const KZipEntry* entry = findEntry(entries_, path, true);
  if (!entry) return false;
  // libzip leaks when asked to open an entry of an encryption it cannot read (as damaged
  // headers claim): such entries are refused before it is asked.
  if (entry->encrypted && !zip_encryption_method_supported(entry->encryptionMethod, 0)) {
    engineLog("Resource: cannot decrypt '%s': unsupported encryption", path);
    return false;
  }
  // Only encrypted entries get the password, so plain entries of a password archive read
  // as usual.
  const char* password = entry->encrypted && !password_.empty() ? password_.c_str() : nullptr;
  zip_file_t* file = zip_fopen_index_encrypted(zip_, entry->index, 0, password);
  bool read = file && readCurrentEntry(file, entry->size, data);
  if (file) zip_fclose(file);
  // A failed read of an encrypted entry is logged as a password problem, since readCurrentEntry's
  // end check is what a wrong password trips.
  if (!read && entry->encrypted)
    engineLog("Resource: cannot decrypt '%s': the password is missing or wrong", path);
  *size = entry->size;
  return read;
}

// Works in a local block, so *data and *size change only on success.
bool KResourceArchiveZip::readFile(const char* path, unsigned char** data, long* size) {
  std::unique_ptr<unsigned char[]> block;
  long blockSize = 0;
  return extract(path, &block, &blockSize) && handOver(std::move(block), blockSize, data, size);
}

// The whole entry is decompressed now, and the returned stream takes the block.
KResourceFile* KResourceArchiveZip::openFile(const char* path) {
  std::unique_ptr<unsigned char[]> block;
  long blockSize = 0;
  if (!extract(path, &block, &blockSize)) return nullptr;
  return new KResourceFileZip(std::move(block), blockSize);
}

// Unlike extract, this finds folder entries too.
bool KResourceArchiveZip::getFileInfo(const char* path, KResourceInfo* info) {
  if (!zip_) return false;
  const KZipEntry* entry = findEntry(entries_, path, false);
  if (!entry) return false;
  info->isFolder = entry->isFolder;
  info->isArchived = 1;
  info->size = entry->size;
  info->modificationTime = entry->modificationTime;
  return true;
}

bool KResourceArchiveZip::enumerateFolder(const char* folder, KFolderCallback callback,
                                          void* user) {
  return enumerateEntries(entries_, folder, callback, user);
}

// ---- tar ----

KResourceArchiveTar::KResourceArchiveTar() = default;

KResourceArchiveTar::~KResourceArchiveTar() = default;

// Resets state first; the FILE goes into file_ with fclose as its deleter, and each tar stream
// opened later is given file_.
int KResourceArchiveTar::openArchive(const char* path, int flags, const char* password) {
  file_.reset();
  entries_.clear();
  FILE* file = openPlainFile(path);
  if (!file) return K_RES_OPEN_FAILED;
  file_ = KSharedFile(file, std::fclose);
  // A failed length of -1 never enters the loop, so the archive opens with no entries.
  long length = fileLength(file);

  unsigned char header[kTarBlock];
  std::string longName;
  bool haveLongName = false;
  int zeroBlocks = 0;
  long position = 0;
  // Two zero blocks in a row end the archive, while a single one is skipped.
  while (position < length) {
    // A failed seek or short header read ends the walk quietly and keeps the entries found so far.
    if (std::fseek(file, position, SEEK_SET) != 0) break;
    if (std::fread(header, 1, kTarBlock, file) != size_t(kTarBlock)) break;
    if (isZeroBlock(header)) {
      if (++zeroBlocks == 2) break;
      position += kTarBlock;
      continue;
    }
    zeroBlocks = 0;

    int64_t size = octalField(header + 124, 12);
    long dataOffset = position + kTarBlock;
    // A size the file cannot hold (a cut-off or damaged archive) ends the walk before
    // anything trusts it.
    if (size > length - dataOffset) {
      engineLog("Resource: archive '%s' seems to be invalid, WARNING", path);
      break;
    }
    std::string name = textField(header, 99);
    // A long-name record carries the next entry's name as data; up to 259 bytes of it are kept for
    // the next header.
    if (name == "././@LongLink") {
      std::unique_ptr<unsigned char[]> text;
      haveLongName = true;
      longName = readBlockAt(file, dataOffset, std::min<long>(long(size), 259), &text)
                     ? textField(text.get(), size_t(std::min<int64_t>(size, 259)))
                     : std::string();
    } else {
      char type = char(header[156]);
      // Only regular files ('0' or NUL) and folders ('5') are indexed; any other type is passed
      // over but still clears a pending long name.
      if (type == '0' || type == 0 || type == '5') {
        KTarEntry entry;
        entry.isFolder = type == '5';
        entry.dataOffset = entry.isFolder ? 0 : dataOffset;
        entry.size = entry.isFolder ? 0 : long(size);
        entry.modificationTime = octalField(header + 136, 12);
        std::string prefix = textField(header + 345, 155);
        // A pending long name wins, then a ustar prefix joined to the name by "/", then the name
        // alone.
        if (haveLongName)
          entry.name = longName;
        else if (std::memcmp(header + 257, "ustar", 6) == 0 && !prefix.empty())
          entry.name = prefix + "/" + name;
        else
          entry.name = name;
        dropDotSlashes(&entry.name);
        entry.name.resize(std::min(entry.name.size(), kTarNameLimit));
        entries_.push_back(std::move(entry));
      }
      haveLongName = false;
      longName.clear();
    }
    // Data fills whole blocks, so a 700-byte file moves the next header 1024 bytes past the data
    // start.
    position = dataOffset + long((size + kTarBlock - 1) / kTarBlock * kTarBlock);
  }

  engineLog("Resource: added archive '%s' with %d %s", path, int(entries_.size()),
            entryWord(int(entries_.size())));
  return K_RES_OK;
}

// Reads through the shared FILE at the stored offset and writes *data and *size only when every
// byte arrives.
bool KResourceArchiveTar::readFile(const char* path, unsigned char** data, long* size) {
  const KTarEntry* entry = findEntry(entries_, path, true);
  std::unique_ptr<unsigned char[]> block;
  return entry && file_ && readBlockAt(file_.get(), entry->dataOffset, entry->size, &block) &&
         handOver(std::move(block), entry->size, data, size);
}

// The stream shares file_ and reads the entry's span when asked, without copying it now.
KResourceFile* KResourceArchiveTar::openFile(const char* path) {
  const KTarEntry* entry = findEntry(entries_, path, true);
  if (!entry || !file_) return nullptr;
  return new KResourceFileTar(file_, entry->dataOffset, entry->size);
}

bool KResourceArchiveTar::getFileInfo(const char* path, KResourceInfo* info) {
  const KTarEntry* entry = findEntry(entries_, path, false);
  if (!entry) return false;
  info->isFolder = entry->isFolder;
  info->isArchived = 1;
  info->size = entry->size;
  info->modificationTime = entry->modificationTime;
  return true;
}

bool KResourceArchiveTar::enumerateFolder(const char* folder, KFolderCallback callback,
                                          void* user) {
  return enumerateEntries(entries_, folder, callback, user);
}

// ---- folder ----

int KResourceArchiveDirect::openArchive(const char*, int, const char*) { return K_RES_NOT_OPEN; }

// Lists nothing and reports success.
bool KResourceArchiveDirect::enumerateFolder(const char*, KFolderCallback, void*) { return true; }

// A missing path is false; anything that exists, folder or file, reports its status with
// isArchived 0.
bool KResourceArchiveDirect::getFileInfo(const char* path, KResourceInfo* info) {
  if (!path) return false;
  platform::FileStatus status = platform::fileStatus(path);
  if (status.kind == platform::PathKind::Missing) return false;
  info->isFolder = status.kind == platform::PathKind::Folder;
  info->isArchived = 0;
  info->size = long(status.size);
  info->modificationTime = status.modificationTime;
  return true;
}

KResourceFile* KResourceArchiveDirect::openFile(const char* path) {
  FILE* file = openPlainFile(path);
  return file ? new KResourceFileDirect(file) : nullptr;
}

// Refuses a length of -1 or over kMaxPlainFileBytes, logging the latter, and closes the file
// before any handover.
bool KResourceArchiveDirect::readFile(const char* path, unsigned char** data, long* size) {
  FILE* file = openPlainFile(path);
  if (!file) return false;
  std::unique_ptr<unsigned char[]> block;
  long length = fileLength(file);
  if (length > kMaxPlainFileBytes) engineLog("Resource: '%s' is larger than %ld bytes", path, kMaxPlainFileBytes);
  bool read = length >= 0 && length <= kMaxPlainFileBytes && readBlockAt(file, 0, length, &block);
  std::fclose(file);
  return read && handOver(std::move(block), length, data, size);
}

// ---- registry ----

int registerArchive(const char* path, int flags, const char* password) {
  // An archive that fails to open is deleted, and one that opens is linked and owned by
  // registeredArchives.
  std::unique_ptr<KResourceArchive> zip(new KResourceArchiveZip);
  if (zip->openArchive(path, flags, password) == K_RES_OK) {
    registeredArchives.link(zip.release());
    return K_RES_OK;
  }
  zip.reset();
  std::unique_ptr<KResourceArchive> tar(new KResourceArchiveTar);
  if (tar->openArchive(path, flags, password) == K_RES_OK) {
    registeredArchives.link(tar.release());
    return K_RES_OK;
  }
  // With kNoMissingLog set, a failure stays silent.
  if (!(flags & kNoMissingLog)) engineLog("Resource: missing archive '%s'", path ? path : "");
  return K_RES_INVALID_ARCHIVE;
}

// Stops at the first archive whose readFile succeeds, so a failure in one lets later ones and the
// folder try.
bool readWholeResource(const char* path, unsigned char** data, long* size) {
  return lookUp(path, [&](KResourceArchive* archive, const char* name) {
    return archive->readFile(name, data, size);
  });
}

// *file starts null, so a caller sees null on failure, and each attempt overwrites it.
int openResourceStream(KResourceFile** file, const char* path) {
  *file = nullptr;
  bool found = lookUp(path, [&](KResourceArchive* archive, const char* name) {
    *file = archive->openFile(name);
    return *file != nullptr;
  });
  return found ? K_RES_OK : K_RES_OPEN_FAILED;
}

// Unlinks each archive before deleting it until the list is empty, then drops the folder archive
// too.
void closeAllArchives() {
  while (KResourceArchive* archive = registeredArchives.first) {
    registeredArchives.unlink(archive);
    delete archive;
  }
  delete folderArchive;
  folderArchive = nullptr;
}

// A second call keeps the existing archive; before the first, lookUp never falls back to the
// folder.
void openFolderArchive() {
  if (!folderArchive) folderArchive = new KResourceArchiveDirect;
}
