/*
 * Turns a UTF-16 text file into a map from integer id to text, and holds the line reader, space
 * splitters and number parsers that other text formats share. Load reads at most kMaxFileBytes,
 * decodes them with decodeUtf16Text, pulls non-empty lines through ReadWideTextLine and keys each
 * line by the number in its first word. A later line with the same id replaces an earlier one. The
 * number parsers clamp to their type's range rather than overflow.
 */
#include "game/shell/GameTexts.h"

#include "platform/PlatformFiles.h"
#include "platform/TextConversion.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <sstream>

namespace {

// UTF-16 LE bytes as the runtime's text mode hands them over: the byte-order mark dropped,
// surrogate pairs joined, CR LF read as one line feed (a lone CR stays).
std::wstring decodeUtf16Text(std::string_view bytes) {
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) bytes.remove_prefix(2);
  std::wstring units = platform::utf16BytesToWide(bytes, false);
  units.resize(std::min(units.size(), units.find(L'\0')));  // a zero unit ends the text
  std::wstring text;
  for (wchar_t c : units) {
    // A CR is dropped only when an LF follows it directly, so CR LF gives one LF while a CR before
    // any other character stays.
    if (c == L'\n' && !text.empty() && text.back() == L'\r') text.pop_back();
    text.push_back(c);
  }
  return text;
}

template <typename Char>
std::basic_string<Char> readLine(std::basic_istream<Char>& in, bool dropCarriageReturns) {
  std::basic_string<Char> line;
  Char c;
  // A line feed ends the line only once the line holds a character, so blank lines are skipped
  // instead of returned empty.
  while (in.get(c)) {
    if (c == Char('\n')) {
      if (!line.empty()) break;
    } else if (c == Char('n') && !line.empty() && line.back() == Char('\\')) {
      line.back() = Char('\n');
    } else if (c == Char('\t')) {
      line.append(4, Char(' '));
    } else if (c != Char('\r') || !dropCarriageReturns) {
      line.push_back(c);
    }
  }
  return line;
}

template <typename Char>
void splitBySpaces(const std::basic_string<Char>& text, std::vector<std::basic_string<Char>>& words) {
  std::basic_string<Char> word;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != Char(' ')) {
      word.push_back(text[i]);
      continue;
    }
    // At position 0 this pushes an empty word, so " a  b" gives "", "a", "b".
    if (i == 0 || text[i - 1] != Char(' ')) words.push_back(word);
    word.clear();
  }
  if (!word.empty()) words.push_back(word);
}

}  // namespace

void GameTexts::Load(const std::string& path) {
  std::string bytes;
  if (platform::readFile(path, bytes, kMaxFileBytes) != platform::ReadResult::Read) return;
  std::wistringstream in(decodeUtf16Text(bytes));
  // The reader returns an empty line only at the end of the stream, so the loop reads every line.
  for (std::wstring line = ReadWideTextLine(in); !line.empty(); line = ReadWideTextLine(in)) {
    std::wstring word = FirstWordW(line);
    int id = TextToInt(word);
    // A first word that is not a number parses to 0 and the line is skipped, as is id 0 itself.
    // For example, "12 Hello" stores "Hello" under 12, and a bare "12" stores an empty text.
    if (id == 0) continue;
    // The text starts after the id and the one character that follows it.
    texts_[id] = line.size() > word.size() + 1 ? line.substr(word.size() + 1) : std::wstring();
  }
}

std::wstring GameTexts::Get(int id) const {
  auto found = texts_.find(id);
  return found == texts_.end() ? std::wstring() : found->second;
}

bool GameTexts::Has(int id) const { return texts_.count(id) != 0; }

std::wstring ReadWideTextLine(std::wistream& in) { return readLine(in, false); }

std::string ReadTextLine(std::istream& in) { return readLine(in, true); }

std::wstring FirstWordW(const std::wstring& text) { return text.substr(0, text.find(L' ')); }

void SplitBySpaces(const std::string& text, std::vector<std::string>& words) {
  splitBySpaces(text, words);
}

void SplitBySpacesW(const std::wstring& text, std::vector<std::wstring>& words) {
  splitBySpaces(text, words);
}

void SplitBySpacesToSet(const std::string& text, std::set<std::string>& words) {
  std::vector<std::string> list;
  SplitBySpaces(text, list);
  words.insert(list.begin(), list.end());
}

std::string JoinWithSpaces(const std::vector<std::string>& words) {
  std::string joined;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += words[i];
  }
  return joined;
}

void SplitWordsForWrap(const std::wstring& text, std::vector<std::wstring>& words) {
  std::wstring word;
  for (size_t i = 0; i < text.size(); ++i) {
    // For "a b cd" the space at 1 is kept, giving "a b" and then "cd"; a space after a space is
    // kept too and leads the next word.
    bool endsWord = text[i] == L' ' && i >= 2 && text[i - 1] != L' ';
    if (endsWord) {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(text[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
}

int TextToInt(const std::string& text) {
  // strtoll skips leading whitespace and stops at the first non-digit, so "99999999999" reads
  // whole and is clamped to 2147483647.
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int TextToInt(const std::wstring& text) {
  long long value = std::wcstoll(text.c_str(), nullptr, 10);
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Only the decimal form: the C library would also take "nan", "inf" and hexadecimal
// numbers, which no data file means.
float TextToFloat(const std::string& text) {
  auto skipDigits = [&](size_t at) {
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at;
  };
  // An all-whitespace text gives npos, which min turns into size(), so no digits are counted and
  // the answer is 0.
  const size_t begin = std::min(text.size(), text.find_first_not_of(" \t\n\v\f\r"));
  size_t end = begin;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  const size_t digitsBegin = end;
  end = skipDigits(end);
  // Digits on both sides of the point count together, so "-.5" parses as -0.5 while "." or "-"
  // alone answers 0.
  size_t digits = end - digitsBegin;
  if (end < text.size() && text[end] == '.') {
    const size_t fractionBegin = end + 1;
    end = skipDigits(fractionBegin);
    digits += end - fractionBegin;
  }
  if (digits == 0) return 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    // An exponent is taken only with at least one digit, so "2e" and "2e+" both parse as 2.
    if (skipDigits(exponent) > exponent) end = skipDigits(exponent);
  }
  // Parsed wide, so that a number beyond the float range is clamped to its largest value
  // as TextToInt clamps, and never reaches a caller as infinite.
  const double value = std::strtod(text.substr(begin, end - begin).c_str(), nullptr);
  return float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}
