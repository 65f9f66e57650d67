/*
 * Checks the XML reader on small documents written to a temporary folder: attribute forms,
 * instructions, comments, text clean-up, section paths, error messages with their line numbers,
 * and the encodings it detects. Each test reads until NextElement returns false, then asks
 * HasFailed whether that was the end or an error.
 */
#include "framework/graphics/XMLParser.h"

#include "framework/graphics/StringUtils.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Voro::XMLElement;
using Voro::XMLParser;

class XMLParserTest : public ::testing::Test {
 protected:
  // Opens a file holding the bytes.
  bool open(const std::string& bytes) {
    // The bytes go to doc.xml in the fixture's folder, and the path is widened because OpenFile
    // takes a wide path.
    return parser.OpenFile(Voro::ToWide(temp.write("doc.xml", bytes)));
  }

  // Every element up to the end (or an error).
  std::vector<XMLElement> readAll() {
    std::vector<XMLElement> elements;
    XMLElement element;
    while (parser.NextElement(element)) elements.push_back(element);
    return elements;
  }

  test::TempFolder temp;
  XMLParser parser;
};

TEST_F(XMLParserTest, QuotedUnquotedAndSelfClosingAttributes) {
  // A self-closing tag yields a start and an end element, so three tags give six. y=2 shows
  // unquoted values are taken and spaces around the equals sign are skipped. The repeated k keeps
  // its last value in the map while attributeOrder lists it twice.
  ASSERT_TRUE(open("<a x=\"1\" y=2/><b  k = \"v w\" k=\"last\" /><c/>"));
  std::vector<XMLElement> e = readAll();
  ASSERT_FALSE(parser.HasFailed()) << Voro::ToNarrow(parser.ErrorText());
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].kind, XMLElement::StartTag);
  EXPECT_EQ(e[0].value, L"a");
  EXPECT_EQ(e[0].attributes, (std::map<std::wstring, std::wstring>{{L"x", L"1"}, {L"y", L"2"}}));
  EXPECT_EQ(e[0].attributeOrder, (std::vector<std::wstring>{L"x", L"y"}));
  EXPECT_EQ(e[1].kind, XMLElement::EndTag);
  EXPECT_EQ(e[1].value, L"a");
  EXPECT_EQ(e[2].value, L"b");
  EXPECT_EQ(e[2].attributes, (std::map<std::wstring, std::wstring>{{L"k", L"last"}}));
  EXPECT_EQ(e[2].attributeOrder, (std::vector<std::wstring>{L"k", L"k"}));
  EXPECT_EQ(e[3].kind, XMLElement::EndTag);
  EXPECT_EQ(e[4].value, L"c");
  EXPECT_TRUE(e[4].attributes.empty());
  EXPECT_EQ(e[5].kind, XMLElement::EndTag);
  EXPECT_EQ(e[5].value, L"c");
}

TEST_F(XMLParserTest, SectionsTextInstructionsAndComments) {
  // The declaration comes back as an Instruction named xml whose text keeps its leading space, and
  // the comment yields no element. Entities are decoded, and text is trimmed with inner runs of
  // spaces collapsed to one. Section is the slash-joined path of the open elements. Five line
  // breaks leave the line number at 6.
  ASSERT_TRUE(open("<?xml version=\"1.0\"?>\n<!-- skipped -->\n<root a=\"&lt;&amp;\">\n"
                   "  <item>  two   words &amp; more </item>\n</root>\n"));
  std::vector<XMLElement> e = readAll();
  ASSERT_FALSE(parser.HasFailed()) << Voro::ToNarrow(parser.ErrorText());
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].kind, XMLElement::Instruction);
  EXPECT_EQ(e[0].value, L"xml");
  EXPECT_EQ(e[0].instruction, L" version=\"1.0\"");
  EXPECT_EQ(e[1].value, L"root");
  EXPECT_EQ(e[1].section, L"");
  EXPECT_EQ(e[1].attributes[L"a"], L"<&");
  EXPECT_EQ(e[2].value, L"item");
  EXPECT_EQ(e[2].section, L"root");
  EXPECT_EQ(e[3].kind, XMLElement::Text);
  EXPECT_EQ(e[3].value, L"two words & more");
  EXPECT_EQ(e[3].section, L"root/item");
  EXPECT_EQ(e[4].kind, XMLElement::EndTag);
  EXPECT_EQ(e[5].value, L"root");
  EXPECT_EQ(parser.LineNumber(), 6);
}

TEST_F(XMLParserTest, CommentNeedsWhiteSpaceAfterItsOpening) {
  // With no white space after the opening, the comment is read as a start tag named !--x--.
  ASSERT_TRUE(open("<!--x--><a/>"));
  XMLElement element;
  ASSERT_TRUE(parser.NextElement(element));
  EXPECT_EQ(element.kind, XMLElement::StartTag);
  EXPECT_EQ(element.value, L"!--x--");
}

TEST_F(XMLParserTest, MismatchedEndIsTheFirstAndOnlyError) {
  ASSERT_TRUE(open("<a>\n\n</b></a>"));
  readAll();
  EXPECT_TRUE(parser.HasFailed());
  EXPECT_EQ(parser.ErrorText(), L"End 'b' Doesn't Match Start 'a'");
  EXPECT_EQ(parser.LineNumber(), 3);
  XMLElement element;
  EXPECT_FALSE(parser.NextElement(element));
  EXPECT_EQ(parser.ErrorText(), L"End 'b' Doesn't Match Start 'a'");
}

TEST_F(XMLParserTest, MalformedInputErrors) {
  struct Case {
    const char* document;
    const wchar_t* error;
  } cases[] = {
      {"<a><b>text", L"Unexpected End of File"},
      {"<a <b>", L"Unexpected '<'"},
      {"<a>x > y</a>", L"Unexpected '>'"},
      {"</a>", L"Unexpected End"},
      {"<a>\x01</a>", L"Illegal Character"},
  };
  for (const Case& c : cases) {
    XMLParser fresh;
    ASSERT_TRUE(fresh.OpenFile(Voro::ToWide(temp.write("bad.xml", c.document)))) << c.document;
    XMLElement element;
    while (fresh.NextElement(element)) {
    }
    EXPECT_TRUE(fresh.HasFailed()) << c.document;
    EXPECT_EQ(fresh.ErrorText(), c.error) << c.document;
  }
}

TEST_F(XMLParserTest, MissingFileAndByteOrderMarkOnly) {
  std::wstring missing = Voro::ToWide(temp.file("none.xml"));
  EXPECT_FALSE(parser.OpenFile(missing));
  EXPECT_TRUE(parser.HasFailed());
  EXPECT_EQ(parser.ErrorText(), L"Unable to open file " + missing);
  EXPECT_EQ(parser.LineNumber(), 0);

  XMLParser bomOnly;
  // A file holding only the UTF-8 signature makes OpenFile return false without a failure or error
  // text, unlike the missing file above.
  EXPECT_FALSE(bomOnly.OpenFile(Voro::ToWide(temp.write("bom.xml", "\xEF\xBB\xBF"))));
  EXPECT_FALSE(bomOnly.HasFailed());
  EXPECT_EQ(bomOnly.ErrorText(), L"");
}

TEST_F(XMLParserTest, Utf16InEitherByteOrderAndUtf8) {
  std::wstring text = L"<t v=\"\u00e9\">\u0434\u043e\u043c \U0001F600</t>";
  std::string little = "\xFF\xFE", big = "\xFE\xFF";
  for (wchar_t c : text) {
    std::vector<uint16_t> units;
    if (c > 0xFFFF) {
      // Characters above 0xFFFF become a surrogate pair: for 0x1F600, 0xF600 >> 10 is 0x3D, giving
      // 0xD83D, and 0xF600 & 0x3FF is 0x200, giving 0xDE00. Where wchar_t is 16 bits, the literal
      // already holds the pair and this branch is not taken.
      units = {uint16_t(0xD800 + ((c - 0x10000) >> 10)), uint16_t(0xDC00 + ((c - 0x10000) & 0x3FF))};
    } else {
      units = {uint16_t(c)};
    }
    for (uint16_t u : units) {
      little += char(u & 0xFF);
      little += char(u >> 8);
      big += char(u >> 8);
      big += char(u & 0xFF);
    }
  }
  std::string utf8 = "\xEF\xBB\xBF<t v=\"\xC3\xA9\">\xD0\xB4\xD0\xBE\xD0\xBC \xF0\x9F\x98\x80</t>";
  for (const std::string& bytes : {little, big, utf8}) {
    XMLParser fresh;
    ASSERT_TRUE(fresh.OpenFile(Voro::ToWide(temp.write("u.xml", bytes))));
    XMLElement start, body;
    ASSERT_TRUE(fresh.NextElement(start));
    ASSERT_TRUE(fresh.NextElement(body));
    EXPECT_EQ(start.attributes[L"v"], L"\u00e9");
    EXPECT_EQ(body.value, L"\u0434\u043e\u043c \U0001F600");
  }
}

TEST_F(XMLParserTest, EightBitWithoutSignatureIsLatin1) {
  // With no signature, byte 0xE9 is read as the single character U+00E9, not as the start of a
  // UTF-8 sequence.
  ASSERT_TRUE(open("<t>caf\xE9</t>"));
  XMLElement start, body;
  ASSERT_TRUE(parser.NextElement(start));
  ASSERT_TRUE(parser.NextElement(body));
  EXPECT_EQ(body.value, L"caf\u00e9");
}

}  // namespace
