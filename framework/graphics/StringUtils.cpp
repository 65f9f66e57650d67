/*
 * Text helpers: case changes through the platform helpers, narrow/wide conversion by code point,
 * strict number parsing, printf-style formatting and XML entity escaping. formatText walks the
 * format, and readSpec parses each specifier, taking '*' values from the argument list. Numbers
 * and pointers then go to snprintf through formatOne. Strings and characters are read as wide
 * text, then padded and converted here, so their argument widths follow Windows' rules. XmlDecode
 * maps back the entities XmlEncode writes.
 */
#include "framework/graphics/StringUtils.h"

#include "platform/TextConversion.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Voro {

namespace {

// The digit's value in the base, or -1.
int digitValue(wchar_t c, int base) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  // Hex letters count only in base 16, so 'a' in a decimal text ends the parse as an error.
  if (base == 16 && c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (base == 16 && c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// --- formatting ---------------------------------------------------------------------

enum class Length { None, Char, Short, Long, LongLong, LongDouble, Max, Size, Diff };

// flags keeps the flag characters in order for rebuilding the C format; -1 in width or precision
// means it was not given.
struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char conversion = 0;
};

// One conversion through the C library, for numbers and pointers only (their output is
// ASCII whatever the locale).
template <class T>
std::string formatOne(const Spec& spec, const char* lengthText, T value) {
  // The rebuilt format has a single conversion, e.g. flags "-", width 8, precision 3, lengthText
  // "ll" and 'd' give "%-8.3lld".
  std::string format = "%" + spec.flags;
  if (spec.width >= 0) format += std::to_string(spec.width);
  if (spec.precision >= 0) format += "." + std::to_string(spec.precision);
  format += lengthText;
  format += spec.conversion;
  // The first call only measures; size excludes the terminating zero, which the buffer of size + 1
  // holds until resize drops it. A negative size or empty output gives "".
  int size = std::snprintf(nullptr, 0, format.c_str(), value);
  if (size <= 0) return {};
  std::string out(size_t(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), format.c_str(), value);
  out.resize(size_t(size));
  return out;
}

// Reads the argument at the type its length names and widens it to long long, so the caller can
// always format with "ll". char and short arrive promoted to int and are cut back first, e.g. %hhd
// of 300 gives 44.
long long fetchSigned(Length length, va_list& args) {
  switch (length) {
    case Length::Char: return static_cast<signed char>(va_arg(args, int));
    case Length::Short: return static_cast<short>(va_arg(args, int));
    case Length::Long: return va_arg(args, long);
    case Length::LongLong: return va_arg(args, long long);
    case Length::Max: return va_arg(args, intmax_t);
    case Length::Size:
    case Length::Diff: return va_arg(args, ptrdiff_t);
    default: return va_arg(args, int);
  }
}

// The same for unsigned conversions: %hhu of 300 gives 44, and %hu of -1 gives 65535.
unsigned long long fetchUnsigned(Length length, va_list& args) {
  switch (length) {
    case Length::Char: return static_cast<unsigned char>(va_arg(args, unsigned));
    case Length::Short: return static_cast<unsigned short>(va_arg(args, unsigned));
    case Length::Long: return va_arg(args, unsigned long);
    case Length::LongLong: return va_arg(args, unsigned long long);
    case Length::Max: return va_arg(args, uintmax_t);
    case Length::Size:
    case Length::Diff: return va_arg(args, size_t);
    default: return va_arg(args, unsigned);
  }
}

template <class Char>
void appendConverted(std::basic_string<Char>& out, const std::wstring& text);
template <>
void appendConverted(std::string& out, const std::wstring& text) {
  // Code points above 255, and negative ones, become '?', since a narrow result holds one byte per
  // character.
  for (wchar_t c : text) out += (c >= 0 && c <= 255) ? char(c) : '?';
}
template <>
void appendConverted(std::wstring& out, const std::wstring& text) {
  out += text;
}

template <class Char>
void appendPadded(std::basic_string<Char>& out, const Spec& spec, const std::wstring& text) {
  // Width counts characters; only the '-' flag matters here, so a '0' flag still pads with spaces.
  size_t padding = spec.width > int(text.size()) ? size_t(spec.width) - text.size() : 0;
  bool left = spec.flags.find('-') != std::string::npos;
  if (!left) out.append(padding, Char(' '));
  appendConverted(out, text);
  if (left) out.append(padding, Char(' '));
}

// Windows' rule: an unqualified %s or %c takes the format's own width of character, the
// upper-case %S or %C the other one.
template <class Char>
bool takesWideArgument(const Spec& spec) {
  // 'l' or 'w' forces wide and 'h' forces narrow. Otherwise FormatString's %s reads a char* and
  // its %S a wchar_t*, while FormatWString's %s reads a wchar_t* and its %S a char*.
  if (spec.length == Length::Long) return true;
  if (spec.length == Length::Short) return false;
  bool lowerCase = spec.conversion == 's' || spec.conversion == 'c';
  return lowerCase == (sizeof(Char) == sizeof(wchar_t));
}

template <class Char>
std::wstring fetchString(const Spec& spec, va_list& args) {
  std::wstring text;
  // Precision caps the characters taken, e.g. %.3s of "abcdef" gives "abc".
  size_t limit = spec.precision >= 0 ? size_t(spec.precision) : std::wstring::npos;
  if (takesWideArgument<Char>(spec)) {
    const wchar_t* s = va_arg(args, const wchar_t*);
    text = s ? s : L"(null)";
  } else {
    const char* s = va_arg(args, const char*);
    // Narrow bytes widen one to one to code points 0 to 255.
    for (const char* p = s ? s : "(null)"; *p; ++p) text += wchar_t(static_cast<unsigned char>(*p));
  }
  return text.substr(0, limit);
}

template <class Char>
std::wstring fetchCharacter(const Spec& spec, va_list& args) {
  // Characters arrive promoted to int; a narrow one is cut to its low byte.
  int value = va_arg(args, int);
  if (!takesWideArgument<Char>(spec)) value = static_cast<unsigned char>(value);
  return std::wstring(1, wchar_t(value));
}

// Reads flags, width, precision and length after a '%'; p ends on the conversion.
template <class Char>
Spec readSpec(const Char*& p, va_list& args) {
  Spec spec;
  while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') spec.flags += char(*p++);
  if (*p == '*') {
    spec.width = va_arg(args, int);
    // A negative '*' width means left alignment with the absolute width, as in C.
    if (spec.width < 0) {
      spec.flags += '-';
      spec.width = -spec.width;
    }
    ++p;
  } else {
    while (*p >= '0' && *p <= '9') spec.width = (spec.width < 0 ? 0 : spec.width * 10) + (*p++ - '0');
  }
  if (*p == '.') {
    ++p;
    // A lone '.' means precision 0.
    spec.precision = 0;
    if (*p == '*') {
      spec.precision = va_arg(args, int);
      // A negative '*' precision counts as none given.
      if (spec.precision < 0) spec.precision = -1;
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') spec.precision = spec.precision * 10 + (*p++ - '0');
    }
  }
  switch (*p) {
    case 'h':
      // The comma operator steps over the second 'h' before the shared ++p, so "hh" takes two
      // characters.
      spec.length = p[1] == 'h' ? (++p, Length::Char) : Length::Short;
      ++p;
      break;
    case 'l':
      spec.length = p[1] == 'l' ? (++p, Length::LongLong) : Length::Long;
      ++p;
      break;
    case 'w': spec.length = Length::Long; ++p; break;
    case 'q': spec.length = Length::LongLong; ++p; break;
    case 'L': spec.length = Length::LongDouble; ++p; break;
    case 'j': spec.length = Length::Max; ++p; break;
    case 'z': spec.length = Length::Size; ++p; break;
    case 't': spec.length = Length::Diff; ++p; break;
    case 'I':
      if (p[1] == '6' && p[2] == '4') {
        spec.length = Length::LongLong;
        p += 3;
      } else if (p[1] == '3' && p[2] == '2') {
        p += 3;
      } else {
        spec.length = Length::Size;
        ++p;
      }
      break;
    default: break;
  }
  return spec;
}

template <class Char>
void appendAscii(std::basic_string<Char>& out, const std::string& text) {
  for (char c : text) out += Char(static_cast<unsigned char>(c));
}

template <class Char>
std::basic_string<Char> formatText(const Char* format, va_list args) {
  std::basic_string<Char> out;
  if (!format) return out;
  va_list rest;
  // Every read goes through the copy rest, which the helpers advance by reference and which va_end
  // closes at the end.
  va_copy(rest, args);
  const Char* p = format;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    const Char* start = p++;
    // "%%" gives one percent sign and takes no argument.
    if (*p == '%') {
      out += *p++;
      continue;
    }
    Spec spec = readSpec(p, rest);
    // A format that ends inside a specifier, such as "50%5", keeps that tail as written.
    if (!*p) {
      out.append(start, p);
      break;
    }
    Char conversion = *p++;
    // Wide characters beyond ASCII cannot name a conversion and fall to the default case.
    spec.conversion = conversion < 128 ? char(conversion) : '\0';
    switch (spec.conversion) {
      case 'd':
      case 'i':
        // Every integer has been widened, so the C format always gets "ll" whatever length the
        // specifier named.
        appendAscii(out, formatOne(spec, "ll", fetchSigned(spec.length, rest)));
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        appendAscii(out, formatOne(spec, "ll", fetchUnsigned(spec.length, rest)));
        break;
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        // Only 'L' changes the floating type; float arguments are already promoted to double.
        if (spec.length == Length::LongDouble)
          appendAscii(out, formatOne(spec, "L", va_arg(rest, long double)));
        else
          appendAscii(out, formatOne(spec, "", va_arg(rest, double)));
        break;
      case 'p':
        appendAscii(out, formatOne(spec, "", va_arg(rest, void*)));
        break;
      case 's':
      case 'S':
        appendPadded(out, spec, fetchString<Char>(spec, rest));
        break;
      case 'c':
      case 'C':
        appendPadded(out, spec, fetchCharacter<Char>(spec, rest));
        break;
      case 'n':
        // Writing through a pointer from a format is never wanted here.
        va_arg(rest, void*);
        break;
      default:
        // An unknown conversion is copied as written and reads no argument of its own, though any
        // '*' values readSpec took stay consumed.
        out.append(start, p);
        break;
    }
  }
  va_end(rest);
  return out;
}

}  // namespace

std::wstring UpperCaseW(const std::wstring& text) { return platform::asciiUpperCase(text); }
std::wstring LowerCaseW(const std::wstring& text) { return platform::asciiLowerCase(text); }
std::string LowerCase(const std::string& text) { return platform::asciiLowerCase(text); }

std::wstring ToWide(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  // Each byte becomes the code point of its value, so each byte of a multi-byte sequence becomes
  // its own character.
  for (char c : text) out += wchar_t(static_cast<unsigned char>(c));
  return out;
}

std::string ToNarrow(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    // Any character outside 0 to 255 makes the whole result empty rather than partly converted.
    if (c < 0 || c > 255) return {};
    out += char(c);
  }
  return out;
}

bool ParseInt(const std::wstring& text, int& value) {
  // value is reset first, so it is 0 after any failure.
  value = 0;
  if (text.empty()) return false;
  bool negative = false;
  int base = 10;
  uint32_t accumulated = 0;  // unsigned, so that overflow wraps as documented
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (i == 0 && c == L'-') {
      negative = true;
      continue;
    }
    // The x switches to hex only as the second character while nothing nonzero has been read, e.g.
    // "0x1F" gives 31.
    if (i == 1 && (c == L'x' || c == L'X') && accumulated == 0) {
      base = 16;
      continue;
    }
    int digit = digitValue(c, base);
    // Any other character, including a space or a sign after the first position, fails the parse.
    if (digit < 0) return false;
    accumulated = accumulated * uint32_t(base) + uint32_t(digit);
  }
  // E.g. "-5" accumulates 5 and negates to 0xFFFFFFFB, read as -5; "4294967297" wraps to 1.
  if (negative) accumulated = 0u - accumulated;
  value = static_cast<int32_t>(accumulated);
  return true;
}

bool ParseDouble(const std::wstring& text, double& value) {
  value = 0;
  if (text.empty()) return false;
  bool negative = false;
  bool fraction = false;
  double accumulated = 0;
  // Fraction digits are added at falling weights: "2.25" gives 2 + 0.2 + 0.05. No exponent or '+'
  // sign is read.
  double weight = 0.1;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (i == 0 && c == L'-') {
      negative = true;
    } else if (c == L'.' && !fraction) {
      fraction = true;
    } else if (c >= L'0' && c <= L'9') {
      if (fraction) {
        accumulated += (c - L'0') * weight;
        weight /= 10.0;
      } else {
        accumulated = accumulated * 10.0 + (c - L'0');
      }
    } else {
      return false;
    }
  }
  value = negative ? -accumulated : accumulated;
  return true;
}

std::string VFormatString(const char* format, va_list args) { return formatText(format, args); }

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatText(format, args);
  va_end(args);
  return text;
}

std::wstring VFormatWString(const wchar_t* format, va_list args) {
  return formatText(format, args);
}

std::wstring FormatWString(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = formatText(format, args);
  va_end(args);
  return text;
}

std::wstring XmlEncode(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  wchar_t previous = 0;
  for (wchar_t c : text) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&apos;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'\n': out += L"&cr;"; break;
      // Only the second and later spaces of a run become &nbsp;, e.g. "a  b" gives "a &nbsp;b".
      case L' ': out += previous == L' ' ? L"&nbsp;" : L" "; break;
      default: out += c; break;
    }
    previous = c;
  }
  return out;
}

std::wstring XmlDecode(const std::wstring& text) {
  static const struct {
    const wchar_t* name;
    wchar_t character;
  } entities[] = {{L"lt", L'<'},    {L"amp", L'&'},  {L"gt", L'>'}, {L"quot", L'"'},
                  {L"apos", L'\''}, {L"nbsp", L' '}, {L"cr", L'\n'}};
  std::wstring out;
  out.reserve(text.size());
  // The next ";" is looked for again only once passed, so a text of many "&" without one
  // is read in one pass.
  size_t semicolon = text.find(L';');
  size_t i = 0;
  while (i < text.size()) {
    // After this, semicolon names the first ';' at or after i, or npos when none is left.
    if (semicolon != std::wstring::npos && semicolon < i) semicolon = text.find(L';', i);
    // With no ';' left, an '&' passes through as plain text.
    if (text[i] != L'&' || semicolon == std::wstring::npos) {
      out += text[i++];
      continue;
    }
    // The name runs from just after the '&' up to the ';', e.g. "&lt;" gives length 2.
    const size_t nameLength = semicolon - i - 1;
    // A name matching no entity, such as "&foo;", gives a lone '&', and the text up to the ';' is
    // skipped.
    wchar_t decoded = L'&';
    for (const auto& entity : entities)
      if (text.compare(i + 1, nameLength, entity.name) == 0) decoded = entity.character;
    out += decoded;
    i = semicolon + 1;
  }
  return out;
}

}  // namespace Voro
