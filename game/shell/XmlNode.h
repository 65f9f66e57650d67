// The game's own XML tree. Every XML file the game reads is loaded into it, and the two
// files it writes (settings and profiles) are built as one and saved from it. Text stays
// 8-bit throughout and values stay text: each reader converts what it needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct XmlAttribute {
  std::string name;
  // As the parser delivers it: entity and character references resolved, nothing more.
  std::string value;
};

class XmlNode {
 public:
  XmlNode() = default;
  explicit XmlNode(std::string nodeName) : name(std::move(nodeName)) {}
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;

  // Null when the index is out of range.
  XmlAttribute* GetAttribute(unsigned index) const;
  XmlNode* GetChild(int index) const;
  // The first of that exact name (letter case matters), or null.
  XmlAttribute* FindAttribute(const std::string& attributeName) const;
  XmlNode* FindChild(const std::string& childName) const;

  // Appends a new last child and returns it.
  XmlNode* AddChild(const std::string& childName);
  // Takes ownership of the node and appends it as the last child.
  XmlNode* AttachChild(std::unique_ptr<XmlNode> child);
  // Appends without looking for an attribute of the same name: names need not be unique.
  XmlAttribute* AddAttribute(const std::string& attributeName, const std::string& value);

  // The file the tree was loaded from, for reports about its data; empty for a tree
  // built in memory.
  const std::string& SourceFile() const;

  std::string name;  // the tag as written, letter case kept
  XmlNode* parent = nullptr;
  std::string sourceFile;  // set on the root only
  std::vector<std::unique_ptr<XmlAttribute>> attributes;  // document order
  std::vector<std::unique_ptr<XmlNode>> children;         // document order
};

// Far above any file of the game; a larger file is not one of its XML files.
constexpr int64_t kMaxXmlFileBytes = int64_t(64) << 20;

// The parser and the tree recurse once per level of nesting, so a file nested deeper than
// this is refused, unparsed, as damaged: a save nested tens of thousands deep overflowed the
// stack. 256 levels take well under a hundred kilobytes of it, and the game's own files nest
// at most a handful deep.
constexpr int kMaxXmlDepth = 256;

// The file's first element as the root; later top-level elements become the root's last
// children. Null when the file is missing, not a regular file, too large, empty, nested
// deeper than kMaxXmlDepth, malformed or holds no element; then problem, when given, says
// which ("is not a regular file").
std::unique_ptr<XmlNode> LoadXmlFile(const std::string& path, std::string* problem = nullptr);
std::unique_ptr<XmlNode> LoadXmlFileW(const std::wstring& path, std::string* problem = nullptr);
// LoadXmlFile for a file a level names, its `part` ("scene objects", "zones"): one that
// cannot be read is named in the log, once a run.
std::unique_ptr<XmlNode> LoadLevelPartFile(const std::string& path, const char* part);

// Writes the tree after a declaration of version "1.0", encoding "windows-1251",
// standalone "no". Of attributes sharing a name only the later value is written. The file
// is replaced safely: false, with the old file intact, when anything could not be written;
// also when the file would be larger than kMaxXmlFileBytes, as the game could not read it
// back. Then problem, when given, says why.
bool SaveXmlFile(const std::wstring& path, const XmlNode& root, std::string* problem = nullptr);

// Keeps a file the game could not read beside it, under its name with ".unreadable-" and
// the time added (a link is moved itself, never the file it names), so that nothing the
// game writes later replaces it. Answers the new name, or "" when it could not be moved.
std::string MoveUnreadableAside(const std::wstring& path);
