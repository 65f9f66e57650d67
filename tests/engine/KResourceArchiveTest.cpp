/*
 * Tests the resource lookup layer. Archives registered with registerArchive are searched in
 * registration order, and the program folder is searched last with the full path, through both the
 * whole-file reader and the stream reader. The ResourceArchives fixture points the program folder
 * at a fresh TempFolder, builds zip and tar files in it with the test support builders, and
 * afterwards puts the archive list back to only the folder archive. The remaining tests open a
 * KResourceArchiveZip, KResourceArchiveTar or KResourceArchiveDirect directly. They check how
 * names are matched, how the tar walk stops, how streams behave at their bounds and how passwords
 * and encryption are handled.
 */
#include "engine/KResourceArchive.h"

#include "platform/PlatformFiles.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace {

std::string upperCased(std::string text) {
  // The lambda takes unsigned char because std::toupper is undefined for negative char values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

// The program folder points at a temporary folder; archives registered by a test are
// closed afterwards and the folder archive made again.
class ResourceArchives : public ::testing::Test {
 protected:
  ResourceArchives() { platform::setProgramFolderOverride(folder.path()); }
  ~ResourceArchives() override {
    closeAllArchives();
    openFolderArchive();
    // The override is cleared only after the folder archive has been opened again, so that archive
    // is still made for the temporary folder.
    platform::setProgramFolderOverride("");
  }

  // Whole-file read, or "<none>".
  static std::string readWhole(const std::string& path) {
    unsigned char* data = nullptr;
    long size = 0;
    // readWholeResource hands back a buffer allocated with new[], which the caller owns and frees
    // with delete[].
    if (!readWholeResource(path.c_str(), &data, &size)) return "<none>";
    std::string text(reinterpret_cast<char*>(data), size_t(size));
    delete[] data;
    return text;
  }

  // Read through a stream, or "<none>".
  static std::string readStream(const std::string& path) {
    KResourceFile* raw = nullptr;
    int code = openResourceStream(&raw, path.c_str());
    // The pointer is owned before the code is checked, so an object returned along with an error
    // would still be freed.
    std::unique_ptr<KResourceFile> file(raw);
    if (code != K_RES_OK) {
      EXPECT_EQ(code, K_RES_OPEN_FAILED);
      EXPECT_EQ(raw, nullptr);
      return "<none>";
    }
    long size = 0;
    // Whence 2 seeks from the end and whence 0 from the start, so seeking to the end and calling
    // tell gives the entry's size before the rewind.
    EXPECT_EQ(file->seek(2, 0), K_RES_OK);
    EXPECT_EQ(file->tell(&size), K_RES_OK);
    EXPECT_EQ(file->seek(0, 0), K_RES_OK);
    std::string text(size_t(size), '\0');
    // Reading exactly the size must succeed; a read that runs short would return an error code
    // here.
    EXPECT_EQ(file->read(text.data(), size), K_RES_OK);
    return text;
  }

  std::string writeTar(const std::string& name, const test::TarBuilder& tar) {
    return folder.write(name, tar.bytes());
  }

  std::unique_ptr<KResourceArchive> openTar(const test::TarBuilder& tar) {
    // The archive is opened on its own and not registered, so lookups through it never reach the
    // folder or other archives.
    std::unique_ptr<KResourceArchive> archive(new KResourceArchiveTar);
    EXPECT_EQ(archive->openArchive(writeTar("t.tar", tar).c_str(), 0, nullptr), K_RES_OK);
    return archive;
  }

  test::TempFolder folder;
};

TEST_F(ResourceArchives, LookupFollowsRegistrationOrderThenTheFolder) {
  folder.write("data/a.txt", "folder a");
  folder.write("data/only_folder.txt", "folder only");
  std::string dataPath = getDataPath();
  // main.pak is registered before second.pak, so for data/a.txt, which both hold, the zip copy is
  // expected.
  ASSERT_TRUE(test::writeZip(folder.file("main.pak"), {{"data/a.txt", "zip a"},
                                                       {"data/B.TXT", "zip b", false},
                                                       {"data/sub/", ""},
                                                       {"data/sub/c.txt", "zip c"}}));
  test::TarBuilder tar;
  tar.add("data/a.txt", "tar a").add("data/tar_only.txt", "tar only");
  std::string tarPath = writeTar("second.pak", tar);
  ASSERT_EQ(registerArchive(folder.file("main.pak").c_str(), 0, nullptr), K_RES_OK);
  ASSERT_EQ(registerArchive(tarPath.c_str(), 0, nullptr), K_RES_OK);

  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      {"data/a.txt", "zip a"},                          // the archive registered first wins
      {"DATA/b.txt", "zip b"},                          // zip names ignore letter case
      {"data\\sub\\C.txt", "zip c"},                    // either separator
      {upperCased(dataPath) + "/data/b.txt", "zip b"},  // prefix stripped in any case
      {dataPath + "\\data\\tar_only.txt", "tar only"},
      {dataPath + ":data/a.txt", "zip a"},
      {dataPath + "/data/only_folder.txt", "folder only"},  // the folder gets the full path
      {"data/sub/", "<none>"},                              // a zip folder is no file
      {dataPath + "/data/missing.txt", "<none>"},
  };
  // Each path is checked through both reading roads, so the whole-file and stream lookups must
  // agree on every case.
  for (const Case& c : cases) {
    EXPECT_EQ(readWhole(c.path), c.expected) << c.path;
    EXPECT_EQ(readStream(c.path), c.expected) << c.path;
  }
}

TEST_F(ResourceArchives, WithoutArchivesThePathGoesToTheFolderAsGiven) {
  folder.write("Data/Pictures/a.txt", "folder a");
  std::string base = getDataPath();
  // The folder lookup matches names regardless of letter case: data/pictures/A.txt finds
  // Data/Pictures/a.txt.
  EXPECT_EQ(readWhole(base + "/data/pictures/A.txt"), "folder a");
  EXPECT_EQ(readStream(base + "\\Data\\Pictures\\a.txt"), "folder a");
  EXPECT_EQ(readWhole("data/pictures/a.txt"), "<none>") << "relative to the working folder";
  EXPECT_EQ(readWhole(base + "/Data"), "<none>") << "a folder is not a file";
}

TEST_F(ResourceArchives, MissingArchiveGives1004AndLogsUnlessAsked) {
  test::LogCapture log;
  std::string missing = folder.file("none.pak");
  // A second argument of 1 makes registration fail without a log line, while 0 logs the missing
  // archive.
  EXPECT_EQ(registerArchive(missing.c_str(), 1, nullptr), K_RES_INVALID_ARCHIVE);
  EXPECT_TRUE(log.messages().empty());
  EXPECT_EQ(registerArchive(missing.c_str(), 0, nullptr), K_RES_INVALID_ARCHIVE);
  EXPECT_TRUE(log.contains("Resource: missing archive '" + missing + "'"));
  // A folder is refused the same way as a missing file.
  EXPECT_EQ(registerArchive(folder.path().c_str(), 1, nullptr), K_RES_INVALID_ARCHIVE)
      << "a folder is no archive";
  // A failed registration leaves no archive behind that could answer a lookup.
  EXPECT_EQ(readWhole("anything"), "<none>");
}

TEST_F(ResourceArchives, RegisteringLogsTheEntryCount) {
  test::LogCapture log;
  ASSERT_TRUE(test::writeZip(folder.file("one.zip"), {{"a.txt", "a"}}));
  ASSERT_EQ(registerArchive(folder.file("one.zip").c_str(), 0, nullptr), K_RES_OK);
  EXPECT_TRUE(
      log.contains("Resource: added archive '" + folder.file("one.zip") + "' with 1 entry"));
  test::TarBuilder tar;
  tar.add("a", "1").add("b", "2");
  std::string tarPath = writeTar("two.tar", tar);
  ASSERT_EQ(registerArchive(tarPath.c_str(), 0, nullptr), K_RES_OK);
  EXPECT_TRUE(log.contains("Resource: added archive '" + tarPath + "' with 2 entries"));
}

TEST_F(ResourceArchives, ZipStreamZeroFillsPastTheEnd) {
  ASSERT_TRUE(test::writeZip(folder.file("main.pak"), {{"f.bin", "0123456789"}}));
  ASSERT_EQ(registerArchive(folder.file("main.pak").c_str(), 0, nullptr), K_RES_OK);
  KResourceFile* raw = nullptr;
  ASSERT_EQ(openResourceStream(&raw, "f.bin"), K_RES_OK);
  std::unique_ptr<KResourceFile> file(raw);

  char buffer[10];
  // Seeking 4 from the end of the 10-byte entry puts the position at 6, so a 10-byte read gets
  // "6789" and six zero bytes and still reports success.
  ASSERT_EQ(file->seek(2, -4), K_RES_OK);
  EXPECT_EQ(file->read(buffer, 10), K_RES_OK);
  EXPECT_EQ(std::string(buffer, 10), std::string("6789") + std::string(6, '\0'));
  std::fill(buffer, buffer + 10, 'x');
  // A read made at the end fails, but the whole buffer is still zeroed, overwriting the 'x' fill.
  EXPECT_EQ(file->read(buffer, 10), K_RES_READ_ERROR);
  EXPECT_EQ(std::string(buffer, 10), std::string(10, '\0'));

  // Before the start reads as zeros too.
  ASSERT_EQ(file->seek(0, -2), K_RES_OK);
  EXPECT_EQ(file->read(buffer, 5), K_RES_OK);
  EXPECT_EQ(std::string(buffer, 5), std::string(2, '\0') + "012");
  long position = 0;
  EXPECT_EQ(file->tell(&position), K_RES_OK);
  EXPECT_EQ(position, 3);
}

TEST_F(ResourceArchives, TarWindowReadsOnlyItsEntry) {
  test::TarBuilder tar;
  tar.add("first", "0123456789").add("second", "abcdefghij");
  ASSERT_EQ(registerArchive(writeTar("main.pak", tar).c_str(), 0, nullptr), K_RES_OK);
  KResourceFile* raw = nullptr;
  ASSERT_EQ(openResourceStream(&raw, "first"), K_RES_OK);
  std::unique_ptr<KResourceFile> file(raw);

  char buffer[10];
  std::fill(buffer, buffer + 10, 'x');
  // Unlike the zip stream, the tar stream reports a short read as an error. It fills only the 4
  // bytes left in its entry and nothing from "second".
  ASSERT_EQ(file->seek(2, -4), K_RES_OK);
  EXPECT_EQ(file->read(buffer, 10), K_RES_READ_ERROR);
  EXPECT_EQ(std::string(buffer, 4), "6789") << "nothing of the next entry";
  EXPECT_EQ(file->read(buffer, 10), K_RES_OK) << "nothing was left to read";
}

TEST_F(ResourceArchives, TarWindowOutlivesItsArchive) {
  test::TarBuilder tar;
  tar.add("music.ogg", "stream data");
  ASSERT_EQ(registerArchive(writeTar("main.pak", tar).c_str(), 0, nullptr), K_RES_OK);
  KResourceFile* raw = nullptr;
  ASSERT_EQ(openResourceStream(&raw, "music.ogg"), K_RES_OK);
  std::unique_ptr<KResourceFile> file(raw);
  // The open stream keeps reading after every archive has been closed.
  closeAllArchives();
  char buffer[6];
  EXPECT_EQ(file->read(buffer, 6), K_RES_OK);
  EXPECT_EQ(std::string(buffer, 6), "stream");
}

TEST_F(ResourceArchives, TarNamesFromLongLinkAndPrefix) {
  // The name is 305 characters long, more than a plain tar header can hold, so it goes into a
  // long-link record.
  std::string longName = "data/" + std::string(300, 'n') + ".txt";
  test::TarBuilder tar;
  // The long-link record renames the next entry, "short". The entry "plain" after it keeps its own
  // name, and "gnu.txt" is written without the magic, so its prefix field is not used.
  tar.longLink(longName)
      .add("short", "long")
      .add("plain", "after long")
      .add("name.txt", "prefixed", '0', "some/prefix")
      .add("gnu.txt", "no magic", '0', "ignored", false);
  std::unique_ptr<KResourceArchive> archive = openTar(tar);

  unsigned char* data = nullptr;
  long size = 0;
  // Only the first 255 characters of the long name are kept. The lookup finds them in upper case,
  // while neither the full name nor the header's own name finds the entry.
  std::string cut = longName.substr(0, 255);
  ASSERT_TRUE(archive->readFile(upperCased(cut).c_str(), &data, &size));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size_t(size)), "long");
  delete[] data;
  EXPECT_FALSE(archive->readFile("short", &data, &size));
  EXPECT_FALSE(archive->readFile(longName.c_str(), &data, &size));

  KResourceInfo info;
  EXPECT_TRUE(archive->getFileInfo("plain", &info)) << "the long name is used once";
  // With the magic present, the prefix field and the name are joined with "/"; the size is the 8
  // bytes of "prefixed".
  EXPECT_TRUE(archive->getFileInfo("some/prefix/name.txt", &info));
  EXPECT_EQ(info.size, 8);
  EXPECT_EQ(info.isArchived, 1);
  EXPECT_EQ(info.modificationTime, 1623760200);
  EXPECT_TRUE(archive->getFileInfo("gnu.txt", &info));
  EXPECT_FALSE(archive->getFileInfo("ignored/gnu.txt", &info));
}

TEST_F(ResourceArchives, TarWalkEndsAtTwoZeroBlocksInARow) {
  test::TarBuilder tar;
  // A single zero block is stepped over, but two in a row end the walk, so "c" is never indexed.
  tar.add("a", "1").zeroBlock().add("b", "2").zeroBlock().zeroBlock().add("c", "3");
  std::unique_ptr<KResourceArchive> archive = openTar(tar);
  KResourceInfo info;
  EXPECT_TRUE(archive->getFileInfo("a", &info));
  EXPECT_TRUE(archive->getFileInfo("b", &info)) << "one zero block does not end the archive";
  EXPECT_FALSE(archive->getFileInfo("c", &info));
}

TEST_F(ResourceArchives, TarSizeBeyondTheFileEndsTheWalk) {
  test::LogCapture log;
  test::TarBuilder tar;
  // The header "huge" declares a size reaching past the end of the file.
  tar.add("good", "kept").headerWithSize("huge", "77777777777").add("after", "x");
  // Opening still succeeds, with a warning. Entries read before the bad header are kept; it and
  // everything after it are dropped.
  std::unique_ptr<KResourceArchive> archive = openTar(tar);
  EXPECT_TRUE(log.contains("seems to be invalid, WARNING"));
  unsigned char* data = nullptr;
  long size = 0;
  EXPECT_FALSE(archive->readFile("huge", &data, &size));
  ASSERT_TRUE(archive->readFile("good", &data, &size));
  delete[] data;
  KResourceInfo info;
  EXPECT_FALSE(archive->getFileInfo("after", &info));
}

TEST_F(ResourceArchives, TarMadeFromTheCurrentFolderFindsEntriesWithoutDotSlash) {
  folder.write("content/data/pics/a.txt", "from tar");
  folder.write("content/.hidden", "dot file");
  // This needs a shell with a tar tool; archiving "." gives every member a leading "./".
  std::string command = "cd '" + folder.file("content") + "' && tar -cf ../main.pak .";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::unique_ptr<KResourceArchive> archive(new KResourceArchiveTar);
  ASSERT_EQ(archive->openArchive(folder.file("main.pak").c_str(), 0, nullptr), K_RES_OK);
  unsigned char* data = nullptr;
  long size = 0;
  // Lookup ignores letter case and finds the entry without its "./".
  ASSERT_TRUE(archive->readFile("Data/Pics/A.txt", &data, &size));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size_t(size)), "from tar");
  delete[] data;
  KResourceInfo info;
  EXPECT_TRUE(archive->getFileInfo(".hidden", &info)) << "only the leading \"./\" goes";
  EXPECT_FALSE(archive->getFileInfo("./data/pics/a.txt", &info));
  std::vector<std::string> names;
  // The callback gets each name, whether it is a folder, and the user pointer; returning true
  // continues the listing.
  auto collect = [](const char* name, bool, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(name);
    return true;
  };
  EXPECT_TRUE(archive->enumerateFolder("data/", collect, &names));
  // Only direct children of data/ are listed, and subfolders carry a trailing "/".
  EXPECT_EQ(names, (std::vector<std::string>{"pics/"}));
}

TEST_F(ResourceArchives, FilesThatAreNotZipAreWalkedAsTar) {
  std::string path = folder.write("notes.pak", "plain text, not an archive");
  // A file that is not a zip is accepted as a tar archive. Walking plain text yields no entries,
  // so the lookup falls through to the folder and finds no notes.pak there either.
  EXPECT_EQ(registerArchive(path.c_str(), 0, nullptr), K_RES_OK);
  EXPECT_EQ(readWhole("notes.pak"), "<none>");
}

TEST_F(ResourceArchives, ZipEntryThatCannotBeReadFallsThroughToTheFolder) {
  std::string contents(4000, 'z');
  ASSERT_TRUE(test::writeZip(folder.file("main.pak"), {{"data/x.txt", contents}}));
  folder.write("data/x.txt", "folder x");
  // Overstate the entry's size in the central directory.
  std::string zip = folder.read("main.pak");
  // In the zip format, the four bytes at offset 24 of the central directory header hold the
  // uncompressed size.
  size_t central = zip.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  zip.replace(central + 24, 4, "\xF0\xFF\xFF\x7F");
  folder.write("main.pak", zip);
  ASSERT_EQ(registerArchive(folder.file("main.pak").c_str(), 0, nullptr), K_RES_OK);
  // The archive holds data/x.txt but cannot deliver it, so both reading roads return the folder's
  // copy instead.
  EXPECT_EQ(readWhole(getDataPath() + "/data/x.txt"), "folder x");
  EXPECT_EQ(readStream(getDataPath() + "/data/x.txt"), "folder x");
}

TEST_F(ResourceArchives, ZipPasswordLeavesPlainEntriesReadable) {
  ASSERT_TRUE(test::writeZip(folder.file("main.pak"), {{"plain.txt", "plain text"}}));
  // Passing a password does not stop entries that were stored without encryption from being read.
  ASSERT_EQ(registerArchive(folder.file("main.pak").c_str(), 0, "opensesame"), K_RES_OK);
  EXPECT_EQ(readWhole("plain.txt"), "plain text");
}

// Traditional zip encryption from the zip tool, AES from libzip; one plain entry each.
class EncryptedZips : public ResourceArchives,
                      public ::testing::WithParamInterface<const char*> {
 protected:
  std::string makeArchive() {
    std::string path = folder.file("secret.zip");
    // The parameter picks the maker: the zip command line tool, which must be installed, or libzip
    // through the test support writer.
    if (std::string(GetParam()) == "zip tool") {
      folder.write("in/data/secret.txt", "the hidden text");
      folder.write("in/data/plain.txt", "open text");
      std::string command = "cd '" + folder.file("in") +
                            "' && zip -q -P opensesame ../secret.zip data/secret.txt" +
                            " && zip -q ../secret.zip data/plain.txt";
      EXPECT_EQ(std::system(command.c_str()), 0);
    } else {
      EXPECT_TRUE(test::writeZip(path, {{"data/secret.txt", "the hidden text"}}, "opensesame"));
      // libzip appends the plain entry to the encrypted archive.
      EXPECT_TRUE(test::appendZip(path, {{"data/plain.txt", "open text", false}}));
    }
    return path;
  }

  // The entry through every road the engine has.
  std::string readEverywhere(const char* password) {
    // Every call builds the archive anew in the same path and opens it directly with the password
    // given.
    std::string path = makeArchive();
    std::unique_ptr<KResourceArchive> archive(new KResourceArchiveZip);
    EXPECT_EQ(archive->openArchive(path.c_str(), 0, password), K_RES_OK);
    unsigned char* data = nullptr;
    long size = 0;
    std::string whole = "<none>";
    if (archive->readFile("DATA/secret.txt", &data, &size)) {
      whole.assign(reinterpret_cast<char*>(data), size_t(size));
      delete[] data;
    }
    // The name is given in a different letter case from the readFile call, so both roads also
    // check case-insensitive matching.
    std::unique_ptr<KResourceFile> file(archive->openFile("data/SECRET.txt"));
    std::string streamed = file ? "opened" : "<none>";
    // Only whether the stream opens is compared; its bytes are not read.
    EXPECT_EQ(streamed == "<none>", whole == "<none>") << "stream and whole read agree";
    std::string plain = "<none>";
    if (archive->readFile("data/plain.txt", &data, &size)) {
      plain.assign(reinterpret_cast<char*>(data), size_t(size));
      delete[] data;
    }
    EXPECT_EQ(plain, "open text") << "plain entries of a password archive read";
    return whole;
  }
};

TEST_P(EncryptedZips, RightPasswordReadsTheEntry) {
  test::LogCapture log;
  EXPECT_EQ(readEverywhere("opensesame"), "the hidden text");
  EXPECT_FALSE(log.contains("cannot decrypt"));
}

TEST_P(EncryptedZips, WrongOrMissingPasswordFailsWithALogLineAndNoBytes) {
  // The passwords tried are none at all, an empty one, one that differs in its last letter, and a
  // short one.
  for (const char* password : {static_cast<const char*>(nullptr), "", "opensesamf", "x"}) {
    test::LogCapture log;
    EXPECT_EQ(readEverywhere(password), "<none>") << (password ? password : "(none)");
    // The log line quotes the name as it was asked for, "DATA/secret.txt", not as it is stored.
    EXPECT_TRUE(log.contains("Resource: cannot decrypt 'DATA/secret.txt'"));
  }
}

TEST_P(EncryptedZips, RegisteredWithItsPasswordTheArchiveServesTheEngine) {
  std::string path = makeArchive();
  folder.write("data/secret.txt", "folder copy");
  ASSERT_EQ(registerArchive(path.c_str(), 0, "opensesame"), K_RES_OK);
  // The decrypted archive entry wins over the folder's copy of the same name.
  EXPECT_EQ(readWhole(getDataPath() + "/data/secret.txt"), "the hidden text");
  EXPECT_EQ(readStream("data/secret.txt"), "the hidden text");
  // closeAllArchives also removes the folder archive, so it is opened again before the second
  // registration, in the same order as the fixture destructor.
  closeAllArchives();
  openFolderArchive();
  // A wrong password does not make registration fail; the failure only shows when the entry is
  // read.
  ASSERT_EQ(registerArchive(path.c_str(), 0, "wrong"), K_RES_OK);
  EXPECT_EQ(readWhole(getDataPath() + "/data/secret.txt"), "folder copy")
      << "an entry that cannot be decrypted falls through to the folder";
}

// Damaged or foreign archives flag entries with encryptions libzip cannot read; asking it
// to open one once leaked memory.
TEST_F(ResourceArchives, ZipEntryOfAnUnreadableEncryptionIsRefusedWithALogLine) {
  test::LogCapture log;
  ASSERT_TRUE(test::writeZip(folder.file("a.zip"), {{"strong.txt", "text"}}));
  std::string zip = folder.read("a.zip");
  const size_t central = zip.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // Only the central directory copy of the flags is changed; the local header stays as libzip
  // wrote it.
  zip[central + 8] = char(zip[central + 8] | 0x41);  // encrypted, strong encryption
  folder.write("a.zip", zip);
  std::unique_ptr<KResourceArchive> archive(new KResourceArchiveZip);
  // The archive still opens with a password, and only reading the flagged entry fails.
  ASSERT_EQ(archive->openArchive(folder.file("a.zip").c_str(), 0, "pw"), K_RES_OK);
  unsigned char* data = nullptr;
  long size = 0;
  EXPECT_FALSE(archive->readFile("strong.txt", &data, &size));
  EXPECT_TRUE(log.contains("Resource: cannot decrypt 'strong.txt': unsupported encryption"));
}

INSTANTIATE_TEST_SUITE_P(Makers, EncryptedZips, ::testing::Values("zip tool", "libzip"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest parameter names may hold only letters, digits and
                           // underscores, so "zip tool" is given a name without a space.
                           return std::string(info.param) == "zip tool" ? "ZipTool" : "Libzip";
                         });

TEST_F(ResourceArchives, ZipInfoAndFolderListing) {
  ASSERT_TRUE(test::writeZip(folder.file("a.zip"), {{"data/", ""},
                                                    {"data/one.txt", "1"},
                                                    {"data/sub/", ""},
                                                    {"data/sub/deep.txt", "22"},
                                                    {"other.txt", "333"}}));
  std::unique_ptr<KResourceArchive> archive(new KResourceArchiveZip);
  ASSERT_EQ(archive->openArchive(folder.file("a.zip").c_str(), 0, nullptr), K_RES_OK);

  KResourceInfo info;
  // The lookup ignores letter case; the size 2 is the length of "22".
  ASSERT_TRUE(archive->getFileInfo("DATA/SUB/deep.txt", &info));
  EXPECT_EQ(info.size, 2);
  EXPECT_EQ(info.isFolder, 0);
  EXPECT_EQ(info.isArchived, 1);
  ASSERT_TRUE(archive->getFileInfo("data/sub/", &info));
  EXPECT_EQ(info.isFolder, 1);

  std::vector<std::string> names;
  auto collect = [](const char* name, bool isFolder, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) +
                                                            (isFolder ? "*" : ""));
    return true;
  };
  // The listing also ignores letter case and gives direct children only, so data/sub/deep.txt and
  // other.txt are left out.
  EXPECT_TRUE(archive->enumerateFolder("Data/", collect, &names));
  EXPECT_EQ(names, (std::vector<std::string>{"one.txt", "sub/*"}));
  auto stop = [](const char*, bool, void*) { return false; };
  // When the callback returns false, the listing stops and enumerateFolder returns false.
  EXPECT_FALSE(archive->enumerateFolder("data/", stop, nullptr));
}

TEST_F(ResourceArchives, FolderArchiveNeverOpensArchives) {
  KResourceArchiveDirect direct;
  // The folder archive refuses to open any file as an archive.
  EXPECT_EQ(direct.openArchive("x.zip", 0, nullptr), K_RES_NOT_OPEN);
  std::string path = folder.write("f.txt", "12345");
  KResourceInfo info;
  // It looks names up by their full path on disk, and the size comes from the file itself.
  ASSERT_TRUE(direct.getFileInfo(path.c_str(), &info));
  EXPECT_EQ(info.size, 5);
  EXPECT_EQ(info.isArchived, 0);
  EXPECT_FALSE(direct.getFileInfo(folder.file("none").c_str(), &info));
}

}  // namespace
