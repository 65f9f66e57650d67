/*
 * Appends UTF-8 bytes to an in-memory buffer that begins with a byte-order mark. It tracks the
 * stack of open element names and whether the current start tag still takes attributes. Warnings
 * about names are queued and written as comments at the next BeginElement or EndElement. Finish
 * closes whatever is still open and saves the buffer to the path given to SetOutputFile.
 */
#include "framework/graphics/XMLWriter.h"

#include "engine/KTextEncoding.h"
#include "framework/graphics/StringUtils.h"

namespace Voro {

XMLWriter::XMLWriter() {
  static const unsigned char byteOrderMark[] = {0xEF, 0xBB, 0xBF};
  output.WriteBlock(byteOrderMark, 3);
}

XMLWriter::~XMLWriter() { Finish(); }

bool XMLWriter::SetOutputFile(const std::wstring& path) {
  fileName = path;
  lineCounter = 1;
  error.reset();
  return true;
}

bool XMLWriter::BeginElement(const std::wstring& name) {
  if (error.failed()) return false;
  // A child ends its parent's start tag, which from then on can take no more attributes.
  if (tagOpen) {
    Write(L">\n");
    ++lineCounter;
  }
  if (!IsValidName(name)) QueueWarning(name + L" is an Invalid Node Name.");
  // Queued warnings, including those about the parent's attributes, come out here: after the
  // parent's '>' and before the new tag.
  WritePendingWarnings();
  openElements.push_back(name);
  WriteIndent(openElements.size() - 1);
  Write(L"<" + name);
  tagOpen = true;
  return true;
}

bool XMLWriter::AddAttribute(const std::wstring& name, const std::wstring& value) {
  if (error.failed()) return false;
  if (!tagOpen) {
    if (openElements.empty()) return Fail(L"No Element Nodes Open for Writing Attributes.");
    return Fail(L"Attributes Section already closed for " + openElements.back());
  }
  if (!IsValidName(name)) QueueWarning(name + L" is an invalid Attribute Name.");
  Write(L" " + name + L"=\"" + XmlEncode(value) + L"\"");
  return true;
}

bool XMLWriter::WriteElementValue(const std::wstring& text) {
  if (error.failed()) return false;
  if (openElements.empty()) return Fail(L"Stop Element Calls do not match StartElement Calls.");
  // A value closes the element on the same line, as <a x="1">text</a>, with no indent before the
  // end tag.
  if (tagOpen) Write(L">");
  tagOpen = false;
  std::wstring name = openElements.back();
  openElements.pop_back();
  Write(text + L"</" + name + L">\n");
  ++lineCounter;
  return true;
}

bool XMLWriter::EndElement() {
  if (error.failed()) return false;
  if (openElements.empty()) return Fail(L"Stop Element Calls do not match StartElement Calls.");
  std::wstring name = openElements.back();
  openElements.pop_back();
  // An element with neither children nor value is written self-closed, as <a/>. Otherwise its end
  // tag goes on its own line, at the parent's indent.
  if (tagOpen) {
    Write(L"/>\n");
    ++lineCounter;
  } else {
    WriteIndent(openElements.size());
    Write(L"</" + name + L">\n");
  }
  tagOpen = false;
  WritePendingWarnings();
  return true;
}

bool XMLWriter::Finish() {
  // A second call, the destructor's included, writes nothing and only repeats whether no error
  // occurred.
  if (finished) return !error.failed();
  finished = true;
  if (error.failed()) return false;
  while (!openElements.empty()) EndElement();
  // Without an output path the open elements are still closed, but nothing is saved.
  if (fileName.empty()) return Fail(L"File not Open");
  if (!SaveBufferToFile(fileName, output)) return Fail(L"Unable to write file " + fileName);
  return true;
}

void XMLWriter::QueueWarning(const std::wstring& text) { pendingWarnings.push_back(L"WARNING: " + text); }

bool XMLWriter::IsValidName(const std::wstring& name) {
  for (wchar_t c : name) {
    bool valid = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                 c == L'_';
    if (!valid) return false;
  }
  return true;
}

bool XMLWriter::Fail(const std::wstring& message) { return error.fail(message); }

void XMLWriter::Write(const std::wstring& text) {
  for (wchar_t c : text) {
    unsigned char bytes[4];
    long count = 0;
    encodeCharacter(K_ENCODING_UTF8, bytes, &count, uint32_t(c));
    output.WriteBlock(bytes, int(count));
  }
}

void XMLWriter::WriteIndent(size_t depth) { Write(std::wstring(depth, L'\t')); }

void XMLWriter::WritePendingWarnings() {
  // Warnings are written newest first.
  for (auto warning = pendingWarnings.rbegin(); warning != pendingWarnings.rend(); ++warning)
    Write(L"<!--  " + *warning + L" -->\n");
  pendingWarnings.clear();
}

}  // namespace Voro
