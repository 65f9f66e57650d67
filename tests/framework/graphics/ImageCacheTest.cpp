/*
 * Tests ImageCache, which hands out images through counted ImageRef handles keyed on path and
 * variant without regard to letter case. The fixture writes two stub files and tells the recording
 * renderer they are 4 x 4 pictures, so loads() counts the files actually read. A failed load is
 * cached like a good one, and Purge frees only entries no ImageRef still holds, after which the
 * next request reads the file again and reports it as created.
 */
#include "framework/graphics/ImageCache.h"

#include "framework/graphics/VoroImage.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Voro::ImageCache;
using Voro::ImageRef;
using Voro::VoroImage;

class ImageCacheTest : public ::testing::Test {
 protected:
  ImageCacheTest() {
    for (const char* name : {"images/a.png", "images/b.png"}) {
      folder.write(name, "stub");
      renderer.setPictureSize(folder.file(name), 4, 4);
    }
  }
  // Widens the temporary path one char at a time, which keeps only single-byte paths intact.
  std::wstring path(const std::string& name) const {
    const std::string full = folder.file(name);
    return std::wstring(full.begin(), full.end());
  }
  size_t loads() const { return renderer.count("loadPictureFromMemory"); }

  test::RecordingRenderer renderer;
  test::TempFolder folder;
  ImageCache cache;
};

TEST_F(ImageCacheTest, PathsInAnyLetterCaseShareOneImage) {
  ImageRef first, second;
  bool created = false;
  cache.GetImage(first, path("images/a.png"), L"", false, &created);
  EXPECT_TRUE(created);
  // Upper-casing the whole path finds the same entry without reading anything.
  cache.GetImage(second, path("IMAGES/A.PNG"), L"", false, &created);
  EXPECT_FALSE(created);
  ASSERT_NE(first.Get(), nullptr);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(loads(), 1u);
}

// The variant is part of the key: "red" and "RED" give one image, different from the plain one.
TEST_F(ImageCacheTest, VariantsOfOnePathAreSeparateImages) {
  ImageRef plain, tinted, tintedAgain;
  cache.GetImage(plain, path("images/a.png"), L"", false, nullptr);
  cache.GetImage(tinted, path("images/a.png"), L"red", false, nullptr);
  cache.GetImage(tintedAgain, path("images/a.png"), L"RED", false, nullptr);
  ASSERT_NE(plain.Get(), nullptr);
  EXPECT_NE(plain.Get(), tinted.Get());
  EXPECT_EQ(tinted.Get(), tintedAgain.Get());
}

// The first request reports created even though the load failed and the reference is null.
TEST_F(ImageCacheTest, FailedLoadIsCachedUntilPurged) {
  ImageRef ref;
  bool created = false;
  cache.GetImage(ref, path("images/late.png"), L"", false, &created);
  EXPECT_TRUE(created);
  EXPECT_EQ(ref.Get(), nullptr);
  // The file appearing later changes nothing while the failure is cached.
  folder.write("images/late.png", "stub");
  renderer.setPictureSize(folder.file("images/late.png"), 2, 2);
  cache.GetImage(ref, path("images/late.png"), L"", false, &created);
  EXPECT_FALSE(created);
  EXPECT_EQ(ref.Get(), nullptr);

  // The null entry still counts as held until the reference is released; only then can Purge drop
  // it so the next request reads the now present file.
  ref.Release();
  cache.Purge(false);
  cache.GetImage(ref, path("images/late.png"), L"", false, &created);
  EXPECT_TRUE(created);
  EXPECT_NE(ref.Get(), nullptr);
}

TEST_F(ImageCacheTest, ExclamationPathGivesAnEmptyImageAndReadsNothing) {
  // A file of that name in the working folder would be found by a load.
  folder.write("!canvas", "stub");
  renderer.setPictureSize("!canvas", 4, 4);
  // The working folder is restored before any ASSERT, so a failing check cannot leave the process
  // in the temporary folder.
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  ImageRef ref;
  cache.GetImage(ref, L"!canvas", L"", true, nullptr);
  std::filesystem::current_path(working);
  ASSERT_NE(ref.Get(), nullptr);
  EXPECT_EQ(ref.Get()->GetWidth(), 0);
  EXPECT_EQ(ref.Get()->GetHeight(), 0);
  EXPECT_EQ(loads(), 0u);
}

// Three loads: a and b once each, then b again after its last copy went and Purge freed it; a
// stays cached because held never let go.
TEST_F(ImageCacheTest, PurgeKeepsEntriesStillReferenced) {
  ImageRef held, dropped;
  cache.GetImage(held, path("images/a.png"), L"", false, nullptr);
  cache.GetImage(dropped, path("images/b.png"), L"", false, nullptr);
  {
    // Copies count too.
    ImageRef copy = dropped;
    dropped.Release();
    cache.Purge(false);
    EXPECT_NE(copy.Get(), nullptr);
  }
  cache.Purge(false);

  bool created = true;
  ImageRef again;
  cache.GetImage(again, path("images/a.png"), L"", false, &created);
  EXPECT_FALSE(created);
  EXPECT_EQ(again.Get(), held.Get());
  cache.GetImage(again, path("images/b.png"), L"", false, &created);
  EXPECT_TRUE(created);
  EXPECT_EQ(loads(), 3u);
}

// Assigning a to b releases b's hold on images/b.png, and assigning b to itself must keep its
// count, or the Purge would free images/a.png under b. With images/b.png unheld, Purge frees it
// and the next request creates it anew.
TEST_F(ImageCacheTest, ReferenceAssignmentMovesTheCount) {
  ImageRef a, b;
  cache.GetImage(a, path("images/a.png"), L"", false, nullptr);
  cache.GetImage(b, path("images/b.png"), L"", false, nullptr);
  VoroImage* imageA = a.Get();
  b = a;  // b lets go of images/b.png
  ImageRef& same = b;
  b = same;
  EXPECT_EQ(b.Get(), imageA);
  a.Release();
  cache.Purge(false);
  EXPECT_EQ(b.Get(), imageA);  // still held by b

  bool created = false;
  ImageRef c;
  cache.GetImage(c, path("images/b.png"), L"", false, &created);
  EXPECT_TRUE(created);
}

// The second constructor argument says whether the reference owns the image: false leaves the
// stack image alive after the scope ends, true deletes it on Release, which returns null and
// empties the reference.
TEST_F(ImageCacheTest, ReferenceToItsOwnImageDeletesItOnlyWhenOwned) {
  VoroImage kept;
  {
    ImageRef borrowed(&kept, false);
    EXPECT_EQ(borrowed.Get(), &kept);
  }
  EXPECT_EQ(kept.GetWidth(), 0);  // still alive
  ImageRef owned(new VoroImage, true);
  EXPECT_NE(owned.Get(), nullptr);
  EXPECT_EQ(owned.Release(), nullptr);
  EXPECT_EQ(owned.Get(), nullptr);
}

}  // namespace
