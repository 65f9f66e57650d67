/*
 * Keeps named settings in five typed maps (strings, booleans, integers, doubles, string vectors)
 * and moves them to and from files in two formats chosen by the file extension: XML for ".xml"
 * paths, and a signed binary layout for every other path. Getters look a name up and fall back to
 * a default; the plain ones also log the missing name. The parser walks XML top-down (file,
 * Properties section, value or StringArray, single value), and Fail records the first failure in
 * error. The writer emits the same shapes, and a null properties pointer only warns when parsing
 * but stops writing.
 */
#include "framework/app/VoroProperties.h"

#include "engine/KLog.h"
#include "framework/graphics/Buffer.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/XMLWriter.h"
#include "platform/TextConversion.h"

#include <cstring>

namespace Voro {

namespace {

// Section numbers as stored in the binary file; the reader takes sections in any order, and the
// writer puts integers first.
enum SectionTag { StringsTag = 0, BooleansTag = 1, IntegersTag = 2, DoublesTag = 3, VectorsTag = 4 };

const unsigned char BinarySignature[4] = {'s', 'k', 'b', 'p'};

// The extension is compared in lower case, so "a.XML" is read as XML, while "a.txt" or a path with
// no extension goes to the binary format.
bool IsXmlPath(const std::wstring& path) { return LowerCaseW(GetFileExtW(path)) == L"xml"; }

// Wide names and paths become UTF-8 so they can fill the log's %s fields.
std::string logText(const std::wstring& text) { return platform::wideToUtf8(text); }

// The value under the name, or the fallback; with a warning text, a missing name is logged.
template <class Value>
Value lookUp(const std::map<std::wstring, Value>& map, const std::wstring& name, const Value& fallback,
             const char* warning = nullptr) {
  auto found = map.find(name);
  if (found != map.end()) return found->second;
  // Only the plain getters pass a warning text; the "Or" getters return their fallback silently.
  if (warning) engineLog(warning, logText(name).c_str());
  return fallback;
}

}  // namespace

// A missing name gives the caller's fallback; GetBoolean below gives false and logs the name.
bool VoroProperties::GetBooleanOr(const std::wstring& name, bool fallback) const {
  return lookUp(booleans, name, fallback);
}
bool VoroProperties::GetBoolean(const std::wstring& name) const {
  return lookUp(booleans, name, false, "Warning: %s Boolean Variable not found. {Default = false;}");
}
int VoroProperties::GetIntegerOr(const std::wstring& name, int fallback) const {
  return lookUp(integers, name, fallback);
}
int VoroProperties::GetInteger(const std::wstring& name) const {
  return lookUp(integers, name, 0, "Warning: %s Integer Variable not found. {Default = 0;}");
}
double VoroProperties::GetDoubleOr(const std::wstring& name, double fallback) const {
  return lookUp(doubles, name, fallback);
}
double VoroProperties::GetDouble(const std::wstring& name) const {
  return lookUp(doubles, name, 0.0, "Warning: %s Double Variable not found. {Default = 0.0;}");
}
std::wstring VoroProperties::GetStringOr(const std::wstring& name, const std::wstring& fallback) const {
  return lookUp(strings, name, fallback);
}
std::wstring VoroProperties::GetString(const std::wstring& name) const {
  return lookUp(strings, name, std::wstring(), "Warning: %s String Variable not found. {Default = ;}");
}
StringVector VoroProperties::GetStringVector(const std::wstring& name) const {
  return lookUp(stringVectors, name, StringVector(), "Warning: %s String Vector not found. Default = {}");
}

// Only the values are dropped; parser and writer errors live in their own objects.
void VoroProperties::Clear() {
  stringVectors.clear();
  booleans.clear();
  strings.clear();
  integers.clear();
  doubles.clear();
}

// --- reading ------------------------------------------------------------------------

bool VoroPropertiesParser::ParsePropertiesFile(const std::wstring& path) {
  // The binary path never creates xmlParser, so its messages carry no line or file.
  if (!IsXmlPath(path)) return ParsePropertiesFileBinary(path);
  // The reader lives in a member only during the parse, so Fail can add its line number and file
  // name.
  xmlParser = std::make_unique<XMLParser>();
  if (!xmlParser->OpenFile(path)) {
    engineLog("ParsePropertiesFile :Warning: Properties File not found: \"%s\".", logText(path).c_str());
    xmlParser.reset();
    return false;
  }
  // A null target only warns: the parse still runs and validates, and each store is skipped.
  if (!properties)
    engineLog("ParsePropertiesFile :Warning: Attempting to Parse Properties File \"%s\" with NULL "
              "Properties Pointer.",
              logText(path).c_str());
  ParseXml();
  xmlParser.reset();
  // True only when no failure is recorded in error.
  return !error.failed();
}

// Several Properties sections in a row are accepted, and each one fills the same store; elements
// that are neither start tags nor text are skipped here.
bool VoroPropertiesParser::ParseXml() {
  XMLElement element;
  while (xmlParser->NextElement(element)) {
    if (element.kind == XMLElement::StartTag) {
      if (element.value != L"Properties") {
        Fail(L"Invalid Section '" + element.value + L"'");
        break;
      }
      if (!ParsePropertiesSection()) {
        // A file cut short inside the section must not read as complete.
        if (!xmlParser->HasFailed()) Fail(L"Unexpected End of File");
        break;
      }
    } else if (element.kind == XMLElement::Text) {
      Fail(L"Element Not Expected '" + element.value + L"'");
      break;
    }
  }
  // Reader errors are recorded last; since Fail keeps only the first message, an earlier content
  // error takes precedence.
  if (xmlParser->HasFailed()) Fail(xmlParser->ErrorText());
  return !error.failed();
}

// Answers true at the section's end tag, and false on a failure or when the input runs out first.
bool VoroPropertiesParser::ParsePropertiesSection() {
  XMLElement element;
  while (xmlParser->NextElement(element)) {
    if (element.kind == XMLElement::EndTag) return true;
    if (element.kind == XMLElement::Text) return Fail(L"Element Not Expected '" + element.value + L"'");
    if (element.kind != XMLElement::StartTag) continue;

    auto id = element.attributes.find(L"id");
    // A value without an id attribute is stored under the empty name.
    std::wstring name = id == element.attributes.end() ? std::wstring() : id->second;
    const std::wstring& kind = element.value;
    if (kind == L"StringArray") {
      StringVector items;
      if (!ParseStringArray(items)) return false;
      if (properties) properties->SetStringVector(name, items);
    } else if (kind == L"String" || kind == L"Boolean" || kind == L"Integer" || kind == L"Double") {
      std::wstring text;
      // ParseSingleValue consumes the value's end tag, so the next pass starts at the following
      // sibling.
      if (!ParseSingleValue(text) || !StoreConverted(kind, name, text)) return false;
    } else {
      return Fail(L"Invalid Section '" + kind + L"'");
    }
  }
  // Input ended before the section's end tag.
  return false;
}

// Converts the text by kind; the caller passes only the four scalar kinds, so the last branch is
// Double.
bool VoroPropertiesParser::StoreConverted(const std::wstring& kind, const std::wstring& id,
                                          const std::wstring& text) {
  if (kind == L"String") {
    if (properties) properties->SetString(id, text);
  } else if (kind == L"Boolean") {
    // Upper-casing makes the test case-free: "yes", "On" and "true" give true, while "maybe" fails
    // with the message "Invalid Boolean Value: 'MAYBE'".
    std::wstring upper = StringToUpperW(text);
    bool value;
    if (upper == L"1" || upper == L"YES" || upper == L"ON" || upper == L"TRUE")
      value = true;
    else if (upper == L"0" || upper == L"NO" || upper == L"OFF" || upper == L"FALSE")
      value = false;
    else
      return Fail(L"Invalid Boolean Value: '" + upper + L"'");
    if (properties) properties->SetBoolean(id, value);
  } else if (kind == L"Integer") {
    int value;
    if (!ParseInt(text, value)) return Fail(L"Invalid Integer Value: '" + text + L"'");
    if (properties) properties->SetInteger(id, value);
  } else {
    double value;
    if (!ParseDouble(text, value)) return Fail(L"Invalid Double Value: '" + text + L"'");
    if (properties) properties->SetDouble(id, value);
  }
  return true;
}

// An empty element such as <String id="a"></String> gives an empty value; if several text pieces
// arrive, the last one wins.
bool VoroPropertiesParser::ParseSingleValue(std::wstring& value) {
  value.clear();
  XMLElement element;
  while (xmlParser->NextElement(element)) {
    // The XML reader has decoded the entities already.
    if (element.kind == XMLElement::Text) value = element.value;
    if (element.kind == XMLElement::EndTag) return true;
    if (element.kind == XMLElement::StartTag)
      return Fail(L"Unexpected Section: '" + element.value + L"'");
  }
  return false;
}

// Only String children are allowed; an array with no children yields an empty vector.
bool VoroPropertiesParser::ParseStringArray(StringVector& items) {
  items.clear();
  XMLElement element;
  while (xmlParser->NextElement(element)) {
    if (element.kind == XMLElement::EndTag) return true;
    if (element.kind == XMLElement::Text) return Fail(L"Element Not Expected '" + element.value + L"'");
    if (element.kind != XMLElement::StartTag) continue;
    if (element.value != L"String") return Fail(L"Invalid Section '" + element.value + L"'");
    std::wstring item;
    if (!ParseSingleValue(item)) return false;
    items.push_back(item);
  }
  return false;
}

bool VoroPropertiesParser::ParsePropertiesFileBinary(const std::wstring& path) {
  if (!properties)
    engineLog("ParsePropertiesFileBinary :Warning: Attempting to Parse Properties File \"%s\" with "
              "NULL Properties Pointer.",
              logText(path).c_str());
  // A load failure returns false without a log line or an error record.
  Buffer buffer;
  if (!LoadFileToBuffer(path, buffer)) return false;
  unsigned char signature[4];
  buffer.ReadBlock(signature, 4);
  if (std::memcmp(signature, BinarySignature, 4) != 0) {
    engineLog("ParsePropertiesFileBinary :Error: Failed to Parse Binary Properties File \"%s\" with "
              "Bad Header.",
              logText(path).c_str());
    return false;
  }
  VoroProperties dropped;
  // With no target, values go into a local store that is discarded on return.
  VoroProperties& store = properties ? *properties : dropped;
  while (!buffer.IsAtEnd()) {
    // Each section is a 32-bit tag and a 32-bit count, followed by that many name and value pairs.
    int tag = buffer.ReadInt32();
    // An unknown tag skips only its own word, and the next word is read as a tag.
    if (tag < StringsTag || tag > VectorsTag) continue;  // an unknown tag stands alone
    int count = buffer.ReadInt32();
    // Both loops also stop at the end of the buffer, so a cut-short file keeps what was read.
    for (int i = 0; i < count && !buffer.IsAtEnd(); ++i) {
      std::wstring name = buffer.ReadWideString();
      switch (tag) {
        case StringsTag: store.SetString(name, XmlDecode(buffer.ReadWideString())); break;
        case BooleansTag: store.SetBoolean(name, buffer.ReadBool()); break;
        case IntegersTag: store.SetInteger(name, buffer.ReadInt32()); break;
        case DoublesTag: {
          uint64_t bits = 0;
          // Eight bytes, least significant first, rebuild the IEEE bit pattern: 1.0 is stored as
          // 00 00 00 00 00 00 F0 3F.
          for (int b = 0; b < 8; ++b) bits |= uint64_t(buffer.ReadByte()) << (8 * b);
          double value;
          std::memcpy(&value, &bits, sizeof value);
          store.SetDouble(name, value);
          break;
        }
        case VectorsTag: {
          StringVector items;
          int itemCount = buffer.ReadInt32();
          for (int k = 0; k < itemCount && !buffer.IsAtEnd(); ++k)
            items.push_back(XmlDecode(buffer.ReadWideString()));
          store.SetStringVector(name, items);
          break;
        }
      }
    }
  }
  // Answers true whenever the header matched, even for truncated data.
  return true;
}

bool VoroPropertiesParser::Fail(const std::wstring& message) {
  if (error.failed()) return false;
  std::wstring text = message;
  if (xmlParser) {
    if (xmlParser->LineNumber() > 0) text += FormatWString(L" on Line %d", xmlParser->LineNumber());
    if (!xmlParser->FileName().empty())
      text += FormatWString(L" in File '%S'", xmlParser->FileName().c_str());
  }
  engineLog("Error: %s", logText(text).c_str());
  return error.fail(text);
}

// --- writing ------------------------------------------------------------------------

bool VoroPropertiesWriter::WriteXml(const std::wstring& path) {
  // Despite the name, any path that is not ".xml" is written in the binary format.
  if (!properties) return Fail(L"Error: Cannot write NULL Properties Pointer.");
  if (!IsXmlPath(path)) return WriteBinary(path);

  XMLWriter writer;
  writer.SetOutputFile(path);
  // Value elements are closed by WriteElementValue alone; only StringArray and Properties, which
  // hold children, call EndElement.
  auto writeValue = [&writer](const wchar_t* kind, const std::wstring& name, const std::wstring& text) {
    writer.BeginElement(kind);
    writer.AddAttribute(L"id", name);
    writer.WriteElementValue(text);
  };
  writer.BeginElement(L"Properties");
  // Booleans go out as "true" or "false", which StoreConverted accepts. Doubles use "%f", so
  // 0.1234567 is written as "0.123457", while the binary format keeps every bit.
  for (const auto& [name, value] : properties->integers) writeValue(L"Integer", name, FormatWString(L"%d", value));
  for (const auto& [name, value] : properties->booleans) writeValue(L"Boolean", name, value ? L"true" : L"false");
  for (const auto& [name, value] : properties->doubles) writeValue(L"Double", name, FormatWString(L"%f", value));
  for (const auto& [name, value] : properties->strings) writeValue(L"String", name, XmlEncode(value));
  for (const auto& [name, items] : properties->stringVectors) {
    writer.BeginElement(L"StringArray");
    writer.AddAttribute(L"id", name);
    for (const std::wstring& item : items) {
      writer.BeginElement(L"String");
      writer.WriteElementValue(XmlEncode(item));
    }
    writer.EndElement();
  }
  writer.EndElement();
  // Writer errors surface only at Finish and are then recorded through Fail.
  if (!writer.Finish()) return Fail(writer.ErrorText());
  return true;
}

bool VoroPropertiesWriter::WriteBinary(const std::wstring& path) {
  if (!properties) return Fail(L"Error: Cannot write NULL Properties Pointer.");
  Buffer buffer;
  buffer.WriteBlock(BinarySignature, 4);
  bool fits = true;
  // Once a string does not fit, fits stays false; writing goes on, but the check below stops the
  // save.
  auto writeString = [&buffer, &fits](const std::wstring& text) { fits = buffer.WriteWideString(text) && fits; };
  auto beginSection = [&buffer](SectionTag tag, size_t count) {
    buffer.WriteInt32(tag);
    buffer.WriteInt32(int(count));
  };

  // Every section is written even when empty, with a count of 0.
  beginSection(IntegersTag, properties->integers.size());
  for (const auto& [name, value] : properties->integers) {
    writeString(name);
    buffer.WriteInt32(value);
  }
  beginSection(BooleansTag, properties->booleans.size());
  for (const auto& [name, value] : properties->booleans) {
    writeString(name);
    buffer.WriteBool(value);
  }
  beginSection(DoublesTag, properties->doubles.size());
  for (const auto& [name, value] : properties->doubles) {
    writeString(name);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 8; ++b) buffer.WriteByte((bits >> (8 * b)) & 0xFF);
  }
  beginSection(StringsTag, properties->strings.size());
  for (const auto& [name, value] : properties->strings) {
    writeString(name);
    writeString(XmlEncode(value));
  }
  beginSection(VectorsTag, properties->stringVectors.size());
  for (const auto& [name, items] : properties->stringVectors) {
    writeString(name);
    buffer.WriteInt32(int(items.size()));
    for (const std::wstring& item : items) writeString(XmlEncode(item));
  }

  // A text too long for its 16-bit count would corrupt everything after it.
  if (!fits) return Fail(L"Text Too Long for File " + path);
  // The file is written in one piece, and only after the whole buffer is built.
  if (!SaveBufferToFile(path, buffer)) return Fail(L"Unable to write file " + path);
  return true;
}

// Unlike the parser's Fail, this one neither logs nor adds a location.
bool VoroPropertiesWriter::Fail(const std::wstring& message) { return error.fail(message); }

}  // namespace Voro
