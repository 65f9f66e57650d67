// The descriptor language of image fonts: a file is cut into commands (ending at ";" outside
// quotes), each command into a list of elements (words with their quotes, nested lists in
// parentheses), and each list is handed to the derived class. Names defined by earlier
// commands can stand in for literal values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Voro {

class DataElement {
 public:
  explicit DataElement(bool isList) : isList(isList) {}
  virtual ~DataElement() = default;
  // A deep copy.
  virtual DataElement* Duplicate() const = 0;

  const bool isList;
};

// One word as it stood in the command, quotes included.
class SingleDataElementW : public DataElement {
 public:
  explicit SingleDataElementW(std::wstring text = std::wstring())
      : DataElement(false), text(std::move(text)) {}
  DataElement* Duplicate() const override { return new SingleDataElementW(text); }

  std::wstring text;
};

class ListDataElement : public DataElement {
 public:
  ListDataElement() : DataElement(true) {}
  ListDataElement(const ListDataElement& other);
  // Drops this list's children and takes copies of the other's.
  ListDataElement& operator=(const ListDataElement& other);
  DataElement* Duplicate() const override { return new ListDataElement(*this); }

  std::vector<std::unique_ptr<DataElement>> children;
};

class DescParserW {
 public:
  // A descriptor is a page of commands; a larger file is not one.
  static constexpr int64_t kMaxDescriptorBytes = int64_t(16) << 20;
  // Command-separator flags.
  enum { kSemicolonEnds = 1, kUnindentedLineBegins = 2 };

  DescParserW() = default;
  DescParserW(const DescParserW&) = delete;
  DescParserW& operator=(const DescParserW&) = delete;
  virtual ~DescParserW() = default;

  // Stores the text as the error text; always false.
  virtual bool Error(const std::wstring& text);
  // The define of that name, letter case aside, or null.
  virtual DataElement* GetDefine(const std::wstring& name);
  virtual bool HandleCommand(ListDataElement& command) = 0;

  // Reads the file from the folder (never from the archives) as UTF-16 when it begins with
  // a byte-order mark, else as 8-bit text, and runs its commands until one fails. A file
  // that cannot be opened fails without a message.
  bool LoadDescriptor(const std::string& path);
  bool RunCommandText(const std::wstring& text);
  // Appends the elements of text from position on to target; an inner list ends at its
  // ")" and leaves position after it.
  bool SplitCommand(const std::wstring& text, ListDataElement& target, bool inner,
                    size_t& position);

  // A number, a signed value or a quoted text: never a define name.
  static bool IsLiteralText(const std::wstring& text);
  // Drops the outer quotes; a doubled quote inside stands for one.
  static std::wstring StripQuotes(const std::wstring& text);
  // A list as "(a, b, (c))".
  static std::wstring ElementText(const DataElement& element);

  // The conversions commands use. Only ElementToStrings and ResolveListValues report
  // (names that are not defined); the others fail silently.
  bool ElementToString(const DataElement& element, std::wstring& out);
  bool ResolveListValues(const ListDataElement& source, ListDataElement& target);
  bool ElementToList(const DataElement& element, ListDataElement& target);
  bool ElementToStrings(const DataElement& element, std::vector<std::wstring>& out);
  bool ElementToInts(const DataElement& element, std::vector<int>& out);
  bool ElementToDoubles(const DataElement& element, std::vector<double>& out);

  const std::wstring& GetErrorText() const { return errorText; }

 protected:
  // Replaces the define of the (upper-cased) name.
  void SetDefine(const std::wstring& name, DataElement* value);
  bool ReportUndefined(const std::wstring& name);

  int commandSeparators = kSemicolonEnds;
  std::wstring errorText;
  int currentLine = 0;  // where the command being handled began; 0 outside loading
  std::wstring currentCommand;
  std::map<std::wstring, std::unique_ptr<DataElement>> defines;

 private:
  bool RunCommands(const std::wstring& text);
};

}  // namespace Voro
