// The framework's XML writer: an indented UTF-8 document with a byte-order mark, built
// element by element and saved at the end. Invalid names are written all the same, with a
// warning comment before them. Only the first error is kept; after it nothing is written
// and every call answers false.
#pragma once

#include "framework/graphics/FirstError.h"

#include "framework/graphics/Buffer.h"

#include <string>
#include <vector>

namespace Voro {

class XMLWriter {
 public:
  XMLWriter();
  // Finishes (and so saves) the document.
  virtual ~XMLWriter();

  bool SetOutputFile(const std::wstring& path);
  bool BeginElement(const std::wstring& name);
  // Only while the start tag is still open; the value is entity-encoded.
  bool AddAttribute(const std::wstring& name, const std::wstring& value);
  // Closes the innermost element with a text value, written as given: callers encode it.
  bool WriteElementValue(const std::wstring& text);
  bool EndElement();
  // Closes every open element and saves the file; later calls repeat the answer.
  bool Finish();

  void QueueWarning(const std::wstring& text);
  // Letters, digits and the underscore only (an empty name counts as valid).
  static bool IsValidName(const std::wstring& name);
  bool HasFailed() const { return error.failed(); }
  std::wstring ErrorText() const { return error.text(); }

 private:
  bool Fail(const std::wstring& message);
  void Write(const std::wstring& text);
  void WriteIndent(size_t depth);
  void WritePendingWarnings();

  Buffer output;
  std::wstring fileName;
  int lineCounter = 0;
  FirstError error;
  bool tagOpen = false;
  bool finished = false;
  std::vector<std::wstring> openElements;
  std::vector<std::wstring> pendingWarnings;
};

}  // namespace Voro
