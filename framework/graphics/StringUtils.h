// String helpers shared by every layer above the engine: letter case, widening and
// narrowing, number parsing, printf-style formatting and XML entities.
//
// Narrow strings hold 8-bit text whose bytes are the characters 0-255 (Latin-1); wide
// strings hold one character per wchar_t.
#pragma once

#include <cstdarg>
#include <string>

namespace Voro {

// Only the ASCII letters change case.
std::wstring UpperCaseW(const std::wstring& text);
std::wstring LowerCaseW(const std::wstring& text);
std::string LowerCase(const std::string& text);
inline std::wstring StringToUpperW(const std::wstring& text) { return UpperCaseW(text); }
inline std::wstring StringToLowerW(const std::wstring& text) { return LowerCaseW(text); }
inline std::string StringToLower(const std::string& text) { return LowerCase(text); }

// Each byte becomes the character of the same value.
std::wstring ToWide(const std::string& text);
inline std::wstring ToWideString(const std::string& text) { return ToWide(text); }
// Each character 0-255 becomes its byte; a text holding any other character gives "".
std::string ToNarrow(const std::wstring& text);

// Decimal, or hexadecimal after "0x" (the x at index 1 only), with an optional leading
// minus; wraps in 32 bits. On failure the value is 0.
bool ParseInt(const std::wstring& text, int& value);
// Digits with at most one point and an optional leading minus; no exponent.
bool ParseDouble(const std::wstring& text, double& value);

// printf-style formatting with the Windows meaning of the conversions: in the narrow
// forms %s is a narrow string and %S a wide one; in the wide forms %s is a wide string
// and %S a narrow one (%hs and %ls choose explicitly). %n is ignored. The result has
// whatever length the text needs.
std::string FormatString(const char* format, ...);
std::string VFormatString(const char* format, va_list args);
std::wstring FormatWString(const wchar_t* format, ...);
std::wstring VFormatWString(const wchar_t* format, va_list args);

// & " ' < > and line feeds become entities; in a run of spaces every space after the
// first becomes "&nbsp;" so that the XML reader's white-space folding keeps the run.
std::wstring XmlEncode(const std::wstring& text);
// lt amp gt quot apos nbsp cr; an unknown entity gives "&" alone, a "&" without a later
// ";" stays as it is.
std::wstring XmlDecode(const std::wstring& text);

}  // namespace Voro
