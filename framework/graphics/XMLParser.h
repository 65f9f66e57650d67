// The framework's small XML reader: a whole file (from a mounted archive or the folder) is
// decoded by its byte-order mark and handed out one element at a time. Only the first
// error is kept; after it every call answers false.
#pragma once

#include "framework/graphics/FirstError.h"

#include <map>
#include <string>
#include <vector>

namespace Voro {

struct XMLElement {
  enum Kind { None = 0, StartTag = 1, EndTag = 2, Text = 3, Instruction = 4, Comment = 5 };

  int kind = None;
  // The open elements when this one began, joined by "/"; empty at the top.
  std::wstring section;
  // The tag name, the text or the instruction's target.
  std::wstring value;
  // The rest of an instruction, or the text of a comment.
  std::wstring instruction;
  // One entry per name (a repeated name keeps its last value).
  std::map<std::wstring, std::wstring> attributes;
  // The attribute names in the order they were read; a repeated name is listed again.
  std::vector<std::wstring> attributeOrder;
};

class XMLParser {
 public:
  XMLParser() = default;
  virtual ~XMLParser() = default;

  // False when the file cannot be read (with an error), or holds no character at all
  // (without one: a file of only a byte-order mark).
  bool OpenFile(const std::wstring& path);
  // False at the end of the document, or on an error (then HasFailed).
  bool NextElement(XMLElement& element);

  bool HasFailed() const { return error.failed(); }
  std::wstring ErrorText() const { return error.text(); }
  int LineNumber() const { return lineNumber; }
  std::string FileName() const { return fileName; }

 private:
  struct ElementState;

  bool Fail(const std::wstring& message);
  void PutBack(const std::wstring& text);
  bool ReadMarkup(XMLElement& element, ElementState& state, wchar_t c, bool& complete);
  bool CloseTag(XMLElement& element, ElementState& state, bool& complete);
  void AddOrdinaryCharacter(XMLElement& element, ElementState& state, wchar_t c);
  void StoreAttribute(XMLElement& element, ElementState& state);

  std::string fileName;
  int lineNumber = 0;
  FirstError error;
  bool keepComments = false;
  // The decoded document, last character first, so the next one is popped from the end.
  std::vector<wchar_t> characters;
  std::wstring section;
};

}  // namespace Voro
