/*
 * Decodes a whole file into characters and hands them back one element per call. NextElement pops
 * characters and routes each by the kind of element begun so far. ReadMarkup handles the tag
 * syntax, AddOrdinaryCharacter builds names, text and attributes, and CloseTag ends tags and keeps
 * section, the path of open elements. Parse state for a single element lives in ElementState and
 * is thrown away after it; only characters, section, lineNumber and error carry over between
 * calls. PutBack puts text in front of the pending characters, which is how a text's closing '<'
 * and a self-closing tag's end tag are read on the next call.
 */
#include "framework/graphics/XMLParser.h"

#include "engine/KTextEncoding.h"
#include "framework/graphics/Buffer.h"
#include "framework/graphics/StringUtils.h"

namespace Voro {

namespace {

bool isXmlSpace(wchar_t c) { return (c >= 9 && c <= 13) || c == 32; }

// A wider set, used only to find where an instruction's target ends, so that "<?xml version"
// splits at the space; it also counts no-break, line-separator and ideographic spaces.
bool isUnicodeSpace(wchar_t c) {
  return isXmlSpace(c) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// A byte-order mark with nothing after it; the encoding detection needs more bytes than
// the mark to recognise it, and would read it as three 8-bit characters.
bool isBareSignature(const unsigned char* bytes, long length) {
  static const std::string marks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  for (const std::string& mark : marks)
    if (long(mark.size()) == length && mark.compare(0, mark.size(), reinterpret_cast<const char*>(bytes), length) == 0)
      return true;
  return false;
}

// The characters of the document in the encoding its byte-order mark names (else 8-bit),
// up to a zero character; U+FEFF is dropped wherever it stands.
std::vector<wchar_t> decodeDocument(const unsigned char* data, long length) {
  std::vector<wchar_t> decoded;
  // Example: a two-byte file FF FE yields no characters, so OpenFile returns false without
  // recording an error.
  if (isBareSignature(data, length)) return decoded;
  KTextEncoding encoding = K_ENCODING_8BIT;
  detectTextEncoding(data, length, &encoding);
  // The decoder stops at a zero character: a terminator keeps it inside the bytes.
  std::vector<unsigned char> bytes(data, data + length);
  bytes.resize(size_t(length) + 4, 0);
  // The bound and position count two-byte units for UTF-16 and bytes otherwise, so an odd last
  // byte of a UTF-16 file is left unread.
  long units = (encoding == K_ENCODING_UTF16LE || encoding == K_ENCODING_UTF16BE) ? length / 2 : length;
  long position = 0;
  while (position < units) {
    uint32_t c = decodeCharacter(encoding, bytes.data(), &position, true);
    if (c == 0) break;
    if (c != 0xFEFF) decoded.push_back(wchar_t(c));
  }
  return decoded;
}

bool endsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// What one call of NextElement has read of a tag so far.
struct XMLParser::ElementState {
  bool spacePending = false;
  bool inQuotes = false;
  bool attributeMode = false;     // the tag name is complete; attributes follow
  bool attributePending = false;  // an attribute has begun and is not stored yet
  bool inValue = false;           // after the attribute's "="
  bool quoted = false;            // the attribute's value was closed by a quote
  std::wstring name;
  std::wstring rawValue;
  bool anyStored = false;
  std::wstring lastName;
  std::wstring lastRawValue;
};

bool XMLParser::OpenFile(const std::wstring& path) {
  Buffer buffer;
  // A missing file and an empty one fail the same way; lineNumber 0 then shows that no document is
  // open.
  if (!LoadFileToBuffer(path, buffer) || buffer.GetByteCount() == 0) {
    lineNumber = 0;
    error.reset();
    return error.fail(L"Unable to open file " + path);
  }
  fileName = ToNarrow(path);
  section.clear();
  lineNumber = 1;
  error.reset();
  std::vector<wchar_t> decoded = decodeDocument(buffer.GetData(), buffer.GetByteCount());
  characters.assign(decoded.rbegin(), decoded.rend());
  return !characters.empty();
}

bool XMLParser::NextElement(XMLElement& element) {
  if (error.failed()) return false;
  for (;;) {
    element = XMLElement();
    element.section = section;
    ElementState state;
    bool complete = false;
    while (!complete) {
      if (characters.empty()) {
        // Running out inside an element is an error, and this includes text that runs to the end
        // of the file. Running out between elements, or after nothing but white space, is the
        // normal end.
        if (element.kind != XMLElement::None) Fail(L"Unexpected End of File");
        return false;
      }
      wchar_t c = characters.back();
      characters.pop_back();
      if (c == L'\n') ++lineNumber;

      if (element.kind == XMLElement::Comment) {
        element.instruction += c;
        if (c == L'>' && endsWith(element.instruction, L"-->")) {
          element.instruction.resize(element.instruction.size() - 3);
          complete = true;
        }
      } else if (element.kind == XMLElement::Instruction) {
        // The target is gathered in value up to the first Unicode space. From that space on, every
        // character goes to instruction, the space included, so <?xml version="1.0"?> gives value
        // "xml" and instruction ' version="1.0"'.
        std::wstring& target =
            (!element.instruction.empty() || isUnicodeSpace(c)) ? element.instruction : element.value;
        target += c;
        if (c == L'>' && endsWith(target, L"?>")) {
          target.resize(target.size() - 2);
          complete = true;
        }
      } else if (!ReadMarkup(element, state, c, complete)) {
        return false;
      }
    }
    StoreAttribute(element, state);
    element.value = XmlDecode(element.value);
    // A dropped comment sends the loop round again for the next element instead of returning.
    if (element.kind == XMLElement::Comment && !keepComments) continue;
    return true;
  }
}

bool XMLParser::ReadMarkup(XMLElement& element, ElementState& state, wchar_t c, bool& complete) {
  int& kind = element.kind;
  bool inTag = kind == XMLElement::StartTag || kind == XMLElement::EndTag;
  // Quote marks toggle inQuotes in every element kind. Inside a tag they are not stored, and a
  // closing one marks the value as quoted. In text the quote itself is kept. Between quotes, white
  // space, '<', '>', '/', '?' and control characters are all taken as ordinary characters.
  if (c == L'"') {
    state.inQuotes = !state.inQuotes;
    if (inTag) {
      if (!state.inQuotes) state.quoted = true;
      return true;
    }
  } else if (!state.inQuotes) {
    switch (c) {
      case L'<':
        if (kind == XMLElement::Text) {
          PutBack(L"<");
          complete = true;
          return true;
        }
        if (inTag) return Fail(L"Unexpected '<'");
        kind = XMLElement::StartTag;
        return true;
      case L'>':
        return CloseTag(element, state, complete);
      case L'/':
        if (kind == XMLElement::StartTag && element.value.empty()) {
          kind = XMLElement::EndTag;
          return true;
        }
        break;
      case L'?':
        if (kind == XMLElement::StartTag && element.value.empty()) {
          kind = XMLElement::Instruction;
          return true;
        }
        break;
      default:
        break;
    }
    if (isXmlSpace(c)) {
      // White space is only noted, never stored. It becomes one separator when the next ordinary
      // character comes, so it is dropped at the start and at the end of an element.
      if (!element.value.empty()) state.spacePending = true;
      // "<!--" starts a comment only when white space follows it.
      if (kind == XMLElement::StartTag && element.value == L"!--") kind = XMLElement::Comment;
      return true;
    }
    if (c < 32) return Fail(L"Illegal Character");
  }
  AddOrdinaryCharacter(element, state, c);
  return true;
}

void XMLParser::AddOrdinaryCharacter(XMLElement& element, ElementState& state, wchar_t c) {
  if (element.kind == XMLElement::None) element.kind = XMLElement::Text;
  if (element.kind != XMLElement::StartTag) {
    // Runs of white space in text and end tags fold into one space.
    if (state.spacePending) element.value += L' ';
    state.spacePending = false;
    element.value += c;
    return;
  }
  if (state.spacePending) {
    // A space ends the pending attribute only when it already has a value or a closed quote, or
    // when it has no '=' yet and this character is not '='. So a = "x" is read as a=x, while "a b"
    // stores a with an empty value and then starts b.
    bool attributeComplete =
        !state.rawValue.empty() || state.quoted || (!state.inValue && c != L'=');
    if (!state.attributeMode) {
      state.attributeMode = true;
      state.attributePending = true;
    } else if (attributeComplete) {
      StoreAttribute(element, state);
      state.attributePending = true;
    }
    state.spacePending = false;
  }
  if (!state.attributeMode) {
    element.value += c;
  } else if (state.inValue) {
    state.rawValue += c;
  } else if (c == L'=') {
    state.inValue = true;
    state.quoted = false;
  } else {
    state.name += c;
  }
}

void XMLParser::StoreAttribute(XMLElement& element, ElementState& state) {
  if (!state.attributePending) return;
  state.attributePending = false;
  // The name and the raw value are remembered so that CloseTag can rewrite a last value ending in
  // '/'.
  if (state.name != L"/") {
    std::wstring name = XmlDecode(state.name);
    element.attributes[name] = XmlDecode(state.rawValue);
    element.attributeOrder.push_back(name);
    state.anyStored = true;
    state.lastName = name;
    state.lastRawValue = state.rawValue;
  }
  state.name.clear();
  state.rawValue.clear();
  state.inValue = false;
  state.quoted = false;
}

bool XMLParser::CloseTag(XMLElement& element, ElementState& state, bool& complete) {
  if (element.kind == XMLElement::StartTag) {
    bool selfClosing = false;
    // Three spellings count as self-closing. The first is a bare "/" token after a space, as in <a
    // />. The second is a last attribute value ending in '/': <a x="1"/> stores x as "1/" and then
    // rewrites it to "1". The third is a tag name ending in '/' with no attributes, as in <a/>.
    if (state.attributePending && state.name == L"/") {
      state.attributePending = false;  // the "/" of " />" is no attribute
      selfClosing = true;
    } else {
      StoreAttribute(element, state);
      if (state.anyStored && endsWith(state.lastRawValue, L"/")) {
        state.lastRawValue.pop_back();
        element.attributes[state.lastName] = XmlDecode(state.lastRawValue);
        selfClosing = true;
      } else if (!state.anyStored && endsWith(element.value, L"/")) {
        element.value.pop_back();
        selfClosing = true;
      }
    }
    // A self-closing tag is followed by its own end tag.
    if (selfClosing) PutBack(L"</" + element.value + L">");
    // The start tag pushes its name, so "a" becomes "a/b" for <b>; the element's own section was
    // taken before this push.
    section = section.empty() ? element.value : section + L"/" + element.value;
    complete = true;
    return true;
  }
  if (element.kind == XMLElement::EndTag) {
    // An end tag must name the innermost open element; on a match the last segment is erased, so
    // "a/b" goes back to "a".
    if (section.empty()) return Fail(L"Unexpected End");
    size_t slash = section.rfind(L'/');
    std::wstring innermost = slash == std::wstring::npos ? section : section.substr(slash + 1);
    if (innermost != element.value)
      return Fail(L"End '" + element.value + L"' Doesn't Match Start '" + innermost + L"'");
    section.erase(slash == std::wstring::npos ? 0 : slash);
    complete = true;
    return true;
  }
  return Fail(L"Unexpected '>'");
}

void XMLParser::PutBack(const std::wstring& text) {
  characters.insert(characters.end(), text.rbegin(), text.rend());
}

bool XMLParser::Fail(const std::wstring& message) { return error.fail(message); }

}  // namespace Voro
