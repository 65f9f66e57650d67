/*
 * Turns a descriptor file into commands for a derived class. LoadDescriptor reads and decodes the
 * bytes, RunCommands cuts the text into commands and tracks line numbers, SplitCommand builds each
 * command's element tree, and HandleCommand receives it. The conversion helpers resolve elements
 * against the defines map, which owns one element per upper-cased name. errorText keeps the
 * message of the latest failure.
 */
#include "framework/graphics/DescParserW.h"

#include "engine/KLog.h"
#include "framework/graphics/StringUtils.h"
#include "platform/PlatformFiles.h"
#include "platform/TextConversion.h"

#include <algorithm>

namespace Voro {

namespace {

bool IsQuote(wchar_t c) { return c == L'\'' || c == L'"'; }

// UTF-16 by its byte-order mark (a zero unit or the unit FFFF ends the text), else one
// character per byte.
std::wstring DecodeDescriptor(std::string_view bytes) {
  // Only the first two bytes are compared, so a text shorter than that matches neither mark and is
  // read byte by byte.
  const bool littleEndian = bytes.compare(0, 2, "\xFF\xFE") == 0;
  const bool bigEndian = bytes.compare(0, 2, "\xFE\xFF") == 0;
  if (!littleEndian && !bigEndian) return ToWide(std::string(bytes));
  std::wstring text = platform::utf16BytesToWide(bytes.substr(2), bigEndian);
  // find_first_of gives npos when neither unit occurs, so min keeps the whole text.
  text.resize(std::min(text.size(), text.find_first_of(std::wstring(L"\0\uFFFF", 2))));
  return text;
}

}  // namespace

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true) {
  *this = other;
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other) {
  // Without this check, clearing the children first would destroy the list being copied.
  if (this == &other) return *this;
  children.clear();
  for (const auto& child : other.children) children.emplace_back(child->Duplicate());
  return *this;
}

bool DescParserW::Error(const std::wstring& text) {
  errorText = text;
  return false;
}

DataElement* DescParserW::GetDefine(const std::wstring& name) {
  auto found = defines.find(UpperCaseW(name));
  return found == defines.end() ? nullptr : found->second.get();
}

void DescParserW::SetDefine(const std::wstring& name, DataElement* value) {
  // reset deletes any element stored under that name before, and the map owns the new one.
  defines[UpperCaseW(name)].reset(value);
}

bool DescParserW::ReportUndefined(const std::wstring& name) {
  return Error(L"Unable to Dereference \"" + name + L"\"");
}

bool DescParserW::LoadDescriptor(const std::string& path) {
  currentLine = 0;
  errorText.clear();
  std::string bytes;
  const platform::ReadResult read = platform::readFile(path, bytes, kMaxDescriptorBytes);
  if (read != platform::ReadResult::Read || bytes.empty()) {
    // Nothing else tells of it: the text drawn in its font just does not show.
    const std::string problem = read == platform::ReadResult::Read
                                    ? "is empty"
                                    : platform::describeReadResult(read, kMaxDescriptorBytes);
    engineLog("Descriptor \"%s\" not loaded: the file %s", path.c_str(), problem.c_str());
    // An empty file is logged but still succeeds; a file that could not be read fails.
    return read == platform::ReadResult::Read;
  }
  const bool succeeded = RunCommands(DecodeDescriptor(std::move(bytes)));
  currentCommand.clear();
  currentLine = 0;
  return succeeded;
}

// Cuts the text into commands. Every command starts at the start of a line, so blanks after
// a ";" are skipped and a "#" there begins a comment.
bool DescParserW::RunCommands(const std::wstring& text) {
  // Counts every line feed read, including those in comments and between commands, so currentLine
  // is the line in the file.
  int lineFeeds = 0;
  size_t i = 0;
  while (i < text.size()) {
    bool lineStart = true, indented = false, comment = false;
    bool inSingle = false, inDouble = false, escaped = false;
    currentCommand.clear();
    for (; i < text.size(); ++i) {
      const wchar_t c = text[i];
      // Carriage returns are dropped, so CRLF lines behave like LF lines.
      if (c == L'\r') continue;
      if (c == L'\n') ++lineFeeds;
      if (comment) {
        if (c == L'\n') comment = false, lineStart = true, indented = false;
        continue;
      }
      // Blank lines and leading blanks are skipped, and indented records whether a space or tab
      // came before the first character.
      if (lineStart && (c == L' ' || c == L'\t' || c == L'\n')) {
        indented = indented || c != L'\n';
        continue;
      }
      // With this flag, a line starting in its first column ends the command once it has text. i
      // is not advanced, so the next pass begins with that character.
      if (lineStart && !indented && (commandSeparators & kUnindentedLineBegins) &&
          !currentCommand.empty())
        break;  // this character begins the next command
      if (lineStart) {
        lineStart = false;
        if (c == L'#') {
          comment = true;
          continue;
        }
      }
      // A line feed inside a command is kept, and SplitCommand treats it as a separator.
      if (c == L'\n') {
        lineStart = true;
        indented = false;
      } else if (escaped) {
        escaped = false;
        currentCommand.push_back(L'\\');
      } else if ((inSingle || inDouble) && c == L'\\') {
        escaped = true;
        continue;
      } else if (c == L'\'' && !inDouble) {
        inSingle = !inSingle;
      } else if (c == L'"' && !inSingle) {
        inDouble = !inDouble;
      } else if (c == L';' && !inSingle && !inDouble && (commandSeparators & kSemicolonEnds)) {
        ++i;
        break;
      }
      if (currentCommand.empty()) currentLine = lineFeeds + 1;
      currentCommand.push_back(c);
    }
    // The last command needs no semicolon: text left at the end of the file runs as well.
    if (!currentCommand.empty() && !RunCommandText(currentCommand)) return false;
  }
  return true;
}

bool DescParserW::RunCommandText(const std::wstring& text) {
  ListDataElement command;
  size_t position = 0;
  if (!SplitCommand(text, command, false, position)) return false;
  if (command.children.empty()) return true;
  // The first element is the command's name, so it has to be a word.
  if (command.children.front()->isList) return Error(L"Missing Command");
  return HandleCommand(command);
}

bool DescParserW::SplitCommand(const std::wstring& text, ListDataElement& target, bool inner,
                               size_t& position) {
  // Unlike RunCommands, a backslash escapes outside quotes here too. It is dropped and the next
  // character joins the word, so \( is a plain parenthesis.
  bool inSingle = false, inDouble = false, escaped = false;
  SingleDataElementW* current = nullptr;
  auto append = [&](wchar_t c) {
    if (!current) {
      current = new SingleDataElementW;
      target.children.emplace_back(current);
    }
    current->text.push_back(c);
  };
  while (position < text.size()) {
    const wchar_t c = text[position++];
    if (escaped) {
      escaped = false;
      append(c);
    } else if (c == L'\\') {
      escaped = true;
    } else if (c == L'\'' && !inDouble) {
      inSingle = !inSingle;
      append(c);
    } else if (c == L'"' && !inSingle) {
      inDouble = !inDouble;
      append(c);
    } else if (inSingle || inDouble) {
      append(c);
    } else if (c == L')') {
      if (inner) return true;
      return Error(L"Unexpected List End");
    } else if (c == L'(') {
      // A "(" right after word characters, as in a(b, is an error; after a separator it starts a
      // nested list.
      if (current) return Error(L"Unexpected List Start");
      ListDataElement* list = new ListDataElement;
      target.children.emplace_back(list);
      if (!SplitCommand(text, *list, true, position)) return false;
    } else if (c == L' ' || c == L'\t' || c == L'\n' || c == L',') {
      // Separators only end the current word, so a,,b gives two words and no empty ones.
      current = nullptr;
    } else {
      append(c);
    }
  }
  if (inSingle) return Error(L"Unterminated Single Quotes");
  if (inDouble) return Error(L"Unterminated Double Quotes");
  if (inner) return Error(L"Unterminated List");
  return true;
}

bool DescParserW::IsLiteralText(const std::wstring& text) {
  if (text.empty()) return false;
  const wchar_t c = text[0];
  // Only the first character decides, so 12px and -x both count as literals.
  return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || IsQuote(c);
}

std::wstring DescParserW::StripQuotes(const std::wstring& text) {
  if (text.empty() || !IsQuote(text[0])) return text;
  const wchar_t quote = text[0];
  std::wstring result;
  // Each lone quote is dropped and the second of two adjacent quotes is kept, so "a""b" gives a"b.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != quote)
      result.push_back(text[i]);
    else if (i > 0 && text[i - 1] == quote)
      result.push_back(quote);
  }
  return result;
}

std::wstring DescParserW::ElementText(const DataElement& element) {
  if (!element.isList) return static_cast<const SingleDataElementW&>(element).text;
  std::wstring text = L"(";
  const auto& children = static_cast<const ListDataElement&>(element).children;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i > 0) text += L", ";
    text += ElementText(*children[i]);
  }
  return text + L")";
}

bool DescParserW::ElementToString(const DataElement& element, std::wstring& out) {
  out.clear();
  if (element.isList) return false;
  const std::wstring& text = static_cast<const SingleDataElementW&>(element).text;
  const DataElement* define = GetDefine(text);
  // A word that names a single-value define gives that define's text without quotes. A word naming
  // nothing gives itself, and a list define fails.
  if (define && define->isList) return false;
  out = StripQuotes(define ? static_cast<const SingleDataElementW*>(define)->text : text);
  return true;
}

bool DescParserW::ResolveListValues(const ListDataElement& source, ListDataElement& target) {
  target.children.clear();
  for (const auto& child : source.children) {
    if (child->isList) {
      ListDataElement* list = new ListDataElement;
      target.children.emplace_back(list);
      if (!ResolveListValues(static_cast<const ListDataElement&>(*child), *list)) return false;
      continue;
    }
    const std::wstring& text = static_cast<const SingleDataElementW&>(*child).text;
    if (text.empty()) continue;
    // Quoted words lose their quotes and literals stay as written. Any other word must name a
    // define, and a deep copy of that define is inserted, so a list define nests as a list.
    if (IsQuote(text[0])) {
      target.children.emplace_back(new SingleDataElementW(StripQuotes(text)));
    } else if (IsLiteralText(text)) {
      target.children.emplace_back(new SingleDataElementW(text));
    } else {
      const DataElement* define = GetDefine(text);
      if (!define) return ReportUndefined(text);
      target.children.emplace_back(define->Duplicate());
    }
  }
  return true;
}

bool DescParserW::ElementToList(const DataElement& element, ListDataElement& target) {
  if (element.isList)
    return ResolveListValues(static_cast<const ListDataElement&>(element), target);
  const DataElement* define = GetDefine(static_cast<const SingleDataElementW&>(element).text);
  if (!define || !define->isList) return false;
  // A word that names a list define gets a deep copy of it; any other word fails without setting
  // an error text.
  target = static_cast<const ListDataElement&>(*define);
  return true;
}

bool DescParserW::ElementToStrings(const DataElement& element, std::vector<std::wstring>& out) {
  out.clear();
  ListDataElement resolved;
  // list points either at the resolved copy or at the stored define, which is read as stored,
  // without resolving its words.
  const ListDataElement* list = &resolved;
  if (element.isList) {
    if (!ResolveListValues(static_cast<const ListDataElement&>(element), resolved)) return false;
  } else {
    const std::wstring& name = static_cast<const SingleDataElementW&>(element).text;
    const DataElement* define = GetDefine(name);
    if (!define) return ReportUndefined(name);
    if (!define->isList) return false;
    list = static_cast<const ListDataElement*>(define);
  }
  for (const auto& item : list->children) {
    if (item->isList) {
      // A nested list makes the whole result fail, and out is left empty.
      out.clear();
      return false;
    }
    out.push_back(static_cast<const SingleDataElementW&>(*item).text);
  }
  return true;
}

namespace {

// Parses each text in order; the first that does not parse fails, keeping those before it.
template <class Value, class Parse>
bool ParseEach(const std::vector<std::wstring>& texts, std::vector<Value>& out, Parse parse) {
  for (const std::wstring& text : texts) {
    Value value;
    if (!parse(text, value)) return false;
    out.push_back(value);
  }
  return true;
}

}  // namespace

bool DescParserW::ElementToInts(const DataElement& element, std::vector<int>& out) {
  out.clear();
  std::vector<std::wstring> texts;
  if (!ElementToStrings(element, texts)) return false;
  return ParseEach(texts, out, [](const std::wstring& text, int& value) {
    return ParseInt(text, value);
  });
}

bool DescParserW::ElementToDoubles(const DataElement& element, std::vector<double>& out) {
  out.clear();
  std::vector<std::wstring> texts;
  if (!ElementToStrings(element, texts)) return false;
  return ParseEach(texts, out, [](const std::wstring& text, double& value) {
    return ParseDouble(text, value);
  });
}

}  // namespace Voro
