#include "framework/graphics/VoroFont.h"

#include "engine/KText.h"
#include "framework/graphics/ImageCache.h"
#include "framework/graphics/StringUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/RecordingText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Voro::VoroFont;

const char kDescriptor[] =
    "<?xml version=\"1.0\"?>\n"
    "<ZirorFont ascent=\"10\" descent=\"4\" height=\"20\" kerning=\"1\" size=\"18\" "
    "name=\"Plain\" style=\"bold\">\n"
    "  <ImagePlanes>\n"
    "    <Plane id=\"8\" path=\"missing.png\"/>\n"
    "  </ImagePlanes>\n"
    "  <FontTable>\n"
    "    <Char code=\"A\" graphic_id=\"0\" sx1=\"1.7\" sy1=\"2.2\" sx2=\"9.1\" sy2=\"15.5\" "
    "advance=\"8.2\" x_offset=\"0.5\" y_offset=\"-1.5\"/>\n"
    "    <Char code=\"Bx\" advance=\"6\"/>\n"
    "  </FontTable>\n"
    "</ZirorFont>\n";

class VoroFontTest : public test::NoRendererTextTest {
 protected:
  std::wstring write(const std::string& name, const std::string& contents) {
    return Voro::ToWide(folder.write(name, contents));
  }
  test::TempFolder folder;
};

TEST_F(VoroFontTest, DescriptorGivesMetricsAndTheCharacterTable) {
  VoroFont font(write("font.xml", kDescriptor));
  EXPECT_EQ(font.GetAscent(), 12);  // the ascent plus 2
  EXPECT_EQ(font.GetDescent(), 4);
  EXPECT_EQ(font.GetLeading(), 4);  // height - descent - ascent
  EXPECT_EQ(font.GetKerning(), 1);
  EXPECT_EQ(font.GetSize(), 18);
  EXPECT_EQ(font.GetName(), L"Plain");
  EXPECT_EQ(font.GetStyle(), L"bold");
  ASSERT_NE(dynamic_cast<KText*>(font.GetTextFace()), nullptr);
  EXPECT_EQ(font.CharWidth(L'A'), 9);  // code "A" is 65, the advance rounded up
  EXPECT_EQ(font.CharWidth(L'B'), 6);  // the first character of the code counts
}

// Numbers no metric or glyph can hold (past the ints the metrics are summed in, past the
// 16 bits of a glyph's place) are refused with a log line and leave their values.
TEST_F(VoroFontTest, NumbersPastTheirFieldsLeaveTheirValuesAndAreLogged) {
  test::LogCapture log;
  VoroFont font(write("font.xml",
                      "<ZirorFont ascent=\"2147483647\" descent=\"4\" height=\"-2147483648\" size=\"99999999999\">"
                      "<FontTable><Char code=\"A\" graphic_id=\"9\" sx2=\"1e10\" sy2=\"-40000\" advance=\"nan\"/>"
                      "<Char code=\"B\" advance=\"7px\"/></FontTable></ZirorFont>"));
  EXPECT_EQ(font.GetAscent(), 2);
  EXPECT_EQ(font.GetDescent(), 4);
  EXPECT_EQ(font.GetLeading(), -6);
  EXPECT_EQ(font.GetSize(), 12);
  ASSERT_NE(dynamic_cast<KText*>(font.GetTextFace()), nullptr);
  EXPECT_EQ(font.CharWidth(L'A'), 0);
  EXPECT_EQ(font.CharWidth(L'B'), 7) << "a leading number is read as \"%f\" reads it";
  for (const char* field : {"ascent", "height", "size", "graphic_id", "sx2", "sy2", "advance"})
    EXPECT_TRUE(log.contains(std::string("font.xml: ") + field)) << field;
}

TEST_F(VoroFontTest, ExtensionInCapitalsSelectsTheDescriptor) {
  VoroFont font(write("FONT.XML", kDescriptor));
  EXPECT_NE(dynamic_cast<KText*>(font.GetTextFace()), nullptr);
  EXPECT_EQ(font.GetAscent(), 12);
}

TEST_F(VoroFontTest, BrokenOrMissingDescriptorLeavesNoFace) {
  VoroFont missing;
  EXPECT_FALSE(missing.Load(Voro::ToWide(folder.file("none.xml"))));
  EXPECT_EQ(missing.GetTextFace(), nullptr);
  EXPECT_EQ(missing.StringWidth(L"a"), -1);

  VoroFont broken;
  EXPECT_FALSE(broken.Load(write("broken.xml", "<ZirorFont ascent=\"3\"><FontTable></Oops>")));
  EXPECT_EQ(broken.GetTextFace(), nullptr);
}

TEST_F(VoroFontTest, DuplicateOfABitmapFontCopiesItsTable) {
  VoroFont font(write("font.xml", kDescriptor));
  std::unique_ptr<VoroFont> copy(font.Duplicate());
  EXPECT_NE(copy->GetTextFace(), font.GetTextFace());
  EXPECT_NE(dynamic_cast<KText*>(copy->GetTextFace()), nullptr);
  EXPECT_EQ(copy->CharWidth(L'A'), 9);
  EXPECT_EQ(copy->GetAscent(), 12);
}

TEST_F(VoroFontTest, SizeAppliesOnlyToTrueTypeFaces) {
  VoroFont bitmap(write("font.xml", kDescriptor));
  bitmap.SetSize(30);
  EXPECT_EQ(bitmap.GetSize(), 18);
  bitmap.StoreSize(30);
  EXPECT_EQ(bitmap.GetSize(), 30);
}

// The glyph pages come from the cache the application hands over, found as written or
// beside the descriptor; without a cache they are passed over and the font still loads.
class GlyphPageTest : public ::testing::Test {
 protected:
  GlyphPageTest() {
    folder.write("fonts/page.png", "stub");
    renderer.setPictureSize(folder.file("fonts/page.png"), 16, 16);
  }
  ~GlyphPageTest() override { VoroFont::SetGlyphPageCache(nullptr); }
  std::wstring descriptor(const std::string& page) {
    return Voro::ToWide(folder.write(
        "fonts/font.xml", "<ZirorFont ascent=\"10\"><ImagePlanes><Plane id=\"0\" path=\"" + page +
                              "\"/></ImagePlanes></ZirorFont>"));
  }
  static Voro::ImageCache* Cache() { return cache; }

  test::RecordingRenderer renderer;
  test::TempFolder folder;
  static Voro::ImageCache* cache;
};

Voro::ImageCache* GlyphPageTest::cache = nullptr;

TEST_F(GlyphPageTest, PagesComeFromTheApplicationsCache) {
  Voro::ImageCache images;
  const struct {
    const char* page;
    bool withCache;
    bool loads;
    size_t pictures;
  } cases[] = {
      {"page.png", false, true, 0},    // no cache reached: the page is passed over
      {"page.png", true, true, 1},     // found beside the descriptor
      {"missing.png", true, false, 0}, // a page the cache cannot give fails the font
  };
  for (const auto& c : cases) {
    cache = c.withCache ? &images : nullptr;
    VoroFont::SetGlyphPageCache(Cache);
    const size_t before = renderer.count("loadPictureFromMemory");
    VoroFont font;
    EXPECT_EQ(font.Load(descriptor(c.page)), c.loads) << c.page << " " << c.withCache;
    EXPECT_EQ(renderer.count("loadPictureFromMemory") - before, c.pictures) << c.page;
  }
}

}  // namespace
