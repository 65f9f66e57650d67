#include "game/shell/XmlNode.h"

#include "engine/KLog.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/StringUtils.h"
#include "platform/PlatformFiles.h"

#include <tinyxml.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <set>

XmlAttribute* XmlNode::GetAttribute(unsigned index) const {
  return index < attributes.size() ? attributes[index].get() : nullptr;
}

XmlNode* XmlNode::GetChild(int index) const {
  return index >= 0 && size_t(index) < children.size() ? children[size_t(index)].get() : nullptr;
}

XmlAttribute* XmlNode::FindAttribute(const std::string& attributeName) const {
  for (const auto& attribute : attributes) {
    if (attribute->name == attributeName) return attribute.get();
  }
  return nullptr;
}

XmlNode* XmlNode::FindChild(const std::string& childName) const {
  for (const auto& child : children) {
    if (child->name == childName) return child.get();
  }
  return nullptr;
}

const std::string& XmlNode::SourceFile() const {
  const XmlNode* root = this;
  while (root->parent) root = root->parent;
  return root->sourceFile;
}

XmlNode* XmlNode::AddChild(const std::string& childName) {
  return AttachChild(std::make_unique<XmlNode>(childName));
}

XmlNode* XmlNode::AttachChild(std::unique_ptr<XmlNode> child) {
  child->parent = this;
  children.push_back(std::move(child));
  return children.back().get();
}

XmlAttribute* XmlNode::AddAttribute(const std::string& attributeName, const std::string& value) {
  attributes.push_back(std::make_unique<XmlAttribute>(XmlAttribute{attributeName, value}));
  return attributes.back().get();
}

namespace {

// Only elements carry over: the readers look nodes up by name, and comments, text and
// processing instructions have none.
void copyFromTiXml(const TiXmlElement& element, XmlNode& node) {
  for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
    node.AddAttribute(a->Name(), a->Value());
  }
  for (const TiXmlElement* child = element.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    copyFromTiXml(*child, *node.AddChild(child->Value()));
  }
}

std::unique_ptr<XmlNode> treeFromDocument(const TiXmlDocument& document) {
  const TiXmlElement* first = document.FirstChildElement();
  if (!first) return nullptr;
  auto root = std::make_unique<XmlNode>(first->Value());
  copyFromTiXml(*first, *root);
  for (const TiXmlElement* later = first->NextSiblingElement(); later;
       later = later->NextSiblingElement()) {
    copyFromTiXml(*later, *root->AddChild(later->Value()));
  }
  return root;
}

void copyToTiXml(const XmlNode& node, TiXmlNode& parent) {
  auto element = std::make_unique<TiXmlElement>(node.name);
  for (const auto& attribute : node.attributes) {
    element->SetAttribute(attribute->name, attribute->value);
  }
  TiXmlNode* linked = parent.LinkEndChild(element.release());
  for (const auto& child : node.children) copyToTiXml(*child, *linked);
}

// How deep TinyXML would nest the elements of a text, found without its recursion: the
// text is read with the parser's own rules for what is markup (legacy encoding), so that
// no comment, section, quoted value or reference hides from the count a level the parser
// would open. Where the parser would give up, the count ends too.
class NestingScan {
 public:
  explicit NestingScan(const char* text) : at(text) {}

  // True when an element would stand more than `limit` levels deep.
  bool DeeperThan(int limit) {
    int depth = 0;
    while (at) {
      at = SkipSpace(at);
      if (!*at) return false;
      if (*at != '<') {
        // Text outside every element ends the document for the parser.
        if (depth == 0) return false;
        at = SkipText(at, '<');
      } else if (depth > 0 && at[1] == '/') {
        // Any end tag closes a level: the parser stops at one not of the open element.
        at = After(at, ">");
        --depth;
      } else if (StartsWith(at, "<?xml", true)) {
        at = SkipDeclaration(at + 5);
      } else if (StartsWith(at, "<!--")) {
        at = After(at + 4, "-->");
      } else if (StartsWith(at, "<![CDATA[")) {
        at = After(at + 9, "]]>");
      } else if (at[1] == '!' || !(IsAlpha(at[1]) || at[1] == '_')) {
        at = After(at + 1, ">");
      } else {
        if (depth >= limit) return true;
        bool opens = false;
        at = SkipStartTag(at + 1, opens);
        if (opens) ++depth;
      }
    }
    return false;
  }

 private:
  // The parser's character classes, locale and all: anything above ASCII is a letter.
  static bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
  static bool IsAlpha(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalpha(byte);
  }
  static bool IsNameChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
  }

  static bool StartsWith(const char* p, const char* prefix, bool anyCase = false) {
    for (; *prefix; ++p, ++prefix) {
      if (anyCase ? std::tolower(static_cast<unsigned char>(*p)) != *prefix : *p != *prefix) return false;
    }
    return true;
  }
  static const char* SkipSpace(const char* p) {
    while (*p && IsSpace(*p)) ++p;
    return p;
  }
  // Past the first `end` from p on; null without one.
  static const char* After(const char* p, const char* end) {
    const char* found = std::strstr(p, end);
    return found ? found + std::strlen(end) : nullptr;
  }
  static const char* SkipName(const char* p) {
    if (!IsAlpha(*p) && *p != '_') return nullptr;
    while (IsNameChar(*p)) ++p;
    return p;
  }

  // A numeric reference runs to the next ';', whatever stands between, as long as the
  // characters just before it are digits: "&#x<a x;" swallows the "<a". Null where the
  // parser gives up on it.
  static const char* SkipReference(const char* p) {
    if (p[1] != '#' || !p[2]) return p + 1;
    const bool hex = p[2] == 'x';
    if (hex && !p[3]) return nullptr;
    const char* end = std::strchr(p + (hex ? 3 : 2), ';');
    if (!end) return nullptr;
    for (const char* q = end - 1; *q != (hex ? 'x' : '#'); --q) {
      const auto digit = static_cast<unsigned char>(*q);
      if (!(hex ? std::isxdigit(digit) : std::isdigit(digit))) return nullptr;
    }
    return end + 1;
  }
  // At the next `end` of text or of a quoted value; null when there is none.
  static const char* SkipText(const char* p, char end) {
    while (p && *p && *p != end) p = *p == '&' ? SkipReference(p) : p + 1;
    return p && *p ? p : nullptr;
  }

  // name = value, the value quoted or not; past it, null where the parser gives up.
  static const char* SkipAttribute(const char* p) {
    p = SkipName(SkipSpace(p));
    if (!p || !*p) return nullptr;
    p = SkipSpace(p);
    if (*p != '=') return nullptr;
    p = SkipSpace(p + 1);
    if (*p == '\'' || *p == '"') {
      p = SkipText(p + 1, *p);
      // A value closed by the file's last character ends the parse.
      return p && p[1] ? p + 1 : nullptr;
    }
    for (; *p && !IsSpace(*p) && *p != '/' && *p != '>'; ++p) {
      if (*p == '\'' || *p == '"') return nullptr;
    }
    return *p ? p : nullptr;
  }
  // From the name on; opens says whether elements may follow inside (not "<a/>").
  static const char* SkipStartTag(const char* p, bool& opens) {
    p = SkipName(p);
    while (p && *p) {
      p = SkipSpace(p);
      if (*p == '/') return p[1] == '>' ? p + 2 : nullptr;
      if (*p == '>') {
        opens = true;
        return p + 1;
      }
      p = SkipAttribute(p);
    }
    return nullptr;
  }
  // After "<?xml": only its three known attributes are read as such, with their quotes.
  static const char* SkipDeclaration(const char* p) {
    while (p && *p) {
      if (*p == '>') return p + 1;
      p = SkipSpace(p);
      if (StartsWith(p, "version", true) || StartsWith(p, "encoding", true) ||
          StartsWith(p, "standalone", true)) {
        p = SkipAttribute(p);
      } else {
        while (*p && *p != '>' && !IsSpace(*p)) ++p;
      }
    }
    return nullptr;
  }

  const char* at;
};

}  // namespace

std::unique_ptr<XmlNode> LoadXmlFile(const std::string& path, std::string* problem) {
  return LoadXmlFileW(Voro::ToWide(path), problem);
}

std::unique_ptr<XmlNode> LoadXmlFileW(const std::wstring& path, std::string* problem) {
  std::string ignored;
  std::string& why = problem ? *problem : ignored;
  std::string bytes;
  const platform::ReadResult read =
      platform::readFile(Voro::WidePathToNative(path), bytes, kMaxXmlFileBytes);
  if (read != platform::ReadResult::Read) {
    why = platform::describeReadResult(read, kMaxXmlFileBytes);
    return nullptr;
  }
  if (bytes.empty()) {
    why = "is empty";
    return nullptr;
  }
  if (NestingScan(bytes.c_str()).DeeperThan(kMaxXmlDepth)) {
    why = Voro::FormatString("nests elements more than %i levels deep", kMaxXmlDepth);
    return nullptr;
  }
  TiXmlDocument document;
  // Legacy encoding: bytes stay as they are, the game's files are not UTF-8.
  document.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  if (document.Error()) {
    why = Voro::FormatString("is not well-formed XML (line %i: %s)", document.ErrorRow(),
                             document.ErrorDesc());
    return nullptr;
  }
  std::unique_ptr<XmlNode> root = treeFromDocument(document);
  if (root)
    root->sourceFile = Voro::ToNarrow(path);
  else
    why = "holds no element";
  return root;
}

std::unique_ptr<XmlNode> LoadLevelPartFile(const std::string& path, const char* part) {
  // No file named is no file missing.
  if (path.empty()) return nullptr;
  static std::set<std::string> named;
  std::string problem;
  std::unique_ptr<XmlNode> root = LoadXmlFile(path, &problem);
  if (!root && named.insert(path).second)
    engineLog("The %s \"%s\" of a level not loaded: the file %s", part, path.c_str(), problem.c_str());
  return root;
}

bool SaveXmlFile(const std::wstring& path, const XmlNode& root, std::string* problem) {
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", "no"));
  copyToTiXml(root, document);

  // CR LF line ends, as the files written by the game have always had.
  TiXmlPrinter printer;
  printer.SetLineBreak("\r\n");
  document.Accept(&printer);
  std::string ignored;
  std::string& why = problem ? *problem : ignored;
  if (int64_t(printer.Size()) > kMaxXmlFileBytes) {
    why = Voro::FormatString("would be %lld bytes, more than the %lld the game reads back",
                             static_cast<long long>(printer.Size()), static_cast<long long>(kMaxXmlFileBytes));
    return false;
  }
  if (platform::replaceFile(Voro::WidePathToNative(path), printer.CStr(), printer.Size())) return true;
  why = "could not be written";
  return false;
}

namespace {

// "20261214-081500", so that files moved aside sort by the time they were found bad.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  char text[32] = "unknown-time";
  if (const std::tm* utc = std::gmtime(&now))
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", utc);
  return text;
}

}  // namespace

std::string MoveUnreadableAside(const std::wstring& path) {
  const std::string from = Voro::WidePathToNative(path);
  const std::string stamped = from + ".unreadable-" + TimeStamp();
  std::string to = stamped;
  for (int attempt = 1; !platform::renameFile(from, to); ++attempt) {
    if (attempt == 100) return std::string();
    to = stamped + Voro::FormatString("-%i", attempt);
  }
  return to;
}
