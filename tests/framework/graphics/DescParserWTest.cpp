/*
 * Tests DescParserW, which reads descriptor files and hands each command to HandleCommand. Files
 * may be 8-bit or UTF-16 of either byte order. Commands end at semicolons outside quotes, or, when
 * asked, at unindented lines, and each command is split into a tree of single and list elements.
 * Further tests cover split error texts, quote stripping, literal detection, case-insensitive
 * defines used to resolve names, conversions that refuse the wrong shape, and deep copies of
 * lists. RecordingParser records what each command did so the tests can inspect the order, the
 * lines and the errors.
 */
#include "framework/graphics/DescParserW.h"

#include "tests/support/RecordingFontHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Voro::DataElement;
using Voro::DescParserW;
using Voro::ListDataElement;
using Voro::SingleDataElementW;

// Records each command as its element text, with the line it began on; a command named
// "fail" fails, "define name value" defines.
class RecordingParser : public DescParserW {
 public:
  // Called once per command. currentLine is the line the command began on, and returning false
  // (here through Error) stops the load.
  bool HandleCommand(ListDataElement& command) override {
    commands.push_back(ElementText(command));
    lines.push_back(currentLine);
    const std::wstring word = ElementText(*command.children[0]);
    if (word == L"fail") return Error(L"failed here");
    if (word == L"define") SetDefine(ElementText(*command.children[1]),
                                     command.children[2]->Duplicate());
    return true;
  }
  // Records the text, then lets the base class keep it, so GetErrorText still reports it.
  bool Error(const std::wstring& text) override {
    errors.push_back(text);
    return DescParserW::Error(text);
  }
  using DescParserW::SetDefine;

  std::vector<std::wstring> commands;
  std::vector<int> lines;
  std::vector<std::wstring> errors;
};

class DescParserWTest : public ::testing::Test {
 protected:
  // folder.write returns the path of the file it wrote, which LoadDescriptor then reads.
  bool load(const std::string& bytes) {
    return parser.LoadDescriptor(folder.write("font.txt", bytes));
  }
  // Splits one command's text; the result's element text, or "error: <text>".
  std::wstring split(const std::wstring& text) {
    ListDataElement list;
    size_t position = 0;
    // position is the offset in text where splitting starts.
    if (!parser.SplitCommand(text, list, false, position)) return L"error: " + parser.GetErrorText();
    return DescParserW::ElementText(list);
  }

  test::TempFolder folder;
  RecordingParser parser;
};

// UTF-16 bytes of the text with the byte-order mark.
std::string utf16(const std::wstring& text, bool bigEndian) {
  // The helper gives little-endian units with a byte-order mark. Swapping each byte pair makes
  // both the mark and the text big-endian.
  std::string bytes = test::utf16LittleEndian(text);
  if (bigEndian)
    for (size_t i = 0; i < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

TEST_F(DescParserWTest, CommentsBlankLinesAndSemicolonsRunNoCommand) {
  // Comments (indented or not), blank and whitespace-only lines, CRLF endings and empty commands
  // between semicolons call no command.
  EXPECT_TRUE(load("# a comment\n\n   \t\n;;\r\n  # indented comment\n;\n"));
  EXPECT_TRUE(parser.commands.empty());
  EXPECT_TRUE(parser.errors.empty());
}

TEST_F(DescParserWTest, MissingFileFailsWithoutMessage) {
  EXPECT_FALSE(parser.LoadDescriptor(folder.file("absent.txt")));
  EXPECT_TRUE(parser.errors.empty());
}

TEST_F(DescParserWTest, Utf8SignatureIsReadAsEightBitText) {
  EXPECT_TRUE(load("\xEF\xBB\xBF" "Cmd a;"));
  ASSERT_EQ(parser.commands.size(), 1u);
  // The UTF-8 signature is not recognised: its three bytes become the Latin-1 characters U+00EF
  // U+00BB U+00BF stuck to the first word.
  EXPECT_EQ(parser.commands[0], L"(\u00EF\u00BB\u00BFCmd, a)");
}

TEST_F(DescParserWTest, Utf16FilesOfEitherByteOrderAreDecoded) {
  for (bool bigEndian : {false, true}) {
    RecordingParser fresh;
    const std::wstring text = L"Cmd '\u0416\u00E9';\nNext;";
    ASSERT_TRUE(fresh.LoadDescriptor(folder.write("wide.txt", utf16(text, bigEndian))));
    ASSERT_EQ(fresh.commands.size(), 2u) << bigEndian;
    EXPECT_EQ(fresh.commands[0], L"(Cmd, '\u0416\u00E9')");
    EXPECT_EQ(fresh.lines[1], 2);
  }
}

TEST_F(DescParserWTest, Utf16UnitFFFFEndsTheFile) {
  // substr(2) drops the second piece's byte-order mark. The unit FFFF after "A;" ends reading, so
  // B never runs, yet the load still succeeds.
  std::string bytes = utf16(L"A;", false) + "\xFF\xFF" + utf16(L"B;", false).substr(2);
  EXPECT_TRUE(load(bytes));
  ASSERT_EQ(parser.commands.size(), 1u);
  EXPECT_EQ(parser.commands[0], L"(A)");
}

TEST_F(DescParserWTest, SemicolonAndQuotesInsideQuotesDoNotEndTheCommand) {
  EXPECT_TRUE(load("Cmd \"a;b\" 'c;\"d' \"it's\";\nCmd2 \"x\\\"y;\";"));
  ASSERT_EQ(parser.commands.size(), 2u);
  EXPECT_EQ(parser.commands[0], L"(Cmd, \"a;b\", 'c;\"d', \"it's\")");
  // The reader keeps the escape; the splitter drops the backslash and keeps the quote.
  EXPECT_EQ(parser.commands[1], L"(Cmd2, \"x\"y;\")");
}

TEST_F(DescParserWTest, MultiLineCommandsSplitAtLineFeedsAndReportTheirFirstLine) {
  EXPECT_TRUE(load("# header\nFirst a;\n\nSecond\n  b,\n  (c d);\nThird; Fourth"));
  ASSERT_EQ(parser.commands.size(), 4u);
  EXPECT_EQ(parser.commands[1], L"(Second, b, (c, d))");
  EXPECT_EQ(parser.lines, (std::vector<int>{2, 4, 7, 7}));
}

TEST_F(DescParserWTest, AFailingCommandStopsTheLoadAndKeepsItsLine) {
  EXPECT_FALSE(load("one;\n\nfail\n x;\nthree;"));
  EXPECT_EQ(parser.commands.size(), 2u);
  EXPECT_EQ(parser.lines.back(), 3);
  EXPECT_EQ(parser.GetErrorText(), L"failed here");
}

TEST_F(DescParserWTest, UnindentedLinesBeginCommandsWhenAsked) {
  struct LineParser : RecordingParser {
    // In this mode a line starting in column 0 begins a command and a semicolon is plain text:
    // "1;" stays a word, and the indented "2" continues A.
    LineParser() { commandSeparators = kUnindentedLineBegins; }
  } lineParser;
  ASSERT_TRUE(lineParser.LoadDescriptor(folder.write("lines.txt", "A 1;\n  2\nB 3\n")));
  EXPECT_EQ(lineParser.commands, (std::vector<std::wstring>{L"(A, 1;, 2)", L"(B, 3)"}));
}

TEST_F(DescParserWTest, SplittingErrorsHaveTheirTexts) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"cmd word(a)", L"error: Unexpected List Start"},
      {L"cmd a)", L"error: Unexpected List End"},
      {L"cmd (a (b)", L"error: Unterminated List"},
      {L"cmd 'abc", L"error: Unterminated Single Quotes"},
      {L"cmd \"abc", L"error: Unterminated Double Quotes"},
      {L"cmd \"it's\" 'say \"hi\"'", L"(cmd, \"it's\", 'say \"hi\"')"},
      {L"cmd a,b\tc\\ d \\(e", L"(cmd, a, b, c d, (e)"},
      {L"cmd (a, (b c)) d", L"(cmd, (a, (b, c)), d)"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(split(text), expected) << text;
}

TEST_F(DescParserWTest, ACommandStartingWithAListIsMissingItsCommand) {
  // A list in the command position is refused with exactly one Error call.
  EXPECT_FALSE(load("(a b) c;"));
  EXPECT_EQ(parser.errors, (std::vector<std::wstring>{L"Missing Command"}));
}

TEST_F(DescParserWTest, StripQuotesDropsOuterQuotesAndUndoublesInnerOnes) {
  // Matching outer quotes are removed, and doubled inner quotes of that kind are undoubled from
  // left to right: three inner double quotes become two. "plain'" has no opening quote, so it is
  // left as is, and quotes of the other kind are untouched.
  EXPECT_EQ(DescParserW::StripQuotes(L"'it''s'"), L"it's");
  EXPECT_EQ(DescParserW::StripQuotes(L"\"a\"\"\"b\""), L"a\"\"b");
  EXPECT_EQ(DescParserW::StripQuotes(L"plain'"), L"plain'");
  EXPECT_EQ(DescParserW::StripQuotes(L"'say \"hi\"'"), L"say \"hi\"");
}

TEST_F(DescParserWTest, LiteralTextsAreNumbersSignsAndQuotes) {
  // Judged by the first character: a digit, a sign or a quote makes a literal, whatever follows.
  // Empty text and names starting with a letter or underscore are not literals.
  for (const wchar_t* literal : {L"0", L"9x", L"-a", L"+", L"'q'", L"\"q\""})
    EXPECT_TRUE(DescParserW::IsLiteralText(literal)) << literal;
  for (const wchar_t* name : {L"", L"a1", L"_x"})
    EXPECT_FALSE(DescParserW::IsLiteralText(name)) << name;
}

TEST_F(DescParserWTest, DefinesAreFoundInAnyLetterCaseAndResolveInLists) {
  ASSERT_TRUE(load("define Widths (1, 2);\ndefine Name 'abc';"));
  ListDataElement source, resolved;
  size_t position = 0;
  // widths and NAME match the defines despite their case. In the resolved list the literal 'q'
  // loses its quotes, while the defined value 'abc' is put in as written; ElementToString strips
  // it later, giving abc.
  ASSERT_TRUE(parser.SplitCommand(L"(widths NAME 'q' -3)", source, false, position));
  ASSERT_TRUE(parser.ResolveListValues(static_cast<ListDataElement&>(*source.children[0]),
                                       resolved));
  EXPECT_EQ(DescParserW::ElementText(resolved), L"((1, 2), 'abc', q, -3)");
  std::wstring text;
  EXPECT_TRUE(parser.ElementToString(SingleDataElementW(L"name"), text));
  EXPECT_EQ(text, L"abc");
  std::vector<int> ints;
  EXPECT_TRUE(parser.ElementToInts(SingleDataElementW(L"wIdThS"), ints));
  EXPECT_EQ(ints, (std::vector<int>{1, 2}));
}

TEST_F(DescParserWTest, UndefinedNamesCannotBeDereferenced) {
  std::vector<std::wstring> texts;
  // Each failed lookup goes through Error. ResolveListValues stops at the first unknown name, "a",
  // so "Other" is never reported and the list holds exactly two texts.
  EXPECT_FALSE(parser.ElementToStrings(SingleDataElementW(L"Missing"), texts));
  ListDataElement source, target;
  size_t position = 0;
  ASSERT_TRUE(parser.SplitCommand(L"a Other", source, false, position));
  EXPECT_FALSE(parser.ResolveListValues(source, target));
  EXPECT_EQ(parser.errors, (std::vector<std::wstring>{L"Unable to Dereference \"Missing\"",
                                                      L"Unable to Dereference \"a\""}));
}

TEST_F(DescParserWTest, ConversionsRefuseTheWrongShape) {
  parser.SetDefine(L"single", new SingleDataElementW(L"5"));
  ListDataElement nested;
  size_t position = 0;
  ASSERT_TRUE(parser.SplitCommand(L"(1 (2))", nested, false, position));
  const DataElement& list = *nested.children[0];
  std::wstring text;
  std::vector<std::wstring> texts;
  std::vector<int> ints;
  ListDataElement target;
  // Shape mismatches fail quietly: a list is not a string, a list with a nested list is not a list
  // of strings and leaves texts empty, and a name bound to a single value is neither strings nor a
  // list. The final check shows that none of these called Error.
  EXPECT_FALSE(parser.ElementToString(list, text));
  EXPECT_FALSE(parser.ElementToStrings(list, texts));
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(parser.ElementToStrings(SingleDataElementW(L"single"), texts));
  EXPECT_FALSE(parser.ElementToList(SingleDataElementW(L"single"), target));
  // position is reset to 0 for the second split. Once x is defined as "oops", ElementToInts fails
  // at x but keeps the 1 it had already converted.
  ASSERT_TRUE(parser.SplitCommand(L"(1 x 3)", nested, false, position = 0));
  parser.SetDefine(L"x", new SingleDataElementW(L"oops"));
  EXPECT_FALSE(parser.ElementToInts(*nested.children.back(), ints));
  EXPECT_EQ(ints, (std::vector<int>{1}));
  EXPECT_TRUE(parser.errors.empty());
}

TEST_F(DescParserWTest, ListCopiesAreDeep) {
  ListDataElement list;
  size_t position = 0;
  ASSERT_TRUE(parser.SplitCommand(L"a (b c)", list, false, position));
  // The copy constructor copies the children deeply, so changing a leaf of list leaves copy as it
  // was. Assignment later brings the change across.
  ListDataElement copy(list);
  static_cast<SingleDataElementW&>(
      *static_cast<ListDataElement&>(*list.children[1]).children[0]).text = L"changed";
  EXPECT_EQ(DescParserW::ElementText(copy), L"(a, (b, c))");
  copy = list;
  EXPECT_EQ(DescParserW::ElementText(copy), L"(a, (changed, c))");
}

}  // namespace
