/*
 * Tests how FontData loads a font descriptor script from disk and turns its commands into layers,
 * glyphs, kerning pairs, defines and a character map, and how it reports errors. The fixture
 * writes a stub "font.png" into a TempFolder and tells the RecordingRenderer that this picture is
 * 64 x 32, so LayerSetImage can succeed without a real image. Descriptors are written beside it
 * and loaded through a RecordingFontHost, which collects each shown message and its caption.
 * Helpers read layers by index and glyphs by character, and cut the composed error message back
 * down to its error text. The last two tests use FontLayer directly, without any descriptor.
 */
#include "framework/graphics/FontData.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Voro::CharData;
using Voro::FontData;
using Voro::FontLayer;

// Descriptors in a temporary folder beside a 64 x 32 layer image "font.png".
class FontDataTest : public ::testing::Test {
 protected:
  // The size must be registered before any load because image map rectangles are checked against
  // it: with 64 x 32, ((60 0 4 32)) fits exactly and ((61 0 4 32)) does not.
  FontDataTest() {
    folder.write("font.png", "stub");
    renderer.setPictureSize(folder.file("font.png"), 64, 32);
  }
  // Loads the descriptor text; true when the load succeeded.
  bool load(const std::string& descriptor) {
    // write returns the full path that Load receives; every call overwrites the same "font.txt".
    data.Load(&host, folder.write("font.txt", descriptor));
    return data.IsLoaded();
  }
  // at() throws when the index is past the end, so a missing layer fails the test instead of
  // indexing past the vector.
  FontLayer& layer(size_t index) { return *data.GetLayers().at(index); }
  const CharData& glyph(size_t layerIndex, wchar_t c) {
    const CharData* found = layer(layerIndex).FindGlyph(c);
    // A shared default CharData stands in when FindGlyph returns null, so expectations on a
    // missing glyph compare against default field values instead of dereferencing null.
    static const CharData none;
    return found ? *found : none;
  }
  std::wstring lastMessage() const {
    // An empty string when the host got nothing, so it can always be streamed into a failure
    // message.
    return host.messages.empty() ? std::wstring() : host.messages.back();
  }
  // The error text alone, from the composed message.
  std::wstring lastError() const {
    const std::wstring message = lastMessage();
    const size_t start = message.find(L"\r\n"), end = message.find(L" on Line ");
    return start == std::wstring::npos ? message : message.substr(start + 2, end - start - 2);
  }

  // Members are destroyed in reverse order: data first, renderer last.
  test::RecordingRenderer renderer;
  test::TempFolder folder;
  test::RecordingFontHost host;
  FontData data;
};

const char kLayerScript[] = "CreateLayer Main; LayerSetImage Main 'font.png';\n";

// A descriptor that is empty or missing makes a font that draws nothing: the log names the
// file once, which nothing else would.
TEST_F(FontDataTest, AnEmptyOrMissingDescriptorIsNamedInTheLogOnce) {
  // The rows are built in the body because folder.write creates the empty file and returns its
  // path, while missing.txt is only named and never written.
  const struct {
    std::string path;
    const char* problem;
  } rows[] = {
      {folder.write("empty.txt", ""), "is empty"},
      {folder.file("missing.txt"), "does not exist"},
  };
  for (const auto& row : rows) {
    // A LogCapture for each row keeps that row's log lines apart, so the one-element vector proves
    // the file is named exactly once.
    test::LogCapture log;
    FontData font;
    font.Load(&host, row.path);
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"Descriptor \"" + row.path + "\" not loaded: the file " + row.problem});
    EXPECT_TRUE(font.GetLayers().empty());
  }
  // Both failures go only to the log; the host shows no message box.
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(FontDataTest, CommandsAndNamesMatchInAnyLetterCase) {
  // "define W" is read back as "w", and the layer "Main" is reached as "main", "MAIN" and "mAiN".
  ASSERT_TRUE(load(std::string(kLayerScript) +
                   "LAYERSETASCENT main 12; layersetspacing MAIN 2;\n"
                   "define W (5 6); LayerSetCharWidths mAiN ('a' 'b') w;\n"
                   "setdefaultpointsize 14; LayerSetBaseOrder Main -3;"))
      << lastMessage();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(layer(0).ascent, 12);
  EXPECT_EQ(layer(0).spacing, 2);
  EXPECT_EQ(layer(0).baseOrder, -3);
  // Widths pair with the characters in list order, so 'b' takes the second width, 6.
  EXPECT_EQ(glyph(0, L'b').width, 6);
  EXPECT_EQ(data.GetDefaultPointSize(), 14);
}

TEST_F(FontDataTest, TheComposedErrorNamesDescriptorLineAndCommand) {
  EXPECT_FALSE(load("CreateLayer A;\n\nBogus 1\n  2;\nCreateLayer B;"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.captions[0], L"Message");
  EXPECT_EQ(host.messages[0], L"Font Descriptor Error in " + Voro::ToWide(folder.file("font.txt")) +
                                  L"\r\nUnknown Command on Line 3:\r\n\r\nBogus 1\n2");
  EXPECT_EQ(data.GetLayers().size(), 1u);  // the commands before it keep their effect
}

TEST_F(FontDataTest, ShownTextsAreCutTo255Bytes) {
  EXPECT_FALSE(load("Bogus " + std::string(600, 'x') + ";"));
  ASSERT_EQ(host.messages.size(), 1u);
  const std::wstring& message = host.messages[0];
  // The command text follows the blank line "\r\n\r\n"; with an ASCII command each byte is one
  // character, so the rest of the message must be exactly 255 long.
  const size_t command = message.find(L"\r\n\r\n") + 4;
  EXPECT_EQ(message.size() - command, 255u);
}

TEST_F(FontDataTest, WithoutAHostErrorsAreOnlyStored) {
  FontData silent;
  // With a null host nothing is shown, and GetErrorText holds the bare error without the file and
  // line around it.
  silent.Load(nullptr, folder.write("bad.txt", "Bogus;"));
  EXPECT_FALSE(silent.IsLoaded());
  EXPECT_EQ(silent.GetErrorText(), L"Unknown Command");
}

TEST_F(FontDataTest, CommandErrorsHaveTheirTexts) {
  // The cases cover a wrong parameter count, a list or a number with trailing letters where a
  // number is wanted, colours with three parts and offsets with three values, lists of unequal
  // length, a two-character string where one character is wanted, a missing image file, a
  // rectangle 65 wide on the 64-wide image, a number used as a define name and an undefined name
  // inside a list.
  const std::pair<std::string, std::wstring> cases[] = {
      {"CreateLayer;", L"Invalid Number of Parameters"},
      {"CreateLayer A B;", L"Invalid Number of Parameters"},
      {"LayerSetDrawMode Main 2;", L"Invalid Paramater Type"},
      {"LayerSetDrawMode Main (1);", L"Invalid Paramater Type"},
      {"LayerSetAscent Main 1x;", L"Invalid Paramater Type"},
      {"LayerSetColorMult Main (1 1 1);", L"Invalid Paramater Type"},
      {"LayerSetOffset Main (1 2 3);", L"Invalid Paramater Type"},
      {"LayerSetCharWidths Main ('a' 'b') (1);", L"List Size Mismatch"},
      {"LayerSetCharWidths Main ('a' 'bc') (1 2);", L"Invalid Paramater Type"},
      {"LayerSetImage Main 'absent.png';", L"Failed to Load Image"},
      {"LayerSetImageMap Main ('a') ((0 0 65 1));", L"Image rectangle out of bounds"},
      {"Define 5 6;", L"Invalid Paramater Type"},
      {"Define X (1 Y);", L"Unable to Dereference \"Y\""},
  };
  for (const auto& [command, error] : cases) {
    // A fresh FontData and host for each case, so messages and loaded state from earlier cases
    // cannot match.
    FontData fresh;
    test::RecordingFontHost freshHost;
    fresh.Load(&freshHost, folder.write("case.txt", kLayerScript + command));
    EXPECT_FALSE(fresh.IsLoaded()) << command;
    ASSERT_FALSE(freshHost.messages.empty()) << command;
    EXPECT_NE(freshHost.messages.back().find(L"\r\n" + error + L" on Line 2"), std::wstring::npos)
        << command << " gave " << Voro::ToNarrow(freshHost.messages.back());
  }
}

TEST_F(FontDataTest, DrawModeTakesZeroAndOneOnly) {
  ASSERT_TRUE(load(std::string(kLayerScript) + "LayerSetDrawMode Main 1;"));
  EXPECT_EQ(layer(0).drawMode, 1);
  FontData other;
  // Any value other than 0 or 1 makes the whole load fail, unlike the range-checked numbers
  // further down, which only fall back to a default.
  other.Load(&host, folder.write("two.txt", std::string(kLayerScript) + "LayerSetDrawMode Main 2;"));
  EXPECT_FALSE(other.IsLoaded());
}

TEST_F(FontDataTest, AnUndefinedLayerGivesTwoMessages) {
  // Naming an undefined layer shows "Undefined Layer" first and then the command's own "Invalid
  // Paramater Type" for the same parameter.
  EXPECT_FALSE(load("LayerSetAscent Nobody 3;"));
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[0].find(L"Undefined Layer"), std::wstring::npos);
  EXPECT_NE(host.messages[1].find(L"Invalid Paramater Type"), std::wstring::npos);
}

TEST_F(FontDataTest, ImageMapNeedsTheLayerImage) {
  // The layer has no image, so even a 1 x 1 rectangle is refused.
  EXPECT_FALSE(load("CreateLayer Main; LayerSetImageMap Main ('a') ((0 0 1 1));"));
  EXPECT_EQ(lastError(), L"Layer image not set");
}

TEST_F(FontDataTest, RectanglesMayEndExactlyAtTheImageEdge) {
  ASSERT_TRUE(load(std::string(kLayerScript) +
                   "LayerSetCharOffsets Main ('a') ((1 3));\n"
                   "LayerSetImageMap Main ('a' 'b') ((60 0 4 32) (0 30 8 2));"))
      << lastMessage();
  EXPECT_EQ(glyph(0, L'a').imageRect.x, 60);
  EXPECT_EQ(glyph(0, L'b').imageRect.height, 2);
  EXPECT_EQ(layer(0).defaultHeight, 35);  // 32 plus the offset 3 set before
  // The sums at the int limits once overflowed and passed; a negative size is outside too.
  for (const char* outside : {"((61 0 4 32))", "((0 1 4 32))", "((-1 0 4 4))", "((2147483647 0 2 16))",
                              "((0 2147483647 1 2))", "((10 0 -5 16))", "((0x7FFFFFFF 0 0x7FFFFFFF 1))"}) {
    FontData fresh;
    // Each case loads fresh; lastError reads the shared host's newest message, which belongs to
    // this load. For example, 61 + 4 = 65 passes width 64 and 1 + 32 = 33 passes height 32.
    fresh.Load(&host, folder.write("edge.txt", std::string(kLayerScript) +
                                                 "LayerSetImageMap Main ('a') " + outside + ";"));
    EXPECT_FALSE(fresh.IsLoaded()) << outside;
    EXPECT_EQ(lastError(), L"Image rectangle out of bounds") << outside;
  }
}

TEST_F(FontDataTest, TwoRelativePathsToOneImageLoadItOnce) {
  // 'font.png' and './font.png' name one file, so both layers must hold the same image object and
  // the renderer must read it only once.
  ASSERT_TRUE(load("CreateLayer A; CreateLayer B;\n"
                   "LayerSetImage A 'font.png'; LayerSetImage B './font.png';"))
      << lastMessage();
  EXPECT_EQ(layer(0).image, layer(1).image);
  EXPECT_EQ(renderer.count("loadPictureFromMemory"), 1u);
}

TEST_F(FontDataTest, KerningStopsAtAPairWhoseFirstGlyphHasNoBlock) {
  folder.write("kern.txt",
               test::utf16LittleEndian(
                   L"CreateLayer L; LayerSetCharWidths L ('A' 'B') (5 5);\n"
                   L"LayerSetKerningPairs L ('AB' '\u0416A' 'BA') (200 1 -7);\n"
                   L"LayerSetSpacing L 4;"));
  data.Load(&host, folder.file("kern.txt"));
  ASSERT_TRUE(data.IsLoaded()) << lastMessage();
  EXPECT_EQ(glyph(0, L'A').Kerning(L'B'), -56);  // the low byte, signed
  EXPECT_EQ(glyph(0, L'B').Kerning(L'A'), 0);    // after the stop
  EXPECT_EQ(layer(0).FindGlyph(L'\u0416'), nullptr);
  EXPECT_EQ(layer(0).spacing, 4);  // the load went on
}

TEST_F(FontDataTest, HorizontalSpanRectanglesSitSideBySide) {
  // Each listed width replaces the start rectangle's width, and x moves on by the previous width:
  // 10, then 10 + 5 = 15, then 15 + 7 = 22; y 20 and height 30 are kept, and the start width 0 is
  // not used.
  ASSERT_TRUE(load("CreateHorzSpanRectList Row (10 20 0 30) (5 7 9);"));
  // The define is found under the lowercase name "row", and ElementText writes nested lists with
  // commas.
  EXPECT_EQ(Voro::DescParserW::ElementText(*data.GetDefine(L"row")),
            L"((10, 20, 5, 30), (15, 20, 7, 30), (22, 20, 9, 30))");
}

TEST_F(FontDataTest, ARepeatedLayerNameIsReportedAndTheLoadGoesOn) {
  // "a" clashes with "A" because names ignore case; the clash is reported, yet a second layer is
  // still added and the load succeeds.
  ASSERT_TRUE(load("CreateLayer A; CreateLayer a; LayerSetAscent A 9;"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(lastError(), L"Layer Already Exists");
  ASSERT_EQ(data.GetLayers().size(), 2u);
  EXPECT_EQ(layer(0).ascent, 9);  // the name reaches the older layer
  EXPECT_EQ(layer(1).ascent, 0);
}

TEST_F(FontDataTest, LayerCopiesAreDeep) {
  // B starts as a copy of A with its widths, kerning and tags, so changing B's 'x' must leave A's
  // width at 3; tags are stored in upper case.
  ASSERT_TRUE(load("CreateLayer A; LayerSetCharWidths A ('x') (3);\n"
                   "LayerSetKerningPairs A ('xy') (2); LayerRequireTags A ('bold');\n"
                   "CreateLayerFrom B A; LayerSetCharWidths B ('x') (8);"))
      << lastMessage();
  EXPECT_EQ(glyph(0, L'x').width, 3);
  EXPECT_EQ(glyph(1, L'x').width, 8);
  EXPECT_EQ(glyph(1, L'x').Kerning(L'y'), 2);
  EXPECT_EQ(layer(1).requiredTags, std::vector<std::wstring>{L"BOLD"});
}

TEST_F(FontDataTest, ColoursCharMapAndDefinesReachTheirPlaces) {
  // Colour parts are fractions of 255, truncated: the define Half stands for 0.5, which gives 127,
  // and 0.2 gives 51. SetCharMap maps 'a' to 'b', and unmapped characters map to themselves.
  ASSERT_TRUE(load(std::string(kLayerScript) +
                   "Define Half 0.5; LayerSetColorMult Main (1 Half 0 1);\n"
                   "LayerSetColorAdd Main (0.2 0 0 0); SetCharMap ('a') ('b');\n"
                   "LayerPointRange Main 8 -1; LayerExcludeTags Main ('Small');"))
      << lastMessage();
  EXPECT_EQ(layer(0).colorMult, Voro::Color(255, 127, 0, 255));
  EXPECT_EQ(layer(0).colorAdd, Voro::Color(51, 0, 0, 0));
  EXPECT_EQ(data.MapChar(L'a'), L'b');
  EXPECT_EQ(data.MapChar(L'\u0416'), L'\u0416');
  EXPECT_EQ(layer(0).minPointSize, 8);
  EXPECT_EQ(layer(0).excludedTags, std::vector<std::wstring>{L"SMALL"});
}

// Values at the int limits were once added to and scaled while drawing.
TEST_F(FontDataTest, NumbersOutsideTheirFieldTakeItsDefaultAndTheLoadGoesOn) {
  using Read = int (*)(const FontData&);
  // Captureless lambdas convert to the plain function pointer Read, so one table column can read
  // any field of any layer or glyph.
  const Read defaultPointSize = [](const FontData& d) { return d.GetDefaultPointSize(); };
  const Read pointSize = [](const FontData& d) { return d.GetLayers()[0]->pointSize; };
  const Read minPointSize = [](const FontData& d) { return d.GetLayers()[0]->minPointSize; };
  const Read ascent = [](const FontData& d) { return d.GetLayers()[0]->ascent; };
  const Read spacing = [](const FontData& d) { return d.GetLayers()[0]->spacing; };
  const Read offsetX = [](const FontData& d) { return d.GetLayers()[0]->offsetX; };
  const Read baseOrder = [](const FontData& d) { return d.GetLayers()[0]->baseOrder; };
  const Read width = [](const FontData& d) { return d.GetLayers()[0]->FindGlyph(L'a')->width; };
  const Read order = [](const FontData& d) { return d.GetLayers()[0]->FindGlyph(L'a')->order; };
  const Read glyphOffsetY = [](const FontData& d) { return d.GetLayers()[0]->FindGlyph(L'a')->offsetY; };
  const Read multRed = [](const FontData& d) { return d.GetLayers()[0]->colorMult.red; };
  const Read addRed = [](const FontData& d) { return d.GetLayers()[0]->colorAdd.red; };
  // taken is the value expected after the load; logged says whether a log line names the
  // descriptor file. A value outside its field's range keeps the default and is logged, for
  // example point size 2147483647 stays 0 and colour multiplier 2 leaves red at 255, while
  // in-range values such as 512 and -4096 are kept silently.
  const struct {
    const char* command;
    Read read;
    int taken;
    bool logged;
  } cases[] = {
      {"SetDefaultPointSize 2147483647;", defaultPointSize, 0, true},
      {"SetDefaultPointSize 512;", defaultPointSize, 512, false},
      {"LayerSetPointSize Main -1;", pointSize, 0, true},
      {"LayerPointRange Main -2 600;", minPointSize, -1, true},
      {"LayerSetAscent Main -2147483648;", ascent, 0, true},
      {"LayerSetAscent Main -4096;", ascent, -4096, false},
      {"LayerSetSpacing Main 4097;", spacing, 0, true},
      {"LayerSetOffset Main (2147483647 3);", offsetX, 0, true},
      {"LayerSetBaseOrder Main 2147483647;", baseOrder, 0, true},
      {"LayerSetCharWidths Main ('a') (2147483647);", width, 0, true},
      {"LayerSetCharOrders Main ('a') (-2147483648);", order, 0, true},
      {"LayerSetCharOffsets Main ('a') ((5 2147483647));", glyphOffsetY, 0, true},
      {"LayerSetColorMult Main (2 1 1 1);", multRed, 255, true},
      {"LayerSetColorAdd Main (-1 1 1 1);", addRed, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    test::LogCapture log;
    FontData fresh;
    // The trailing CreateLayer proves that loading went on past the refused value, which the check
    // of two layers confirms.
    fresh.Load(&host, folder.write("numbers.txt", std::string(kLayerScript) + c.command + "\nCreateLayer After;"));
    ASSERT_TRUE(fresh.IsLoaded()) << lastMessage();
    EXPECT_EQ(c.read(fresh), c.taken);
    EXPECT_EQ(fresh.GetLayers().size(), 2u);
    EXPECT_EQ(log.contains(folder.file("numbers.txt")), c.logged);
  }
  // A row of spans running off every image gives lefts that the image map refuses.
  ASSERT_TRUE(load("CreateHorzSpanRectList Row (65530 0 0 16) (5 65535 5);"));
  // Lefts advance by the widths as before: 65530 + 5 = 65535, and the third left, after adding
  // another 65535, comes out as 0.
  EXPECT_EQ(Voro::DescParserW::ElementText(*data.GetDefine(L"row")),
            L"((65530, 0, 5, 16), (65535, 0, 65535, 16), (0, 0, 5, 16))");
}

TEST_F(FontDataTest, ALoadedFontDataDoesNotLoadAgain) {
  ASSERT_TRUE(load("CreateLayer A;"));
  // Load on an already loaded FontData returns false and adds nothing, even though the file still
  // holds a valid script.
  EXPECT_FALSE(data.Load(&host, folder.file("font.txt")));
  EXPECT_EQ(data.GetLayers().size(), 1u);
}

TEST(FontLayerTest, CharactersBeyondTheTableHaveNoGlyphAndNoKerning) {
  // Glyph returns a usable CharData for an in-table character in an empty layer, but both Glyph
  // and FindGlyph return null for characters past the table. SetKerning with such a second
  // character is dropped, so Kerning reads 0.
  FontLayer layer(nullptr);
  const wchar_t beyond = wchar_t(0x1F600);
  EXPECT_EQ(layer.Glyph(beyond), nullptr);
  EXPECT_EQ(layer.FindGlyph(beyond), nullptr);
  EXPECT_EQ(layer.FindGlyph(wchar_t(-1)), nullptr);
  CharData* a = layer.Glyph(L'a');
  ASSERT_NE(a, nullptr);
  a->SetKerning(beyond, 5);
  EXPECT_EQ(a->Kerning(beyond), 0);
  EXPECT_EQ(a->Kerning(wchar_t(0xFFFF)), 0);
}

// A copied layer keeps each glyph's pairs in every block, as its own.
TEST(FontLayerTest, ACopyKeepsTheKerningPairsAsItsOwn) {
  FontLayer layer(nullptr);
  // The two second characters, 'b' and U+0416, lie in different blocks.
  layer.Glyph(L'a')->SetKerning(L'b', -2);
  layer.Glyph(L'a')->SetKerning(L'\u0416', 3);
  layer.Glyph(L'b');
  // The copy is made before the original changes to 7, so a copy sharing storage would read 7
  // instead of -2.
  FontLayer copy(layer);
  layer.Glyph(L'a')->SetKerning(L'b', 7);
  EXPECT_EQ(copy.FindGlyph(L'a')->Kerning(L'b'), -2);
  EXPECT_EQ(copy.FindGlyph(L'a')->Kerning(L'\u0416'), 3);
  // Pairs that were never set read 0, and 'b', created without pairs, has none after copying.
  EXPECT_EQ(copy.FindGlyph(L'a')->Kerning(L'c'), 0);
  EXPECT_EQ(copy.FindGlyph(L'b')->Kerning(L'a'), 0);
}

}  // namespace
