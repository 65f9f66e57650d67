// The framework's typed key-value store (five maps from a wide name to a string, a
// boolean, an integer, a double or a list of strings) with its reader and writer.
// A missing value is answered by a default and a log line, never by a failure.
//
// Two file forms, chosen by the extension: "xml" (any letter case) is the XML form,
//   <Properties><Integer id="name">12</Integer> ... <StringArray id="list"><String>a</String>
//   ...</StringArray></Properties>
// and anything else the binary form: "skbp", then sections (a 32-bit tag: 0 strings,
// 1 booleans, 2 integers, 3 doubles, 4 string lists; a 32-bit count; the records), all
// little-endian, strings as Buffer::WriteWideString writes them. String values and list
// items are stored entity-encoded in both forms and decoded once on reading.
#pragma once

#include "framework/graphics/FirstError.h"

#include "framework/graphics/XMLParser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Voro {

using StringVector = std::vector<std::wstring>;

class VoroProperties {
 public:
  virtual ~VoroProperties() = default;

  bool GetBooleanOr(const std::wstring& name, bool fallback) const;
  bool GetBoolean(const std::wstring& name) const;
  int GetIntegerOr(const std::wstring& name, int fallback) const;
  int GetInteger(const std::wstring& name) const;
  double GetDoubleOr(const std::wstring& name, double fallback) const;
  double GetDouble(const std::wstring& name) const;
  std::wstring GetStringOr(const std::wstring& name, const std::wstring& fallback) const;
  std::wstring GetString(const std::wstring& name) const;
  StringVector GetStringVector(const std::wstring& name) const;

  void SetBoolean(const std::wstring& name, bool value) { booleans[name] = value; }
  void SetInteger(const std::wstring& name, int value) { integers[name] = value; }
  void SetDouble(const std::wstring& name, double value) { doubles[name] = value; }
  void SetString(const std::wstring& name, const std::wstring& value) { strings[name] = value; }
  void SetStringVector(const std::wstring& name, const StringVector& value) {
    stringVectors[name] = value;
  }

  bool HasString(const std::wstring& name) const { return strings.count(name) != 0; }
  bool HasInteger(const std::wstring& name) const { return integers.count(name) != 0; }
  bool HasBoolean(const std::wstring& name) const { return booleans.count(name) != 0; }
  bool HasDouble(const std::wstring& name) const { return doubles.count(name) != 0; }
  bool HasStringVector(const std::wstring& name) const { return stringVectors.count(name) != 0; }

  void Clear();

 private:
  friend class VoroPropertiesWriter;

  // Each ordered by name, so files list the values in a stable order.
  std::map<std::wstring, StringVector> stringVectors;
  std::map<std::wstring, bool> booleans;
  std::map<std::wstring, std::wstring> strings;
  std::map<std::wstring, int> integers;
  std::map<std::wstring, double> doubles;
};

// Reads a file into a store. Keeps only its first error, with the line and file where
// the XML form has them.
class VoroPropertiesParser {
 public:
  // The store is not owned; without one the file is read and its values dropped.
  explicit VoroPropertiesParser(VoroProperties* properties) : properties(properties) {}
  virtual ~VoroPropertiesParser() = default;

  virtual VoroProperties* GetProperties() const { return properties; }
  virtual void SetProperties(VoroProperties* store) { properties = store; }

  bool ParsePropertiesFile(const std::wstring& path);
  std::wstring GetErrorText() const { return error.text(); }
  bool HadError() const { return error.failed(); }

 private:
  bool ParsePropertiesFileBinary(const std::wstring& path);
  bool ParseXml();
  bool ParsePropertiesSection();
  bool ParseSingleValue(std::wstring& value);
  bool ParseStringArray(StringVector& items);
  bool StoreConverted(const std::wstring& kind, const std::wstring& id, const std::wstring& text);
  bool Fail(const std::wstring& message);

  std::unique_ptr<XMLParser> xmlParser;  // only during one parse
  FirstError error;
  VoroProperties* properties;
};

// Saves a store in either form. Keeps only its first error.
class VoroPropertiesWriter {
 public:
  explicit VoroPropertiesWriter(VoroProperties* properties) : properties(properties) {}
  virtual ~VoroPropertiesWriter() = default;

  virtual VoroProperties* GetProperties() const { return properties; }
  virtual void SetProperties(VoroProperties* store) { properties = store; }
  // A path whose extension is not "xml" is written in the binary form.
  virtual bool WriteXml(const std::wstring& path);
  virtual bool WriteBinary(const std::wstring& path);
  virtual std::wstring GetErrorText() const { return error.text(); }
  virtual bool HadError() const { return error.failed(); }
  // Records the first error; always false.
  virtual bool Fail(const std::wstring& message);

 private:
  VoroProperties* properties;
  FirstError error;
};

}  // namespace Voro
