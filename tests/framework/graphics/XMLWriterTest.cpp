/*
 * Checks the XML writer by writing out.xml in a temporary folder and comparing exact bytes: a
 * UTF-8 signature first, tab indentation, self-closing empty elements, warnings for bad names, and
 * misuse errors that stop later writes. The last test reads the output back with XMLParser.
 */
#include "framework/graphics/XMLWriter.h"

#include "framework/graphics/StringUtils.h"
#include "framework/graphics/XMLParser.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Voro::XMLWriter;

// Every written file starts with this UTF-8 signature, so each expectation prepends it.
const std::string BOM = "\xEF\xBB\xBF";

class XMLWriterTest : public ::testing::Test {
 protected:
  std::wstring path() const { return Voro::ToWide(temp.file("out.xml")); }
  std::string written() const { return temp.read("out.xml"); }

  test::TempFolder temp;
};

TEST_F(XMLWriterTest, AttributeValuesAreEncodedAndEmptyElementsSelfClose) {
  {
    XMLWriter writer;
    writer.SetOutputFile(path());
    EXPECT_TRUE(writer.BeginElement(L"a"));
    EXPECT_TRUE(writer.AddAttribute(L"x", L"<"));
    EXPECT_TRUE(writer.EndElement());
    EXPECT_TRUE(writer.Finish());
  }
  // The attribute's < is encoded as &lt;, and an element with no content closes itself.
  EXPECT_EQ(written(), BOM + "<a x=\"&lt;\"/>\n");
}

TEST_F(XMLWriterTest, NestedElementsAreIndentedWithTabsAndValuesWrittenAsGiven) {
  XMLWriter writer;
  writer.SetOutputFile(path());
  writer.BeginElement(L"root");
  writer.BeginElement(L"group");
  writer.AddAttribute(L"id", L"g1");
  writer.BeginElement(L"item");
  // Element values go out unchanged: &amp; stays as typed, and é becomes its two UTF-8 bytes.
  writer.WriteElementValue(L"caf\u00e9 &amp;");
  writer.BeginElement(L"empty");
  // The empty element self-closes, and the others get end tags on their own indented lines,
  // innermost first.
  ASSERT_TRUE(writer.Finish());  // closes what is still open
  EXPECT_EQ(written(), BOM +
                           "<root>\n"
                           "\t<group id=\"g1\">\n"
                           "\t\t<item>caf\xC3\xA9 &amp;</item>\n"
                           "\t\t<empty/>\n"
                           "\t</group>\n"
                           "</root>\n");
}

TEST_F(XMLWriterTest, InvalidNamesAreWrittenAfterAWarningComment) {
  XMLWriter writer;
  writer.SetOutputFile(path());
  writer.BeginElement(L"my-node");
  writer.AddAttribute(L"bad attr", L"1");
  writer.EndElement();
  EXPECT_FALSE(writer.HasFailed());
  writer.Finish();
  // Invalid names are written anyway and HasFailed stays false. The node warning comes before its
  // start tag, and the attribute warning comes after the finished tag line.
  EXPECT_EQ(written(), BOM +
                           "<!--  WARNING: my-node is an Invalid Node Name. -->\n"
                           "<my-node bad attr=\"1\"/>\n"
                           "<!--  WARNING: bad attr is an invalid Attribute Name. -->\n");
  // An empty name passes, and a non-ASCII letter such as é fails.
  EXPECT_TRUE(XMLWriter::IsValidName(L""));
  EXPECT_TRUE(XMLWriter::IsValidName(L"Ab_9"));
  EXPECT_FALSE(XMLWriter::IsValidName(L"\u00e9"));
}

TEST_F(XMLWriterTest, MisuseFailsOnceAndStopsWriting) {
  struct Case {
    void (*misuse)(XMLWriter&);
    const wchar_t* error;
  } cases[] = {
      {[](XMLWriter& w) { w.AddAttribute(L"x", L"1"); }, L"No Element Nodes Open for Writing Attributes."},
      {[](XMLWriter& w) {
         // An attribute may go to the innermost element while its start tag is still open, so this
         // case expects no failure.
         w.BeginElement(L"a");
         w.BeginElement(L"b");
         w.AddAttribute(L"x", L"1");
       },
       nullptr},
      {[](XMLWriter& w) {
         w.BeginElement(L"a");
         w.BeginElement(L"b");
         w.EndElement();
         // After b was written inside a, the attribute goes to a, whose start tag is already
         // closed, so it is refused with a's name.
         w.AddAttribute(L"x", L"1");
       },
       L"Attributes Section already closed for a"},
      {[](XMLWriter& w) { w.EndElement(); }, L"Stop Element Calls do not match StartElement Calls."},
  };
  for (const Case& c : cases) {
    XMLWriter writer;
    writer.SetOutputFile(path());
    c.misuse(writer);
    EXPECT_EQ(writer.HasFailed(), c.error != nullptr);
    if (!c.error) continue;
    EXPECT_EQ(writer.ErrorText(), c.error);
    // After the first failure, later calls return false.
    EXPECT_FALSE(writer.BeginElement(L"later"));
    EXPECT_FALSE(writer.Finish());
  }
  XMLWriter unnamed;
  unnamed.BeginElement(L"a");
  // Without SetOutputFile there is nowhere to save, so Finish fails.
  EXPECT_FALSE(unnamed.Finish());
  EXPECT_EQ(unnamed.ErrorText(), L"File not Open");
  EXPECT_FALSE(unnamed.Finish());  // a repeated call keeps the answer
}

TEST_F(XMLWriterTest, LongNamesAreWrittenWhole) {
  std::wstring name(1000, L'n');
  {
    XMLWriter writer;
    writer.SetOutputFile(path());
    writer.BeginElement(name);
    // There is no Finish call: the destructor at the scope's end closes the element and saves,
    // with both long strings written whole.
    writer.WriteElementValue(std::wstring(5000, L'v'));
  }
  std::string narrowName(1000, 'n');
  EXPECT_EQ(written(), BOM + "<" + narrowName + ">" + std::string(5000, 'v') + "</" + narrowName + ">\n");
}

TEST_F(XMLWriterTest, WrittenDocumentReadsBack) {
  {
    XMLWriter writer;
    writer.SetOutputFile(path());
    writer.BeginElement(L"list");
    writer.AddAttribute(L"title", L"\"Tom & Jerry\" <\u0434>");
    for (const wchar_t* text : {L"a  b", L"x\ny", L"\u00e9<&>"}) {
      writer.BeginElement(L"entry");
      // Element values are written as given, so the text is encoded here; the attribute needs no
      // encoding because the writer encodes it.
      writer.WriteElementValue(Voro::XmlEncode(text));
    }
  }  // the destructor finishes and saves
  Voro::XMLParser parser;
  ASSERT_TRUE(parser.OpenFile(path()));
  Voro::XMLElement element;
  ASSERT_TRUE(parser.NextElement(element));
  EXPECT_EQ(element.value, L"list");
  EXPECT_EQ(element.attributes[L"title"], L"\"Tom & Jerry\" <\u0434>");
  std::vector<std::wstring> texts;
  while (parser.NextElement(element))
    if (element.kind == Voro::XMLElement::Text) texts.push_back(element.value);
  EXPECT_FALSE(parser.HasFailed()) << Voro::ToNarrow(parser.ErrorText());
  // The doubled space and the line break come back unchanged, although the parser collapses white
  // space in plain text, so this relies on what XmlEncode writes for them.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"a  b", L"x\ny", L"\u00e9<&>"}));
}

}  // namespace
