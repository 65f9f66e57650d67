/*
 * Exercises the file layer on real temporary folders. Paths are matched against folder listings
 * one component at a time, in any letter case and with either separator. Listings are kept between
 * lookups, so the tests check two things: the game's own writes, renames and removals update those
 * listings, while changes made from outside stay unseen until forgetFolderListings. Further tests
 * cover listing, creating and removing folders, bounded whole-file reads, replacing a file through
 * a temporary placed beside it, clearing temporaries left by killed writes, and the program and
 * per-user folders.
 */
#include "platform/PlatformFiles.h"

#include "platform/PlatformCurrentFolder.h"
#include "platform/TextConversion.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace {

// Appends 256-byte chunks until fread returns 0, so the bytes come back whole, NULs included.
std::string readAll(FILE* f) {
  std::string out;
  char buffer[256];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  return out;
}

mode_t modeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so results
  // compare directly with values such as 0700.
  return st.st_mode & 07777;
}

TEST(PlatformFiles, OpenFindsComponentsInAnyLetterCaseAndEitherSeparator) {
  test::TempFolder dir;
  dir.write("Data/Levels/X.xml", "<level/>");
  // Every component is written in another case, and backslashes stand in for slashes.
  FILE* f = platform::openFile(dir.path() + "\\data\\levels\\x.xml", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(readAll(f), "<level/>");
  std::fclose(f);
  EXPECT_EQ(platform::pathKind(dir.path() + "/DATA/levels"), platform::PathKind::Folder);
  // 8 is the length of "<level/>".
  EXPECT_EQ(platform::fileSize(dir.path() + "/data/LEVELS/x.XML"), 8);
}

TEST(PlatformFiles, UnmatchedRestOfPathIsKeptAsWritten) {
  test::TempFolder dir;
  dir.write("Data/a.txt", "");
  // data matches an existing folder and takes its real case, Data; New and File.txt match nothing
  // and keep the case they were asked in.
  EXPECT_EQ(platform::findPath(dir.path() + "/data/New/File.txt"), dir.path() + "/Data/New/File.txt");
  EXPECT_EQ(platform::pathKind(dir.path() + "/data/missing"), platform::PathKind::Missing);
  // A folder has no file size, so the result is -1.
  EXPECT_EQ(platform::fileSize(dir.path() + "/data"), -1);
}

// Each lookup is asked twice: the second answer comes from the names kept of the folders.
TEST(PlatformFiles, LookupAnswersCaseMixturesLinksAndMissingNamesAlikeEveryTime) {
  test::TempFolder dir;
  dir.write("Data/Levels/Room.XML", "");
  dir.write("Mixed/aB.png", "");
  dir.write("Mixed/Ab.png", "");
  std::filesystem::create_directory_symlink("Data", dir.file("Linked"));
  std::filesystem::create_symlink("Levels/Room.XML", dir.file("Data/Room-Link.xml"));
  // Dot components stay as written while the names around them take their real case. A link,
  // whether to a folder or to a file, is matched by the link's own name.
  const std::pair<const char*, const char*> cases[] = {
      {"Data/Levels/Room.XML", "Data/Levels/Room.XML"},
      {"data/levels/room.xml", "Data/Levels/Room.XML"},
      {"DATA\\LEVELS\\ROOM.xml", "Data/Levels/Room.XML"},
      {"data/levels/", "Data/Levels/"},
      // Of names equal but for case the first in sorted order answers; an exact one itself.
      {"mixed/ab.png", "Mixed/Ab.png"},
      {"MIXED/AB.PNG", "Mixed/Ab.png"},
      {"mixed/aB.png", "Mixed/aB.png"},
      {"linked/levels/ROOM.xml", "Linked/Levels/Room.XML"},
      {"data/ROOM-LINK.XML", "Data/Room-Link.xml"},
      {"data/./levels/../LEVELS/room.xml", "Data/./Levels/../Levels/Room.XML"},
      {"data/missing/room.xml", "Data/missing/room.xml"},
      {"data/levels/missing.PNG", "Data/Levels/missing.PNG"},
      {"nothing/at/all", "nothing/at/all"},
  };
  for (int pass = 0; pass < 2; ++pass)
    for (auto [asked, found] : cases)
      EXPECT_EQ(platform::findPath(dir.path() + "/" + asked), dir.path() + "/" + found)
          << asked << " pass " << pass;

  // Relative paths start from the current folder, whichever it is.
  const std::string start = platform::currentFolder();
  ASSERT_TRUE(platform::setCurrentFolder(dir.file("Data")));
  // From inside Data, a relative path resolves against it and stays relative.
  EXPECT_EQ(platform::findPath("levels/room.xml"), "Levels/Room.XML");
  ASSERT_TRUE(platform::setCurrentFolder(dir.file("Mixed")));
  // Mixed holds no levels folder, so the path comes back exactly as asked.
  EXPECT_EQ(platform::findPath("levels/room.xml"), "levels/room.xml");
  EXPECT_EQ(platform::findPath("AB.png"), "Ab.png");
  ASSERT_TRUE(platform::setCurrentFolder(start));
}

// Each way of writing makes an entry that the very next lookup finds, in any letter case,
// although the folder's names were kept from a lookup just before.
TEST(PlatformFiles, WhatTheGameWritesIsFoundAtOnce) {
  test::TempFolder dir;
  dir.write("Saves/Old.xml", "old");
  const std::string saves = dir.file("Saves");
  const struct {
    const char* made;
    std::function<bool()> write;
  } writes[] = {
      {"Replaced.xml", [&] { return platform::replaceFile(saves + "/Replaced.xml", "x", 1); }},
      {"Opened.txt",
       [&] {
         FILE* file = platform::openFile(saves + "/Opened.txt", "wb");
         return file && std::fclose(file) == 0;
       }},
      {"Folder", [&] { return platform::makeFolder(saves + "/Folder") ==
                              platform::MakeFolderResult::Created; }},
      {"Renamed.xml", [&] { return platform::renameFile(saves + "/old.xml", saves + "/Renamed.xml"); }},
  };
  for (const auto& write : writes) {
    const std::string asked = dir.path() + "/saves/" + platform::asciiLowerCase(write.made);
    // Before the write nothing matches, so the lower-case name comes back as asked, and the
    // listing of Saves is now kept.
    EXPECT_EQ(platform::findPath(asked), saves + "/" + platform::asciiLowerCase(write.made));
    ASSERT_TRUE(write.write()) << write.made;
    // The same lookup, made after the write, must already see the new entry in its real case.
    EXPECT_EQ(platform::findPath(asked), saves + "/" + write.made);
  }
  // The rename took Old.xml out of the kept listing, so OLD.xml now matches nothing and keeps its
  // asked case.
  EXPECT_EQ(platform::findPath(dir.path() + "/saves/OLD.xml"), saves + "/OLD.xml");

  const std::string unique = platform::makeUniqueFolder(saves, "Unique-");
  ASSERT_FALSE(unique.empty());
  const std::string name = unique.substr(saves.size() + 1);
  // A folder made by makeUniqueFolder is likewise found at once by its lower-cased name.
  EXPECT_EQ(platform::findPath(dir.path() + "/saves/" + platform::asciiLowerCase(name)), unique);

  // The removal, asked in lower case, drops Folder from the listing, so a path through it keeps
  // the asked case.
  ASSERT_TRUE(platform::removeFolder(dir.path() + "/saves/folder"));
  EXPECT_EQ(platform::findPath(dir.path() + "/saves/folder/x"), saves + "/folder/x");
}

TEST(PlatformFiles, AnotherProgramsFileIsFoundOnceTheKeptNamesAreForgotten) {
  test::TempFolder dir;
  dir.write("Data/a.txt", "");
  // This lookup keeps the listing of Data, in which no b.txt appears.
  EXPECT_EQ(platform::findPath(dir.path() + "/data/b.txt"), dir.path() + "/Data/b.txt");
  dir.write("Data/B.txt", "");
  // B.txt was written behind the file layer, so it stays unseen while that listing is kept.
  EXPECT_EQ(platform::findPath(dir.path() + "/data/b.txt"), dir.path() + "/Data/b.txt");
  platform::forgetFolderListings();
  // Once the listings are forgotten, Data is read afresh and the real case of B.txt is found.
  EXPECT_EQ(platform::findPath(dir.path() + "/data/b.txt"), dir.path() + "/Data/B.txt");
}

TEST(PlatformFiles, ListFolderHasDotEntriesAndIsSortedIgnoringCase) {
  test::TempFolder dir;
  dir.write("b.txt", "");
  dir.write("A.txt", "");
  dir.write("c/inner.txt", "");
  std::vector<platform::FolderEntry> entries = platform::listFolder(dir.path());
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name + (e.isFolder ? "/" : ""));
  // The dot entries come first; folders are marked here by the test with a trailing slash.
  EXPECT_EQ(names, (std::vector<std::string>{"./", "../", "A.txt", "b.txt", "c/"}));
  // A missing folder lists nothing, not even the dot entries.
  EXPECT_TRUE(platform::listFolder(dir.path() + "/nothing-here").empty());
}

TEST(PlatformFiles, ListFolderTellsLinksApart) {
  test::TempFolder dir;
  dir.write("real/inner.txt", "");
  std::filesystem::create_directory_symlink("real", dir.file("linked"));
  std::map<std::string, platform::FolderEntry> byName;
  for (const auto& e : platform::listFolder(dir.path())) byName[e.name] = e;
  EXPECT_TRUE(byName["real"].isFolder);
  EXPECT_FALSE(byName["real"].isLink);
  // A link to a folder is a folder that is also a link: walkers can choose not to follow.
  EXPECT_TRUE(byName["linked"].isFolder);
  EXPECT_TRUE(byName["linked"].isLink);
}

TEST(PlatformFiles, MakeFolderTellsCreatedFromExistingAndFailed) {
  test::TempFolder dir;
  EXPECT_EQ(platform::makeFolder(dir.file("new")), platform::MakeFolderResult::Created);
  // A second call on the same folder reports AlreadyExists. A missing parent is not created, so
  // that call gives Failed.
  EXPECT_EQ(platform::makeFolder(dir.file("new")), platform::MakeFolderResult::AlreadyExists);
  EXPECT_EQ(platform::makeFolder(dir.file("no/parent")), platform::MakeFolderResult::Failed);
  // true as the second argument asks for an owner-only folder, 0700.
  EXPECT_EQ(platform::makeFolder(dir.file("private"), true), platform::MakeFolderResult::Created);
  EXPECT_EQ(modeOf(dir.file("private")), 0700u);
}

TEST(PlatformFiles, RemoveFolderTakesOnlyEmptyFolders) {
  test::TempFolder dir;
  dir.write("full/file", "x");
  platform::makeFolder(dir.file("empty"));
  // The folder is found in any letter case before it is removed.
  EXPECT_TRUE(platform::removeFolder(dir.file("EMPTY")));
  EXPECT_EQ(platform::pathKind(dir.file("empty")), platform::PathKind::Missing);
  // A folder that holds a file stays, with its contents intact, and removing a missing folder
  // fails.
  EXPECT_FALSE(platform::removeFolder(dir.file("full")));
  EXPECT_FALSE(platform::removeFolder(dir.file("missing")));
  EXPECT_EQ(dir.read("full/file"), "x");
}

TEST(PlatformFiles, UniqueFoldersAreOwnerOnlyAndNeverReused) {
  test::TempFolder dir;
  std::string first = platform::makeUniqueFolder(dir.path(), "p-");
  std::string second = platform::makeUniqueFolder(dir.path(), "p-");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  // rfind at position 0 tests that the result begins with the parent followed by the prefix.
  EXPECT_EQ(first.rfind(dir.path() + "/p-", 0), 0u);
  EXPECT_EQ(modeOf(first), 0700u);
  // A missing parent gives the empty string rather than being created.
  EXPECT_EQ(platform::makeUniqueFolder(dir.file("missing"), "p-"), "");
}

TEST(PlatformFiles, ReadFileAppendsTheWholeFileAndFailsWhenItCannotBeRead) {
  test::TempFolder dir;
  std::string big(200000, 'x');
  // A NUL in the middle checks that reading does not stop at it. The bound of 200000 equals the
  // file's size, so a file exactly at the bound is read.
  big[150000] = '\0';
  dir.write("Big.bin", big);
  std::string bytes = "kept";
  ASSERT_EQ(platform::readFile(dir.path() + "/big.BIN", bytes, 200000), platform::ReadResult::Read);
  // The bytes are appended after what the string already held.
  EXPECT_EQ(bytes, "kept" + big);

  std::string none;
  EXPECT_EQ(platform::readFile(dir.file("missing.bin"), none, 100), platform::ReadResult::Missing);
  // Neither failure touches the string.
  EXPECT_EQ(platform::readFile(dir.path(), none, 100), platform::ReadResult::NotAFile);
  EXPECT_TRUE(none.empty());
}

// An endless or huge source put in a file's place (a link to a device, a pipe, a file
// over the bound) is refused at once and leaves the bytes as they were; a link to a
// regular file reads as the file.
TEST(PlatformFiles, ReadFileTakesOnlyRegularFilesWithinTheBound) {
  test::TempFolder dir;
  dir.write("real.xml", "<root/>");
  ASSERT_EQ(::symlink(dir.file("real.xml").c_str(), dir.file("link.xml").c_str()), 0);
  // A link to /dev/zero never ends, and opening a pipe would block, so both must be refused before
  // any read.
  ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.xml").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.xml").c_str(), 0600), 0);
  const struct {
    const char* name;
    int64_t bound;
    platform::ReadResult result;
  } rows[] = {
      {"link.xml", 100, platform::ReadResult::Read},
      {"zero.xml", 100, platform::ReadResult::NotAFile},
      {"pipe.xml", 100, platform::ReadResult::NotAFile},  // opening it would block
      {"real.xml", 6, platform::ReadResult::TooLarge},
      {"real.xml", 7, platform::ReadResult::Read},
  };
  // real.xml is 7 bytes: a bound of 6 gives TooLarge and a bound of 7 reads it, so the bound is
  // inclusive.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string bytes = "before";
    EXPECT_EQ(platform::readFile(dir.file(row.name), bytes, row.bound), row.result);
    // Every refusal leaves the string exactly as it was.
    EXPECT_EQ(bytes, row.result == platform::ReadResult::Read ? "before<root/>" : "before");
  }
  EXPECT_EQ(platform::describeReadResult(platform::ReadResult::TooLarge, 6),
            "is larger than 6 bytes");
}

TEST(PlatformFiles, ReplaceFileWritesNewAndReplacesOldKeepingItsMode) {
  test::TempFolder dir;
  std::string target = dir.file("save.xml");
  ASSERT_TRUE(platform::replaceFile(target, "first", 5));
  EXPECT_EQ(dir.read("save.xml"), "first");
  ::chmod(target.c_str(), 0640);
  // The mode 0640, set between the two writes, must survive the second replace.
  ASSERT_TRUE(platform::replaceFile(target, "second!", 7));
  EXPECT_EQ(dir.read("save.xml"), "second!");
  EXPECT_EQ(modeOf(target), 0640u);
  // Nothing but the target is left behind.
  EXPECT_EQ(platform::listFolder(dir.path()).size(), 3u);
}

// A new file shipped with data is for everyone the umask allows; a save stays the owner's.
TEST(PlatformFiles, ReplaceFileGivesNewFilesTheAccessAskedFor) {
  test::TempFolder dir;
  // Under umask 022, Shared gives 0644 and the default gives 0600. The umask is restored before
  // the checks, so it does not leak into later tests.
  const mode_t old = ::umask(022);
  ASSERT_TRUE(platform::replaceFile(dir.file("data.png"), "png", 3, platform::FileAccess::Shared));
  ASSERT_TRUE(platform::replaceFile(dir.file("save.xml"), "xml", 3));
  ::umask(old);
  EXPECT_EQ(modeOf(dir.file("data.png")), 0644u);
  EXPECT_EQ(modeOf(dir.file("save.xml")), 0600u);
}

// Saving over a link keeps the link and replaces, whole, the file it names.
TEST(PlatformFiles, ReplaceFileWritesThroughALinkToItsTarget) {
  test::TempFolder dir;
  dir.write("elsewhere/profiles.xml", "old");
  ASSERT_EQ(::symlink("elsewhere/profiles.xml", dir.file("profiles.xml").c_str()), 0);
  ASSERT_TRUE(platform::replaceFile(dir.file("profiles.xml"), "new", 3));
  // The link is still a link afterwards, and its target now holds the new bytes.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("profiles.xml")));
  EXPECT_EQ(dir.read("elsewhere/profiles.xml"), "new");
  // The temporary file went beside the target and is gone.
  EXPECT_EQ(platform::listFolder(dir.file("elsewhere")).size(), 3u);
}

// A write killed half-way leaves its temporary file; the next start removes the leftovers
// of that target (and the older unnamed ones), nothing else.
TEST(PlatformFiles, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
  test::TempFolder dir;
  // Removed are the three regular files whose names are a dot, this target's name or nothing,
  // ".tmp-" and six characters. Kept are a folder with a matching name, a seven-character suffix,
  // another target's temporary and a name without the leading dot.
  for (const char* name : {".profiles.xml.tmp-a1B2c3", ".profiles.xml.tmp-zzzzzz", ".tmp-Q9w8e7",
                           "profiles.xml", ".settings.xml.tmp-a1B2c3", ".profiles.xml.tmp-toolong",
                           "notes.tmp-a1B2c3"})
    dir.write(name, "x");
  ASSERT_EQ(::mkdir(dir.file(".profiles.xml.tmp-folder").c_str(), 0700), 0);
  // The result counts the removed entries.
  EXPECT_EQ(platform::removeReplaceLeftovers(dir.file("profiles.xml")), 3);
  std::vector<std::string> left;
  for (const platform::FolderEntry& entry : platform::listFolder(dir.path()))
    if (entry.name != "." && entry.name != "..") left.push_back(entry.name);
  EXPECT_EQ(left, (std::vector<std::string>{".profiles.xml.tmp-folder", ".profiles.xml.tmp-toolong",
                                            ".settings.xml.tmp-a1B2c3", "notes.tmp-a1B2c3",
                                            "profiles.xml"}));
}

TEST(PlatformFiles, FailedReplaceLeavesNothingBehind) {
  test::TempFolder dir;
  dir.write("taken/inside.txt", "keep");
  EXPECT_FALSE(platform::replaceFile(dir.file("taken"), "x", 1));  // a folder cannot be replaced
  EXPECT_EQ(dir.read("taken/inside.txt"), "keep");
  EXPECT_FALSE(platform::replaceFile(dir.file("missing/file.txt"), "x", 1));
  // The three entries are ".", ".." and taken, so neither failure left a temporary file.
  EXPECT_EQ(platform::listFolder(dir.path()).size(), 3u);
}

TEST(PlatformFiles, RenameNeverReplacesAnExistingFile) {
  test::TempFolder dir;
  dir.write("a.xml", "a");
  dir.write("b.xml", "b");
  // b.xml exists, so renaming onto it fails and b.xml keeps its bytes.
  EXPECT_FALSE(platform::renameFile(dir.file("a.xml"), dir.file("b.xml")));
  EXPECT_EQ(dir.read("b.xml"), "b");
  EXPECT_TRUE(platform::renameFile(dir.file("A.XML"), dir.file("c.xml")));  // found in any case
  EXPECT_EQ(dir.read("c.xml"), "a");
  EXPECT_EQ(platform::pathKind(dir.file("a.xml")), platform::PathKind::Missing);
  EXPECT_FALSE(platform::renameFile(dir.file("missing.xml"), dir.file("d.xml")));
}

TEST(PlatformFiles, ProgramFolderOverrideTakesPrecedenceUntilCleared) {
  std::string real = platform::programFolder();
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(platform::pathKind(real), platform::PathKind::Folder);
  platform::setProgramFolderOverride("/fixture/folder/");
  // The trailing slash is dropped, and an empty override returns to the real folder.
  EXPECT_EQ(platform::programFolder(), "/fixture/folder");
  platform::setProgramFolderOverride("");
  EXPECT_EQ(platform::programFolder(), real);
}

TEST(PlatformFiles, PerUserFolderIsCreatedOwnerOnlyUnderDataHome) {
  test::TempFolder dir;
  test::ScopedEnv dataHome("XDG_DATA_HOME", dir.path());
  // The result is XDG_DATA_HOME, then the first name, then the second, and both new levels are
  // owner-only.
  std::string folder = platform::perUserFolder("Dravlin", "Tavorund");

  EXPECT_EQ(folder, dir.path() + "/Dravlin/Tavorund");
  EXPECT_EQ(modeOf(dir.path() + "/Dravlin"), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
  // Each program its own; a name that is not a plain name gives none.
  EXPECT_EQ(platform::perUserFolder("Dravlin", "Tavorund Demo"), dir.path() + "/Dravlin/Tavorund Demo");
  // Empty, ".", "..", and a name holding a slash are refused with an empty result, while a space
  // is allowed.
  for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_EQ(platform::perUserFolder("Dravlin", bad), "");
}

}  // namespace
