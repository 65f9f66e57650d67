/*
 * Tests the properties store, its parser and its writer by writing small files into a temporary
 * folder and reading them back through one parser bound to the fixture's store. Parse tests check
 * boolean words, hex and negative integers, entity decoding, string arrays and exact error texts,
 * which name the line and the full path. Round-trip tests fill a store with every kind of value,
 * save it, read it back and compare it name by name. The rest cover the binary header check,
 * tolerant binary reading, failed saves that leave the old file as it was, and a null store on
 * either side.
 */
#include "framework/app/VoroProperties.h"

#include "framework/graphics/StringUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFailure.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Voro::StringVector;
using Voro::VoroProperties;
using Voro::VoroPropertiesParser;
using Voro::VoroPropertiesWriter;

class PropertiesTest : public ::testing::Test {
 protected:
  // The temp folder gives a narrow path; the parser and writer take wide paths, so every file name
  // passes through here.
  std::wstring path(const std::string& name) const { return Voro::ToWide(temp.file(name)); }
  // Reads a file written with the content into `read`.
  bool parse(const std::string& name, const std::string& content) {
    // Writing first means each call replaces whatever an earlier test step left under the same
    // name.
    temp.write(name, content);
    return parser.ParsePropertiesFile(path(name));
  }
  static std::string inProperties(const std::string& body) {
    return "<Properties>\n" + body + "\n</Properties>\n";
  }

  test::TempFolder temp;
  VoroProperties read;
  // Bound to the address of `read`, which is why `read` must stay declared above `parser`.
  VoroPropertiesParser parser{&read};
};

TEST_F(PropertiesTest, BooleanWordsInAnyCase) {
  struct Case {
    const char* text;
    bool value;
  } cases[] = {{"1", true},  {"yes", true},  {"On", true},   {"TRUE", true},
               {"0", false}, {"no", false},  {"OFF", false}, {"False", false}};
  // Ids run b0 to b7, one element per line, in the order of the cases.
  std::string body;
  for (size_t i = 0; i < std::size(cases); ++i)
    body += "<Boolean id=\"b" + std::to_string(i) + "\">" + cases[i].text + "</Boolean>\n";
  ASSERT_TRUE(parse("bools.xml", inProperties(body))) << Voro::ToNarrow(parser.GetErrorText());
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(read.GetBooleanOr(L"b" + std::to_wstring(i), !cases[i].value), cases[i].value) << cases[i].text;
}

TEST_F(PropertiesTest, BadBooleanFailsWithItsLineAndFile) {
  test::LogCapture log;
  EXPECT_FALSE(parse("bad.xml", inProperties("<Integer id=\"n\">1</Integer>\n<Boolean id=\"b\">y</Boolean>")));
  std::wstring expected = L"Invalid Boolean Value: 'Y' on Line 3 in File '" + path("bad.xml") + L"'";
  EXPECT_EQ(parser.GetErrorText(), expected);
  EXPECT_TRUE(parser.HadError());
  EXPECT_TRUE(log.contains("Error: Invalid Boolean Value: 'Y' on Line 3"));
  EXPECT_EQ(read.GetIntegerOr(L"n", 0), 1);  // what came before the error is kept
}

TEST_F(PropertiesTest, ErrorTextCarriesALongPathWhole) {
  // A 200-character folder plus a 204-character file name makes the path longer than 400
  // characters, and the expected text holds it in full.
  std::string name = std::string(200, 'd') + "/" + std::string(200, 'f') + ".xml";
  EXPECT_FALSE(parse(name, inProperties("<Integer id=\"n\">x</Integer>")));
  EXPECT_EQ(parser.GetErrorText(), L"Invalid Integer Value: 'x' on Line 2 in File '" + path(name) + L"'");
}

// Unknown element names inside the root give "Invalid Section", an element inside a String gives
// "Unexpected Section", bare text gives "Element Not Expected", and documents cut short give
// "Unexpected End of File".
TEST_F(PropertiesTest, ValueErrorsAndStructureErrors) {
  struct Case {
    std::string document;
    const wchar_t* error;
  } cases[] = {
      {inProperties("<Integer id=\"n\">12a</Integer>"), L"Invalid Integer Value: '12a'"},
      {inProperties("<Double id=\"d\">1e3</Double>"), L"Invalid Double Value: '1e3'"},
      {inProperties("<Colour id=\"c\">red</Colour>"), L"Invalid Section 'Colour'"},
      {inProperties("<String id=\"s\"><b/></String>"), L"Unexpected Section: 'b'"},
      {inProperties("loose text"), L"Element Not Expected 'loose text'"},
      {"<Settings/>", L"Invalid Section 'Settings'"},
      {"<Properties>\n<String id=\"s\">cut", L"Unexpected End of File"},
      {"<Properties>\n<Integer id=\"n\">5</Integer>", L"Unexpected End of File"},
  };
  for (const Case& c : cases) {
    // A fresh store and parser per case keep one document's values and error state from reaching
    // the next.
    VoroProperties store;
    VoroPropertiesParser fresh(&store);
    temp.write("e.xml", c.document);
    EXPECT_FALSE(fresh.ParsePropertiesFile(path("e.xml"))) << c.document;
    // Only the first wcslen(error) characters are compared, since the rest of the text names the
    // line and the file.
    EXPECT_EQ(fresh.GetErrorText().substr(0, std::wcslen(c.error)), c.error) << c.document;
  }
}

TEST_F(PropertiesTest, HexIntegersDoublesStringsAndArrays) {
  // The String without an id is stored under the empty name, and the first array item's extra
  // attribute is ignored.
  ASSERT_TRUE(parse("v.XML", inProperties("<Integer id=\"hex\">0x1F</Integer>\n"
                                          "<Integer id=\"neg\">-40</Integer>\n"
                                          "<Double id=\"d\">-2.5</Double>\n"
                                          "<String>no id</String>\n"
                                          "<String id=\"amp\">a &amp;amp; b</String>\n"
                                          "<StringArray id=\"list\"><String x=\"1\">one</String>"
                                          "<String>two  &nbsp;words</String></StringArray>")))
      << Voro::ToNarrow(parser.GetErrorText());
  // 0x1F is 16 + 15 = 31.
  EXPECT_EQ(read.GetInteger(L"hex"), 31);
  EXPECT_EQ(read.GetInteger(L"neg"), -40);
  EXPECT_DOUBLE_EQ(read.GetDouble(L"d"), -2.5);
  EXPECT_EQ(read.GetString(L""), L"no id");
  // Decoded once: the file's "&amp;amp;" is the text "&amp;".
  EXPECT_EQ(read.GetString(L"amp"), L"a &amp; b");
  EXPECT_EQ(read.GetStringVector(L"list"), (StringVector{L"one", L"two  words"}));
}

// Get without a default returns the type's empty value (empty string, 0, empty vector) and logs a
// warning naming the variable and that value; the Or form returns the caller's default.
TEST_F(PropertiesTest, MissingValuesGiveDefaultsAndAWarning) {
  test::LogCapture log;
  EXPECT_EQ(read.GetString(L"nothing"), L"");
  EXPECT_FALSE(read.HasString(L"nothing"));
  EXPECT_TRUE(log.contains("Warning: nothing String Variable not found. {Default = ;}"));
  EXPECT_EQ(read.GetInteger(L"count"), 0);
  EXPECT_TRUE(log.contains("Warning: count Integer Variable not found. {Default = 0;}"));
  EXPECT_EQ(read.GetIntegerOr(L"count", 7), 7);
  EXPECT_TRUE(read.GetStringVector(L"v").empty());
  EXPECT_TRUE(log.contains("Warning: v String Vector not found. Default = {}"));
}

// A store with every kind of value, in texts the entity coding and the UTF-8 form must
// both carry through unchanged.
VoroProperties fullStore() {
  VoroProperties store;
  store.SetInteger(L"width", 1024);
  // Non-ASCII names and values check that the wide text survives both the entity coding and the
  // UTF-8 form.
  store.SetInteger(L"\u0448\u0438\u0440\u0438\u043d\u0430", -7);
  store.SetBoolean(L"windowed", true);
  store.SetBoolean(L"music", false);
  store.SetDouble(L"volume", 0.75);
  store.SetString(L"player", L"J\u00f6rg \u0434\u043e\u043c");
  // Doubled spaces, an ampersand, angle brackets, both quote marks and a newline, all of which
  // must come back exactly.
  store.SetString(L"tricky", L"a  b & <c> \"d\" 'e'\nnext");
  store.SetString(L"empty", L"");
  // "&amp; as text" must come back as typed, not decoded into "&".
  store.SetStringVector(L"words", {L"plain", L"two  spaces", L"&amp; as text", L"\u4e2d\u6587"});
  // An empty vector must still exist after reading, which expectSameStore checks with
  // HasStringVector.
  store.SetStringVector(L"none", {});
  return store;
}

// Reads each fixed name from both stores; a lookup that misses logs a warning and yields the
// default rather than failing.
void expectSameStore(const VoroProperties& a, const VoroProperties& b) {
  for (const wchar_t* name : {L"width", L"\u0448\u0438\u0440\u0438\u043d\u0430"})
    EXPECT_EQ(a.GetInteger(name), b.GetInteger(name));
  for (const wchar_t* name : {L"windowed", L"music"}) EXPECT_EQ(a.GetBoolean(name), b.GetBoolean(name));
  EXPECT_DOUBLE_EQ(a.GetDouble(L"volume"), b.GetDouble(L"volume"));
  for (const wchar_t* name : {L"player", L"tricky", L"empty"}) EXPECT_EQ(a.GetString(name), b.GetString(name));
  for (const wchar_t* name : {L"words", L"none"}) {
    EXPECT_TRUE(b.HasStringVector(name));
    EXPECT_EQ(a.GetStringVector(name), b.GetStringVector(name));
  }
}

TEST_F(PropertiesTest, BinaryRoundTripOfAllFiveMaps) {
  VoroProperties store = fullStore();
  VoroPropertiesWriter writer(&store);
  // The path ends in .dat, and the header check below shows that WriteXml wrote the binary form
  // for it.
  ASSERT_TRUE(writer.WriteXml(path("settings.dat"))) << Voro::ToNarrow(writer.GetErrorText());
  std::string bytes = temp.read("settings.dat");
  // The first eight bytes are the "skbp" tag followed by the four bytes that, as the trailing
  // comment says, open the integer section.
  ASSERT_EQ(bytes.substr(0, 8), std::string("skbp\x02\x00\x00\x00", 8));  // integers first
  ASSERT_TRUE(parser.ParsePropertiesFile(path("settings.dat")));
  expectSameStore(store, read);
}

TEST_F(PropertiesTest, XmlRoundTripOfAllFiveMaps) {
  VoroProperties store = fullStore();
  VoroPropertiesWriter writer(&store);
  ASSERT_TRUE(writer.WriteXml(path("settings.xml"))) << Voro::ToNarrow(writer.GetErrorText());
  std::string text = temp.read("settings.xml");
  EXPECT_NE(text.find("\t<Integer id=\"width\">1024</Integer>\n"), std::string::npos) << text;
  EXPECT_NE(text.find("<Boolean id=\"music\">false</Boolean>"), std::string::npos);
  EXPECT_NE(text.find("<Double id=\"volume\">0.750000</Double>"), std::string::npos);
  ASSERT_TRUE(parser.ParsePropertiesFile(path("settings.xml"))) << Voro::ToNarrow(parser.GetErrorText());
  expectSameStore(store, read);
}

TEST_F(PropertiesTest, BinaryHeaderIsChecked) {
  test::LogCapture log;
  // A header whose tag differs from "skbp" in one letter must be rejected, and the log names the
  // narrow path.
  temp.write("bad.dat", std::string("skbq\x00\x00\x00\x00", 8));
  EXPECT_FALSE(parser.ParsePropertiesFile(path("bad.dat")));
  EXPECT_TRUE(log.contains("ParsePropertiesFileBinary :Error: Failed to Parse Binary Properties File \"" +
                           temp.file("bad.dat") + "\" with Bad Header."));
}

TEST_F(PropertiesTest, BinaryReaderSkipsUnknownTagsAndStopsAtTheEnd) {
  // Tag 9 stands alone; an integer section claims three records but holds one.
  std::string bytes("skbp\x09\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00\x01\x00n\x05\x00\x00\x00", 23);
  temp.write("odd.dat", bytes);
  ASSERT_TRUE(parser.ParsePropertiesFile(path("odd.dat")));
  EXPECT_EQ(read.GetIntegerOr(L"n", 0), 5);
}

TEST_F(PropertiesTest, FailedSaveKeepsTheOldFileWhole) {
  VoroProperties store = fullStore();
  // Runs once for the XML form and once for the binary form, each time over an existing 300-byte
  // file.
  for (const std::string name : {"keep.xml", "keep.dat"}) {
    std::string old(300, 'x');
    temp.write(name, old);
    VoroPropertiesWriter writer(&store);
    {
      // The failure object exists only inside this block, so the save inside it is expected to
      // fail while the later reads work.
      test::WriteFailure failure;
      EXPECT_FALSE(writer.WriteXml(path(name))) << name;
    }
    EXPECT_EQ(writer.GetErrorText(), L"Unable to write file " + path(name));
    // The old bytes are unchanged, so a failed save must not have replaced or truncated the
    // existing file.
    EXPECT_EQ(temp.read(name), old) << name;
  }
}

TEST_F(PropertiesTest, TooLongTextFailsTheBinaryWriteAndKeepsTheOldFile) {
  VoroProperties store;
  // 70000 characters is more than this test expects the binary form to hold; WriteBinary is called
  // directly rather than chosen by the extension.
  store.SetString(L"long", std::wstring(70000, L'a'));
  temp.write("long.dat", "old");
  VoroPropertiesWriter writer(&store);
  EXPECT_FALSE(writer.WriteBinary(path("long.dat")));
  EXPECT_TRUE(writer.HadError());
  EXPECT_EQ(temp.read("long.dat"), "old");
}

TEST_F(PropertiesTest, NullStoreIsReportedForWritingAndToleratedForReading) {
  // A writer without a store fails with a fixed message and must not create the file.
  VoroPropertiesWriter writer(nullptr);
  EXPECT_FALSE(writer.WriteXml(path("x.xml")));
  EXPECT_EQ(writer.GetErrorText(), L"Error: Cannot write NULL Properties Pointer.");
  EXPECT_FALSE(std::filesystem::exists(temp.file("x.xml")));

  test::LogCapture log;
  VoroPropertiesParser dropping(nullptr);
  temp.write("y.xml", inProperties("<Integer id=\"n\">3</Integer>"));
  // A parser without a store still reads the file and returns true, logging that the values had
  // nowhere to go; a missing file returns false with a warning.
  EXPECT_TRUE(dropping.ParsePropertiesFile(path("y.xml")));
  EXPECT_TRUE(log.contains("with NULL Properties Pointer."));
  EXPECT_FALSE(dropping.ParsePropertiesFile(path("missing.xml")));
  EXPECT_TRUE(log.contains("ParsePropertiesFile :Warning: Properties File not found: \"" +
                           temp.file("missing.xml") + "\"."));
}

}  // namespace
