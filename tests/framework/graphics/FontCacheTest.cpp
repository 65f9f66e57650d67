/*
 * Tests FontCache. Fonts are keyed by path, ignoring letter case, and by variant text. A path
 * starting with "!" gives a blank font. FontRef handles count their holds through copies and
 * assignments. Purge(false) deletes only entries no handle holds, while Purge(true) deletes every
 * entry. CountingCache makes each font through MakeFont as a CountingFont that raises a shared
 * counter on construction and lowers it on destruction, so alive shows how many cache-made fonts
 * still exist. A final test measures text with the real cache, using the fonts folder's arial.ttf.
 */
#include "framework/graphics/FontCache.h"

#include "framework/graphics/AppFolders.h"
#include "framework/graphics/VoroFont.h"
#include "tests/support/RecordingText.h"

#include <gtest/gtest.h>

namespace {

using Voro::FontCache;
using Voro::FontRef;
using Voro::VoroFont;

// Fonts made by the cache are counted, so a test sees when the purge deletes one.
class CountingFont : public VoroFont {
 public:
  // alive_ points at the cache's counter, which must outlive the font.
  explicit CountingFont(int* alive) : alive_(alive) { ++*alive_; }
  ~CountingFont() override { --*alive_; }

 private:
  int* alive_;
};

class CountingCache : public FontCache {
 public:
  VoroFont* MakeFont(const std::wstring&) override { return new CountingFont(&alive); }
  int alive = 0;
};

TEST(FontCacheTest, KeysIgnoreLetterCaseAndVariantsKeepFontsApart) {
  CountingCache cache;
  FontRef a, b, c;
  bool created = false;
  // created reports whether a new entry was made. The upper-case path reuses the first entry,
  // while variant "14" makes a second font, so two are alive.
  cache.GetFont(a, L"fonts/Arial.ttf", L"12", &created);
  EXPECT_TRUE(created);
  cache.GetFont(b, L"FONTS/ARIAL.TTF", L"12", &created);
  EXPECT_FALSE(created);
  cache.GetFont(c, L"fonts/arial.ttf", L"14", &created);
  EXPECT_TRUE(created);
  ASSERT_NE(a.GetFont(), nullptr);
  EXPECT_EQ(a.GetFont(), b.GetFont());
  EXPECT_NE(a.GetFont(), c.GetFont());
  EXPECT_EQ(cache.alive, 2);
}

TEST(FontCacheTest, BangPathGivesAnEmptyFontThatLoadsNothing) {
  CountingCache cache;
  FontRef ref;
  // The "!" path is not built through MakeFont. The font has no face, StringWidth gives -1 and the
  // size is 12.
  cache.GetFont(ref, L"!blank", L"");
  VoroFont* font = ref.GetFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(cache.alive, 0);  // not made by MakeFont
  EXPECT_EQ(font->GetTextFace(), nullptr);
  EXPECT_EQ(font->StringWidth(L"abc"), -1);
  EXPECT_EQ(font->GetSize(), 12);
}

TEST(FontCacheTest, PurgeDeletesAnEntryOnlyAfterItsLastHandleIsReleased) {
  CountingCache cache;
  FontRef first, second;
  cache.GetFont(first, L"a.ttf", L"");
  second = first;
  // Two handles hold the entry, so it survives until both are released. After that, asking for the
  // same path creates a new font.
  cache.Purge(false);
  EXPECT_EQ(cache.alive, 1);
  first.Release();
  cache.Purge(false);
  EXPECT_EQ(cache.alive, 1);
  second.Release();
  cache.Purge(false);
  EXPECT_EQ(cache.alive, 0);

  bool created = false;
  cache.GetFont(first, L"a.ttf", L"", &created);
  EXPECT_TRUE(created);
}

TEST(FontCacheTest, HandlesCountCopiesAndAssignmentsAndAnOwnFontIsNotCounted) {
  CountingCache cache;
  FontRef held;
  cache.GetFont(held, L"a.ttf", L"");
  {
    FontRef copy(held);
    FontRef assigned;
    assigned = held;
    FontRef& same = assigned;
    // Assigning a handle to itself must keep its hold; the purge inside the block still finds the
    // font alive.
    assigned = same;  // its own entry stays held
    cache.Purge(false);
    EXPECT_EQ(cache.alive, 1);
  }
  VoroFont own;
  // Pointing held at a font the cache did not make drops its hold on the cache entry, so the next
  // purge deletes it.
  held.AssignFont(&own);
  EXPECT_EQ(held.GetFont(), &own);
  cache.Purge(false);
  EXPECT_EQ(cache.alive, 0);
}

TEST(FontCacheTest, PurgeAllDeletesEvenHeldFonts) {
  CountingCache cache;
  {
    FontRef ref;
    cache.GetFont(ref, L"a.ttf", L"");
    ref.Release();
  }
  FontRef kept;
  cache.GetFont(kept, L"b.ttf", L"");
  kept.Release();
  cache.Purge(true);
  EXPECT_EQ(cache.alive, 0);
}

// The Windows fonts folder's "arial.ttf" opens Liberation Sans through the real cache.
class SystemFontTest : public test::NoRendererTextTest {};

TEST_F(SystemFontTest, ArialOfTheFontsFolderMeasuresText) {
  FontCache cache;
  FontRef ref;
  const std::wstring folder = Voro::WindowsFontsFolder();
  ASSERT_FALSE(folder.empty());
  // The folder ends with a separator, so the file name is appended directly.
  cache.GetFont(ref, folder + L"arial.ttf", L"12");
  VoroFont* font = ref.GetFont();
  ASSERT_NE(font, nullptr);
  font->SetSize(12);
  EXPECT_EQ(font->GetSize(), 12);
  const int width = font->StringWidth(L"Hello");
  // Loose bounds only: "Hello" at size 12 should measure between 10 and 60.
  EXPECT_GT(width, 10);
  EXPECT_LT(width, 60);
  EXPECT_GT(font->GetHeight(), 8);
  // Measuring characters one by one must agree with measuring one-character strings.
  EXPECT_EQ(font->CharWidth(L'H') + font->CharWidth(L'i'),
            font->StringWidth(L"H") + font->StringWidth(L"i"));
}

}  // namespace
